// The fee settlement's writers as the settlement screen and its payment call
// them: the stored rows and the visit's paid flag, the settlement number of
// one pay unit, a payment in its fixed order with everything it leaves, the
// two cancels leaving nothing of it, the card discount, the deferred charges.
#include "ProcCall.h"
#include "resort_db/ProtectKey.h"
#include "TestDb.h"
#include "resort_db/SqlUtil.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace resort_db;

namespace {

using proctest::Params;
using proctest::call;
using proctest::proc;
using proctest::refusalOf;
using proctest::one;
using proctest::rows;
using proctest::setClock;
using proctest::withValues;

// The clock set in init falls on this same day, and the visits, bills and charges below are all
// keyed by it.
const QString kDate = QStringLiteral("20250304");
const QString kEvent = QStringLiteral("4125030401");
// One text for every procedure that refuses a closed day, whether it raises the message or answers
// it in AERROR_MSG.
const QString kDayClosed = QStringLiteral("선택하신 영업일자는 마감이 완료되었습니다");

// The detail code doubles as its own name. ITEM1 is left null unless given; init fills it for the
// voucher kinds, where "Y" or "N" decides whether the kind can be used.
void code(QSqlDatabase& db, const QString& head, const QString& detail, const QString& item1 = QString())
{
    exec(db, "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES (:H, :D, :D, :I)",
         {{"H", head}, {"D", detail}, {"I", item1}});
}

// A visit of the date: its slot, its pay locker and its event.
void visit(QSqlDatabase& db, const QString& locker, const QString& course, const QString& time,
           const QString& jibul, const QString& event)
{
    // The locker sequence is fixed at 1, and the visit starts unpaid. COME_TIME with the course,
    // JIBUL_LOCKER_NO and EVENT_NO are the three things by which visits are later grouped into a
    // pay unit, so two visits that should settle together must agree in the one their unit uses.
    exec(db,
         "INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, COME_COURSE, COME_TIME, COME_SEQ, COME_NAME, MEMBER_NO,"
         " EVENT_NO, JIBUL_LOCKER_NO, JIBUL_LOCKER_SEQ, CHARGE_GUBUN, RATE_GUBUN, BUSINESS_GUBUN, ROUND_GUBUN,"
         " DETAIL_GUBUN, CHECKIN_TIME, PAY_YN)"
         " VALUES (:D, :L, 1, :C, :T, 1, :N, '1020040001', :E, :J, 1, '10', '00', '01', 'A2', '1', '0650', 'N')",
         {{"D", kDate}, {"L", locker}, {"C", course}, {"T", time}, {"N", "방문" + locker}, {"E", event}, {"J", jibul}});
    // Each visit starts with a single line of 100,000 at LINE_SEQ 1. The discount tests build on
    // this: a discount line becomes number 2, and a discounted visit comes to 92,000.
    exec(db,
         "INSERT INTO HA020MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, LINE_SEQ, COME_COURSE, COME_TIME, MENU_GUBUN, MENU_CODE,"
         " PREPAY_GUBUN, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT) VALUES (:D, :L, 1, 1, :C, :T, '21', '2001210100', 'D',"
         " 100000, 1, 100000, 100000)",
         {{"D", kDate}, {"L", locker}, {"C", course}, {"T", time}});
}

// The 40 values of one settlement row ("1"); amounts and texts as the grid sends them.
Params rowParams(const QString& locker, const QString& payNo, const QString& payYn, const QString& unit = "A")
{
    // Status "1" stores the row. The defaults fit lockers 101 and 102, which come at 0703 on IC; a
    // row for 201 needs its own ACOME_TIME, 0717. All amounts are "0", so a test sets just the
    // ones it checks.
    return {{"ASALE_DATE", kDate},
            {"ALOCKER_NO", locker},
            {"ALOCKER_SEQ", "1"},
            {"AMEMBER_NO", "1020040001"},
            {"ACOME_NAME", "방문" + locker},
            {"APAY_UNIT", unit},
            {"ASALE_TOT_AMT", "0"},
            {"APREPAY_ENTR_AMT", "0"},
            {"APREPAY_CART_AMT", "0"},
            {"APREPAY_RENT_AMT", "0"},
            {"APREPAY_TOT_AMT", "0"},
            {"APAY_ENTR_AMT", "0"},
            {"APAY_CART_AMT", "0"},
            {"APAY_RENT_AMT", "0"},
            {"APAY_HUBL_AMT", "0"},
            {"APAY_TOT_AMT", "0"},
            {"APAY_YN", payYn},
            {"APAY_NO", payNo},
            {"ALOUNGE_AMT", "0"},
            {"ASHADE_HOUSE1T_AMT", "0"},
            {"ASHADE_HOUSE5T_AMT", "0"},
            {"ASHADE_HOUSE15T_AMT", "0"},
            {"AETC_AMT", "0"},
            {"ASALE_QTY", "1"},
            {"ANET_AMT", "0"},
            {"AVAT_AMT", "0"},
            {"AEXCISE_AMT", "0"},
            {"AEDU_AMT", "0"},
            {"AVILLAGE_AMT", "0"},
            {"ASPORTS_AMT", "0"},
            {"AETCSALE_FEE", "0"},
            {"AVIRTUALENTR_FEE", "0"},
            {"AU_EMP_NO", "G1002"},
            {"AU_IP", "10.0.0.2"},
            {"AEDITSTATUS", "1"},
            {"AGOLFSHOP_AMT", "0"},
            {"ALOCKER_NO_PLUS", locker},
            {"AREMARKS", ""},
            {"AGUBUN", "IC"},
            {"ACOME_TIME", "0703"}};
}

// The paying row of the payment below: 900,000 to settle.
Params payerRow(const QString& payNo)
{
    // The amounts hang together: 600,000 + 100,000 + 50,000 + 150,000 = 900,000, and the 150,000
    // is itself 80,000 + 20,000 + 10,000 + 40,000. The two fees of 20,000 and 10,000 are part of
    // the 600,000 and not added to it. Change one figure and the receipt check in
    // paymentInItsOrder no longer adds up.
    return withValues(rowParams("101", payNo, "Y"),
                      {{"ASALE_TOT_AMT", "900,000"},
                       {"APAY_ENTR_AMT", "600000"},
                       {"APAY_CART_AMT", "100000"},
                       {"APAY_RENT_AMT", "50000"},
                       {"APAY_HUBL_AMT", "150000"},
                       {"APAY_TOT_AMT", "900000"},
                       {"ALOUNGE_AMT", "80000"},
                       {"ASHADE_HOUSE1T_AMT", "20000"},
                       {"AETC_AMT", "10000"},
                       {"AGOLFSHOP_AMT", "40000"},
                       {"ASALE_QTY", "2"},
                       {"AETCSALE_FEE", "20000"},
                       {"AVIRTUALENTR_FEE", "10000"},
                       {"ALOCKER_NO_PLUS", "101,102"}});
}

// Adds who is calling and from where. A null status leaves AEDITSTATUS out of the map altogether,
// which the discount and remark calls use, as they take no status.
Params audit(Params p, const QString& status = QString())
{
    p.insert("AU_EMP_NO", "G1002");
    p.insert("AU_IP", "10.0.0.2");
    if (!status.isNull())
        p.insert("AEDITSTATUS", status);
    return p;
}

// Names a visit and a status and nothing else, which is enough for the visit side and for the
// cancels of the payment rows.
Params visitParams(const QString& locker, const QString& status)
{
    return audit({{"ASALE_DATE", kDate}, {"ALOCKER_NO", locker}, {"ALOCKER_SEQ", "1"}}, status);
}

// The bill number is the locker followed by "1D", so locker 101 gives "1011D", the bill the
// IA020MS and IA040MS checks ask for.
Params billParams(const QString& locker, const QString& status)
{
    return audit({{"ASALE_DATE", kDate}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"}, {"ABILL_NO", locker + "1D"}}, status);
}

// Fixed to locker 101; a payment for another locker has to override ALOCKER_NO, as the test with
// 201 does.
Params payRow(const QString& payCode, const QString& amount, const QString& remarks = QString(),
              const QString& memberNo = "1020040001")
{
    Params p = visitParams("101", "1");
    p.insert("APAY_CODE", payCode);
    p.insert("APAY_AMT", amount);
    p.insert("AMEMBER_NO", memberNo);
    p.insert("AMEMBER_NAME", "방문101");
    p.insert("AREMARKS", remarks);
    // Fills each hotel field with three letters of its own name, taken from position 7:
    // "AHOTEL_RSV_NO" gives "RSV". The values differ from field to field, so a mix-up of columns
    // would show.
    for (const char* hotel : {"AHOTEL_UPJANG_CODE", "AHOTEL_RSV_NO", "AHOTEL_MANAGE_NO", "AHOTEL_SEQ_NO", "AHOTEL_ROOM_NO"})
        p.insert(hotel, QString::fromLatin1(hotel).mid(7, 3));
    return p;
}

// Serves two procedures. With normal "Y" the row is a terminal record for PR_HZI010_03; with "N"
// it is an EasyCheck row for PR_HZI010_04. The later checks tell the two apart by NORMAL_AGREE_YN.
Params cardParams(const QString& status, const QString& amount, const QString& agreeNo, const QString& normal,
                  const QString& orgAgreeNo = QString())
{
    Params p = billParams("101", status);
    p.insert("ASALE_YN", "Y");
    p.insert("AAGREE_YN", "Y");
    p.insert("ASALE_AMT", amount);
    p.insert("ACARD_NO", "4579721234567890");
    p.insert("AHALBU_MONTH", "0");
    p.insert("AAGREE_NO", agreeNo);
    p.insert("AORG_AGREE_NO", orgAgreeNo);
    p.insert("ACARD_COMPANY_NAME", "비씨카드");
    p.insert("AAGREE_DATE", kDate);
    p.insert("ANORMAL_AGREE_YN", normal);
    return p;
}

// The defaults describe the one charge that is accepted: stay R1 with R1 as its own transfer
// target. rsvNo changes the stay being charged and coRsvNo the target, so each can be made wrong
// alone.
Params roomParams(const QString& status, const QString& rsvNo = "R1", const QString& amount = "70000",
                  const QString& coRsvNo = "R1")
{
    return audit({{"AUPJANG_CODE", "1001"},
                  {"ARSV_NO", rsvNo},
                  {"AMANAGE_NO", "01"},
                  {"ATASK_DATE", kDate},
                  {"ARAISE_UPJANG_CODE", "2001"},
                  {"ALOCKER_NO", "101"},
                  {"ALOCKER_SEQ", "1"},
                  {"ADEFERED_AMT", amount},
                  {"ACO_UPJANG_CODE", "1001"},
                  {"ACO_RSV_NO", coRsvNo},
                  {"ACO_MANAGE_NO", "01"},
                  {"ACO_TASK_DATE", kDate},
                  {"AFIRST_UPJANG_CODE", "1001"},
                  {"AFIRST_RSV_NO", rsvNo},
                  {"AFIRST_MANAGE_NO", "01"},
                  {"AFIRST_TASK_DATE", kDate}},
                 status);
}

// The kind is the first three characters of the voucher number, so "101-0001" is of kind 101,
// which init registers as usable.
Params voucherParams(const QString& pubNo, const QString& issued, const QString& used, const QString& status = "1")
{
    Params p = billParams("101", status);
    p.insert("APUB_NO", pubNo);
    p.insert("APUB_KIND", pubNo.left(3));
    p.insert("APUB_AMT", issued);
    p.insert("AUSE_AMT", used);
    return p;
}

Params groupParams(const QString& event, const QString& status)
{
    return audit({{"ASALE_DATE", kDate}, {"AEVENT_NO", event}}, status);
}

// Holds no entrance, rental or golf shop amount. Those receipt lines can come only from the
// settlement row stored before, so PR_HAI030_02 has to run first. The other figures repeat those
// of payerRow.
Params receiptParams()
{
    return audit({{"ASALE_DATE", kDate},
                  {"ALOCKER_NO", "101"},
                  {"ALOCKER_SEQ", "1"},
                  {"ASALE_QTY", "2"},
                  {"AEXCISE_AMT", "24000"},
                  {"AEDU_AMT", "7200"},
                  {"AVILLAGE_AMT", "7200"},
                  {"ASPORTS_AMT", "6000"},
                  {"ACART_AMT", "100000"},
                  {"AVAT_AMT", "45000"},
                  {"AETCSALE_FEE", "20000"},
                  {"AVIRTUALENTR_FEE", "10000"},
                  {"AGOLF_LOUNGE_AMT", "80000"},
                  {"ASHADE_HOUSE1T_AMT", "20000"},
                  {"ASHADE_HOUSE5T_AMT", "0"},
                  {"ASHADE_HOUSE15T_AMT", "0"},
                  {"AGOLFETC_AMT", "10000"}});
}

// The mode travels in ACARD_DC: "Y" puts the discount on, "N" takes it off and "E" records it on
// the payer.
Params discountParams(const QString& locker, const QString& mode)
{
    return audit({{"ASALE_DATE", kDate}, {"ALOCKER_NO", locker}, {"ALOCKER_SEQ", "1"}, {"ACARD_DC", mode}});
}

}  // namespace

// Each test works on a new database with three unpaid visits, 101 and 102 belonging together and
// 201 apart. The tests call the procedures by name and read the tables back as "|"-joined rows.
// pay() builds one complete payment for the tests that check or cancel it, and paymentLeftovers()
// counts what is left of it.
class TestProcsPayment : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void settlementRowHoldsThePassedValues();
    void paidFlagFollowsTheRow();
    void settlementNumberOfOnePayUnit_data();
    void settlementNumberOfOnePayUnit();
    void visitSide();

    void paymentInItsOrder();
    void cashAndCreditLinesTakeTheVisitsReceipts_data();
    void cashAndCreditLinesTakeTheVisitsReceipts();
    void cancelLeavesNothingOfThePayment_data();
    void cancelLeavesNothingOfThePayment();
    void lockerCancelOfADiscountedRowReloadsAlike();
    void paymentRowRefused_data();
    void paymentRowRefused();
    void receiptLinesWithoutEntrance();

    void roomChargeRefused_data();
    void roomChargeRefused();
    void transferredRoomChargeCannotBeCancelled();
    void voucherRefused_data();
    void voucherRefused();
    void groupChargeVouchesForTheEvent();

    void cardDiscount();
    void cardDiscountRecordedOnThePayer();
    void slotRemark();
    void closedDay_data();
    void closedDay();

private:
    // Created by init and deleted by cleanup, so db() works only while a test is running.
    TestDb* m_t = nullptr;
    QSqlDatabase& db() { return m_t->db(); }
    // A plain private method and not a slot, because Qt Test runs every private slot as a test of
    // its own; the same holds for paymentLeftovers().
    void pay();
    QStringList paymentLeftovers();
};

void TestProcsPayment::init()
{
    m_t = new TestDb;
    QString error;
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    // The clock is fixed before any call: the check-out time 1042 and the audit stamps expected
    // below come from it.
    setClock(db(), "20250304104200");
    resort_db::useProtectKey(db(), "test-key");
    // The pay codes PR_HAI030_03 will accept. A code missing here is refused, which the "999" row
    // relies on; a test that needs a new code must add it first.
    for (const char* pay : {"110", "120", "125", "130", "150", "160", "170", "440"})
        code(db(), "Z0016", pay);
    // Voucher kind 101 can be used and 109 is known but not usable; 555 in the refusal test is not
    // registered at all.
    code(db(), "K0006", "101", "Y");
    code(db(), "K0006", "109", "N");
    exec(db(), "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME) VALUES (:E, '하늬산악회')", {{"E", kEvent}});
    // The second event carries a cancel date and so must be treated as if it did not exist.
    exec(db(), "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, CANCEL_DATE) VALUES ('4125030402', '취소모임', :D)",
         {{"D", kDate}});
    // The three stays cover the cases of a room charge: R1 is in house with a transfer set, R2 has
    // checked out, and R3 is in house without a transfer.
    exec(db(), "INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO, ROOM_NO, OUT_YN) VALUES ('1001', 'R1', '01', 'A701', 'N')");
    exec(db(), "INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO, ROOM_NO, OUT_YN) VALUES ('1001', 'R2', '01', 'A702', 'Y')");
    exec(db(), "INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO, ROOM_NO, OUT_YN) VALUES ('1001', 'R3', '01', 'A703', 'N')");
    // The only transfer entry leads from R1 to R1, so a charge on R1 that names another target has
    // nothing to match.
    exec(db(), "INSERT INTO DA050DT (UPJANG_CODE, RSV_NO, MANAGE_NO, MENU_CODE, TO_UPJANG_CODE, TO_RSV_NO, TO_MANAGE_NO)"
               " VALUES ('1001', 'R1', '01', '2001', '1001', 'R1', '01')");
    // 101 pays for 102: one slot, one pay locker, one event; 201 is a team of its own
    visit(db(), "101", "IC", "0703", "101", kEvent);
    // The fifth value is the pay locker: 102 points at 101, and it also shares the slot and the
    // event with it.
    visit(db(), "102", "IC", "0703", "101", kEvent);
    // Differs from 101 in slot, pay locker and event, so it falls outside the pay unit whichever
    // of the three is used.
    visit(db(), "201", "OC", "0717", "201", QString());
}

void TestProcsPayment::cleanup()
{
    delete m_t;
    m_t = nullptr;
}

// ---------------------------------------------------------------- settlement rows

void TestProcsPayment::settlementRowHoldsThePassedValues()
{
    QStringList declared;
    for (const ProcParam& p : proc("PR_HAI030_02").params)
        declared << p.name;
    // List comparison includes the order, so moving a parameter fails here just as renaming one
    // does.
    QCOMPARE(declared,
             (QStringList{"ASALE_DATE", "ALOCKER_NO", "ALOCKER_SEQ", "AMEMBER_NO", "ACOME_NAME", "APAY_UNIT",
                          "ASALE_TOT_AMT", "APREPAY_ENTR_AMT", "APREPAY_CART_AMT", "APREPAY_RENT_AMT", "APREPAY_TOT_AMT",
                          "APAY_ENTR_AMT", "APAY_CART_AMT", "APAY_RENT_AMT", "APAY_HUBL_AMT", "APAY_TOT_AMT", "APAY_YN",
                          "APAY_NO", "ALOUNGE_AMT", "ASHADE_HOUSE1T_AMT", "ASHADE_HOUSE5T_AMT", "ASHADE_HOUSE15T_AMT",
                          "AETC_AMT", "ASALE_QTY", "ANET_AMT", "AVAT_AMT", "AEXCISE_AMT", "AEDU_AMT", "AVILLAGE_AMT",
                          "ASPORTS_AMT", "AETCSALE_FEE", "AVIRTUALENTR_FEE", "AU_EMP_NO", "AU_IP", "AEDITSTATUS",
                          "AGOLFSHOP_AMT", "ALOCKER_NO_PLUS", "AREMARKS", "AGUBUN", "ACOME_TIME"}));

    // every value different, the merged lists as texts
    Params p{{"ASALE_DATE", kDate},          {"ALOCKER_NO", "101"},         {"ALOCKER_SEQ", "1"},
             {"AMEMBER_NO", "1020040001"},   {"ACOME_NAME", "김민준"},      {"APAY_UNIT", "A"},
             {"ASALE_TOT_AMT", "1,001"},     {"APREPAY_ENTR_AMT", "2"},     {"APREPAY_CART_AMT", "3"},
             {"APREPAY_RENT_AMT", "4"},      {"APREPAY_TOT_AMT", "5"},      {"APAY_ENTR_AMT", "6"},
             {"APAY_CART_AMT", "7"},         {"APAY_RENT_AMT", "-8000"},    {"APAY_HUBL_AMT", "9"},
             {"APAY_TOT_AMT", "10"},         {"APAY_YN", "N"},              {"APAY_NO", "12"},
             {"ALOUNGE_AMT", "16"},          {"ASHADE_HOUSE1T_AMT", "17"},  {"ASHADE_HOUSE5T_AMT", "18"},
             {"ASHADE_HOUSE15T_AMT", "19"},  {"AETC_AMT", "20"},            {"ASALE_QTY", "3"},
             {"ANET_AMT", "76364,76364"},    {"AVAT_AMT", "23"},            {"AEXCISE_AMT", "12000,12000"},
             {"AEDU_AMT", "3600,3600"},      {"AVILLAGE_AMT", "3600,3600"}, {"ASPORTS_AMT", "27"},
             {"AETCSALE_FEE", "28"},         {"AVIRTUALENTR_FEE", "29"},    {"AU_EMP_NO", "G1002"},
             {"AU_IP", "10.0.0.2"},          {"AEDITSTATUS", "1"},          {"AGOLFSHOP_AMT", "31"},
             {"ALOCKER_NO_PLUS", "101,102"}, {"AREMARKS", "VIP 동반"},      {"AGUBUN", "IC"},
             {"ACOME_TIME", "0703"}};
    call(db(), "PR_HAI030_02", p);
    // A comma means two things here. In ASALE_TOT_AMT "1,001" it is a thousands separator and the
    // column holds 1001, while "76364,76364" is a list for two merged lockers and stays text. A
    // common clean-up of commas would join the two amounts into one.
    const QString stored =
        "1020040001|김민준|A|1001|2|3|4|5|6|7|-8000|9|10|N|12|16|17|18|19|20|3|76364,76364|23|12000,12000|3600,3600|"
        "3600,3600|27|28|29|101,102|31|VIP 동반|IC|0703|G1002|10.0.0.2|20250304104200";
    // The columns are in the order of the expected text and not of the parameters; GOLF_SHOP, for
    // one, follows LOCKER_NO_PLUS. Keep both sides in step when adding a column.
    const QString columns = "SELECT MEMBER_NO, COME_NAME, PAY_UNIT, SALE_TOT_AMT, PREPAY_ENTR_AMT, PREPAY_CART_AMT,"
                            " PREPAY_RENT_AMT, PREPAY_TOT_AMT, PAY_ENTR_AMT, PAY_CART_AMT, PAY_RENT_AMT, PAY_HUBL_AMT,"
                            " PAY_TOT_AMT, PAY_YN, PAY_NO, LOUNGE_AMT, SHADE_HOUSE1T_AMT, SHADE_HOUSE5T_AMT,"
                            " SHADE_HOUSE15T_AMT, ETC_AMT, SALE_QTY, NET_AMT, VAT_AMT, EXCISE_AMT, EDU_AMT, VILLAGE_AMT,"
                            " SPORTS_AMT, ETCSALE_FEE, VIRTUALENTR_FEE, LOCKER_NO_PLUS, GOLF_SHOP, REMARKS, IO_GUBUN,"
                            " COME_TIME, U_EMP_NO, U_IP, U_DATE FROM HA070MS";
    QCOMPARE(rows(db(), columns), QStringList{stored});

    // stored again (the payment re-stores the rows): exactly the new values, the insert audit kept
    setClock(db(), "20250304110000");
    // One text and one amount are emptied to show that a second call overwrites them instead of
    // keeping the old value when the new one is blank or 0.
    p.insert("AREMARKS", "");
    p.insert("APAY_RENT_AMT", "0");
    p.insert("AU_EMP_NO", "G1001");
    call(db(), "PR_HAI030_02", p);
    // Still one row: the update columns carry G1001 and 11:00, the insert columns keep G1002 and
    // 10:42, and the emptied remark reads back as "-".
    QCOMPARE(rows(db(), "SELECT PAY_RENT_AMT, REMARKS, I_EMP_NO, I_DATE, U_EMP_NO, U_DATE FROM HA070MS"),
             QStringList{"0|-|G1002|20250304104200|G1001|20250304110000"});
}

void TestProcsPayment::paidFlagFollowsTheRow()
{
    // A NULL check-out time is shown as "-", so the flag and the time can be compared together for
    // all three visits.
    const QString visitSql = "SELECT LOCKER_NO, PAY_YN, COALESCE(CHECKOUT_TIME, '-') FROM HA010MS ORDER BY LOCKER_NO";
    call(db(), "PR_HAI030_02", rowParams("101", "1", "N"));
    // Storing an unpaid settlement row leaves the visit unpaid and without a check-out time.
    QCOMPARE(rows(db(), visitSql), (QStringList{"101|N|-", "102|N|-", "201|N|-"}));
    call(db(), "PR_HAI030_02", rowParams("101", "1", "Y"));
    call(db(), "PR_HAI030_02", rowParams("102", "1", "Y"));
    // Each paid row marks its own visit: 102 turns to "Y" through its own call and not because 101
    // paid for it. 1042 is the hour and minute of the fixed clock.
    QCOMPARE(rows(db(), visitSql), (QStringList{"101|Y|1042", "102|Y|1042", "201|N|-"}));
    // stored again later: the check-out time of the payment stays
    setClock(db(), "20250304113000");
    // The clock now stands at 11:30, but a visit that has its check-out time keeps it, so
    // re-storing a row does not move the time of the payment.
    call(db(), "PR_HAI030_02", rowParams("101", "1", "Y"));
    QCOMPARE(one(db(), "SELECT CHECKOUT_TIME FROM HA010MS WHERE LOCKER_NO = '101'"), QString("1042"));

    // "3": only this locker, its row kept unpaid under its number
    call(db(), "PR_HAI030_02", withValues(visitParams("101", "3"), {{"APAY_NO", "1"}}));
    QCOMPARE(rows(db(), visitSql), (QStringList{"101|N|-", "102|Y|1042", "201|N|-"}));
    // The row of 101 survives with "N" and its number 1, so the same settlement can be paid again
    // under that number.
    QCOMPARE(rows(db(), "SELECT LOCKER_NO, PAY_NO, PAY_YN FROM HA070MS ORDER BY LOCKER_NO"),
             (QStringList{"101|1|N", "102|1|Y"}));
    // "2": the whole settlement by its number, whichever row is named; a second call finds nothing
    call(db(), "PR_HAI030_02", rowParams("101", "1", "Y"));
    // Locker 102 is named, yet 101 is released as well, because the settlement is found by its
    // number. The number is also matched with the blanks around it ignored.
    call(db(), "PR_HAI030_02", withValues(visitParams("102", "2"), {{"APAY_NO", " 1 "}}));
    QCOMPARE(rows(db(), visitSql), (QStringList{"101|N|-", "102|N|-", "201|N|-"}));
    // Status "2" deletes the rows, unlike "3", which keeps them unpaid.
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA070MS"), QStringList{"0"});
    // The cancel screen calls once per row, so for the second row of a unit the settlement is
    // already gone; that must pass without an error.
    call(db(), "PR_HAI030_02", withValues(visitParams("101", "2"), {{"APAY_NO", "1"}}));
    QCOMPARE(rows(db(), visitSql), (QStringList{"101|N|-", "102|N|-", "201|N|-"}));
}

// A settlement number belongs to one pay unit of the date; a visit stored
// paid keeps its number. Refused, nothing changes.
void TestProcsPayment::settlementNumberOfOnePayUnit_data()
{
    // Split on "|" by the test and passed straight to rowParams, so the four parts must stay in
    // that argument order.
    QTest::addColumn<QString>("before");   // locker, pay number, paid flag, unit of a row stored first
    QTest::addColumn<Params>("row");
    QTest::addColumn<QString>("error");
    const QString taken = QStringLiteral("정산번호 7 은(는) 다른 정산에서 사용중입니다. 다시 조회하십시오.");
    // What makes two visits one unit depends on APAY_UNIT: the slot for "A", the pay locker for
    // "B" and the event for "C". Locker 201 differs from 101 in all of them, so number 7 is taken
    // in each of these three cases.
    QTest::newRow("another slot, unit A") << "201|7|N|A" << rowParams("101", "7", "N", "A") << taken;
    QTest::newRow("another pay locker, unit B") << "201|7|N|B" << rowParams("101", "7", "N", "B") << taken;
    QTest::newRow("not of the event, unit C") << "201|7|N|C" << rowParams("101", "7", "N", "C") << taken;
    // 102 shares slot, pay locker and event with 101, so both may stand under number 7.
    QTest::newRow("same slot, unit A") << "102|7|Y|A" << rowParams("101", "7", "Y", "A") << QString();
    QTest::newRow("same pay locker, unit B") << "102|7|N|B" << rowParams("101", "7", "N", "B") << QString();
    QTest::newRow("same event, unit C") << "102|7|N|C" << rowParams("101", "7", "N", "C") << QString();
    QTest::newRow("paid under another number")
        << "101|3|Y|A" << rowParams("101", "4", "Y")
        << QStringLiteral("락카번호 101 은(는) 정산번호 3 (으)로 입금이 완료되었습니다. 다시 조회하십시오.");
    // The counterpart of the row above: a paid visit may be stored again as long as the number
    // stays 3.
    QTest::newRow("paid, stored again under its number") << "101|3|Y|A" << rowParams("101", "3", "Y") << QString();
    // While unpaid, a visit may change its number, and 101 moves from 3 to 4.
    QTest::newRow("unpaid under another number") << "101|3|N|A" << rowParams("101", "4", "N") << QString();
    QTest::newRow("no number") << "102|7|N|A" << rowParams("101", "", "N") << QStringLiteral("정산번호가 없습니다");
    // "7a" counts as no number at all and is not read as 7.
    QTest::newRow("number not a number") << "102|7|N|A" << rowParams("101", "7a", "N") << QStringLiteral("정산번호가 없습니다");
    QTest::newRow("no visit") << "102|7|N|A" << rowParams("103", "7", "N")
                              << QStringLiteral("저장된 내장정보가 없습니다. 다시 조회하십시오.");
}

void TestProcsPayment::settlementNumberOfOnePayUnit()
{
    QFETCH(QString, before);
    QFETCH(Params, row);
    QFETCH(QString, error);
    const QStringList b = before.split(u'|');
    // This first row must be accepted; it sets up the state in which the second call is judged.
    call(db(), "PR_HAI030_02", rowParams(b[0], b[1], b[2], b[3]));
    const QString sql = "SELECT LOCKER_NO, PAY_NO, PAY_YN FROM HA070MS ORDER BY LOCKER_NO";
    // Taken before the call under test, for settlement rows and visits alike, so a refusal that
    // had already written one of the two would show.
    const QStringList stored = rows(db(), sql);
    const QStringList visits = rows(db(), "SELECT LOCKER_NO, PAY_YN FROM HA010MS ORDER BY LOCKER_NO");
    // refusalOf gives the message of a refused call and an empty text for an accepted one, so a
    // single comparison serves both kinds of data row.
    QCOMPARE(refusalOf(db(), "PR_HAI030_02", row), error);
    if (!error.isEmpty()) {
        QCOMPARE(rows(db(), sql), stored);
        QCOMPARE(rows(db(), "SELECT LOCKER_NO, PAY_YN FROM HA010MS ORDER BY LOCKER_NO"), visits);
    } else {
        // Looks for the row of 101 under its new number and flag, for example "101|4|N"; the row
        // stored first may stand beside it.
        QVERIFY(rows(db(), sql).contains("101|" + row.value("APAY_NO") + "|" + row.value("APAY_YN")));
    }
}

void TestProcsPayment::visitSide()
{
    call(db(), "PR_HAI030_02", rowParams("101", "1", "Y"));
    setClock(db(), "20250304110000");
    // "1" never touches the paid flag
    call(db(), "PR_HAI030_01", visitParams("101", "1"));
    // The new U_DATE proves that the call did reach the visit, while the paid flag and the
    // check-out time are those of 10:42.
    QCOMPARE(one(db(), "SELECT PAY_YN || '|' || CHECKOUT_TIME || '|' || U_DATE FROM HA010MS WHERE LOCKER_NO = '101'"),
             QString("Y|1042|20250304110000"));
    QCOMPARE(refusalOf(db(), "PR_HAI030_01", visitParams("103", "1")),
             QStringLiteral("저장된 내장정보가 없습니다. 다시 조회하십시오."));
    QCOMPARE(refusalOf(db(), "PR_HAI030_01", visitParams("101", "4")), QStringLiteral("처리구분이 올바르지 않습니다: 4"));
    // The row is stored as paid again in each round, because the first cancel has already cleared
    // the flag and "3" would otherwise have nothing to clear.
    for (const char* cancel : {"2", "3"}) {
        call(db(), "PR_HAI030_02", rowParams("101", "1", "Y"));
        call(db(), "PR_HAI030_01", visitParams("101", cancel));
        QCOMPARE(one(db(), "SELECT PAY_YN || '|' || COALESCE(CHECKOUT_TIME, '-') FROM HA010MS WHERE LOCKER_NO = '101'"),
                 QString("N|-"));
    }
}

// ---------------------------------------------------------------- payment

// The payment save of a two-row unit (102 merged onto 101), card approvals
// and the cash receipt recorded before it as the terminal answered.
void TestProcsPayment::pay()
{
    // an approval cancelled at once, then the two cards of the payment
    call(db(), "PR_HZI010_03", cardParams("1", "200000", "A1", "Y"));
    // The cancelled pair uses up pay sequences 1 and 2 of bill 1011D, so B1 gets 3, C1 gets 4 and
    // the later EasyCheck row 5. A1 has the same amount as B1, which forces the matching to tell a
    // live approval from a cancelled one.
    call(db(), "PR_HZI010_03", cardParams("2", "200000", "A1C", "Y", "A1"));
    call(db(), "PR_HZI010_03", cardParams("1", "200000", "B1", "Y"));
    call(db(), "PR_HZI010_03", cardParams("1", "150000", "C1", "Y"));
    // The receipt is filed under bill "1011", while the payment lines go to "1011D"; the link
    // between them therefore runs through the visit and not through an equal bill number.
    const Params receipt = audit({{"ASALE_DATE", kDate}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"},
                                  {"ABILL_NO", "1011"}, {"ASALE_YN", "Y"}, {"AAGREE_YN", "Y"},
                                  {"AINDIVIDUAL_YN", "Y"}, {"ACARD_NO", "01012345678"}, {"AAGREE_AMT", "50000"},
                                  {"AAGREE_NO", "CR1"}, {"AAGREE_DATE", kDate}});
    QCOMPARE(call(db(), "PR_DZM000_20", receipt).value("AERROR_MSG"), QString());

    // Everything from here to COMMIT is one transaction, as a payment is either stored whole or
    // not at all. The terminal records above stay outside it.
    execPlain(db(), "BEGIN");
    for (const char* locker : {"101", "102"})
        call(db(), "PR_HAI030_01", visitParams(locker, "1"));
    // Has to precede the payment rows, because PR_HAI030_03 refuses a visit whose settlement row
    // is missing or unpaid.
    call(db(), "PR_HAI030_02", payerRow("5"));
    // The merged-away row is stored as paid with zero amounts under the same number 5; this marks
    // visit 102 as paid and ties it to the settlement.
    call(db(), "PR_HAI030_02", withValues(rowParams("102", "5", "Y"), {{"ALOCKER_NO_PLUS", "102"}}));
    // The eleven amounts add up to the 900,000 of payerRow. The order matters, since it becomes
    // PAY_SEQ and LINE_SEQ. The "150" row passes the event in place of the member, and the "160"
    // rows carry the voucher number as remark.
    for (const Params& p : {payRow("440", "100000", "20250304R001"), payRow("110", "30000", "1234567890123456"),
                            payRow("110", "50000"), payRow("120", "200000"), payRow("120", "150000"),
                            payRow("120", "60000", "이지체크"), payRow("130", "70000"),
                            payRow("150", "80000", QString(), kEvent), payRow("170", "90000"),
                            payRow("160", "40000", "101-0001"), payRow("160", "30000", "101-0002")})
        call(db(), "PR_HAI030_03", p);
    // Needs the row of 101 stored above, from which it takes the amounts receiptParams does not
    // pass.
    call(db(), "PR_HAI030_05", receiptParams());
    // Recorded after the payment rows, yet the 60,000 line that was stored earlier must end up
    // linked to it.
    call(db(), "PR_HZI010_04", withValues(cardParams("1", "60000", "E1", "N"), {{"ACARD_NO", "940312"}}));
    // The same 70,000 as the "130" row. A refusal would come back in AERROR_MSG and not as an
    // exception, so it has to be compared here or it would go unnoticed.
    QCOMPARE(call(db(), "PR_HZI010_07", roomParams("1")).value("AERROR_MSG"), QString());
    call(db(), "PR_HZI010_06", groupParams(kEvent, "1"));
    // The amounts used, 40,000 and 30,000, are those of the two "160" rows. The first voucher was
    // issued for 50,000 and is used in part.
    call(db(), "PR_HZI010_05", voucherParams("101-0001", "50000", "40000"));
    call(db(), "PR_HZI010_05", voucherParams("101-0002", "30000", "30000"));
    execPlain(db(), "COMMIT");
}

void TestProcsPayment::paymentInItsOrder()
{
    pay();
    // PAY_SEQ follows the order of the calls. payRow sends hotel fields with every row, but only
    // the "130" row keeps them, and the "150" row has the event number where the others have the
    // member.
    QCOMPARE(rows(db(), "SELECT PAY_SEQ, PAY_CODE, PAY_AMT, COALESCE(MEMBER_NO, '-'), COALESCE(REMARKS, '-'),"
                        " COALESCE(HOTEL_RSV_NO, '-') FROM HA050MS WHERE LOCKER_NO = '101' ORDER BY PAY_SEQ"),
             (QStringList{"1|440|100000|1020040001|20250304R001|-", "2|110|30000|1020040001|1234567890123456|-",
                          "3|110|50000|1020040001|-|-", "4|120|200000|1020040001|-|-", "5|120|150000|1020040001|-|-",
                          "6|120|60000|1020040001|이지체크|-", "7|130|70000|1020040001|-|RSV",
                          "8|150|80000|4125030401|-|-", "9|170|90000|1020040001|-|-",
                          "10|160|40000|1020040001|101-0001|-", "11|160|30000|1020040001|101-0002|-"}));
    // the bill's lines: cards by amount to the live approvals, the cash to the receipt, EasyCheck to its row
    QCOMPARE(rows(db(), "SELECT LINE_SEQ, PAY_CODE, SALE_AMT, PAY_SEQ FROM IA020MS WHERE BILL_NO = '1011D' ORDER BY LINE_SEQ"),
             (QStringList{"1|440|100000|-", "2|110|30000|1", "3|110|50000|-", "4|120|200000|3", "5|120|150000|4",
                          "6|120|60000|5", "7|130|70000|-", "8|150|80000|-", "9|170|90000|-", "10|160|40000|-",
                          "11|160|30000|-"}));
    // The EasyCheck row is the one record here with "N". It follows the four terminal rows of the
    // bill, which makes it number 5.
    QCOMPARE(rows(db(), "SELECT PAY_SEQ, SALE_AMT, NORMAL_AGREE_YN, AGREE_NO, COALESCE(TRACK_TWO, '-') FROM IA030MS"
                        " WHERE NORMAL_AGREE_YN = 'N'"),
             QStringList{"5|60000|N|E1|-"});
    // the receipt lines add up to the paying row's total
    QCOMPARE(rows(db(), "SELECT ITEM_DIV, ITEM_GUBUN, TOTAL_QTY, TOTAL_AMT FROM HA101MS ORDER BY ITEM_DIV"),
             (QStringList{"1|그린피|2|570000", "2|카트피|0|100000", "3|대여료|0|50000", "4|골프라운지|0|80000",
                          "5|그늘집1T|0|20000", "6|그늘집5T|0|0", "7|그늘집15T|0|0", "8|기타|0|10000",
                          "9|골프용품점|0|40000", "A|기타매출|0|20000", "B|입국료|0|10000"}));
    // Compares two stored figures, so the receipt and the settlement must agree whatever the
    // amounts in payerRow are. The sum is cast to make both sides print as plain whole numbers.
    QCOMPARE(one(db(), "SELECT CAST(SUM(TOTAL_AMT) AS BIGINT) FROM HA101MS"),
             one(db(), "SELECT PAY_TOT_AMT FROM HA070MS WHERE LOCKER_NO = '101'"));
    // TRANSFER_YN starts as "N"; once it is "Y" the charge can no longer be cancelled.
    QCOMPARE(rows(db(), "SELECT TASK_DATE, RAISE_UPJANG_CODE, LOCKER_NO, LOCKER_SEQ, DEFER_SEQ, RSV_NO, DEFERED_AMT,"
                        " CO_RSV_NO, FIRST_TASK_DATE, TRANSFER_YN FROM DA060MS"),
             QStringList{"20250304|2001|101|1|1|R1|70000|R1|20250304|N"});
    // SEQ_NO numbers the vouchers within the bill, and the issued and the used amount are kept
    // side by side.
    QCOMPARE(rows(db(), "SELECT BILL_NO, SEQ_NO, PUB_NO, PUB_KIND, PUB_AMT, USE_AMT FROM IA040MS ORDER BY SEQ_NO"),
             (QStringList{"1011D|1|101-0001|101|50000|40000", "1011D|2|101-0002|101|30000|30000"}));
    // No call passed this amount to PR_HZI010_06; the 80,000 are those of the "150" payment row.
    QCOMPARE(rows(db(), "SELECT SALE_DATE, EVENT_NO, DEFERED_AMT FROM FA020VE"), QStringList{"20250304|4125030401|80000"});
    // Both visits of the unit are paid, and 201, which took no part, is filtered out because it is
    // still "N".
    QCOMPARE(rows(db(), "SELECT LOCKER_NO, PAY_YN, CHECKOUT_TIME FROM HA010MS WHERE PAY_YN = 'Y' ORDER BY LOCKER_NO"),
             (QStringList{"101|Y|1042", "102|Y|1042"}));
}

// A cash ("110") or credit ("170") line is linked to a cash receipt of the
// visit that no cash or credit line holds yet; without one it stays unlinked.
void TestProcsPayment::cashAndCreditLinesTakeTheVisitsReceipts_data()
{
    // The position in this list decides both the terminal number (CR1, CR2) and the pay sequence
    // the lines are expected to point at.
    QTest::addColumn<QStringList>("receipts");   // amounts approved before the payment, pay sequence 1, 2…
    QTest::addColumn<QStringList>("payments");   // code:amount
    QTest::addColumn<QStringList>("lines");      // LINE_SEQ|PAY_CODE|SALE_AMT|PAY_SEQ
    // The number after the last bar is the pay sequence of the linked receipt, and "-" stands for
    // a line without one.
    QTest::newRow("credit with the visit's receipt")
        << QStringList{"90000"} << QStringList{"170:90000"} << QStringList{"1|170|90000|1"};
    QTest::newRow("credit without a receipt") << QStringList{} << QStringList{"170:90000"} << QStringList{"1|170|90000|-"};
    // A receipt serves one line. The cash line comes first and takes it, so the credit line stays
    // unlinked although the visit does have a receipt.
    QTest::newRow("the cash took the only receipt")
        << QStringList{"50000"} << QStringList{"110:50000", "170:90000"}
        << QStringList{"1|110|50000|1", "2|170|90000|-"};
    // The receipts are in the opposite order to the payments: the cash of 50,000 must get receipt
    // 2 and the credit of 90,000 receipt 1. Handing them out in order of arrival would swap the
    // two.
    QTest::newRow("a receipt each") << QStringList{"90000", "50000"} << QStringList{"110:50000", "170:90000"}
                                    << QStringList{"1|110|50000|2", "2|170|90000|1"};
}

void TestProcsPayment::cashAndCreditLinesTakeTheVisitsReceipts()
{
    QFETCH(QStringList, receipts);
    QFETCH(QStringList, payments);
    QFETCH(QStringList, lines);
    for (int i = 0; i < receipts.size(); ++i) {
        const Params receipt = audit({{"ASALE_DATE", kDate}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"},
                                      {"ABILL_NO", "1011"}, {"ASALE_YN", "Y"}, {"AAGREE_YN", "Y"},
                                      {"AINDIVIDUAL_YN", "Y"}, {"ACARD_NO", "01012345678"},
                                      {"AAGREE_AMT", receipts[i]}, {"AAGREE_NO", QStringLiteral("CR%1").arg(i + 1)},
                                      {"AAGREE_DATE", kDate}});
        // A refused receipt would shift the sequences of those after it, so each one must be
        // confirmed.
        QCOMPARE(call(db(), "PR_DZM000_20", receipt).value("AERROR_MSG"), QString());
    }
    execPlain(db(), "BEGIN");
    call(db(), "PR_HAI030_01", visitParams("101", "1"));
    call(db(), "PR_HAI030_02", rowParams("101", "5", "Y"));
    // The text is cut at the colon: "110:50000" becomes pay code 110 and amount 50000. The calls
    // follow the list, which decides who gets a receipt first.
    for (const QString& p : payments)
        call(db(), "PR_HAI030_03", payRow(p.section(u':', 0, 0), p.section(u':', 1)));
    execPlain(db(), "COMMIT");
    QCOMPARE(rows(db(), "SELECT LINE_SEQ, PAY_CODE, SALE_AMT, PAY_SEQ FROM IA020MS WHERE BILL_NO = '1011D' ORDER BY LINE_SEQ"),
             lines);
}

// Gives one "label|count" text per kind of record, in a fixed order that the cancel test compares
// as a whole. Add a new table to the statements and to that expected list together.
QStringList TestProcsPayment::paymentLeftovers()
{
    QStringList out;
    // IA030MS is counted twice, split by NORMAL_AGREE_YN, because a cancel removes the EasyCheck
    // rows but must keep the terminal's. The discount is recognised by its menu code, as HA020MS
    // also holds the ordinary lines of the visits.
    for (const char* sql :
         {"SELECT 'HA050MS', COUNT(*) FROM HA050MS", "SELECT 'IA020MS', COUNT(*) FROM IA020MS",
          "SELECT 'HA101MS', COUNT(*) FROM HA101MS", "SELECT 'DA060MS', COUNT(*) FROM DA060MS",
          "SELECT 'IA040MS', COUNT(*) FROM IA040MS", "SELECT 'FA020VE', COUNT(*) FROM FA020VE",
          "SELECT 'EasyCheck', COUNT(*) FROM IA030MS WHERE NORMAL_AGREE_YN = 'N'",
          "SELECT 'terminal', COUNT(*) FROM IA030MS WHERE NORMAL_AGREE_YN = 'Y'",
          "SELECT 'discount', COUNT(*) FROM HA020MS WHERE MENU_CODE = '2001210001'"})
        out << one(db(), QString::fromLatin1(sql));
    return out;
}

// The seven calls per row, all with the cancel's status: afterwards the
// visits are unpaid and nothing the payment wrote is left; the terminal's
// records stay.
void TestProcsPayment::cancelLeavesNothingOfThePayment_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("lockers");
    QTest::addColumn<QStringList>("settlementRows");
    QTest::addColumn<QStringList>("visits");
    // The cancel is called for both lockers, and no settlement row is left.
    QTest::newRow("whole unit") << "2" << QStringList{"101", "102"} << QStringList{}
                                << QStringList{"101|N|-", "102|N|-", "201|N|-"};
    // Only 101 is released. Its row keeps number 5, and its total becomes 908,000, the 900,000
    // paid plus the 8,000 of the discount that goes with the cancel; 102 stays paid with its total
    // of 0.
    QTest::newRow("one locker") << "3" << QStringList{"101"} << QStringList{"101|5|N|908000", "102|5|Y|0"}
                                << QStringList{"101|N|-", "102|Y|1042", "201|N|-"};
}

