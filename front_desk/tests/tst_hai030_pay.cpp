// The settlement screen's payment and what goes with it: the payment of a
// loaded unit's row through the payment dialog (cards at the stand-in
// terminal), the deposit it offers, its refusals, the slips and the receipt
// printed after it and on a reprint, the cash-receipt and post-pay dialogs,
// the two prints of the search panel and the remark of the tee slot.
#include "DataModule.h"
#include "Errors.h"
#include "HAR035.h"
#include "GolfRuntime.h"
#include "HZF000.h"
#include "HZH120.h"
#include "HZH160.h"
#include "HZH180.h"
#include "ReportCall.h"
#include "StoredProc.h"
#include "payment/tests/support/CardTerminalFixture.h"
#include "payment/tests/support/PayFrame.h"
#include "rg/ColumnSpec.h"
#include "rg/RgNumEdit.h"
#include "support/StandIns.h"
#include "support/hai030_fixture.h"
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QToolButton>

using namespace hai030;
using namespace cardtest;
using namespace paytest;

namespace {

using G = TfrmHAI030;

// The front of the box a failed save raises. The payment test and the remark test both add the
// text of the DbError they throw, so the whole message is compared, not just its beginning.
const QString kSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
const QString kPostPay = QStringLiteral("정산 적용이 안된 락카후불 매출이 존재합니다. 확인하시기 바랍니다.");
const QString kPaidRow = QStringLiteral("입금이 완료된 락카번호 입니다");
const QString kMergeFirst = QStringLiteral("예약금이 존재한 팀은 합산처리후 입금처리 하십시요");

// The layout a printed page came from ("HAR033", "HAR032").
QString layoutOf(const PageModel& pages)
{
    // The title is read from the first page, and a print without pages gives an empty string.
    // title.remove() edits the string in place, so an unknown layout comes back as its title
    // without spaces.
    QString title = pages.pageCount() ? pages.page(0).textOf(QStringLiteral("qrlTitle")) : QString();
    return title == QStringLiteral("신용카드 승인전표") ? QStringLiteral("HAR033")
           : title.remove(u' ') == QStringLiteral("영수증") ? QStringLiteral("HAR032")
                                                           : title;
}

QStringList layoutsOf(const QList<PageModel>& prints)
{
    // Keeps the order of printing, so a comparison with a list of layouts also checks which page
    // came out first.
    QStringList out;
    for (const PageModel& p : prints)
        out << layoutOf(p);
    return out;
}

QString text(const PageModel& pages, const char* name)
{
    // A print without pages reads as empty text, so a comparison with a real value fails instead
    // of reaching for a page that is not there.
    return pages.pageCount() ? pages.page(0).textOf(QString::fromLatin1(name)) : QString();
}

// A clerk's day with the pay codes, the card key and the stand-in procedures.
struct PayDay : PayClerk {
    // A live approval on the bill of the visit, as the frame records it.
    void recordApproval(const QString& locker, const QString& agreeNo, const QString& cardNo, qint64 amount)
    {
        // The bill number is the locker, the visit's sequence 1 and the letter D, so locker 103
        // gives "1031D".
        hai030::recordCardApproval(locker + "1D", agreeNo, cardNo, amount);
    }
};

// The unit of `locker` loaded and its row current.
std::unique_ptr<TfrmHAI030> loaded(const QString& locker, const QString& current, int payUnit = 0)
{
    // payUnit is the index in cboPayUnit, as usageReceiptByPayUnit checks: 0 loads the team, 1 the
    // pay-locker group, 2 the event.
    return loadedUnit(locker, current, payUnit);
}

} // namespace

