// The cash-receipt dialog against the stand-in terminal service: what it
// lets the clerk issue and cancel, the rows and slips that follow, a row
// that cannot be stored taken back at the terminal, the prepaid card sold
// beside a receipt in a transaction of its own, the history and its keys.
#include "support/StandIns.h"
#include "CardEngine.h"
#include "CashReceipt.h"
#include "HZH180.h"
#include "KscatLayout.h"

#include "support/CardTerminalFixture.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"

#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfRuntime.h"
#include "IniFile.h"
#include "ProcedureRegistry.h"
#include "ResortDb.h"
#include "Routines.h"
#include "Runtime.h"
#include "cardterm/CardTermClient.h"
#include "cardterm/CardTermSettings.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace cardtest;

namespace {

// The visit's rows, the receipts recorded in advance and the dialog opened by openDialog share
// this date and bill. If one of them used another key, the dialog would find nothing to work on.
const QString kDate = QStringLiteral("20250301");
const QString kBill = QStringLiteral("1011");
const QString kOverIssuable = QStringLiteral("현금 영수증 발행가능한 금액보다 많은 금액을 입력하였습니다!");
const QString kSavedAfterApproval =
    QStringLiteral("현금영수증 승인후 데이타 저장시 오류가 발생되었습니다.\r\r데이타가 저장되지 못한 관계로 승인취소 요청을 합니다.");
// Sixteen characters, the length the dialog accepts. Tests take left(15) of it to get a number one
// character short.
const QString kPrepaidCard = QStringLiteral("9410001234567890");
const QString kNotItsAmount = QStringLiteral("선택한 영수증 금액과 다른 금액은 취소할수 없습니다!");
const QString kAlreadyCancelled = QStringLiteral("이미 취소된 영수증입니다!");
const QString kCancellationChosen = QStringLiteral("취소 영수증은 다시 취소할수 없습니다!");

using Params = QHash<QString, QString>;

// Returned by value, so a test can wrap or replace the body of its own copy before registering it
// as an override.
ProcedureDef standIn(const QString& name)
{
    return standins::procedure(name);
}

// Cuts one fixed-width field out of a telegram. The padding stays in the result, so callers
// comparing text trim it first. A telegram too short for the field gives a short or empty result,
// which fails the comparison instead of reading past the end.
QByteArray field(const QByteArray& telegram, kscat::Field f)
{
    return telegram.mid(f.offset(), f.width);
}

// The form in which the telegram carries amounts: twelve digits with leading zeros, so 20000
// becomes 000000020000. A longer number would be left at its full length, not cut.
QByteArray amount12(qint64 n)
{
    return QByteArray::number(n).rightJustified(12, '0');
}

// Program folder = gExePath with the stand-in terminal in it; requests and
// replies recorded on the way.
struct Desk {
    TestRuntime runtime;
    ProgramFolder folder;
    // One entry per call to the terminal, in order. sent and replies grow together, so the same
    // index in both means the same exchange. They are declared before recorder because its lambda
    // writes to them.
    QList<QByteArray> sent;
    QList<QByteArray> replies;
    // Forwards each call unchanged to the real client and keeps a copy of both directions. A call
    // that returns zero or less still adds an empty reply, otherwise later replies would slip out
    // of step with sent.
    KscatEntryOverride recorder{[this](char* reply, const char* address, int port, const char* telegram, int length,
                                       int reserved, int timeoutMs) {
        sent.append(QByteArray(telegram, length));
        const int n = cardterm::KSCATApproval(reply, address, port, telegram, length, reserved, timeoutMs);
        replies.append(n > 0 ? QByteArray(reply, n) : QByteArray());
        return n;
    }};
    // These globals outlive a single test, so each Desk sets them itself. The prepaid pair is
    // emptied here, so a test that wants a prepaid card must fill it after its Bill is built.
    Desk()
    {
        gExePath = folder.path();
        gCardTid = QStringLiteral("DEMO0001");
        gSignPadPort = 0;
        gPrepaidCardNo.clear();
        gPrepaidAmt.clear();
    }
    // Leaves no terminal number or prepaid card behind for the next test or data row.
    ~Desk()
    {
        gCardTid.clear();
        gPrepaidCardNo.clear();
        gPrepaidAmt.clear();
    }
    // The number the terminal gave in exchange i, counted from zero over approvals and
    // cancellations alike. That exchange must have taken place, since at() asserts on a missing
    // index.
    QString approvalNo(int i) const { return QString::fromLatin1(field(replies.at(i), kscat::RepApprovalNo)).trimmed(); }
};

// One visit (locker 101, sequence 1) that paid 30,000 in cash, the receipt
// kinds, and the terminal with its script.
struct Bill {
    // The order of the members matters: desk owns the folder the terminal is started with, so it
    // is built first. Destruction runs the other way, and the terminal goes before its folder.
    Desk desk;
    TestDb db;
    std::unique_ptr<Terminal> terminal;

