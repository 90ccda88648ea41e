// The fee-settlement screen: what each pay unit loads, the search's
// refusals, the marks the screen holds and gives back, a load that fails,
// the post-pay guard, and the demo day.
#include "DataModule.h"
#include "Demo.h"
#include "Errors.h"
#include "GolfQueries.h"
#include "HZH060.h"
#include "HotkeyMenu.h"
#include "rg/ColumnSpec.h"
#include "support/demo_day.h"
#include "support/hai030_fixture.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>

using namespace hai030;

namespace {

const QString kSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
const QString kLoadFailed = QStringLiteral("정산자료를 불러오지 못했습니다.\r\r에러내용:\r");
const QString kInSettlement = QStringLiteral("번 락카가 현재 정산중입니다.\r확인하시기 바랍니다.");
const QString kDeposit = QStringLiteral("예약금이 존재한 팀입니다. 합산작업후 입금처리 하십시요");

// The checked columns: the amounts, the paid flag, the outlet parts, the
// quantity, the golf outlets, the golf shop and the card discount.
const QList<int> kChecked = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 20, 21, 28, 29, 31, 35};

// Each visit's row in those columns ("-" for empty), whatever unit loads it.
const QHash<QString, QString> kRow = {
    //          2      3      4     5     6      7      8     9     10    11    12 16    17   18   19   20   21 28   29  31    35
    {"101", "77000 0 0 0 0 33000 25000 2000 17000 77000 N 12000 5000 0 0 0 1 3000 0 0 Y"},
    {"102", "239000 150000 25000 7000 182000 2000 0 5000 50000 57000 N 0 0 3000 1000 6000 0 0 2000 40000 -"},
    {"103", "171500 0 0 0 0 171500 0 0 0 171500 N 0 0 0 0 0 2 1000 500 0 -"},
    {"098", "130000 0 0 0 0 130000 0 0 0 130000 N 0 0 0 0 0 1 0 0 0 -"},
    {"201", "150000 0 0 0 0 130000 0 0 20000 150000 N 20000 0 0 0 0 1 0 0 0 -"},
    {"202", "155000 0 0 0 0 130000 25000 0 0 155000 N 0 0 0 0 0 1 0 0 0 -"},
    {"150", "130000 0 0 0 0 130000 0 0 0 130000 Y 0 0 0 0 0 1 0 0 0 -"},
};

QString checkedCells(const MemGridModel& mem, int row)
{
    QStringList cells;
    for (int c : kChecked) {
        const QString v = mem.cell(row, c);
        cells << (v.isEmpty() ? QStringLiteral("-") : v);
    }
    return cells.join(u' ');
}

qint64 num(const MemGridModel& mem, int row, int column)
{
    return rgParseInt64(mem.cell(row, column));
}

QList<int> creamRows(const TfrmHAI030& f)
{
    QList<int> out;
    for (int r = 0; r < f.rgrGrid->memModel()->rowCount(); ++r)
        if (f.isCreamRow(r))
            out << r;
    return out;
}

QStringList chargeRows(const TfrmHAI030& f)
{
    QStringList out;
    const MemGridModel* mem = f.rgrCharge->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        out << mem->rowCells(r).join(u'/');
    return out;
}

QStringList held(const TfrmHAI030& f)
{
    QStringList out;
    for (const TfrmHAI030::Visit& v : f.HeldVisits())
        out << v.lockerNo + u':' + v.lockerSeq;
    return out;
}

QStringList texts(const ScriptedInteraction& s, const QString& kind)
{
    return s.texts(kind);
}

QStringList boxes(const ScriptedInteraction& s)
{
    QStringList out;
    for (const ScriptedInteraction::Shown& b : s.transcript())
        out << b.kind + u':' + b.text;
    return out;
}

} // namespace

class TestHai030 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerStandIns();
    }
    void init();
    void cleanup();

    void loadsEachPayUnit_data();
    void loadsEachPayUnit();
    void settledVisitLoadsItsStoredRows();
    void teamShadingStopsAfterThirtyTeams();
    void gridIsReadOnlyAndLaterStepsOff();

    void searchRefusals_data();
    void searchRefusals();
    void depositForcesTheTeamAndSearches();
    void lockerUsedTwiceOpensTheSearch();
    void lockerSearchFillsTheVisit();

    void marksExactlyTheUnitAndGivesItBack();
    void unitVisitHeldElsewhereIsRefused_data();
    void unitVisitHeldElsewhereIsRefused();
    void markLostToAnotherDeskKeepsWhatTheScreenHad();
    void reloadGivesBackWhatLeftTheUnit();
    void failedLoadLeavesNoMarks_data();
    void failedLoadLeavesNoMarks();
    void failedReleaseOnCancelStillClears();

    void postPayGuard_data();
    void postPayGuard();

    void demoDay();

private:
    std::unique_ptr<Clerk> m_clerk;
    Recorder m_mark;
    std::unique_ptr<ProcedureRegistry::Override> m_override;
    TestDb& db() { return *m_clerk->db; }
    std::unique_ptr<TfrmHAI030> loaded(const QString& locker, int unit = 0);
};

