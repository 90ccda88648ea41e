/*
 * Checks which card approvals of a bill still count, through GetCardApprovalCount and
 * LoadCardApprovals. The fixture writes approvals and cancellations that match, nearly match or
 * belong elsewhere, and stores card numbers protected under a key that is also saved as a setting.
 * The tests compare count and list with the approvals expected to be live, then check the loaded
 * fields and signature pictures byte for byte. Failures are injected through the same global read
 * hook, and a closed connection has to be reopened by either look-up.
 */
#include "GolfQueries.h"

#include "DataModule.h"
#include "Errors.h"
#include "ResortDb.h"
#include "support/TestDb.h"

#include <QTest>

#include <algorithm>

namespace {

const QString kDay = QStringLiteral("20260506");
const QString kKey = QStringLiteral("card-test-key");

// A signature picture with the bytes a text column would spoil.
const QByteArray kSign = QByteArray::fromHex("ffd8ffe000104a46494600") + QByteArray(3, '\0') + QByteArray("\xff\x00\x80", 3);

// All 256 byte values once, from 255 down to 0, so any value changed or cut off in storage shows
// in the comparison.
QByteArray everyByte()
{
    QByteArray b(256, '\0');
    for (int i = 0; i < 256; ++i)
        b[i] = char(255 - i);
    return b;
}

// Filled by position. The fields from normal on have defaults, so most rows stop at orgAgreeNo;
// setting date or upjang means writing out the ones before it.
struct CardRow {
    QString bill;
    QString paySeq;
    QString saleYn;         // "Y" approval, "N" cancellation
    QString amount;
    QString cardNo;         // readable; stored protected
    QString agreeNo;
    QString orgAgreeNo;
    QString normal = "Y";   // "N": EasyCheck row
    QString date = kDay;
    QString upjang = "2001";
};

void addCard(TestDb& db, const CardRow& r)
{
    // HALBU_MONTH is empty except for A002, and an empty one must load as 0. The card number is
    // protected with kKey, the same key that fill saves as PROTECT_KEY; with different keys it
    // couldn't be read back.
    db.insert("IA030MS", {{"SALE_DATE", r.date},
                          {"UPJANG_CODE", r.upjang},
                          {"POS_NO", "01"},
                          {"BILL_NO", r.bill},
                          {"PAY_SEQ", r.paySeq},
                          {"SALE_YN", r.saleYn},
                          {"AGREE_YN", r.saleYn},
                          {"SALE_AMT", r.amount},
                          {"CARD_NO", resort_db::protectText(r.cardNo, kKey)},
                          {"VALID_THRU", "2812"},
                          {"HALBU_MONTH", r.agreeNo == "A002" ? "3" : ""},
                          {"AGREE_NO", r.agreeNo},
                          {"ORG_AGREE_NO", r.orgAgreeNo},
                          {"CARD_COMPANY_NAME", "하늬카드"},
                          {"CARD_JOIN_NO", "M" + r.agreeNo},
                          {"NORMAL_AGREE_YN", r.normal}});
}

// Bills of visit 101/1: "1011D" (settlement) and "1011P" (prepayment), and
// visit 102/1's settlement "1021D".
void fill(TestDb& db)
{
    // The key the database side uses to make card numbers readable; LoadCardApprovals depends on
    // it for CardNo.
    db.setSetting("PROTECT_KEY", kKey);
    // A cancellation takes away an approval only if the approval number, the card and the bill all
    // fit and it is no EasyCheck row. C002 fits A002. C004 names A004, but its card differs in
    // digits 5 to 8. C005 is an EasyCheck row, and C003 sits on the other bill. That leaves A001,
    // A003, A004 and A005 live on 1011D. A030 and A031 share its number and pay sequence 1, so
    // date and outlet have to be compared too.
    const QList<CardRow> rows = {
        // settlement bill 1011D
        {"1011D", "1", "Y", "50000", "9410123412341234", "A001", ""},
        {"1011D", "2", "Y", "30000", "9410555566667777", "A002", ""},
        {"1011D", "3", "N", "-30000", "9410555566667777", "C002", "A002"},    // cancels A002
        {"1011D", "4", "Y", "20000", "9410123412341234", "A003", ""},
        {"1011D", "5", "Y", "10000", "5520000011112222", "A004", ""},
        {"1011D", "6", "N", "-10000", "5520999911112222", "C004", "A004"},    // another card: cancels nothing
        {"1011D", "7", "Y", "15000", "9410123412341234", "E001", "", "N"},   // EasyCheck: never live
        {"1011D", "8", "Y", "40000", "3560111122223333", "A005", ""},
        {"1011D", "9", "N", "-40000", "3560111122223333", "C005", "A005", "N"},  // EasyCheck cancel pairs nothing
        // prepayment bill of the same visit: a cancellation here leaves A003 live
        {"1011P", "1", "Y", "20000", "9410123412341234", "A010", ""},
        {"1011P", "2", "N", "-20000", "9410123412341234", "C003", "A003"},
        // every approval of 1021D cancelled
        {"1021D", "1", "Y", "70000", "9410123412341234", "A020", ""},
        {"1021D", "2", "N", "-70000", "9410123412341234", "C020", "A020"},
        {"1021D", "3", "Y", "5000", "4000123412341234", "A021", ""},
        {"1021D", "4", "N", "-5000", "4000123412341234", "C021", "A021"},
        // the same bill number on another day, and at another outlet
        {"1011D", "1", "Y", "99000", "9410123412341234", "A030", "", "Y", "20260505"},
        {"1011D", "1", "Y", "88000", "9410123412341234", "A031", "", "Y", kDay, "2002"},
    };
    for (const CardRow& r : rows)
        addCard(db, r);
    // the pictures of A001 (pay sequence 1), A003 (4) and A004 (5, an empty one)
    SqlQuery q(&db.dm());
    q.setSql("INSERT INTO IA030DT (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SIGN_IMAGE)"
             " VALUES (:SALE_DATE, '2001', '01', '1011D', 'Y', :PAY_SEQ, :SIGN_IMAGE)");
    // The pairs must all have the same type for the braced list to compile, hence QByteArray("")
    // and not a bare literal. It is expected to be stored as NULL.
    for (const auto& [seq, picture] : {std::pair{"1", kSign}, std::pair{"4", everyByte()}, std::pair{"5", QByteArray("")}}) {
        q.setParam("SALE_DATE", kDay);
        q.setParam("PAY_SEQ", seq);
        q.setParamBytes("SIGN_IMAGE", picture);
        q.execSql();
    }
}

// Sorts the numbers, so expected lists must be written in ascending order.
QStringList agreeNos(const QList<TCardInfo>& cards)
{
    QStringList nos;
    for (const TCardInfo& c : cards)
        nos << c.AgreeNo;
    nos.sort();   // no order is asked for
    return nos;
}

// There is one hook for the whole process. A second scope replaces the first, and the end of
// either clears it, also when a failed check leaves the test early.
struct FaultScope {
    explicit FaultScope(QueryReadFault fault) { SetQueryReadFault(std::move(fault)); }
    ~FaultScope() { SetQueryReadFault(nullptr); }
};

}  // namespace