    // actions is the script of answers given to the terminal, one for each request in turn. cash
    // is what the visit paid, and the ceiling for receipts issued at the desk.
    explicit Bill(const QStringList& actions = {}, qint64 cash = 30000)
    {
        db.setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("test-key"));
        // SORT_SEQ puts N first and Y second, so index 0 of the kind combo is the business receipt
        // and index 1 the personal one. The tests address the kinds by these indexes.
        db.insert("ZX010MS", {{"HEAD", "Z0017"}, {"DETAIL", "N"}, {"DETAIL_NAME", "사업자"}, {"ITEM2", "지출증빙"},
                              {"SORT_SEQ", "1"}});
        db.insert("ZX010MS", {{"HEAD", "Z0017"}, {"DETAIL", "Y"}, {"DETAIL_NAME", "개인"}, {"ITEM2", "소득공제"},
                              {"SORT_SEQ", "2"}});
        // The cash payment the receipts are measured against. With the default 30,000 and one
        // receipt of 10,000, the dialog has 20,000 left to issue.
        db.insert("HA050MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"}, {"PAY_SEQ", "1"},
                              {"PAY_CODE", "110"}, {"PAY_AMT", QString::number(cash)}});
        terminal = std::make_unique<Terminal>(desk.folder, actions);
    }

    // A receipt recorded earlier (not through this terminal).
    void addReceipt(qint64 amount, const QString& agreeNo, const QString& identity = QStringLiteral("0100001234"),
                    const QString& individualYn = QStringLiteral("Y"))
    {
        ScriptScope quiet;
        QString seq;
        // A failing QVERIFY inside a helper only leaves the helper. The failure is recorded, but
        // the calling test runs on.
        QVERIFY(SaveCashReceipt(kDate, kGolfUpjangCode, kGolfPosCode, kBill, "Y", "Y", individualYn, identity,
                                QString::number(amount), agreeNo, kDate, QString(), seq));
    }

    // Its cancellation recorded earlier under the terminal's number agreeNo,
    // naming the receipt orgAgreeNo.
    void addCancellation(qint64 amount, const QString& agreeNo, const QString& orgAgreeNo)
    {
        ScriptScope quiet;
        QString seq;
        // Differs from addReceipt in the second flag, N in place of Y, and in the original number
        // handed over. The amount is passed positive, as for the receipt itself.
        QVERIFY(SaveCashReceipt(kDate, kGolfUpjangCode, kGolfPosCode, kBill, "Y", "N", "Y", "0100001234",
                                QString::number(amount), agreeNo, kDate, orgAgreeNo, seq));
    }

    // Counts approvals and cancellations together, so a receipt issued and then cancelled makes
    // two.
    int receipts() { return db.count("IA035MS"); }

    // Each approval as the records hold it: "number amount L" while live,
    // "C" once a cancellation row names it (ORG_AGREE_NO) for its whole
    // amount; each cancellation so paired "cancellation number of approval
    // amount" under the terminal's own number; one that pairs with no
    // approval so is listed as unpaired.
    QStringList recorded()
    {
        QStringList out;
        SqlQuery q;
        // PAIRED looks for a row of the same bill with the other AGREE_YN and exactly the negated
        // amount, linked through the cancellation's ORG_AGREE_NO. The two OR branches follow that
        // link from either side, so 10,000 and its -10,000 both count as paired. Against a row of
        // -4,000 the approval would stay live and the cancellation unpaired.
        q.setSql(QStringLiteral(
            "SELECT A.AGREE_YN, A.AGREE_NO, A.ORG_AGREE_NO, A.AGREE_AMT,"
            "       (SELECT COUNT(*) FROM IA035MS P WHERE P.BILL_NO = A.BILL_NO AND P.AGREE_YN <> A.AGREE_YN"
            "           AND P.AGREE_AMT = -A.AGREE_AMT"
            "           AND ((A.AGREE_YN = 'Y' AND P.ORG_AGREE_NO = A.AGREE_NO)"
            "             OR (A.AGREE_YN = 'N' AND P.AGREE_NO = A.ORG_AGREE_NO))) AS PAIRED"
            "  FROM IA035MS A WHERE A.BILL_NO = :BILL_NO ORDER BY A.PAY_SEQ"));
        q.setParam(QStringLiteral("BILL_NO"), kBill);
        q.open();
        for (; !q.eof(); q.next()) {
            const bool paired = q.field(QStringLiteral("PAIRED")).toInt() > 0;
            const QString no = q.field(QStringLiteral("AGREE_NO"));
            const QString amt = q.field(QStringLiteral("AGREE_AMT"));
            // A cancellation is stored negative but written positive here: -10000 comes out as
            // 10000, the way the journal has it. Only then can the two lists be compared as text.
            if (q.field(QStringLiteral("AGREE_YN")) == QLatin1String("Y"))
                out << no + u' ' + amt + (paired ? QStringLiteral(" C") : QStringLiteral(" L"));
            else
                out << (paired ? QString() : QStringLiteral("unpaired ")) + QStringLiteral("cancellation ") + no
                           + QStringLiteral(" of ") + q.field(QStringLiteral("ORG_AGREE_NO")) + u' '
                           + QString::number(-amt.toLongLong());
        }
        q.close();
        // Sorted by text here and in journal(), so the comparison does not depend on the order in
        // which either side holds its entries.
        out.sort();
        return out;
    }

    // The same as the terminal's journal has it; a cancellation for another
    // amount than its approval's is listed on its own.
    QStringList journal()
    {
        // Approval number to amount, filled while reading so that cancellations can be checked
        // against it afterwards.
        QHash<QString, qint64> amounts;
        QStringList out, cancellations;
        for (const QByteArray& line : readFile(desk.folder.file(QStringLiteral("journal"))).split('\n')) {
            // Tab-separated fields. Comment lines, lines with fewer than eight fields and entries
            // of a kind other than HK are skipped. The empty piece after the last newline drops
            // out the same way, and the size test comes before any field is indexed.
            const QList<QByteArray> f = line.split('\t');
            if (line.startsWith('#') || f.size() < 8 || f[2] != "HK")
                continue;
            const QString no = QString::fromLatin1(f[0]);
            // For an X line, field 7 names the approval taken back. On other lines field 6 is the
            // state and is printed as it stands, so it has to read L or C for the list to equal
            // recorded().
            if (f[6] == "X") {
                cancellations << QString::fromLatin1(f[7]) + u' ' + QString::fromLatin1(f[5]);
                out << QStringLiteral("cancellation ") + no + QStringLiteral(" of ") + QString::fromLatin1(f[7]) + u' '
                           + QString::fromLatin1(f[5]);
            } else {
                amounts.insert(no, f[5].toLongLong());
                out << no + u' ' + QString::fromLatin1(f[5]) + u' ' + QString::fromLatin1(f[6]);
            }
        }
        // Run after the whole journal is read, when all the approvals are known. A cancellation of
        // 4,000 for an approval of 10,000 adds an entry that recorded() never produces, so
        // comparing the lists fails. One naming an unknown approval is looked up as 0 and is
        // listed as well.
        for (const QString& c : cancellations)
            if (amounts.value(c.section(u' ', 0, 0)) != c.section(u' ', 1).toLongLong())
                out << QStringLiteral("partial cancellation of ") + c;
        out.sort();
        return out;
    }
};

// Fills in what a caller would set and returns the dialog unshown, so a test can still choose the
// page first. callKind R stands for the call from payment, empty for the desk. cashAmt counts only
// with R: the desk row of startingAmount passes 12,000 and still expects 20,000.
std::unique_ptr<TfrmHZH180> openDialog(const QString& callKind = QString(), const QString& cashAmt = QString())
{
    std::unique_ptr<TfrmHZH180> d(createForm<TfrmHZH180>());
    d->UpjangCode = kGolfUpjangCode;
    d->LockerNo = QStringLiteral("101");
    d->LockerSeq = QStringLiteral("1");
    d->SaleDate = kDate;
    d->PosNo = kGolfPosCode;
    d->BillNo = kBill;
    d->ComeName = QStringLiteral("김민준");
    d->ComeCourse = QStringLiteral("IN");
    d->ComeTime = QStringLiteral("0730");
    d->CallKind = callKind;
    d->CashAmt = cashAmt;
    return d;
}

// All texts of the first page of print i in one string, for contains() checks where the label's
// name does not matter. The print must exist, as at() asserts otherwise.
QString pageTexts(const ScriptedInteraction& script, int i)
{
    return script.prints().at(i).page(0).texts().join(u'|');
}

} // namespace

// QtTest runs the private slots in the order declared, and a slot with a _data partner once for
// each of its rows. Each run builds its own Bill, so no test depends on what an earlier one
// stored.
class TestHzh180 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void issuesWhatTheCashStillCovers();
    void startingAmount_data();
    void startingAmount();
    void paymentCallIsNotCheckedAgainstTheBase();
    void smallAmountCarriesItsVat();
    void kindAndIdentity_data();
    void kindAndIdentity();
    void approveRefusals_data();
    void approveRefusals();
    void refusedApprovalResetsThePage();
    void unstoredReceiptIsTakenBack_data();
    void unstoredReceiptIsTakenBack();
    void cancelStoresTheNegativeRowAndStaysOpen();
    void cancelRefusals_data();
    void cancelRefusals();
    void cancelTakesBackTheWholeReceiptChosen_data();
    void cancelTakesBackTheWholeReceiptChosen();
    void prepaidCardBesideTheReceipt_data();
    void prepaidCardBesideTheReceipt();
    void historyShowsMaskedIdentities();
    void reprint();
    void keys();
};