void TestHai030::init()
{
    m_clerk = std::make_unique<Clerk>();
    m_mark.name = QStringLiteral("PR_HAI030_06");
    m_mark.calls.clear();
    m_mark.failAt = 0;
    m_mark.after = nullptr;
    m_override = std::make_unique<ProcedureRegistry::Override>(m_mark.wrap());
}

void TestHai030::cleanup()
{
    setLookupReadFault(nullptr);
    m_override.reset();
    m_clerk.reset();
}

std::unique_ptr<TfrmHAI030> TestHai030::loaded(const QString& locker, int unit)
{
    std::unique_ptr<TfrmHAI030> f(openScreen());
    ScriptScope script;
    search(*f, locker, unit);
    if (!script->verify())
        qWarning("%s", qPrintable(script->problems()));
    return f;
}

// ---- loading --------------------------------------------------------------------

void TestHai030::loadsEachPayUnit_data()
{
    QTest::addColumn<QString>("locker");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("byLocker");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("cream");
    QTest::addColumn<QStringList>("counts");

    const QStringList teamCounts{"정회원/해당없음/1", "비회원/해당없음/2"};
    QTest::newRow("A: the team of three") << "101" << 0 << false << QStringList{"101", "102", "103"} << QList<int>{}
                                          << teamCounts;
    QTest::newRow("A by locker") << "103" << 0 << true << QStringList{"101", "102", "103"} << QList<int>{} << teamCounts;
    // a visit without sales lines is no row
    QTest::newRow("A: a visit without lines") << "098" << 0 << false << QStringList{"098"} << QList<int>{}
                                              << QStringList{"비회원/해당없음/2"};
    // the prepaid visit paid for by 101 has no deferred green fee: not in "B"
    QTest::newRow("B: the pay-locker group") << "101" << 1 << false << QStringList{"101", "098"} << QList<int>{1}
                                             << QStringList{"정회원/해당없음/1", "비회원/해당없음/2"};
    QTest::newRow("B by locker") << "101" << 1 << true << QStringList{"098", "101"} << QList<int>{1}
                                 << QStringList{"정회원/해당없음/1", "비회원/해당없음/2"};
    // the visit settled on its own shows paid; the prepaid one is no row
    QTest::newRow("C: the event") << "201" << 2 << false << QStringList{"201", "202", "150"} << QList<int>{2}
                                  << QStringList{"단체/해당없음/4"};
    QTest::newRow("C by locker") << "202" << 2 << true << QStringList{"150", "201", "202"} << QList<int>{1, 2}
                                 << QStringList{"단체/해당없음/4"};
}

// One row per visit with the amounts of its unit, as many rows as visits
// with lines (two deferred green fees are one row), in the unit's order.
void TestHai030::loadsEachPayUnit()
{
    QFETCH(QString, locker);
    QFETCH(int, unit);
    QFETCH(bool, byLocker);
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, cream);
    QFETCH(QStringList, counts);

    std::unique_ptr<TfrmHAI030> f(openScreen());
    ScriptScope script;
    search(*f, locker, unit, byLocker);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!f->inSearchMode());

    const MemGridModel& mem = *f->rgrGrid->memModel();
    QCOMPARE(gridLockers(*f), rows);
    for (int r = 0; r < mem.rowCount(); ++r) {
        const QString no = mem.cell(r, TfrmHAI030::colLockerNo);
        QCOMPARE(checkedCells(mem, r), kRow.value(no));
        QCOMPARE(num(mem, r, 6), num(mem, r, 3) + num(mem, r, 4) + num(mem, r, 5));
        QCOMPARE(num(mem, r, 11), num(mem, r, 7) + num(mem, r, 8) + num(mem, r, 9) + num(mem, r, 10));
        QCOMPARE(mem.cell(r, TfrmHAI030::colLockerSeq), QStringLiteral("1"));
        QCOMPARE(mem.cell(r, TfrmHAI030::colLockerNoPlus), no);
        QCOMPARE(mem.cell(r, TfrmHAI030::colPayNo), no == QLatin1String("150") ? QStringLiteral("1") : QStringLiteral(" "));
        QCOMPARE(mem.cell(r, TfrmHAI030::colIoGubun),
                 db().scalar("SELECT COME_COURSE FROM HA010MS WHERE LOCKER_NO = :L", {{"L", no}}));
        QCOMPARE(mem.cell(r, TfrmHAI030::colComeTime),
                 db().scalar("SELECT COME_TIME FROM HA010MS WHERE LOCKER_NO = :L", {{"L", no}}));
    }
    QCOMPARE(creamRows(*f), cream);
    QCOMPARE(chargeRows(*f), counts);

    // the footer holds the column totals
    for (int c : {2, 10, 11}) {
        qint64 sum = 0;
        for (int r = 0; r < mem.rowCount(); ++r)
            sum += num(mem, r, c);
        QCOMPARE(rgParseInt64(f->rgrGrid->footerText(c)), sum);
    }
    QCOMPARE(f->rgrGrid->footerText(TfrmHAI030::colLockerNo), QStringLiteral("Sum"));
    // every visit on the grid is this desk's mark
    QStringList expected;
    for (const QString& no : rows)
        expected << no + QStringLiteral(":1:") + kEmp;
    expected.sort();
    QCOMPARE(marks(db()), expected);
}