class TestQueriesCards : public QObject {
    Q_OBJECT

private slots:
    void liveApprovals_data();
    void liveApprovals();
    void loadedRowAndSignature();
    void listIsAsLongAsTheRowsRead();
    void readFailureKeepsTheRowsBefore();
    void countFailureIsZero();
    void reconnectsWhenClosed();
};

void TestQueriesCards::liveApprovals_data()
{
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("live");
    // Locker, sequence and kind put together make the bill number: 101, 1 and D give 1011D.
    QTest::newRow("approvals with some cancelled") << "101" << "1" << "D" << QStringList{"A001", "A003", "A004", "A005"};
    QTest::newRow("cancelled on another bill: still live here") << "101" << "1" << "P" << QStringList{"A010"};
    QTest::newRow("every approval cancelled") << "102" << "1" << "D" << QStringList{};
    QTest::newRow("no rows") << "103" << "1" << "D" << QStringList{};
    QTest::newRow("other kind of the same visit") << "102" << "1" << "P" << QStringList{};
}

void TestQueriesCards::liveApprovals()
{
    QFETCH(QString, locker);
    QFETCH(QString, seq);
    QFETCH(QString, kind);
    QFETCH(QStringList, live);
    TestDb db;
    fill(db);
    // Count and list are held against the same expectation, so the two look-ups can't drift apart
    // in what they call live.
    QCOMPARE(GetCardApprovalCount(kDay, locker, seq, kind), int(live.size()));
    QList<TCardInfo> cards;
    QVERIFY(LoadCardApprovals(kDay, locker, seq, kind, cards));
    QCOMPARE(agreeNos(cards), live);
    for (const TCardInfo& c : cards)
        QVERIFY2(c.SaleAmt > 0, qPrintable(c.AgreeNo));   // a cancellation row is never live itself
    QVERIFY(!db.dm().qryQuery.isOpen());
    QVERIFY(db.dm().qryQuery.firstUnsetParam().isEmpty());
}