void TestProcsPayment::cancelLeavesNothingOfThePayment()
{
    QFETCH(QString, status);
    QFETCH(QStringList, lockers);
    QFETCH(QStringList, settlementRows);
    QFETCH(QStringList, visits);
    // Must come before pay(), because a paid locker refuses a change of its discount.
    call(db(), "PR_HAI030_08", discountParams("101", "Y"));
    pay();
    // Makes sure there is a discount to lose; without it the "discount|0" at the end would prove
    // nothing.
    QVERIFY(paymentLeftovers().contains("discount|1"));

    execPlain(db(), "BEGIN");
    for (const QString& locker : lockers) {
        call(db(), "PR_HAI030_01", visitParams(locker, status));
        // The settlement is cancelled by number. With status "2" the first locker already removes
        // the whole of number 5, and the call for 102 has to go through on what is left.
        call(db(), "PR_HAI030_02", withValues(visitParams(locker, status), {{"APAY_NO", "5"}}));
        call(db(), "PR_HZI010_04", billParams(locker, status));
        // A cancel names the visit and the date but no stay, so the charges are found by locker
        // and not by reservation.
        Params room = audit({{"ATASK_DATE", kDate}, {"ARAISE_UPJANG_CODE", "2001"}, {"ALOCKER_NO", locker},
                             {"ALOCKER_SEQ", "1"}},
                            status);
        QCOMPARE(call(db(), "PR_HZI010_07", room).value("AERROR_MSG"), QString());
        call(db(), "PR_HZI010_06", groupParams(kEvent, status));
        call(db(), "PR_HZI010_05", billParams(locker, status));
        // visitParams carries no pay code or amount; for a cancel the procedure must not ask for
        // them.
        call(db(), "PR_HAI030_03", visitParams(locker, status));
    }
    execPlain(db(), "COMMIT");

    // The four terminal rows are the approvals A1, B1 and C1 and the cancellation of A1: what the
    // terminal did outlives the cancelled settlement.
    QCOMPARE(paymentLeftovers(), (QStringList{"HA050MS|0", "IA020MS|0", "HA101MS|0", "DA060MS|0", "IA040MS|0",
                                              "FA020VE|0", "EasyCheck|0", "terminal|4", "discount|0"}));
    QCOMPARE(rows(db(), "SELECT LOCKER_NO, PAY_NO, PAY_YN, PAY_TOT_AMT FROM HA070MS ORDER BY LOCKER_NO"), settlementRows);
    QCOMPARE(rows(db(), "SELECT LOCKER_NO, PAY_YN, COALESCE(CHECKOUT_TIME, '-') FROM HA010MS ORDER BY LOCKER_NO"), visits);
}

