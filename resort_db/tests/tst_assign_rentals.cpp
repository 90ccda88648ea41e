// Caddie and cart places of a tee slot, and the rentals of a visit.
#include "ProcCall.h"
#include "TestDb.h"
#include "resort_db/SqlUtil.h"

#include <QSqlQuery>
#include <QTest>

#include <stdexcept>

using namespace resort_db;

namespace {

using proctest::Params;
using proctest::call;
using proctest::proc;
using proctest::refusalOf;

// Stored days are eight-digit text. The fixture rows and both parameter builders share this day,
// so a call finds its rows without further setup.
const QString kDate = QStringLiteral("20250301");

QString scalar(QSqlDatabase& db, const QString& sql)
{
    // Results are compared as text, so counts and amounts appear in the checks as "2" or "130000".
    return scalarText(db, sql);
}

// Builds the call for either place procedure. An empty `seq` means the whole slot when clearing;
// the slot itself is fixed to the one `init` fills.
Params placeParams(const QString& proc, const QString& status, const QString& seq, const QString& no,
                   const QString& name)
{
    Params p = {{"APOST_DATE", kDate}, {"APOST_COURSE", "IC"}, {"APOST_TIME", "0712"}, {"ASEQ_NO", seq},
                {"AU_EMP_NO", "G1001"}, {"AU_IP", "10.0.0.7"}, {"AEDITSTATUS", status}};
    const bool caddie = proc == QStringLiteral("PR_HCI010_01");
    // The two procedures differ here only in these two parameter names. `proctest::call` throws on
    // an undeclared name, so the caddie names must not reach the cart procedure, nor the other way
    // round.
    p.insert(caddie ? "ACADY_NO" : "ACART_NO", no);
    p.insert(caddie ? "ACADY_NAME" : "ACART_NAME", name);
    return p;
}

// Status "2" adds one rental line for `menu`, and "3" removes the rentals that may be replaced.
// The locker sequence stays 1, as in the visits `init` inserts.
Params rentalParams(const QString& status, const QString& menu = QString(), const QString& locker = "101")
{
    return {{"ASALE_DATE", kDate}, {"ALOCKER_NO", locker},   {"ALOCKER_SEQ", "1"},  {"AMENU_CODE", menu},
            {"ACOME_COURSE", "IC"}, {"ACOME_TIME", "0712"},  {"AGUEST_TYPE", "01"}, {"AMEMBER_NO", "M0001"},
            {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.8"},   {"AEDITSTATUS", status}};
}

} // namespace

// QtTest runs `init` and `cleanup` around each test function and each data row, so every case
// starts from the same places, menus, visits and sale lines in a database of its own. Cases change
// those rows only through the procedures or a few extra inserts, and then read the tables back.
class TestAssignRentals : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placesAssignedAndCleared_data();
    void placesAssignedAndCleared();
    void clearingOneSlotAsTheBoardDoes_data();
    void clearingOneSlotAsTheBoardDoes();
    void assignNeedsAnExistingPlace();
    void caddieFeeKeptUnlessGiven();
    void rentalsReplacedKeepingPrepaidAndDiscount();
    void rentalLinePricedAndNumbered();
    void rentalRefusals_data();
    void rentalRefusals();

private:
    // Held by pointer because `TestDb` cannot be copied and each case needs a newly built one; it
    // is null between cases.
    std::unique_ptr<TestDb> m_db;
    QSqlDatabase& db() { return m_db->db(); }
    QList<QStringList> lines(const QString& locker = "101");
};

void TestAssignRentals::init()
{
    m_db = std::make_unique<TestDb>();
    QString error;
    QVERIFY2(m_db->withSchema(&error), qPrintable(error));
    // Two places per slot in both tables, with no caddie or cart number yet. Assigning updates
    // these rows, so they must exist first; the caddie fee of 130000 is there to show that it
    // survives an assignment.
    for (int seq = 1; seq <= 2; ++seq) {
        exec(db(), "INSERT INTO HA011MS (POST_DATE, POST_COURSE, POST_TIME, SEQ_NO, CADY_AMT) VALUES (:D, 'IC', '0712', :S, 130000)",
             {{"D", kDate}, {"S", QString::number(seq)}});
        exec(db(), "INSERT INTO HA012MS (POST_DATE, POST_COURSE, POST_TIME, SEQ_NO) VALUES (:D, 'IC', '0712', :S)",
             {{"D", kDate}, {"S", QString::number(seq)}});
    }
    // Only the first two menus, group 23, can be rented. The card discount (21) and the cart fee
    // (22) are there to be refused.
    const char* menus[][4] = {{"2001230001", "골프채 대여", "23", "50000"},
                              {"2001230002", "골프화 대여", "23", "10000"},
                              {"2001210001", "카드할인", "21", "-8000"},
                              {"2001220100", "카트비", "22", "100000"}};
    for (const auto& m : menus)
        exec(db(), "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, MENU_GUBUN, UNIT_AMT) VALUES ('2001', :C, :N, :G, :A)",
             {{"C", m[0]}, {"N", m[1]}, {"G", m[2]}, {"A", m[3]}});
    // Locker 101 is unpaid and has an event number, which a new rental line takes over. Locker 102
    // is paid and serves only the refusal case. Locker 103 is left out on purpose, as the visit
    // that does not exist.
    for (const char* locker : {"101", "102"})
        exec(db(),
             "INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, COME_COURSE, COME_TIME, MEMBER_NO, EVENT_NO,"
             " CHARGE_GUBUN, RATE_GUBUN, BUSINESS_GUBUN, ROUND_GUBUN, DETAIL_GUBUN, PAY_YN)"
             " VALUES (:D, :L, 1, 'IC', '0712', 'M0001', :E, '10', '00', '01', 'A2', '1', :P)",
             {{"D", kDate}, {"L", locker}, {"E", QString(locker) == "101" ? "4125030101" : ""},
              {"P", QString(locker) == "101" ? "N" : "Y"}});
    // 101: green fee 1, a deferred rental 2, a prepaid rental 3, the card discount 5
    const char* rows[][5] = {{"1", "21", "2001210100", "D", "180000"},
                             {"2", "23", "2001230001", "D", "50000"},
                             {"3", "23", "2001230002", "P", "10000"},
                             {"5", "23", "2001210001", "D", "-8000"}};
    for (const auto& r : rows)
        exec(db(),
             "INSERT INTO HA020MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, LINE_SEQ, MENU_GUBUN, MENU_CODE, PREPAY_GUBUN,"
             " UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT) VALUES (:D, '101', 1, :S, :G, :M, :P, :A, 1, :A, :A)",
             {{"D", kDate}, {"S", r[0]}, {"G", r[1]}, {"M", r[2]}, {"P", r[3]}, {"A", r[4]}});
}

void TestAssignRentals::cleanup()
{
    // Destroying the `TestDb` closes the connection and, on PostgreSQL, drops the database before
    // the next case makes its own.
    m_db.reset();
}

// The sale lines of one locker on the test day in line order, cut down to the columns that show
// which lines stayed and which were added.
QList<QStringList> TestAssignRentals::lines(const QString& locker)
{
    QList<QStringList> out;
    QSqlQuery q = exec(db(),
                       "SELECT LINE_SEQ, MENU_GUBUN, MENU_CODE, PREPAY_GUBUN FROM HA020MS WHERE SALE_DATE = :D"
                       " AND LOCKER_NO = :L ORDER BY LINE_SEQ",
                       {{"D", kDate}, {"L", locker}});
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

void TestAssignRentals::placesAssignedAndCleared_data()
{
    QTest::addColumn<QString>("proc");
    QTest::addColumn<QString>("table");
    // `number` is a column prefix: "CADY" gives CADY_NO and CADY_NAME, so one test body serves
    // both tables.
    QTest::addColumn<QString>("number");
    QTest::newRow("caddies") << "PR_HCI010_01" << "HA011MS" << "CADY";
    QTest::newRow("carts") << "PR_HCI010_02" << "HA012MS" << "CART";
}

void TestAssignRentals::placesAssignedAndCleared()
{
    QFETCH(QString, proc);
    QFETCH(QString, table);
    QFETCH(QString, number);
    // Filled in two steps: number and table go in here, and %3 stays open for the place, as in
    // `read.arg(2)`. COALESCE turns NULL into "-", so "-/-" proves the columns are NULL; empty
    // strings would give "/".
    const QString read = QStringLiteral("SELECT COALESCE(%1_NO, '-') || '/' || COALESCE(%1_NAME, '-') FROM %2"
                                        " WHERE SEQ_NO = %3")
                             .arg(number, table);
    call(db(), proc, placeParams(proc, "1", "1", "00011", "김캐디"));
    call(db(), proc, placeParams(proc, "1", "2", "00011", "김캐디"));   // one person for two places is allowed
    QCOMPARE(scalar(db(), read.arg(1)), QStringLiteral("00011/김캐디"));
    QCOMPARE(scalar(db(), read.arg(2)), QStringLiteral("00011/김캐디"));
    QCOMPARE(scalar(db(), QStringLiteral("SELECT U_EMP_NO || U_IP FROM %1 WHERE SEQ_NO = 1").arg(table)), QStringLiteral("G100110.0.0.7"));

    // one place, then the whole slot (no place number); the rows always stay
    call(db(), proc, placeParams(proc, "2", "2", "", ""));
    QCOMPARE(scalar(db(), read.arg(1)), QStringLiteral("00011/김캐디"));
    QCOMPARE(scalar(db(), read.arg(2)), QStringLiteral("-/-"));
    // Clearing must also work without the user and address, so both are taken out instead of being
    // sent empty.
    Params all = placeParams(proc, "2", "", "", "");
    all.remove("AU_EMP_NO");
    all.remove("AU_IP");
    call(db(), proc, all);
    QCOMPARE(scalar(db(), read.arg(1)), QStringLiteral("-/-"));
    QCOMPARE(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), QStringLiteral("2"));
    QCOMPARE(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2_NO IS NOT NULL").arg(table, number)), QStringLiteral("0"));

    QCOMPARE(refusalOf(db(), proc, placeParams(proc, "3", "1", "", "")), QStringLiteral("처리구분이 올바르지 않습니다: 3"));
}

void TestAssignRentals::clearingOneSlotAsTheBoardDoes_data()
{
    placesAssignedAndCleared_data();
}

// The board's cancel sends the slot alone, the place and number parameters
// unset, on any day: only that slot's places lose their numbers, and they
// stay to be assigned again.
void TestAssignRentals::clearingOneSlotAsTheBoardDoes()
{
    QFETCH(QString, proc);
    QFETCH(QString, table);
    QFETCH(QString, number);
    // Two neighbours that the cancel must not touch: another time on the same day, and the same
    // time on the next day.
    for (const auto& [date, time] : {std::pair<QString, QString>{kDate, "0719"}, {"20250302", "0712"}})
        exec(db(), QStringLiteral("INSERT INTO %1 (POST_DATE, POST_COURSE, POST_TIME, SEQ_NO) VALUES (:D, 'IC', :T, 1)").arg(table),
             {{"D", date}, {"T", time}});
    // No WHERE clause: all four rows get a number, so a cancel that reaches too far shows up
    // below.
    exec(db(), QStringLiteral("UPDATE %1 SET %2_NO = '00011', %2_NAME = '김캐디'").arg(table, number));
    // The day is closed as well. A closed day refuses rental changes but must not stop this
    // cancel.
    exec(db(), "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDate}});
    const Params cancel{{"APOST_DATE", kDate}, {"APOST_COURSE", "IC"}, {"APOST_TIME", "0712"},
                        {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.8"}, {"AEDITSTATUS", "2"}};
    call(db(), proc, cancel);
    const QString read = QStringLiteral("SELECT POST_DATE, POST_TIME, SEQ_NO, COALESCE(%1_NO, '-'), COALESCE(%1_NAME, '-'),"
                                        " U_EMP_NO FROM %2 ORDER BY POST_DATE, POST_TIME, SEQ_NO")
                             .arg(number, table);
    // Both places of the 0712 slot lose number and name and carry the cancelling user. The
    // neighbours keep theirs, and their last "-" is a NULL user, so they were never updated.
    QCOMPARE(proctest::rows(db(), read),
             (QStringList{"20250301|0712|1|-|-|G1002", "20250301|0712|2|-|-|G1002", "20250301|0719|1|00011|김캐디|-",
                          "20250302|0712|1|00011|김캐디|-"}));
    call(db(), proc, placeParams(proc, "1", "2", "00012", "이캐디"));
    QCOMPARE(proctest::rows(db(), read).at(1), QStringLiteral("20250301|0712|2|00012|이캐디|G1001"));
}

// The slot has places 1 and 2 only, so assigning place 3 must be refused and must not insert a
// row.
void TestAssignRentals::assignNeedsAnExistingPlace()
{
    for (const QString proc : {"PR_HCI010_01", "PR_HCI010_02"})
        QCOMPARE(refusalOf(db(), proc, placeParams(proc, "1", "3", "00011", "김캐디")),
                 QStringLiteral("배치할 자리가 없습니다. 경기진행 정보를 확인하십시오."));
    QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM HA011MS"), QStringLiteral("2"));
}

void TestAssignRentals::caddieFeeKeptUnlessGiven()
{
    call(db(), "PR_HCI010_01", placeParams("PR_HCI010_01", "1", "1", "00011", "김캐디"));
    QCOMPARE(scalar(db(), "SELECT CADY_AMT FROM HA011MS WHERE SEQ_NO = 1"), QStringLiteral("130000"));
    Params p = placeParams("PR_HCI010_01", "1", "1", "00012", "이캐디");
    // The fee may carry a thousands comma: "140,000" is stored as 140000. Without this parameter
    // the stored fee stays, and clearing the slot below keeps it too.
    p.insert("ACADY_AMT", "140,000");
    call(db(), "PR_HCI010_01", p);
    QCOMPARE(scalar(db(), "SELECT CADY_AMT FROM HA011MS WHERE SEQ_NO = 1"), QStringLiteral("140000"));
    call(db(), "PR_HCI010_01", placeParams("PR_HCI010_01", "2", "", "", ""));
    QCOMPARE(scalar(db(), "SELECT CADY_AMT FROM HA011MS WHERE SEQ_NO = 1"), QStringLiteral("140000"));
    p.insert("ACADY_AMT", "12a");
    QCOMPARE(refusalOf(db(), "PR_HCI010_01", p), QStringLiteral("금액(숫자)이 올바르지 않습니다: ACADY_AMT"));
}

void TestAssignRentals::rentalsReplacedKeepingPrepaidAndDiscount()
{
    // "3" is sent with the visit keys only
    call(db(), "PR_HAI010_05",
         {{"ASALE_DATE", kDate}, {"ALOCKER_NO", "101"}, {"ALOCKER_SEQ", "1"}, {"AEDITSTATUS", "3"}});
    QCOMPARE(lines(), (QList<QStringList>{{"1", "21", "2001210100", "D"},
                                          {"3", "23", "2001230002", "P"},
                                          {"5", "23", "2001210001", "D"}}));
    // the prepaid article ticked again is not charged twice
    call(db(), "PR_HAI010_05", rentalParams("2", "2001230002"));
    call(db(), "PR_HAI010_05", rentalParams("2", "2001230001"));
    QCOMPARE(lines(), (QList<QStringList>{{"1", "21", "2001210100", "D"},
                                          {"3", "23", "2001230002", "P"},
                                          {"5", "23", "2001210001", "D"},
                                          {"6", "23", "2001230001", "D"}}));
}

void TestAssignRentals::rentalLinePricedAndNumbered()
{
    call(db(), "PR_HAI010_05", rentalParams("2", "2001230001"));
    call(db(), "PR_HAI010_05", rentalParams("2", "2001230001"));
    QSqlQuery q = exec(db(),
                       "SELECT LINE_SEQ, COME_COURSE, COME_TIME, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4,"
                       " MENU_ITEM5, MEMBER_NO, ACCEPT_MEMBER_NO, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT, VAT_AMT,"
                       " I_EMP_NO, I_IP, U_EMP_NO, U_IP FROM HA020MS WHERE LOCKER_NO = '101' AND LINE_SEQ > 5"
                       " ORDER BY LINE_SEQ");
    QStringList got;
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < 19; ++i)
            r.append(q.value(i).toString());
        got.append(r.join(u'|'));
    }
    // All but the line number, which differs. The five menu items are the visit's charge, rate,
    // business, round and detail codes, and the accepting member is its event number. The price of
    // 50000 includes tax: 50000 / 1.1 is cut to 45454 net, and the tax is the remainder, 4546, so
    // both add up to the price.
    const QString rest = QStringLiteral("|IC|0712|10|00|01|A2|1|M0001|4125030101|50000|1|50000|45454|4546|G1002|10.0.0.8|G1002|10.0.0.8");
    QCOMPARE(got, (QStringList{"6" + rest, "7" + rest}));
}

// Each row has a single reason to be refused, so the expected text shows which check spoke. The
// status row, for instance, sends a valid menu for an open visit.
void TestAssignRentals::rentalRefusals_data()
{
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("text");
    QTest::newRow("no visit") << "103" << "3" << "" << false << "저장된 내장정보가 없습니다. 다시 조회하십시오.";
    QTest::newRow("paid") << "102" << "3" << "" << false << "입금이 완료된 락카번호 입니다";
    QTest::newRow("closed day") << "101" << "3" << "" << true << "선택하신 영업일자는 마감이 완료되었습니다";
    QTest::newRow("card discount") << "101" << "2" << "2001210001" << false << "대여메뉴가 올바르지 않습니다";
    QTest::newRow("cart menu") << "101" << "2" << "2001220100" << false << "대여메뉴가 올바르지 않습니다";
    QTest::newRow("no menu") << "101" << "2" << "" << false << "대여메뉴가 올바르지 않습니다";
    QTest::newRow("status") << "101" << "1" << "2001230001" << false << "처리구분이 올바르지 않습니다: 1";
}

void TestAssignRentals::rentalRefusals()
{
    QFETCH(QString, locker);
    QFETCH(QString, status);
    QFETCH(QString, menu);
    QFETCH(bool, closed);
    QFETCH(QString, text);
    if (closed)
        exec(db(), "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDate}});
    // Read after the closing row is inserted and before the call, so the last check shows that a
    // refusal left the lines of locker 101, the only visit with any, as they were.
    const QList<QStringList> before = lines();
    // `refusalOf` gives an empty text when the call runs through, so a missing refusal fails here
    // too.
    QCOMPARE(refusalOf(db(), "PR_HAI010_05", rentalParams(status, menu, locker)), text);
    QCOMPARE(lines(), before);
}

// The main function creates a QCoreApplication only, so the tests run without a display. The moc
// file below is needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestAssignRentals)
#include "tst_assign_rentals.moc"
