// The settlement inquiry: the units as the fee settlement loads them in 30
// columns without its steps, the marks held all or none (a second desk in a
// process of its own), a load that fails, a closed day, the payment lines
// of each row's bill with masked numbers, and the reprint's order.
#include "HAS030.h"
#include "DeskCommon.h"
#include "Demo.h"
#include "Errors.h"
#include "StoredProc.h"
#include "resort_db/ResortDb.h"
#include "support/DeskProcess.h"
#include "support/PrintFolder.h"
#include "support/StandIns.h"
#include "support/demo_day.h"
#include "support/hai030_fixture.h"
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace hai030;

namespace {

const QString kDesk = QStringLiteral(GOLF_HAI030_DESK);
const QString kDesk2 = QStringLiteral("DESK2");
const QString kInSettlement = QStringLiteral("번 락카가 현재 정산중입니다.\r확인하시기 바랍니다.");
const QString kKey = QStringLiteral("inquiry-key");
using G = TfrmHAI030;

TfrmHAS030* openInquiry()
{
    return showOnDay<TfrmHAS030>("inquiry screen", kDay);
}

QStringList held(const TfrmHAI030& f)
{
    QStringList out;
    for (const TfrmHAI030::Visit& v : f.HeldVisits())
        out << v.lockerNo + u':' + v.lockerSeq;
    return out;
}

QStringList sortedLockers(const TfrmHAI030& f)
{
    QStringList out = gridLockers(f);
    out.sort();
    return out;
}

// The checked columns of a row: amounts, paid flag, pay number, outlet parts.
const QList<int> kChecked = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 28, 29};

QString checkedCells(const MemGridModel& mem, int row)
{
    QStringList cells;
    for (int c : kChecked) {
        const QString v = mem.cell(row, c);
        cells << (v.trimmed().isEmpty() ? QStringLiteral("-") : v);
    }
    return cells.join(u' ');
}

// Each visit as the inquiry's sums give it: no pay number, the deferred
// rental of kind "20" left out, the golf shop in column 20; a visit settled
// and paid as its stored row.
const QHash<QString, QString> kRow = {
    //          2      3      4     5     6      7      8     9    10    11  12 15 16    17   18   19   20  21 28   29
    {"101", "77000 0 0 0 0 33000 25000 2000 17000 77000 N - 12000 5000 0 0 0 1 3000 0"},
    {"102", "234000 150000 25000 7000 182000 2000 0 0 50000 52000 N - 0 0 3000 1000 46000 0 0 2000"},
    {"103", "171500 0 0 0 0 171500 0 0 0 171500 N - 0 0 0 0 0 2 1000 500"},
    {"098", "130000 0 0 0 0 130000 0 0 0 130000 N - 0 0 0 0 0 1 0 0"},
    {"201", "150000 0 0 0 0 130000 0 0 20000 150000 N - 20000 0 0 0 0 1 0 0"},
    {"202", "155000 0 0 0 0 130000 25000 0 0 155000 N - 0 0 0 0 0 1 0 0"},
    {"150", "130000 0 0 0 0 130000 0 0 0 130000 Y 1 0 0 0 0 0 1 0 0"},
};

// A live approval on a visit's settlement bill, as the payment frame records it; its pay sequence.
QString recordApproval(const QString& locker, const QString& agreeNo, const QString& cardNo, qint64 amount)
{
    return hai030::recordCardApproval(locker + "1D", agreeNo, cardNo, amount);
}

// A cash receipt of bill L+S, its identity protected as the stand-in stores it.
void addCashReceipt(TestDb& db, const QString& bill, int paySeq, const QString& identity, qint64 amount,
                    const QString& agreeNo)
{
    db.insert("IA035MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", "2001"}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"PAY_SEQ", QString::number(paySeq)}, {"SALE_YN", "Y"}, {"AGREE_YN", "Y"},
                          {"INDIVIDUAL_YN", "Y"}, {"CARD_NO", resort_db::protectText(identity, kKey)},
                          {"AGREE_AMT", QString::number(amount)}, {"AGREE_NO", agreeNo}, {"AGREE_DATE", kDay}});
}

