// Demo rows of the front-desk family: every physical locker, and two teams
// of today that have checked in (the members' morning team and the first
// team of today's group event), each visitor with the green-fee line the
// check-in writes, their lockers in use, and the caddie and cart places of
// the members' team confirmed but not yet assigned. Nothing is settled.

#include "DemoEvents.h"
#include "OutsideWriters.h"
#include "Procedures.h"

#include "platform/TaxSplit.h"

namespace resort_db::demo_detail {

namespace {

// Green fee (levies and VAT included) per charge kind, and the levies it contains.
struct Fee {
    const char* chargeGubun;
    qint64 greenFee;
};
const Fee kFees[] = {{"00", 30000}, {"01", 60000}, {"95", 150000}, {"20", 130000}};
const qint64 kExcise = 12000, kEdu = 3600, kVillage = 3600, kSports = 3000;

qint64 feeOf(const QString& chargeGubun)
{
    for (const Fee& f : kFees)
        if (chargeGubun == QLatin1String(f.chargeGubun))
            return f.greenFee;
    throw SqlError(QStringLiteral("데모 요금이 없습니다: %1").arg(chargeGubun));
}

struct Visitor {
    const char* locker;
    const char* name;
    const char* memberNo;
    const char* chargeGubun;
    const char* guestType;
    const char* sex;
    const char* checkinTime;
};

struct Team {
    const char* course;
    int timeIndex;      // position in the prepared tee sheet (as the bookings use it)
    int event;          // 0: none, else the demo event number
    int caddies;        // confirmed places; 0: not confirmed
    int carts;
    QList<Visitor> visitors;
};

QString rsvOf(DemoLoader& d, const QString& course, const QString& time)
{
    return scalarText(d.db(),
                      QStringLiteral("SELECT RSV_NO FROM CA020MS WHERE COME_DATE = :D AND COURSE_CODE = :C"
                                     " AND COME_TIME = :T AND STATUS_CODE <> 'RC'"),
                      {{QStringLiteral("D"), d.todayText()}, {QStringLiteral("C"), course}, {QStringLiteral("T"), time}});
}

// Day kind: "2" holiday, "1" Saturday or Sunday, "0" otherwise.
QString dayKind(DemoLoader& d)
{
    const QString holiday = scalarText(d.db(), QStringLiteral("SELECT HOLIDAY_YN FROM ZX020MS WHERE CALN_DATE = :D"),
                                       {{QStringLiteral("D"), d.todayText()}});
    if (holiday == QLatin1String("Y"))
        return QStringLiteral("2");
    return d.today().dayOfWeek() >= 6 ? QStringLiteral("1") : QStringLiteral("0");
}

void loadLockers(DemoLoader& d)
{
    // women "001".."100", men "101".."352", both "400".."420"; a letter per fifty
    QList<int> numbers;
    for (int n = 1; n <= 352; ++n)
        numbers << n;
    for (int n = 400; n <= 420; ++n)
        numbers << n;
    int seq = 0;
    for (int n : numbers) {
        const QChar letter = n >= 400 ? QLatin1Char('X') : QChar(u'A' + (n - 1) / 50);
        d.insert(QStringLiteral("HA200MS"), {{QStringLiteral("LOCKER_NO"), QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'))},
                                            {QStringLiteral("LOCKER_STAT"), QStringLiteral("V")},
                                            {QStringLiteral("DIVIDE_CODE"), QString(letter)},
                                            {QStringLiteral("DISPLAY_SEQ"), qint64(++seq)}});
    }
}

}  // namespace

void loadHA(DemoLoader& d)
{
    loadLockers(d);

    const QStringList times = teeSheetTimes();
    const QString date = d.todayText();
    const QString kind = dayKind(d);
    const QList<Team> teams = {
        {"IC", 9, 0, 2, 1,
         {{"101", "김민준", "0010010001", "00", "100", "1", "0640"},
          {"045", "김서연", "0010010002", "01", "100", "2", "0641"},
          {"102", "이동반", "", "95", "310", "1", "0641"}}},
        {"OC", 11, 1, 0, 0,
         {{"201", "강단체", "", "20", "310", "1", "0652"},
          {"202", "조단체", "", "20", "310", "1", "0652"},
          {"046", "신단체", "", "20", "310", "2", "0655"},
          {"203", "최단체", "", "20", "310", "1", "0658"}}}};

    for (const Team& team : teams) {
        const QString course = QString::fromLatin1(team.course);
        const QString time = times.at(team.timeIndex);
        const QString dayPart = time < QLatin1String("1100") ? QStringLiteral("1") : QStringLiteral("2");
        const QString business = kind + dayPart;
        const QString eventNo = team.event ? demoEventNo(d, team.event) : QString();
        const QString rsvNo = rsvOf(d, course, time);
        const QString vip = scalarText(d.db(), QStringLiteral("SELECT VIP_YN FROM CA020MS WHERE RSV_NO = :R"),
                                       {{QStringLiteral("R"), rsvNo}});
        const QString rsvGubun = scalarText(d.db(), QStringLiteral("SELECT RSV_GUBUN FROM CA020MS WHERE RSV_NO = :R"),
                                            {{QStringLiteral("R"), rsvNo}});
        int comeSeq = 0;
        for (const Visitor& v : team.visitors) {
            const QString locker = QString::fromLatin1(v.locker);
            const QString memberNo = QString::fromLatin1(v.memberNo);
            const QString charge = QString::fromLatin1(v.chargeGubun);
            d.insert(QStringLiteral("HA010MS"),
                     {{QStringLiteral("SALE_DATE"), date},
                      {QStringLiteral("LOCKER_NO"), locker},
                      {QStringLiteral("LOCKER_SEQ"), qint64(1)},
                      {QStringLiteral("COME_COURSE"), course},
                      {QStringLiteral("COME_TIME"), time},
                      {QStringLiteral("COME_SEQ"), qint64(++comeSeq)},
                      {QStringLiteral("COME_NAME"), QString::fromUtf8(v.name)},
                      {QStringLiteral("MEMBER_NO"), memberNo},
                      {QStringLiteral("EVENT_NO"), eventNo},
                      {QStringLiteral("RSV_NO"), rsvNo},
                      {QStringLiteral("VIP_YN"), vip.isEmpty() ? QStringLiteral("N") : vip},
                      {QStringLiteral("RSV_GUBUN"), rsvGubun},
                      {QStringLiteral("JIBUL_LOCKER_NO"), locker},
                      {QStringLiteral("JIBUL_LOCKER_SEQ"), qint64(1)},
                      {QStringLiteral("CHARGE_GUBUN"), charge},
                      {QStringLiteral("RATE_GUBUN"), QStringLiteral("00")},
                      {QStringLiteral("GUEST_TYPE"), QString::fromLatin1(v.guestType)},
                      {QStringLiteral("BUSINESS_GUBUN"), business},
                      {QStringLiteral("DETAIL_GUBUN"), dayPart},
                      {QStringLiteral("ROUND_GUBUN"), QStringLiteral("A2")},
                      {QStringLiteral("DOME_GUBUN"), QStringLiteral("1")},
                      {QStringLiteral("SEX_GUBUN"), QString::fromLatin1(v.sex)},
                      {QStringLiteral("CHECKIN_TIME"), QString::fromLatin1(v.checkinTime)},
                      {QStringLiteral("PAY_YN"), QStringLiteral("N")}});

            // the green-fee line, split as every sales line is: S = net + VAT + levies
            const qint64 fee = feeOf(charge);
            const TaxSplit split = taxSplit(fee, kExcise + kEdu + kVillage + kSports);
            d.insert(QStringLiteral("HA020MS"),
                     {{QStringLiteral("SALE_DATE"), date},
                      {QStringLiteral("LOCKER_NO"), locker},
                      {QStringLiteral("LOCKER_SEQ"), qint64(1)},
                      {QStringLiteral("LINE_SEQ"), qint64(1)},
                      {QStringLiteral("COME_COURSE"), course},
                      {QStringLiteral("COME_TIME"), time},
                      {QStringLiteral("MENU_GUBUN"), QStringLiteral("21")},
                      {QStringLiteral("MENU_CODE"), QStringLiteral("2001210100")},
                      {QStringLiteral("MENU_ITEM1"), charge},
                      {QStringLiteral("MENU_ITEM2"), QStringLiteral("00")},
                      {QStringLiteral("MENU_ITEM3"), business},
                      {QStringLiteral("MENU_ITEM4"), QStringLiteral("A2")},
                      {QStringLiteral("MENU_ITEM5"), dayPart},
                      {QStringLiteral("PREPAY_GUBUN"), QStringLiteral("D")},
                      {QStringLiteral("MEMBER_NO"), memberNo},
                      {QStringLiteral("ACCEPT_MEMBER_NO"), eventNo.isEmpty() ? memberNo : eventNo},
                      {QStringLiteral("UNIT_AMT"), fee},
                      {QStringLiteral("SALE_QTY"), qint64(1)},
                      {QStringLiteral("SALE_AMT"), fee},
                      {QStringLiteral("NET_AMT"), split.net},
                      {QStringLiteral("VAT_AMT"), split.vat},
                      {QStringLiteral("EXCISE_AMT"), kExcise},
                      {QStringLiteral("EDU_AMT"), kEdu},
                      {QStringLiteral("VILLAGE_AMT"), kVillage},
                      {QStringLiteral("SPORTS_AMT"), kSports},
                      {QStringLiteral("TOUR_AMT"), qint64(0)},
                      {QStringLiteral("ASSOC_AMT"), qint64(0)}});

            exec(d.db(), QStringLiteral("UPDATE HA200MS SET LOCKER_STAT = 'I' WHERE LOCKER_NO = :L"),
                 {{QStringLiteral("L"), locker}});
        }

        // the team's cart fee as the check-in save writes it
        if (team.carts > 0) {
            QHash<QString, QString> out;
            procs::procHAI010_03().body(d.db(),
                                        {{QStringLiteral("ASALE_DATE"), date},
                                         {QStringLiteral("ACOME_COURSE"), course},
                                         {QStringLiteral("ACOME_TIME"), time},
                                         {QStringLiteral("ACART_CNT"), QString::number(team.carts)},
                                         {QStringLiteral("ACART_DC"), QStringLiteral("0")},
                                         {QStringLiteral("AU_EMP_NO"), demo::kEmpNo}},
                                        out);
            if (!out.value(QStringLiteral("AMSG")).isEmpty())
                throw std::runtime_error(("demo cart fee: " + out.value(QStringLiteral("AMSG"))).toStdString());
        }

        for (int place = 1; place <= team.caddies; ++place)
            d.insert(QStringLiteral("HA011MS"), {{QStringLiteral("POST_DATE"), date},
                                                {QStringLiteral("POST_COURSE"), course},
                                                {QStringLiteral("POST_TIME"), time},
                                                {QStringLiteral("SEQ_NO"), qint64(place)}});
        for (int place = 1; place <= team.carts; ++place)
            d.insert(QStringLiteral("HA012MS"), {{QStringLiteral("POST_DATE"), date},
                                                {QStringLiteral("POST_COURSE"), course},
                                                {QStringLiteral("POST_TIME"), time},
                                                {QStringLiteral("SEQ_NO"), qint64(place)}});
    }
}

}  // namespace resort_db::demo_detail
