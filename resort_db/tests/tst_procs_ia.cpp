// Card and cash-receipt records: what the terminal did is added, never
// changed; a cancellation keeps the terminal's number of it and pairs with
// its approval by the approval's number stored beside it (ORG_AGREE_NO).
#include "ProcCall.h"
#include "resort_db/ProtectKey.h"
#include "TestDb.h"
#include "resort_db/SqlUtil.h"

#include <QSqlQuery>
#include <QTest>

#include <stdexcept>

using namespace resort_db;

namespace {

const QString kKey = QStringLiteral("test-protect-key");
const QString kDate = QStringLiteral("20250301");
// The card rows go under this bill number, while cashParams files its receipts under "1011"; the
// queries below have to name the matching one.
const QString kBill = QStringLiteral("1011P");
// The number is already masked when it is passed. What FN_ZA010MS_04 returns for the stored column
// has to equal it character for character.
const QString kCardNo = QStringLiteral("9999-99**-****-0001");

using proctest::Params;
using proctest::call;
using proctest::proc;
using proctest::refusalOf;

// Status "1" records an approval and "2" a cancellation. The caller sends "Y" flags and a positive
// amount for both; the procedure itself turns a cancellation into "N", "N" and a negative amount,
// so do not negate the amount here.
Params cardParams(const QString& status, const QString& amount, const QString& agreeNo,
                  const QString& orgAgreeNo = QString())
{
    // A track is sent with each row, which is what gives the NULL checks on TRACK_TWO their
    // meaning.
    return {{"ASALE_DATE", kDate},       {"AUPJANG_CODE", "2001"},
            {"APOS_NO", "01"},           {"ABILL_NO", kBill},
            {"ASALE_YN", "Y"},           {"AAGREE_YN", "Y"},
            {"ASALE_AMT", amount},       {"ACARD_NO", kCardNo},
            {"AHALBU_MONTH", "3"},       {"AAGREE_NO", agreeNo},
            {"AORG_AGREE_NO", orgAgreeNo}, {"ACARD_COMPANY_CODE", "99"},
            {"ACARD_COMPANY_NAME", "시뮬레이터매입사"}, {"ACARD_JOIN_NO", "SIMULATOR"},
            {"AAGREE_DATE", kDate},      {"ANORMAL_AGREE_YN", "Y"},
            {"ATRACK_TWO", "9999999999999999=2912"}, {"AU_EMP_NO", "G1001"},
            {"AU_IP", "10.0.0.7"},       {"AEDITSTATUS", status}};
}

// agreeNo: the terminal's number of the row; orgAgreeNo: the receipt a
// cancellation takes back, "-" not sent at all (as older callers).
Params cashParams(const QString& agree, const QString& amount, const QString& agreeNo,
                  const QString& orgAgreeNo = QStringLiteral("-"))
{
    Params p{{"ASALE_DATE", kDate}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"},  {"ABILL_NO", "1011"},
             {"ASALE_YN", "Y"},    {"AAGREE_YN", agree},     {"AINDIVIDUAL_YN", "Y"}, {"ACARD_NO", "01012345678"},
             {"AAGREE_AMT", amount}, {"AAGREE_NO", agreeNo}, {"AAGREE_DATE", kDate}, {"AU_EMP_NO", "G1001"},
             {"AU_IP", "10.0.0.7"}};
    // With "-" the key is missing from the map, while an empty string is passed on as an empty
    // value. The refusal table needs both forms, because a cancellation must be refused in either
    // case.
    if (orgAgreeNo != QLatin1String("-"))
        p.insert("AORG_AGREE_NO", orgAgreeNo);
    return p;
}

}  // namespace

// Qt Test runs init, one slot (or one data row of it) and cleanup in turn, so each case starts
// with empty tables and pay sequences count from 1. Card refusals arrive as exceptions,
// cash-receipt refusals as text in AERROR_MSG, and the two groups of tests check them accordingly.
class TestProcsIA : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cancellationIsANewRowPairedWithItsApproval();
    void paySequencesRunPerBill();
    void cancelUnknownMarksOnlyALiveApprovalUntilItsCancellation();
    void cardRowRaises_data();
    void cardRowRaises();
    void cashReceiptAndItsCancellation();
    void cashReceiptRefusalsWriteNothing_data();
    void cashReceiptRefusalsWriteNothing();