void addPayLine(TestDb& db, const QString& bill, int lineSeq, const QString& payCode, qint64 amount,
                const QString& paySeq, const QString& date = kDay, const QString& outlet = QStringLiteral("2001"))
{
    if (paySeq.isEmpty())
        db.insert("IA020MS", {{"SALE_DATE", date}, {"UPJANG_CODE", outlet}, {"POS_NO", "01"}, {"BILL_NO", bill},
                              {"LINE_SEQ", QString::number(lineSeq)}, {"PAY_CODE", payCode},
                              {"SALE_AMT", QString::number(amount)}});
    else
        db.insert("IA020MS", {{"SALE_DATE", date}, {"UPJANG_CODE", outlet}, {"POS_NO", "01"}, {"BILL_NO", bill},
                              {"LINE_SEQ", QString::number(lineSeq)}, {"PAY_CODE", payCode},
                              {"SALE_AMT", QString::number(amount)}, {"PAY_SEQ", paySeq}});
}

QStringList payList(const TfrmHAS030& f)
{
    QStringList out;
    const MemGridModel* mem = f.RealGrid1->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        out << mem->rowCells(r).join(u'|');
    return out;
}

} // namespace

class TestHas030 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        standins::registerAll();
    }
    void init()
    {
        m_clerk = std::make_unique<Clerk>();
        db().setSetting(QStringLiteral("PROTECT_KEY"), kKey);
        int n = 1;
        for (const char* code : {"110", "120", "130", "150", "160", "170", "440"})
            addCode(db(), "Z0016", code, QStringLiteral("결제") + QString::fromLatin1(code), n++);
    }
    void cleanup()
    {
        setLookupReadFault(nullptr);
        m_clerk.reset();
    }

    void loadsEachUnitInThirtyColumns_data();
    void loadsEachUnitInThirtyColumns();
    void settledVisitShowsItsStoredRows();
    void settlementStepsHiddenAndTheirKeysDoNothing();
    void closedDayLoads();

    void marksAllOrNone_data();
    void marksAllOrNone();
    void anotherDesksMarkSurvivesCancelAndClose();
    void loadAgainKeepsNoneOfTheUnitItHad();
    void searchAfterAFailedReleaseGivesItBackFirst();
    void readFaultEmptiesTheGrid_data();
    void readFaultEmptiesTheGrid();

    void payListFollowsTheCurrentRow();
    void payListThatFailsStaysEmpty();
    void reprintPrintsSlipReceiptSlips();

    void demoSettledTeam();

private:
    std::unique_ptr<Clerk> m_clerk;
    TestDb& db() { return *m_clerk->db; }
    std::unique_ptr<TfrmHAS030> loaded(const QString& locker, int unit = 0)
    {
        std::unique_ptr<TfrmHAS030> f(openInquiry());
        ScriptScope script;
        search(*f, locker, unit);
        if (!script->verify())
            qWarning("%s", qPrintable(script->problems()));
        return f;
    }
};

// ---- loading ------------------------------------------------------------------------

void TestHas030::loadsEachUnitInThirtyColumns_data()
{
    QTest::addColumn<QString>("locker");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QStringList>("lockers");
    QTest::newRow("team") << "101" << 0 << QStringList{"101", "102", "103"};
    // 102 has no deferred green fee
    QTest::newRow("pay-locker group") << "101" << 1 << QStringList{"098", "101"};
    // the settled visit 150 shows unpaid; 204 has no deferred green fee
    QTest::newRow("event group") << "201" << 2 << QStringList{"150", "201", "202"};
}