// Each test makes its own PayDay and declares it before the screen. Locals are destroyed in
// reverse order, so the screen is gone before the database it works on.
class TestHai030Pay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The card terminal is played by a separate program. A failure in initTestCase keeps Qt
        // Test from running the test functions, so a build without that program ends here with its
        // path in the message.
        QVERIFY2(QFile::exists(standInProgram()), qPrintable(standInProgram() + QStringLiteral(" is not built")));
        installFontSubstitutions();
        // Has to come before the tests: they fetch single procedures with standins::procedure()
        // and lay an override over them.
        standins::registerAll();
    }

    void stepsOnOnlyWhileAUnitIsLoaded();
    void paymentOfALoadedRow_data();
    void paymentOfALoadedRow();
    void failedPaymentLeavesTheRowUnpaid();
    void depositOffered_data();
    void depositOffered();
    void refusalsOpenNoDialog();
    void reprintPrintsReceiptBetweenTheSlips();
    void cashReceiptAndPostPayDetailsOfTheRow();
    void usageReceiptByPayUnit_data();
    void usageReceiptByPayUnit();
    void teamAmountsPreview();
    void remarkOfTheTeeSlot_data();
    void remarkOfTheTeeSlot();
    void remarkFailureStoresNothing();
};

void TestHai030Pay::stepsOnOnlyWhileAUnitIsLoaded()
{
    PayDay day;
    std::unique_ptr<TfrmHAI030> f(openScreen());
    // The same list is checked three times: disabled on the empty screen, enabled once 103 is
    // loaded, disabled again after the unit is given back.
    const QList<QWidget*> steps = {f->bbtIpgum,     f->bbtCash,        f->bbtHubulDetailA, f->bbtBillPrint,
                                   f->bbt_RemarkSave, f->sbtBillPrint, f->sbtviewprint};
    for (QWidget* w : steps)
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(!f->panCancel->isVisible());
    {
        // The inner block ends the script with the search, so its expectations do not reach the
        // Cancel click further down.
        ScriptScope script;
        search(*f, "103");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    for (QWidget* w : steps)
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(!f->panCancel->isVisible());
    f->bbtCancel->click();
    for (QWidget* w : steps)
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
}

// Paid by cash (its receipt declined) or by three cards at the stand-in
// terminal: the visit is paid, the row shows it, the unit stays marked and
// only the card slips print, each the customer's copy with the number masked.
void TestHai030Pay::paymentOfALoadedRow_data()
{
    // The number of cards that share the total; 0 pays it in cash.
    QTest::addColumn<int>("cards");
    QTest::newRow("cash") << 0;
    QTest::newRow("three cards") << 3;
}

void TestHai030Pay::paymentOfALoadedRow()
{
    QFETCH(int, cards);
    PayDay day;
    Till till;

    std::unique_ptr<TfrmHAI030> f(loaded("103", "103"));
    // The index is kept for the checks after the payment, so the payment must leave the rows in
    // place. rowOf gives a negative number for a locker that is not on the grid, hence the check
    // before it is used.
    const int row = rowOf(*f, "103");
    QVERIFY(row >= 0);
    const qint64 total = rgParseInt64(f->rgrGrid->memModel()->cell(row, G::colPayTotAmt));
    QVERIFY(total > 0);
    // Taken before the payment and compared after it: paying one row must not release the marks of
    // the team's three visits.
    const QStringList marksBefore = marks(*day.db);
    QCOMPARE(marksBefore.size(), 3);

    QStringList approvals;
    // Opened after the load and before the click. The dialogs are answered by the handlers while
    // the click is still running, and prints() then holds what this payment printed and nothing
    // from the load.
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH120"), [&](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH120&>(dlg);
        d.show();
        TfamHZF000& fr = *d.famIpgum;
        // On failure QCOMPARE leaves its function with a plain return, which does not compile in a
        // handler that returns int. The inner lambda returns void, so a failed check skips only
        // the remaining checks and the dialog is still paid and closed.
        [&] {
            QCOMPARE(d.LockerNo, QStringLiteral("103"));
            QCOMPARE(d.LockerSeq, QStringLiteral("1"));
            QCOMPARE(d.SaleDate, kDay);
            QCOMPARE(d.PayUnit, QStringLiteral("A"));
            QCOMPARE(d.ComeName, QStringLiteral("박서준"));
            QCOMPARE(d.wlbLockerNo->text(), QStringLiteral("103"));
            QCOMPARE(fr.wnlPayTotAmt->value(), total);
            QCOMPARE(fr.wnlPayNoAmt->value(), total);
        }();
        if (cards == 0) {
            fr.sbtCash->click();
            typeAmount(fr.wneCashAmt, total);
        } else {
            fr.sbtCard->click();
            qint64 left = total;
            // Every card but the last takes 10000 and the last takes what is left. A total of
            // 171500 on three cards is split into 10000, 10000 and 151500, so the parts add up to
            // the total exactly.
            for (int i = 0; i < cards; ++i) {
                const qint64 part = i + 1 < cards ? 10000 : left;
                left -= part;
                approvals << approveCard(fr, part);
            }
        }
        d.bbtOK->click();
        return d.result();
    });
    // Only a cash payment brings up the cash-receipt dialog. Rejecting it declines the receipt,
    // and the payment has to be stored all the same.
    if (cards == 0)
        script->onDialog(QStringLiteral("frmHZH180"), [](QDialog&) { return int(QDialog::Rejected); });
    f->bbtIpgum->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    QCOMPARE(approvals.size(), cards);
    // removeAll returns how many empty strings it took out, so 0 means that each card came back
    // with an approval number.
    QCOMPARE(approvals.removeAll(QString()), 0);
    QCOMPARE(day.db->scalar("SELECT PAY_YN FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = '103'", {{"D", kDay}}),
             QVariant(QStringLiteral("Y")));
    // One settlement row is there before the payment, as failedPaymentLeavesTheRowUnpaid also
    // counts. The payment adds a row for each of the team's three visits, although only 103 is
    // paid.
    QCOMPARE(day.db->scalar("SELECT COUNT(*) FROM HA070MS WHERE SALE_DATE = :D", {{"D", kDay}}).toInt(), 1 + 3);
    QCOMPARE(f->rgrGrid->memModel()->cell(row, G::colPayYn), QStringLiteral("Y"));
    QVERIFY(!f->rgrGrid->memModel()->cell(row, G::colPayNo).isEmpty());
    QCOMPARE(marks(*day.db), marksBefore);
    QCOMPARE(f->HeldVisits().size(), 3);
    // The reprint button sets this to "Y", see reprintPrintsReceiptBetweenTheSlips; a payment has
    // to leave it at "N".
    QCOMPARE(f->ReceiptReprint, QStringLiteral("N"));

    // no settlement receipt after a payment: the slips of the cards only
    QCOMPARE(layoutsOf(script->prints()), QStringList(cards, QStringLiteral("HAR033")));
    QStringList printed;
    for (const PageModel& p : script->prints()) {
        QCOMPARE(text(p, "qrlSup"), QStringLiteral("고객용"));
        QCOMPARE(text(p, "qrlLockerNo"), QStringLiteral("103"));
        const QString number = text(p, "qrlCardNo");
        // With the dashes removed, a number must read as six digits, six asterisks and four
        // digits, such as 457972******7890. The check works on a copy because remove() edits in
        // place and the message needs the number as printed.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{6}\\*{6}\\d{4}$")).match(QString(number).remove(u'-')).hasMatch(),
                 qPrintable(number));
        printed << text(p, "qrlAgreeNo");
    }
    // Both lists are sorted because the test does not fix the order of the slips, only that each
    // approval has exactly one.
    printed.sort();
    approvals.sort();
    QCOMPARE(printed, approvals);

    // the payment stands on the grid as it was stored: a new search shows the same rows
    const TfrmHAI030::Rows shown = f->GridRows();
    // The rows were copied just before this, since Cancel gives the unit back; the second search
    // then has to load it from the database.
    f->bbtCancel->click();
    {
        ScriptScope again;
        again->allow(QStringLiteral("info"));
        search(*f, "103");
    }
    // Reduces a row to locker, paid flag, total and settlement number. The total is parsed and
    // written out again so that separators do not matter, and the list is sorted so that row order
    // does not either.
    const auto keyed = [](const TfrmHAI030::Rows& rows) {
        QStringList out;
        for (const QStringList& r : rows)
            out << QStringList{r[G::colLockerNo], r[G::colPayYn], QString::number(rgParseInt64(r[G::colPayTotAmt])),
                               r[G::colPayNo]}
                       .join(u' ');
        out.sort();
        return out;
    };
    QCOMPARE(keyed(f->GridRows()), keyed(shown));
    QCOMPARE(f->HeldVisits().size(), 3);
}

