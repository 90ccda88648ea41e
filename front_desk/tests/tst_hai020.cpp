// The prepaid-settlement screen: what each pay unit loads with which kinds,
// the search's refusals, a load that fails, the stored prepayment shown
// again, merge and 1/N, the payment through the prepayment dialog with
// cards at the stand-in terminal, the prepaid receipt and its reprint, and
// the guard of cancel and close.
#include "DataModule.h"
#include "Demo.h"
#include "Errors.h"
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "HZF000.h"
#include "HZH060.h"
#include "HZH070.h"
#include "HZH090.h"
#include "ProcedureRegistry.h"
#include "payment/tests/support/CardTerminalFixture.h"
#include "payment/tests/support/PayFrame.h"
#include "rg/RgNumEdit.h"
#include "support/StandIns.h"
#include "support/demo_day.h"
#include "support/hai020_fixture.h"
#include <QApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>

using namespace hai020;
using namespace cardtest;
using namespace paytest;
using hai030::DemoDay;

namespace {

using G = TfrmHAI020;

// The box text starts with this heading and goes on with the error's own text, so a test compares
// the start of the box and not the whole of it.
const QString kLoadFailed = QStringLiteral("선불정산 자료를 불러오지 못했습니다.\r\r에러내용:\r");

// The boxes shown, "kind:text" (dialogs and prints left out).
QStringList boxes(const ScriptedInteraction& s)
{
    // An expected empty list therefore means that no message or question box came up, even when
    // dialogs were answered or pages were printed in the same script.
    QStringList out;
    for (const ScriptedInteraction::Shown& b : s.transcript())
        if (b.kind == QLatin1String("info") || b.kind == QLatin1String("error") || b.kind == QLatin1String("yesno"))
            out << b.kind + u':' + b.text;
    return out;
}

// Every row as "locker sale prepaid entrance cart rental paid seq member payNo".
QStringList gridText(const TfrmHAI020& f)
{
    // Cells come from the grid's model. An empty cell becomes "-" and the name column is left out,
    // so the fields keep their places when split at blanks: field 0 is the locker and field 2 the
    // prepaid total, which loadsEachPayUnit adds up.
    QStringList out;
    const MemGridModel* mem = f.rgrGrid->memModel();
    for (int r = 0; r < mem->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < G::kGridColumns; ++c) {
            const QString v = mem->cell(r, c);
            if (c != G::colComeName)
                cells << (v.isEmpty() ? QStringLiteral("-") : v);
        }
        out << cells.join(u' ');
    }
    return out;
}

// Reads the first page only; a print job without pages gives an empty string instead of an access
// to a page that is not there.
QString text(const PageModel& pages, const char* name)
{
    return pages.pageCount() ? pages.page(0).textOf(QString::fromLatin1(name)) : QString();
}

// Each print as "layout copy agreeNo": HAP020 the receipt, HAP031 a card slip.
QStringList printed(const ScriptedInteraction& s)
{
    // The two receipt layouts are told apart by their title. A print with some other title keeps
    // that title in the list, so an unexpected page shows up by name in a failed comparison.
    // Without an approval number the entry ends in a blank, as in "HAP020 제출용 ".
    QStringList out;
    for (const PageModel& p : s.prints()) {
        const QString title = text(p, "qrlTitle");
        const QString layout = title == QStringLiteral("영수증(선불정산)")   ? QStringLiteral("HAP020")
                               : title == QStringLiteral("영수증(요금정산)") ? QStringLiteral("HAP031")
                                                                            : title;
        out << layout + u' ' + text(p, "qrlSup") + u' ' + text(p, "qrlAgreeNo");
    }
    return out;
}

// What one payment in the dialog does: cash, then cards, then EasyChecks.
struct Payment {
    qint64 cash = 0;
    QList<qint64> cards;
    QList<qint64> easyChecks;
};

// The prepayment dialog driven as a clerk does; the approval numbers of the
// cards are appended to `approvals`.
void payInDialog(ScriptedInteraction& script, const Payment& pay, QStringList* approvals = nullptr,
                 std::function<void(TfrmHZH090&)> check = nullptr)
{
    // This only registers the handler, so it has to be called before the click on bbtIpgum that
    // opens the dialog. The payment and the check are captured by value because the handler runs
    // after this function has returned; approvals is kept as a pointer, so the caller's list must
    // live until the dialog is done.
    script.onDialog(QStringLiteral("frmHZH090"), [pay, approvals, check](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH090&>(dlg);
        d.show();
        if (check)
            check(d);
        TfamHZF000& fr = *d.famIpgum;
        // A cash amount of 0 leaves the cash page untouched, so a payment of {0, {137000}, {}} is
        // made by card alone.
        if (pay.cash) {
            fr.sbtCash->click();
            typeAmount(fr.wneCashAmt, pay.cash);
        }
        // Cards are approved in the order given, and their numbers land in approvals in that same
        // order. Each approval takes place while the dialog is open, so the cards are already
        // charged before OK starts the save.
        for (qint64 amount : pay.cards) {
            fr.sbtCard->click();
            const QString approval = approveCard(fr, amount);
            if (approvals)
                *approvals << approval;
        }
        // The counter gives each EasyCheck of one dialog its own approval number, padded to seven
        // digits: the first is E0000001, the second E0000002. It starts again at the next dialog.
        int n = 0;
        for (qint64 amount : pay.easyChecks) {
            fr.sbtEasyCheck->click();
            typeAmount(fr.wneEasyCheckAmt, amount);
            fr.edtEasyCheckCardNo->setText(QStringLiteral("9410851234567890"));
            fr.mdtEasyCheckValidThru->setValue(QStringLiteral("2512"));
            fr.edtEasyCheckAgreeNo->setText(QStringLiteral("E%1").arg(++n, 7, 10, QLatin1Char('0')));
            fr.AddEasyCheck();
        }
        // The handler hands back whatever result the click on OK left on the dialog and does not
        // force Accepted, so a payment the dialog did not take is not reported to the screen as
        // taken.
        d.bbtOK->click();
        return d.result();
    });
}

} // namespace

// Drives the real screen against a database made afresh for each test and each data row. A test
// opens the screen, searches a group, answers the dialogs through a script, and then compares the
// boxes, the grid, the prints and the stored rows. The script's answers must be registered before
// the click that needs them, and verify is asked after the steps. demoDay is the exception on the
// database: it gives up the clerk and works on the demo's own day.
class TestHai020 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip all the tests, so a terminal program that
        // was not built is reported once, with its path, and not as a row of failed card payments.
        QVERIFY2(QFile::exists(standInProgram()), qPrintable(standInProgram() + QStringLiteral(" is not built")));
        installFontSubstitutions();
        standins::registerAll();
    }
    void init() { m_clerk = std::make_unique<Clerk>(); }
    // Qt Test runs this after a failed check too. The read fault must go here because its function
    // refers to a counter local to failedLoadLeavesTheGridEmpty, which no longer exists once that
    // test has returned.
    void cleanup()
    {
        setLookupReadFault(nullptr);
        m_clerk.reset();
    }

    void loadsEachPayUnit_data();
    void loadsEachPayUnit();
    void searchRefusals_data();
    void searchRefusals();
    void failedLoadLeavesTheGridEmpty_data();
    void failedLoadLeavesTheGridEmpty();
    void gridIsReadOnlyAndStepsFollowTheLoad();
    void lockerChangeClearsTheVisit();
    void enterWalksToTheSearch();
    void lockerSearch_data();
    void lockerSearch();

    void mergePutsTheGroupOnTheCurrentRow();
    void splitLeavingZeroMarksThatRowPaid();
    void stepRefusals_data();
    void stepRefusals();
    void cancelAndCloseGuard_data();
    void cancelAndCloseGuard();

    void prepayMergedTeamByCardAndCash();
    void storedPrepaymentShownAsStored();
    void twoCardsAndAnEasyCheck();
    void prepayRowByRowAfterASplit();
    void failedSaveLeavesTheGridAndTakesTheCardBack();
    void cardLeftLiveEnablesTheCancel();

    void demoDay();