// A discounted row cancelled on its own: its stored row loses the discount
// with its line, so the stored row and the visit's lines tell the same.
void TestProcsPayment::lockerCancelOfADiscountedRowReloadsAlike()
{
    // Locker 201 stands alone, so its row and its lines can be compared without any merged
    // amounts.
    call(db(), "PR_HAI030_08", discountParams("201", "Y"));
    // The visit's 100,000 less 8,000 makes 92,000. The discount is carried as a negative rental
    // amount, which is why APAY_RENT_AMT is -8000.
    Params row = withValues(rowParams("201", "9", "Y"), {{"ASALE_TOT_AMT", "92000"},
                                                         {"APAY_ENTR_AMT", "100000"},
                                                         {"APAY_RENT_AMT", "-8000"},
                                                         {"APAY_TOT_AMT", "92000"},
                                                         {"AGUBUN", "OC"},
                                                         {"ACOME_TIME", "0717"}});
    call(db(), "PR_HAI030_02", row);
    call(db(), "PR_HAI030_03", withValues(payRow("110", "92000"), {{"ALOCKER_NO", "201"}}));

    call(db(), "PR_HAI030_02", withValues(visitParams("201", "3"), {{"APAY_NO", "9"}}));
    call(db(), "PR_HAI030_03", visitParams("201", "3"));
    // All three figures move together: the rental goes from -8000 to 0 and both totals from 92,000
    // to 100,000. A total left at 92,000 would disagree with the lines checked next.
    QCOMPARE(one(db(), "SELECT PAY_YN || '|' || SALE_TOT_AMT || '|' || PAY_RENT_AMT || '|' || PAY_TOT_AMT FROM HA070MS"),
             QString("N|100000|0|100000"));
    // The first figure sums all lines of the visit and the second those of menu group 23, to which
    // the discount line belongs; 0 means that the line is gone.
    QCOMPARE(one(db(), "SELECT CAST(SUM(SALE_AMT) AS BIGINT) || '|' || CAST(SUM(CASE WHEN MENU_GUBUN = '23' THEN SALE_AMT"
                       " ELSE 0 END) AS BIGINT) FROM HA020MS WHERE LOCKER_NO = '201'"),
             QString("100000|0"));
    // paid again after the cancel: the stored row is taken again under its number
    call(db(), "PR_HAI030_02", withValues(row, {{"APAY_RENT_AMT", "0"}, {"APAY_TOT_AMT", "100000"}}));
    QCOMPARE(one(db(), "SELECT PAY_YN FROM HA010MS WHERE LOCKER_NO = '201'"), QString("Y"));
}