// Registers the two procedures once for the whole run; tests that need a fault lay an override on
// top for their own scope. If a check fails here, QtTest does not run the test functions, so a
// missing terminal program shows up as one clear message.
void TestHzh180::initTestCase()
{
    QVERIFY2(QFile::exists(standInProgram()), qPrintable(standInProgram() + QStringLiteral(" is not built")));
    installFontSubstitutions();
    ProcedureRegistry::add(standIn(QStringLiteral("PR_DZM000_20")));
    ProcedureRegistry::add(standIn(QStringLiteral("PR_HZH180_01")));
}

// 30,000 in cash with 10,000 receipted: 20,000 is what is left, 20,001 is
// refused before the terminal hears of it, 20,000 is issued, stored,
// printed for the customer, and the dialog closes with it for its caller.
void TestHzh180::issuesWhatTheCashStillCovers()
{
    Bill b;
    // Asked for in the tests that expect a request to go out, so a terminal that did not start is
    // reported here and not as a puzzling refusal later.
    QVERIFY(b.terminal->port() > 0);
    // Takes PAY_SEQ 1, which is why the receipt issued further down reports 2 to the caller.
    b.addReceipt(10000, QStringLiteral("C9000001"));
    std::unique_ptr<TfrmHZH180> d = openDialog();
    ScriptScope script;
    d->show();
    QCOMPARE(d->windowTitle(), QStringLiteral("현금영수증"));
    QVERIFY(!d->bbtOK->isVisible());
    QCOMPARE(d->AG_CASH_AMT->value(), qint64(20000));
    QCOMPARE(d->AGC_CASH_AMT->value(), qint64(10000));
    QCOMPARE(d->AG_TwoTrack->text(), QStringLiteral("0100001234"));
    QCOMPARE(d->cboIndividual->itemIndex(), 1);
    QCOMPARE(d->rgrSummary->memModel()->rowCount(), 1);

    // The expectation has to be in place before the click, because click() returns only after the
    // dialog has shown its box and had it answered.
    script->expectInfo(kOverIssuable);
    d->AG_CASH_AMT->setValue(20001);
    d->bbt_Agree_OK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(b.desk.sent.isEmpty());
    QVERIFY(d->isVisible());
    // The dialog's own focusWidget() is asked, not the application's. It names the child that has
    // the focus within the window even when that window is not active.
    QCOMPARE(d->focusWidget(), d->AG_CASH_AMT);

    // The limit itself must pass: 30,000 paid less 10,000 receipted is exactly 20,000, while
    // 20,001 was one too many.
    d->AG_CASH_AMT->setValue(20000);
    d->bbt_Agree_OK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(b.desk.sent.size(), 1);
    const QByteArray& t = b.desk.sent.first();
    QCOMPARE(field(t, kscat::ReqKind), QByteArray("HK"));
    QCOMPARE(field(t, kscat::ReqType), QByteArray("0200"));
    QCOMPARE(field(t, kscat::ReqAmount), amount12(20000));
    // Compared with the program's own calculation, so this proves only that its result reaches the
    // telegram. smallAmountCarriesItsVat checks the split against fixed numbers.
    QCOMPARE(field(t, kscat::ReqVat), amount12(CashReceiptVat(20000)));
    QVERIFY(field(t, kscat::ReqInput).startsWith("0100001234"));   // the default goes out as typed

    QCOMPARE(b.receipts(), 2);
    // Read from the recorded reply and then used to find the row, which proves that the number
    // stored is the one the terminal gave.
    const QString agreeNo = b.desk.approvalNo(0);
    QCOMPARE(b.db.scalar("SELECT AGREE_AMT FROM IA035MS WHERE AGREE_NO = :N", {{"N", agreeNo}}), QStringLiteral("20000"));
    // CARD_NO is read through FN_ZA010MS_04, which gives the identity back in readable form. The
    // tests do not compare the raw column.
    QCOMPARE(b.db.scalar("SELECT FN_ZA010MS_04(CARD_NO) FROM IA035MS WHERE AGREE_NO = :N", {{"N", agreeNo}}),
             QStringLiteral("0100001234"));
    // 10,000 from before plus the 20,000 just issued: the cash is now fully receipted.
    QCOMPARE(GetCashReceiptAmt(kDate, kGolfUpjangCode, kGolfPosCode, kBill), qint64(30000));

    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->prints().first().page(0).textOf(QStringLiteral("qrlSup")), QStringLiteral("고객용"));
    QVERIFY(pageTexts(*script, 0).contains(agreeNo));

    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(d->IssuedPaySeq, QStringLiteral("2"));
    QCOMPARE(d->IssuedAgreeNo, agreeNo);
    QCOMPARE(d->IssuedAgreeDate.size(), 8);
    QCOMPARE(d->IssuedAmt, QStringLiteral("20000"));
    QCOMPARE(d->IssuedIdNo, QStringLiteral("0100001234"));
    QCOMPARE(d->IssuedIndividualYn, QStringLiteral("Y"));
}

// From payment with a full prepaid card number and an amount, the dialog proposes nine tenths of
// the prepaid amount: 30,000 gives 27,000. Neither the cash passed in nor the receipt already
// recorded plays a part.
void TestHzh180::startingAmount_data()
{
    QTest::addColumn<QString>("callKind");
    QTest::addColumn<QString>("prepaidCardNo");
    QTest::addColumn<QString>("prepaidAmt");
    QTest::addColumn<QString>("cashAmt");
    QTest::addColumn<qint64>("amount");
    // 30,000 in cash, 10,000 receipted already
    QTest::newRow("payment, prepaid 30,000") << "R" << kPrepaidCard << "30000" << "30000" << qint64(27000);
    // Nine tenths of 55,555 is 49,999.5; the fraction is dropped, not rounded up.
    QTest::newRow("payment, prepaid 55,555") << "R" << kPrepaidCard << "55555" << "30000" << qint64(49999);
    // With a card but a zero amount the result is neither the 5,000 passed in nor the 20,000 left,
    // but 30,000, equal to the visit's cash with nothing taken off.
    QTest::newRow("payment, prepaid card without amount") << "R" << kPrepaidCard << "0" << "5000" << qint64(30000);
    QTest::newRow("payment, cash only") << "R" << QString() << QString() << "12000" << qint64(12000);
    // One character short, so it does not count as a prepaid card and the cash passed by payment
    // is used.
    QTest::newRow("payment, 15-character card") << "R" << kPrepaidCard.left(15) << "30000" << "12000" << qint64(12000);
    // Opened from the desk, the dialog ignores both the prepaid card and the cash passed in:
    // 30,000 less 10,000 gives 20,000.
    QTest::newRow("desk") << QString() << kPrepaidCard << "30000" << "12000" << qint64(20000);
}