// A visit whose booking is settled loads the settlement as stored, under
// the stored pay unit.
void TestHai030::settledVisitLoadsItsStoredRows()
{
    db().exec("UPDATE HA070MS SET PAY_UNIT = 'C' WHERE LOCKER_NO = '150'");
    std::unique_ptr<TfrmHAI030> f(loaded("150"));
    const MemGridModel& mem = *f->rgrGrid->memModel();
    QCOMPARE(gridLockers(*f), QStringList{"150"});
    QCOMPARE(mem.cell(0, TfrmHAI030::colComeName), QStringLiteral("150번"));
    QCOMPARE(mem.cell(0, TfrmHAI030::colPayYn), QStringLiteral("Y"));
    QCOMPARE(mem.cell(0, TfrmHAI030::colPayNo), QStringLiteral("1"));
    QCOMPARE(mem.cell(0, TfrmHAI030::colNetAmt), QStringLiteral("100000"));
    QCOMPARE(mem.cell(0, TfrmHAI030::colRemarks), QStringLiteral("저장된 비고"));
    QCOMPARE(f->cboPayUnit->value(), QStringLiteral("C"));
    QCOMPARE(chargeRows(*f), QStringList{"단체/해당없음/4"});
    QCOMPARE(marks(db()), QStringList{"150:1:" + kEmp});
}

// Every second team up to the 30th is cream; the first row never.
void TestHai030::teamShadingStopsAfterThirtyTeams()
{
    std::unique_ptr<TfrmHAI030> f(openScreen());
    MemGridModel* mem = f->rgrGrid->memModel();
    for (int team = 1; team <= 32; ++team) {
        for (int member = 0; member < 2; ++member) {
            QStringList cells(TfrmHAI030::kGridColumns);
            cells[TfrmHAI030::colIoGubun] = QStringLiteral("IC");
            cells[TfrmHAI030::colComeTime] = QStringLiteral("%1").arg(600 + team, 4, 10, QLatin1Char('0'));
            mem->appendRow(cells, MemGridModel::RowLoaded);
        }
    }
    QVERIFY(!f->isCreamRow(0) && !f->isCreamRow(1));
    QVERIFY(f->isCreamRow(2) && f->isCreamRow(3));     // team 2
    QVERIFY(!f->isCreamRow(4));                         // team 3
    QVERIFY(f->isCreamRow(58) && f->isCreamRow(59));   // team 30
    QVERIFY(!f->isCreamRow(62) && !f->isCreamRow(63)); // team 32
    // a row of another course starts a team too
    mem->setCell(5, TfrmHAI030::colIoGubun, QStringLiteral("OC"));
    QVERIFY(f->isCreamRow(5));
    QVERIFY(!f->isCreamRow(6));
}

// Nothing typed into the grid is kept, and the buttons of the payment
// steps stay off (their keys too).
void TestHai030::gridIsReadOnlyAndLaterStepsOff()
{
    std::unique_ptr<TfrmHAI030> f(loaded("101"));
    RgGrid* grid = f->rgrGrid;
    QVERIFY(!grid->isEditing());
    for (int c = 0; c < TfrmHAI030::kGridColumns; ++c)
        QVERIFY2(!(grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable), qPrintable(QString::number(c)));
    const QString before = grid->memModel()->rowCells(0).join(u'|');
    grid->setFocus();
    grid->setCurrentCell(0, TfrmHAI030::colComeTime);
    QTest::keyClicks(grid, "0930");
    grid->setCurrentCell(0, TfrmHAI030::colDcYn);
    QTest::keyClicks(grid, "N");
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->memModel()->rowCells(0).join(u'|'), before);

    // every step is on while the unit is loaded (tst_hai030_merge, tst_hai030_pay)
    for (QWidget* w : std::initializer_list<QWidget*>{f->bbtPayCancel, f->bbtIpgum, f->bbtCash,
                                                      f->bbtHubulDetailA, f->bbtBillPrint, f->bbt_RemarkSave,
                                                      f->sbtBillPrint, f->sbtviewprint})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(f->bbtCancel->isEnabled());
    bool clicked = false;
    for (QPushButton* b : {f->bbtIpgum})
        connect(b, &QPushButton::clicked, this, [&] { clicked = true; });
    ScriptScope script;
    script->allow(QStringLiteral("info"));
    script->allow(QStringLiteral("error"));
    script->onDialog(QStringLiteral("frmHZH120"), [](QDialog&) { return int(QDialog::Rejected); });
    for (Qt::Key k : {Qt::Key_F7})
        QTest::keyClick(grid, k);
    QVERIFY(clicked);
}

