// The check-in's procedures: visitors with their green-fee lines, the locker
// move, what settlement and closing protect, the cart fee, the game
// information, the walk-in reservation, remarks and package coupons, and a
// team checked in on the demo from its reservation to its places.
#include "ProcCall.h"
#include "resort_db/ProtectKey.h"
#include "TestDb.h"
#include "resort_db/Demo.h"
#include "resort_db/SqlUtil.h"

#include <QSqlQuery>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTest>

#include <future>
#include <stdexcept>

using namespace resort_db;

namespace {

using proctest::Params;
using proctest::call;
using proctest::proc;
using proctest::refusalOf;
using proctest::rows;

// Every test works on this one business day. The reservation numbers (20250304R001 and so on) and
// the expected stamps repeat it as literal text, so changing it here alone breaks them.
const QString kDate = QStringLiteral("20250304");   // a Tuesday
// Given both to the database built in init() and to the demo build, so the procedures work with
// the same key in either one.
const QString kKey = QStringLiteral("test-key");

QString one(QSqlDatabase& db, const QString& sql, const QVariantMap& params = {})
{
    return scalarText(db, sql, params);
}

// Everything the procedures here may write, to show that a refusal wrote nothing.
QStringList snapshot(QSqlDatabase& db)
{
    // The lists of nine tables are joined into one, so a single comparison shows whether a refused
    // call added, changed or removed a row in any of them. Locker states in HA200MS are not part
    // of it.
    QStringList all;
    // Each query sorts explicitly because SQL promises no row order without it; two snapshots of
    // unchanged tables could otherwise differ.
    for (const char* sql :
         {"SELECT * FROM HA010MS ORDER BY SALE_DATE, LOCKER_NO, LOCKER_SEQ",
          "SELECT * FROM HA020MS ORDER BY SALE_DATE, LOCKER_NO, LOCKER_SEQ, LINE_SEQ",
          "SELECT * FROM HA030MS ORDER BY SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO",
          "SELECT * FROM HA011MS ORDER BY POST_DATE, POST_COURSE, POST_TIME, SEQ_NO",
          "SELECT * FROM HA012MS ORDER BY POST_DATE, POST_COURSE, POST_TIME, SEQ_NO",
          "SELECT * FROM HA013MS ORDER BY SALE_DATE, COME_COURSE, COME_TIME",
          "SELECT * FROM CA020MS ORDER BY RSV_NO", "SELECT * FROM CA022MS ORDER BY RSV_NO, COUPON_NO",
          "SELECT * FROM CA023MS ORDER BY RSV_NO, COUPON_NO, SEND_SEQ"})
        all << rows(db, QString::fromLatin1(sql));
    return all;
}

// Adds one code row. The last two arguments land in ITEM4 and ITEM7, which only the C0103
// reservation states below fill in. The name is read as UTF-8 because it is Korean; the other
// arguments are plain ASCII.
void code(QSqlDatabase& db, const char* head, const char* detail, const char* name, const char* item4 = "",
          const char* item7 = "")
{
    exec(db, "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM4, ITEM7) VALUES (:H, :D, :N, :I4, :I7)",
         {{"H", QString::fromLatin1(head)}, {"D", QString::fromLatin1(detail)}, {"N", QString::fromUtf8(name)},
          {"I4", QString::fromLatin1(item4)}, {"I7", QString::fromLatin1(item7)}});
}

// Deletes before inserting, so a test can set a key again whether or not init() set it first. That
// is how the clock under NOW is moved forward in the middle of a test.
void setting(QSqlDatabase& db, const QString& key, const QString& value)
{
    exec(db, "DELETE FROM ZX090MS WHERE SETTING_KEY = :K", {{"K", key}});
    exec(db, "INSERT INTO ZX090MS (SETTING_KEY, SETTING_VALUE) VALUES (:K, :V)", {{"K", key}, {"V", value}});
}

// Plays the desk's part: the check-in procedure expects the mark "M" on a locker but neither sets
// nor clears it, so the tests do it here.
void lockerState(QSqlDatabase& db, const QString& locker, const QString& state)
{
    exec(db, "UPDATE HA200MS SET LOCKER_STAT = :S WHERE LOCKER_NO = :L", {{"S", state}, {"L", locker}});
}

// Marks the day closed directly in HC010MS. Tests store their visits first and close the day
// afterwards, so the closing is the only reason left for a refusal.
void closeDay(QSqlDatabase& db)
{
    exec(db, "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDate}});
}

// One visitor as the check-in sends it for a new row of slot IC 07:12.
Params visitor(const QString& locker = QStringLiteral("101"), const QString& status = QStringLiteral("2"))
{
    // Several fields are blank on purpose, so that the procedure has to fill them: the pay locker
    // becomes the visitor's own, the check-in time comes from NOW, and the rate, guest, business
    // and detail kinds come from the defaults. Status "2" means a new row.
    return {{"ASALE_DATE", kDate},   {"ACOME_COURSE", "IC"},      {"ACOME_TIME", "0712"},    {"ARSV_NO", "20250304R001"},
            {"AVIP_YN", "N"},         {"ARSV_GUBUN", "01"},        {"ACOME_NAME", "김민준"},  {"AMEMBER_NO", ""},
            {"AEVENT_NO", ""},        {"ALOCKER_NO", locker},      {"AJIBUL_LOCKER_NO", ""},  {"ACHARGE_GUBUN", "10"},
            {"ARATE_GUBUN", ""},      {"AROUND_GUBUN", "A2"},      {"ADOME_GUBUN", "1"},      {"ASEX_GUBUN", "1"},
            {"ACHECKIN_TIME", ""},    {"ACHECKOUT_TIME", ""},      {"APAY_YN", ""},           {"ACOME_SEQ", "1"},
            {"ALOCKER_SEQ", "1"},     {"AJIBUL_LOCKER_SEQ", ""},   {"AGUEST_TYPE", ""},       {"ABUSINESS_GUBUN", ""},
            {"ADETAIL_GUBUN", ""},    {"AOLD_LOCKER_NO", ""},      {"AOLD_LOCKER_SEQ", ""},   {"AU_EMP_NO", "G1002"},
            {"AU_IP", "10.0.0.8"},    {"AEDITSTATUS", status}};
}

// The same visitor as the screen sends it back after loading it: a change.
Params loaded(const QString& locker = QStringLiteral("101"))
{
    // Status "1" is a change. The AOLD pair names the stored row, and ALOCKER_NO names where the
    // visit shall be afterwards; a test moves a visit by changing the latter and leaving the
    // former alone.
    Params p = visitor(locker, QStringLiteral("1"));
    p["AOLD_LOCKER_NO"] = locker;
    p["AOLD_LOCKER_SEQ"] = "1";
    p["AJIBUL_LOCKER_NO"] = locker;
    p["AJIBUL_LOCKER_SEQ"] = "1";
    return p;
}

// Count and discount stay text, so that a test can also send values that are no valid number, such
// as "1.9".
Params cartIn(const QString& carts, const QString& discount = QStringLiteral("0"))
{
    return {{"ASALE_DATE", kDate}, {"ACOME_COURSE", "IC"}, {"ACOME_TIME", "0712"}, {"ACART_CNT", carts},
            {"ACART_DC", discount}, {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.8"}};
}

// Status "2" confirms the team's game information and "3" cancels it. For a cancel the counts are
// sent along but do not matter to the tests.
Params gameIn(const QString& status, const QString& caddies = QStringLiteral("2"), const QString& carts = QStringLiteral("1"))
{
    return {{"APOST_DATE", kDate},   {"APOST_COURSE", "IC"},   {"APOST_TIME", "0712"}, {"APOST_CADY_CNT", caddies},
            {"APOST_CART_CNT", carts}, {"APOST_STATUS", status}, {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.8"}};
}

// As the check-in sends it for a slot without a reservation.
Params walkInFor(const QString& course, const QString& time)
{
    // ARSV_NO goes in empty and comes back with the number drawn. AVIP_YN is blank as well, and is
    // expected to be stored as "N".
    return {{"ARSV_NO", ""},           {"ASTATUS_CODE", "WI"},       {"AACCEPT_NO", ""},         {"AMEMBER_NO", ""},
            {"AGUEST_TYPE", "200"},    {"ACHARGE_GUBUN", "10"},      {"ARATE_GUBUN", "00"},      {"ACOME_DATE", kDate},
            {"ACOME_TIME", time},      {"ACOURSE_CODE", course},     {"AGUEST_NAME", "박워크"},  {"AGUEST_ID_NO", ""},
            {"AGUEST_TEL_NO", "0000000000"}, {"AVIP_YN", ""},        {"AMOBILE_NO", ""},         {"APERSON_CNT", "4"},
            {"AACCEPT_NAME", ""},      {"AACCEPT_TEL_NO", ""},       {"ARSV_GUBUN", "10"},       {"ARSV_WAY", ""},
            {"AAUTO_CANCEL_YN", ""},   {"AREMARKS", "W/I 내장"},     {"AU_EMP_NO", "G1002"},     {"AU_IP", "10.0.0.8"},
            {"AEDITSTATUS", "2"}};
}

Params couponIn(const QString& tel, const QString& status = QStringLiteral("1"))
{
    // The outlet code 3016 differs from the 2001 that the tests store with the coupon. This shows
    // that the send record takes the code from the message while the coupon row keeps its own.
    return {{"AUPJANG_CODE", "3016"}, {"AGUBUN", "가온한식당(석식)"}, {"ARSV_NO", "20250304R003"},
            {"ACHARGE_NAME", "패키지"}, {"ACOME_DATE", kDate}, {"ACOME_TIME", "0740"}, {"AGUEST_NAME", "서패키지"},
            {"ATEL_NO", tel}, {"ACOUPON_NO", "C01"}, {"AREMARKS", "2R"}, {"AU_EMP_NO", "G1002"},
            {"AU_IP", "10.0.0.8"}, {"AEDITSTATUS", status}};
}

}  // namespace

// Qt Test runs init() and cleanup() around every test function and again around every data row, so
// no row sees what another one wrote. The tests either go through the procedures or put rows
// directly into the tables when they need a state, such as a paid visit, that these procedures do
// not produce.
class TestProcsHai010 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Qt Test pairs a function with its table by the "_data" suffix, so the two names have to be
    // changed together.
    void newVisitorWithGreenFee_data();
    void newVisitorWithGreenFee();
    void newVisitorRefusals_data();
    void newVisitorRefusals();
    void repeatedInsertHitsTheKey();
    void changeRepricesAndKeepsSettlementColumns();
    void lockerMoveTakesEverythingAlong();
    void changeRefusals_data();
    void changeRefusals();
    void settledVisitKeepsItsAmounts();
    void deleteRemovesVisitAndFreesOutletLines();
    void deleteRefusals_data();
    void deleteRefusals();
    void closedDayRefusesEveryStatus_data();
    void closedDayRefusesEveryStatus();

    void cartFeeSharedAndIdempotent();
    void cartFeeKeepsSettledLines();
    void cartFeeRefusals_data();
    void cartFeeRefusals();

    void gameInfoCreatesEmptyPlaces();
    void gameInfoRefusals_data();
    void gameInfoRefusals();
    void gameInfoCancel();

    void walkInNumberedPerDate();
    void walkInRefusals_data();
    void walkInRefusals();
    void walkInRolledBackIsDrawnAgain();
    void walkInRaceOnTheServer();

    void remarksAndMealFlag();
    void couponSendRecorded();
    void couponRefusals_data();
    void couponRefusals();

    void demoTeamCheckedIn_data();
    void demoTeamCheckedIn();

private:
    // Lives from init() to cleanup(); db() dereferences it without a check and may be used only in
    // between.
    std::unique_ptr<TestDb> m_db;
    QSqlDatabase& db() { return m_db->db(); }
    // Writes a visit past the procedure, which refuses to take PAY_YN from a message. Tests need
    // this to start from a paid or prepaid visit.
    void storedVisit(const QString& locker, int seq, const QString& payYn, const QString& prepayTime = QString(),
                     const QString& comeSeq = QStringLiteral("1"));
    void line(const QString& locker, int seq, int lineSeq, const QString& gubun, const QString& menu,
              const QString& prepay, qint64 amount);
};

void TestProcsHai010::init()
{
    // A fresh database for every test and data row; the schema follows before any row can be
    // inserted.
    m_db = std::make_unique<TestDb>();
    QString error;
    QVERIFY2(m_db->withSchema(&error), qPrintable(error));
    // SQLite leaves foreign keys unenforced unless a connection asks for them, while PostgreSQL
    // enforces them anyway. Without this line the two runs would test different rules.
    if (!TestDb::isPg())
        execPlain(db(), QStringLiteral("PRAGMA foreign_keys = ON"));   // the program's connections have them on
    // Has to come before any procedure that stores a mobile number: the walk-in test expects that
    // number protected in the table and readable through FN_ZA010MS_04.
    resort_db::useProtectKey(db(), kKey);
    // Stops the procedures' clock at 07:30:00. Expected values such as check-in time 0730 and the
    // stamp 20250304073000 come from here.
    setting(db(), "NOW", kDate + "073000");
    // These three kinds stand in for blanks in a message. A visitor sent without a rate kind is
    // stored with "00", and the refusal for a missing tariff names the filled-in kinds too.
    setting(db(), "DEFAULT_CHARGE_GUBUN", "10");
    setting(db(), "DEFAULT_RATE_GUBUN", "00");
    setting(db(), "DEFAULT_ROUND_GUBUN", "A2");
    // The price of one cart for the whole team. Two carts with a 10 percent discount make 200,000
    // - 20,000 = 180,000, which three visitors share as 60,000 each.
    setting(db(), "CART_FEE", "100000");
    // Kind "88" is a valid code but gets no tariff below, while "77" is no code at all. The
    // refusal tests rely on this difference, as the two cases give different messages.
    for (auto [d, n] : {std::pair{"00", "정회원"}, {"10", "비회원"}, {"20", "단체"}, {"88", "조조할인"}})
        code(db(), "B0003", d, n);
    code(db(), "B0021", "00", "해당없음");
    code(db(), "H0002", "A2", "18홀");
    code(db(), "Z0006", "200", "비회원");
    code(db(), "C0021", "01", "주중1부");
    code(db(), "C0102", "1", "1부");
    // ITEM7 is "Y" for the states of a live reservation, RV and WI. A cancelled booking (RC) has
    // "N" and therefore does not hold its tee time.
    code(db(), "C0103", "OP", "예약가능", "Y", "N");
    code(db(), "C0103", "RV", "예약", "Y", "Y");
    code(db(), "C0103", "WI", "워크인", "Y", "Y");
    code(db(), "C0103", "RC", "예약취소", "N", "N");
    code(db(), "C0103", "BK", "예약불가", "N", "N");
    // IC 07:12 and 07:19 booked, 07:26 blocked; OC 07:12 and 07:19 open
    const char* sheet[][3] = {{"IC", "0712", "RV"}, {"IC", "0719", "OP"}, {"IC", "0726", "BK"},
                              {"OC", "0712", "OP"}, {"OC", "0719", "OP"}};
    // Every slot of the sheet belongs to the one test day, so a time that is not listed, such as
    // 08:00, serves as the tee time that does not exist.
    for (const auto& s : sheet)
        exec(db(), "INSERT INTO CX032MS (USE_DATE, COURSE_CODE, TEE_TIME, STATUS_CODE, BU_CODE) VALUES (:D, :C, :T, :S, '1')",
             {{"D", kDate}, {"C", s[0]}, {"T", s[1]}, {"S", s[2]}});
    // The live booking that visitor() refers to. It makes IC 07:12 the occupied slot in the
    // walk-in refusals.
    exec(db(), "INSERT INTO CA020MS (RSV_NO, COME_DATE, COURSE_CODE, COME_TIME, STATUS_CODE, GUEST_NAME)"
               " VALUES ('20250304R001', :D, 'IC', '0712', 'RV', '김민준')",
         {{"D", kDate}});
    // A cancelled booking on a slot that the sheet shows as open: a walk-in must still be able to
    // take IC 07:19.
    exec(db(), "INSERT INTO CA020MS (RSV_NO, COME_DATE, COURSE_CODE, COME_TIME, STATUS_CODE, GUEST_NAME)"
               " VALUES ('20250304R002', :D, 'IC', '0719', 'RC', '이취소')",
         {{"D", kDate}});
    int seq = 0;
    // All three tariffs carry the same levies, 12,000 + 3,600 + 3,600 + 3,000 = 22,200, so the
    // expected splits differ by the fee alone.
    for (auto [charge, fee] : {std::pair{"10", "180000"}, {"00", "30000"}, {"20", "130000"}})
        exec(db(),
             "INSERT INTO HZ010MS (TARIFF_SEQ, CHARGE_GUBUN, GREEN_FEE, EXCISE_AMT, EDU_AMT, VILLAGE_AMT, SPORTS_AMT,"
             " TOUR_AMT, ASSOC_AMT) VALUES (:S, :C, :F, 12000, 3600, 3600, 3000, 0, 0)",
             {{"S", QString::number(++seq)}, {"C", charge}, {"F", fee}});
    // The one member stored here. Its number is what the tests expect as both member and account
    // on the sales lines.
    exec(db(), "INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GOLF_CODE, GOLF_RATE_CODE) VALUES ('0010010001', '김민준', '00', '00')");
    // Lockers 101, 102 and 045 are marked "M" and ready for a check-in. 103 and 106 are both "I",
    // and differ only once a test stores an open visit on the first and a paid one on the second.
    // 104 is vacant without a mark, and 105 is out of order.
    for (auto [locker, state] : {std::pair{"101", "M"}, {"102", "M"}, {"103", "I"}, {"104", "V"}, {"105", "O"},
                                 {"106", "I"}, {"045", "M"}})
        exec(db(), "INSERT INTO HA200MS (LOCKER_NO, LOCKER_STAT, DIVIDE_CODE, DISPLAY_SEQ) VALUES (:L, :S, 'C', 1)",
             {{"L", locker}, {"S", state}});
}

void TestProcsHai010::cleanup()
{
    // Destroys the database object here rather than in the next init(), so nothing remains open
    // after the last test either.
    m_db.reset();
}

// The visit pays for itself, and its kinds are the ones the procedure stores for visitor(). A
// message from loaded() thus differs from the row only in what a test changes, which matters where
// a settled visit refuses any protected change.
void TestProcsHai010::storedVisit(const QString& locker, int seq, const QString& payYn, const QString& prepayTime,
                                  const QString& comeSeq)
{
    exec(db(),
         "INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, COME_COURSE, COME_TIME, COME_SEQ, COME_NAME, RSV_NO,"
         " VIP_YN, RSV_GUBUN, JIBUL_LOCKER_NO, JIBUL_LOCKER_SEQ, CHARGE_GUBUN, RATE_GUBUN, GUEST_TYPE, BUSINESS_GUBUN,"
         " DETAIL_GUBUN, ROUND_GUBUN, DOME_GUBUN, SEX_GUBUN, CHECKIN_TIME, PREPAY_TIME, PAY_YN, I_DATE)"
         " VALUES (:D, :L, :S, 'IC', '0712', :CS, '김민준', '20250304R001', 'N', '01', :L, :S, '10', '00', '200', '01',"
         " '1', 'A2', '1', '1', '0655', :PT, :P, '20250304065500')",
         {{"D", kDate}, {"L", locker}, {"S", QString::number(seq)}, {"CS", comeSeq}, {"PT", prepayTime}, {"P", payYn}});
}

// Writes the amount as unit price, sale and net alike, with no VAT or levies. A line that the
// procedure prices anew is therefore easy to tell from one it left alone. The charge kind is
// stored as "10", so a later change of kind shows as well. Menu kind "21" is the green fee, "22"
// the cart fee and "23" a rental.
void TestProcsHai010::line(const QString& locker, int seq, int lineSeq, const QString& gubun, const QString& menu,
                           const QString& prepay, qint64 amount)
{
    exec(db(),
         "INSERT INTO HA020MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, LINE_SEQ, COME_COURSE, COME_TIME, MENU_GUBUN, MENU_CODE,"
         " MENU_ITEM1, PREPAY_GUBUN, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT) VALUES (:D, :L, :S, :N, 'IC', '0712', :G, :M,"
         " '10', :P, :A, 1, :A, :A)",
         {{"D", kDate}, {"L", locker}, {"S", QString::number(seq)}, {"N", QString::number(lineSeq)}, {"G", gubun},
          {"M", menu}, {"P", prepay}, {"A", QString::number(amount)}});
}

// ---------------------------------------------------------------- visitors

void TestProcsHai010::newVisitorWithGreenFee_data()
{
    // Holds only the fields that differ from visitor(); the test lays them over the default
    // message.
    QTest::addColumn<Params>("changes");
    QTest::addColumn<QString>("visit");   // CHARGE|RATE|GUEST|BUSINESS|DETAIL|JIBUL pair|CHECKIN|PAY_YN|VIP
    QTest::addColumn<QString>("line");    // kinds, member, account, amounts and levies of the "21" line
    // The levies come off first: 180,000 - 22,200 = 157,800. Dividing by 1.1 gives 143,454.5,
    // which is cut to a net of 143,454, and VAT takes the remainder, 14,346. The parts therefore
    // always add up to the fee again.
    QTest::newRow("guest priced by the defaults")
        << Params{} << "10|00|200|01|1|101/1|0730|N|N"
        << "21|2001210100|D|10|00|01|A2|1|-|-|180000|1|180000|143454|14346|12000|3600|3600|3000|0|0";
    // With the small fee the levies are most of the price: 30,000 - 22,200 = 7,800, split into
    // 7,090 net and 710 VAT.
    QTest::newRow("member: kinds of the member, account the member")
        << Params{{"AMEMBER_NO", "0010010001"}, {"ACHARGE_GUBUN", "00"}, {"ARATE_GUBUN", "00"}, {"AGUEST_TYPE", "100"}}
        << "00|00|100|01|1|101/1|0730|N|N"
        << "21|2001210100|D|00|00|01|A2|1|0010010001|0010010001|30000|1|30000|7090|710|12000|3600|3600|3000|0|0";
    // The event number is sent as the member number too and ends up in both account columns,
    // although init() stores no member under it. Here the split is even: 107,800 gives 98,000 net
    // and 9,800 VAT.
    QTest::newRow("event guest: the event's account pays")
        << Params{{"AMEMBER_NO", "4125030401"}, {"AEVENT_NO", "4125030401"}, {"ACHARGE_GUBUN", "20"},
                  {"AGUEST_TYPE", "310"}, {"ARSV_GUBUN", "03"}}
        << "20|00|310|01|1|101/1|0730|N|N"
        << "21|2001210100|D|20|00|01|A2|1|4125030401|4125030401|130000|1|130000|98000|9800|12000|3600|3600|3000|0|0";
    // Sending "Y" for APAY_YN must not make a visit paid, so "N" is expected. The VIP flag and the
    // check-in time from the same message are taken over.
    QTest::newRow("settlement columns as sent are not taken; a given check-in time is")
        << Params{{"APAY_YN", "Y"}, {"ACHECKIN_TIME", "0655"}, {"ACHECKOUT_TIME", "1300"}, {"AVIP_YN", "Y"}}
        << "10|00|200|01|1|101/1|0655|N|Y"
        << "21|2001210100|D|10|00|01|A2|1|-|-|180000|1|180000|143454|14346|12000|3600|3600|3000|0|0";
    // No visit 102/1 exists when this is saved. A team is saved visitor by visitor, so the payer
    // may come later; a payer that is stored but paid is refused instead.
    QTest::newRow("paying for another visit of the team not stored yet")
        << Params{{"AJIBUL_LOCKER_NO", "102"}, {"AJIBUL_LOCKER_SEQ", "1"}} << "10|00|200|01|1|102/1|0730|N|N"
        << "21|2001210100|D|10|00|01|A2|1|-|-|180000|1|180000|143454|14346|12000|3600|3600|3000|0|0";
    // The locker's state is "I" and not "M". It is accepted all the same because its first visit
    // is paid, and the second visit gets the next sequence.
    QTest::newRow("a locker whose earlier visit is paid")
        << Params{{"ALOCKER_NO", "106"}, {"ALOCKER_SEQ", "2"}} << "10|00|200|01|1|106/2|0730|N|N"
        << "21|2001210100|D|10|00|01|A2|1|-|-|180000|1|180000|143454|14346|12000|3600|3600|3000|0|0";
}

void TestProcsHai010::newVisitorWithGreenFee()
{
    QFETCH(Params, changes);
    QFETCH(QString, visit);
    QFETCH(QString, line);
    // Stored for every row, though only the last one needs it; the queries below select by locker
    // and sequence and so do not pick it up.
    storedVisit("106", 1, "Y");
    Params in = visitor();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        in[it.key()] = it.value();
    call(db(), "PR_HAI010_01", in);
    // Taken from the message after the changes were applied, since one of the rows checks in on
    // another locker and sequence.
    const QVariantMap key{{"L", in["ALOCKER_NO"]}, {"S", in["ALOCKER_SEQ"]}};
    QCOMPARE(rows(db(),
                  "SELECT CHARGE_GUBUN, RATE_GUBUN, GUEST_TYPE, BUSINESS_GUBUN, DETAIL_GUBUN,"
                  " JIBUL_LOCKER_NO || '/' || JIBUL_LOCKER_SEQ, CHECKIN_TIME, PAY_YN, VIP_YN"
                  " FROM HA010MS WHERE LOCKER_NO = :L AND LOCKER_SEQ = :S",
                  key),
             QStringList{visit});
    // Expects exactly one line per new visit. In the joined text a "-" stands for NULL, as in the
    // member and account columns of a guest.
    QCOMPARE(rows(db(),
                  "SELECT MENU_GUBUN, MENU_CODE, PREPAY_GUBUN, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, MENU_ITEM5,"
                  " MEMBER_NO, ACCEPT_MEMBER_NO, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT, VAT_AMT, EXCISE_AMT, EDU_AMT,"
                  " VILLAGE_AMT, SPORTS_AMT, TOUR_AMT, ASSOC_AMT FROM HA020MS WHERE LOCKER_NO = :L AND LOCKER_SEQ = :S",
                  key),
             QStringList{line});
    // The user, address and time stamps do not depend on the data row: user and address come from
    // the message, the time from the NOW setting.
    QCOMPARE(one(db(), "SELECT I_EMP_NO || ' ' || U_IP || ' ' || I_DATE FROM HA010MS WHERE LOCKER_NO = :L AND LOCKER_SEQ = :S", key),
             QStringLiteral("G1002 10.0.0.8 20250304073000"));
}

void TestProcsHai010::newVisitorRefusals_data()
{
    // A row spoils one thing in a message that would otherwise be accepted, so the refusal can
    // have no other cause.
    QTest::addColumn<Params>("changes");
    QTest::addColumn<QString>("msg");
    QTest::newRow("no tee time") << Params{{"ACOME_TIME", ""}} << "내장일자, 코스, 티업시간 정보가 없습니다";
    QTest::newRow("no name") << Params{{"ACOME_NAME", ""}} << "내장객명을(를) 먼저 입력하십시오.";
    QTest::newRow("no charge kind") << Params{{"ACHARGE_GUBUN", ""}} << "골프요금 정보가 없습니다";
    QTest::newRow("no such locker") << Params{{"ALOCKER_NO", "999"}} << "락카번호을(를) 정확히 입력하십시오.";
    // The sequence runs from 1 to 9; this row and the next one try the values just outside.
    QTest::newRow("sequence 0") << Params{{"ALOCKER_SEQ", "0"}} << "락카순번이 올바르지 않습니다. 락카를 다시 선택하십시오.";
    QTest::newRow("sequence 10") << Params{{"ALOCKER_SEQ", "10"}} << "락카순번이 올바르지 않습니다. 락카를 다시 선택하십시오.";
    // Sequence 2 is still free on this locker, so the key would allow the row. It is the open
    // visit 103/1 that blocks it.
    QTest::newRow("locker held by an open visit") << Params{{"ALOCKER_NO", "103"}, {"ALOCKER_SEQ", "2"}}
                                                  << "입력하신 락카번호는 현재 사용중입니다";
    QTest::newRow("locker vacant, not marked") << Params{{"ALOCKER_NO", "104"}}
                                               << "락카번호 104 의 등록중(락) 표시가 없습니다. 락카를 다시 선택하십시오.";
    QTest::newRow("locker out of order") << Params{{"ALOCKER_NO", "105"}}
                                         << "락카번호 105 의 등록중(락) 표시가 없습니다. 락카를 다시 선택하십시오.";
    // A paid visit cannot take on another visitor's charges, as its settlement is finished.
    QTest::newRow("pay locker already paid") << Params{{"AJIBUL_LOCKER_NO", "106"}, {"AJIBUL_LOCKER_SEQ", "1"}}
                                             << "입력하신 지불락카번호는 정산이 완료되었거나 존재하지 않는 락카번호입니다";
    QTest::newRow("charge kind not a code") << Params{{"ACHARGE_GUBUN", "77"}} << "요금구분이 올바르지 않습니다";
    // The message was sent with a blank rate and business kind, yet the text names 00 and 01: the
    // defaults are filled in before the tariff is looked up.
    QTest::newRow("no tariff for the kind")
        << Params{{"ACHARGE_GUBUN", "88"}} << "요금정보가 등록되어 있지 않습니다(요금구분 88, 할인구분 00, 영업구분 01, 라운드구분 A2)";
    QTest::newRow("sequence not a number") << Params{{"ALOCKER_SEQ", "1a"}} << "금액(숫자)이 올바르지 않습니다: ALOCKER_SEQ";
    QTest::newRow("unknown status") << Params{{"AEDITSTATUS", "4"}} << "처리구분이 올바르지 않습니다: 4";
}

void TestProcsHai010::newVisitorRefusals()
{
    QFETCH(Params, changes);
    QFETCH(QString, msg);
    // An open visit on 103 and a paid one on 106 are what the locker and pay-locker rows run into.
    storedVisit("103", 1, "N");
    storedVisit("106", 1, "Y");
    Params in = visitor();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        in[it.key()] = it.value();
    // Taken after the setup, so the comparison covers what the refused call did and nothing else.
    const QStringList before = snapshot(db());
    QCOMPARE(refusalOf(db(), "PR_HAI010_01", in), msg);
    QCOMPARE(snapshot(db()), before);
}

// Sending the same locker and sequence twice ends at the primary key and not at the check for a
// locker in use, which answers when the sequence differs. The caller gets an error it can
// recognise as a duplicate, with a text naming the table and the key values.
void TestProcsHai010::repeatedInsertHitsTheKey()
{
    call(db(), "PR_HAI010_01", visitor());
    bool duplicate = false;
    QString text;
    try {
        call(db(), "PR_HAI010_01", visitor());
    } catch (const SqlError& e) {
        duplicate = e.isDuplicateKey();
        text = e.text();
    }
    // Stays false if the second call returns normally or fails for another reason, so both cases
    // fail the test.
    QVERIFY(duplicate);
    QCOMPARE(text, QStringLiteral("HA010MS (SALE_DATE=20250304, LOCKER_NO=101, LOCKER_SEQ=1) 이(가) 이미 존재합니다"));
    // The failed second call left no green-fee line of its own behind.
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HA020MS"), QStringLiteral("1"));
}

void TestProcsHai010::changeRepricesAndKeepsSettlementColumns()
{
    call(db(), "PR_HAI010_01", visitor());
    // A rental beside the green fee. Its price does not depend on the charge kind, so the change
    // must keep the 50,000 and update only the kind and the accounts.
    line("101", 1, 2, "23", "2001230001", "D", 50000);
    Params in = loaded();
    // Turning the guest into a member moves the green fee from the 180,000 tariff to the 30,000
    // one.
    in["AMEMBER_NO"] = "0010010001";
    in["ACHARGE_GUBUN"] = "00";
    in["ACOME_NAME"] = "김민준2";
    in["ACOME_SEQ"] = "2";
    in["APAY_YN"] = "Y";            // the screen's stale copies are not taken
    in["ACHECKIN_TIME"] = "1111";
    in["ACHECKOUT_TIME"] = "1212";
    call(db(), "PR_HAI010_01", in);
    // Check-in time 0730 is the one from the first save. The check-out is still NULL and PAY_YN
    // still "N", whatever the message carried.
    QCOMPARE(rows(db(), "SELECT COME_NAME, COME_SEQ, MEMBER_NO, CHARGE_GUBUN, PAY_YN, CHECKIN_TIME, CHECKOUT_TIME FROM HA010MS"),
             QStringList{"김민준2|2|0010010001|00|N|0730|-"});
    // the green fee priced again, every line carries the new kinds and accounts
    QCOMPARE(rows(db(), "SELECT LINE_SEQ, MENU_GUBUN, SALE_AMT, NET_AMT, VAT_AMT, MENU_ITEM1, MEMBER_NO, ACCEPT_MEMBER_NO"
                        " FROM HA020MS ORDER BY LINE_SEQ"),
             (QStringList{"1|21|30000|7090|710|00|0010010001|0010010001", "2|23|50000|50000|0|00|0010010001|0010010001"}));
}

void TestProcsHai010::lockerMoveTakesEverythingAlong()
{
    call(db(), "PR_HAI010_01", visitor("101"));
    // The move has to take along every line of the visit, not just the green fee that the
    // procedure wrote itself.
    line("101", 1, 2, "23", "2001230001", "D", 50000);
    // A teammate whose charges go to 101/1. When the payer moves, this reference has to follow, or
    // it would name a visit that no longer exists.
    Params teammate = visitor("102");
    teammate["AJIBUL_LOCKER_NO"] = "101";
    teammate["AJIBUL_LOCKER_SEQ"] = "1";
    teammate["ACOME_SEQ"] = "2";
    call(db(), "PR_HAI010_01", teammate);
    // An outlet bill charged to the locker, which is a third place that refers to the old pair.
    exec(db(), "INSERT INTO HA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO, SALE_AMT, DECI_LOCKER_NO, DECI_LOCKER_SEQ)"
               " VALUES (:D, '2002', '01', 'B1', '1', 12000, '101', 1)",
         {{"D", kDate}});
    // The target needs the mark, just as for a new visitor; the refusal test tries the same locker
    // without it.
    lockerState(db(), "104", "M");

    Params in = loaded("101");   // pays for itself as loaded: the old pair
    // Only the new locker is changed. The message still names 101/1 as the payer, and the
    // procedure has to turn that into 104/1.
    in["ALOCKER_NO"] = "104";
    call(db(), "PR_HAI010_01", in);

    // Both pay references now read 104/1. The check-in time and the creation stamp show that the
    // visit itself was carried over with its history.
    QCOMPARE(rows(db(), "SELECT LOCKER_NO || '/' || LOCKER_SEQ, JIBUL_LOCKER_NO || '/' || JIBUL_LOCKER_SEQ, CHECKIN_TIME,"
                        " I_DATE FROM HA010MS ORDER BY LOCKER_NO"),
             (QStringList{"102/1|104/1|0730|20250304073000", "104/1|104/1|0730|20250304073000"}));
    // Locker 102 is left out because the teammate has a green-fee line of its own, which does not
    // move.
    QCOMPARE(rows(db(), "SELECT LOCKER_NO || '/' || LOCKER_SEQ || '/' || LINE_SEQ, MENU_GUBUN FROM HA020MS"
                        " WHERE LOCKER_NO <> '102' ORDER BY LINE_SEQ"),
             (QStringList{"104/1/1|21", "104/1/2|23"}));
    QCOMPARE(one(db(), "SELECT DECI_LOCKER_NO || '/' || DECI_LOCKER_SEQ FROM HA030MS"), QStringLiteral("104/1"));
    // the locker left is the desk's to free, inside its own save
    QCOMPARE(one(db(), "SELECT LOCKER_STAT FROM HA200MS WHERE LOCKER_NO = '101'"), QStringLiteral("M"));
}

void TestProcsHai010::changeRefusals_data()
{
    QTest::addColumn<QString>("setup");     // what the stored visit 101/1 has
    QTest::addColumn<Params>("changes");
    QTest::addColumn<QString>("msg");
    // Two texts for two situations: this one when the visit itself says it is paid or prepaid, the
    // next one when it does not but a settlement table already holds a row for the locker.
    const QString frozen = QStringLiteral("정산(선불)된 내장객입니다. 정산취소후 처리하십시요");
    const QString settling = QStringLiteral("정산중인 락카입니다. 정산취소후 처리하십시요");
    QTest::newRow("not stored") << "" << Params{} << "저장된 내장정보가 없습니다. 다시 조회하십시오.";
    // The stored visit is 101/1, but the message names 102 as the old locker, so the procedure
    // finds nothing to change. The old pair decides, not the new one.
    QTest::newRow("old pair not stored") << "open" << Params{{"AOLD_LOCKER_NO", "102"}}
                                         << "저장된 내장정보가 없습니다. 다시 조회하십시오.";
    // Locker 102 is free and marked, so an open visit could move there. Only the payment stands in
    // the way.
    QTest::newRow("paid: locker") << "paid" << Params{{"ALOCKER_NO", "102"}} << frozen;
    QTest::newRow("paid: charge kind") << "paid" << Params{{"ACHARGE_GUBUN", "00"}} << frozen;
    QTest::newRow("paid: round kind") << "paid" << Params{{"AROUND_GUBUN", "A1"}} << frozen;
    QTest::newRow("paid: tee time") << "paid" << Params{{"ACOME_TIME", "0719"}} << frozen;
    QTest::newRow("paid: name") << "paid" << Params{{"ACOME_NAME", "다른이름"}} << frozen;
    QTest::newRow("paid: member") << "paid" << Params{{"AMEMBER_NO", "0010010001"}} << frozen;
    QTest::newRow("paid: pay locker") << "paid" << Params{{"AJIBUL_LOCKER_NO", "102"}} << frozen;
    // A prepayment protects locker and charge kind like a full one. The name is not in this list,
    // because a prepaid visit may still change it.
    QTest::newRow("prepaid: locker") << "prepaid" << Params{{"ALOCKER_NO", "102"}} << frozen;
    QTest::newRow("prepaid: charge kind") << "prepaid" << Params{{"ACHARGE_GUBUN", "00"}} << frozen;
    QTest::newRow("settlement row: locker") << "HA070MS" << Params{{"ALOCKER_NO", "102"}} << settling;
    QTest::newRow("prepayment row: locker") << "HA060MS" << Params{{"ALOCKER_NO", "102"}} << settling;
    QTest::newRow("settlement mark: locker") << "HA090MS" << Params{{"ALOCKER_NO", "102"}} << settling;
    QTest::newRow("moved onto an open visit") << "open" << Params{{"ALOCKER_NO", "103"}}
                                              << "입력하신 락카번호는 현재 사용중입니다";
    QTest::newRow("moved onto an unmarked locker") << "open" << Params{{"ALOCKER_NO", "104"}}
                                                   << "락카번호 104 의 등록중(락) 표시가 없습니다. 락카를 다시 선택하십시오.";
    QTest::newRow("moved, paying for a paid visit") << "open" << Params{{"ALOCKER_NO", "102"}, {"AJIBUL_LOCKER_NO", "106"}}
                                                    << "입력하신 지불락카번호는 정산이 완료되었거나 존재하지 않는 락카번호입니다";
    QTest::newRow("name emptied") << "open" << Params{{"ACOME_NAME", ""}} << "내장객명을(를) 먼저 입력하십시오.";
}

void TestProcsHai010::changeRefusals()
{
    QFETCH(QString, setup);
    QFETCH(Params, changes);
    QFETCH(QString, msg);
    storedVisit("103", 1, "N");
    storedVisit("106", 1, "Y");
    // An empty setup stores no visit at all, which is the "not stored" case.
    if (!setup.isEmpty()) {
        // Everything except "paid" and "prepaid" gives an open visit. For the table names this is
        // intended, since there the extra row alone must cause the refusal.
        storedVisit("101", 1, setup == "paid" ? "Y" : "N", setup == "prepaid" ? "0700" : "");
        line("101", 1, 1, "21", "2001210100", "D", 180000);
        if (setup.startsWith("HA0")) {
            // HA090MS is filled without PAY_NO, the other two tables with it. For HA070MS the text
            // becomes INSERT INTO HA070MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_NO) VALUES (:D,
            // '101', 1, 1). The table name is spliced in because SQL cannot bind names as
            // parameters.
            const QString pay = setup == "HA090MS" ? QString() : QStringLiteral(", PAY_NO");
            exec(db(), QStringLiteral("INSERT INTO %1 (SALE_DATE, LOCKER_NO, LOCKER_SEQ%2) VALUES (:D, '101', 1%3)")
                           .arg(setup, pay, pay.isEmpty() ? QString() : QStringLiteral(", 1")),
                 {{"D", kDate}});
        }
    }
    Params in = loaded();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        in[it.key()] = it.value();
    const QStringList before = snapshot(db());
    QCOMPARE(refusalOf(db(), "PR_HAI010_01", in), msg);
    QCOMPARE(snapshot(db()), before);
}

void TestProcsHai010::settledVisitKeepsItsAmounts()
{
    // a paid visit may only take another place in the team; its line keeps the settled amount
    storedVisit("101", 1, "Y");
    // 150,000 is deliberately not the tariff's 180,000, so a line priced again would show at once.
    line("101", 1, 1, "21", "2001210100", "D", 150000);
    Params in = loaded();
    in["ACOME_SEQ"] = "3";
    call(db(), "PR_HAI010_01", in);
    QCOMPARE(one(db(), "SELECT COME_SEQ || PAY_YN FROM HA010MS"), QStringLiteral("3Y"));
    QCOMPARE(one(db(), "SELECT SALE_AMT FROM HA020MS"), QStringLiteral("150000"));

    // a prepaid visit may change its name; its prepaid green fee stays, its deferred rental follows the name
    exec(db(), "DELETE FROM HA020MS");
    // Turns the same visit from paid into prepaid, which protects less: amounts and locker stay
    // fixed, name and member may change.
    exec(db(), "UPDATE HA010MS SET PAY_YN = 'N', PREPAY_TIME = '0700'");
    line("101", 1, 1, "21", "2001210100", "P", 150000);
    // The message still carries place 3 from the first half, so the place is no change this time.
    in["ACOME_NAME"] = "김민준2";
    in["AMEMBER_NO"] = "0010010001";
    call(db(), "PR_HAI010_01", in);
    QCOMPARE(one(db(), "SELECT COME_NAME || '/' || PREPAY_TIME FROM HA010MS"), QStringLiteral("김민준2/0700"));
    // The line keeps its amount and its prepaid mark but takes the new member number.
    QCOMPARE(rows(db(), "SELECT SALE_AMT, PREPAY_GUBUN, MEMBER_NO FROM HA020MS"), QStringList{"150000|P|0010010001"});
}

void TestProcsHai010::deleteRemovesVisitAndFreesOutletLines()
{
    call(db(), "PR_HAI010_01", visitor());
    line("101", 1, 2, "23", "2001230001", "D", 50000);
    // The bill belongs to the outlet and must survive the deletion; only its reference to the
    // locker is taken away.
    exec(db(), "INSERT INTO HA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO, SALE_AMT, DECI_LOCKER_NO, DECI_LOCKER_SEQ)"
               " VALUES (:D, '2002', '01', 'B1', '1', 12000, '101', 1)",
         {{"D", kDate}});
    // visits it paid for, of another team: an open one and a paid one
    storedVisit("102", 1, "N");
    storedVisit("103", 1, "Y");
    // Makes both other visits pay through 101/1 and puts them on another tee time, so the deletion
    // has to find them by the pay pair and not by the team.
    exec(db(), "UPDATE HA010MS SET JIBUL_LOCKER_NO = '101', JIBUL_LOCKER_SEQ = 1, COME_TIME = '0719' WHERE LOCKER_NO <> '101'");
    Params del = loaded();
    del["AEDITSTATUS"] = "3";
    call(db(), "PR_HAI010_01", del);
    // the open one pays for itself again; the paid one is as it was settled
    QCOMPARE(rows(db(), "SELECT LOCKER_NO, JIBUL_LOCKER_NO, JIBUL_LOCKER_SEQ FROM HA010MS ORDER BY LOCKER_NO"),
             (QStringList{"102|102|1", "103|101|1"}));
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HA010MS WHERE LOCKER_NO = '101'"), QStringLiteral("0"));
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HA020MS"), QStringLiteral("0"));
    // The row is still there with both locker columns NULL.
    QCOMPARE(rows(db(), "SELECT DECI_LOCKER_NO, DECI_LOCKER_SEQ FROM HA030MS"), QStringList{"-|-"});
    // The procedure leaves the locker marked, as with a move.
    QCOMPARE(one(db(), "SELECT LOCKER_STAT FROM HA200MS WHERE LOCKER_NO = '101'"), QStringLiteral("M"));
    // A call that fails would throw and fail the test, so this also shows that deleting a visit
    // which is already gone is accepted.
    call(db(), "PR_HAI010_01", del);   // again: nothing left to remove
}

void TestProcsHai010::deleteRefusals_data()
{
    // The same five states that protect a visit against a move also protect it against deletion,
    // this time with one common message.
    QTest::addColumn<QString>("setup");
    QTest::newRow("paid") << "paid";
    QTest::newRow("prepaid") << "prepaid";
    QTest::newRow("settlement row") << "HA070MS";
    QTest::newRow("prepayment row") << "HA060MS";
    QTest::newRow("settlement mark") << "HA090MS";
}

void TestProcsHai010::deleteRefusals()
{
    QFETCH(QString, setup);
    storedVisit("101", 1, setup == "paid" ? "Y" : "N", setup == "prepaid" ? "0700" : "");
    line("101", 1, 1, "21", "2001210100", "D", 180000);
    if (setup.startsWith("HA0")) {
        // HA090MS is filled without a payment number, the other two tables with number 1.
        const bool numbered = setup != "HA090MS";
        exec(db(), QStringLiteral("INSERT INTO %1 (SALE_DATE, LOCKER_NO, LOCKER_SEQ%2) VALUES (:D, '101', 1%3)")
                       .arg(setup, numbered ? ", PAY_NO" : "", numbered ? ", 1" : ""),
             {{"D", kDate}});
    }
    Params del = loaded();
    del["AEDITSTATUS"] = "3";
    const QStringList before = snapshot(db());
    QCOMPARE(refusalOf(db(), "PR_HAI010_01", del), QStringLiteral("정산(선불)된 내장객은 삭제할 수 없습니다"));
    QCOMPARE(snapshot(db()), before);
}

void TestProcsHai010::closedDayRefusesEveryStatus_data()
{
    QTest::addColumn<QString>("status");
    QTest::newRow("new") << "2";
    QTest::newRow("changed") << "1";
    QTest::newRow("deleted") << "3";
}

void TestProcsHai010::closedDayRefusesEveryStatus()
{
    QFETCH(QString, status);
    // Gives the change and the deletion an existing visit to work on, while the new visitor uses
    // the free, marked locker 102. On an open day all three calls would pass.
    storedVisit("101", 1, "N");
    closeDay(db());
    Params in = status == "2" ? visitor("102") : loaded();
    in["AEDITSTATUS"] = status;
    const QStringList before = snapshot(db());
    QCOMPARE(refusalOf(db(), "PR_HAI010_01", in), QStringLiteral("선택하신 영업일자는 마감이 완료되었습니다"));
    QCOMPARE(snapshot(db()), before);
}

// ---------------------------------------------------------------- cart fee

void TestProcsHai010::cartFeeSharedAndIdempotent()
{
    for (int i = 1; i <= 3; ++i) {
        // The loop gives 101 place 3, 102 place 2 and 045 place 1. Sorting by locker would put 102
        // last, so the test can tell which order decides who takes the remainder.
        Params v = visitor(i == 3 ? QStringLiteral("045") : QStringLiteral("10%1").arg(i));
        v["ACOME_SEQ"] = QString::number(4 - i);   // the places run against the lockers
        call(db(), "PR_HAI010_01", v);
    }
    // U_IP and U_DATE are selected too, so that even a rewrite with equal amounts would be
    // noticed.
    const QString cartLines = QStringLiteral(
        "SELECT LOCKER_NO, LINE_SEQ, SALE_AMT, NET_AMT, VAT_AMT, MENU_CODE, PREPAY_GUBUN, MENU_ITEM1, U_IP, U_DATE FROM HA020MS"
        " WHERE MENU_GUBUN = '22' ORDER BY LOCKER_NO");
    Params in = cartIn("1");
    in["AU_IP"] = "1011";   // the fee-change signal is kept as it came
    // This procedure reports a refusal as text in AMSG and does not throw; an empty AMSG means
    // that the fee was saved.
    QCOMPARE(call(db(), "PR_HAI010_03", in).value("AMSG"), QString());
    // 100,000 by three in place order; the last place (locker 101) takes the rest
    QCOMPARE(rows(db(), cartLines),
             (QStringList{"045|2|33333|30302|3031|2001220100|D|10|1011|20250304073000",
                          "101|2|33334|30303|3031|2001220100|D|10|1011|20250304073000",
                          "102|2|33333|30302|3031|2001220100|D|10|1011|20250304073000"}));
    // the count and the discount stay with the team
    const QString terms = QStringLiteral("SELECT SALE_DATE, COME_COURSE, COME_TIME, CART_CNT, CART_DC, U_IP, U_DATE FROM HA013MS");
    QCOMPARE(rows(db(), terms), QStringList{"20250304|IC|0712|1|0|1011|20250304073000"});
    const QStringList first = rows(db(), cartLines);
    // With the clock moved on and a different address in the next message, any update would leave
    // a visible trace in the stamps.
    setting(db(), "NOW", kDate + "080000");
    call(db(), "PR_HAI010_03", cartIn("1"));
    QCOMPARE(rows(db(), cartLines), first);   // saved again: nothing written
    QCOMPARE(rows(db(), terms), QStringList{"20250304|IC|0712|1|0|1011|20250304073000"});

    // Two carts at 100,000 less 10 percent are 180,000, or 60,000 for each of the three. The terms
    // row gets the new stamp because this time something changed.
    call(db(), "PR_HAI010_03", cartIn("2", "10"));
    QCOMPARE(rows(db(), "SELECT SALE_AMT FROM HA020MS WHERE MENU_GUBUN = '22' ORDER BY LOCKER_NO"),
             (QStringList{"60000", "60000", "60000"}));
    QCOMPARE(rows(db(), terms), QStringList{"20250304|IC|0712|2|10|10.0.0.8|20250304080000"});
    // Zero carts is a valid count and takes the cart lines away again.
    call(db(), "PR_HAI010_03", cartIn("0"));
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HA020MS WHERE MENU_GUBUN = '22'"), QStringLiteral("0"));
    // a slot without visitors has nothing to share
    Params empty = cartIn("1");
    empty["ACOME_TIME"] = "0719";
    QCOMPARE(call(db(), "PR_HAI010_03", empty).value("AMSG"), QString());
}

void TestProcsHai010::cartFeeKeepsSettledLines()
{
    storedVisit("101", 1, "Y", QString(), "1");
    storedVisit("102", 1, "N", "0700", "2");
    storedVisit("103", 1, "N", QString(), "3");
    storedVisit("045", 1, "N", QString(), "4");
    // Amounts that are settled stay as they are and count towards the total; only the remainder is
    // shared among the visitors who have not paid.
    line("101", 1, 1, "22", "2001220100", "D", 50000);   // paid
    line("102", 1, 1, "22", "2001220100", "P", 30000);   // prepaid cart
    line("103", 1, 1, "22", "2001220100", "D", 99999);   // an old share, replaced
    // Locker 045 has no cart line yet and gets one, while the old 99,999 on 103 is replaced and
    // not added to. The shares and the kept amounts, 60,000 + 60,000 + 50,000 + 30,000, make up
    // the full 200,000.
    QCOMPARE(call(db(), "PR_HAI010_03", cartIn("2")).value("AMSG"), QString());
    // 200,000 - 80,000 kept = 120,000 for the two others
    QCOMPARE(rows(db(), "SELECT LOCKER_NO, SALE_AMT, PREPAY_GUBUN FROM HA020MS WHERE MENU_GUBUN = '22' ORDER BY LOCKER_NO"),
             (QStringList{"045|60000|D", "101|50000|D", "102|30000|P", "103|60000|D"}));
}

void TestProcsHai010::cartFeeRefusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<Params>("in");
    QTest::addColumn<QString>("msg");
    const QString range = QStringLiteral("카트대수 또는 카트할인율이 올바르지 않습니다");
    QTest::newRow("closed day") << "closed" << cartIn("1") << "선택하신 영업일자는 마감이 완료되었습니다";
    // Counts from 100 up, negative counts, discounts above 100 and text that is no whole number
    // all end in the same message.
    QTest::newRow("100 carts") << "" << cartIn("100") << range;
    QTest::newRow("negative count") << "" << cartIn("-1") << range;
    QTest::newRow("discount above 100") << "" << cartIn("1", "101") << range;
    QTest::newRow("count not a number") << "" << cartIn("1.9") << range;
    // One cart costs 100,000, but the paid visit already settled 150,000, which would leave a
    // negative share for the other visitor.
    QTest::newRow("less than already settled") << "paid" << cartIn("1")
                                               << "이미 정산된 카트비보다 적게 변경할 수 없습니다";
    // Both visits are paid with 50,000 each. Three carts cost 300,000, and nobody is left to take
    // the missing 200,000.
    QTest::newRow("more, but everybody paid") << "all paid" << cartIn("3") << "카트비를 나눌 내장객이 없습니다";
}

void TestProcsHai010::cartFeeRefusals()
{
    QFETCH(QString, setup);
    QFETCH(Params, in);
    QFETCH(QString, msg);
    storedVisit("101", 1, "Y", QString(), "1");
    storedVisit("102", 1, setup == "all paid" ? "Y" : "N", QString(), "2");
    // The settled share decides between the cases: 150,000 exceeds the price of one cart, 50,000
    // does not.
    line("101", 1, 1, "22", "2001220100", "D", setup == "paid" ? 150000 : 50000);
    line("102", 1, 1, "22", "2001220100", "D", 50000);
    if (setup == "closed")
        closeDay(db());
    const QStringList before = snapshot(db());
    QCOMPARE(call(db(), "PR_HAI010_03", in).value("AMSG"), msg);
    QCOMPARE(snapshot(db()), before);
}

// ---------------------------------------------------------------- game information

void TestProcsHai010::gameInfoCreatesEmptyPlaces()
{
    // Confirming creates one numbered row per caddie and per cart, with numbers and names left
    // NULL for somebody to fill in later. The caddie amount is NULL too, because init() sets no
    // CADDIE_FEE.
    QCOMPARE(call(db(), "PR_HAI010_04", gameIn("2", "3", "2")).value("AMSG"), QString());
    QCOMPARE(rows(db(), "SELECT SEQ_NO, CADY_NO, CADY_NAME, CADY_AMT, I_EMP_NO FROM HA011MS ORDER BY SEQ_NO"),
             (QStringList{"1|-|-|-|G1002", "2|-|-|-|G1002", "3|-|-|-|G1002"}));
    QCOMPARE(rows(db(), "SELECT SEQ_NO, CART_NO, CART_NAME FROM HA012MS ORDER BY SEQ_NO"), (QStringList{"1|-|-", "2|-|-"}));

    // the caddie fee of the setting goes into every place; no cart is fine
    Params oc = gameIn("2", "1", "0");
    // The other course at the same time is a team of its own, so the confirmation of IC does not
    // get in its way.
    oc["APOST_COURSE"] = "OC";
    setting(db(), "CADDIE_FEE", "130000");
    call(db(), "PR_HAI010_04", oc);
    QCOMPARE(rows(db(), "SELECT SEQ_NO, CADY_AMT FROM HA011MS WHERE POST_COURSE = 'OC'"), QStringList{"1|130000"});
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HA012MS WHERE POST_COURSE = 'OC'"), QStringLiteral("0"));
}

void TestProcsHai010::gameInfoRefusals_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<Params>("in");
    QTest::addColumn<QString>("msg");
    const QString range = QStringLiteral("캐디는 1명부터, 캐디와 카트는 4까지 배치할 수 있습니다");
    // One to four caddies are allowed, but carts may go down to zero, as the test above shows.
    QTest::newRow("confirmed twice") << true << gameIn("2") << "이미 경기진행 정보가 확정되었습니다";
    QTest::newRow("no caddie") << false << gameIn("2", "0") << range;
    QTest::newRow("five caddies") << false << gameIn("2", "5") << range;
    QTest::newRow("five carts") << false << gameIn("2", "1", "5") << range;
    // Without places from an earlier confirmation there is nothing to cancel, and the procedure
    // says so instead of passing silently.
    QTest::newRow("cancel unconfirmed") << false << gameIn("3") << "확정된 경기진행 정보가 없습니다";
}

void TestProcsHai010::gameInfoRefusals()
{
    QFETCH(bool, confirmed);
    QFETCH(Params, in);
    QFETCH(QString, msg);
    // The first confirmation uses other counts than the second, so it is the existing places that
    // block it and not an equal message.
    if (confirmed)
        call(db(), "PR_HAI010_04", gameIn("2", "1", "1"));
    const QStringList before = snapshot(db());
    QCOMPARE(call(db(), "PR_HAI010_04", in).value("AMSG"), msg);
    QCOMPARE(snapshot(db()), before);
}

void TestProcsHai010::gameInfoCancel()
{
    const QString filled = QStringLiteral("캐디, 카트 배치가 완료된 팀입니다. 배치취소후 처리하십시요");
    call(db(), "PR_HAI010_04", gameIn("2", "2", "1"));
    // a place the back office filled stops the cancel, caddie or cart alike
    exec(db(), "UPDATE HA012MS SET CART_NO = '07'");
    QCOMPARE(call(db(), "PR_HAI010_04", gameIn("3")).value("AMSG"), filled);
    exec(db(), "UPDATE HA012MS SET CART_NO = NULL");
    // Fills just the second of two places: one assigned caddie is enough to stop the cancel.
    exec(db(), "UPDATE HA011MS SET CADY_NO = '00011' WHERE SEQ_NO = 2");
    QCOMPARE(call(db(), "PR_HAI010_04", gameIn("3")).value("AMSG"), filled);
    // The refused cancel removed nothing, not even the place that was still empty.
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HA011MS"), QStringLiteral("2"));
    exec(db(), "UPDATE HA011MS SET CADY_NO = NULL");
    QCOMPARE(call(db(), "PR_HAI010_04", gameIn("3")).value("AMSG"), QString());
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HA011MS"), QStringLiteral("0"));
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HA012MS"), QStringLiteral("0"));
    // confirmed again after the cancel
    QCOMPARE(call(db(), "PR_HAI010_04", gameIn("2", "1", "1")).value("AMSG"), QString());
    // An unknown status is thrown as a refusal, unlike the other answers of this procedure, which
    // come back in AMSG.
    QCOMPARE(refusalOf(db(), "PR_HAI010_04", gameIn("1")), QStringLiteral("처리구분이 올바르지 않습니다: 1"));
}

// ---------------------------------------------------------------- walk-in

void TestProcsHai010::walkInNumberedPerDate()
{
    Params in = walkInFor("OC", "0712");
    in["AMOBILE_NO"] = "01012345678";
    const Params out = call(db(), "PR_CAI020_01", in);
    QCOMPARE(out.value("AMSGCODE"), QStringLiteral("0000"));
    QCOMPARE(out.value("AMSG"), QString());
    // The number is the date, the letter W and a counter of three digits, which starts at 001 for
    // the date.
    QCOMPARE(out.value("ARSV_NO"), QStringLiteral("20250304W001"));
    // FN_ZA010MS_04 turns the stored mobile number back into the one sent. The blank VIP flag was
    // stored as "N".
    QCOMPARE(rows(db(), "SELECT STATUS_CODE, RSV_GUBUN, GUEST_NAME, GUEST_TEL_NO, VIP_YN, PERSON_CNT, REMARKS, CHARGE_GUBUN,"
                        " FN_ZA010MS_04(MOBILE_NO), I_EMP_NO FROM CA020MS WHERE RSV_NO = '20250304W001'"),
             QStringList{"WI|10|박워크|0000000000|N|4|W/I 내장|10|01012345678|G1002"});
    // In the table itself the number is not readable; it begins with the marker E1: instead.
    QVERIFY(one(db(), "SELECT MOBILE_NO FROM CA020MS WHERE RSV_NO = '20250304W001'").startsWith("E1:"));
    // the slot itself is the reservation system's: unchanged
    QCOMPARE(one(db(), "SELECT STATUS_CODE FROM CX032MS WHERE COURSE_CODE = 'OC' AND TEE_TIME = '0712'"), QStringLiteral("OP"));
    // The counter goes on across tee times and, in the next check, across courses, because it
    // belongs to the date.
    QCOMPARE(call(db(), "PR_CAI020_01", walkInFor("OC", "0719")).value("ARSV_NO"), QStringLiteral("20250304W002"));
    // the cancelled booking of IC 07:19 does not hold the slot
    QCOMPARE(call(db(), "PR_CAI020_01", walkInFor("IC", "0719")).value("ARSV_NO"), QStringLiteral("20250304W003"));
}

void TestProcsHai010::walkInRefusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<Params>("changes");
    // Here the reason comes as a code together with the text, where "0000" stands for success.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("msg");
    QTest::newRow("closed day") << "closed" << Params{} << "1004" << "선택하신 영업일자는 마감이 완료되었습니다";
    QTest::newRow("no such tee time") << "" << Params{{"ACOME_TIME", "0800"}} << "1002" << "예약할 수 없는 티타임입니다";
    // The slot is on the sheet but blocked, and gets the same answer as a time that is not there
    // at all.
    QTest::newRow("blocked tee time") << "" << Params{{"ACOURSE_CODE", "IC"}, {"ACOME_TIME", "0726"}} << "1002"
                                      << "예약할 수 없는 티타임입니다";
    QTest::newRow("booked tee time") << "" << Params{{"ACOURSE_CODE", "IC"}} << "1001"
                                     << "이미 예약된 티타임입니다. 다시 조회하십시오.";
    // The sheet still shows OC 07:12 as open, since a walk-in does not change it. It is the stored
    // reservation that has to block the second one.
    QTest::newRow("another desk's walk-in") << "walk-in" << Params{} << "1001" << "이미 예약된 티타임입니다. 다시 조회하십시오.";
    QTest::newRow("no guest name") << "" << Params{{"AGUEST_NAME", ""}} << "1003" << "예약자명이 없습니다";
    // RC exists as a code, but it is not a state that holds a tee time, so no reservation may
    // start with it.
    QTest::newRow("state not live") << "" << Params{{"ASTATUS_CODE", "RC"}} << "1005" << "예약상태가 올바르지 않습니다";
    QTest::newRow("unknown status") << "" << Params{{"AEDITSTATUS", "1"}} << "9001" << "처리구분이 올바르지 않습니다";
}

void TestProcsHai010::walkInRefusals()
{
    QFETCH(QString, setup);
    QFETCH(Params, changes);
    QFETCH(QString, code);
    QFETCH(QString, msg);
    if (setup == "closed")
        closeDay(db());
    // Takes the slot first and makes sure that this worked; otherwise the refusal below would
    // prove nothing.
    if (setup == "walk-in")
        QCOMPARE(call(db(), "PR_CAI020_01", walkInFor("OC", "0712")).value("AMSGCODE"), QStringLiteral("0000"));
    Params in = walkInFor("OC", "0712");
    for (auto it = changes.begin(); it != changes.end(); ++it)
        in[it.key()] = it.value();
    const QStringList before = snapshot(db());
    const Params out = call(db(), "PR_CAI020_01", in);
    QCOMPARE(out.value("AMSGCODE"), code);
    QCOMPARE(out.value("AMSG"), msg);
    // A refused call must not hand out a number, or the desk could check visitors in on a
    // reservation that was never stored.
    QCOMPARE(out.value("ARSV_NO"), QString());
    QCOMPARE(snapshot(db()), before);
}

void TestProcsHai010::walkInRolledBackIsDrawnAgain()
{
    // Uses a transaction of its own in place of inTransaction(), because it has to end in a
    // rollback.
    execPlain(db(), "BEGIN");
    QCOMPARE(call(db(), "PR_CAI020_01", walkInFor("OC", "0712")).value("ARSV_NO"), QStringLiteral("20250304W001"));
    execPlain(db(), "ROLLBACK");
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM CA020MS WHERE RSV_NO LIKE '%W%'"), QStringLiteral("0"));
    inTransaction(db(), [&] {
        // The same number comes again, so the counter follows the stored reservations and a
        // rolled-back draw leaves no gap. This time the helper commits the row, which the count
        // below confirms.
        QCOMPARE(call(db(), "PR_CAI020_01", walkInFor("OC", "0712")).value("ARSV_NO"), QStringLiteral("20250304W001"));
    });
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM CA020MS WHERE RSV_NO = '20250304W001'"), QStringLiteral("1"));
}

// Two desks draw the same number at once: the one that waited sees the other's
// row once it committed, checks again and draws the next number, or finds the
// slot taken when it was the same slot.
void TestProcsHai010::walkInRaceOnTheServer()
{
    if (!TestDb::isPg())
        QSKIP("on SQLite the save transaction's writer lock serialises the desks: no two draws at once");
    // Runs the race twice: on different slots both desks must succeed, on the same slot only the
    // first one may.
    for (const bool sameSlot : {false, true}) {
        exec(db(), "DELETE FROM CA020MS WHERE RSV_NO LIKE '%W%'");
        // The transaction stays open on purpose. The first desk's row is written but not
        // committed, and that is what the second desk has to wait for.
        execPlain(db(), "BEGIN");
        QCOMPARE(call(db(), "PR_CAI020_01", walkInFor("OC", "0712")).value("ARSV_NO"), QStringLiteral("20250304W001"));
        const QString dbName = db().databaseName();
        const QString pid = one(db(), "SELECT CAST(pg_backend_pid() AS TEXT) FROM DUAL");
        // Carries the second connection's process number back to this thread, which needs it to
        // look for the wait.
        std::promise<QString> secondPid;
        // Needs a thread of its own because the call blocks until this one commits. The database
        // name is copied, and the connection is opened inside the thread, since Qt allows a
        // connection to be used only in the thread that created it.
        auto second = std::async(std::launch::async, [&, dbName] {
            Params out;
            const QString name = QStringLiteral("second_desk");
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                other.setDatabaseName(dbName);
                if (!other.open()) {
                    // The promise is fulfilled on this path too; otherwise the main thread would
                    // wait for the number forever.
                    secondPid.set_value(QString());
                    return out;
                }
                secondPid.set_value(scalarText(other, "SELECT CAST(pg_backend_pid() AS TEXT) FROM DUAL"));
                try {
                    inTransaction(other, [&] { out = call(other, "PR_CAI020_01", walkInFor("OC", sameSlot ? "0712" : "0719")); });
                } catch (const std::exception& e) {
                    // Turns an exception into a result that the main thread can compare, so the
                    // failure shows with its text.
                    out.insert("ERROR", QString::fromUtf8(e.what()));
                }
            }
            // Comes after the inner block has ended, because Qt expects no connection object to be
            // in use when the connection is removed.
            QSqlDatabase::removeDatabase(name);
            return out;
        });
        // a failed check must not leave the other desk waiting on this one's lock
        bool open = true;
        // Declared after the future and therefore destroyed before it. This order matters: the
        // future's destructor waits for the thread, and the thread waits for this transaction to
        // end, so the rollback has to happen first.
        const auto releaseFirst = qScopeGuard([&] {
            if (open)
                QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
        });
        // Returns as soon as the other desk is connected, before it starts drawing its number.
        const QString otherPid = secondPid.get_future().get();
        QVERIFY(!otherPid.isEmpty());
        // the second desk waits on the first one's number
        QTRY_VERIFY_WITH_TIMEOUT(one(db(), "SELECT COUNT(*) FROM pg_stat_activity WHERE CAST(pid AS TEXT) = :P"
                                           " AND wait_event_type = 'Lock'",
                                     {{"P", otherPid}}) == "1",
                                 20000);
        QVERIFY(pid != otherPid);
        // Has to precede second.get(), which would otherwise wait for a thread that is itself
        // waiting on this transaction.
        execPlain(db(), "COMMIT");
        // Tells the guard that there is no open transaction left to roll back.
        open = false;
        const Params out = second.get();
        QCOMPARE(out.value("ERROR"), QString());
        if (sameSlot) {
            QCOMPARE(out.value("AMSGCODE"), QStringLiteral("1001"));
            QCOMPARE(out.value("ARSV_NO"), QString());
        } else {
            QCOMPARE(out.value("AMSGCODE"), QStringLiteral("0000"));
            QCOMPARE(out.value("ARSV_NO"), QStringLiteral("20250304W002"));
        }
        // One walk-in remains when both wanted the same slot, two when the slots differed.
        QCOMPARE(one(db(), "SELECT COUNT(*) FROM CA020MS WHERE RSV_NO LIKE '%W%'"), sameSlot ? QString("1") : QString("2"));
    }
}

