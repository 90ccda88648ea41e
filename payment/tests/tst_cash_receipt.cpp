// The cash-receipt routines: the cash a visit can still get a receipt for
// (the prepaid-card prefix of golf.ini), what the bill's receipts add up to,
// the record's reset, the row of a receipt committed on its own with its
// refusals, and the customer's slip.
#include "support/StandIns.h"
#include "CashReceipt.h"

#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"

#include "DataModule.h"
#include "Errors.h"
#include "GolfRuntime.h"
#include "IniFile.h"
#include "ProcedureRegistry.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "cardterm/CardTermSettings.h"

#include <QSqlQuery>
#include <QTest>

namespace {

const QString kDate = QStringLiteral("20250301");
// The bill number is the locker number followed by its sequence: locker 101 with sequence 1 gives
// 1011. cashBase asks for locker 103 with bill 1031 by the same rule.
const QString kBill = QStringLiteral("1011");
const QString kPrefix = QStringLiteral("941000");

ProcedureDef standIn(const QString& name)
{
    return standins::procedure(name);
}

// The path follows gExePath as it stands at the call, so the runtime must be set up first. A
// QVERIFY that fails here marks the test as failed but leaves only this helper; the calling test
// runs on.
void writePrefix(const QString& prefix)
{
    IniFile ini(cardterm::settingsPath(gExePath));
    QVERIFY(ini.writeString(QStringLiteral("CASHRECEIPT"), QStringLiteral("PREPAID_PREFIX"), prefix));
}

// Adds one payment row, with LOCKER_SEQ fixed at 1. For a card settlement the remarks carry the
// card number, which is what the prefix of golf.ini is compared with.
void addPayment(TestDb& db, const QString& table, const QString& locker, const QString& payCode, qint64 amount,
                const QString& remarks = QString(), const QString& date = kDate)
{
    static int paySeq = 0;
    // One counter serves both payment tables and runs on through the whole process, so no two rows
    // share a PAY_SEQ, whatever table, locker or date they are for.
    db.insert(table, {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"},
                      {"PAY_SEQ", QString::number(++paySeq)}, {"PAY_CODE", payCode},
                      {"PAY_AMT", QString::number(amount)}, {"REMARKS", remarks}});
}

// agreeNo: the terminal's number of this row; orgAgreeNo: the receipt a
// cancellation takes back.
bool save(const QString& agreeYn, qint64 amount, const QString& agreeNo, QString& paySeq,
          const QString& orgAgreeNo = QString(), const QString& bill = kBill,
          const QString& identity = QStringLiteral("01012345678"))
{
    // The amount goes in positive for a cancellation too; the sign comes with agreeYn "N". The
    // third flag marks the receipt as an individual's, and kDate serves as both sale date and
    // approval date. paySeq is written through the reference when the save succeeds.
    return SaveCashReceipt(kDate, kGolfUpjangCode, kGolfPosCode, bill, QStringLiteral("Y"), agreeYn,
                           QStringLiteral("Y"), identity, QString::number(amount), agreeNo, kDate, orgAgreeNo,
                           paySeq);
}

} // namespace

// Tests that store rows build their own TestRuntime and TestDb, so none relies on rows left by
// another. The procedure registry is shared by the whole process: it is filled once at the start,
// and a test that needs another body overrides it for its own scope.
class TestCashReceipt : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs the slots by name: cashBase_data fills the table, then cashBase runs once per
    // row. Renaming one without the other cuts the test off from its data.
    void cashBase_data();
    void cashBase();
    void receiptAmount();
    void clearKeepsTheReplyIdentity();
    void savedRowCommitsOnItsOwn();
    void saveRefusals_data();
    void saveRefusals();
    void saveInsideATransactionIsRefused();
    void printsTheCustomersSlip();
    void emptyPaySequencePrintsNothing();
};