private:
    // Filled by init and emptied by cleanup. db() dereferences it without a check, so it must not
    // be called after demoDay has reset the clerk.
    std::unique_ptr<Clerk> m_clerk;
    TestDb& db() { return *m_clerk->db; }
};

// ---- loading --------------------------------------------------------------------

void TestHai020::loadsEachPayUnit_data()
{
    // The unit is the position in the pay unit box: 0 the team, 1 the pay locker, 2 the event. The
    // letters of kinds choose entrance (E), cart (C) and rental (R), and the rows are in the form
    // gridText gives.
    QTest::addColumn<QString>("locker");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QStringList>("rows");

    // the entrance of 301: green 150,000 + "1901" 3,000 + "7901" 2,000; the
    // voided "1901" and the lounge bill count nothing
    QTest::newRow("team, all kinds") << "302" << 0 << "ECR"
                                     << QStringList{"301 190000 190000 155000 25000 10000 N 1 0010010301 -",
                                                    "302 175000 175000 150000 25000 0 N 1 - -",
                                                    "303 137000 137000 130000 0 7000 N 1 - -"};
    // The sale total stays whole while the prepaid total holds the chosen kinds alone: 301 shows
    // 190000 and 25000. 303 has no cart, yet it stays in the grid with 0 and is not marked paid; a
    // zero row becomes "Y" through a merge or a 1/N, not through the load.
    QTest::newRow("only cart") << "302" << 0 << "C"
                               << QStringList{"301 190000 25000 0 25000 0 N 1 0010010301 -",
                                              "302 175000 25000 0 25000 0 N 1 - -",
                                              "303 137000 0 0 0 0 N 1 - -"};
    QTest::newRow("entrance and rental") << "301" << 0 << "ER"
                                         << QStringList{"301 190000 165000 155000 0 10000 N 1 0010010301 -",
                                                        "302 175000 150000 150000 0 0 N 1 - -",
                                                        "303 137000 137000 130000 0 7000 N 1 - -"};
    // Read together with the next row: from the same locker 311 the team brings 314 and not 313,
    // the pay locker 313 and not 314. A load that mixed up the two units would fail in one of
    // them.
    QTest::newRow("team of 311 leaves out 313 and the visit without lines")
        << "311" << 0 << "ECR"
        << QStringList{"311 140000 140000 120000 20000 0 N 1 - -", "312 120000 120000 120000 0 0 N 1 - -",
                       "314 90000 90000 90000 0 0 N 1 - -"};
    QTest::newRow("pay locker of 311 spans two tee slots")
        << "311" << 1 << "ECR"
        << QStringList{"311 140000 140000 120000 20000 0 N 1 - -", "312 120000 120000 120000 0 0 N 1 - -",
                       "313 100000 100000 100000 0 0 N 1 - -"};
    // The search starts from 322 but 321 comes first, so the order of the rows does not depend on
    // the locker that was entered.
    QTest::newRow("event over two teams") << "322" << 2 << "ECR"
                                          << QStringList{"321 132000 132000 110000 22000 0 N 1 - -",
                                                         "322 110000 110000 110000 0 0 N 1 - -"};
}

// After a good load the steps that change or pay the sums are open and the cancel of a payment is
// not, since none of these groups has been prepaid.
void TestHai020::loadsEachPayUnit()
{
    QFETCH(QString, locker);
    QFETCH(int, unit);
    QFETCH(QString, kinds);
    QFETCH(QStringList, rows);
    std::unique_ptr<TfrmHAI020> f(openScreen());
    ScriptScope script;
    search(*f, locker, unit, kinds);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(boxes(*script), QStringList{});
    QCOMPARE(gridText(*f), rows);
    QVERIFY(!f->inSearchMode());
    QVERIFY(f->bbtHapsan->isEnabled() && f->bbt1aN->isEnabled() && f->bbtIpgum->isEnabled());
    QVERIFY(!f->bbtPayCancel->isEnabled());
    // the footer is the column's sum
    qint64 total = 0;
    // The expected footer is worked out from the expected rows, not from the grid. For entrance
    // and rental it is 165000 + 150000 + 137000 = 452000; a footer that added the sale totals
    // would show 502000 instead.
    for (const QString& r : rows)
        total += r.section(u' ', 2, 2).toLongLong();
    QCOMPARE(rgParseInt64(f->rgrGrid->footerText(G::colPrepayTotAmt)), total);
}

void TestHai020::searchRefusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("no visit") << "" << "999" << "ECR" << QStringList{"info:락카번호을(를) 정확히 입력하십시오."};
    QTest::newRow("no kind") << "" << "301" << "" << QStringList{"info:선불처리할 매출을 선택하십시요"};
    QTest::newRow("closed day") << "closed" << "301" << "ECR"
                                << QStringList{"info:선택하신 영업일자는 마감이 완료되었습니다"};
    // Both inputs are wrong here and the locker's box is the one shown, which fixes the order of
    // the two checks. Turning them round would leave the other rows passing and break this one.
    QTest::newRow("no visit before the kinds") << "" << "999" << ""
                                               << QStringList{"info:락카번호을(를) 정확히 입력하십시오."};
}

// Each refusal is one box; nothing is loaded and the search fields stay.
void TestHai020::searchRefusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, locker);
    QFETCH(QString, kinds);
    QFETCH(QStringList, shown);
    // The closing row is stored before the screen is opened and searched, so the refusal comes
    // from the stored day and not from anything entered on the screen.
    if (setup == QLatin1String("closed"))
        db().insert("HC010MS", {{"SALE_DATE", kDay}, {"CLOSE_YN", "Y"}});

    std::unique_ptr<TfrmHAI020> f(openScreen());
    ScriptScope script;
    // Allowing both kinds leaves the judgement to the comparison of the boxes below, which fixes
    // the kind, the text and the number of boxes at once.
    script->allow(QStringLiteral("info")).allow(QStringLiteral("error"));
    search(*f, locker, 0, kinds);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(boxes(*script), shown);
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QVERIFY(f->inSearchMode());
    QVERIFY(!f->bbtIpgum->isEnabled());
}

void TestHai020::failedLoadLeavesTheGridEmpty_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("open") << "open";
    QTest::newRow("read of the second row") << "read";
}