void TestHzh180::startingAmount()
{
    QFETCH(QString, callKind);
    QFETCH(QString, prepaidCardNo);
    QFETCH(QString, prepaidAmt);
    QFETCH(QString, cashAmt);
    QFETCH(qint64, amount);
    Bill b;
    b.addReceipt(10000, QStringLiteral("C9000001"));
    // Set after the Bill, whose Desk empties these globals, and before the dialog is opened and
    // shown. Any earlier and the prepaid rows would run without a card.
    gPrepaidCardNo = prepaidCardNo;
    gPrepaidAmt = prepaidAmt;
    std::unique_ptr<TfrmHZH180> d = openDialog(callKind, cashAmt);
    ScriptScope script;
    d->show();
    QCOMPARE(d->AG_CASH_AMT->value(), amount);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The settlement payment knows what it took in cash: no check against the base.
void TestHzh180::paymentCallIsNotCheckedAgainstTheBase()
{
    Bill b;
    QVERIFY(b.terminal->port() > 0);
    // 5,000 more than the 30,000 on record. Opened from the desk, the same amount would bring up
    // the over-issue box and send nothing.
    std::unique_ptr<TfrmHZH180> d = openDialog(QStringLiteral("R"), QStringLiteral("35000"));
    ScriptScope script;
    d->show();
    QCOMPARE(d->AG_CASH_AMT->value(), qint64(35000));
    d->bbt_Agree_OK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(b.desk.sent.size(), 1);
    QCOMPARE(field(b.desk.sent.first(), kscat::ReqAmount), amount12(35000));
    QCOMPARE(b.receipts(), 1);
}

void TestHzh180::smallAmountCarriesItsVat()
{
    Bill b;
    QVERIFY(b.terminal->port() > 0);
    // 110 splits evenly into 100 of supply and 10 of VAT, so the expected fields can be written
    // out as plain numbers, with no rounding to argue about.
    std::unique_ptr<TfrmHZH180> d = openDialog(QStringLiteral("R"), QStringLiteral("110"));
    ScriptScope script;
    d->show();
    d->bbt_Agree_OK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(b.desk.sent.size(), 1);
    const QByteArray& t = b.desk.sent.first();
    QCOMPARE(field(t, kscat::ReqAmount), amount12(110));
    QCOMPARE(field(t, kscat::ReqVat), amount12(10));
    QCOMPARE(field(t, kscat::ReqSupply), amount12(100));
    QCOMPARE(b.db.scalar("SELECT AGREE_AMT FROM IA035MS"), QStringLiteral("110"));
}

// The kind digit is not the combo index: business is index 0 but sends 01, personal is index 1 and
// sends 00. In the last row the space, star, plus sign and letter are dropped and only the digits
// 0101234 remain.
void TestHzh180::kindAndIdentity_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kindIndex");
    QTest::addColumn<QString>("identity");   // sent, shown and stored
    QTest::addColumn<QString>("individualYn");
    QTest::addColumn<QByteArray>("usage");   // approve digit + kind digit
    QTest::newRow("personal, default") << "0100001234" << 1 << "0100001234" << "Y" << QByteArray("00");
    QTest::newRow("business") << "1234567890" << 0 << "1234567890" << "N" << QByteArray("01");
    QTest::newRow("typed with marks") << " *0101234+A" << 1 << "0101234" << "Y" << QByteArray("00");
}

void TestHzh180::kindAndIdentity()
{
    QFETCH(QString, typed);
    QFETCH(int, kindIndex);
    QFETCH(QString, identity);
    QFETCH(QString, individualYn);
    QFETCH(QByteArray, usage);
    Bill b;
    QVERIFY(b.terminal->port() > 0);
    std::unique_ptr<TfrmHZH180> d = openDialog();
    ScriptScope script;
    d->show();
    // Typed after show(), when the dialog has put in its starting values. The tests below keep to
    // the same order.
    d->AG_TwoTrack->setText(typed);
    d->cboIndividual->setItemIndex(kindIndex);
    d->AG_CASH_AMT->setValue(5000);
    d->bbt_Agree_OK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(b.desk.sent.size(), 1);
    const QByteArray& t = b.desk.sent.first();
    // The cleaned identity has to agree in three places: in the telegram here, in the stored row
    // and in what the caller is handed below.
    QCOMPARE(field(t, kscat::ReqInput).trimmed(), identity.toLatin1());
    QCOMPARE(field(t, kscat::ReqInstalment), usage);
    QCOMPARE(b.db.scalar("SELECT FN_ZA010MS_04(CARD_NO) FROM IA035MS"), identity);
    QCOMPARE(b.db.scalar("SELECT INDIVIDUAL_YN FROM IA035MS"), individualYn);
    QCOMPARE(d->IssuedIdNo, identity);
}

void TestHzh180::approveRefusals_data()
{
    QTest::addColumn<QString>("cardNo");   // ticks the prepaid card when set
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("focus");
    // 5,000 is well within the 20,000 left, so the card number is the only thing that can be
    // refused in this row.
    QTest::newRow("15-character prepaid card")
        << kPrepaidCard.left(15) << qint64(5000) << "선불카드가 올바르게 입력되지 않았습니다. 확인바랍니다.!"
        << "edtSunbulCardNo";
    QTest::newRow("above what is left") << QString() << qint64(20001) << kOverIssuable << "AG_CASH_AMT";
    QTest::newRow("nothing") << QString() << qint64(0) << "영수증 발행 금액을 입력해주세요!" << "AG_CASH_AMT";
}

void TestHzh180::approveRefusals()
{
    QFETCH(QString, cardNo);
    QFETCH(qint64, amount);
    QFETCH(QString, box);
    QFETCH(QString, focus);
    Bill b;
    b.addReceipt(10000, QStringLiteral("C9000001"));
    std::unique_ptr<TfrmHZH180> d = openDialog();
    ScriptScope script;
    d->show();
    if (!cardNo.isEmpty()) {
        // The prepaid fields are hidden until the box is ticked. The amount is set after this
        // step, so ticking cannot alter the value under test.
        d->chk_SunbulChk->click();
        QVERIFY(d->edtSunbulCardNo->isVisible());
        d->edtSunbulCardNo->setText(cardNo);
    }
    d->AG_CASH_AMT->setValue(amount);
    script->expectInfo(box);
    d->bbt_Agree_OK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(b.desk.sent.isEmpty());
    QVERIFY(d->isVisible());
    QCOMPARE(d->focusWidget()->objectName(), focus);
    // The one row is the receipt added at the start. Nothing was issued, and no prepaid card was
    // written to IA050MS.
    QCOMPARE(b.receipts(), 1);
    QCOMPARE(b.db.count("IA050MS"), 0);
}