// Qt Test runs this before the first test. SaveCashReceipt reaches the database through this
// procedure, so it has to be registered before anything is saved.
void TestCashReceipt::initTestCase()
{
    ProcedureRegistry::add(standIn(QStringLiteral("PR_DZM000_20")));
}

// With the operator's prefix set, the 5,000 paid by the operator's own card drops out: 10,000 +
// 20,000 = 30,000. That money got its chance of a receipt when the card was charged is not assumed
// here; the rows only fix the sums.
void TestCashReceipt::cashBase_data()
{
    QTest::addColumn<QString>("prefix");   // "-": no golf.ini at all
    QTest::addColumn<bool>("allPrepaid");
    QTest::addColumn<qint64>("base");
    // 10,000 prepaid + 20,000 settled in cash + 5,000 paid with the
    // operator's card (in cash), beside a card payment and other visits.
    QTest::newRow("prefix set") << kPrefix << false << qint64(30000);
    // Without a prefix to match, no card counts as the operator's, so the 5,000 stays in: 10,000 +
    // 20,000 + 5,000 = 35,000. The next two rows reach the same sum, one with no file and one with
    // a prefix that fits neither card.
    QTest::newRow("prefix empty") << QString() << false << qint64(35000);
    QTest::newRow("no settings file") << QStringLiteral("-") << false << qint64(35000);
    QTest::newRow("another operator's prefix") << QStringLiteral("777777") << false << qint64(35000);
    // Both settlements, 12,000 and 3,000, were made with cards that begin with the prefix, so
    // nothing is left for a receipt.
    QTest::newRow("all with the prepaid card") << kPrefix << true << qint64(0);
}

void TestCashReceipt::cashBase()
{
    QFETCH(QString, prefix);
    QFETCH(bool, allPrepaid);
    QFETCH(qint64, base);
    TestRuntime rt;
    TestDb db;
    // An empty prefix still writes the file with an empty value; "-" leaves the file unwritten.
    // The two cases take different ways through the settings and must end in the same sum.
    if (prefix != QLatin1String("-"))
        writePrefix(prefix);
    if (allPrepaid) {
        addPayment(db, "HA050MS", "101", "110", 12000, kPrefix + "1234567890");
        addPayment(db, "HA050MS", "101", "110", 3000, kPrefix + "0000000001");
    } else {
        addPayment(db, "HA040MS", "101", "110", 10000);
        // This card number does not begin with 941000, so the 20,000 counts under every prefix
        // tested.
        addPayment(db, "HA050MS", "101", "110", 20000, "1234567890123456");
        addPayment(db, "HA050MS", "101", "110", 5000, kPrefix + "1234567890");
    }
    // not this visit's cash
    addPayment(db, "HA050MS", "101", "120", 50000, kPrefix + "1234567890");
    // These rows differ from the counted ones in pay code (120 above, 440 here), in locker (102)
    // or in date (20250302). If one of those conditions were lost, its amount would show in the
    // sum: a lost date check, for instance, would add 60,000.
    addPayment(db, "HA040MS", "101", "440", 7000);
    addPayment(db, "HA050MS", "102", "110", 40000);
    addPayment(db, "HA050MS", "101", "110", 60000, QString(), QStringLiteral("20250302"));
    QCOMPARE(GetCashReceiptBase(kGolfUpjangCode, "101", "1", kDate, kGolfPosCode, kBill), base);
    // A visit without any payment gives 0, not an error.
    QCOMPARE(GetCashReceiptBase(kGolfUpjangCode, "103", "1", kDate, kGolfPosCode, "1031"), qint64(0));
}

