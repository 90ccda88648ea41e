// A group prepaid through the stand-in's procedures in the prepayment
// dialog's order, and cancelled in the prepaid screen's order: what the
// desk's look-ups and the fee settlement's sums then answer for every visit.
#include "GolfQueries.h"

#include "Errors.h"
#include "StoredProc.h"
#include "TransactionScope.h"
#include "ProcedureRegistry.h"
#include "support/StandIns.h"
#include "support/TestDb.h"

#include <QTest>

namespace {

// All rows and calls use this one day, and NOW is set to the same day in fill(), so look-ups by
// day and the time stamped by the procedures agree.
const QString kDay = QStringLiteral("20260506");
const QString kEvent = QStringLiteral("4126050601");
// Compared whole with the error's text, so a changed blank or full stop in the procedure's message
// fails the test.
const QString kSettledMsg = QStringLiteral("정산이 완료된 락카번호가 존재합니다. 정산취소후 처리하십시요");
// The first entry is the payer in prepayGroup(), and fill() writes the same 101 as pay locker of
// the three. Reordering the list would part the two.
const QStringList kGroup = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")};

using Params = QList<std::pair<QString, QString>>;

// Each call gets a fresh StoredProc, so no parameter is carried over from the call before. A
// procedure that refuses leaves here as a DbError, which cancelOfASettledGroupChangesNothing()
// waits for.
void run(const QString& name, const Params& params)
{
    StoredProc p;
    p.setProcName(name);
    for (const auto& [key, value] : params)
        p.setParam(key, value);
    p.exec();
}

// The list is taken by value and returned longer, so the builders below can be nested and extended
// with << at the call. The status is "1" in the calls that write a prepayment and "2" in those
// that cancel it.
Params audit(Params p, const QString& status)
{
    p << std::pair{QStringLiteral("AU_EMP_NO"), QStringLiteral("G1002")}
      << std::pair{QStringLiteral("AU_IP"), QStringLiteral("10.0.0.2")}
      << std::pair{QStringLiteral("AEDITSTATUS"), status};
    return p;
}

Params visit(const QString& locker, const QString& status)
{
    return audit({{"ASALE_DATE", kDay}, {"ALOCKER_NO", locker}, {"ALOCKER_SEQ", "1"}}, status);
}

// The bill number is locker, sequence 1 and "P" in one string: locker 101 gives "1011P".
// GetCardApprovalCount() is asked with the same three pieces, so the two must stay in step.
Params bill(const QString& locker, const QString& status)
{
    return audit({{"ASALE_DATE", kDay}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"}, {"ABILL_NO", locker + "1P"}}, status);
}

// Builds three cases: an approval (normal "Y", sale "Y"), its cancellation (normal "Y", sale "N",
// with the original approval number) and an EasyCheck (normal "N").
Params card(const QString& locker, const QString& amount, const QString& agreeNo, const QString& normal,
            const QString& saleYn = "Y", const QString& orgAgreeNo = QString())
{
    // The || binds before the ?:, so the status is "2" only for a cancellation, that is normal
    // other than "N" together with sale other than "Y". An EasyCheck is written with "1".
    Params p = bill(locker, normal == "N" || saleYn == "Y" ? "1" : "2");
    p << std::pair{QStringLiteral("ASALE_YN"), saleYn} << std::pair{QStringLiteral("AAGREE_YN"), saleYn}
      << std::pair{QStringLiteral("ASALE_AMT"), amount} << std::pair{QStringLiteral("ACARD_NO"), QStringLiteral("9410123412345678")}
      << std::pair{QStringLiteral("AVALID_THRU"), normal == "N" ? QStringLiteral("2512") : QString()}
      << std::pair{QStringLiteral("AHALBU_MONTH"), QStringLiteral("0")} << std::pair{QStringLiteral("AAGREE_NO"), agreeNo}
      << std::pair{QStringLiteral("AORG_AGREE_NO"), orgAgreeNo} << std::pair{QStringLiteral("AAGREE_DATE"), kDay}
      << std::pair{QStringLiteral("ANORMAL_AGREE_YN"), normal};
    return p;
}

// One fee line, written alike for each visit by fill().
struct Line {
    const char* kind;
    const char* menu;
    int amount;
};

// Three visits of one slot, pay locker and event; a fourth on another slot.
void fill(TestDb& db)
{
    db.setSetting("PROTECT_KEY", "prepay-test-key");
    // The clock is fixed at 10:15:00, which is why the test can expect "1015" as PREPAY_TIME.
    db.setSetting("NOW", kDay + "101500");
    for (const char* pay : {"110", "120"})
        db.insert("ZX010MS", {{"HEAD", "Z0016"}, {"DETAIL", pay}, {"DETAIL_NAME", pay}});
    // Kind "23" comes twice, 10,000 and a discount of -8,000, so the rental sum is 2,000 and a
    // visit totals 100,000 + 25,000 + 2,000 = 127,000, the ASALE_TOT_AMT passed later.
    const Line lines[] = {{"21", "2001210100", 100000}, {"22", "2001220100", 25000}, {"23", "2001230100", 10000},
                          {"23", "2001210001", -8000}};
    // Locker 201 has the same lines but another slot, no event and itself as pay locker. It is the
    // control: no pay unit may reach it.
    for (const QString& locker : kGroup + QStringList{"201"}) {
        const bool group = locker != QLatin1String("201");
        db.insert("HA010MS", {{"SALE_DATE", kDay},
                              {"LOCKER_NO", locker},
                              {"LOCKER_SEQ", "1"},
                              {"COME_COURSE", group ? "IC" : "OC"},
                              {"COME_TIME", group ? "0703" : "0717"},
                              {"COME_NAME", "방문" + locker},
                              {"EVENT_NO", group ? kEvent : QString()},
                              {"JIBUL_LOCKER_NO", group ? "101" : locker},
                              {"JIBUL_LOCKER_SEQ", "1"},
                              {"PAY_YN", "N"}});
        // Restarts for each visit, so the lines are numbered 1 to 4 per locker. They start as "D",
        // deferred, and the prepayment is expected to turn some of them to "P".
        int seq = 0;
        for (const Line& l : lines)
            db.insert("HA020MS", {{"SALE_DATE", kDay},
                                  {"LOCKER_NO", locker},
                                  {"LOCKER_SEQ", "1"},
                                  {"LINE_SEQ", QString::number(++seq)},
                                  {"MENU_GUBUN", l.kind},
                                  {"MENU_CODE", l.menu},
                                  {"PREPAY_GUBUN", "D"},
                                  {"SALE_AMT", QString::number(l.amount)},
                                  {"NET_AMT", QString::number(l.amount)}});
    }
}

// Per visit of the group as the fee settlement sums its lines: prepaid
// green fee, cart, rental, then deferred green fee, cart, rental.
QStringList settlementSums(TestDb& db)
{
    QStringList out;
    // One string per visit, such as "0|0|0|100000|25000|2000" before the prepayment. The last sum
    // also takes kind "20", which the prepaid rental sum does not. A visit without lines would
    // give SUM a null and so no usable string; each visit here has four.
    for (const QString& locker : kGroup)
        out << db.scalar(
            "SELECT CAST(SUM(CASE WHEN PREPAY_GUBUN = 'P' AND MENU_GUBUN = '21' THEN SALE_AMT ELSE 0 END) AS TEXT)"
            " || '|' || CAST(SUM(CASE WHEN PREPAY_GUBUN = 'P' AND MENU_GUBUN = '22' THEN SALE_AMT ELSE 0 END) AS TEXT)"
            " || '|' || CAST(SUM(CASE WHEN PREPAY_GUBUN = 'P' AND MENU_GUBUN = '23' THEN SALE_AMT ELSE 0 END) AS TEXT)"
            " || '|' || CAST(SUM(CASE WHEN PREPAY_GUBUN = 'D' AND MENU_GUBUN = '21' THEN SALE_AMT ELSE 0 END) AS TEXT)"
            " || '|' || CAST(SUM(CASE WHEN PREPAY_GUBUN = 'D' AND MENU_GUBUN = '22' THEN SALE_AMT ELSE 0 END) AS TEXT)"
            " || '|' || CAST(SUM(CASE WHEN PREPAY_GUBUN = 'D' AND MENU_GUBUN IN ('23', '20') THEN SALE_AMT ELSE 0 END)"
            "                AS TEXT)"
            " FROM HA020MS WHERE SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = 1",
            {{"D", kDay}, {"L", locker}});
    return out;
}

// Puts two look-ups into one comparable string: "prepaid:A:YYN" for a visit prepaid by unit A with
// entrance and cart but no rental, "-::" for one without a prepayment. Values left in TPrePayInfo
// for an unpaid visit would show up after the dash.
QString prepaid(const QString& locker)
{
    TPrePayInfo info;
    GetPrePayInfo(kDay, locker, "1", info);
    return QStringLiteral("%1:%2:%3%4%5")
        .arg(IsPrepaid(kDay, locker, "1") ? "prepaid" : "-", info.PayUnit, info.PrepayEntr, info.PrepayCart, info.PrepayRent);
}

// Locker 201 comes last, so the fourth entry must read "-::" at every stage.
QStringList prepaidGroup()
{
    QStringList out;
    for (const QString& locker : kGroup + QStringList{"201"})
        out << prepaid(locker);
    return out;
}

// What the prepayment wrote besides the visits and lines.
QString writtenRows(TestDb& db)
{
    // After prepayGroup() this reads "3:3:3:1": three visits, three payments, three rows in
    // IA020MS and the one EasyCheck. After a full cancel each count must be back to 0.
    return db.scalar("SELECT (SELECT COUNT(*) FROM HA060MS) || ':' || (SELECT COUNT(*) FROM HA040MS) || ':'"
                     " || (SELECT COUNT(*) FROM IA020MS) || ':' || (SELECT COUNT(*) FROM IA030MS WHERE NORMAL_AGREE_YN = 'N')"
                     " FROM DUAL");
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, so every pay unit starts from a newly
// filled database and the prepayment number starts at 1 each time.
class TestQueriesPrepay : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void groupPrepaidThenCancelled_data();
    void groupPrepaidThenCancelled();
    void cancelOfASettledGroupChangesNothing();

private:
    std::unique_ptr<TestDb> m_db;
    void prepayGroup(const QString& unit);
    void cancelGroup(const QString& payNo);
};

void TestQueriesPrepay::init()
{
    // Only the five procedures that run() calls here are registered. A further call in the
    // dialog's order needs its name added.
    standins::registerProcedures({"PR_HZI010_03", "PR_HZI010_04", "PR_HAI020_01", "PR_HAI020_02", "PR_HAI020_03"});
    m_db = std::make_unique<TestDb>();
    fill(*m_db);
}

void TestQueriesPrepay::cleanup()
{
    m_db.reset();
    ProcedureRegistry::clear();
}

// Entrance and cart ticked, merged onto 101, paid there with cash, a card
// approved before the save and an EasyCheck: the dialog's calls in its order.
void TestQueriesPrepay::prepayGroup(const QString& unit)
{
    // Runs before the scope opens, so it is committed on its own and a rollback of the prepayment
    // would not take it back.
    run("PR_HZI010_03", card("101", "150000", "A0001", "Y"));   // committed by the frame at once
    TransactionScope scope(QStringLiteral("prepay"));
    // The number is drawn inside the transaction that uses it, and PR_HAI020_02 stores it with
    // each visit. With an empty day it is 1.
    const QString payNo = GetNextPrepayNo(kDay);
    QCOMPARE(payNo, QStringLiteral("1"));
    for (const QString& locker : kGroup)
        run("PR_HAI020_01", visit(locker, "1") << std::pair{QStringLiteral("APREPAY_ENTR_YN"), QStringLiteral("Y")}
                                               << std::pair{QStringLiteral("APREPAY_CART_YN"), QStringLiteral("Y")}
                                               << std::pair{QStringLiteral("APREPAY_RENT_YN"), QStringLiteral("N")});
    for (const QString& locker : kGroup) {
        // The payer carries the amounts of the whole group and the others carry 0: entrance 3 x
        // 100,000 = 300,000, cart 3 x 25,000 = 75,000, together 375,000. Writing them on each
        // visit would count them three times.
        const bool payer = locker == kGroup.first();
        Params p = visit(locker, "1");
        p << std::pair{QStringLiteral("AMEMBER_NO"), QString()} << std::pair{QStringLiteral("ACOME_NAME"), "방문" + locker}
          << std::pair{QStringLiteral("APAY_UNIT"), unit} << std::pair{QStringLiteral("ASALE_TOT_AMT"), QStringLiteral("127000")}
          << std::pair{QStringLiteral("APREPAY_TOT_AMT"), payer ? QStringLiteral("375000") : QStringLiteral("0")}
          << std::pair{QStringLiteral("APREPAY_ENTR"), QStringLiteral("Y")}
          << std::pair{QStringLiteral("APREPAY_ENTR_AMT"), payer ? QStringLiteral("300000") : QStringLiteral("0")}
          << std::pair{QStringLiteral("APREPAY_CART"), QStringLiteral("Y")}
          << std::pair{QStringLiteral("APREPAY_CART_AMT"), payer ? QStringLiteral("75000") : QStringLiteral("0")}
          << std::pair{QStringLiteral("APREPAY_RENT"), QStringLiteral("N")}
          << std::pair{QStringLiteral("APREPAY_RENT_AMT"), QStringLiteral("0")}
          << std::pair{QStringLiteral("APAY_YN"), QStringLiteral("Y")} << std::pair{QStringLiteral("APAY_NO"), payNo};
        run("PR_HAI020_02", p);
    }
    // The three payments go to the payer's visit and add up to the prepaid total: 175,000 +
    // 150,000 + 50,000 = 375,000. The test compares both sums in the tables.
    const auto payment = [](const char* code, const char* amount, const char* remarks) {
        Params p = visit("101", "1");
        p << std::pair{QStringLiteral("APAY_CODE"), QString::fromLatin1(code)}
          << std::pair{QStringLiteral("APAY_AMT"), QString::fromLatin1(amount)}
          << std::pair{QStringLiteral("AMEMBER_NAME"), QStringLiteral("방문101")}
          << std::pair{QStringLiteral("AREMARKS"), QString::fromUtf8(remarks)};
        return p;
    };
    run("PR_HAI020_03", payment("110", "175000", ""));
    run("PR_HAI020_03", payment("120", "150000", ""));
    run("PR_HAI020_03", payment("120", "50000", "이지체크"));
    run("PR_HZI010_04", card("101", "50000", "E0001", "N"));
    scope.commit();
}

// The prepaid screen's cancel: the card first (committed at once), then one
// transaction with the four "2" calls per row.
void TestQueriesPrepay::cancelGroup(const QString& payNo)
{
    // Names the original approval A0001 beside the new number C0001, and gets status "2" from
    // card().
    run("PR_HZI010_03", card("101", "150000", "C0001", "Y", "N", "A0001"));
    TransactionScope scope(QStringLiteral("cancel"));
    for (const QString& locker : kGroup) {
        run("PR_HAI020_01", visit(locker, "2") << std::pair{QStringLiteral("APREPAY_ENTR_YN"), QStringLiteral("Y")}
                                               << std::pair{QStringLiteral("APREPAY_CART_YN"), QStringLiteral("Y")}
                                               << std::pair{QStringLiteral("APREPAY_RENT_YN"), QStringLiteral("N")});
        // Goes by day and payment number without a locker, so all three rounds name the same
        // prepayment. The second and third must pass although the first has already dealt with it.
        run("PR_HAI020_02", audit({{"ASALE_DATE", kDay}, {"APAY_NO", payNo}}, "2"));
        run("PR_HAI020_03", visit(locker, "2"));
        run("PR_HZI010_04", bill(locker, "2"));
    }
    scope.commit();
}

void TestQueriesPrepay::groupPrepaidThenCancelled_data()
{
    QTest::addColumn<QString>("unit");
    QTest::newRow("team") << "A";
    // The units differ only in the APAY_UNIT passed and read back. Amounts, counts and cancel are
    // expected to be the same for all three.
    QTest::newRow("pay locker") << "B";
    QTest::newRow("event") << "C";
}

void TestQueriesPrepay::groupPrepaidThenCancelled()
{
    QFETCH(QString, unit);
    TestDb& db = *m_db;
    // Kept as the state the cancel has to restore exactly.
    const QStringList deferred = settlementSums(db);
    QCOMPARE(deferred.first(), QStringLiteral("0|0|0|100000|25000|2000"));

    prepayGroup(unit);
    const QString stored = "prepaid:" + unit + ":YYN";
    QCOMPARE(prepaidGroup(), (QStringList{stored, stored, stored, "-::"}));
    // the fee settlement shows entrance and cart as prepaid on every visit; rental and discount stay open
    QCOMPARE(settlementSums(db), QStringList(3, QStringLiteral("100000|25000|0|0|0|2000")));
    QCOMPARE(db.scalar("SELECT PREPAY_TIME FROM HA010MS WHERE LOCKER_NO = '103'"), QStringLiteral("1015"));
    // Number 1 is taken now. After the cancel the same look-up must give 1 again.
    QCOMPARE(GetNextPrepayNo(kDay), QStringLiteral("2"));
    // Two card rows exist, A0001 and E0001, but the count is 1, so the EasyCheck is not counted.
    QCOMPARE(GetCardApprovalCount(kDay, "101", "1", "P"), 1);
    QCOMPARE(db.scalar("SELECT CAST(SUM(PAY_AMT) AS TEXT) FROM HA040MS"), db.scalar("SELECT CAST(SUM(PREPAY_TOT_AMT) AS TEXT) FROM HA060MS"));
    QCOMPARE(writtenRows(db), QStringLiteral("3:3:3:1"));

    cancelGroup("1");
    QCOMPARE(prepaidGroup(), QStringList(4, QStringLiteral("-::")));
    QCOMPARE(settlementSums(db), deferred);
    QCOMPARE(db.count("HA010MS", "PREPAY_TIME IS NOT NULL"), 0);
    QCOMPARE(GetNextPrepayNo(kDay), QStringLiteral("1"));
    QCOMPARE(GetCardApprovalCount(kDay, "101", "1", "P"), 0);
    QCOMPARE(writtenRows(db), QStringLiteral("0:0:0:0"));
}

// A visit of the group settled in between: the cancel's transaction fails and
// leaves the prepayment whole, as every look-up still shows.
void TestQueriesPrepay::cancelOfASettledGroupChangesNothing()
{
    TestDb& db = *m_db;
    prepayGroup("A");
    // The settled visit is 103 while the calls below name 101 and payment number 1. The refusal
    // therefore has to look at every visit of the prepayment, not just the one named.
    db.exec("UPDATE HA010MS SET PAY_YN = 'Y' WHERE LOCKER_NO = '103'");
    const QStringList before = settlementSums(db);
    {
        TransactionScope scope(QStringLiteral("cancel"));
        try {
            run("PR_HAI020_01", visit("101", "2"));
            run("PR_HAI020_02", audit({{"ASALE_DATE", kDay}, {"APAY_NO", "1"}}, "2"));
            // Reached only if neither call throws. The test does not say which of the two must
            // refuse.
            QFAIL("the cancel went through");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), kSettledMsg);
        }
        // The first call may already have changed lines of 101 before the refusal, so the
        // comparisons below also check that the rollback restores them.
        scope.rollback();
    }
    const QString stored = QStringLiteral("prepaid:A:YYN");
    QCOMPARE(prepaidGroup(), (QStringList{stored, stored, stored, "-::"}));
    QCOMPARE(settlementSums(db), before);
    QCOMPARE(writtenRows(db), QStringLiteral("3:3:3:1"));
}

// The look-ups and procedures need no windows or fonts, so a plain core application is enough.
QTEST_GUILESS_MAIN(TestQueriesPrepay)
#include "tst_queries_prepay.moc"