// A load that fails shows one box and leaves nothing half loaded.
void TestHai020::failedLoadLeavesTheGridEmpty()
{
    QFETCH(QString, fault);
    // Without its table the query cannot be opened at all, so this case fails before a single row
    // has been read.
    if (fault == QLatin1String("open"))
        db().exec("DROP TABLE HA030MS");
    int reads = 0;
    if (fault == QLatin1String("read"))
        setLookupReadFault([&reads](const QString& column) {
            // The count goes up only for this one column, because the comparison of the name comes
            // first in the condition. The first read passes and the second throws, so one row has
            // already been read when the load breaks off; a grid filled as the rows arrive would
            // be left with that row, and the test asks for none.
            if (column.compare(QLatin1String("PREPAY_CART_AMT"), Qt::CaseInsensitive) == 0 && ++reads == 2)
                throw DbError(QStringLiteral("읽지 못했습니다"));
        });
    std::unique_ptr<TfrmHAI020> f(openScreen());
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    search(*f, "301");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->transcript().size(), 1);
    QVERIFY2(script->transcript()[0].text.startsWith(kLoadFailed), qPrintable(script->transcript()[0].text));
    // The box must come after the wait cursor has been put back, or the clerk would have to answer
    // it under an hourglass.
    QVERIFY(!script->transcript()[0].underWaitCursor);
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QVERIFY(f->inSearchMode());
    QVERIFY(!f->bbtIpgum->isEnabled());
}

void TestHai020::gridIsReadOnlyAndStepsFollowTheLoad()
{
    std::unique_ptr<TfrmHAI020> f(openScreen());
    // The same five buttons are checked before the load and again after the cancel, so the screen
    // has to come back to the state in which it opened.
    const QList<QWidget*> steps = {f->bbtHapsan, f->bbt1aN, f->bbtIpgum, f->bbtPayCancel, f->bbtBillPrint};
    for (QWidget* w : steps)
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    {
        ScriptScope script;
        search(*f, "302", 0, "EC");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // The text is compared with its padding: blanks separate the unit from the kinds and also
    // follow the last kind, so a change of the spacing fails here as well.
    QCOMPARE(f->wlbPrePayInfo->text(),
             QStringLiteral("정산단위: 팀           매출종류: 입장금액     카트금액     "));
    QVERIFY(f->bbtHapsan->isEnabled() && f->bbt1aN->isEnabled() && f->bbtIpgum->isEnabled());
    QVERIFY(f->bbtBillPrint->isEnabled());
    QVERIFY(!f->bbtPayCancel->isEnabled());
    QVERIFY(focusIn(f->rgrGrid));
    {
        // a row not prepaid yet: the receipt without lines or card
        ScriptScope script;
        // The receipt can be printed before anything is paid. The blank at the end of both
        // expected entries is the empty approval number. The script is a new one, so the list
        // holds this print alone.
        f->bbtBillPrint->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(printed(*script), QStringList({"HAP020 제출용 ", "HAP020 고객용 "}));
    }

    // typing into a cell changes nothing: the save and the receipt take the cells
    const G::Rows before = f->GridRows();
    // The keys go to whatever widget has the focus after F2, so the test holds whether or not an
    // editor opens. Two amounts and the paid mark are tried, because a changed cell would
    // otherwise go on into the stored payment.
    for (int c : {G::colPrepayTotAmt, G::colPrepayEntrAmt, G::colPayYn}) {
        f->rgrGrid->setCurrentCell(0, c);
        QTest::keyClick(f->rgrGrid, Qt::Key_F2);
        QWidget* typed = QApplication::focusWidget();
        QVERIFY(typed);
        QTest::keyClicks(typed, QStringLiteral("9"));
        QTest::keyClick(typed, Qt::Key_Return);
    }
    QCOMPARE(f->GridRows(), before);

    f->bbtCancel->click();
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QVERIFY(f->inSearchMode());
    QVERIFY(f->wlbPrePayInfo->text().isEmpty());
    for (QWidget* w : steps)
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
}

// Leaving the locker fills its visit; typing clears it again.
void TestHai020::lockerChangeClearsTheVisit()
{
    std::unique_ptr<TfrmHAI020> f(openScreen());
    ScriptScope script;
    // The visit is looked up when the focus leaves the field, not while typing, hence the tab
    // before the labels are read. A locker with a single visit fills them without a dialog.
    hai010::typeInto(f->edtLockerNo, QStringLiteral("301"));
    hai010::tabOut();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(QStringList({f->wlbLockerSeq->text(), f->wlbComeName->text(), f->wlbMemberNo->text(),
                          f->wlbComeCourse->text(), f->wlbComeTime->text()}),
             QStringList({"1", "김선불", "0010010301", "IN", "08:00"}));
    QVERIFY(f->cboPayUnit->hasFocus());
    // There is no tab this time, so the labels are cleared by the typing itself. That keeps the
    // sequence of the old visit from standing beside a new locker number.
    hai010::typeInto(f->edtLockerNo, QStringLiteral("30"));
    for (RgLabel* l : {f->wlbLockerSeq, f->wlbComeName, f->wlbMemberNo, f->wlbComeCourse, f->wlbComeTime})
        QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
}

// Enter in the locker field and in the pay unit moves on; on the search
// button it searches.
void TestHai020::enterWalksToTheSearch()
{
    std::unique_ptr<TfrmHAI020> f(openScreen());
    ScriptScope script;
    hai010::typeInto(f->edtLockerNo, QStringLiteral("311"));
    QTest::keyClick(f->edtLockerNo, Qt::Key_Return);
    QVERIFY(f->cboPayUnit->hasFocus());
    QCOMPARE(f->wlbLockerSeq->text(), QStringLiteral("1"));
    // Position 1 is the pay locker, so the expected lockers are 311, 312 and 313; the team would
    // have given 314 in place of 313. One Return in this box is enough to have the group loaded,
    // with no click on the search button.
    f->cboPayUnit->setItemIndex(1);
    QTest::keyClick(f->cboPayUnit, Qt::Key_Return);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(gridLockers(*f), QStringList({"311", "312", "313"}));
    QVERIFY(!f->inSearchMode());
}

void TestHai020::lockerSearch_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("F1 in the locker field") << "F1";
    QTest::newRow("the search button") << "button";
    QTest::newRow("a locker used twice, left") << "twice";
}

// The locker search: F1 and the button list every locker of the date, a
// locker used twice lists its visits; the visit chosen fills the labels,
// the focus moves to the pay unit and the search loads that visit's group.
void TestHai020::lockerSearch()
{
    QFETCH(QString, how);
    // The first visit of 303 is marked paid and a second one is added at 08:45 together with 304.
    // Locker 303 then has two visits in different teams, and the group loaded at the end shows
    // which of them was taken.
    db().exec("UPDATE HA010MS SET PAY_YN = 'Y' WHERE LOCKER_NO = '303'");
    addVisit(db(), {"303", "OC", "0845", "2", "다시온손님", "", "10", "R37"}, 1);
    // The line is built in place so that its sequence can be set to 2; it has to match the second
    // visit, or that visit would have no green fee to load.
    addLine(db(), [] { Line l = greenFee("303", "D", 90000); l.seq = QStringLiteral("2"); return l; }());
    addVisit(db(), {"304", "OC", "0845", "1", "동반자", "", "10", "R37"}, 2);
    addLine(db(), greenFee("304", "D", 90000));
    std::unique_ptr<TfrmHAI020> f(openScreen());
    ScriptScope script;
    // The dash tells a dialog that never opened from one that opened with an empty locker field,
    // which is what F1 and the button are expected to give.
    QString asked = QStringLiteral("-");
    script->onDialog(QStringLiteral("frmHZH060"), [&asked](QDialog& dlg) {
        // The cast to a reference throws if the dialog is of another type. The handler then does
        // what a clerk's choice does: it fills the dialog's LockerInfo, from which the screen
        // takes the visit, and accepts.
        auto& d = dynamic_cast<TfrmHZH060&>(dlg);
        asked = d.edtLockerNo->text();
        GetLockerInfo(d.SaleDate, QStringLiteral("303"), d.LockerInfo);   // the latest visit, sequence 2
        return int(QDialog::Accepted);
    });
    if (how == QLatin1String("twice")) {
        hai010::typeInto(f->edtLockerNo, QStringLiteral("303"));
        hai010::tabOut();
    } else if (how == QLatin1String("F1")) {
        f->edtLockerNo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->edtLockerNo, Qt::Key_F1);
    } else {
        f->sbtLockNo->click();
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(asked, how == QLatin1String("twice") ? QStringLiteral("303") : QString());
    QCOMPARE(f->edtLockerNo->text(), QStringLiteral("303"));
    QCOMPARE(QStringList({f->wlbLockerSeq->text(), f->wlbComeName->text(), f->wlbComeCourse->text(),
                          f->wlbComeTime->text()}),
             QStringList({"2", "다시온손님", "OUT", "08:45"}));
    QVERIFY(f->cboPayUnit->hasFocus());
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(gridLockers(*f), QStringList({"303", "304"}));
    // The sequences show that 303 came in with its second visit and 304 with its first. The locker
    // numbers alone would not show it.
    QCOMPARE(gridColumn(*f, G::colLockerSeq), QStringLiteral("2,1"));
}