void TestProcsPayment::paymentRowRefused_data()
{
    QTest::addColumn<QString>("payYn");   // the stored row's flag, "-" none
    QTest::addColumn<Params>("row");
    QTest::addColumn<QString>("error");
    const QString unpaid = QStringLiteral("입금처리할 정산자료가 없습니다(락카번호 101). 다시 조회하십시오.");
    const QString bad = QStringLiteral("입금구분 또는 입금액이 올바르지 않습니다");
    // A row that exists but is unpaid gets the same message as a missing one: payments are taken
    // for a settlement stored as paid.
    QTest::newRow("settlement row unpaid") << "N" << payRow("110", "1000") << unpaid;
    QTest::newRow("no settlement row") << "-" << payRow("110", "1000") << unpaid;
    // 999 is not among the pay codes registered in init.
    QTest::newRow("pay code unknown") << "Y" << payRow("999", "1000") << bad;
    QTest::newRow("no pay code") << "Y" << payRow("", "1000") << bad;
    QTest::newRow("amount 0") << "Y" << payRow("110", "0") << bad;
    // Text that is not a number has its own message naming the parameter, while a readable 0 falls
    // under the general one above.
    QTest::newRow("amount not a number") << "Y" << payRow("110", "1천")
                                         << QStringLiteral("금액(숫자)이 올바르지 않습니다: APAY_AMT");
    QTest::newRow("status 4") << "Y" << withValues(payRow("110", "1000"), {{"AEDITSTATUS", "4"}})
                              << QStringLiteral("처리구분이 올바르지 않습니다: 4");
}