// After a refusal the page is as it opened: the default identity, the
// second kind, the amount still issuable.
void TestHzh180::refusedApprovalResetsThePage()
{
    // The terminal's message comes in two parts divided by a bar, and the dialog shows each part
    // on a line of its own.
    Bill b({QStringLiteral("decline 8002 한도초과|잔액부족")});
    QVERIFY(b.terminal->port() > 0);
    b.addReceipt(10000, QStringLiteral("C9000001"));
    std::unique_ptr<TfrmHZH180> d = openDialog();
    ScriptScope script;
    d->show();
    // All three fields are moved away from their defaults, since a field left alone would pass the
    // reset checks below without having been reset.
    d->AG_TwoTrack->setText(QStringLiteral("01012345678"));
    d->cboIndividual->setItemIndex(0);
    d->AG_CASH_AMT->setValue(5000);
    script->expectError(QStringLiteral("현금영수증 승인 실패 하였습니다.\r한도초과\r잔액부족"));
    d->bbt_Agree_OK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Unlike the refusals above, this one comes from the terminal, so a request did go out. The
    // dialog must then be ready for a second try without being reopened.
    QCOMPARE(b.desk.sent.size(), 1);
    QVERIFY(d->isVisible());
    QCOMPARE(d->AG_TwoTrack->text(), QStringLiteral("0100001234"));
    QCOMPARE(d->cboIndividual->itemIndex(), 1);
    QCOMPARE(d->AG_CASH_AMT->value(), qint64(20000));
    QVERIFY(d->AG_CASH_AMT->isEnabled());
    QVERIFY(d->bbt_Agree_OK->isEnabled());
    QVERIFY(d->pan_Agree_Ok->isHidden());
    QCOMPARE(d->focusWidget(), d->AG_CASH_AMT);
    QCOMPARE(b.receipts(), 1);
    QVERIFY(d->IssuedPaySeq.isEmpty());
}

// Each box is written as its kind, a colon and its text. The order is that of the events: the
// failed save, the notice that the approval will be withdrawn, then the outcome of the withdrawal.
void TestHzh180::unstoredReceiptIsTakenBack_data()
{
    QTest::addColumn<QString>("fault");          // "refusal" or "error"
    QTest::addColumn<QString>("cancelAction");   // the terminal's answer to the cancellation
    QTest::addColumn<QStringList>("boxes");      // kind:text, in order
    const QString refused = QStringLiteral("error:오류가 발생되었습니다.\r\r이미 등록된 현금영수증입니다");
    const QString failed = QStringLiteral("error:오류가 발생되었습니다.\r\r연결이 끊어졌습니다");
    const QString dialog = QStringLiteral("error:") + kSavedAfterApproval;
    const QString cancelled = QStringLiteral("info:현금 영수증 승인이 취소되었습니다.");
    QTest::newRow("refused") << "refusal" << "auto" << QStringList{refused, dialog, cancelled};
    QTest::newRow("database error") << "error" << "auto" << QStringList{failed, dialog, cancelled};
    // When the terminal declines the cancellation as well, two error boxes take the place of the
    // success notice: the terminal's own reason, then the advice to call the computer room.
    QTest::newRow("cancellation refused too")
        << "refusal" << "decline 7009 취소불가|확인요망"
        << QStringList{refused, dialog, QStringLiteral("error:현금영수증 취소승인 실패 하였습니다.\r취소불가\r확인요망"),
                       QStringLiteral("error:현금영수증 취소 승인시 오류가 발생되었습니다.\r\r전산실로 문의하십시요.")};
}

// A receipt the terminal issued but the database refused is cancelled at
// the terminal at once: both boxes, then the cancellation's; nothing
// stored, nothing printed, nothing handed to the caller.
void TestHzh180::unstoredReceiptIsTakenBack()
{
    QFETCH(QString, fault);
    QFETCH(QString, cancelAction);
    QFETCH(QStringList, boxes);
    // The first action answers the approval, the second the cancellation that the dialog sends by
    // itself.
    Bill b({QStringLiteral("approve"), cancelAction});
    QVERIFY(b.terminal->port() > 0);
    ProcedureDef proc = standIn(QStringLiteral("PR_DZM000_20"));
    // Two ways for a save to fail: the procedure returns normally with a message in AERROR_MSG, or
    // the call throws. Both must end in the same withdrawal, so a change to the error handling has
    // to keep both paths.
    proc.body = [fault](QSqlDatabase&, const Params&, Params& out) {
        if (fault == QLatin1String("refusal"))
            out.insert(QStringLiteral("AERROR_MSG"), QStringLiteral("이미 등록된 현금영수증입니다"));
        else
            throw DbError(QStringLiteral("연결이 끊어졌습니다"));
    };
    ProcedureRegistry::Override faulty(proc);
    std::unique_ptr<TfrmHZH180> d = openDialog();
    ScriptScope script;
    for (const QString& box : boxes) {
        // Only the first colon separates kind from text, so a message may contain colons itself.
        const qsizetype colon = box.indexOf(u':');
        if (box.left(colon) == QLatin1String("info"))
            script->expectInfo(box.mid(colon + 1));
        else
            script->expectError(box.mid(colon + 1));
    }
    d->show();
    d->AG_CASH_AMT->setValue(20000);
    d->bbt_Agree_OK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(b.desk.sent.size(), 2);
    QCOMPARE(field(b.desk.sent.at(0), kscat::ReqType), QByteArray("0200"));
    const QByteArray& cancel = b.desk.sent.at(1);
    QCOMPARE(field(cancel, kscat::ReqType), QByteArray("0420"));
    // The cancellation must carry the number from the first reply and the full amount, or the
    // terminal could not match it to the approval just given.
    QCOMPARE(field(cancel, kscat::ReqCancelNo).trimmed(), b.desk.approvalNo(0).toLatin1());
    QCOMPARE(field(cancel, kscat::ReqAmount), amount12(20000));
    QCOMPARE(b.receipts(), 0);
    QVERIFY(script->prints().isEmpty());
    QVERIFY(d->IssuedPaySeq.isEmpty() && d->IssuedAgreeNo.isEmpty());
    // The dialog closes as Rejected in all three rows, also when the cancellation was declined, so
    // the caller never takes the visit as receipted.
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
}