// A cancellation is a negative row of the same bill: the sum falls with it
// and never below 0.
void TestCashReceipt::receiptAmount()
{
    TestRuntime rt;
    TestDb db;
    db.setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("test-key"));
    ScriptScope script;
    QCOMPARE(GetCashReceiptAmt(kDate, kGolfUpjangCode, kGolfPosCode, kBill), qint64(0));
    QString seq;
    QVERIFY(save("Y", 10000, "C0000001", seq));
    QVERIFY(save("Y", 3000, "C0000002", seq));
    QVERIFY(save("Y", 8000, "C0000003", seq, QString(), QStringLiteral("1021")));   // another bill
    // 10,000 + 3,000 = 13,000; the 8,000 belongs to bill 1021 and stays out.
    QCOMPARE(GetCashReceiptAmt(kDate, kGolfUpjangCode, kGolfPosCode, kBill), qint64(13000));
    QVERIFY(save("N", 10000, "C0000004", seq, "C0000001"));   // a cancellation names its receipt
    QCOMPARE(GetCashReceiptAmt(kDate, kGolfUpjangCode, kGolfPosCode, kBill), qint64(3000));
    QVERIFY(save("N", 3000, "C0000005", seq, "C0000002"));
    QCOMPARE(GetCashReceiptAmt(kDate, kGolfUpjangCode, kGolfPosCode, kBill), qint64(0));
    // a stray negative row (written by hand) still gives 0, not a negative sum
    db.insert("IA035MS", {{"SALE_DATE", kDate}, {"UPJANG_CODE", "2001"}, {"POS_NO", "01"}, {"BILL_NO", kBill},
                          {"PAY_SEQ", "99"}, {"SALE_YN", "Y"}, {"AGREE_YN", "N"}, {"AGREE_AMT", "-500"}});
    // The rows now add up to 10,000 + 3,000 - 10,000 - 3,000 - 500 = -500, which must come back as
    // 0.
    QCOMPARE(GetCashReceiptAmt(kDate, kGolfUpjangCode, kGolfPosCode, kBill), qint64(0));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The fields start with values a reset never leaves, 0 for the flags and "x" for the texts, so a
// field that ClearCashInfo skips is noticed. A text field added to the reset belongs in both lists
// here.
void TestCashReceipt::clearKeepsTheReplyIdentity()
{
    TCashInfo c;
    c.AgreeFlag = 0;
    c.IndividualFlag = 0;
    c.SaleDate = c.LockerNo = c.LockerSeq = c.IdNo = c.AgreeAmt = c.Vat = c.AgreeDate = c.AgreeNo = c.ResultCode =
        c.ResultMsg = QStringLiteral("x");
    c.ReplyIdNo = QStringLiteral("010****1234");
    ClearCashInfo(c);
    // QCOMPARE wants the same type on both sides, so the flag is converted to int first.
    QCOMPARE(int(c.AgreeFlag), 1);
    QCOMPARE(int(c.IndividualFlag), 1);
    for (const QString* f : {&c.SaleDate, &c.LockerNo, &c.LockerSeq, &c.IdNo, &c.AgreeAmt, &c.Vat, &c.AgreeDate,
                             &c.AgreeNo, &c.ResultCode, &c.ResultMsg})
        QVERIFY(f->isEmpty());
    QCOMPARE(c.ReplyIdNo, QStringLiteral("010****1234"));
}