void TestProcsPayment::paymentRowRefused()
{
    QFETCH(QString, payYn);
    QFETCH(Params, row);
    QFETCH(QString, error);
    // With "-" no settlement row is stored, so the payment meets an empty HA070MS.
    if (payYn != "-")
        call(db(), "PR_HAI030_02", rowParams("101", "1", payYn));
    QCOMPARE(refusalOf(db(), "PR_HAI030_03", row), error);
    // Both tables are checked, because one accepted call writes a payment row and a bill line.
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA050MS"), QStringList{"0"});
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM IA020MS"), QStringList{"0"});
}

// Without an entrance the other-sales and entry fees are not on the receipt
// and the green-fee line is 0; a paying visit without a stored row is refused.
void TestProcsPayment::receiptLinesWithoutEntrance()
{
    // Nothing has been stored for 101 yet, so there is no row to take the line amounts from.
    QCOMPARE(refusalOf(db(), "PR_HAI030_05", receiptParams()), QStringLiteral("정산자료가 없습니다. 다시 조회하십시오."));
    // APAY_ENTR_AMT keeps its "0" from rowParams. The total of 250,000 is the 100,000 for the cart
    // plus 150,000, which includes the golf shop's 40,000.
    call(db(), "PR_HAI030_02", withValues(rowParams("101", "1", "Y"), {{"APAY_CART_AMT", "100000"},
                                                                         {"APAY_HUBL_AMT", "150000"},
                                                                         {"AGOLFSHOP_AMT", "40000"},
                                                                         {"APAY_TOT_AMT", "250000"}}));
    call(db(), "PR_HAI030_05", receiptParams());
    call(db(), "PR_HAI030_05", receiptParams());   // replaced, not added
    // receiptParams still passes fees of 20,000 and 10,000, so the zeros in lines A and B come
    // from the missing entrance. Subtracting those fees from an entrance of 0 would have made the
    // green fee -30,000.
    QCOMPARE(rows(db(), "SELECT ITEM_DIV, TOTAL_AMT FROM HA101MS WHERE ITEM_DIV IN ('1', '9', 'A', 'B') ORDER BY ITEM_DIV"),
             (QStringList{"1|0", "9|40000", "A|0", "B|0"}));
    // 100,000 + 80,000 + 20,000 + 10,000 + 40,000 = 250,000, the row's total. The count of 11
    // after two calls shows that the second replaced the first; adding would have given 22.
    QCOMPARE(one(db(), "SELECT CAST(SUM(TOTAL_AMT) AS BIGINT) || '|' || COUNT(*) FROM HA101MS"), QString("250000|11"));
}