void TestQueriesCards::loadedRowAndSignature()
{
    TestDb db;
    fill(db);
    QList<TCardInfo> cards;
    QVERIFY(LoadCardApprovals(kDay, "101", "1", "D", cards));
    // An approval that wasn't loaded gives a blank record, so the comparisons below fail cleanly
    // and don't read past the end of the list.
    const auto find = [&](const QString& agreeNo) {
        const auto it = std::find_if(cards.cbegin(), cards.cend(), [&](const TCardInfo& c) { return c.AgreeNo == agreeNo; });
        return it == cards.cend() ? TCardInfo{} : *it;
    };
    const TCardInfo a1 = find("A001");
    QCOMPARE(a1.SaleAmt, qint64(50000));
    QCOMPARE(a1.CardCompanyName, QString("하늬카드"));
    QCOMPARE(a1.CardJoinNo, QString("MA001"));
    QCOMPARE(a1.CardNo, QString("9410123412341234"));   // made readable by the database
    QCOMPARE(a1.ValidThru, QString("2812"));
    QCOMPARE(a1.HalbuMonth, 0);
    QCOMPARE(a1.SignImage, kSign);                       // byte for byte
    QCOMPARE(find("A003").SignImage, everyByte());
    const TCardInfo a4 = find("A004");
    // Compared before the picture: a blank record from find would have an empty picture too and
    // would pass that check alone.
    QCOMPARE(a4.CardNo, QString("5520000011112222"));
    QVERIFY(a4.SignImage.isEmpty());
    QCOMPARE(db.count("IA030DT", "PAY_SEQ = 5 AND SIGN_IMAGE IS NULL"), 1);   // empty is NULL

    // The approval on 1011P has pay sequence 1, the same as A001 on 1011D. A picture looked up
    // without the bill number would turn up here.
    QVERIFY(LoadCardApprovals(kDay, "101", "1", "P", cards));
    QCOMPARE(cards.size(), 1);
    QVERIFY(cards.first().SignImage.isEmpty());   // A001's picture belongs to the other bill
}

void TestQueriesCards::listIsAsLongAsTheRowsRead()
{
    TestDb db;
    fill(db);
    // Longer than the result on purpose: seven old entries must shrink to four, with none of them
    // left.
    QList<TCardInfo> cards(7);   // left over from an earlier bill
    cards[0].AgreeNo = "OLD";
    QVERIFY(LoadCardApprovals(kDay, "101", "1", "D", cards));
    QCOMPARE(cards.size(), 4);
    QVERIFY(!agreeNos(cards).contains("OLD"));

    // approvals added by another desk between the count and the load are all there
    const int counted = GetCardApprovalCount(kDay, "101", "1", "D");
    // Pay sequences 10 and 11 are free on this bill. The load must return 4 + 2 = 6 rows, so its
    // length comes from the rows read and not from an earlier count.
    addCard(db, {"1011D", "10", "Y", "12000", "9410123412341234", "A006", ""});
    addCard(db, {"1011D", "11", "Y", "13000", "9410123412341234", "A007", ""});
    QVERIFY(LoadCardApprovals(kDay, "101", "1", "D", cards));
    QCOMPARE(cards.size(), counted + 2);
}

void TestQueriesCards::readFailureKeepsTheRowsBefore()
{
    TestDb db;
    fill(db);
    // the second row's picture can't be read
    int signs = 0;
    // Only reads of SIGN_IMAGE raise the counter, so the throw comes in the second row, after the
    // first was read in full.
    FaultScope fault([&](const QString& column) {
        if (column == "SIGN_IMAGE" && ++signs == 2)
            throw DbError("읽기 실패");
    });
    QList<TCardInfo> cards;
    QVERIFY(!LoadCardApprovals(kDay, "101", "1", "D", cards));
    // The false result tells the caller that the list is incomplete. The first row stays, and the
    // half-read second one isn't added.
    QCOMPARE(cards.size(), 1);
    QVERIFY(!db.dm().qryQuery.isOpen());

    // a failure of the first column of the first row: nothing read
    FaultScope first([](const QString&) { throw DbError("읽기 실패"); });
    // Puts a second entry in the list first, so that the empty result below shows the list was
    // cleared and not merely left alone.
    cards.append(TCardInfo{});
    QVERIFY(!LoadCardApprovals(kDay, "101", "1", "D", cards));
    QVERIFY(cards.isEmpty());
}

void TestQueriesCards::countFailureIsZero()
{
    TestDb db;
    fill(db);
    FaultScope fault([](const QString&) { throw DbError("읽기 실패"); });
    // Unlike the load, the count has no way to signal a failed read: 0 also stands for a bill
    // without live approvals.
    QCOMPARE(GetCardApprovalCount(kDay, "101", "1", "D"), 0);
}

void TestQueriesCards::reconnectsWhenClosed()
{
    TestDb db;
    fill(db);
    db.dm().DisconnectDB();
    QCOMPARE(GetCardApprovalCount(kDay, "101", "1", "D"), 4);
    // Closed a second time because the count has just reopened the connection; the load must be
    // able to reconnect by itself.
    db.dm().DisconnectDB();
    QList<TCardInfo> cards;
    QVERIFY(LoadCardApprovals(kDay, "101", "1", "D", cards));
    QCOMPARE(cards.size(), 4);
    QVERIFY(db.dm().isConnected());
}

QTEST_MAIN(TestQueriesCards)
#include "tst_queries_cards.moc"