// ---- merge and 1/N --------------------------------------------------------------

void TestHai020::mergePutsTheGroupOnTheCurrentRow()
{
    std::unique_ptr<TfrmHAI020> f(openScreen());
    ScriptScope script;
    search(*f, "302");
    // The merge works on the current row, so the cell has to be set after the search and before
    // the click.
    f->rgrGrid->setCurrentCell(rowOf(*f, "302"), G::colLockerNo);
    f->bbtHapsan->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Each kind is added up on 302: 155000 + 150000 + 130000 = 435000 entrance, 25000 + 25000 =
    // 50000 cart, 10000 + 7000 = 17000 rental, 502000 together. The other rows drop to 0 and get
    // "Y" but no payment number, so "Y" alone does not mean that a prepayment is stored. The sale
    // totals stay.
    QCOMPARE(gridText(*f), QStringList({"301 190000 0 0 0 0 Y 1 0010010301 -", "302 175000 502000 435000 50000 17000 N 1 - -",
                                        "303 137000 0 0 0 0 Y 1 - -"}));
    QCOMPARE(rgParseInt64(f->rgrGrid->footerText(G::colPrepayTotAmt)), 502000);
    QCOMPARE(f->rgrGrid->currentRow(), rowOf(*f, "302"));
    // a merge alone stores nothing
    QCOMPARE(db().count("HA060MS"), 0);
}

void TestHai020::splitLeavingZeroMarksThatRowPaid()
{
    std::unique_ptr<TfrmHAI020> f(openScreen());
    ScriptScope script;
    search(*f, "302");
    split::Rows given;
    script->onDialog(QStringLiteral("frmHZH070"), [&given](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH070&>(dlg);
        // A copy of what the screen handed over is taken before the change, so both directions can
        // be checked: the rows going into the dialog and the grid made from the rows coming back.
        given = d.Rows();
        // 301's amounts moved onto 302
        split::Rows rows = given;
        // Worked through for the two rows: entrance 150000 + 155000 = 305000, cart 25000 + 25000 =
        // 50000, rental 0 + 10000 = 10000, so 302 comes to 365000. 301 is left with 0 in all three
        // kinds, and that is why it comes back marked paid.
        for (int c : {split::pcEntrAmt, split::pcCartAmt, split::pcRentAmt}) {
            rows[1][c] = QString::number(rows[1][c].toLongLong() + rows[0][c].toLongLong());
            rows[0][c] = QStringLiteral("0");
        }
        d.SetRows(rows);
        d.bbtOK->click();
        return d.result();
    });
    f->bbt1aN->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(given, split::Rows({{"301", "김선불", "155000", "25000", "10000"},
                                 {"302", "이선불", "150000", "25000", "0"},
                                 {"303", "박선불", "130000", "0", "7000"}}));
    QCOMPARE(gridText(*f), QStringList({"301 190000 0 0 0 0 Y 1 0010010301 -", "302 175000 365000 305000 50000 10000 N 1 - -",
                                        "303 137000 137000 130000 0 7000 N 1 - -"}));
    QCOMPARE(db().count("HA060MS"), 0);

    // rows that do not match the grid's change nothing
    const G::Rows rows = f->GridRows();
    // The rows are checked against the grid before they are taken over. One set has a foreign
    // locker in its third row; the other drops that row, so its two lockers match and the number
    // of rows alone is wrong. Both must throw, or amounts could end up on the wrong visit.
    split::Rows other = G::ToSplitRows(rows);
    other[2][split::pcLockerNo] = QStringLiteral("999");
    QVERIFY_THROWS_EXCEPTION(DbError, G::FromSplitRows(rows, other));
    QVERIFY_THROWS_EXCEPTION(DbError, G::FromSplitRows(rows, other.mid(0, 2)));
}

void TestHai020::stepRefusals_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("box");
    // Merge and 1/N work on the whole group, so one paid row anywhere refuses them. A payment
    // looks at the current row alone, and its box has a text of its own.
    const QString paidExists = QStringLiteral("info:입금이 완료된 락카번호가 존재합니다");
    const QString paidRow = QStringLiteral("info:입금이 완료된 락카번호 입니다");
    QTest::newRow("merge with a paid row") << "303 paid" << "merge" << paidExists;
    QTest::newRow("1/N with a paid row") << "303 paid" << "1/N" << paidExists;
    // The first merge leaves rows of 0 marked "Y", and the second then meets them as paid rows.
    QTest::newRow("merge after a merge") << "merge" << "merge" << paidExists;
    QTest::newRow("pay on a paid row") << "303 paid" << "pay 303" << paidRow;
    QTest::newRow("pay on a row merged away") << "merge" << "pay 303" << paidRow;
}