// ---------------------------------------------------------------- deferred charges

void TestProcsPayment::roomChargeRefused_data()
{
    QTest::addColumn<Params>("in");
    QTest::addColumn<QString>("error");
    // R2 exists but is marked as checked out, and R9 below does not exist; the clerk gets the same
    // message for both.
    QTest::newRow("checked out") << roomParams("1", "R2", "70000", "R2") << QStringLiteral("선택하신 객실은 재실중이 아닙니다");
    QTest::newRow("unknown stay") << roomParams("1", "R9", "70000", "R9") << QStringLiteral("선택하신 객실은 재실중이 아닙니다");
    const QString noTransfer =
        QStringLiteral("선택하신 객실은 재실중이나 이체설정이 되어있지 않습니다. 객실프론트에 문의하십시요");
    // R3 is in house, so it passes the first check and fails at the transfer.
    QTest::newRow("no transfer") << roomParams("1", "R3", "70000", "R3") << noTransfer;
    // R1 does have a transfer, but to R1. Naming R3 as the target must fail, so the target is
    // compared and not just the presence of an entry.
    QTest::newRow("another target") << roomParams("1", "R1", "70000", "R3") << noTransfer;
    QTest::newRow("amount 0") << roomParams("1", "R1", "0") << QStringLiteral("객실후불 금액이 없습니다");
    QTest::newRow("no amount") << roomParams("1", "R1", "") << QStringLiteral("객실후불 금액이 없습니다");
}