// The save failing at its payment rows: its box, nothing stored, the row
// unpaid, no slip, the unit still marked.
void TestHai030Pay::failedPaymentLeavesTheRowUnpaid()
{
    PayDay day;
    ProcedureDef def = standins::procedure(QStringLiteral("PR_HAI030_03"));
    // Throws before it writes anything, so the save breaks off at its first payment row. The
    // override stays in force for as long as `failing` lives.
    def.body = [](QSqlDatabase&, const QHash<QString, QString>&, QHash<QString, QString>&) {
        throw DbError(QStringLiteral("연결이 끊어졌습니다"));
    };
    ProcedureRegistry::Override failing(def);
    // With an approval already on the bill there would be a slip to print, so the empty print list
    // below shows that the failed save stops the printing.
    day.recordApproval("103", "A0001", "4579721234567890", 1000);   // an earlier card of the bill
    std::unique_ptr<TfrmHAI030> f(loaded("103", "103"));
    const int row = rowOf(*f, "103");
    const qint64 total = rgParseInt64(f->rgrGrid->memModel()->cell(row, G::colPayTotAmt));
    const QStringList marksBefore = marks(*day.db);
    const TfrmHAI030::Rows before = f->GridRows();
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH120"), [&](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH120&>(dlg);
        d.show();
        d.famIpgum->sbtCash->click();
        typeAmount(d.famIpgum->wneCashAmt, total);
        d.bbtOK->click();
        return d.result();
    });
    script->onDialog(QStringLiteral("frmHZH180"), [](QDialog&) { return int(QDialog::Rejected); });
    script->expectError(kSaveFailed + QStringLiteral("연결이 끊어졌습니다"));
    f->bbtIpgum->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->prints().isEmpty());
    QCOMPARE(f->rgrGrid->memModel()->cell(row, G::colPayYn), QStringLiteral("N"));
    // Compares every column of every row, which also catches a settlement number or an amount left
    // behind by the failed save.
    QCOMPARE(f->GridRows(), before);
    QCOMPARE(day.db->scalar("SELECT PAY_YN FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = '103'", {{"D", kDay}}),
             QVariant(QStringLiteral("N")));
    QCOMPARE(day.db->count("HA050MS"), 0);
    // The one row that was there before the payment; the team's three must not be stored.
    QCOMPARE(day.db->scalar("SELECT COUNT(*) FROM HA070MS WHERE SALE_DATE = :D", {{"D", kDay}}).toInt(), 1);
    QCOMPARE(marks(*day.db), marksBefore);
    QVERIFY(f->rgrGrid->hasFocus());
}