private:
    // Owned by the fixture and set between init and cleanup; db() and rows() dereference it
    // without a check, so they may be used only inside a test.
    TestDb* m_t = nullptr;
    QSqlDatabase& db() { return m_t->db(); }
    // The table name is pasted into the SQL text because a name cannot be bound as a value; pass
    // literals.
    int rows(const QString& table) { return scalarText(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

void TestProcsIA::init()
{
    m_t = new TestDb;
    QString error;
    // On failure the macro returns from init at once, and Qt Test then skips the test function
    // instead of running it without tables.
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    // The key has to be in place before the first card row is stored, since both the stored form
    // of CARD_NO and its reading back through FN_ZA010MS_04 are checked against this connection.
    resort_db::useProtectKey(db(), kKey);
}

void TestProcsIA::cleanup()
{
    delete m_t;
    // Cleared so that no pointer to the deleted database is left until the next init.
    m_t = nullptr;
}

void TestProcsIA::cancellationIsANewRowPairedWithItsApproval()
{
    // The approval is sent as "60,000" and its cancellation as "60000"; both must be read as the
    // same number, with the thousands separator dropped.
    QCOMPARE(call(db(), "PR_HZI010_03", cardParams("1", "60,000", "00000001")).value("APAYSEQ"), QString("1"));
    QCOMPARE(call(db(), "PR_HZI010_03", cardParams("2", "60000", "00000002", "00000001")).value("APAYSEQ"),
             QString("2"));

    // CARD_NO is read twice, raw as column 4 and through FN_ZA010MS_04 as column 9, so one row
    // shows both the protected form and the number behind it. The checks below go by column
    // position, so a new column belongs at the end.
    QSqlQuery q = exec(db(), "SELECT PAY_SEQ, SALE_YN, AGREE_YN, SALE_AMT, CARD_NO, AGREE_NO, ORG_AGREE_NO,"
                             " TRACK_TWO, HALBU_MONTH, FN_ZA010MS_04(CARD_NO), I_EMP_NO, U_IP"
                             " FROM IA030MS ORDER BY PAY_SEQ");
    QVERIFY(q.next());
    const QString stored = q.value(4).toString();
    // The prefix shows that the column holds the protected form and not the number as it was
    // passed.
    QVERIFY2(stored.startsWith("E1:"), qPrintable(stored));
    QCOMPARE(q.value(1).toString(), QString("Y"));
    QCOMPARE(q.value(2).toString(), QString("Y"));
    QCOMPARE(q.value(3).toLongLong(), 60000);
    // An approval names no other approval, so its ORG_AGREE_NO is NULL.
    QVERIFY(q.value(6).isNull());
    QVERIFY(q.value(7).isNull());
    QCOMPARE(q.value(8).toLongLong(), 3);
    QCOMPARE(q.value(9).toString(), kCardNo);
    QCOMPARE(q.value(10).toString(), QString("G1001"));
    QCOMPARE(q.value(11).toString(), QString("10.0.0.7"));
    QVERIFY(q.next());
    // "Y" was passed for both flags; the "N" values come from status "2".
    QCOMPARE(q.value(1).toString(), QString("N"));
    QCOMPARE(q.value(2).toString(), QString("N"));
    QCOMPARE(q.value(3).toLongLong(), -60000);
    // Equal card numbers must give equal stored text. The pairing query below joins on C.CARD_NO =
    // A.CARD_NO without reading the number back, so a protected form that differed from row to row
    // would leave the approval looking live.
    QCOMPARE(q.value(4).toString(), stored);
    QCOMPARE(q.value(5).toString(), QString("00000002"));
    QCOMPARE(q.value(6).toString(), QString("00000001"));
    QVERIFY2(q.value(7).isNull(), "the track is never kept");
    QVERIFY(!q.next());

    // The readers' live-approval rule leaves nothing of the bill.
    const QString live = scalarText(
        db(), "SELECT COUNT(*) FROM IA030MS A WHERE A.BILL_NO = :B AND A.NORMAL_AGREE_YN = 'Y' AND NOT EXISTS ("
              " SELECT 1 FROM IA030MS C WHERE C.SALE_DATE = A.SALE_DATE AND C.UPJANG_CODE = A.UPJANG_CODE"
              " AND C.POS_NO = A.POS_NO AND C.BILL_NO = A.BILL_NO AND C.NORMAL_AGREE_YN = 'Y' AND C.SALE_AMT < 0"
              " AND C.CARD_NO = A.CARD_NO AND C.ORG_AGREE_NO = A.AGREE_NO) AND A.SALE_AMT > 0",
        {{"B", kBill}});
    // The approval drops out because the NOT EXISTS part finds the row of -60000 that names
    // 00000001, and the cancellation drops out through SALE_AMT > 0.
    QCOMPARE(live, QString("0"));
}

// A cancellation whose answer was lost marks its approval; only a live
// terminal approval of the bill takes the mark, and the recorded
// cancellation clears it.
void TestProcsIA::cancelUnknownMarksOnlyALiveApprovalUntilItsCancellation()
{
    // Three rows cover the three situations: 00000001 is live, 00000002 is cancelled, and 00000003
    // is the cancellation of 00000002.
    call(db(), "PR_HZI010_03", cardParams("1", "60000", "00000001"));
    call(db(), "PR_HZI010_03", cardParams("1", "30000", "00000002"));
    call(db(), "PR_HZI010_03", cardParams("2", "30000", "00000003", "00000002"));
    // The bill and the approval number can be varied, with kBill as the default bill. The call is
    // made as another employee (G1002) than the one who recorded the rows, so U_EMP_NO later tells
    // who set the mark.
    const auto mark = [this](const Params& p) {
        call(db(), "PR_HZI010_08",
             {{"ASALE_DATE", kDate}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"}, {"ABILL_NO", p.value("ABILL_NO", kBill)},
              {"AAGREE_NO", p.value("AAGREE_NO")}, {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.8"}});
    };
    // Gives one "number:flag" text per row in pay order, with "-" for a NULL flag; a row without a
    // number starts with the colon.
    const auto marks = [this] {
        QStringList out;
        QSqlQuery q = exec(db(), "SELECT PAY_SEQ, AGREE_NO, CANCEL_UNKNOWN_YN FROM IA030MS ORDER BY PAY_SEQ");
        while (q.next())
            out << q.value(1).toString() + u':' + (q.value(2).isNull() ? QStringLiteral("-") : q.value(2).toString());
        return out;
    };
    mark({{"AAGREE_NO", "00000002"}});                          // cancelled already: no mark
    mark({{"AAGREE_NO", "00000003"}});                          // a cancellation row: no mark
    mark({{"AAGREE_NO", "00000001"}, {"ABILL_NO", "1021P"}});   // another bill: nothing
    // A call that matches no live approval changes nothing and raises nothing either; an exception
    // from mark would have ended the test.
    QCOMPARE(marks(), (QStringList{"00000001:-", "00000002:-", "00000003:-"}));
    mark({{"AAGREE_NO", "00000001"}});
    QCOMPARE(marks(), (QStringList{"00000001:Y", "00000002:-", "00000003:-"}));
    QCOMPARE(scalarText(db(), "SELECT U_EMP_NO FROM IA030MS WHERE AGREE_NO = '00000001'"), QString("G1002"));

    // The terminal answered at last ("7002": the cancellation's number unknown).
    call(db(), "PR_HZI010_03", cardParams("2", "60000", "", "00000001"));
    // The fourth row has no number of its own, hence ":-". It still clears the mark, because it
    // finds the approval through ORG_AGREE_NO 00000001, and the flag goes back to NULL rather than
    // to "N".
    QCOMPARE(marks(), (QStringList{"00000001:-", "00000002:-", "00000003:-", ":-"}));

    // A row without a number is on the bill by now, so an empty AAGREE_NO has to be refused
    // outright instead of being looked up.
    Params none{{"ASALE_DATE", kDate}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"}, {"ABILL_NO", kBill},
                {"AAGREE_NO", ""}, {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.8"}};
    QVERIFY_THROWS_EXCEPTION(std::exception, call(db(), "PR_HZI010_08", none));
}

void TestProcsIA::paySequencesRunPerBill()
{
    call(db(), "PR_HZI010_03", cardParams("1", "1000", "00000001"));
    Params other = cardParams("1", "2000", "00000002");
    other["ABILL_NO"] = "1012P";
    QCOMPARE(call(db(), "PR_HZI010_03", other).value("APAYSEQ"), QString("1"));
    // The second row of the first bill gets 2, not 3: the row stored under 1012P in between does
    // not count.
    QCOMPARE(call(db(), "PR_HZI010_03", cardParams("1", "3000", "00000003")).value("APAYSEQ"), QString("2"));
}

void TestProcsIA::cardRowRaises_data()
{
    // Each row names one parameter to spoil, the value put into it and the exact message expected.
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("no bill") << "ABILL_NO" << "" << "전표(영업일자, 업장, 포스, 전표번호)가 지정되지 않았습니다";
    QTest::newRow("no date") << "ASALE_DATE" << "" << "전표(영업일자, 업장, 포스, 전표번호)가 지정되지 않았습니다";
    // The message ends with the name of the parameter, so a changed parameter name changes this
    // text too.
    QTest::newRow("amount") << "ASALE_AMT" << "12a" << "금액(숫자)이 올바르지 않습니다: ASALE_AMT";
    QTest::newRow("status") << "AEDITSTATUS" << "3" << "처리구분이 올바르지 않습니다: 3";
}

void TestProcsIA::cardRowRaises()
{
    QFETCH(QString, param);
    QFETCH(QString, value);
    QFETCH(QString, message);
    // Starting from a complete, valid set leaves the replaced parameter as the one reason for a
    // refusal.
    Params p = cardParams("1", "1000", "00000001");
    p[param] = value;
    try {
        call(db(), "PR_HZI010_03", p);
        // Reached only if the call returns normally. An exception of a type other than
        // std::runtime_error is not caught here and fails the test as well.
        QFAIL("no error");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
    QCOMPARE(rows("IA030MS"), 0);
}

void TestProcsIA::cashReceiptAndItsCancellation()
{
    // an approval from a caller that sends no AORG_AGREE_NO
    Params out = call(db(), "PR_DZM000_20", cashParams("Y", "11000", "C0001"));
    // A null and an empty QString compare equal, so this accepts either form of "no error".
    QCOMPARE(out.value("AERROR_MSG"), QString());
    QCOMPARE(out.value("APAY_SEQ"), QString("1"));
    // the cancellation: the terminal's number of it, and the approval it takes back
    out = call(db(), "PR_DZM000_20", cashParams("N", "11000", "C0002", "C0001"));
    QCOMPARE(out.value("AERROR_MSG"), QString());
    QCOMPARE(out.value("APAY_SEQ"), QString("2"));
    // an approval names none, whatever is passed
    Params again = cashParams("Y", "7000", "C0003", "C0001");
    // On its own bill the third receipt stays out of the rows and the sum read for 1011 below.
    again["ABILL_NO"] = "1012";
    QCOMPARE(call(db(), "PR_DZM000_20", again).value("AERROR_MSG"), QString());
    QCOMPARE(scalarText(db(), "SELECT COUNT(*) FROM IA035MS WHERE BILL_NO = '1012' AND ORG_AGREE_NO IS NULL"),
             QString("1"));

    QSqlQuery q = exec(db(), "SELECT SALE_YN, AGREE_YN, AGREE_AMT, FN_ZA010MS_04(CARD_NO), CARD_NO, TRACK_TWO,"
                             " INDIVIDUAL_YN, AGREE_NO, ORG_AGREE_NO FROM IA035MS WHERE BILL_NO = '1011'"
                             " ORDER BY PAY_SEQ");
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QString("Y"));
    QCOMPARE(q.value(2).toLongLong(), 11000);
    QCOMPARE(q.value(3).toString(), QString("01012345678"));
    QVERIFY(q.value(4).toString().startsWith("E1:"));
    QCOMPARE(q.value(6).toString(), QString("Y"));
    QCOMPARE(q.value(7).toString(), QString("C0001"));
    QVERIFY(q.value(8).isNull());
    QVERIFY(q.next());
    // SALE_YN stays "Y" for a cancelled cash receipt, unlike the card rows. The sum at the end
    // filters on SALE_YN = 'Y' and reaches 0 only because both 11000 and -11000 pass that filter.
    QCOMPARE(q.value(0).toString(), QString("Y"));
    QCOMPARE(q.value(1).toString(), QString("N"));
    QCOMPARE(q.value(2).toLongLong(), -11000);
    QVERIFY(q.value(5).isNull());
    QCOMPARE(q.value(7).toString(), QString("C0002"));
    QCOMPARE(q.value(8).toString(), QString("C0001"));
    QVERIFY(!q.next());
    // What the settlement cancel relies on: nothing issued is left.
    QCOMPARE(scalarText(db(), "SELECT SUM(AGREE_AMT) FROM IA035MS WHERE SALE_YN = 'Y' AND BILL_NO = '1011'"),
             QString("0"));
}

void TestProcsIA::cashReceiptRefusalsWriteNothing_data()
{
    // Each row is one further call made after the fixed receipts have been stored; the first four
    // columns are cashParams' arguments in its order.
    QTest::addColumn<QString>("agree");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("agreeNo");
    QTest::addColumn<QString>("orgAgreeNo");    // "-": not sent
    QTest::addColumn<QString>("bill");
    QTest::addColumn<bool>("cancelledFirst");   // C0002 (5,000) already taken back by C0004
    QTest::addColumn<QString>("refusal");
    const QString noApproval = QStringLiteral("취소할 현금영수증 승인내역이 없습니다");
    const QString otherAmount = QStringLiteral("취소금액이 현금영수증 승인금액과 다릅니다");
    const QString noOriginal = QStringLiteral("취소할 현금영수증의 승인번호가 없습니다");
    // the bill holds C0001 of 11,000 and C0002 of 5,000; C0009 is the terminal's number of the cancellation
    QTest::newRow("no number") << "Y" << "1000" << "" << "-" << "1011" << false << "승인번호가 없습니다";
    // C0001 is already on the bill, so the number alone decides; the different amount does not
    // make it a new receipt.
    QTest::newRow("twice") << "Y" << "1000" << "C0001" << "-" << "1011" << false << "이미 등록된 현금영수증입니다";
    QTest::newRow("cancel naming no approval, not sent") << "N" << "11000" << "C0009" << "-" << "1011" << false
                                                         << noOriginal;
    QTest::newRow("cancel naming no approval, empty") << "N" << "11000" << "C0009" << "" << "1011" << false
                                                      << noOriginal;
    QTest::newRow("cancel without its own number") << "N" << "11000" << "" << "C0001" << "1011" << false
                                                   << "승인번호가 없습니다";
    // The bill has 11,000 + 5,000 = 16,000 issued, so 16,001 is one too many and is refused for
    // the total, before the amount is compared with the approval's own 11,000.
    QTest::newRow("cancel more than issued")
        << "N" << "16001" << "C0009" << "C0001" << "1011" << false << "기 발행 영수증 금액보다 많은 금액을 취소할수 없습니다!";
    QTest::newRow("cancel naming an unknown approval") << "N" << "5000" << "C0009" << "C0008" << "1011" << false
                                                       << noApproval;
    // Bill 1012 has 11,000 issued through C0003, so the total would allow it; the refusal comes
    // from C0001 not being on that bill.
    QTest::newRow("cancel naming another bill's approval")
        << "N" << "11000" << "C0009" << "C0001" << "1012" << false << noApproval;
    QTest::newRow("cancel of a part") << "N" << "10000" << "C0009" << "C0001" << "1011" << false << otherAmount;
    // A minus sign does not change the outcome: a part of the approval is refused with the same
    // message.
    QTest::newRow("cancel of a part, negated") << "N" << "-10000" << "C0009" << "C0001" << "1011" << false
                                               << otherAmount;
    // Exactly the 16,000 issued passes the check of the total, and then fails against the 5,000 of
    // C0002.
    QTest::newRow("cancel for more than the approval") << "N" << "16000" << "C0009" << "C0002" << "1011" << false
                                                       << otherAmount;
    QTest::newRow("cancel of one cancelled") << "N" << "5000" << "C0009" << "C0002" << "1011" << true << noApproval;
    // C0004 is on the bill, but as a cancellation, and such a row cannot be taken back in turn.
    QTest::newRow("cancel naming a cancellation") << "N" << "5000" << "C0009" << "C0004" << "1011" << true
                                                  << noApproval;
    // C0002 is already cancelled too, so two refusals would fit. The expected text shows that a
    // number already on file is reported before the approval is looked up.
    QTest::newRow("the same cancellation twice")
        << "N" << "5000" << "C0004" << "C0002" << "1011" << true << "이미 등록된 현금영수증입니다";
}

void TestProcsIA::cashReceiptRefusalsWriteNothing()
{
    QFETCH(QString, agree);
    QFETCH(QString, amount);
    QFETCH(QString, agreeNo);
    QFETCH(QString, orgAgreeNo);
    QFETCH(QString, bill);
    QFETCH(bool, cancelledFirst);
    QFETCH(QString, refusal);
    call(db(), "PR_DZM000_20", cashParams("Y", "11000", "C0001"));
    call(db(), "PR_DZM000_20", cashParams("Y", "5000", "C0002"));
    // C0004 must really have been stored, or the rows that rely on an earlier cancellation would
    // be testing something else.
    if (cancelledFirst)
        QCOMPARE(call(db(), "PR_DZM000_20", cashParams("N", "5000", "C0004", "C0002")).value("AERROR_MSG"), QString());
    // bill 1012 has enough issued, but C0001 is not its receipt
    Params other = cashParams("Y", "11000", "C0003");
    other["ABILL_NO"] = "1012";
    call(db(), "PR_DZM000_20", other);
    // Counted after the preparation: 3 receipts, or 4 when C0002 was cancelled first. The refused
    // call must leave that count as it is.
    const int before = rows("IA035MS");
    Params p = cashParams(agree, amount, agreeNo, orgAgreeNo);
    p["ABILL_NO"] = bill;
    const Params out = call(db(), "PR_DZM000_20", p);
    QCOMPARE(out.value("AERROR_MSG"), refusal);
    QCOMPARE(rows("IA035MS"), before);
}

// Runs the slots under a QCoreApplication, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestProcsIA)
#include "tst_procs_ia.moc"