void TestCashReceipt::savedRowCommitsOnItsOwn()
{
    TestRuntime rt;
    TestDb db;
    db.setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("test-key"));
    // Declared before the override so that it outlives the lambda, which holds it by reference.
    QList<QHash<QString, QString>> calls;
    ProcedureDef recorder = standIn(QStringLiteral("PR_DZM000_20"));
    // The capture copies the present body before the new one is assigned. Calling recorder.body
    // from inside the lambda instead would make it call itself without end.
    recorder.body = [&calls, body = recorder.body](QSqlDatabase& conn, const QHash<QString, QString>& in,
                                                  QHash<QString, QString>& out) {
        calls.append(in);
        body(conn, in, out);
    };
    ProcedureRegistry::Override proc(recorder);
    ScriptScope script;
    // A starting value that no save returns, so the comparison with 1 proves that the sequence was
    // written.
    QString seq = QStringLiteral("before");
    QVERIFY(SaveCashReceipt(kDate, kGolfUpjangCode, kGolfPosCode, kBill, "Y", "Y", "N", "1234567890", "20000",
                            "C0000001", "20250301", QString(), seq));
    QCOMPARE(seq, QStringLiteral("1"));
    // The cancellation goes in as 20000 and is stored as -20000. It is a row of its own on the
    // same bill, with the next pay sequence, 2.
    QVERIFY(SaveCashReceipt(kDate, kGolfUpjangCode, kGolfPosCode, kBill, "Y", "N", "N", "1234567890", "20000",
                            "C0000002", "20250302", "C0000001", seq));
    QCOMPARE(seq, QStringLiteral("2"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    QCOMPARE(calls.size(), 2);
    const QHash<QString, QString>& in = calls.first();
    // value() gives an empty string for an absent key as well, so this check holds whether the
    // parameter is passed empty or not passed.
    QCOMPARE(in.value("ATRACK_TWO"), QString());
    QCOMPARE(in.value("AU_EMP_NO"), gEmpNo);
    QCOMPARE(in.value("AU_IP"), gLocalIP);
    QCOMPARE(in.value("AINDIVIDUAL_YN"), QStringLiteral("N"));
    QCOMPARE(in.value("AAGREE_DATE"), QStringLiteral("20250301"));
    QCOMPARE(in.value("AORG_AGREE_NO"), QString());
    // the cancellation: the terminal's number and date, and the receipt it takes back
    QCOMPARE(calls.last().value("AAGREE_NO"), QStringLiteral("C0000002"));
    QCOMPARE(calls.last().value("AAGREE_DATE"), QStringLiteral("20250302"));
    QCOMPARE(calls.last().value("AORG_AGREE_NO"), QStringLiteral("C0000001"));

    // another desk sees both rows at once
    auto other = db.openAnotherDesk();
    // A second connection sees committed rows only. Finding them here shows that SaveCashReceipt
    // commits by itself, without the caller doing anything.
    QSqlQuery q(other->connection());
    // FN_ZA010MS_04 turns the protected CARD_NO back into plain text. Reading the column both ways
    // shows that the identity is protected and can still be recovered. The order by PAY_SEQ puts
    // the receipt before its cancellation.
    QVERIFY(q.exec(QStringLiteral("SELECT AGREE_YN, AGREE_AMT, FN_ZA010MS_04(CARD_NO), CARD_NO, INDIVIDUAL_YN, U_EMP_NO,"
                                  "       AGREE_NO, ORG_AGREE_NO"
                                  "  FROM IA035MS ORDER BY PAY_SEQ")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Y"));
    QCOMPARE(q.value(1).toLongLong(), qint64(20000));
    QCOMPARE(q.value(2).toString(), QStringLiteral("1234567890"));
    QVERIFY2(q.value(3).toString() != QStringLiteral("1234567890"), "the identity is stored protected");
    QCOMPARE(q.value(4).toString(), QStringLiteral("N"));
    QCOMPARE(q.value(5).toString(), gEmpNo);
    QCOMPARE(q.value(6).toString(), QStringLiteral("C0000001"));
    // A receipt that cancels nothing holds NULL here, although the save was given an empty string.
    QVERIFY(q.value(7).isNull());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("N"));
    QCOMPARE(q.value(1).toLongLong(), qint64(-20000));
    QCOMPARE(q.value(6).toString(), QStringLiteral("C0000002"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("C0000001"));
    QVERIFY(!q.next());
}

void TestCashReceipt::saveRefusals_data()
{
    QTest::addColumn<QString>("agreeYn");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("agreeNo");
    QTest::addColumn<QString>("orgAgreeNo");
    QTest::addColumn<QString>("fault");   // the procedure raises this instead
    // The text the error box must show; empty means that no box is expected, though the save still
    // fails.
    QTest::addColumn<QString>("box");
    // C0000001 of 10,000 is stored
    QTest::newRow("same approval twice") << "Y" << qint64(1000) << "C0000001" << QString() << QString()
                                         << QStringLiteral("오류가 발생되었습니다.\r\r이미 등록된 현금영수증입니다");
    QTest::newRow("no approval number") << "Y" << qint64(1000) << QString() << QString() << QString()
                                        << QStringLiteral("오류가 발생되었습니다.\r\r승인번호가 없습니다");
    // 10,001 is one more than the bill's receipts and also differs from the receipt's own 10,000.
    // The expected text fixes which of the two reasons is reported.
    QTest::newRow("cancelling more than issued")
        << "N" << qint64(10001) << "C0000009" << "C0000001" << QString()
        << QStringLiteral("오류가 발생되었습니다.\r\r기 발행 영수증 금액보다 많은 금액을 취소할수 없습니다!");
    // 4,000 is within the 10,000 issued, but a receipt is taken back whole or not at all.
    QTest::newRow("cancelling a part of a receipt")
        << "N" << qint64(4000) << "C0000009" << "C0000001" << QString()
        << QStringLiteral("오류가 발생되었습니다.\r\r취소금액이 현금영수증 승인금액과 다릅니다");
    // The amount matches what the bill has, so the unknown number C0000008 is the one reason left
    // to refuse.
    QTest::newRow("cancelling no receipt")
        << "N" << qint64(10000) << "C0000009" << "C0000008" << QString()
        << QStringLiteral("오류가 발생되었습니다.\r\r취소할 현금영수증 승인내역이 없습니다");
    QTest::newRow("cancelling without the receipt's number")
        << "N" << qint64(10000) << "C0000009" << QString() << QString()
        << QStringLiteral("오류가 발생되었습니다.\r\r취소할 현금영수증의 승인번호가 없습니다");
    QTest::newRow("database error") << "Y" << qint64(1000) << "C0000002" << QString() << QStringLiteral("연결이 끊어졌습니다")
                                    << QStringLiteral("오류가 발생되었습니다.\r\r연결이 끊어졌습니다");
    QTest::newRow("an error without text")
        << "Y" << qint64(1000) << "C0000002" << QString() << QStringLiteral("-") << QString();
}

void TestCashReceipt::saveRefusals()
{
    QFETCH(QString, agreeYn);
    QFETCH(qint64, amount);
    QFETCH(QString, agreeNo);
    QFETCH(QString, orgAgreeNo);
    QFETCH(QString, fault);
    QFETCH(QString, box);
    TestRuntime rt;
    TestDb db;
    db.setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("test-key"));
    QString seq;
    {
        // The receipt that the refusals run against is stored under a script of its own and before
        // the override, so a planned fault cannot hit it.
        ScriptScope quiet;
        QVERIFY(save("Y", 10000, "C0000001", seq));
    }
    ProcedureDef proc = standIn(QStringLiteral("PR_DZM000_20"));
    // With an empty fault the override keeps the registered body, and the refusal has to come from
    // the ordinary checks. "-" raises a DbError without text, which an empty cell could not
    // express.
    if (!fault.isEmpty())
        proc.body = [fault](QSqlDatabase&, const QHash<QString, QString>&, QHash<QString, QString>&) {
            throw DbError(fault == QLatin1String("-") ? QString() : fault);
        };
    ProcedureRegistry::Override faulty(proc);
    ScriptScope script;
    if (!box.isEmpty())
        script->expectError(box);
    // A refused save must leave the caller's sequence alone; a changed value could send the caller
    // on to print some other row.
    seq = QStringLiteral("kept");
    QVERIFY(!save(agreeYn, amount, agreeNo, seq, orgAgreeNo));
    QCOMPARE(seq, QStringLiteral("kept"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The one row is the receipt stored at the start, so the refused save has added nothing.
    QCOMPARE(db.count("IA035MS"), 1);
}

// The terminal has issued the receipt already: its row may not wait for an
// open transaction, nor be rolled back with it.
void TestCashReceipt::saveInsideATransactionIsRefused()
{
    TestRuntime rt;
    TestDb db;
    db.setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("test-key"));
    ScriptScope script;
    script->expectError(QStringLiteral("오류가 발생되었습니다.\r\r트랜잭션 안에서는 현금영수증을 저장할 수 없습니다."));
    db.dm().startTransaction(QStringLiteral("test"));
    QString seq;
    // The refusal reaches the caller as false together with the box, not as an exception.
    QVERIFY(!save("Y", 10000, "C0000001", seq));
    db.dm().rollback();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(db.count("IA035MS"), 0);
}

void TestCashReceipt::printsTheCustomersSlip()
{
    TestRuntime rt;
    TestDb db;
    db.setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("test-key"));
    db.insert("ZX010MS", {{"HEAD", "Z0017"}, {"DETAIL", "Y"}, {"DETAIL_NAME", "개인"}, {"ITEM2", "소득공제"}});
    // This text is global, so it is cleared again at the end of the test.
    gReceiptRemark1 = QStringLiteral("홍길동");
    ScriptScope script;
    // Both rows lie on the same bill and differ in pay sequence. Printing with the second must
    // bring up the cancellation, not the receipt it takes back.
    QString first, second;
    QVERIFY(save("Y", 10000, "C0000001", first, QString(), kBill, QStringLiteral("9001011234567")));
    QVERIFY(save("N", 10000, "C0000002", second, "C0000001", kBill, QStringLiteral("9001011234567")));
    PrintCashReceipt(kDate, QStringLiteral("김민준"), QStringLiteral("IN"), QStringLiteral("0730"),
                     QStringLiteral("101"), QStringLiteral("1"), second);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    const PageModel& pages = script->prints().first();
    QCOMPARE(pages.pageCount(), 1);
    const Page& page = pages.page(0);
    QCOMPARE(page.textOf(QStringLiteral("qrlSup")), QStringLiteral("고객용"));
    QCOMPARE(page.textOf(QStringLiteral("qrlComeDate")), QStringLiteral("2025-03-01"));
    QCOMPARE(page.textOf(QStringLiteral("qrlComeName")), QStringLiteral("김민준"));
    QCOMPARE(page.textOf(QStringLiteral("qrlLockerNo")), QStringLiteral("101"));
    QVERIFY2(page.texts().join(u'|').contains(QStringLiteral("홍길동")), qPrintable(page.texts().join(u'|')));
    // the row of that pay sequence: the cancellation under its own number, its identity masked
    const QString all = page.texts().join(u'|');
    QVERIFY2(all.contains(QStringLiteral("현금 승인 취소 영수증")), qPrintable(all));
    QCOMPARE(page.textOf(QStringLiteral("qrdAgreeNo")), QStringLiteral("C0000002"));
    // The mask keeps the first seven of the thirteen digits and puts six stars for the rest. The
    // check after it makes sure that the full number appears nowhere on the page.
    QVERIFY2(all.contains(QStringLiteral("9001011******")), qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("9001011234567")), qPrintable(all));
    gReceiptRemark1.clear();
}

// An empty sequence means there is no stored row to print, so the routine has to return before it
// opens anything and without showing a box.
void TestCashReceipt::emptyPaySequencePrintsNothing()
{
    TestRuntime rt;
    ScriptScope script;
    // no database at all: nothing is created or read
    PrintCashReceipt(kDate, QStringLiteral("김민준"), QStringLiteral("IN"), QStringLiteral("0730"),
                     QStringLiteral("101"), QStringLiteral("1"), QString());
    QVERIFY(script->prints().isEmpty());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The include below has to stay: a Q_OBJECT class defined in a .cpp file gets its meta-object code
// from the .moc file generated for it.
QTEST_MAIN(TestCashReceipt)
#include "tst_cash_receipt.moc"