// The deposit offered is the reservation's deposit less what its visits
// used on the date, at most the row's total; not merged onto this row: the
// warning, and the dialog opens all the same.
void TestHai030Pay::depositOffered_data()
{
    QTest::addColumn<qint64>("deposit");
    QTest::addColumn<qint64>("used");
    QTest::addColumn<qint64>("rowTotal");
    QTest::addColumn<qint64>("others");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<qint64>("offered");
    QTest::addColumn<qint64>("rest");
    // 100000 less the 30000 used leaves 70000 to offer, and 250000 less 70000 leaves 180000 to
    // pay. The other rows still owe 40000 each, which brings the warning.
    QTest::newRow("not merged") << qint64(100000) << qint64(30000) << qint64(250000) << qint64(40000) << true
                                << qint64(70000) << qint64(180000);
    QTest::newRow("merged") << qint64(100000) << qint64(30000) << qint64(250000) << qint64(0) << false
                            << qint64(70000) << qint64(180000);
    // 70000 of the deposit is left but the row owes only 50000, so 50000 is offered and nothing
    // remains to pay.
    QTest::newRow("above the row") << qint64(100000) << qint64(30000) << qint64(50000) << qint64(0) << false
                                   << qint64(50000) << qint64(0);
    // The other rows still owe money here too, but without a deposit there is nothing to merge for
    // and no warning comes.
    QTest::newRow("no deposit") << qint64(0) << qint64(0) << qint64(250000) << qint64(40000) << false << qint64(0)
                                << qint64(250000);
}