// A receipt issued here is cancelled from the cancel page of the dialog shown
// again: the negative row, the cancellation slip, the dialog stays open with
// the history reloaded, and the caller has nothing left to take back.
void TestHzh180::cancelStoresTheNegativeRowAndStaysOpen()
{
    Bill b;
    QVERIFY(b.terminal->port() > 0);
    std::unique_ptr<TfrmHZH180> d = openDialog();
    ScriptScope script;
    d->show();
    d->AG_CASH_AMT->setValue(10000);
    d->bbt_Agree_OK->click();
    QVERIFY(!d->isVisible());
    QVERIFY(!d->IssuedPaySeq.isEmpty());
    const QString agreeNo = b.desk.approvalNo(0);

    // The same dialog object is shown a second time, so the history and the cancel page have to be
    // loaded on showing and not only at construction.
    d->show();
    d->PageControl->setCurrentWidget(d->tbs_Agree_Cancel);
    QCOMPARE(d->rgrSummary->memModel()->rowCount(), 1);
    QCOMPARE(d->AGC_CASH_AMT->value(), qint64(10000));
    QCOMPARE(d->AGC_TwoTrack->text(), QStringLiteral("0100001234"));
    d->bbt_Agree_Cancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    QCOMPARE(b.desk.sent.size(), 2);
    const QByteArray& t = b.desk.sent.at(1);
    QCOMPARE(field(t, kscat::ReqType), QByteArray("0420"));
    QCOMPARE(field(t, kscat::ReqCancelNo).trimmed(), agreeNo.toLatin1());
    QCOMPARE(field(t, kscat::ReqAmount), amount12(10000));
    QCOMPARE(b.receipts(), 2);
    QCOMPARE(b.db.scalar("SELECT AGREE_AMT FROM IA035MS WHERE AGREE_YN = 'N'"), QStringLiteral("-10000"));
    // SALE_YN stays Y on the cancellation row; only AGREE_YN tells it from an approval.
    QCOMPARE(b.db.scalar("SELECT SALE_YN FROM IA035MS WHERE AGREE_YN = 'N'"), QStringLiteral("Y"));
    // the terminal's number of the cancellation, naming the receipt it took back, as its journal has it
    const QString cancelNo = b.desk.approvalNo(1);
    QVERIFY(!cancelNo.isEmpty() && cancelNo != agreeNo);
    QCOMPARE(b.db.scalar("SELECT AGREE_NO FROM IA035MS WHERE AGREE_YN = 'N'"), cancelNo);
    QCOMPARE(b.db.scalar("SELECT ORG_AGREE_NO FROM IA035MS WHERE AGREE_YN = 'N'"), agreeNo);
    // The approval row is left untouched, with ORG_AGREE_NO still null. The link between the two
    // is held by the cancellation alone.
    QCOMPARE(b.db.count("IA035MS", "AGREE_YN = 'Y' AND ORG_AGREE_NO IS NULL"), 1);
    // The approval is marked C and its cancellation names it, each for 10000. The pair is sorted
    // because recorded() returns its entries sorted, and the terminal's numbers are not known in
    // advance.
    QStringList both{agreeNo + QStringLiteral(" 10000 C"),
                     QStringLiteral("cancellation ") + cancelNo + QStringLiteral(" of ") + agreeNo + QStringLiteral(" 10000")};
    both.sort();
    QCOMPARE(b.recorded(), both);
    QCOMPARE(b.journal(), b.recorded());
    // The first is the customer's receipt from the issue above, the second the cancellation's
    // slip.
    QCOMPARE(script->prints().size(), 2);
    // the cancellation's slip: its own number
    const QString slip = pageTexts(*script, 1);
    QVERIFY2(slip.contains(QStringLiteral("현금 승인 취소 영수증")), qPrintable(slip));
    QCOMPARE(script->prints().at(1).page(0).textOf(QStringLiteral("qrdAgreeNo")), cancelNo);

    QVERIFY(d->isVisible());
    QCOMPARE(d->rgrSummary->memModel()->rowCount(), 2);
    QCOMPARE(d->AGC_CASH_AMT->value(), qint64(0));   // nothing left receipted
    QVERIFY(d->bbt_Agree_Cancel->isEnabled());
    QVERIFY(d->pan_Agree_Cancel->isHidden());
    QVERIFY(d->IssuedPaySeq.isEmpty() && d->IssuedAgreeNo.isEmpty() && d->IssuedAmt.isEmpty());
}

// Faults in the amount send the focus back to the amount field, a wrong choice of row sends it to
// the grid. Row 0 is the receipt and row 1, where recorded, its cancellation.
void TestHzh180::cancelRefusals_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("cancelled");   // the receipt's cancellation is recorded too
    QTest::addColumn<int>("row");          // the history row chosen
    QTest::addColumn<QString>("focus");
    // one receipt of 10,000
    QTest::newRow("more than issued") << qint64(10001) << "기 발행 영수증 금액보다 많은 금액을 취소할수 없습니다!"
                                      << false << 0 << "AGC_CASH_AMT";
    QTest::newRow("nothing") << qint64(0) << "영수증 취소 발행 금액을 입력해주세요!" << false << 0 << "AGC_CASH_AMT";
    // 4,000 is below what was issued, so the upper limit does not catch it; it is refused because
    // it differs from the amount of the chosen receipt.
    QTest::newRow("a part of the receipt") << qint64(4000) << kNotItsAmount << false << 0 << "AGC_CASH_AMT";
    // The amount is the receipt's own in this row and the next, which leaves the choice of row as
    // the only ground for refusal.
    QTest::newRow("one already cancelled") << qint64(10000) << kAlreadyCancelled << true << 0 << "rgrSummary";
    QTest::newRow("a cancellation") << qint64(10000) << kCancellationChosen << true << 1 << "rgrSummary";
}

void TestHzh180::cancelRefusals()
{
    QFETCH(qint64, amount);
    QFETCH(QString, box);
    QFETCH(bool, cancelled);
    QFETCH(int, row);
    QFETCH(QString, focus);
    Bill b;
    b.addReceipt(10000, QStringLiteral("C9000001"));
    if (cancelled)
        b.addCancellation(10000, QStringLiteral("C9000002"), QStringLiteral("C9000001"));
    // Counted here because the rows with a recorded cancellation start from two, the others from
    // one.
    const int receipts = b.receipts();
    std::unique_ptr<TfrmHZH180> d = openDialog();
    d->PageControl->setCurrentWidget(d->tbs_Agree_Cancel);
    ScriptScope script;
    d->show();
    QCOMPARE(d->AGC_CASH_AMT->value(), qint64(10000));
    // The row is chosen before the amount is set, because a change of row loads that row's amount
    // and would overwrite the typed one.
    QVERIFY(d->rgrSummary->setCurrentRow(row));
    d->AGC_CASH_AMT->setValue(amount);
    script->expectInfo(box);
    d->bbt_Agree_Cancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(b.desk.sent.isEmpty());
    QCOMPARE(d->focusWidget()->objectName(), focus);
    QCOMPARE(b.receipts(), receipts);
    QVERIFY(d->bbt_Agree_Cancel->isEnabled());
}

// The typed amounts are chosen to stay within the total issued: 10,000 of 30,000, the full 30,000
// of two receipts, 15,000 of 30,000. So it is not the upper limit but the rule on whole receipts
// that refuses them.
void TestHzh180::cancelTakesBackTheWholeReceiptChosen_data()
{
    QTest::addColumn<QList<qint64>>("issued");   // receipts issued here, in order
    QTest::addColumn<int>("row");                // the one chosen
    QTest::addColumn<qint64>("typed");
    QTest::newRow("a part of the only receipt") << QList<qint64>{30000} << 0 << qint64(10000);
    QTest::newRow("the first for both") << QList<qint64>{10000, 20000} << 0 << qint64(30000);
    QTest::newRow("the second for less") << QList<qint64>{10000, 20000} << 1 << qint64(15000);
}