void TestProcsPayment::roomChargeRefused()
{
    QFETCH(Params, in);
    QFETCH(QString, error);
    // For a new charge the refusal is an answer in AERROR_MSG and not an exception, so the caller
    // has to read it.
    QCOMPARE(call(db(), "PR_HZI010_07", in).value("AERROR_MSG"), error);
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM DA060MS"), QStringList{"0"});
}

void TestProcsPayment::transferredRoomChargeCannotBeCancelled()
{
    // Two charges on the same visit are added one after the other and numbered 1 and 2; the second
    // does not replace the first.
    QCOMPARE(call(db(), "PR_HZI010_07", roomParams("1")).value("AERROR_MSG"), QString());
    QCOMPARE(call(db(), "PR_HZI010_07", roomParams("1", "R1", "5000")).value("AERROR_MSG"), QString());
    QCOMPARE(rows(db(), "SELECT DEFER_SEQ, DEFERED_AMT FROM DA060MS ORDER BY DEFER_SEQ"),
             (QStringList{"1|70000", "2|5000"}));
    exec(db(), "UPDATE DA060MS SET TRANSFER_YN = 'Y' WHERE DEFER_SEQ = 2");
    // One transferred charge blocks the cancel of both, so no half-cancelled visit is left. Unlike
    // the refusals of a new charge, this one is raised, which is why refusalOf is used.
    QCOMPARE(refusalOf(db(), "PR_HZI010_07", roomParams("3")),
             QStringLiteral("객실후불 자료가 이미 객실로 이체되었습니다. 객실프론트에 문의하십시요"));
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM DA060MS"), QStringList{"2"});
    // With no transferred charge left the cancel goes through, and it removes both charges in one
    // call.
    exec(db(), "UPDATE DA060MS SET TRANSFER_YN = 'N'");
    const Params out = call(db(), "PR_HZI010_07", roomParams("2"));
    QCOMPARE(out.value("AERROR_MSG"), QString());
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM DA060MS"), QStringList{"0"});
}

void TestProcsPayment::voucherRefused_data()
{
    QTest::addColumn<Params>("in");
    QTest::addColumn<QString>("error");
    const QString unknown = QStringLiteral("상품권 정보가 없습니다");
    // Registered with ITEM1 "N"; it gives the same message as kind 555, which has no entry.
    QTest::newRow("kind not usable") << voucherParams("109-0001", "50000", "10000") << unknown;
    QTest::newRow("kind unknown") << voucherParams("555-0001", "50000", "10000") << unknown;
    // Kind 101 is usable, so the amount decides: 50,001 is one more than the 50,000 issued.
    QTest::newRow("more than issued") << voucherParams("101-0001", "50000", "50001")
                                      << QStringLiteral("잔액이 부족하여 사용할 수 없습니다");
}

void TestProcsPayment::voucherRefused()
{
    QFETCH(Params, in);
    QFETCH(QString, error);
    QCOMPARE(refusalOf(db(), "PR_HZI010_05", in), error);
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM IA040MS"), QStringList{"0"});
}

void TestProcsPayment::groupChargeVouchesForTheEvent()
{
    // The event from init exists and has no cancel date, so the call passes; an exception here
    // would end the test.
    call(db(), "PR_HZI010_06", groupParams(kEvent, "1"));
    const QString none = QStringLiteral("단체번호가 존재하지 않습니다");
    QCOMPARE(refusalOf(db(), "PR_HZI010_06", groupParams("4125030402", "1")), none);   // cancelled
    QCOMPARE(refusalOf(db(), "PR_HZI010_06", groupParams("4199999999", "1")), none);
    QCOMPARE(refusalOf(db(), "PR_HZI010_06", groupParams("", "1")), none);
    // the cancels have nothing to check: the charge goes with the "150" row
    QCOMPARE(refusalOf(db(), "PR_HZI010_06", groupParams("", "2")), QString());
    // Even an unknown event is accepted for a cancel; a check here would block the cancel of a
    // payment that has no group charge.
    QCOMPARE(refusalOf(db(), "PR_HZI010_06", groupParams("4199999999", "3")), QString());
}

// ---------------------------------------------------------------- discount, remark, closed day