// The sums of the inquiry's own shape, each visit's row whatever unit
// loads it; the marks and head counts as the fee settlement's.
void TestHas030::loadsEachUnitInThirtyColumns()
{
    QFETCH(QString, locker);
    QFETCH(int, unit);
    QFETCH(QStringList, lockers);
    std::unique_ptr<TfrmHAS030> f(loaded(locker, unit));
    QCOMPARE(f->objectName(), QStringLiteral("frmHAS030"));
    QCOMPARE(f->windowTitle(), QStringLiteral("요금정산조회 및 에러수정"));
    const MemGridModel& mem = *f->rgrGrid->memModel();
    QCOMPARE(mem.columnCount(), 30);
    QCOMPARE(sortedLockers(*f), lockers);
    for (int r = 0; r < mem.rowCount(); ++r) {
        const QString l = mem.cell(r, G::colLockerNo);
        QCOMPARE(checkedCells(mem, r), kRow.value(l));
        QCOMPARE(mem.cell(r, G::colPayNo), l == QLatin1String("150") ? QStringLiteral("1") : QStringLiteral(" "));
        QCOMPARE(mem.cell(r, G::colLockerSeq), QStringLiteral("1"));
    }
    QStringList marked = marks(db());
    QStringList expected;
    for (const QString& l : lockers)
        expected << l + QStringLiteral(":1:") + kEmp;
    QCOMPARE(marked, expected);
    QVERIFY(f->rgrCharge->memModel()->rowCount() > 0);
    QVERIFY(!f->inSearchMode());
}

void TestHas030::settledVisitShowsItsStoredRows()
{
    std::unique_ptr<TfrmHAS030> f(loaded("150"));
    const MemGridModel& mem = *f->rgrGrid->memModel();
    QCOMPARE(gridLockers(*f), QStringList{"150"});
    QCOMPARE(mem.columnCount(), 30);
    QCOMPARE(mem.cell(0, G::colPayYn), QStringLiteral("Y"));
    QCOMPARE(mem.cell(0, G::colPayNo), QStringLiteral("1"));
    QCOMPARE(mem.cell(0, G::colPayTotAmt), QStringLiteral("130000"));
    QCOMPARE(marks(db()), QStringList{"150:1:" + kEmp});
}

// Merge, 1/N, cancel and payment are hidden and F4 to F7 change nothing;
// nor are the cash receipt, the remark and the locker order there. The grid
// takes no typing; the prints stay on.
void TestHas030::settlementStepsHiddenAndTheirKeysDoNothing()
{
    std::unique_ptr<TfrmHAS030> f(loaded("101"));
    for (QWidget* w : std::initializer_list<QWidget*>{f->bbtHapsan, f->bbt1aN, f->bbtPayCancel, f->bbtIpgum,
                                                      f->bbtCash, f->chkArray, f->edt_Remaks, f->bbt_RemarkSave})
        QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    for (QWidget* w : std::initializer_list<QWidget*>{f->bbtBillPrint, f->bbtHubulDetailA, f->sbtBillPrint,
                                                      f->sbtviewprint})
        QVERIFY2(w->isEnabled() && !w->isHidden(), qPrintable(w->objectName()));
    RgGrid* grid = f->rgrGrid;
    QVERIFY(!grid->isEditing());
    for (int c = 0; c < TfrmHAS030::kInquiryColumns; ++c)
        QVERIFY2(!(grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable), qPrintable(QString::number(c)));

    const QString before = sortedLockers(*f).join(u',') + grid->memModel()->rowCells(0).join(u'|');
    ScriptScope script;   // no box and no dialog may come
    grid->setFocus();
    for (Qt::Key k : {Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7})
        QTest::keyClick(grid, k);
    f->bbtHapsanClick();
    f->bbt1aNClick();
    f->bbtIpgumClick();
    guard([&] { f->bbtPayCancelClick(); });
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(sortedLockers(*f).join(u',') + grid->memModel()->rowCells(0).join(u'|'), before);
    QCOMPARE(db().count("HA070MS"), 1);   // only the fixture's settled visit
    QCOMPARE(marks(db()).size(), 3);
}

// No refusal of a closed day: the inquiry only looks.
void TestHas030::closedDayLoads()
{
    db().insert("HC010MS", {{"SALE_DATE", kDay}, {"CLOSE_YN", "Y"}});
    std::unique_ptr<TfrmHAS030> f(openInquiry());
    ScriptScope script;
    search(*f, "201");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(sortedLockers(*f), (QStringList{"201", "202"}));
    QCOMPARE(marks(db()).size(), 2);
}

// ---- the marks -----------------------------------------------------------------------