void TestHai030Pay::depositOffered()
{
    QFETCH(qint64, deposit);
    QFETCH(qint64, used);
    QFETCH(qint64, rowTotal);
    QFETCH(qint64, others);
    QFETCH(bool, warned);
    QFETCH(qint64, offered);
    QFETCH(qint64, rest);
    PayDay day;
    // used by a visit of the reservation; another reservation's does not count
    const auto pay = [&](const QString& date, const QString& locker, qint64 amount) {
        day.db->insert("HA050MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"PAY_SEQ", "1"},
                                   {"PAY_CODE", "440"}, {"PAY_AMT", QString::number(amount)}, {"REMARKS", "R1"}});
    };
    if (used)
        pay(kDay, "102", used);
    // This row carries the same "R1" remark as the others but belongs to a visit of another
    // reservation, so the remark alone must not decide. If it counted, the 70000 offered would
    // drop to 65000.
    pay(kDay, "098", 5000);

    std::unique_ptr<TfrmHAI030> f(loaded("103", "103"));
    QCOMPARE(f->wlbRsvNo->text(), QStringLiteral("R1"));
    f->wneRsvAmt->setValue(deposit);
    TfrmHAI030::Rows rows = f->GridRows();
    const int row = rowOf(*f, "103");
    // Every other row gets the amount in `others`; 0 there stands for a unit whose amounts are
    // already merged onto the current row.
    for (int r = 0; r < rows.size(); ++r)
        rows[r][G::colPayTotAmt] = QString::number(r == row ? rowTotal : others);
    f->SetGridRows(rows);
    // The payment works on the current row, so that row is set again after the grid's rows have
    // been replaced.
    f->rgrGrid->setCurrentCell(row, G::colLockerNo);

    // Start at -1 because 0 is an expected value in some data rows; a handler that never ran
    // cannot pass for a correct result.
    qint64 shownTotal = -1, shownDeposit = -1, shownRest = -1;
    ScriptScope script;
    if (warned)
        script->expectInfo(kMergeFirst);
    script->onDialog(QStringLiteral("frmHZH120"), [&](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH120&>(dlg);
        shownTotal = d.famIpgum->wnlPayTotAmt->value();
        shownDeposit = d.famIpgum->wnlRsvAmt->value();
        shownRest = d.famIpgum->wnlPayNoAmt->value();
        return int(QDialog::Rejected);
    });
    f->bbtIpgum->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(shownTotal, rowTotal);
    QCOMPARE(shownDeposit, offered);
    QCOMPARE(shownRest, rest);
    // Counts only the rows the test put in itself: the one on 098, and the one on 102 when `used`
    // is not zero.
    QCOMPARE(day.db->count("HA050MS"), used ? 2 : 1);   // declined: nothing written
    QCOMPARE(f->rgrGrid->memModel()->cell(row, G::colPayYn), QStringLiteral("N"));
    QVERIFY(f->rgrGrid->hasFocus());
}