void TestProcsPayment::cardDiscount()
{
    // Restricted to the discount's menu code, so the visit's own line of 100,000 does not appear.
    const QString lines = "SELECT LINE_SEQ, MENU_GUBUN, PREPAY_GUBUN, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT, VAT_AMT,"
                          " MEMBER_NO, ACCEPT_MEMBER_NO, MENU_ITEM1, COME_TIME FROM HA020MS"
                          " WHERE LOCKER_NO = '101' AND MENU_CODE = '2001210001'";
    call(db(), "PR_HAI030_08", discountParams("101", "Y"));
    // Called twice on purpose of the next check: a discount already there is not put on again, and
    // one line remains.
    call(db(), "PR_HAI030_08", discountParams("101", "Y"));
    // The line takes number 2 after the visit's own. The amount splits into -7272 net and -728
    // VAT, which add up to -8000; 8000 / 1.1 is 7272.7, so the fraction goes to the VAT side. The
    // event number lands in ACCEPT_MEMBER_NO.
    QCOMPARE(rows(db(), lines), QStringList{"2|23|D|-8000|1|-8000|-7272|-728|1020040001|4125030401|10|0703"});
    call(db(), "PR_HAI030_08", discountParams("101", "N"));
    QVERIFY(rows(db(), lines).isEmpty());
    // Taking the discount off must leave the visit's own line alone.
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA020MS WHERE LOCKER_NO = '101'"), QStringList{"1"});

    QCOMPARE(refusalOf(db(), "PR_HAI030_08", discountParams("103", "Y")),
             QStringLiteral("저장된 내장정보가 없습니다. 다시 조회하십시오."));
    QCOMPARE(refusalOf(db(), "PR_HAI030_08", discountParams("101", "X")), QStringLiteral("처리구분이 올바르지 않습니다: X"));
    // The discount has to be on before the row is stored as paid; that way "N" has a line it could
    // remove, and its refusal means something.
    call(db(), "PR_HAI030_08", discountParams("101", "Y"));
    call(db(), "PR_HAI030_02", rowParams("101", "1", "Y"));
    for (const char* mode : {"Y", "N"})
        QCOMPARE(refusalOf(db(), "PR_HAI030_08", discountParams("101", mode)), QStringLiteral("입금이 완료된 락카번호 입니다"));
    QCOMPARE(rows(db(), lines).size(), 1);
}

// "E": the payer of a merge shows the discount of a merged-away row; the
// line moves onto the payer, or is put down when the settlement has none.
void TestProcsPayment::cardDiscountRecordedOnThePayer()
{
    // Counts per locker, so a line that was copied and not moved would show up as both "101|1" and
    // "102|1".
    const QString sql = "SELECT LOCKER_NO, COUNT(*) FROM HA020MS WHERE MENU_CODE = '2001210001' GROUP BY LOCKER_NO"
                        " ORDER BY LOCKER_NO";
    call(db(), "PR_HAI030_08", discountParams("102", "Y"));
    // Both rows get number 1, and that shared number makes 102 part of the settlement of 101; 201
    // stands alone under 2.
    call(db(), "PR_HAI030_02", rowParams("101", "1", "Y"));
    call(db(), "PR_HAI030_02", rowParams("102", "1", "Y"));
    call(db(), "PR_HAI030_02", withValues(rowParams("201", "2", "Y"), {{"ACOME_TIME", "0717"}}));
    // The row of 201 is already paid. "Y" and "N" would be refused here, but "E" works on a paid
    // settlement.
    call(db(), "PR_HAI030_08", discountParams("201", "E"));   // its settlement has none: put down
    QCOMPARE(rows(db(), sql), (QStringList{"102|1", "201|1"}));
    // The line disappears from 102 and appears on 101, so the settlement still has one discount
    // and the amount is not taken off twice.
    call(db(), "PR_HAI030_08", discountParams("101", "E"));   // moves from the merged-away row
    QCOMPARE(rows(db(), sql), (QStringList{"101|1", "201|1"}));
    call(db(), "PR_HAI030_08", discountParams("101", "E"));   // already there: nothing
    QCOMPARE(rows(db(), sql), (QStringList{"101|1", "201|1"}));
    // The moved line keeps its amount.
    QCOMPARE(one(db(), "SELECT SALE_AMT FROM HA020MS WHERE LOCKER_NO = '101' AND MENU_CODE = '2001210001'"),
             QString("-8000"));
}

void TestProcsPayment::slotRemark()
{
    // Gives the rows a known last employee, so the next check can tell a kept value from one that
    // was never there.
    exec(db(), "UPDATE HA010MS SET U_EMP_NO = 'G1001', U_IP = '10.0.0.1'");
    setClock(db(), "20250304073200");
    // No AU_EMP_NO or AU_IP is sent. The remark and U_DATE are still written, while the last
    // employee stays G1001 instead of being blanked.
    call(db(), "PR_HAI030_07", {{"ASALE_DATE", kDate}, {"AIO_GUBUN", "IC"}, {"ACOME_TIME", "0703"}, {"AREMARKS", "우천 연기"}});
    // The remark belongs to the slot, so both visits at 0703 on IC get it, and 201 at 0717 keeps
    // neither a remark nor a date.
    QCOMPARE(rows(db(), "SELECT LOCKER_NO, COALESCE(REMARKS, '-'), U_EMP_NO, COALESCE(U_DATE, '-') FROM HA010MS"
                        " ORDER BY LOCKER_NO"),
             (QStringList{"101|우천 연기|G1001|20250304073200", "102|우천 연기|G1001|20250304073200", "201|-|G1001|-"}));
    // With the audit values sent, the employee does change, and an empty remark clears the stored
    // one to NULL.
    call(db(), "PR_HAI030_07",
         audit({{"ASALE_DATE", kDate}, {"AIO_GUBUN", "IC"}, {"ACOME_TIME", "0703"}, {"AREMARKS", ""}}));
    QCOMPARE(rows(db(), "SELECT COALESCE(REMARKS, '-'), U_EMP_NO FROM HA010MS WHERE LOCKER_NO = '101'"),
             QStringList{"-|G1002"});
    // a closed day still takes the remark; a slot without visits is nothing
    exec(db(), "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDate}});
    call(db(), "PR_HAI030_07", {{"ASALE_DATE", kDate}, {"AIO_GUBUN", "OC"}, {"ACOME_TIME", "0717"}, {"AREMARKS", "x"}});
    // No visit is at 0800, so nothing matches and nothing is raised; the check after it shows that
    // "y" did not land on 201.
    call(db(), "PR_HAI030_07", {{"ASALE_DATE", kDate}, {"AIO_GUBUN", "OC"}, {"ACOME_TIME", "0800"}, {"AREMARKS", "y"}});
    QCOMPARE(one(db(), "SELECT REMARKS FROM HA010MS WHERE LOCKER_NO = '201'"), QString("x"));
}

void TestProcsPayment::closedDay_data()
{
    // Each row is a call that would otherwise be checked on its own merits, so the closed day has
    // to be what refuses it. The new room charge is missing from the list because it answers in
    // AERROR_MSG; it is checked at the end of the test.
    QTest::addColumn<QString>("name");
    QTest::addColumn<Params>("in");
    QTest::newRow("visit side") << "PR_HAI030_01" << visitParams("101", "1");
    QTest::newRow("visit side cancel") << "PR_HAI030_01" << visitParams("101", "2");
    QTest::newRow("settlement row") << "PR_HAI030_02" << rowParams("101", "1", "Y");
    // Names number 1, the settlement the test stores before closing the day, so there really is
    // something to cancel.
    QTest::newRow("settlement cancel") << "PR_HAI030_02" << withValues(visitParams("101", "3"), {{"APAY_NO", "1"}});
    QTest::newRow("payment row") << "PR_HAI030_03" << payRow("110", "1000");
    QTest::newRow("payment cancel") << "PR_HAI030_03" << visitParams("101", "2");
    QTest::newRow("receipt lines") << "PR_HAI030_05" << receiptParams();
    QTest::newRow("card discount") << "PR_HAI030_08" << discountParams("101", "Y");
    QTest::newRow("EasyCheck") << "PR_HZI010_04" << cardParams("1", "60000", "E1", "N");
    QTest::newRow("EasyCheck cancel") << "PR_HZI010_04" << billParams("101", "2");
    QTest::newRow("voucher") << "PR_HZI010_05" << voucherParams("101-0001", "50000", "40000");
    QTest::newRow("group") << "PR_HZI010_06" << groupParams(kEvent, "1");
    QTest::newRow("room cancel") << "PR_HZI010_07" << roomParams("2");
}

void TestProcsPayment::closedDay()
{
    QFETCH(QString, name);
    QFETCH(Params, in);
    // A paid row and a payment are stored while the day is still open. Once it is closed these two
    // calls would be refused themselves, and the cancels need data they could wrongly remove.
    call(db(), "PR_HAI030_02", rowParams("101", "1", "Y"));
    call(db(), "PR_HAI030_03", payRow("110", "5000"));
    exec(db(), "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDate}});
    // Counts cover the payment tables; the settlement rows and visits are taken with all their
    // columns, so a changed flag, amount or audit stamp would show too.
    const QStringList before = paymentLeftovers() + rows(db(), "SELECT * FROM HA070MS") + rows(db(), "SELECT * FROM HA010MS");
    // The message must be the closed-day one for every procedure, so the day is checked ahead of
    // any other reason for a refusal.
    QCOMPARE(refusalOf(db(), name, in), kDayClosed);
    QCOMPARE(paymentLeftovers() + rows(db(), "SELECT * FROM HA070MS") + rows(db(), "SELECT * FROM HA010MS"), before);
    // the room charge answers it
    QCOMPARE(call(db(), "PR_HZI010_07", roomParams("1")).value("AERROR_MSG"), kDayClosed);
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM DA060MS"), QStringList{"0"});
}

// Runs without a GUI. The moc include has to follow the class, as its Q_OBJECT code is compiled as
// part of this .cpp file.
QTEST_GUILESS_MAIN(TestProcsPayment)
#include "tst_procs_payment.moc"