// ---- the search's refusals ---------------------------------------------------------------

void TestHai030::searchRefusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("locker");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("unitAfter");
    QTest::addColumn<QStringList>("grid");   // what a new search under "A" loaded

    const QString paidTeam = QStringLiteral("error:101번 팀이 현재 정산되어 있습니다. \r확인하시기 바랍니다.");
    const QString inGroup = QStringLiteral("error:이미 팀 정산중에 있습니다. \r확인하시고 정산하시기 바랍니다.");
    const QString exact = QStringLiteral("info:락카번호을(를) 정확히 입력하십시오.");
    const QString closed = QStringLiteral("info:선택하신 영업일자는 마감이 완료되었습니다");
    QTest::newRow("marked by another desk") << "other mark 101" << "101" << 0 << QStringList{"error:101" + kInSettlement}
                                            << "A" << QStringList{};
    QTest::newRow("marked by this desk") << "own mark 101" << "101" << 0 << QStringList{"error:101" + kInSettlement}
                                         << "A" << QStringList{};
    QTest::newRow("marked, pay-locker unit") << "other mark 098" << "098" << 1
                                             << QStringList{"error:098" + kInSettlement} << "B" << QStringList{};
    QTest::newRow("B: paid and unpaid rows") << "101 paid, 098 unpaid" << "098" << 1 << QStringList{paidTeam} << "A"
                                             << QStringList{"098"};
    QTest::newRow("B: a paid row") << "101 paid" << "098" << 1 << QStringList{inGroup} << "A" << QStringList{"098"};
    QTest::newRow("B: a mark in the group") << "other mark 101" << "098" << 1 << QStringList{inGroup} << "A"
                                            << QStringList{"098"};
    QTest::newRow("C checks the pay-locker group") << "other mark 101" << "098" << 2 << QStringList{inGroup} << "A"
                                                   << QStringList{"098"};
    QTest::newRow("no visit") << "" << "999" << 0 << QStringList{exact} << "A" << QStringList{};
    QTest::newRow("no visit, pay-locker unit") << "" << "999" << 1 << QStringList{exact} << "B" << QStringList{};
    QTest::newRow("closed day") << "closed" << "101" << 0 << QStringList{closed} << "A" << QStringList{};
    QTest::newRow("closed day, pay-locker unit") << "closed" << "101" << 1 << QStringList{closed} << "B"
                                                 << QStringList{};
}

// Each refusal is one box and leaves the marks as they were; the group
// checks switch to the team and search again.
void TestHai030::searchRefusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, locker);
    QFETCH(int, unit);
    QFETCH(QStringList, shown);
    QFETCH(QString, unitAfter);
    QFETCH(QStringList, grid);

    if (setup == QLatin1String("other mark 101"))
        addMark(db(), "101", kOtherEmp, kOtherIp);
    else if (setup == QLatin1String("own mark 101"))
        addMark(db(), "101", kEmp, kIp);
    else if (setup == QLatin1String("other mark 098"))
        addMark(db(), "098", kOtherEmp, kOtherIp);
    else if (setup == QLatin1String("101 paid, 098 unpaid")) {
        addSettlementRow(db(), "101", "5", "Y", "B", 77000);
        addSettlementRow(db(), "098", "6", "N", "B", 130000);
    } else if (setup == QLatin1String("101 paid"))
        addSettlementRow(db(), "101", "5", "Y", "A", 77000);
    else if (setup == QLatin1String("closed"))
        db().insert("HC010MS", {{"SALE_DATE", kDay}, {"CLOSE_YN", "Y"}});
    const QStringList before = marks(db());

    std::unique_ptr<TfrmHAI030> f(openScreen());
    ScriptScope script;
    script->allow(QStringLiteral("info")).allow(QStringLiteral("error"));
    search(*f, locker, unit);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(boxes(*script), shown);
    QCOMPARE(f->cboPayUnit->value(), unitAfter);
    QCOMPARE(gridLockers(*f), grid);
    QStringList after = before;
    for (const QString& no : grid)
        after << no + QStringLiteral(":1:") + kEmp;
    after.sort();
    QCOMPARE(marks(db()), after);
    QCOMPARE(f->inSearchMode(), grid.isEmpty());
}

// A booking with a deposit is settled as one team: leaving the locker sets
// the team, locks the choice and searches at once.
void TestHai030::depositForcesTheTeamAndSearches()
{
    db().insert("DZ030MS", {{"RSV_NO", "R1"}, {"DEPOSIT_SEQ", "1"}, {"DEPOSIT_AMT", "100000"}});
    std::unique_ptr<TfrmHAI030> f(openScreen());
    f->cboPayUnit->setItemIndex(1);
    ScriptScope script;
    script->expectInfo(kDeposit);
    hai010::typeInto(f->edtLockerNo, "102");
    hai010::tabOut();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f->cboPayUnit->value(), QStringLiteral("A"));
    QCOMPARE(f->wneRsvAmt->value(), qint64(100000));
    QCOMPARE(gridLockers(*f), (QStringList{"101", "102", "103"}));
    QVERIFY(!f->inSearchMode());
    QCOMPARE(held(*f).size(), 3);
}