// A row paid already, or outlet post-pay posted since the load: the box and
// no dialog.
void TestHai030Pay::refusalsOpenNoDialog()
{
    PayDay day;
    std::unique_ptr<TfrmHAI030> f(loaded("150", "150"));
    QCOMPARE(gridLockers(*f), QStringList{"150"});
    {
        ScriptScope script;
        script->expectInfo(kPaidRow);
        f->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QVERIFY(f->rgrGrid->hasFocus());
    }
    // The unit is given back first because loaded() builds the new screen before the assignment
    // destroys the old one, so for a moment both exist.
    f->bbtCancel->click();
    f = loaded("103", "103");
    // Posted after the load, so the database holds a bill the loaded grid knows nothing of.
    addPostPay(*day.db, "2002", "L0099", "103", 4000);
    {
        ScriptScope script;
        script->expectError(kPostPay);
        f->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // F7 is the button
    day.db->exec("DELETE FROM HA030MS WHERE BILL_NO = 'L0099'");
    {
        // With the late bill deleted the grid matches the database again, so the same loaded
        // screen now gets as far as the dialog.
        ScriptScope script;
        bool opened = false;
        script->onDialog(QStringLiteral("frmHZH120"), [&](QDialog&) {
            opened = true;
            return int(QDialog::Rejected);
        });
        QTest::keyClick(f->rgrGrid, Qt::Key_F7);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QVERIFY(opened);
    }
    QCOMPARE(day.db->count("HA050MS"), 0);
}

// Three approvals on the bill: the first slip, the settlement receipt, the
// other two slips; every number masked; the first amount with separators.
void TestHai030Pay::reprintPrintsReceiptBetweenTheSlips()
{
    PayDay day;
    day.recordApproval("103", "A0001", "4579721234567890", 120000);
    day.recordApproval("103", "A0002", "9410851234561234", 30000);
    day.recordApproval("103", "A0003", "5365101234569999", 20000);
    day.recordApproval("101", "A0009", "4579721234567890", 1000);   // another visit's bill
    std::unique_ptr<TfrmHAI030> f(loaded("103", "103"));
    ScriptScope script;
    f->bbtBillPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f->ReceiptReprint, QStringLiteral("Y"));
    const QList<PageModel>& prints = script->prints();
    // The order is part of the check here, unlike after a payment, where only card slips come out.
    QCOMPARE(layoutsOf(prints), (QStringList{"HAR033", "HAR032", "HAR033", "HAR033"}));
    const QHash<QString, QString> numbers = {{"A0001", "457972******7890"},
                                             {"A0002", "941085******1234"},
                                             {"A0003", "536510******9999"}};
    const QHash<QString, qint64> amounts = {{"A0001", 120000}, {"A0002", 30000}, {"A0003", 20000}};
    QStringList seen;
    // Index 1 is the receipt and is looked at separately. Which approval comes first is left open,
    // so the masked number and the amount are looked up by the approval number on the slip.
    for (int i : {0, 2, 3}) {
        const QString agree = text(prints[i], "qrlAgreeNo");
        seen << agree;
        QCOMPARE(text(prints[i], "qrlCardNo"), numbers.value(agree));
        QCOMPARE(text(prints[i], "qrlSup"), QStringLiteral("고객용"));
        const qint64 amount = amounts.value(agree);
        QVERIFY2(prints[i].page(0).textOf(QStringLiteral("qrlAgreeAmt"))
                     .startsWith(i == 0 ? rgFormatInt64(amount) : QString::number(amount)),
                 qPrintable(prints[i].page(0).textOf(QStringLiteral("qrlAgreeAmt"))));
        QCOMPARE(text(prints[i], "qrlComeDate"), QStringLiteral("2026-05-06"));
    }
    // The exact list also shows that A0009, which is on the bill of 101, was not printed.
    seen.sort();
    QCOMPARE(seen, (QStringList{"A0001", "A0002", "A0003"}));
    QCOMPARE(text(prints[1], "qrlLockerNo"), QStringLiteral("103"));
    QCOMPARE(text(prints[1], "qrlComeDate"), QStringLiteral("2026-05-06"));

    // without approvals only the receipt
    ScriptScope again;
    // 102 is in the same loaded unit but has no card on its bill, so the reprint must follow the
    // current row and not the visit searched for.
    f->rgrGrid->setCurrentCell(rowOf(*f, "102"), G::colLockerNo);
    f->bbtBillPrint->click();
    QCOMPARE(layoutsOf(again->prints()), QStringList{"HAR032"});
    QCOMPARE(text(again->prints()[0], "qrlLockerNo"), QStringLiteral("102"));
}