// A refused step shows its one box, opens no dialog and leaves the grid.
void TestHai020::stepRefusals()
{
    QFETCH(QString, before);
    QFETCH(QString, step);
    QFETCH(QString, box);
    std::unique_ptr<TfrmHAI020> f(openScreen());
    {
        ScriptScope script;
        search(*f, "302");
        // With the first row current, a merge gathers the amounts on 301, which leaves 303 as a
        // row merged away for the last case.
        f->rgrGrid->setCurrentCell(0, G::colLockerNo);
        if (before == QLatin1String("merge")) {
            f->bbtHapsan->click();
        } else {
            // The paid mark is set straight in the grid and nothing is stored, so these refusals
            // rest on the cell and not on the database.
            G::Rows rows = f->GridRows();
            rows[rowOf(*f, "303")][G::colPayYn] = QStringLiteral("Y");
            f->SetGridRows(rows);
        }
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // Taken after the preparation, so the comparison at the end covers the refused step alone.
    const G::Rows rows = f->GridRows();
    ScriptScope script;
    script->allow(QStringLiteral("info"));
    if (step == QLatin1String("merge")) {
        f->bbtHapsan->click();
    } else if (step == QLatin1String("1/N")) {
        f->bbt1aN->click();
    } else {
        // The part after the blank is the locker, so "pay 303" selects the row of 303.
        f->rgrGrid->setCurrentCell(rowOf(*f, step.section(u' ', 1)), G::colLockerNo);
        f->bbtIpgum->click();
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(boxes(*script), QStringList{box});
    QCOMPARE(f->GridRows(), rows);
}

void TestHai020::cancelAndCloseGuard_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("leave");
    QTest::addColumn<bool>("refused");
    // Both ways of leaving go through the same six states. Of these only one row paid out of three
    // is refused: after the merged row is paid no row is left to pay, and a prepayment that was
    // merely loaded was not stored by this screen.
    for (const char* leave : {"F8", "close"}) {
        const QString l = QString::fromLatin1(leave);
        QTest::addRow("%s, fresh sums", leave) << "fresh" << l << false;
        QTest::addRow("%s, after a merge alone", leave) << "merge" << l << false;
        QTest::addRow("%s, after a 1/N that left a row 0", leave) << "split" << l << false;
        QTest::addRow("%s, one of three rows paid", leave) << "one paid" << l << true;
        QTest::addRow("%s, the merged row paid", leave) << "merge, paid" << l << false;
        QTest::addRow("%s, loaded with one of three paid", leave) << "loaded one paid" << l << false;
    }
}

// "정산이 진행중입니다" only while a prepayment this screen stored has rows
// still to pay.
void TestHai020::cancelAndCloseGuard()
{
    QFETCH(QString, state);
    QFETCH(QString, leave);
    QFETCH(bool, refused);
    std::unique_ptr<TfrmHAI020> f(openScreen());
    {
        ScriptScope script;
        search(*f, "302");
        f->rgrGrid->setCurrentCell(0, G::colLockerNo);
        // The state's words steer the preparation: a name beginning with "merge" merges first, and
        // one ending in "paid" pays the first row in cash. "merge, paid" does both and pays
        // 502000, while "one paid" pays 301's own 190000.
        if (state.startsWith(QLatin1String("merge")))
            f->bbtHapsan->click();
        if (state.endsWith(QLatin1String("paid"))) {
            payInDialog(*script, {rgParseInt64(f->rgrGrid->memModel()->cell(0, G::colPrepayTotAmt)), {}, {}});
            f->bbtIpgum->click();
        }
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    if (state == QLatin1String("split")) {
        // The mark is set directly, without the 1/N dialog. Rows marked "Y" with no stored
        // prepayment behind them must not hold the clerk back.
        G::Rows rows = f->GridRows();
        rows[0][G::colPayYn] = QStringLiteral("Y");
        f->SetGridRows(rows);
    } else if (state == QLatin1String("loaded one paid")) {
        // the same prepayment on a second screen
        f.reset(openScreen());
        ScriptScope script;
        search(*f, "302");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(gridColumn(*f, G::colPayYn), QStringLiteral("Y,N,N"));
    }
    const G::Rows rows = f->GridRows();

    ScriptScope script;
    script->allow(QStringLiteral("info"));
    bool closed = false;
    if (leave == QLatin1String("F8"))
        QTest::keyClick(f.get(), Qt::Key_F8);
    else
        closed = f->close();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(boxes(*script), refused ? QStringList{"info:정산이 진행중입니다"} : QStringList{});
    // F8 has no result to look at, so its effect is read from the screen: back in the search with
    // an empty grid, or still loaded with three rows. Closing tells by its return value.
    if (leave == QLatin1String("F8")) {
        QCOMPARE(f->inSearchMode(), !refused);
        QCOMPARE(f->rgrGrid->memModel()->rowCount(), refused ? 3 : 0);
    } else {
        QCOMPARE(closed, !refused);
    }
    if (refused) {
        QCOMPARE(f->GridRows(), rows);
        QVERIFY(f->rgrGrid->hasFocus());
    }
}

// ---- payment and the receipt -----------------------------------------------------

// The team merged onto 301 and paid with one card and the rest in cash: one
// prepayment number on every visit, the visits prepaid with their lines,
// the payment rows and their lines, the receipt twice with the card masked.
void TestHai020::prepayMergedTeamByCardAndCash()
{
    // Declared before the screen, so it is destroyed after it and the terminal stays there for as
    // long as the screen can call it.
    Till till;
    std::unique_ptr<TfrmHAI020> f(openScreen());
    ScriptScope script;
    search(*f, "302");
    f->rgrGrid->setCurrentCell(rowOf(*f, "301"), G::colLockerNo);
    f->bbtHapsan->click();
    QStringList approvals;
    // The cash of 402000 and the card of 100000 make up the 502000 merged on 301. The check runs
    // before any amount is entered, so the unpaid amount still equals the total. A failing
    // QCOMPARE in it leaves the check alone; the dialog goes on and the test still counts as
    // failed.
    payInDialog(*script, {402000, {100000}, {}}, &approvals, [](TfrmHZH090& d) {
        QCOMPARE(d.SaleDate, kDay);
        QCOMPARE(d.LockerNo, QStringLiteral("301"));
        QCOMPARE(d.LockerSeq, QStringLiteral("1"));
        QCOMPARE(d.MemberNo, QStringLiteral("0010010301"));
        QCOMPARE(d.ComeName, QStringLiteral("김선불"));
        QCOMPARE(d.PayUnit, QStringLiteral("A"));
        QCOMPARE(QStringList({d.PrepayEntrYn, d.PrepayCartYn, d.PrepayRentYn}), QStringList({"Y", "Y", "Y"}));
        QCOMPARE(d.wlbLockerNo->text(), QStringLiteral("301"));
        QCOMPARE(d.wlbComeName->text(), QStringLiteral("김선불"));
        QCOMPARE(d.famIpgum->wnlPayTotAmt->value(), 502000);
        QCOMPARE(d.famIpgum->wnlPayNoAmt->value(), 502000);
    });
    f->bbtIpgum->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(approvals.size(), 1);

    // The single number and the three rows are checked separately: three visits under three
    // numbers, or one visit under one number, would each pass one of the two lines.
    QCOMPARE(db().scalar("SELECT COUNT(DISTINCT PAY_NO) FROM HA060MS WHERE SALE_DATE = :D", {{"D", kDay}}).toInt(), 1);
    QCOMPARE(db().count("HA060MS"), 3);
    const QString payNo = db().scalar("SELECT MAX(PAY_NO) FROM HA060MS");
    QCOMPARE(gridColumn(*f, G::colPayNo), QStringList(3, payNo).join(u','));
    QCOMPARE(gridColumn(*f, G::colPayYn), QStringLiteral("Y,Y,Y"));
    QCOMPARE(db().count("HA010MS", "LOCKER_NO IN ('301', '302', '303') AND PREPAY_TIME IS NOT NULL"), 3);
    QCOMPARE(db().count("HA020MS", "LOCKER_NO IN ('301', '302', '303') AND PREPAY_GUBUN = 'D'"), 0);
    // Count and sum are joined in one text, so that one row of 402000 cannot be mistaken for
    // several rows adding up to it. The payment is booked on 301, onto which the group was merged.
    QCOMPARE(db().scalar("SELECT COUNT(*) || ':' || SUM(PAY_AMT) FROM HA040MS WHERE PAY_CODE = '110' AND LOCKER_NO = '301'")
                 ,
             QStringLiteral("1:402000"));
    QCOMPARE(db().scalar("SELECT COUNT(*) || ':' || SUM(PAY_AMT) FROM HA040MS WHERE PAY_CODE = '120' AND LOCKER_NO = '301'")
                 ,
             QStringLiteral("1:100000"));
    // The bill number is the locker, the sequence and "P": 301, 1 and P give 3011P. The payment
    // sequence must be filled, which ties the card's row to its payment row.
    QCOMPARE(db().count("IA020MS", "BILL_NO = '3011P' AND PAY_CODE = '120' AND PAY_SEQ IS NOT NULL"), 1);
    QCOMPARE(till.journal().value(approvals[0]), QChar(u'L'));

    QCOMPARE(printed(*script), QStringList({"HAP020 제출용 " + approvals[0], "HAP020 고객용 " + approvals[0]}));
    for (const PageModel& p : script->prints()) {
        QCOMPARE(text(p, "qrlLockerNo"), QStringLiteral("301"));
        QCOMPARE(text(p, "qrlComeName"), QStringLiteral("김선불"));
        const QString number = text(p, "qrlCardNo");
        // The dashes are taken out first, so the pattern does not depend on the grouping: six
        // digits, a run of stars, four digits.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{6}\\*+\\d{4}$")).match(QString(number).remove(u'-')).hasMatch(),
                 qPrintable(number));
    }
    QVERIFY(f->bbtPayCancel->isEnabled());
    QVERIFY(f->rgrGrid->hasFocus());
}

// A prepaid visit opens from its stored rows, with the stored unit and
// kinds whatever was chosen, from any visit of the group.
void TestHai020::storedPrepaymentShownAsStored()
{
    std::unique_ptr<TfrmHAI020> f(openScreen());
    {
        ScriptScope script;
        // With entrance alone the pay locker's group comes to 120000 + 120000 + 100000 = 340000;
        // the cart of 311 stays out, which is why the cash below is 340000 and not 360000.
        search(*f, "311", 1, "E");
        f->rgrGrid->setCurrentCell(rowOf(*f, "311"), G::colLockerNo);
        f->bbtHapsan->click();
        payInDialog(*script, {340000, {}, {}});
        f->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        f->bbtCancel->click();
    }
    const QString payNo = db().scalar("SELECT MAX(PAY_NO) FROM HA060MS");
    // The search asks for the team and all kinds, and the stored pay locker and entrance must win.
    // 313 is the harder case: it paid nothing itself and does not belong to the team of 311, so a
    // fresh load would bring up another group.
    for (const char* locker : {"313", "311"}) {
        ScriptScope script;
        search(*f, QString::fromLatin1(locker), 0, "ECR");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(f->cboPayUnit->value(), QStringLiteral("B"));
        QCOMPARE(QStringList({f->EntrYn(), f->CartYn(), f->RentYn()}), QStringList({"Y", "N", "N"}));
        QCOMPARE(gridText(*f), QStringList({"311 140000 340000 340000 0 0 Y 1 - " + payNo,
                                            "312 120000 0 0 0 0 Y 1 - " + payNo,
                                            "313 100000 0 0 0 0 Y 1 - " + payNo}));
        QCOMPARE(f->wlbPrePayInfo->text(), QStringLiteral("정산단위: 지불락카           매출종류: 입장금액     "));
        QVERIFY(!f->bbtHapsan->isEnabled() && !f->bbt1aN->isEnabled() && !f->bbtIpgum->isEnabled());
        QVERIFY(f->bbtPayCancel->isEnabled() && f->bbtBillPrint->isEnabled());
        // Puts the screen back into the search, so that the second locker starts as the first did.
        f->bbtCancel->click();
    }
}

// Two cards and an EasyCheck: three "120" rows, the last the EasyCheck's; the
// EasyCheck row as entered; the receipt with the first card, the slip of the
// second twice; a reprint prints the same.
void TestHai020::twoCardsAndAnEasyCheck()
{
    Till till;
    std::unique_ptr<TfrmHAI020> f(openScreen());
    ScriptScope script;
    search(*f, "302");
    f->rgrGrid->setCurrentCell(rowOf(*f, "302"), G::colLockerNo);
    f->bbtHapsan->click();
    QStringList approvals;
    // The four payments make up the merged total: 322000 + 100000 + 50000 + 30000 = 502000.
    payInDialog(*script, {322000, {100000, 50000}, {30000}}, &approvals);
    f->bbtIpgum->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(approvals.size(), 2);

    QSqlQuery q(db().dm().connection());
    // The EasyCheck shares the code 120 with the cards and is told from them by its remark.
    // Ordering by the payment sequence shows that the cards are stored in the order entered, with
    // the EasyCheck last.
    QVERIFY(q.exec(QStringLiteral("SELECT PAY_AMT, COALESCE(REMARKS, '') FROM HA040MS WHERE LOCKER_NO = '302'"
                                  " AND PAY_CODE = '120' ORDER BY PAY_SEQ")));
    QStringList rows120;
    while (q.next())
        rows120 << q.value(0).toString() + u' ' + q.value(1).toString();
    QCOMPARE(rows120, QStringList({"100000 ", "50000 ", "30000 이지체크"}));
    QCOMPARE(db().count("IA030MS", "BILL_NO = '3021P' AND NORMAL_AGREE_YN = 'N' AND VALID_THRU = '2512'"
                                   " AND COALESCE(TRACK_TWO, '') = ''"),
             1);

    const QStringList prints = printed(*script);
    // The number of prints is checked before they are indexed; a shorter list would otherwise be
    // read beyond its end.
    QCOMPARE(prints.size(), 4);
    // Which of the two cards goes on the receipt is left open. The numbers are taken from the
    // prints, must agree between the two copies, and are compared with the approvals as a set; the
    // slip's amount may likewise be that of either card.
    const QString first = prints[0].section(u' ', 2);
    const QString second = prints[2].section(u' ', 2);
    QCOMPARE(prints, QStringList({"HAP020 제출용 " + first, "HAP020 고객용 " + first, "HAP031 제출용 " + second,
                                  "HAP031 고객용 " + second}));
    QCOMPARE(QSet<QString>({first, second}), QSet<QString>(approvals.begin(), approvals.end()));
    const QString slipAmount = text(script->prints()[2], "qrlAgreeAmt");
    QVERIFY2(slipAmount == QLatin1String("100000") || slipAmount == QLatin1String("50000"), qPrintable(slipAmount));

    // A second script gathers the reprint on its own, so its list can be compared with the first
    // one as a whole, the order of the two cards included.
    ScriptScope again;
    f->rgrGrid->setCurrentCell(rowOf(*f, "302"), G::colLockerNo);
    f->bbtBillPrint->click();
    QVERIFY2(again->verify(), qPrintable(again->problems()));
    QCOMPARE(printed(*again), prints);
}

// Paying the rows one by one: every row is stored under the first payment's
// number; until the last is paid, F8 and close are refused.
void TestHai020::prepayRowByRowAfterASplit()
{
    std::unique_ptr<TfrmHAI020> f(openScreen());
    ScriptScope script;
    script->allow(QStringLiteral("info"));
    search(*f, "311");
    const QStringList lockers = gridLockers(*f);
    QCOMPARE(lockers, QStringList({"311", "312", "314"}));
    // These are the prepaid totals of the team of 311 with all kinds, in the order of the grid;
    // each is paid in full on its own row.
    const QList<qint64> totals = {140000, 120000, 90000};
    for (int i = 0; i < lockers.size(); ++i) {
        f->rgrGrid->setCurrentCell(i, G::colLockerNo);
        payInDialog(*script, {totals[i], {}, {}});
        f->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        // After the first and the second payment rows are still open, so F8 and close each show
        // the box: 2 rounds of 2 refusals make the 4 boxes counted below. After the third payment
        // neither is tried here, and the close at the end must go through.
        if (i + 1 < lockers.size()) {
            QTest::keyClick(f.get(), Qt::Key_F8);
            QVERIFY(!f->close());
            QVERIFY(!f->inSearchMode());
        }
    }
    QCOMPARE(boxes(*script), QStringList(4, QStringLiteral("info:정산이 진행중입니다")));
    QCOMPARE(db().scalar("SELECT COUNT(DISTINCT PAY_NO) FROM HA060MS").toInt(), 1);
    QCOMPARE(db().count("HA060MS", "PAY_YN = 'Y'"), 3);
    QCOMPARE(db().count("HA040MS", "PAY_CODE = '110'"), 3);
    QVERIFY(f->close());
}

// The save failing at its payment row: its box, nothing stored, the grid
// as before, no receipt, the card cancelled at the terminal; a retry stores
// one prepayment.
void TestHai020::failedSaveLeavesTheGridAndTakesTheCardBack()
{
    Till till;
    std::unique_ptr<TfrmHAI020> f(openScreen());
    {
        ScriptScope script;
        search(*f, "302");
    }
    f->rgrGrid->setCurrentCell(rowOf(*f, "303"), G::colLockerNo);
    const G::Rows before = f->GridRows();
    QStringList approvals;
    {
        ProcedureDef def = standins::procedure(QStringLiteral("PR_HAI020_03"));
        def.body = [](QSqlDatabase&, const QHash<QString, QString>&, QHash<QString, QString>&) {
            throw DbError(QStringLiteral("연결이 끊어졌습니다"));
        };
        ProcedureRegistry::Override failing(def);
        ScriptScope script;
        // The payment is complete, 37000 in cash and 100000 by card for the 137000 of 303. The
        // card has been approved by the time the save fails, so there is something to take back.
        payInDialog(*script, {37000, {100000}, {}}, &approvals);
        script->expectError(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r연결이 끊어졌습니다"));
        f->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        // the card's cancel slip only, no prepaid receipt
        QCOMPARE(printed(*script).filter(QRegularExpression(QStringLiteral("^HAP0"))), QStringList{});
    }
    QCOMPARE(f->GridRows(), before);
    // All the tables the payment writes to are looked at, the card's row included, because a rest
    // in any of them would make the retry start from half a payment.
    QCOMPARE(db().count("HA060MS"), 0);
    QCOMPARE(db().count("HA040MS"), 0);
    QCOMPARE(db().count("IA020MS"), 0);
    QCOMPARE(db().count("HA010MS", "PREPAY_TIME IS NOT NULL"), 0);
    // value(0) gives an empty string when no card was approved, so the comparison fails cleanly
    // instead of reading beyond the list. "C" is the journal's mark for a cancelled approval, "L"
    // for a live one.
    QCOMPARE(till.journal().value(approvals.value(0)), QChar(u'C'));
    QCOMPARE(GetCardApprovalCount(kDay, "303", "1", "P"), 0);
    QVERIFY(!f->bbtPayCancel->isEnabled());
    {
        ScriptScope script;
        script->allow(QStringLiteral("info"));
        f->bbtCancel->click();   // nothing stored: no payment under way
        QCOMPARE(boxes(*script), QStringList{});
        search(*f, "302");
        f->rgrGrid->setCurrentCell(rowOf(*f, "303"), G::colLockerNo);
        payInDialog(*script, {137000, {}, {}});
        f->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(db().scalar("SELECT COUNT(DISTINCT PAY_NO) FROM HA060MS").toInt(), 1);
    // The first payment stores all the visits of the group under its number although 303 alone is
    // paid: three rows in HA060MS, one payment row in HA040MS.
    QCOMPARE(db().count("HA060MS"), 3);
    QCOMPARE(db().count("HA040MS"), 1);
}

// A card the terminal will not take back after a failed save stays live:
// "정산취소" is enabled, and a new search of the group enables it again.
void TestHai020::cardLeftLiveEnablesTheCancel()
{
    // The answers are used in order: the card is approved first, and the cancel that follows the
    // failed save is declined.
    Till till({QStringLiteral("approve"), QStringLiteral("decline 7001 취소불가|다시시도")});
    std::unique_ptr<TfrmHAI020> f(openScreen());
    {
        ScriptScope script;
        search(*f, "302");
    }
    f->rgrGrid->setCurrentCell(rowOf(*f, "303"), G::colLockerNo);
    QStringList approvals;
    {
        ProcedureDef def = standins::procedure(QStringLiteral("PR_HAI020_03"));
        def.body = [](QSqlDatabase&, const QHash<QString, QString>&, QHash<QString, QString>&) {
            throw DbError(QStringLiteral("연결이 끊어졌습니다"));
        };
        ProcedureRegistry::Override failing(def);
        ScriptScope script;
        // The boxes are allowed but not compared, as the point here is the state left behind: the
        // approval, the tables and the buttons.
        script->allow(QStringLiteral("error")).allow(QStringLiteral("info"));
        payInDialog(*script, {0, {137000}, {}}, &approvals);
        f->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(printed(*script).filter(QRegularExpression(QStringLiteral("^HAP0"))), QStringList{});
    }
    QCOMPARE(approvals.size(), 1);
    QCOMPARE(till.journal().value(approvals[0]), QChar(u'L'));
    // One approval is counted although HA060MS is empty. The cancel button therefore has to follow
    // the live approvals too and not just the stored prepayment, or the charged card could not be
    // given back from this screen.
    QCOMPARE(GetCardApprovalCount(kDay, "303", "1", "P"), 1);
    QCOMPARE(db().count("HA060MS"), 0);
    QVERIFY(f->bbtPayCancel->isEnabled());
    QVERIFY(f->bbtIpgum->isEnabled());

    ScriptScope script;
    f->bbtCancel->click();
    QVERIFY(f->inSearchMode());
    // The card was taken for 303 and the search starts from 301, so the live approval must be
    // found for any visit of the group. Paying stays open beside the cancel, because nothing has
    // been stored yet.
    search(*f, "301");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f->bbtPayCancel->isEnabled());
    QVERIFY(f->bbtIpgum->isEnabled());
}

// The demo's day: its prepaid team shown from its stored rows and its
// receipt reprinted with the card; an unpaid team prepaid merged, one card
// and the rest in cash; a locker used twice opens the locker search.
void TestHai020::demoDay()
{
    // The clerk and its database go first, since the demo brings its own; from here on the queries
    // use demo and not db().
    m_clerk.reset();
    DemoDay demo(QTime(7, 0));
    QString error;
    QVERIFY2(demo.build(QStringLiteral("prepaid-test-key"), &error), qPrintable(error));
    const QString day = QStringLiteral("20260506");
    // Keeps to lockers used once on the day and relies on the alias H of the query it is added to.
    // Such a locker opens no choice of visits, and the test can take its sequence as 1, as it does
    // for the bill number and for the settlement screen.
    const QString once = QStringLiteral(" AND (SELECT COUNT(*) FROM HA010MS O WHERE O.SALE_DATE = H.SALE_DATE"
                                        " AND O.LOCKER_NO = H.LOCKER_NO) = 1");
    // A total above 0 finds the visit that carries the money; the rows merged away are stored with
    // 0 and would have no card for the receipt.
    const QString prepaid = demo.scalar(
        QStringLiteral("SELECT H.LOCKER_NO FROM HA060MS M JOIN HA010MS H ON H.SALE_DATE = M.SALE_DATE"
                       " AND H.LOCKER_NO = M.LOCKER_NO AND H.LOCKER_SEQ = M.LOCKER_SEQ"
                       " WHERE M.SALE_DATE = :D AND M.PAY_UNIT = 'A' AND M.PREPAY_TOT_AMT > 0")
            + once + QStringLiteral(" ORDER BY H.LOCKER_NO LIMIT 1"),
        {{"D", day}});
    // The inner count takes the visits with the same course and time that are neither paid nor
    // prepaid, the visit itself included, so the team has at least three rows to merge.
    const QString unpaid = demo.scalar(
        QStringLiteral("SELECT H.LOCKER_NO FROM HA010MS H WHERE H.SALE_DATE = :D AND H.PAY_YN = 'N'"
                       " AND H.PREPAY_TIME IS NULL AND (SELECT COUNT(*) FROM HA010MS T WHERE T.SALE_DATE = H.SALE_DATE"
                       " AND T.COME_COURSE = H.COME_COURSE AND T.COME_TIME = H.COME_TIME AND T.PREPAY_TIME IS NULL"
                       " AND T.PAY_YN = 'N') >= 3")
            + once + QStringLiteral(" ORDER BY H.COME_TIME, H.LOCKER_NO LIMIT 1"),
        {{"D", day}});
    const QString reused = demo.scalar(QStringLiteral("SELECT LOCKER_NO FROM HA010MS WHERE SALE_DATE = :D GROUP BY LOCKER_NO"
                                                      " HAVING COUNT(*) > 1 ORDER BY LOCKER_NO LIMIT 1"),
                                       {{"D", day}});
    QVERIFY(!prepaid.isEmpty() && !unpaid.isEmpty() && !reused.isEmpty());

    std::unique_ptr<TfrmHAI020> f(openScreen());
    f->mdtWorkDate->setValue(day);
    {
        ScriptScope script;
        // Unit and kinds are chosen to differ from the stored ones, so the "A" and the entrance
        // and cart seen below can only have come from the stored prepayment.
        search(*f, prepaid, 2, "R");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        const QString payNo = demo.scalar("SELECT PAY_NO FROM HA060MS WHERE SALE_DATE = :D AND LOCKER_NO = :L",
                                          {{"D", day}, {"L", prepaid}});
        QCOMPARE(f->rgrGrid->memModel()->rowCount(),
                 demo.count("HA060MS", "SALE_DATE = :D AND PAY_NO = :P", {{"D", day}, {"P", payNo}}));
        QCOMPARE(gridColumn(*f, G::colPayNo), QStringList(f->rgrGrid->memModel()->rowCount(), payNo).join(u','));
        QCOMPARE(f->cboPayUnit->value(), QStringLiteral("A"));
        QCOMPARE(QStringList({f->EntrYn(), f->CartYn(), f->RentYn()}), QStringList({"Y", "Y", "N"}));
        QVERIFY(f->bbtPayCancel->isEnabled() && !f->bbtIpgum->isEnabled());

        f->rgrGrid->setCurrentCell(rowOf(*f, prepaid), G::colLockerNo);
        f->bbtBillPrint->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        const QString agreeNo = demo.scalar("SELECT AGREE_NO FROM IA030MS WHERE SALE_DATE = :D AND BILL_NO = :B"
                                            " AND NORMAL_AGREE_YN = 'Y'",
                                            {{"D", day}, {"B", prepaid + QStringLiteral("1P")}});
        QVERIFY(!agreeNo.isEmpty());
        QCOMPARE(printed(*script), QStringList({"HAP020 제출용 " + agreeNo, "HAP020 고객용 " + agreeNo}));
        QTest::keyClick(f->rgrGrid, Qt::Key_F8);
        QVERIFY(f->inSearchMode());
    }
    {
        Till till;
        ScriptScope script;
        search(*f, unpaid);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        const int rows = f->rgrGrid->memModel()->rowCount();
        QVERIFY(rows >= 3);
        f->rgrGrid->setCurrentCell(rowOf(*f, unpaid), G::colLockerNo);
        f->bbtHapsan->click();
        // Read after the merge, when the whole amount lies on the one row about to be paid. It
        // must exceed 10000, because the card takes that much and the cash has to stay above 0.
        const qint64 total = rgParseInt64(f->rgrGrid->footerText(G::colPrepayTotAmt));
        QVERIFY(total > 10000);
        QStringList approvals;
        payInDialog(*script, {total - 10000, {10000}, {}}, &approvals);
        f->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(approvals.size(), 1);
        const QString payNo = f->rgrGrid->memModel()->cell(0, G::colPayNo);
        QVERIFY(!payNo.isEmpty());
        QCOMPARE(demo.count("HA060MS", "SALE_DATE = :D AND PAY_NO = :P", {{"D", day}, {"P", payNo}}), rows);
        QCOMPARE(demo.count("HA010MS", "SALE_DATE = :D AND PREPAY_TIME IS NOT NULL AND LOCKER_NO IN"
                                       " (SELECT LOCKER_NO FROM HA060MS WHERE SALE_DATE = :D AND PAY_NO = :P)",
                            {{"D", day}, {"P", payNo}}),
                 rows);
        // One row for the cash and one for the card, both on the locker onto which the team was
        // merged.
        QCOMPARE(demo.count("HA040MS", "SALE_DATE = :D AND LOCKER_NO = :L", {{"D", day}, {"L", unpaid}}), 2);
        QCOMPARE(printed(*script), QStringList({"HAP020 제출용 " + approvals[0], "HAP020 고객용 " + approvals[0]}));

        // the fee settlement now shows each visit's prepaid kinds
        const std::unique_ptr<TfrmHAI030> settlement(createForm<TfrmHAI030>());
        // Date, locker and sequence are set by hand in place of a search, as the sums are loaded
        // directly for unit "A". The prepaid amounts are compared as a sum over the group; how
        // they are spread over the visits is not checked here.
        settlement->mdtWorkDate->setValue(day);
        settlement->edtLockerNo->setText(unpaid);
        settlement->wlbLockerSeq->setText(QStringLiteral("1"));
        const TfrmHAI030::Rows sums = settlement->LoadPayUnitSums(QStringLiteral("A"));
        QCOMPARE(sums.size(), rows);
        qint64 prepaidShown = 0;
        for (const QStringList& r : sums)
            prepaidShown += r.value(TfrmHAI030::colPrepayTotAmt).toLongLong();
        QCOMPARE(prepaidShown, total);

        QTest::keyClick(f->rgrGrid, Qt::Key_F8);
        QVERIFY(f->inSearchMode());
        search(*f, unpaid, 1, "E");
        QCOMPARE(f->cboPayUnit->value(), QStringLiteral("A"));
        QCOMPARE(QStringList({f->EntrYn(), f->CartYn(), f->RentYn()}), QStringList({"Y", "Y", "Y"}));
        QVERIFY(f->bbtPayCancel->isEnabled() && !f->bbtIpgum->isEnabled());
        QTest::keyClick(f->rgrGrid, Qt::Key_F8);
    }
    {
        ScriptScope script;
        bool asked = false;
        // The clerk turns the choice of visits down. The flag shows that the dialog did open; the
        // locker must then stay without a sequence and keep the focus, so no visit is taken by
        // default.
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
}

// QTEST_MAIN sets up the QApplication that the widgets need. The class with Q_OBJECT is defined in
// this source file, so its generated moc code has to be included below it, or the test would not
// link.
QTEST_MAIN(TestHai020)
#include "tst_hai020.moc"