// A locker used twice that day goes through the locker search, and its
// deposit does not force the team.
void TestHai030::lockerUsedTwiceOpensTheSearch()
{
    db().insert("DZ030MS", {{"RSV_NO", "R2"}, {"DEPOSIT_SEQ", "1"}, {"DEPOSIT_AMT", "50000"}});
    db().exec("UPDATE HA010MS SET PAY_YN = 'Y' WHERE LOCKER_NO = '098'");
    addVisit(db(), {"098", "IC", "0714", "2", "다시온손님", "", "10", "R2"}, 1);
    addLine(db(), [] { Line l = greenFee("098", "D", 130000); l.seq = QStringLiteral("2"); return l; }());
    std::unique_ptr<TfrmHAI030> f(openScreen());
    f->cboPayUnit->setItemIndex(1);
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH060"), [](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmHZH060&>(dlg);
        d.SaleDate = kDay;
        GetLockerInfo(kDay, QStringLiteral("098"), d.LockerInfo);   // the latest visit, sequence 2
        return int(QDialog::Accepted);
    });
    hai010::typeInto(f->edtLockerNo, "098");
    hai010::tabOut();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f->wlbLockerSeq->text(), QStringLiteral("2"));
    QCOMPARE(f->wlbComeName->text(), QStringLiteral("다시온손님"));
    QCOMPARE(f->wneRsvAmt->value(), qint64(50000));
    QCOMPARE(f->cboPayUnit->value(), QStringLiteral("B"));
    QVERIFY(f->cboPayUnit->isEnabled());
    QVERIFY(f->inSearchMode());
    QVERIFY(f->cboPayUnit->hasFocus());
}

// F1 in the locker field opens the locker search without a number; the
// visit chosen fills the labels and the slot's remark, and the focus moves
// to the pay unit without a second look-up.
void TestHai030::lockerSearchFillsTheVisit()
{
    db().exec("UPDATE HA010MS SET REMARKS = '카트 두 대' WHERE COME_TIME = '0700'");
    std::unique_ptr<TfrmHAI030> f(openScreen());
    ScriptScope script;
    int shown = 0;
    script->onDialog(QStringLiteral("frmHZH060"), [&](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmHZH060&>(dlg);
        ++shown;
        if (!d.edtLockerNo->text().isEmpty())
            return int(QDialog::Rejected);
        GetLockerInfo(d.SaleDate, QStringLiteral("102"), d.LockerInfo);
        return int(QDialog::Accepted);
    });
    f->edtLockerNo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->edtLockerNo, Qt::Key_F1);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(shown, 1);
    QCOMPARE(f->edtLockerNo->text(), QStringLiteral("102"));
    QCOMPARE(f->wlbLockerSeq->text(), QStringLiteral("1"));
    QCOMPARE(f->wlbComeName->text(), QStringLiteral("이도윤"));
    QCOMPARE(f->wlbComeCourse->text(), QStringLiteral("IN"));
    QCOMPARE(f->wlbComeTime->text(), QStringLiteral("07:00"));
    QCOMPARE(f->edt_Remaks->text(), QStringLiteral("카트 두 대"));
    QVERIFY(f->cboPayUnit->hasFocus());
    f->bbtSearch->click();
    QCOMPARE(gridLockers(*f), (QStringList{"101", "102", "103"}));
}

// ---- the marks ------------------------------------------------------------------------

