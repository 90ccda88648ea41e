// Demo rows of the weeks before the past week: the days of the previous
// month and of this month up to the past week (the families of the days
// write that one), each played by a few teams at the desk through the
// stand-in's procedures and the outside writers in the screens' order,
// settled and paid in cash, closed at night and closed for good by the
// accounting system the night after. Over them every kind the statistics
// tell apart turns up: members of every class and visitors without
// membership, every team make-up and single players, both sexes, 18 and 9
// holes, the three day parts, weekdays, weekends and a holiday, carts,
// rentals, the outlets' bills before and after noon (one voided), a group
// event on two days. One idle day has only a no-show and a cancellation;
// the caddie postings' days stay as demo_posts.cpp writes them.

#include "DemoEvents.h"
#include "DemoTeams.h"
#include "OutsideWriters.h"

#include <QSet>
#include <QTime>

#include <algorithm>

namespace resort_db::demo_detail {

namespace {

// The active members, in the order they take their turns (their own charge kinds).
struct Regular {
    const char* memberNo;
    const char* name;
    const char* charge;
    const char* sex;
};
const Regular kRegulars[] = {
    {"0010010001", "김민준", "00", "1"}, {"0010010002", "김서연", "01", "2"}, {"1020030001", "김민준", "03", "1"},
    {"0010010003", "김하준", "01", "1"}, {"0010050001", "박지호", "00", "1"}, {"1020040001", "이도윤", "02", "1"},
    {"0010010004", "김지우", "01", "2"}, {"0010080001", "윤서준", "05", "1"}, {"0010070001", "정하은", "00", "2"},
};

// The make-ups the teams come in, in turn: members + visitors without
// membership. Any three in a row (a day's teams) need at most nine members,
// so a day never runs out of them.
struct MakeUp {
    int members;
    int guests;
};
const MakeUp kMakeUps[] = {{0, 4}, {2, 2}, {1, 3}, {3, 0}, {0, 3}, {2, 1}, {4, 0},
                           {0, 2}, {1, 2}, {3, 1}, {0, 1}, {2, 0}, {0, 4}, {1, 0}};

// The charge kinds of teams without members, in turn ("88" only early in the morning).
const char* const kGuestCharges[] = {"10", "10", "88", "10", "40", "10", "04"};

const char* const kSurnames[] = {"강", "고", "구", "권", "나", "남", "노", "류", "문", "민", "박", "배", "백",
                                 "서", "성", "손", "송", "신", "안", "양", "오", "우", "유", "윤", "이", "임",
                                 "장", "전", "정", "조", "주", "진", "차", "최", "한", "허", "홍", "황", "김"};
const char* const kMen[] = {"민수", "지훈", "현우", "도현", "성민", "준호", "태윤", "영재", "상철", "동욱", "재원", "승우"};
const char* const kWomen[] = {"서윤", "지민", "수아", "예린", "하린", "유진", "은비", "소영"};

const char* const kRentals[] = {"2001230001", "2001230002", "2001230003", "2001230004", "2001230005"};

const QString kCloserIp = QStringLiteral("192.168.10.11");

template <typename T, std::size_t N>
constexpr int count(const T (&)[N])
{
    return int(N);
}

QString dateText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

// "yyyymmddhhmmss" of `minutes` after the tee time of `timeIndex` (negative: before).
QString stampAt(const QDate& day, int timeIndex, int minutes)
{
    const QTime tee = QTime::fromString(demoTeeTime(timeIndex), QStringLiteral("HHmm"));
    return dateText(day) + tee.addSecs(minutes * 60).toString(QStringLiteral("HHmmss"));
}

// What goes on from one day to the next: whose turn it is.
struct Season {
    int team = 0;     // the make-up's turn
    int guest = 0;    // names and sexes of the visitors without membership
    int member = 0;   // the members' turn
    int rental = 0;
    int guestTeam = 0;   // the charge kind's turn of the teams without members
};

// The lockers of one day: men from "301", women from "081".
struct Lockers {
    int man = 301;
    int woman = 81;
    QString next(const QString& sex)
    {
        return QStringLiteral("%1").arg(sex == QLatin1String("2") ? woman++ : man++, 3, 10, QLatin1Char('0'));
    }
};

DeskPlayer guest(Season& s, Lockers& lockers, const char* charge, const char* guestType)
{
    const int n = s.guest++;
    const bool woman = n % 3 == 2;
    DeskPlayer p;
    p.sex = woman ? QStringLiteral("2") : QStringLiteral("1");
    p.name = QString::fromUtf8(kSurnames[n % count(kSurnames)])
             + QString::fromUtf8(woman ? kWomen[(n / 3) % count(kWomen)] : kMen[(n / 2 + n) % count(kMen)]);
    p.locker = lockers.next(p.sex);
    p.charge = QString::fromLatin1(charge);
    p.guestType = QString::fromLatin1(guestType);
    // now and then a senior without membership, on the seniors' discount
    if (p.charge == QLatin1String("10") && n % 9 == 4)
        p.rate = QStringLiteral("01");
    return p;
}

// A team of the make-up whose turn it is, members first (the first of them
// books); `holiday` a team of the holiday's own make-up, its members full or
// associate ones ("00", "01": the member results count their visits).
DeskTeam regularTeam(Season& s, Lockers& lockers, QSet<int>& playing, const QString& course, int timeIndex,
                     const MakeUp* holiday = nullptr)
{
    const int turn = s.team++;
    const MakeUp m = holiday ? *holiday : kMakeUps[turn % count(kMakeUps)];
    const auto available = [&](int k) {
        const Regular& r = kRegulars[k % count(kRegulars)];
        return !playing.contains(k % count(kRegulars))
               && (!holiday || qstrcmp(r.charge, "00") == 0 || qstrcmp(r.charge, "01") == 0);
    };
    DeskTeam t;
    t.course = course;
    t.timeIndex = timeIndex;
    t.round = timeIndex >= 78 ? QStringLiteral("A1") : QStringLiteral("A2");   // nine holes at dusk
    for (int i = 0; i < m.members; ++i) {
        int k = s.member;
        while (!available(k))
            if (++k - s.member > count(kRegulars))
                throw SqlError(QStringLiteral("데모: 하루에 회원이 모자랍니다"));
        s.member = k + 1;
        playing.insert(k % count(kRegulars));
        const Regular& r = kRegulars[k % count(kRegulars)];
        DeskPlayer p;
        p.name = QString::fromUtf8(r.name);
        p.memberNo = QString::fromLatin1(r.memberNo);
        p.charge = QString::fromLatin1(r.charge);
        p.guestType = QStringLiteral("100");
        p.sex = QString::fromLatin1(r.sex);
        p.locker = lockers.next(p.sex);
        t.players << p;
    }
    for (int i = 0; i < m.guests; ++i) {
        if (m.members > 0)   // the members' companions, or guests on their own kind
            t.players << (turn % 2 == 0 ? guest(s, lockers, "95", "310") : guest(s, lockers, "10", "200"));
        else {
            const char* charge = kGuestCharges[s.guestTeam % count(kGuestCharges)];
            if (qstrcmp(charge, "88") == 0 && timeIndex >= 10)
                charge = "10";
            t.players << guest(s, lockers, charge, qstrcmp(charge, "04") == 0 ? "100" : "200");
        }
    }
    if (m.members == 0)
        ++s.guestTeam;
    const int size = int(t.players.size());
    t.carts = size >= 4 && t.round == QLatin1String("A2") ? 2 : size >= 2 ? 1 : 0;
    if (turn % 3 == 1)
        t.rental = QString::fromLatin1(kRentals[s.rental++ % count(kRentals)]);
    return t;
}

DeskTeam eventTeam(DemoLoader& d, Season& s, Lockers& lockers, int timeIndex)
{
    DeskTeam t;
    t.course = QStringLiteral("OC");
    t.timeIndex = timeIndex;
    t.eventNo = demoEventNo(d, 4);
    for (int i = 0; i < 4; ++i)
        t.players << guest(s, lockers, "20", "310");
    t.carts = 2;
    return t;
}

// One outlet bill of a day, charged to a player's locker.
struct Bill {
    QString outlet;
    QString locker;   // the player who signed
    QString enteredAt;
    QList<OutletLine> lines;
    QString pos = QStringLiteral("01");
};

void closeDay(DemoLoader& d, const QDate& day, bool accounted)
{
    const QString date = dateText(day);
    d.setClock(date + QStringLiteral("223000"));
    for (const char* name : {"PR_HBI010_03", "PR_HBI010_01"}) {
        const QString refusal = callDemoProcedure(d, QString::fromLatin1(name),
                                                  {{QStringLiteral("ASALE_DATE"), date},
                                                   {QStringLiteral("AU_EMP_NO"), demo::kEmpNo},
                                                   {QStringLiteral("AU_IP"), kCloserIp}})
                                    .value(QStringLiteral("AERR_MSG"));
        if (!refusal.isEmpty())
            throw SqlError(QStringLiteral("데모 %1 %2: %3").arg(QString::fromLatin1(name), date, refusal));
    }
    if (accounted) {
        d.setClock(dateText(day.addDays(1)) + QStringLiteral("020000"));
        accountingCloseGolfDay(d.db(), date);
    }
}

// A booking of the reservation system that never came to the desk.
void bookAside(DemoLoader& d, const QDate& day, const char* status, const char* course, int timeIndex, const Regular* member,
               const char* guestName)
{
    Booking b;
    b.comeDate = dateText(day);
    b.courseCode = QString::fromLatin1(course);
    b.comeTime = demoTeeTime(timeIndex);
    b.statusCode = QString::fromLatin1(status);
    b.rateGubun = QStringLiteral("00");
    b.rsvWay = QStringLiteral("1");
    b.personCnt = 4;
    if (member) {
        b.rsvGubun = QStringLiteral("01");
        b.memberNo = QString::fromLatin1(member->memberNo);
        b.acceptNo = b.memberNo;
        b.guestType = QStringLiteral("100");
        b.chargeGubun = QString::fromLatin1(member->charge);
        b.guestName = QString::fromUtf8(member->name);
    } else {
        b.rsvGubun = QStringLiteral("02");
        b.guestType = QStringLiteral("200");
        b.chargeGubun = QStringLiteral("10");
        b.guestName = QString::fromUtf8(guestName);
    }
    b.acceptName = b.guestName;
    bookReservation(d.db(), b);
}

// The idle day: nobody came; the no-show and the cancellation are all it has.
void idleDay(DemoLoader& d, const QDate& day)
{
    d.setClock(dateText(day.addDays(-4)) + QStringLiteral("100000"));
    bookAside(d, day, "NS", "IC", 6, &kRegulars[7], nullptr);
    bookAside(d, day, "RC", "OC", 12, nullptr, "표취소");
    closeDay(d, day, false);
}

// One played day: the teams booked, checked in before their tee times, the
// outlets' bills on their lockers, each team settled after its round; the
// day closed at night and by the accounting system the night after.
void playedDay(DemoLoader& d, const QDate& day, int dayNo, bool weekend, bool holiday, bool eventDay, bool voidOne,
               Season& s)
{
    const QString date = dateText(day);
    const int v = dayNo % 4;   // the tee times move a little from day to day
    Lockers lockers;
    QSet<int> playing;
    QList<DeskTeam> teams;
    const auto regular = [&](const char* course, int timeIndex) {
        teams << regularTeam(s, lockers, playing, QString::fromLatin1(course), timeIndex + v);
    };
    if (eventDay) {
        regular("IC", 2);
        teams << eventTeam(d, s, lockers, 20 + v) << eventTeam(d, s, lockers, 21 + v);
    } else if (holiday) {
        // full and associate members with their guests in every part of the day
        static const MakeUp families[] = {{2, 2}, {2, 1}, {1, 2}};
        teams << regularTeam(s, lockers, playing, QStringLiteral("IC"), 2 + v, &families[0])
              << regularTeam(s, lockers, playing, QStringLiteral("OC"), 55 + v, &families[1])
              << regularTeam(s, lockers, playing, QStringLiteral("IC"), 79 + v, &families[2]);
    } else if (weekend) {
        regular("IC", 2);
        regular("OC", 55);
        regular("IC", 79);
    } else if (dayNo % 2 == 0) {
        regular("IC", 2);
        regular("OC", 52);
    } else {
        regular("OC", 9);
        regular("IC", 79);
    }
    std::stable_sort(teams.begin(), teams.end(),
                     [](const DeskTeam& a, const DeskTeam& b) { return a.timeIndex < b.timeIndex; });

    d.setClock(dateText(day.addDays(-3)) + QStringLiteral("100000"));
    QStringList rsvNos;
    for (const DeskTeam& t : teams)
        rsvNos << bookDeskTeam(d, date, t);
    if (day.dayOfWeek() == Qt::Saturday)
        bookAside(d, day, "RC", "OC", 30, nullptr, "주취소");
    if (day.dayOfWeek() == Qt::Sunday)
        bookAside(d, day, "NS", "IC", 33, &kRegulars[4], nullptr);

    for (int i = 0; i < teams.size(); ++i) {
        d.setClock(stampAt(day, teams.at(i).timeIndex, -35));
        checkInAtDesk(d, date, teams.at(i), rsvNos.at(i), false);
    }

    // the shade houses on the course, the lounge after a round, the golf shop
    // and the golf hotel before one, the entrance counter at the door
    QList<Bill> bills;
    static const char* const shades[] = {"2003", "2004", "2005"};
    for (int i = 0; i < teams.size(); ++i) {
        const DeskTeam& t = teams.at(i);
        const qint64 size = t.players.size();
        const QString shade = QString::fromLatin1(shades[(dayNo + i) % 3]);
        QList<OutletLine> lines;
        if (shade == QLatin1String("2003"))
            lines = {{QStringLiteral("2003100001"), 8000, qMax<qint64>(1, size / 2)}, {QStringLiteral("2003100002"), 6000}};
        else if (shade == QLatin1String("2004"))
            lines = {{QStringLiteral("2004100001"), 5000, size}};
        else
            lines = {{QStringLiteral("2005100001"), 6000, size}};
        bills << Bill{shade, t.players.first().locker, stampAt(day, t.timeIndex, t.round == QLatin1String("A1") ? 60 : 110),
                      lines};
    }
    // the first team's lounge bill falls before noon, the second's after
    const DeskTeam& lounge = teams.at(dayNo % 2);
    bills << Bill{QStringLiteral("2002"), lounge.players.first().locker, stampAt(day, lounge.timeIndex, 320),
                  {{QStringLiteral("2002100002"), 9000, qint64(lounge.players.size())}, {QStringLiteral("2002100003"), 15000}}};
    if (voidOne)   // a second round of the lounge, taken back at the till
        bills << Bill{QStringLiteral("2002"), teams.first().players.first().locker, stampAt(day, teams.first().timeIndex, 325),
                      {{QStringLiteral("2002100002"), 9000, 2, 0, 0, true}}};
    if (weekend) {
        const DeskTeam& second = teams.at(1);
        bills << Bill{QStringLiteral("2006"), second.players.last().locker, stampAt(day, second.timeIndex, -20),
                      {{QStringLiteral("2006100001"), 60000}}};
        bills << Bill{QStringLiteral("1901"), second.players.first().locker, stampAt(day, second.timeIndex, -30),
                      {{QStringLiteral("1901100001"), 20000, qint64(second.players.size())}}};
    } else {
        const DeskTeam& last = teams.last();
        // the golf shop's till by the course, whose bills keep the golf side's code
        bills << Bill{QStringLiteral("2006"), last.players.last().locker, stampAt(day, last.timeIndex, -25),
                      {{QStringLiteral("2006100002"), 25000}}, QStringLiteral("02")};
        if (dayNo % 3 == 0)
            bills << Bill{QStringLiteral("7901"), last.players.first().locker, stampAt(day, last.timeIndex, -30),
                          {{QStringLiteral("7901100001"), 10000, qint64(last.players.size())}}};
    }
    QHash<QString, int> billNos;
    for (const Bill& b : bills)
        postOutletBill(d.db(), date, b.outlet, b.pos,
                       QStringLiteral("%1").arg(++billNos[b.outlet + b.pos], 4, 10, QLatin1Char('0')), b.lines, b.locker,
                       b.enteredAt);

    // each team pays in cash at the desk after its round (nine holes: sooner)
    for (int i = 0; i < teams.size(); ++i) {
        const DeskTeam& t = teams.at(i);
        d.setClock(stampAt(day, t.timeIndex, t.round == QLatin1String("A1") ? 170 : 340));
        settleTeamAtDesk(d, date, t.course, demoTeeTime(t.timeIndex), i + 1, {});
    }
    closeDay(d, day, true);
}

}  // namespace

void loadPlayedWeeks(DemoLoader& d)
{
    const QDate month = d.today().addMonths(-1);
    const QDate first(month.year(), month.month(), 1);
    const QDate last = d.today().addDays(-8);   // the past week is demo_days.cpp's and demo_HC.cpp's
    const QList<QDate> posted = demoPostingDays(d.today());

    QSet<QString> holidays;
    {
        QSqlQuery q = exec(d.db(), QStringLiteral("SELECT CALN_DATE FROM ZX020MS WHERE HOLIDAY_YN = 'Y' AND CALN_DATE <= :D"),
                           {{QStringLiteral("D"), dateText(last)}});
        while (q.next())
            holidays.insert(q.value(0).toString());
    }
    QList<QDate> days;
    bool anyHoliday = false;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (posted.contains(day))
            continue;
        days << day;
        anyHoliday = anyHoliday || holidays.contains(dateText(day));
    }
    // a holiday among them, else the last one before them (the calendar starts a year back)
    for (QDate before = first.addDays(-1); !anyHoliday && before.year() >= first.year() - 1; before = before.addDays(-1)) {
        if (holidays.contains(dateText(before)) && !posted.contains(before)) {
            days.prepend(before);
            anyHoliday = true;
        }
    }
    // the idle day: the last Monday of them that is no holiday
    QDate idle;
    for (const QDate& day : std::as_const(days))
        if (day.dayOfWeek() == Qt::Monday && !holidays.contains(dateText(day)))
            idle = day;
    const QDate eventDay = demoPastEventDay(d);

    d.clearClock();   // the reservation system prepared the sheets long before
    for (const QDate& day : std::as_const(days))
        prepareTeeSheet(d.db(), dateText(day));

    Season season;
    bool voided = false;
    int dayNo = 0;
    for (const QDate& day : std::as_const(days)) {
        if (day == idle) {
            idleDay(d, day);
            continue;
        }
        const bool holiday = holidays.contains(dateText(day));
        const bool weekend = holiday || day.dayOfWeek() >= Qt::Saturday;
        const bool voidOne = weekend && !voided;
        voided = voided || voidOne;
        playedDay(d, day, dayNo++, weekend, holiday, day == eventDay || day == eventDay.addDays(1), voidOne, season);
    }
    d.clearClock();
}

}  // namespace resort_db::demo_detail