void TestHas030::marksAllOrNone_data()
{
    QTest::addColumn<QString>("markedLocker");   // held by another desk
    QTest::addColumn<QString>("searched");
    QTest::addColumn<int>("unit");
    QTest::newRow("the searched visit") << "102" << "102" << 0;
    QTest::newRow("another visit of the unit") << "103" << "101" << 0;
    // no pay-locker check refuses the group either
    QTest::newRow("a pay-locker group") << "098" << "101" << 1;
}

// A visit of the unit held elsewhere: one box naming it, the unit shown
// all the same, this screen holds no mark and the other's stays, through
// cancel and close too.
void TestHas030::marksAllOrNone()
{
    QFETCH(QString, markedLocker);
    QFETCH(QString, searched);
    QFETCH(int, unit);
    addMark(db(), markedLocker, kOtherEmp, kOtherIp);
    const QStringList theirs{markedLocker + ":1:" + kOtherEmp};
    std::unique_ptr<TfrmHAS030> f(openInquiry());
    {
        ScriptScope script;
        script->expectError(markedLocker + kInSettlement);
        search(*f, searched, unit);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QVERIFY(gridLockers(*f).contains(markedLocker));
    QVERIFY(gridLockers(*f).size() >= 2);
    QVERIFY(!f->inSearchMode());
    QCOMPARE(held(*f), QStringList{});
    QCOMPARE(marks(db()), theirs);

    ScriptScope script;
    f->bbtCancel->click();
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QCOMPARE(f->RealGrid1->memModel()->rowCount(), 0);
    QCOMPARE(marks(db()), theirs);
    script->expectError(markedLocker + kInSettlement);
    search(*f, searched, unit);
    f->bbtClose->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(marks(db()), theirs);
}

// The other desk a process of its own (the fee settlement's test desk): its
// unit warned of and shown here, its marks kept through this screen's cancel
// and close; and this screen's marks refuse that desk's settlement.
void TestHas030::anotherDesksMarkSurvivesCancelAndClose()
{
    DeskProcess other(kDesk, db(), QStringLiteral("desk 2"));
    other.send(QStringLiteral("load"), {kDay, "202", "0"});
    DeskProcess::Result r = other.result();
    QVERIFY2(r.saved, qPrintable(r.text));
    const QStringList theirs{"201:1:" + kDesk2, "202:1:" + kDesk2};
    QCOMPARE(marks(db()), theirs);

    std::unique_ptr<TfrmHAS030> f(openInquiry());
    {
        ScriptScope script;
        script->expectError(QStringLiteral("201") + kInSettlement);
        search(*f, "201");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(sortedLockers(*f), (QStringList{"201", "202"}));
    QCOMPARE(held(*f), QStringList{});
    {
        ScriptScope script;
        f->bbtCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(marks(db()), theirs);

    // this screen's own marks: the other desk's settlement refuses the team
    {
        ScriptScope script;
        search(*f, "101");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(held(*f).size(), 3);
    other.send(QStringLiteral("cancel"), {});
    QVERIFY(other.result().saved);
    other.send(QStringLiteral("load"), {kDay, "103", "0"});
    r = other.result();
    QVERIFY(!r.saved);
    QCOMPARE(r.text, QStringLiteral("103") + kInSettlement);
    other.send(QStringLiteral("load"), {kDay, "201", "0"});
    QVERIFY(other.result().saved);
    {
        ScriptScope script;
        f->bbtClose->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(marks(db()), theirs);
    other.send(QStringLiteral("close"), {});
    QVERIFY(other.result().saved);
    QCOMPARE(marks(db()), QStringList{});
}

// Loading again never warns of this screen's own marks; when a visit of
// the new load is held elsewhere, the screen keeps none of the unit it had.
void TestHas030::loadAgainKeepsNoneOfTheUnitItHad()
{
    std::unique_ptr<TfrmHAS030> f(loaded("101"));
    QCOMPARE(marks(db()).size(), 3);
    {
        ScriptScope script;
        QVERIFY(f->LoadPayUnit());
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(marks(db()).size(), 3);
    QCOMPARE(held(*f).size(), 3);
    addMark(db(), "104", kOtherEmp, kOtherIp);
    addVisit(db(), {"104", "IC", "0700", "1", "한지민", "", "10", "R1"}, 4);
    addLine(db(), greenFee("104", "D", 130000));
    {
        ScriptScope script;
        script->expectError(QStringLiteral("104") + kInSettlement);
        QVERIFY(f->LoadPayUnit());
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(sortedLockers(*f), (QStringList{"101", "102", "103", "104"}));
    QCOMPARE(held(*f), QStringList{});
    QCOMPARE(marks(db()), QStringList{"104:1:" + kOtherEmp});
}

// Cancel could not give the marks back: the next search gives them back
// first, so it neither warns of them nor keeps them.
void TestHas030::searchAfterAFailedReleaseGivesItBackFirst()
{
    Recorder mark;
    mark.name = QStringLiteral("PR_HAI030_06");
    ProcedureRegistry::Override wrapped(mark.wrap());
    std::unique_ptr<TfrmHAS030> f(loaded("101"));
    mark.failAt = int(mark.calls.size()) + 2;
    {
        ScriptScope script;
        script->allow(QStringLiteral("error"));
        f->bbtCancel->click();
        QCOMPARE(script->texts(QStringLiteral("error")).size(), 1);
    }
    QVERIFY(f->inSearchMode());
    QCOMPARE(held(*f).size(), 3);
    QCOMPARE(marks(db()).size(), 3);
    ScriptScope script;   // no warning of its own mark on 101
    search(*f, "101");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(marks(db()), (QStringList{"101:1:" + kEmp, "102:1:" + kEmp, "103:1:" + kEmp}));
    QCOMPARE(held(*f).size(), 3);
}

void TestHas030::readFaultEmptiesTheGrid_data()
{
    QTest::addColumn<bool>("holding");   // the screen holds a unit when it loads again
    QTest::newRow("searched") << false;
    QTest::newRow("loaded again") << true;
}

// A row that cannot be read: one box, an empty grid and payment list, no
// mark held (also of the unit shown before).
void TestHas030::readFaultEmptiesTheGrid()
{
    QFETCH(bool, holding);
    std::unique_ptr<TfrmHAS030> f(holding ? loaded("101") : std::unique_ptr<TfrmHAS030>(openInquiry()));
    QCOMPARE(marks(db()).size(), holding ? 3 : 0);
    int reads = 0;
    setLookupReadFault([&reads](const QString& column) {
        if (column.compare(QLatin1String("PAY_HUBL_AMT"), Qt::CaseInsensitive) == 0 && ++reads == 2)
            throw DbError(QStringLiteral("읽지 못했습니다"));
    });
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    if (holding)
        QVERIFY(!f->LoadPayUnit());
    else
        search(*f, "101");
    setLookupReadFault(nullptr);
    const QStringList errors = script->texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(QStringLiteral("정산자료를 불러오지 못했습니다.\r\r에러내용:\r")), qPrintable(errors[0]));
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QCOMPARE(f->rgrCharge->memModel()->rowCount(), 0);
    QCOMPARE(f->RealGrid1->memModel()->rowCount(), 0);
    QCOMPARE(marks(db()), QStringList{});
    QCOMPARE(held(*f), QStringList{});
    QVERIFY(f->inSearchMode());
}

// ---- the payment list --------------------------------------------------------------

// Each row's own bill L+S+"D": cash with its receipt's identity, a card,
// credit ("170") with the receipt's approved amount (the stand-in links a
// credit line to a receipt of the visit as it links a cash line), credit
// without a receipt with its own amount, a voucher with no number; lines of
// another bill, date or outlet stay out. Only the first six and the last
// four characters of a number come out of the query.
void TestHas030::payListFollowsTheCurrentRow()
{
    const QString seq101 = recordApproval("101", "A0101", "9410123456781234", 40000);
    const QString seq102 = recordApproval("102", "A0201", "4579721234567890", 50000);
    addCashReceipt(db(), "1011", 1, "01012345678", 20000, "C0101");
    addCashReceipt(db(), "1011", 2, "1234567890123", 6500, "C0102");   // the credit's receipt
    addPayLine(db(), "1011D", 1, "110", 20000, "1");
    addPayLine(db(), "1011D", 2, "120", 40000, seq101);
    addPayLine(db(), "1011D", 3, "170", 7000, "2");
    addPayLine(db(), "1011D", 4, "160", 10000, QString());
    addPayLine(db(), "1011D", 5, "170", 8000, QString());
    addPayLine(db(), "1021D", 1, "120", 50000, seq102);
    addPayLine(db(), "1011P", 1, "110", 99000, QString());                 // the prepaid bill
    addPayLine(db(), "1011D", 1, "110", 99000, QString(), "20260505");     // another day
    addPayLine(db(), "1011D", 1, "110", 99000, QString(), kDay, "2002");   // an outlet's bill

    std::unique_ptr<TfrmHAS030> f(loaded("101"));
    const QStringList of101{
        kDay + "|2001|1011D|결제110|20000|010123*5678|C0101",
        kDay + "|2001|1011D|결제120|40000|941012******1234|A0101",
        kDay + "|2001|1011D|결제170|6500|123456***0123|C0102",
        kDay + "|2001|1011D|결제160|10000||",
        kDay + "|2001|1011D|결제170|8000||",
    };
    const QStringList of102{kDay + "|2001|1021D|결제120|50000|457972******7890|A0201"};
    RgGrid* grid = f->rgrGrid;
    grid->setCurrentCell(rowOf(*f, "101"), G::colComeName);
    QTRY_COMPARE(payList(*f), of101);
    QCOMPARE(f->RealGrid1->memModel()->columnCount(), int(TfrmHAS030::kPayListColumns));
    grid->setCurrentCell(rowOf(*f, "102"), G::colComeName);
    QTRY_COMPARE(payList(*f), of102);
    grid->setCurrentCell(rowOf(*f, "103"), G::colComeName);
    QTRY_COMPARE(payList(*f), QStringList{});
    // moved by the keyboard as a clerk does
    grid->setCurrentCell(0, G::colComeName);
    grid->setFocus();
    const QString first = gridLockers(*f).value(0);
    const QString second = gridLockers(*f).value(1);
    QTest::keyClick(grid, Qt::Key_Down);
    QTRY_COMPARE(payList(*f), second == "101" ? of101 : second == "102" ? of102 : QStringList{});
    QTest::keyClick(grid, Qt::Key_Up);
    QTRY_COMPARE(payList(*f), first == "101" ? of101 : first == "102" ? of102 : QStringList{});

    // the numbers were never read in full: nothing in the list holds them
    for (const QString& line : payList(*f))
        QVERIFY(!line.contains("3456781234") && !line.contains("1234567890"));
    ScriptScope script;
    f->bbtCancel->click();
    QCOMPARE(f->RealGrid1->memModel()->rowCount(), 0);
}

// A payment list that cannot be read: its box, the list empty, the unit
// still shown and marked.
void TestHas030::payListThatFailsStaysEmpty()
{
    addPayLine(db(), "1011D", 1, "110", 20000, QString());
    db().exec("DROP TABLE IA035MS");
    std::unique_ptr<TfrmHAS030> f(openInquiry());
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    search(*f, "101");
    QCoreApplication::processEvents();   // the load's own row changes list nothing again
    const QStringList errors = script->texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(TfrmHAS030::kPayListFailedMsg), qPrintable(errors[0]));
    QCOMPARE(TfrmHAS030::kPayListFailedMsg, QStringLiteral("결제내역을 불러오지 못했습니다.\r\r에러내용:\r"));
    QCOMPARE(f->RealGrid1->memModel()->rowCount(), 0);
    QCOMPARE(sortedLockers(*f), (QStringList{"101", "102", "103"}));
    QCOMPARE(marks(db()).size(), 3);
    QVERIFY(!f->inSearchMode());
}

// The reprint: the first card slip, the settlement receipt, then a slip for
// every further approval.
void TestHas030::reprintPrintsSlipReceiptSlips()
{
    recordApproval("103", "A0001", "4579721234567890", 120000);
    recordApproval("103", "A0002", "9410851234561234", 30000);
    std::unique_ptr<TfrmHAS030> f(loaded("101"));
    f->rgrGrid->setCurrentCell(rowOf(*f, "103"), G::colComeName);
    ScriptScope script;
    f->bbtBillPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QList<PageModel>& prints = script->prints();
    QCOMPARE(prints.size(), 3);
    const auto title = [](const PageModel& p) {
        return p.pageCount() ? p.page(0).textOf(QStringLiteral("qrlTitle")).remove(u' ') : QString();
    };
    const auto text = [](const PageModel& p, const char* name) {
        return p.pageCount() ? p.page(0).textOf(QString::fromLatin1(name)) : QString();
    };
    QCOMPARE(title(prints[0]), QStringLiteral("신용카드승인전표"));
    QCOMPARE(title(prints[1]), QStringLiteral("영수증"));
    QCOMPARE(title(prints[2]), QStringLiteral("신용카드승인전표"));
    QStringList agreed{text(prints[0], "qrlAgreeNo"), text(prints[2], "qrlAgreeNo")};
    agreed.sort();
    QCOMPARE(agreed, (QStringList{"A0001", "A0002"}));
    QCOMPARE(text(prints[1], "qrlLockerNo"), QStringLiteral("103"));

    // the same on a desk that prints into a folder: three files in the order
    // they printed, each named for its layout (the three share a job name)
    {
        PrintFolderScope printer;
        f->bbtBillPrint->click();
        QVERIFY2(printer->verify(), qPrintable(printer->problems()));
        QCOMPARE(printer.failures(), QStringList{});
        const QStringList files = printer.files();
        QCOMPARE(files.size(), 3);
        const QStringList layouts{"HAR033", "HAR032", "HAR033"};
        const QStringList texts = printer.compactTexts();
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(files[i].endsWith(u'-' + layouts[i] + ".pdf"), qPrintable(files.join(u' ')));
            // the receipt's title is drawn apart from its text; the slips' is text
            if (i != 1)
                QVERIFY2(texts[i].contains("신용카드승인전표"), qPrintable(texts[i]));
        }
        QVERIFY2(texts[0].contains("A0001") != texts[2].contains("A0001"), qPrintable(texts.join(u'|')));
        QVERIFY(texts[0].contains("A0002") != texts[2].contains("A0002"));
        QVERIFY(texts[1].contains("103"));
    }

    // a row without approvals: the receipt alone, also when unpaid
    ScriptScope again;
    f->rgrGrid->setCurrentCell(rowOf(*f, "102"), G::colComeName);
    f->bbtBillPrint->click();
    QCOMPARE(again->prints().size(), 1);
    QCOMPARE(title(again->prints()[0]), QStringLiteral("영수증"));
}

// ---- the demo --------------------------------------------------------------------------

// The demo's settled team: its stored rows, and each row's own payment
// lines with the numbers masked.
void TestHas030::demoSettledTeam()
{
    m_clerk.reset();
    DemoDay demo(QTime(14, 0));
    QString error;
    QVERIFY2(demo.build(QStringLiteral("inquiry-demo-key"), &error), qPrintable(error));
    const QString day = QStringLiteral("20260506");
    // a settled visit whose bill has a card line
    const QString locker = demo.scalar(
        QStringLiteral("SELECT H.LOCKER_NO FROM HA010MS H JOIN IA020MS P ON P.SALE_DATE = H.SALE_DATE"
                       " AND P.UPJANG_CODE = '2001' AND P.BILL_NO = H.LOCKER_NO || H.LOCKER_SEQ || 'D'"
                       " WHERE H.SALE_DATE = :D AND H.PAY_YN = 'Y' AND P.PAY_CODE = '120'"
                       " AND (SELECT COUNT(*) FROM HA010MS O WHERE O.SALE_DATE = H.SALE_DATE"
                       " AND O.LOCKER_NO = H.LOCKER_NO) = 1 ORDER BY H.LOCKER_NO LIMIT 1"),
        {{"D", day}});
    QVERIFY(!locker.isEmpty());
    const QString seq = demo.scalar("SELECT LOCKER_SEQ FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = :L",
                                    {{"D", day}, {"L", locker}});
    const int lines = demo.count("IA020MS", "SALE_DATE = :D AND UPJANG_CODE = '2001' AND BILL_NO = :B",
                                 {{"D", day}, {"B", locker + seq + "D"}});

    std::unique_ptr<TfrmHAS030> f(openInquiry());
    f->mdtWorkDate->setValue(day);
    {
        ScriptScope script;
        search(*f, locker);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    const MemGridModel& mem = *f->rgrGrid->memModel();
    QVERIFY(mem.rowCount() >= 1);
    const QString payNo = demo.scalar("SELECT PAY_NO FROM HA070MS WHERE SALE_DATE = :D AND LOCKER_NO = :L",
                                      {{"D", day}, {"L", locker}});
    for (int r = 0; r < mem.rowCount(); ++r)
        QCOMPARE(mem.cell(r, G::colPayNo), payNo);
    f->rgrGrid->setCurrentCell(rowOf(*f, locker), G::colComeName);
    const MemGridModel& list = *f->RealGrid1->memModel();
    QTRY_COMPARE(list.rowCount(), lines);
    bool card = false;
    for (int r = 0; r < list.rowCount(); ++r) {
        QCOMPARE(list.cell(r, TfrmHAS030::plBillNo), locker + seq + "D");
        const QString number = list.cell(r, TfrmHAS030::plCardNo);
        if (number.size() > 10) {
            QCOMPARE(number.mid(6, number.size() - 10), QString(number.size() - 10, u'*'));
            card = true;
        }
    }
    QVERIFY(card);

    // its reprint on a desk without a printer: the slip, then the receipt, each a file
    {
        PrintFolderScope printer;
        f->bbtBillPrint->click();
        QVERIFY2(printer->verify(), qPrintable(printer->problems()));
        QCOMPARE(printer.failures(), QStringList{});
        const QStringList files = printer.files();
        QCOMPARE(files.size(), 2);
        QVERIFY2(files[0].endsWith("-HAR033.pdf") && files[1].endsWith("-HAR032.pdf"), qPrintable(files.join(u' ')));
        const QStringList texts = printer.compactTexts();
        QVERIFY2(texts[0].contains("신용카드승인전표"), qPrintable(texts[0]));
        QVERIFY2(texts[1].contains("결제금액"), qPrintable(texts[1]));
    }

    // the demo's credit ("170") lines, settled with no cash receipt, each with its own amount
    SqlQuery creditLines;
    creditLines.setSql(
        QStringLiteral("SELECT P.SALE_DATE, H.LOCKER_NO, H.LOCKER_SEQ, P.SALE_AMT FROM IA020MS P"
                       " JOIN HA010MS H ON H.SALE_DATE = P.SALE_DATE AND P.BILL_NO = H.LOCKER_NO || H.LOCKER_SEQ || 'D'"
                       " WHERE P.UPJANG_CODE = '2001' AND P.PAY_CODE = '170' ORDER BY P.SALE_DATE, H.LOCKER_NO"));
    const QVector<QStringList> credits = desk::readAll(creditLines);
    QVERIFY(!credits.isEmpty());
    for (const QStringList& c : credits) {
        const QString credit = c.join(u'|');
        {
            ScriptScope script;
            script->allow(QStringLiteral("error"));   // a visit of the unit may be marked by the search before
            f->bbtCancel->click();
            f->mdtWorkDate->setValue(c[0]);
            search(*f, c[1]);
        }
        f->rgrGrid->setCurrentCell(rowOf(*f, c[1]), G::colComeName);
        QTRY_VERIFY(f->RealGrid1->memModel()->rowCount() > 0);
        QStringList amounts;
        for (int r = 0; r < list.rowCount(); ++r)
            if (list.cell(r, TfrmHAS030::plBillNo) == c[1] + c[2] + "D" && list.cell(r, TfrmHAS030::plPayName) == "외상")
                amounts << list.cell(r, TfrmHAS030::plSaleAmt);
        QVERIFY2(amounts.contains(c[3]), qPrintable(credit + " → " + amounts.join(u',')));
    }
    ScriptScope script;
    f->bbtClose->click();
    QCOMPARE(demo.count("HA090MS"), 0);
}

QTEST_MAIN(TestHas030)
#include "tst_has030.moc"