// The unit's visits become this desk's marks; cancel and close give back
// exactly those, never another desk's.
void TestHai030::marksExactlyTheUnitAndGivesItBack()
{
    addMark(db(), "201", kOtherEmp, kOtherIp);
    std::unique_ptr<TfrmHAI030> f(loaded("101"));
    QCOMPARE(held(*f), (QStringList{"101:1", "102:1", "103:1"}));
    QCOMPARE(marks(db()), (QStringList{"101:1:" + kEmp, "102:1:" + kEmp, "103:1:" + kEmp, "201:1:" + kOtherEmp}));
    QCOMPARE(db().scalar("SELECT U_IP FROM HA090MS WHERE LOCKER_NO = '102'"), kIp);

    ScriptScope script;
    f->bbtCancel->click();
    QCOMPARE(marks(db()), QStringList{"201:1:" + kOtherEmp});
    QVERIFY(held(*f).isEmpty());
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QCOMPARE(f->rgrCharge->memModel()->rowCount(), 0);
    QVERIFY(f->inSearchMode());

    script->expectError("201" + kInSettlement);
    search(*f, "201", 2);   // the event: 201 is another desk's
    search(*f, "098");
    QCOMPARE(held(*f), QStringList{"098:1"});
    f->bbtClose->click();
    QCOMPARE(marks(db()), QStringList{"201:1:" + kOtherEmp});
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHai030::unitVisitHeldElsewhereIsRefused_data()
{
    QTest::addColumn<QString>("emp");
    QTest::addColumn<QString>("ip");
    QTest::newRow("by another desk") << kOtherEmp << kOtherIp;
    // the procedure would take this desk's own row for this screen's
    QTest::newRow("by another screen of this desk") << kEmp << kIp;
}

// A visit of the unit marked elsewhere (not the searched one) refuses the
// whole unit: nothing of it is marked.
void TestHai030::unitVisitHeldElsewhereIsRefused()
{
    QFETCH(QString, emp);
    QFETCH(QString, ip);
    addMark(db(), "103", emp, ip);
    std::unique_ptr<TfrmHAI030> f(openScreen());
    ScriptScope script;
    script->expectError("103" + kInSettlement);
    search(*f, "101");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(marks(db()), QStringList{"103:1:" + emp});
    QVERIFY(held(*f).isEmpty());
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QVERIFY(f->inSearchMode());
}

// Another desk marks a visit of the unit between this desk's check and its
// mark: the procedure answers "N", the transaction rolls back, and the
// screen keeps the grid and the marks it had.
void TestHai030::markLostToAnotherDeskKeepsWhatTheScreenHad()
{
    std::unique_ptr<TfrmHAI030> f(loaded("101"));
    const QString grid = gridLockers(*f).join(u',');
    ProcedureDef def = standIn(QStringLiteral("PR_HAI030_06"));
    def.body = [body = def.body](QSqlDatabase& conn, const QHash<QString, QString>& in, QHash<QString, QString>& out) {
        if (in.value("AEDITSTATUS") == QLatin1String("1") && in.value("ALOCKER_NO") == QLatin1String("103")) {
            QSqlQuery q(conn);
            q.prepare(QStringLiteral("INSERT INTO HA090MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, U_EMP_NO, U_IP)"
                                     " VALUES (:D, '103', 1, :E, :I)"));
            q.bindValue(QStringLiteral(":D"), kDay);
            q.bindValue(QStringLiteral(":E"), kOtherEmp);
            q.bindValue(QStringLiteral(":I"), kOtherIp);
            if (!q.exec())
                throw DbError(q.lastError().text());
        }
        body(conn, in, out);
    };
    ProcedureRegistry::Override racing(def);
    ScriptScope script;
    script->expectError("103" + kInSettlement);
    QVERIFY(!f->LoadPayUnit());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(gridLockers(*f).join(u','), grid);
    QCOMPARE(held(*f), (QStringList{"101:1", "102:1", "103:1"}));
    QCOMPARE(marks(db()), (QStringList{"101:1:" + kEmp, "102:1:" + kEmp, "103:1:" + kEmp}));
    QVERIFY(!f->inSearchMode());
}

// Loading again gives back the visits that left the unit in the same
// transaction that marks the unit as it is now.
void TestHai030::reloadGivesBackWhatLeftTheUnit()
{
    std::unique_ptr<TfrmHAI030> f(loaded("101"));
    db().exec("UPDATE HA010MS SET COME_TIME = '0707' WHERE LOCKER_NO = '103'");
    ScriptScope script;
    QVERIFY(f->LoadPayUnit());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(gridLockers(*f), (QStringList{"101", "102"}));
    QCOMPARE(held(*f), (QStringList{"101:1", "102:1"}));
    QCOMPARE(marks(db()), (QStringList{"101:1:" + kEmp, "102:1:" + kEmp}));
}

void TestHai030::failedLoadLeavesNoMarks_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("holding");   // the screen holds a unit when it loads again
    QTest::addColumn<QString>("box");
    for (bool holding : {false, true}) {
        const char* when = holding ? ", loaded again" : "";
        QTest::newRow(qPrintable(QStringLiteral("the third mark call") + when))
            << "third call" << holding << kSaveFailed + QStringLiteral("연결이 끊어졌습니다");
        QTest::newRow(qPrintable(QStringLiteral("the marks' commit") + when)) << "commit" << holding << kSaveFailed;
        QTest::newRow(qPrintable(QStringLiteral("opening the sums") + when)) << "open" << holding << kLoadFailed;
        QTest::newRow(qPrintable(QStringLiteral("reading a row") + when))
            << "read" << holding << kLoadFailed + QStringLiteral("읽지 못했습니다");
    }
}

