// Demo rows of the front-desk family: every physical locker, and the teams
// of today that have checked in by mid-morning, each visitor with the
// green-fee line the check-in writes (priced by the tariff) and its locker in
// use: an early team (settled later the same morning, demo_pay.cpp), the
// members' team (a companion paid for by the member's locker, the caddie and
// cart places confirmed but not yet assigned), the first team of today's
// group event, and the corporate member's team whose booking carries a
// deposit.

#include "DemoEvents.h"
#include "DemoTeams.h"
#include "OutsideWriters.h"
#include "PricingCore.h"
#include "Procedures.h"

namespace resort_db::demo_detail {

namespace {

// Finds the booking number of today's team by course and tee time. Rows with status RC are passed
// over, so one left on the same slot can't be taken for the team's booking. checkInTeam reads the
// booking's other fields by this number, so the bookings in CA020MS must be loaded before the
// front-desk rows.
QString rsvOf(DemoLoader& d, const QString& course, const QString& time)
{
    return scalarText(d.db(),
                      QStringLiteral("SELECT RSV_NO FROM CA020MS WHERE COME_DATE = :D AND COURSE_CODE = :C"
                                     " AND COME_TIME = :T AND STATUS_CODE <> 'RC'"),
                      {{QStringLiteral("D"), d.todayText()}, {QStringLiteral("C"), course}, {QStringLiteral("T"), time}});
}

// Writes 373 lockers, 352 in the first run and 21 in the second, with nothing numbered 353 to 399.
// They start with LOCKER_STAT V; checkInTeam later turns the ones it hands out to I.
void loadLockers(DemoLoader& d)
{
    // women "001".."100", men "101".."352", both "400".."420"; a letter per fifty
    QList<int> numbers;
    for (int n = 1; n <= 352; ++n)
        numbers << n;
    for (int n = 400; n <= 420; ++n)
        numbers << n;
    // The display order runs on over the gap in the numbers: locker 352 gets 352, locker 400 gets
    // 353 and locker 420 ends at 373.
    int seq = 0;
    for (int n : numbers) {
        // Integer division of n - 1 keeps the round numbers in the lower group: 50 gives 49 / 50 =
        // 0 and stays in A, 51 starts B, 101 starts C, and 352 gives 351 / 50 = 7, the letter H.
        // From 400 on the letter is X whatever the number.
        const QChar letter = n >= 400 ? QLatin1Char('X') : QChar(u'A' + (n - 1) / 50);
        // The number is padded to three digits, so 45 is stored as "045". Visitors name their
        // lockers in that form and the status update in checkInTeam compares the text, so an
        // unpadded number would not be found.
        d.insert(QStringLiteral("HA200MS"), {{QStringLiteral("LOCKER_NO"), QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'))},
                                            {QStringLiteral("LOCKER_STAT"), QStringLiteral("V")},
                                            {QStringLiteral("DIVIDE_CODE"), QString(letter)},
                                            {QStringLiteral("DISPLAY_SEQ"), qint64(++seq)}});
    }
}

}  // namespace

// The index counts from zero into the tee sheet and must lie inside it, because at() does no
// fallback for a bad index. By the note on the first team in loadHA, index 2 is 06:14.
QString demoTeeTime(int timeIndex)
{
    return teeSheetTimes().at(timeIndex);
}

// Checks in one team. What the visitors share (day kind, event, booking) is read once; then each
// visitor is priced, gets a visit row and a green-fee line, and has the locker marked. The cart
// fee and the caddie and cart places follow once per team. Tariff, bookings and lockers must be
// there already, and a price or cart fee that is refused ends the load with an exception.
void checkInTeam(DemoLoader& d, const DemoTeam& team)
{
    const QString date = d.todayText();
    const QString course = team.course;
    const QString time = demoTeeTime(team.timeIndex);
    const QString dayPart = pricing::dayPart(d.db(), date, course, time);
    // The business code is the day kind with the day part appended. The day part is also stored
    // alone as DETAIL_GUBUN, so both columns must come from the same lookup.
    const QString business = pricing::dayKind(d.db(), date) + dayPart;
    // Zero means no event; other values count from 1 in the order loadFA writes the events.
    // Without an event the number stays empty, which the fee line below uses to choose the
    // account.
    const QString eventNo = team.event ? demoEventNo(d, team.event) : QString();
    const QString rsvNo = rsvOf(d, course, time);
    const QString vip = scalarText(d.db(), QStringLiteral("SELECT VIP_YN FROM CA020MS WHERE RSV_NO = :R"),
                                   {{QStringLiteral("R"), rsvNo}});
    const QString rsvGubun = scalarText(d.db(), QStringLiteral("SELECT RSV_GUBUN FROM CA020MS WHERE RSV_NO = :R"),
                                        {{QStringLiteral("R"), rsvNo}});
    // Counts from 1 within the team, so the order of the visitors in loadHA decides their
    // COME_SEQ.
    int comeSeq = 0;
    for (const DemoVisitor& v : team.visitors) {
        // The request carries the same codes that are written to the visit row and the fee line
        // below, including the fixed "00" and "A2". Change one of them in all three places, or the
        // stored price no longer belongs to the stored codes.
        pricing::PriceRequest req;
        req.saleDate = date;
        req.memberNo = v.memberNo;
        req.chargeGubun = v.chargeGubun;
        req.rateGubun = QStringLiteral("00");
        req.roundGubun = QStringLiteral("A2");
        req.comeCourse = course;
        req.comeTime = time;
        req.guestType = v.guestType;
        req.businessGubun = business;
        req.detailGubun = dayPart;
        const pricing::PriceResult price = pricing::priceVisitor(d.db(), req);
        // Stops before this visitor's rows are written, so no visit is stored with a missing fee.
        if (!price.ok())
            throw SqlError(QStringLiteral("데모 요금: ") + price.msg);

        // The JIBUL pair names the locker that pays. With no payLocker it is the visitor's own
        // locker and sequence; otherwise both parts come from the payer, so they never mix. The
        // companion in locker 102 keeps LOCKER_NO 102 but gets JIBUL_LOCKER_NO 101.
        d.insert(QStringLiteral("HA010MS"),
                 {{QStringLiteral("SALE_DATE"), date},
                  {QStringLiteral("LOCKER_NO"), v.locker},
                  {QStringLiteral("LOCKER_SEQ"), v.lockerSeq},
                  {QStringLiteral("COME_COURSE"), course},
                  {QStringLiteral("COME_TIME"), time},
                  {QStringLiteral("COME_SEQ"), qint64(++comeSeq)},
                  {QStringLiteral("COME_NAME"), v.name},
                  {QStringLiteral("MEMBER_NO"), v.memberNo},
                  {QStringLiteral("EVENT_NO"), eventNo},
                  {QStringLiteral("RSV_NO"), rsvNo},
                  {QStringLiteral("VIP_YN"), vip.isEmpty() ? QStringLiteral("N") : vip},
                  {QStringLiteral("RSV_GUBUN"), rsvGubun},
                  {QStringLiteral("JIBUL_LOCKER_NO"), v.payLocker.isEmpty() ? v.locker : v.payLocker},
                  {QStringLiteral("JIBUL_LOCKER_SEQ"), v.payLocker.isEmpty() ? v.lockerSeq : v.payLockerSeq},
                  {QStringLiteral("CHARGE_GUBUN"), v.chargeGubun},
                  {QStringLiteral("RATE_GUBUN"), QStringLiteral("00")},
                  {QStringLiteral("GUEST_TYPE"), v.guestType},
                  {QStringLiteral("BUSINESS_GUBUN"), business},
                  {QStringLiteral("DETAIL_GUBUN"), dayPart},
                  {QStringLiteral("ROUND_GUBUN"), QStringLiteral("A2")},
                  {QStringLiteral("DOME_GUBUN"), QStringLiteral("1")},
                  {QStringLiteral("SEX_GUBUN"), v.sex},
                  {QStringLiteral("CHECKIN_TIME"), v.checkinTime},
                  {QStringLiteral("PAY_YN"), QStringLiteral("N")}});

        // the green-fee line, split as every sales line is: S = net + VAT + levies
        const qint64 fee = price.greenFee;
        // The split takes the levies as one total, while the row below stores them by kind. Both
        // must come from the same price result for the line to add up to the fee.
        const TaxSplit split = taxSplit(fee, price.levies.total());
        // The line stays on the visitor's own locker even when another one pays; the payer is
        // found through the visit row. ACCEPT_MEMBER_NO is the event's account for a group and
        // otherwise the visitor's member number, which is empty for a companion. With a quantity
        // of 1, unit and sale amount are both the fee.
        d.insert(QStringLiteral("HA020MS"),
                 {{QStringLiteral("SALE_DATE"), date},
                  {QStringLiteral("LOCKER_NO"), v.locker},
                  {QStringLiteral("LOCKER_SEQ"), v.lockerSeq},
                  {QStringLiteral("LINE_SEQ"), qint64(1)},
                  {QStringLiteral("COME_COURSE"), course},
                  {QStringLiteral("COME_TIME"), time},
                  {QStringLiteral("MENU_GUBUN"), QStringLiteral("21")},
                  {QStringLiteral("MENU_CODE"), QStringLiteral("2001210100")},
                  {QStringLiteral("MENU_ITEM1"), v.chargeGubun},
                  {QStringLiteral("MENU_ITEM2"), QStringLiteral("00")},
                  {QStringLiteral("MENU_ITEM3"), business},
                  {QStringLiteral("MENU_ITEM4"), QStringLiteral("A2")},
                  {QStringLiteral("MENU_ITEM5"), dayPart},
                  {QStringLiteral("PREPAY_GUBUN"), QStringLiteral("D")},
                  {QStringLiteral("MEMBER_NO"), v.memberNo},
                  {QStringLiteral("ACCEPT_MEMBER_NO"), eventNo.isEmpty() ? v.memberNo : eventNo},
                  {QStringLiteral("UNIT_AMT"), fee},
                  {QStringLiteral("SALE_QTY"), qint64(1)},
                  {QStringLiteral("SALE_AMT"), fee},
                  {QStringLiteral("NET_AMT"), split.net},
                  {QStringLiteral("VAT_AMT"), split.vat},
                  {QStringLiteral("EXCISE_AMT"), price.levies.excise},
                  {QStringLiteral("EDU_AMT"), price.levies.edu},
                  {QStringLiteral("VILLAGE_AMT"), price.levies.village},
                  {QStringLiteral("SPORTS_AMT"), price.levies.sports},
                  {QStringLiteral("TOUR_AMT"), price.levies.tour},
                  {QStringLiteral("ASSOC_AMT"), price.levies.assoc}});

        // The locker is matched by number alone and must exist: an UPDATE that finds no row
        // changes nothing.
        exec(d.db(), QStringLiteral("UPDATE HA200MS SET LOCKER_STAT = 'I' WHERE LOCKER_NO = :L"),
             {{QStringLiteral("L"), v.locker}});
    }

    // the team's cart fee as the check-in save writes it
    if (team.carts > 0) {
        // The procedure takes its parameters as text, the cart count included, and answers through
        // the out map.
        QHash<QString, QString> out;
        procs::procHAI010_03().body(d.db(),
                                    {{QStringLiteral("ASALE_DATE"), date},
                                     {QStringLiteral("ACOME_COURSE"), course},
                                     {QStringLiteral("ACOME_TIME"), time},
                                     {QStringLiteral("ACART_CNT"), QString::number(team.carts)},
                                     {QStringLiteral("ACART_DC"), QStringLiteral("0")},
                                     {QStringLiteral("AU_EMP_NO"), demo::kEmpNo}},
                                    out);
        // An empty AMSG means the fee was written; any text is a refusal and ends the load.
        if (!out.value(QStringLiteral("AMSG")).isEmpty())
            throw std::runtime_error(("demo cart fee: " + out.value(QStringLiteral("AMSG"))).toStdString());
    }

    // The rows hold only the slot and a place number from 1. No caddie is named, which leaves the
    // places unassigned.
    for (int place = 1; place <= team.caddies; ++place)
        d.insert(QStringLiteral("HA011MS"), {{QStringLiteral("POST_DATE"), date},
                                            {QStringLiteral("POST_COURSE"), course},
                                            {QStringLiteral("POST_TIME"), time},
                                            {QStringLiteral("SEQ_NO"), qint64(place)}});
    // Cart places are written only along with caddie places. A team with one cart and no caddies,
    // such as the first one, is charged the cart fee above but gets no row here.
    for (int place = 1; place <= team.carts && team.caddies > 0; ++place)
        d.insert(QStringLiteral("HA012MS"), {{QStringLiteral("POST_DATE"), date},
                                            {QStringLiteral("POST_COURSE"), course},
                                            {QStringLiteral("POST_TIME"), time},
                                            {QStringLiteral("SEQ_NO"), qint64(place)}});
}

// Lockers come first because checkInTeam only updates their status and does not create them.
void loadHA(DemoLoader& d)
{
    loadLockers(d);

    // Builds a visitor who pays for himself: payLocker stays empty and the locker sequences keep
    // their defaults. Names are read as UTF-8 because they are Korean, while the codes are plain
    // ASCII.
    const auto visitor = [](const char* locker, const char* name, const char* memberNo, const char* charge,
                            const char* guestType, const char* sex, const char* checkin) {
        DemoVisitor v;
        v.locker = QString::fromLatin1(locker);
        v.name = QString::fromUtf8(name);
        v.memberNo = QString::fromLatin1(memberNo);
        v.chargeGubun = QString::fromLatin1(charge);
        v.guestType = QString::fromLatin1(guestType);
        v.sex = QString::fromLatin1(sex);
        v.checkinTime = QString::fromLatin1(checkin);
        return v;
    };
    // a companion of the member, paid for by the member's locker
    DemoVisitor companion = visitor("102", "이동반", "", "95", "310", "1", "0641");
    // The payer must be a locker that is checked in too; 101 is the first visitor of the same
    // team.
    companion.payLocker = QStringLiteral("101");

    // The numbers after the course are tee index, event, caddies and carts. The second team's 9,
    // 0, 2, 1 therefore means no event, two caddie places, one cart place and a cart fee; the
    // third team's 11, 1, 0, 0 belongs to event 1 and has neither carts nor places.
    const QList<DemoTeam> teams = {
        // the first members' team of the day, off at 06:14 and settled by 10:42
        {QStringLiteral("IC"), 2, 0, 0, 1,
         {visitor("047", "정하은", "0010070001", "00", "100", "2", "0542"),
          visitor("105", "박동반", "", "95", "310", "1", "0543"),
          visitor("106", "윤동반", "", "95", "310", "1", "0545")}},
        {QStringLiteral("IC"), 9, 0, 2, 1,
         {visitor("101", "김민준", "0010010001", "00", "100", "1", "0640"),
          visitor("045", "김서연", "0010010002", "01", "100", "2", "0641"), companion}},
        {QStringLiteral("OC"), 11, 1, 0, 0,
         {visitor("201", "강단체", "", "20", "310", "1", "0652"), visitor("202", "조단체", "", "20", "310", "1", "0652"),
          visitor("046", "신단체", "", "20", "310", "2", "0655"), visitor("203", "최단체", "", "20", "310", "1", "0658")}},
        // the corporate member whose booking carries the 100,000 deposit, with two guests
        {QStringLiteral("IC"), 24, 0, 0, 1,
         {visitor("115", "이도윤", "1020040001", "02", "100", "1", "0820"),
          visitor("116", "오동행", "", "10", "200", "1", "0821"),
          visitor("117", "유동행", "", "10", "200", "1", "0822")}}};
    for (const DemoTeam& team : teams)
        checkInTeam(d, team);
}

}  // namespace resort_db::demo_detail