// ---------------------------------------------------------------- remarks, coupons

void TestProcsHai010::remarksAndMealFlag()
{
    // Two coupons belong to the reservation under test and one to another, which has to keep its
    // flag throughout.
    for (auto [rsv, coupon] : {std::pair{"20250304R001", "C01"}, {"20250304R001", "C02"}, {"20250304R002", "C03"}})
        exec(db(), "INSERT INTO CA022MS (RSV_NO, COUPON_NO, UPJANG_CODE, FOOD_YN) VALUES (:R, :C, '2001', 'Y')",
             {{"R", rsv}, {"C", coupon}});
    // Starts C02 without the flag, so that setting it has a visible effect.
    exec(db(), "UPDATE CA022MS SET FOOD_YN = NULL WHERE COUPON_NO = 'C02'");
    const Params in{{"ARSV_NO", "20250304R001"}, {"AREMARKS", "우천시 식음\n조식 포함"}, {"AFOOD_YN", "Y"},
                    {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.8"}};
    call(db(), "PR_HAI010_07", in);
    // A plain line feed in the message is stored as carriage return and line feed.
    QCOMPARE(rows(db(), "SELECT REMARKS, U_EMP_NO, U_IP FROM CA020MS WHERE RSV_NO = '20250304R001'"),
             QStringList{"우천시 식음\r\n조식 포함|G1002|10.0.0.8"});
    QCOMPARE(rows(db(), "SELECT COUPON_NO, FOOD_YN FROM CA022MS ORDER BY COUPON_NO"), (QStringList{"C01|Y", "C02|Y", "C03|Y"}));
    Params off = in;
    // An empty flag clears the reservation's coupons to NULL, including C01, which had it from the
    // beginning.
    off["AFOOD_YN"] = "";
    call(db(), "PR_HAI010_07", off);
    QCOMPARE(rows(db(), "SELECT COUPON_NO, FOOD_YN FROM CA022MS ORDER BY COUPON_NO"), (QStringList{"C01|-", "C02|-", "C03|Y"}));
    // not business of the day: a closed day keeps its remarks editable
    closeDay(db());
    call(db(), "PR_HAI010_07", in);

    Params none = in;
    none["ARSV_NO"] = "";
    // A missing number and an unknown one get different texts; the first tells the desk to save
    // the visitors before writing remarks.
    QCOMPARE(refusalOf(db(), "PR_HAI010_07", none), QStringLiteral("예약번호가 없습니다. 내장객 저장후 처리하십시요"));
    none["ARSV_NO"] = "20250304R099";
    QCOMPARE(refusalOf(db(), "PR_HAI010_07", none), QStringLiteral("예약정보가 없습니다"));
}

void TestProcsHai010::couponSendRecorded()
{
    exec(db(), "INSERT INTO CA022MS (RSV_NO, COUPON_NO, UPJANG_CODE, REMARKS) VALUES ('20250304R003', 'C01', '2001', '2R')");
    call(db(), "PR_HAI010_07", {{"ARSV_NO", "20250304R001"}, {"AREMARKS", "x"}});   // another reservation: untouched
    // The phone is accepted with hyphens and recorded as typed; the next call sends a different
    // one without them.
    call(db(), "PR_HAH011_01", couponIn("010-1234-5678"));
    call(db(), "PR_HAH011_01", couponIn("01098765432", "2"));
    // The coupon row keeps just the latest phone, and its own outlet code is not replaced by the
    // 3016 of the message.
    QCOMPARE(rows(db(), "SELECT TEL_NO, UPJANG_CODE, U_EMP_NO FROM CA022MS"), QStringList{"01098765432|2001|G1002"});
    // Every send adds a numbered record, so the first phone remains on file after the second send.
    QCOMPARE(rows(db(), "SELECT SEND_SEQ, UPJANG_CODE, GUBUN, CHARGE_NAME, COME_DATE, COME_TIME, GUEST_NAME, TEL_NO, REMARKS,"
                        " SEND_DATE, I_IP FROM CA023MS ORDER BY SEND_SEQ"),
             (QStringList{"1|3016|가온한식당(석식)|패키지|20250304|0740|서패키지|010-1234-5678|2R|20250304073000|10.0.0.8",
                          "2|3016|가온한식당(석식)|패키지|20250304|0740|서패키지|01098765432|2R|20250304073000|10.0.0.8"}));
    // For status "3" the empty phone is not even checked, while the same phone with status "1" is
    // refused below.
    call(db(), "PR_HAH011_01", couponIn("", "3"));   // a deleted grid row sends nothing
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM CA023MS"), QStringLiteral("2"));
}

void TestProcsHai010::couponRefusals_data()
{
    QTest::addColumn<Params>("in");
    QTest::addColumn<QString>("msg");
    const QString phone = QStringLiteral("쿠폰발송 핸드폰번호을(를) 정확히 입력하십시오.");
    Params unknown = couponIn("01012345678");
    // The reservation exists in the coupon table but this coupon number does not, so both parts of
    // the key have to match.
    unknown["ACOUPON_NO"] = "C99";
    QTest::newRow("no such coupon") << unknown << "쿠폰정보가 없습니다";
    // Hyphens do not count: 010-123-456 has nine digits, which is too short.
    QTest::newRow("nine digits") << couponIn("010-123-456") << phone;
    QTest::newRow("a letter") << couponIn("010-1234-567a") << phone;
    QTest::newRow("no phone") << couponIn("") << phone;
    QTest::newRow("unknown status") << couponIn("01012345678", "4") << "처리구분이 올바르지 않습니다: 4";
}

void TestProcsHai010::couponRefusals()
{
    QFETCH(Params, in);
    QFETCH(QString, msg);
    exec(db(), "INSERT INTO CA022MS (RSV_NO, COUPON_NO, UPJANG_CODE, REMARKS) VALUES ('20250304R003', 'C01', '2001', '2R')");
    const QStringList before = snapshot(db());
    QCOMPARE(refusalOf(db(), "PR_HAH011_01", in), msg);
    QCOMPARE(snapshot(db()), before);
}

// ---------------------------------------------------------------- the demo

void TestProcsHai010::demoTeamCheckedIn_data()
{
    QTest::addColumn<QDate>("today");
    // Three kinds of day, since a demo built for a weekend or holiday may price differently. 5 May
    // 2026 is a Tuesday, so the weekday alone does not give the holiday away.
    QTest::newRow("a Wednesday") << QDate(2026, 5, 6);
    QTest::newRow("a Saturday") << QDate(2026, 5, 9);
    QTest::newRow("a holiday") << QDate(2026, 5, 5);
}

// Every live reservation of the demo day that nobody has checked in yet gets
// its team as the desk checks it in: lockers marked, each visitor priced by
// the reservation (and by the kinds the desk remaps to), saved with the cart
// fee, then the game information; a slot nobody booked as a walk-in.
void TestProcsHai010::demoTeamCheckedIn()
{
    QFETCH(QDate, today);
    // A separate database for the demo; the one from init() holds hand-made rows that would mix
    // with it.
    TestDb t;
    QVERIFY(t.withSchema());
    DemoOptions opt;
    opt.today = today;
    opt.protectKey = kKey;
    QString error;
    QVERIFY2(buildDemo(t.db(), opt, &error), qPrintable(error));
    QSqlDatabase& d = t.db();
    const QString date = today.toString("yyyyMMdd");

    struct Slot {
        QString rsvNo, course, time, memberNo, charge, rate, rsvGubun, vip;
    };
    // Filled completely before the first check-in, because the query looks for slots without
    // visitors and the loop below adds them.
    QList<Slot> teams;
    {
        // ITEM7 = 'Y' keeps the live states, as in init(), and NOT EXISTS drops the slots that
        // already have visitors.
        QSqlQuery q = exec(d,
                           "SELECT R.RSV_NO, R.COURSE_CODE, R.COME_TIME, R.MEMBER_NO, R.CHARGE_GUBUN, R.RATE_GUBUN,"
                           " R.RSV_GUBUN, R.VIP_YN FROM CA020MS R JOIN ZX010MS C ON C.HEAD = 'C0103'"
                           " AND C.DETAIL = R.STATUS_CODE AND C.ITEM7 = 'Y' WHERE R.COME_DATE = :D AND NOT EXISTS"
                           " (SELECT 1 FROM HA010MS V WHERE V.SALE_DATE = R.COME_DATE AND V.COME_COURSE = R.COURSE_CODE"
                           " AND V.COME_TIME = R.COME_TIME) ORDER BY R.RSV_NO",
                           {{"D", date}});
        while (q.next())
            teams.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()});
    }
    QVERIFY(teams.size() >= 6);
    // Makes sure that the demo really offers these charge kinds; without this check the loop could
    // pass while testing fewer of them.
    QSet<QString> kinds;
    for (const Slot& s : teams)
        kinds << s.charge;
    // (the deposit booking, "02", is checked in already)
    for (const char* k : {"01", "10", "20", "22", "42", "88", "04"})
        QVERIFY2(kinds.contains(k), k);
    QVERIFY2(!one(d, "SELECT MIN(RSV_NO) FROM CA022MS WHERE RSV_NO IN (SELECT RSV_NO FROM CA020MS WHERE COME_DATE = :D)",
                  {{"D", date}})
                  .isEmpty(),
             "a package with coupon lines");
    // a free slot for a walk-in
    Slot walkIn{"", "OC", one(d, "SELECT MIN(TEE_TIME) FROM CX032MS WHERE USE_DATE = :D AND COURSE_CODE = 'OC'"
                                 " AND STATUS_CODE = 'OP'",
                              {{"D", date}}),
                "", "", "", "10", "N"};
    // The empty reservation number marks this entry as the walk-in for the loop below, which draws
    // a number for it.
    teams.append(walkIn);

    // Vacant lockers in display order. Comparing them as text works because these numbers all have
    // three digits. The loop takes four per team from the front, so the demo needs at least four
    // times as many as there are teams.
    QStringList lockers = [&] {
        QStringList free;
        QSqlQuery q = exec(d, "SELECT LOCKER_NO FROM HA200MS WHERE LOCKER_STAT = 'V' AND LOCKER_NO BETWEEN '101' AND '352'"
                              " ORDER BY DISPLAY_SEQ");
        while (q.next())
            free << q.value(0).toString();
        return free;
    }();

    // A copy, because the walk-in's new reservation number is written into it and then used for
    // its visitors.
    for (Slot s : teams) {
        // Reservation, visitors and cart fee of a team go into one transaction, so that they are
        // stored together or not at all.
        inTransaction(d, [&] {
            if (s.rsvNo.isEmpty()) {
                const Params out = call(d, "PR_CAI020_01", [&] {
                    Params w = walkInFor(s.course, s.time);
                    w["ACOME_DATE"] = date;
                    return w;
                }());
                QCOMPARE(out.value("AMSGCODE"), QStringLiteral("0000"));
                s.rsvNo = out.value("ARSV_NO");
            }
            // the reservation's kind, and the kinds the desk remaps companions to
            const QStringList charges{s.charge.isEmpty() ? QStringLiteral("10") : s.charge, "88", "04", "95"};
            // The first place is the reservation's own kind with its member; the other three are
            // companions without a member number, unless it is an event.
            for (int i = 0; i < charges.size(); ++i) {
                const QString locker = lockers.takeFirst();
                lockerState(d, locker, "M");
                // In the demo an event booking is known by a number beginning with 41. All its
                // visitors carry that number, not just the first.
                const bool event = s.memberNo.startsWith("41");
                const QString member = i == 0 ? s.memberNo : QString();
                // Asks for the price before saving, as the desk does. The answer may change the
                // kinds, so the returned ones go into the visitor's message and not the ones asked
                // for.
                const Params price = call(d, "PR_HZI010_01",
                                          {{"ASALE_DATE", date}, {"AMEMBER_NO", member}, {"ACHARGE_GUBUN", charges.at(i)},
                                           {"ARATE_GUBUN", i == 0 ? s.rate : QString()}, {"AROUND_GUBUN", "A2"},
                                           {"ACOME_COURSE", s.course}, {"ACOME_TIME", s.time}});
                QVERIFY2(price.value("AMSG").isEmpty(), qPrintable(s.rsvNo + ' ' + charges.at(i) + ' ' + price.value("AMSG")));
                // Starts from the default message and replaces what depends on the team. The
                // fields left as they are include round kind A2, which the price was asked for as
                // well.
                Params v = visitor(locker);
                v["ASALE_DATE"] = date;
                v["ACOME_COURSE"] = s.course;
                v["ACOME_TIME"] = s.time;
                v["ARSV_NO"] = s.rsvNo;
                v["AVIP_YN"] = s.vip;
                v["ARSV_GUBUN"] = s.rsvGubun;
                v["AEVENT_NO"] = s.rsvGubun == "03" ? s.memberNo : QString();
                v["AMEMBER_NO"] = event ? s.memberNo : member;
                v["ACOME_NAME"] = QStringLiteral("방문%1").arg(i + 1);
                v["ACOME_SEQ"] = QString::number(i + 1);
                v["ACHARGE_GUBUN"] = price.value("ARETURN_CHARGE_GUBUN");
                v["ARATE_GUBUN"] = price.value("ARETURN_RATE_GUBUN");
                v["AGUEST_TYPE"] = event ? QStringLiteral("310") : price.value("AGUEST_TYPE");
                v["ABUSINESS_GUBUN"] = price.value("ABUSINESS_GUBUN");
                v["ADETAIL_GUBUN"] = price.value("ADETAIL_GUBUN");
                call(d, "PR_HAI010_01", v);
                // The desk's step after the save: the locker goes from marked to in use.
                lockerState(d, locker, "I");
                // The price shown beforehand and the amount saved have to agree; the two come from
                // different procedures.
                QCOMPARE(one(d, "SELECT SALE_AMT FROM HA020MS WHERE SALE_DATE = :D AND LOCKER_NO = :L AND MENU_GUBUN = '21'",
                             {{"D", date}, {"L", locker}}),
                         price.value("AGREEN_FEE"));
            }
            // Comes after all four visitors, because the fee is shared among those stored on the
            // slot at that moment.
            QCOMPARE(call(d, "PR_HAI010_03",
                          {{"ASALE_DATE", date}, {"ACOME_COURSE", s.course}, {"ACOME_TIME", s.time}, {"ACART_CNT", "1"},
                           {"ACART_DC", "0"}, {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.8"}})
                         .value("AMSG"),
                     QString());
        });
        // Follows once the team is committed, in a call of its own outside the transaction.
        const Params game = call(d, "PR_HAI010_04",
                                 {{"APOST_DATE", date}, {"APOST_COURSE", s.course}, {"APOST_TIME", s.time},
                                  {"APOST_CADY_CNT", "1"}, {"APOST_CART_CNT", "1"}, {"APOST_STATUS", "2"},
                                  {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.8"}});
        QCOMPARE(game.value("AMSG"), QString());
        // Whatever the rounding of the single shares, the team's lines have to add up to the price
        // of one cart. The cast makes the sum read as a plain whole number.
        QCOMPARE(one(d, "SELECT CAST(SUM(SALE_AMT) AS BIGINT) FROM HA020MS WHERE SALE_DATE = :D AND COME_COURSE = :C AND COME_TIME = :T"
                        " AND MENU_GUBUN = '22'",
                     {{"D", date}, {"C", s.course}, {"T", s.time}}),
                 QStringLiteral("100000"));
    }
    // every line the check-in wrote splits exactly
    QCOMPARE(one(d, "SELECT COUNT(*) FROM HA020MS WHERE SALE_AMT <> NET_AMT + VAT_AMT + EXCISE_AMT + EDU_AMT + VILLAGE_AMT"
                    " + SPORTS_AMT + TOUR_AMT + ASSOC_AMT"),
             QStringLiteral("0"));
}

// Supplies main() with the application object that Qt needs for loading its SQL drivers. The
// include below brings in the generated code for the class, which is required because Q_OBJECT is
// used in a .cpp file.
QTEST_MAIN(TestProcsHai010)
#include "tst_procs_hai010.moc"