// Whatever fails: one box, no mark left (the screen's own given back too),
// an empty grid, and the screen back in search mode.
void TestHai030::failedLoadLeavesNoMarks()
{
    QFETCH(QString, fault);
    QFETCH(bool, holding);
    QFETCH(QString, box);
    std::unique_ptr<TfrmHAI030> f(holding ? loaded("101") : std::unique_ptr<TfrmHAI030>(openScreen()));
    if (holding)
        QCOMPARE(marks(db()).size(), 3);

    bool committed = false;
    if (fault == QLatin1String("third call")) {
        m_mark.failAt = int(m_mark.calls.size()) + 3;
    } else if (fault == QLatin1String("commit")) {
        // a row only the commit checks, written beside the first mark call
        db().exec("CREATE TABLE HAI030_PARENT (ID TEXT PRIMARY KEY)");
        db().exec("CREATE TABLE HAI030_CHILD (PARENT_ID TEXT REFERENCES HAI030_PARENT (ID) DEFERRABLE INITIALLY DEFERRED)");
        m_mark.after = [&committed](QSqlDatabase& conn) {
            if (std::exchange(committed, true))
                return;
            QSqlQuery q(conn);
            if (!q.exec(QStringLiteral("INSERT INTO HAI030_CHILD (PARENT_ID) VALUES ('nobody')")))
                throw DbError(q.lastError().text());
        };
    } else if (fault == QLatin1String("open")) {
        db().exec("DROP TABLE HA030MS");
    }
    int reads = 0;
    if (fault == QLatin1String("read"))
        setLookupReadFault([&reads](const QString& column) {
            // the second row of the sums
            if (column.compare(QLatin1String("PAY_HUBL_AMT"), Qt::CaseInsensitive) == 0 && ++reads == 2)
                throw DbError(QStringLiteral("읽지 못했습니다"));
        });

    ScriptScope script;
    script->allow(QStringLiteral("error"));
    if (holding) {
        QVERIFY(!f->LoadPayUnit());
    } else {
        search(*f, "101");
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QStringList errors = texts(*script, QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(box), qPrintable(errors[0]));
    QVERIFY(!script->transcript().last().underWaitCursor);
    QCOMPARE(script->transcript().size(), 1);

    setLookupReadFault(nullptr);
    QCOMPARE(marks(db()), QStringList{});
    QVERIFY(held(*f).isEmpty());
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QCOMPARE(f->rgrCharge->memModel()->rowCount(), 0);
    QVERIFY(f->inSearchMode());
}

// Cancel clears the grid also when giving the marks back fails; the marks
// stay the screen's, and closing gives them back.
void TestHai030::failedReleaseOnCancelStillClears()
{
    std::unique_ptr<TfrmHAI030> f(loaded("101"));
    m_mark.failAt = int(m_mark.calls.size()) + 2;
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    f->bbtCancel->click();
    const QStringList errors = texts(*script, QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].startsWith(kSaveFailed));
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QVERIFY(f->inSearchMode());
    QCOMPARE(marks(db()).size(), 3);
    QCOMPARE(held(*f).size(), 3);
    f->bbtClose->click();
    QCOMPARE(marks(db()), QStringList{});
    QCOMPARE(texts(*script, QStringLiteral("error")).size(), 1);
}

// ---- the guard ---------------------------------------------------------------------------

void TestHai030::postPayGuard_data()
{
    QTest::addColumn<QString>("locker");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("other");   // another visit of the unit
    QTest::newRow("A") << "101" << 0 << "102";
    QTest::newRow("B") << "101" << 1 << "098";
    QTest::newRow("C") << "201" << 2 << "202";
}

// The loaded unit passes although it has "1901" and "7901" lines; a voided
// line posted since changes nothing; a lounge bill posted since fails.
void TestHai030::postPayGuard()
{
    QFETCH(QString, locker);
    QFETCH(int, unit);
    QFETCH(QString, other);
    std::unique_ptr<TfrmHAI030> f(loaded(locker, unit));
    QVERIFY(f->rgrGrid->memModel()->rowCount() > 1);
    QVERIFY(f->IsPostPayApplied());
    addPostPay(db(), "2002", "L0091", other, 7000, "N");
    QVERIFY(f->IsPostPayApplied());
    addPostPay(db(), "2002", "L0092", other, 7000);
    QVERIFY(!f->IsPostPayApplied());
    // loaded again, the grid holds it
    ScriptScope script;
    QVERIFY(f->LoadPayUnit());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f->IsPostPayApplied());
    QCOMPARE(TfrmHAI030::kPostPayNotAppliedMsg,
             QStringLiteral("정산 적용이 안된 락카후불 매출이 존재합니다. 확인하시기 바랍니다."));
}

// ---- the demo ------------------------------------------------------------------------------