void TestHai030Pay::cashReceiptAndPostPayDetailsOfTheRow()
{
    PayDay day;
    // Searched by 101 with 102 as the current row, so that the two dialogs show which of the two
    // visits each of them takes.
    std::unique_ptr<TfrmHAI030> f(loaded("101", "102"));
    {
        ScriptScope script;
        QStringList got;
        script->onDialog(QStringLiteral("frmHZH180"), [&](QDialog& dlg) {
            auto& d = static_cast<TfrmHZH180&>(dlg);
            got = {d.UpjangCode, d.LockerNo, d.LockerSeq, d.SaleDate, d.PosNo, d.BillNo, d.ComeName, d.ComeCourse,
                   d.ComeTime, d.CallKind};
            return int(QDialog::Rejected);
        });
        f->bbtCash->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        // The bill number handed over is locker 102 and sequence 1, "1021", without the letter
        // that card approvals carry. The fields are compared out here because QCOMPARE cannot
        // return from a handler that returns int.
        QCOMPARE(got, (QStringList{"2001", "102", "1", kDay, "01", "1021", "이도윤", f->wlbComeCourse->text(),
                                   f->wlbComeTime->text(), ""}));
        QVERIFY(f->rgrGrid->hasFocus());
    }
    {
        ScriptScope script;
        QStringList got;
        script->onDialog(QStringLiteral("frmHZH160"), [&](QDialog& dlg) {
            auto& d = static_cast<TfrmHZH160&>(dlg);
            got = {d.PayUnit, d.SaleDate, d.LockerNo, d.LockerSeq};
            return int(QDialog::Rejected);
        });
        f->bbtHubulDetailA->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        // the searched visit, not the current row
        QCOMPARE(got, (QStringList{"A", kDay, "101", "1"}));
    }
}

void TestHai030Pay::usageReceiptByPayUnit_data()
{
    QTest::addColumn<int>("payUnit");
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("className");
    QTest::newRow("team") << 0 << "101" << "TfrmHAR035";
    QTest::newRow("pay locker") << 1 << "102" << "TfrmHAR036";
    QTest::newRow("event") << 2 << "201" << "TfrmHAR037";
}

void TestHai030Pay::usageReceiptByPayUnit()
{
    QFETCH(int, payUnit);
    QFETCH(QString, locker);
    QFETCH(QString, className);
    PayDay day;
    std::unique_ptr<TfrmHAI030> f(loaded(locker, locker, payUnit));
    QCOMPARE(f->cboPayUnit->currentIndex(), payUnit);
    const auto windows = [] {
        QList<TReportWindow*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<TReportWindow*>(w))
                out << r;
        return out;
    };
    // Report windows that are open already are noted first, so only the one opened by the click is
    // counted.
    const QList<TReportWindow*> before = windows();
    ScriptScope script;
    // These boxes may come up or not, and the script is not verified: the test is about which
    // window opens and with which parameters.
    script->allow(QStringLiteral("process"));
    script->allow(QStringLiteral("error"));
    f->sbtBillPrint->click();
    QList<TReportWindow*> opened;
    for (TReportWindow* w : windows())
        if (!before.contains(w))
            opened << w;
    QCOMPARE(opened.size(), 1);
    // Takes ownership, so the window is deleted at the end of each data row, before the screen.
    const std::unique_ptr<TReportWindow> window(opened.first());
    QCOMPARE(QString::fromLatin1(window->metaObject()->className()), className);
    QCOMPARE(window->ReportParams, QStringLiteral("/rp [%1] [%2] [1]").arg(kDay, locker));
}

// The team's amounts previewed with this screen's footers and the date line.
void TestHai030Pay::teamAmountsPreview()
{
    PayDay day;
    std::unique_ptr<TfrmHAI030> f(loaded("101", "101"));
    ScriptScope script;
    f->sbtviewprint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 0);
    QCOMPARE(script->previews().size(), 1);
    const PageModel& p = script->previews()[0];
    QCOMPARE(text(p, "qrlCondition"), QStringLiteral("영업일자 :  2026-05-06 ") + f->wlbYoil->text());
    // An empty label would match a condition line that lacks the weekday, so the label must hold
    // text for the comparison above to mean anything.
    QVERIFY(!f->wlbYoil->text().isEmpty());
    int c = 1;
    // The labels qrlSum1 to qrlSum5 follow the order of these columns. A sum of zero is expected
    // as an empty label, not as "0".
    for (int col : {G::colPayEntrAmt, G::colPayCartAmt, G::colPayRentAmt, G::colPayHublAmt, G::colPayTotAmt}) {
        const qint64 sum = rgParseInt64(f->rgrGrid->footerText(col));
        QCOMPARE(text(p, qPrintable(QStringLiteral("qrlSum") + QString::number(c++))),
                 sum ? rgFormatInt64(sum) : QString());
    }
    // Guards against a comparison of nothing but blanks, and makes sure that at least one sum is
    // large enough to need a separator.
    QVERIFY(rgParseInt64(f->rgrGrid->footerText(G::colPayTotAmt)) > 1000);
    // the team's visits listed
    QCOMPARE(p.page(0).countOf(QStringLiteral("qrdLOCKER_NO")), 3);
}