// The terminal cancels whole approvals: a typed amount other than the
// chosen receipt's is refused before it is asked; the receipt's own amount
// takes back that receipt alone; a receipt cancelled, or a cancellation,
// cannot be cancelled again; the rest go one by one. After every step the
// records are what the terminal's journal holds.
void TestHzh180::cancelTakesBackTheWholeReceiptChosen()
{
    QFETCH(QList<qint64>, issued);
    QFETCH(int, row);
    QFETCH(qint64, typed);
    Bill b;
    QVERIFY(b.terminal->port() > 0);
    ScriptScope script;
    QStringList numbers;
    for (qint64 amount : issued) {
        // A new dialog for each receipt, since issuing closes it. numbers gets one entry per
        // receipt, so it can be indexed like issued and like the history rows.
        std::unique_ptr<TfrmHZH180> d = openDialog();
        d->show();
        d->AG_CASH_AMT->setValue(amount);
        d->bbt_Agree_OK->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        numbers << d->IssuedAgreeNo;
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(b.journal(), b.recorded());
    // The number of requests so far. It is raised by one just where a cancellation is expected to
    // go out, so a request sent after a refusal would show up at the next comparison.
    int sent = b.desk.sent.size();

    std::unique_ptr<TfrmHZH180> d = openDialog();
    d->PageControl->setCurrentWidget(d->tbs_Agree_Cancel);
    d->show();
    QVERIFY(d->rgrSummary->setCurrentRow(row));
    QCOMPARE(d->AGC_CASH_AMT->value(), issued[row]);
    d->AGC_CASH_AMT->setValue(typed);
    script->expectInfo(kNotItsAmount);
    d->bbt_Agree_Cancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(b.desk.sent.size(), sent);
    QCOMPARE(d->focusWidget(), d->AGC_CASH_AMT);
    QCOMPARE(b.receipts(), issued.size());

    // its own amount: that receipt and nothing else
    d->AGC_CASH_AMT->setValue(issued[row]);
    d->bbt_Agree_Cancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(b.desk.sent.size(), ++sent);
    QCOMPARE(field(b.desk.sent.last(), kscat::ReqType), QByteArray("0420"));
    QCOMPARE(field(b.desk.sent.last(), kscat::ReqCancelNo).trimmed(), numbers[row].toLatin1());
    QCOMPARE(field(b.desk.sent.last(), kscat::ReqAmount), amount12(issued[row]));
    QCOMPARE(b.journal(), b.recorded());
    // What must remain receipted: for 10,000 and 20,000 with the first taken back, 30,000 less
    // 10,000 is 20,000.
    qint64 left = 0;
    for (qint64 amount : issued)
        left += amount;
    left -= issued[row];
    QCOMPARE(GetCashReceiptAmt(kDate, kGolfUpjangCode, kGolfPosCode, kBill), left);
    QVERIFY(d->isVisible());

    // neither the receipt taken back nor its cancellation can be chosen again
    const int cancellationRow = int(issued.size());
    for (const auto& [chosen, box] : {std::pair{row, kAlreadyCancelled}, std::pair{cancellationRow, kCancellationChosen}}) {
        QVERIFY(d->rgrSummary->setCurrentRow(chosen));
        // The receipt's own amount again, so that a wrong amount cannot be the reason for the
        // refusal.
        d->AGC_CASH_AMT->setValue(issued[row]);
        script->expectInfo(box);
        d->bbt_Agree_Cancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(b.desk.sent.size(), sent);
    }

    // the others go one by one, each for its own amount, until none is left
    for (int i = 0; i < issued.size(); ++i) {
        if (i == row)
            continue;
        QVERIFY(d->rgrSummary->setCurrentRow(i));
        QCOMPARE(d->AGC_CASH_AMT->value(), issued[i]);
        d->bbt_Agree_Cancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(b.desk.sent.size(), ++sent);
        QCOMPARE(field(b.desk.sent.last(), kscat::ReqCancelNo).trimmed(), numbers[i].toLatin1());
        QCOMPARE(b.journal(), b.recorded());
    }
    QCOMPARE(GetCashReceiptAmt(kDate, kGolfUpjangCode, kGolfPosCode, kBill), qint64(0));
    // Entries ending in L are live approvals. None may be left at the terminal once the records
    // come to zero.
    QVERIFY(!b.journal().join(u'|').contains(QStringLiteral(" L")));
}

void TestHzh180::prepaidCardBesideTheReceipt_data()
{
    QTest::addColumn<QString>("fault");   // "", "call" (after writing its row), "commit"
    QTest::newRow("stored") << QString();
    QTest::newRow("the call fails") << "call";
    QTest::newRow("the commit fails") << "commit";
}

// The prepaid card is written in a transaction of its own after the
// receipt's row: its failure rolls back the card only, says so once, and the
// receipt stands, printed and handed to the caller.
void TestHzh180::prepaidCardBesideTheReceipt()
{
    QFETCH(QString, fault);
    Bill b;
    QVERIFY(b.terminal->port() > 0);
    if (fault == QLatin1String("commit")) {
        // A deferred foreign key is checked at commit, not at the insert. A child row without a
        // parent therefore goes in quietly and makes the commit itself fail, which a throwing
        // procedure could not bring about.
        b.db.exec("CREATE TABLE HZH180_PARENT (ID TEXT PRIMARY KEY)");
        b.db.exec("CREATE TABLE HZH180_CHILD (PARENT_ID TEXT REFERENCES HZH180_PARENT (ID) DEFERRABLE INITIALLY DEFERRED)");
    }
    QList<Params> calls;
    ProcedureDef proc = standIn(QStringLiteral("PR_HZH180_01"));
    // Wraps the procedure's normal body. The capture copies that body before the assignment
    // replaces it, so the inner call does not run into itself. calls is captured by reference and
    // declared ahead of the override that uses it.
    proc.body = [&calls, fault, body = proc.body](QSqlDatabase& conn, const Params& in, Params& out) {
        calls.append(in);
        body(conn, in, out);
        // Thrown after the body has written its row, so the empty IA050MS checked below proves a
        // rollback and not just a row that was never written.
        if (fault == QLatin1String("call"))
            throw DbError(QStringLiteral("연결이 끊어졌습니다"));
        if (fault == QLatin1String("commit")) {
            QSqlQuery q(conn);
            if (!q.exec(QStringLiteral("INSERT INTO HZH180_CHILD (PARENT_ID) VALUES ('nobody')")))
                throw DbError(q.lastError().text());
        }
    };
    ProcedureRegistry::Override recorded(proc);
    std::unique_ptr<TfrmHZH180> d = openDialog();
    ScriptScope script;
    // Lets error boxes pass without naming their text in advance. Their number and their opening
    // words are checked at the end instead.
    if (!fault.isEmpty())
        script->allow(QStringLiteral("error"));
    // This test reads the application's focus and sends real key strokes, which needs an active
    // window; a plain show() does not promise one.
    showActive(d.get());
    QVERIFY(d->edtSunbulAmt->isHidden());
    d->chk_SunbulChk->click();
    QVERIFY(d->edtSunbulAmt->isVisible() && d->edtSunbulCardNo->isVisible());
    QCOMPARE(QApplication::focusWidget(), d->edtSunbulAmt);
    // Typed key by key, since the receipt amount has to follow the typing. 30,000 gives 27,000,
    // still within the 30,000 of cash, so the approval is not refused.
    QTest::keyClicks(d->edtSunbulAmt, QStringLiteral("30000"));
    QCOMPARE(d->AG_CASH_AMT->value(), qint64(27000));   // nine tenths, as typed
    d->edtSunbulCardNo->setText(kPrepaidCard);
    d->bbt_Agree_OK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    // Called once, with no second attempt after a failure.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].value("ASALE_DATE"), TodayText());   // the day of the sale, not the business date
    QCOMPARE(calls[0].value("ASUNBUL_AMT"), QStringLiteral("30000"));
    QCOMPARE(calls[0].value("ASUNBUL_CARDNO"), kPrepaidCard);
    QCOMPARE(calls[0].value("AU_EMP_NO"), gEmpNo);
    // Holds in all three rows: a failed call or commit must not leave its transaction open, or
    // later writes would end up inside it.
    QVERIFY(!frmZZD000()->inTransaction());
    QCOMPARE(b.receipts(), 1);
    QCOMPARE(b.db.scalar("SELECT AGREE_AMT FROM IA035MS"), QStringLiteral("27000"));
    QCOMPARE(script->prints().size(), 1);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(d->IssuedAmt, QStringLiteral("27000"));
    const QStringList errors = script->texts(QStringLiteral("error"));
    if (fault.isEmpty()) {
        QCOMPARE(b.db.count("IA050MS"), 1);
        QCOMPARE(b.db.scalar("SELECT SUNBUL_AMT FROM IA050MS"), QStringLiteral("30000"));
        QVERIFY(errors.isEmpty());
    } else {
        QCOMPARE(b.db.count("IA050MS"), 0);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r")), qPrintable(errors[0]));
    }
}

// Identities read back readable and shown masked (a resident number after
// its seventh digit); the cancel page takes the picked row's amount and
// identity.
void TestHzh180::historyShowsMaskedIdentities()
{
    // Three identities of different length. Of the thirteen characters the last six are masked, of
    // the eleven only the seventh, and the ten-character one is shown in full.
    Bill b;
    b.addReceipt(10000, QStringLiteral("C9000001"), QStringLiteral("9001011234567"));
    b.addReceipt(4000, QStringLiteral("C9000002"), QStringLiteral("01012345678"), QStringLiteral("N"));
    b.addReceipt(3000, QStringLiteral("C9000003"), QStringLiteral("0100001234"));
    std::unique_ptr<TfrmHZH180> d = openDialog();
    d->PageControl->setCurrentWidget(d->tbs_Agree_Cancel);
    ScriptScope script;
    d->show();
    const MemGridModel* mem = d->rgrSummary->memModel();
    QCOMPARE(mem->rowCount(), 3);
    QCOMPARE(mem->cell(0, QStringLiteral("CARD_NO")), QStringLiteral("9001011******"));
    QCOMPARE(mem->cell(1, QStringLiteral("CARD_NO")), QStringLiteral("010123*5678"));
    QCOMPARE(mem->cell(2, QStringLiteral("CARD_NO")), QStringLiteral("0100001234"));
    QCOMPARE(mem->cell(0, QStringLiteral("INDIVIDUAL_NAME")), QStringLiteral("소득공제"));
    QCOMPARE(mem->cell(1, QStringLiteral("INDIVIDUAL_NAME")), QStringLiteral("지출증빙"));
    QCOMPARE(mem->cell(1, QStringLiteral("PAY_SEQ")), QStringLiteral("2"));
    QCOMPARE(mem->headerData(0, Qt::Horizontal).toString(), QStringLiteral("금액"));
    // cell() gives the value held in the model, data() the text shown in the grid: 20250301
    // appears as 2025-03-01 and 10000 as 10,000.
    const int dateColumn = 2;
    QCOMPARE(mem->data(mem->index(0, dateColumn)).toString(), QStringLiteral("2025-03-01"));
    QCOMPARE(mem->data(mem->index(0, 0)).toString(), QStringLiteral("10,000"));
    QCOMPARE(d->AGC_CASH_AMT->value(), qint64(10000));

    QVERIFY(d->rgrSummary->setCurrentRow(1));
    QCOMPARE(d->AGC_CASH_AMT->value(), qint64(4000));
    // The grid masks this identity, but the cancel page receives it in full, so the masked text
    // must not be used to fill the field.
    QCOMPARE(d->AGC_TwoTrack->text(), QStringLiteral("01012345678"));
    // on the approve page a row change gives back what is left to issue
    d->PageControl->setCurrentWidget(d->tbs_Agree_Ok);
    // 30,000 in cash less 10,000, 4,000 and 3,000 leaves 13,000.
    QCOMPARE(d->AG_CASH_AMT->value(), qint64(13000));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHzh180::reprint()
{
    Bill b;
    std::unique_ptr<TfrmHZH180> d = openDialog();
    ScriptScope script;
    d->show();
    // With an empty history the button only shows a notice; nothing may reach the printer.
    script->expectInfo(QStringLiteral("출력할 자료가 없습니다."));
    d->sbtBillPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->prints().isEmpty());

    d->hide();
    b.addReceipt(10000, QStringLiteral("C9000001"));
    b.addReceipt(4000, QStringLiteral("C9000002"));
    // The receipts were added after the first dialog had loaded its history, so a new one is
    // opened to see them.
    std::unique_ptr<TfrmHZH180> again = openDialog();
    again->show();
    // The second row is picked on purpose: a reprint that took the first receipt regardless of the
    // choice would fail the check for C9000002.
    QVERIFY(again->rgrSummary->setCurrentRow(1));
    again->sbtBillPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->prints().first().page(0).textOf(QStringLiteral("qrlSup")), QStringLiteral("고객용"));
    QVERIFY2(pageTexts(*script, 0).contains(QStringLiteral("C9000002")), qPrintable(pageTexts(*script, 0)));
    // After printing, the button is usable again and the panel's text is cleared, so another copy
    // can be asked for straight away.
    QVERIFY(again->sbtBillPrint->isEnabled());
    QVERIFY(again->panBillPrint->text().isEmpty());
}