// The demo's today as a clerk meets it: a members' team loads with its
// outlet bills; the settled team's locker loads its stored rows; a locker
// taken again opens the locker search; the booking with a deposit is
// settled as one team; F8 leaves no mark.
void TestHai030::demoDay()
{
    m_clerk.reset();
    DemoDay demo(QTime(14, 0));
    QString error;
    QVERIFY2(demo.build(QStringLiteral("settlement-test-key"), &error), qPrintable(error));
    const QString day = QStringLiteral("20260506");
    const auto pick = [&](const char* sql) { return demo.scalar(QString::fromLatin1(sql), {{"D", day}}); };
    const QString once = QStringLiteral(" AND (SELECT COUNT(*) FROM HA010MS O WHERE O.SALE_DATE = H.SALE_DATE"
                                        " AND O.LOCKER_NO = H.LOCKER_NO) = 1");
    const QString members = demo.scalar(
        QStringLiteral("SELECT H.LOCKER_NO FROM HA010MS H WHERE H.SALE_DATE = :D AND H.PAY_YN = 'N'"
                       " AND H.MEMBER_NO IS NOT NULL AND EXISTS (SELECT P.SEQ_NO FROM HA030MS P"
                       " WHERE P.SALE_DATE = H.SALE_DATE AND P.DECI_LOCKER_NO = H.LOCKER_NO"
                       " AND P.DECI_LOCKER_SEQ = H.LOCKER_SEQ AND P.SALE_YN = 'Y' AND P.UPJANG_CODE LIKE '200%')")
            + once + QStringLiteral(" ORDER BY H.COME_TIME, H.LOCKER_NO LIMIT 1"),
        {{"D", day}});
    const QString settled = demo.scalar(QStringLiteral("SELECT H.LOCKER_NO FROM HA010MS H WHERE H.SALE_DATE = :D AND H.PAY_YN = 'Y'")
                                            + once + QStringLiteral(" ORDER BY H.LOCKER_NO LIMIT 1"),
                                        {{"D", day}});
    const QString reused = pick("SELECT LOCKER_NO FROM HA010MS WHERE SALE_DATE = :D GROUP BY LOCKER_NO"
                                " HAVING COUNT(*) > 1 ORDER BY LOCKER_NO LIMIT 1");
    const QString deposit = demo.scalar(QStringLiteral("SELECT H.LOCKER_NO FROM HA010MS H WHERE H.SALE_DATE = :D"
                                                       " AND H.PAY_YN = 'N' AND FN_DZH030_02(H.RSV_NO) > 0")
                                            + once + QStringLiteral(" ORDER BY H.LOCKER_NO LIMIT 1"),
                                        {{"D", day}});
    QVERIFY(!members.isEmpty() && !settled.isEmpty() && !reused.isEmpty() && !deposit.isEmpty());

    std::unique_ptr<TfrmHAI030> f(openScreen());
    f->mdtWorkDate->setValue(day);
    const MemGridModel& mem = *f->rgrGrid->memModel();
    {
        ScriptScope script;
        search(*f, members);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QVERIFY(mem.rowCount() > 1);
        QVERIFY(rgParseInt64(f->rgrGrid->footerText(TfrmHAI030::colPayHublAmt)) > 0);
        QVERIFY(f->IsPostPayApplied());
        QCOMPARE(demo.count("HA090MS"), mem.rowCount());
        QTest::keyClick(f->rgrGrid, Qt::Key_F8);
        QCOMPARE(demo.count("HA090MS"), 0);
        QVERIFY(f->inSearchMode());
    }
    {
        ScriptScope script;
        search(*f, settled);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        const QString payNo = demo.scalar("SELECT PAY_NO FROM HA070MS WHERE SALE_DATE = :D AND LOCKER_NO = :L",
                                          {{"D", day}, {"L", settled}});
        QCOMPARE(mem.rowCount(), demo.count("HA070MS", "SALE_DATE = :D AND PAY_NO = :P", {{"D", day}, {"P", payNo}}));
        for (int r = 0; r < mem.rowCount(); ++r)
            QCOMPARE(mem.cell(r, TfrmHAI030::colPayNo), payNo);
        QCOMPARE(f->cboPayUnit->value(), demo.scalar("SELECT PAY_UNIT FROM HA070MS WHERE SALE_DATE = :D AND LOCKER_NO = :L",
                                                     {{"D", day}, {"L", settled}}));
        QTest::keyClick(f->rgrGrid, Qt::Key_F8);
        QCOMPARE(demo.count("HA090MS"), 0);
    }
    {
        ScriptScope script;
        bool asked = false;
        script->onDialog(QStringLiteral("frmHZH060"), [&](QDialog&) {
            asked = true;
            return int(QDialog::Rejected);
        });
        chooseLocker(*f, reused);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QVERIFY(asked);
        QVERIFY(f->wlbLockerSeq->text().isEmpty());
        QVERIFY(f->edtLockerNo->hasFocus());
    }
    {
        ScriptScope script;
        script->expectInfo(kDeposit);
        f->cboPayUnit->setItemIndex(1);
        hai010::typeInto(f->edtLockerNo, deposit);
        hai010::tabOut();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(f->cboPayUnit->value(), QStringLiteral("A"));
        QVERIFY(!f->inSearchMode());
        QVERIFY(gridLockers(*f).contains(deposit));
        QCOMPARE(demo.count("HA090MS"), mem.rowCount());
        QTest::keyClick(f->rgrGrid, Qt::Key_F8);
        QCOMPARE(demo.count("HA090MS"), 0);
        QVERIFY(f->cboPayUnit->isEnabled());
    }
}

QTEST_MAIN(TestHai030)
#include "tst_hai030.moc"