// The remark goes to every visit of the tee slot, keyed by course side and
// the four digits of the tee time.
void TestHai030Pay::remarkOfTheTeeSlot_data()
{
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("ioGubun");
    QTest::newRow("IN at 07:32") << "IC" << "0732" << "IC";
    QTest::newRow("OUT at 07:32") << "OC" << "0732" << "OC";
}

void TestHai030Pay::remarkOfTheTeeSlot()
{
    QFETCH(QString, course);
    QFETCH(QString, time);
    QFETCH(QString, ioGubun);
    PayDay day;
    // Both visits share the course and the tee time. Only 301 is loaded below, yet the remark has
    // to reach 302 as well.
    addVisit(*day.db, {"301", course, time, "1", "한지민"}, 1);
    addVisit(*day.db, {"302", course, time, "1", "윤서연"}, 2);
    addLine(*day.db, greenFee("301", "D", 150000));
    addLine(*day.db, greenFee("302", "D", 150000));
    QList<QHash<QString, QString>> calls;
    ProcedureDef def = standins::procedure(QStringLiteral("PR_HAI030_07"));
    def.body = [&calls, body = def.body](QSqlDatabase& db, const QHash<QString, QString>& in,
                                         QHash<QString, QString>& out) {
        calls << in;
        body(db, in, out);
    };
    ProcedureRegistry::Override spy(def);

    std::unique_ptr<TfrmHAI030> f(loaded("301", "301"));
    // The screen shows "0732" as "07:32", while the procedure must still get the four digits
    // without the colon.
    QCOMPARE(f->wlbComeTime->text(), time.left(2) + u':' + time.mid(2));
    hai010::typeInto(f->edt_Remaks, QStringLiteral("우천 지연"));
    ScriptScope script;
    f->bbt_RemarkSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].value("ASALE_DATE"), kDay);
    QCOMPARE(calls[0].value("AIO_GUBUN"), ioGubun);
    QCOMPARE(calls[0].value("ACOME_TIME"), time);
    QCOMPARE(calls[0].value("AREMARKS"), QStringLiteral("우천 지연"));
    QCOMPARE(day.db->scalar("SELECT COUNT(*) FROM HA010MS WHERE SALE_DATE = :D AND REMARKS = :R",
                            {{"D", kDay}, {"R", QStringLiteral("우천 지연")}})
                 .toInt(),
             2);
    // The save has to close its transaction on success as well as after an error.
    QVERIFY(!day.db->dm().inTransaction());
}

void TestHai030Pay::remarkFailureStoresNothing()
{
    PayDay day;
    ProcedureDef def = standins::procedure(QStringLiteral("PR_HAI030_07"));
    // Runs the real body first and throws afterwards, so the remark is already written when the
    // error comes. Only a rollback can bring the count below to 0, unlike the failing payment,
    // whose body writes nothing.
    def.body = [body = def.body](QSqlDatabase& db, const QHash<QString, QString>& in, QHash<QString, QString>& out) {
        body(db, in, out);
        throw DbError(QStringLiteral("연결이 끊어졌습니다"));
    };
    ProcedureRegistry::Override failing(def);
    std::unique_ptr<TfrmHAI030> f(loaded("101", "101"));
    hai010::typeInto(f->edt_Remaks, QStringLiteral("비고"));
    ScriptScope script;
    script->expectError(kSaveFailed + QStringLiteral("연결이 끊어졌습니다"));
    f->bbt_RemarkSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(day.db->scalar("SELECT COUNT(*) FROM HA010MS WHERE REMARKS = :R", {{"R", QStringLiteral("비고")}}).toInt(),
             0);
    QVERIFY(!day.db->dm().inTransaction());
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestHai030Pay)
#include "tst_hai030_pay.moc"