// Up and Down between identity and amount, Enter on the identity issues,
// F6 and F5 change the page.
void TestHzh180::keys()
{
    Bill b;
    QVERIFY(b.terminal->port() > 0);
    std::unique_ptr<TfrmHZH180> d = openDialog();
    ScriptScope script;
    // Key handling is judged by the application's focus widget, so the window has to be active
    // before the first key is sent.
    showActive(d.get());
    QCOMPARE(QApplication::focusWidget(), d->AG_TwoTrack);
    QTest::keyClick(d->AG_TwoTrack, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), d->AG_CASH_AMT);
    QTest::keyClick(d->AG_CASH_AMT, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), d->cboIndividual);
    QCOMPARE(d->cboIndividual->itemIndex(), 1);   // the key moved the focus, not the kind
    QTest::keyClick(d->cboIndividual, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), d->AG_CASH_AMT);
    QTest::keyClick(d->AG_CASH_AMT, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), d->AG_TwoTrack);

    // Sent to the dialog itself and not to a field, as the page keys belong to the whole window.
    QTest::keyClick(d.get(), Qt::Key_F6);
    QCOMPARE(d->PageControl->currentWidget(), d->tbs_Agree_Cancel);
    QTest::keyClick(d.get(), Qt::Key_F5);
    QCOMPARE(d->PageControl->currentWidget(), d->tbs_Agree_Ok);

    d->AG_CASH_AMT->setValue(5000);
    // Changing pages may have moved the focus, so it is put back on the identity before Enter is
    // pressed. One request and one stored row then show that the key did the full work of the
    // button, once.
    d->AG_TwoTrack->setFocus();
    QTest::keyClick(d->AG_TwoTrack, Qt::Key_Return);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(b.desk.sent.size(), 1);
    QCOMPARE(b.receipts(), 1);
    QVERIFY(!d->isVisible());
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestHzh180)
#include "tst_hzh180.moc"
