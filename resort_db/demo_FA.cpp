// Demo rows of the events family: the sales staff, four groups with their
// events (one confirmed for today with golf remarks, one not yet confirmed
// for tomorrow, one cancelled, one played on two days of last month) and
// each event's group account in BB010MS.
// The check-in's event checks tell the first three apart.

#include "DemoEvents.h"

namespace resort_db::demo_detail {

void loadFA(DemoLoader& d)
{
    const auto dateText = [](const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); };

    const std::pair<const char*, const char*> staff[] = {
        {"S1001", "박영업"},
        {"S1002", "최대응"},
        {"S1003", "정세일"},
    };
    for (const auto& [no, name] : staff)
        d.insert(QStringLiteral("AD010MS"), {{QStringLiteral("SALES_EMP_NO"), QString::fromUtf8(no)},
                                            {QStringLiteral("SALES_EMP_NAME"), QString::fromUtf8(name)}});

    struct Event {
        const char* group;
        const char* groupName;
        const char* eventName;
        int fromDays;        // first and last day, relative to today
        int toDays;
        const char* contract;
        const char* facing;
        int confirmDays;     // 0: not confirmed
        int cancelDays;      // 0: not cancelled
        const char* golfRemarks;  // empty: no golf part
    };
    const int pastEvent = int(d.today().daysTo(demoPastEventDay(d)));
    const Event events[] = {
        {"4000000001", "하늬산악회", "하늬산악회 정기라운딩", 0, 0, "S1001", "S1002", -7, 0,
         "단체사진 촬영 (1번홀 티잉그라운드), 시상식 18:30 연회장"},
        {"4000000002", "미래상사", "미래상사 친선골프", 1, 1, "S1003", "S1002", 0, 0, ""},
        {"4000000003", "하늬동문회", "하늬동문회 골프모임", 0, 0, "S1001", "", -10, -2, "취소: 일정 변경"},
        {"4000000004", "하늬상공회", "하늬상공회 회원친선대회", pastEvent, pastEvent + 1, "S1003", "S1001",
         pastEvent - 14, 0, ""},
    };
    const QString farFuture = dateText(d.today().addYears(20));
    // the group accounts share one membership account: the first eight characters
    d.insert(QStringLiteral("AA010MS"), {{QStringLiteral("MEMBER_NO"), demoEventNo(d, 1).left(8)}});
    int n = 0;
    for (const Event& e : events) {
        const QString eventNo = demoEventNo(d, ++n);
        const QString groupName = QString::fromUtf8(e.groupName);
        d.insert(QStringLiteral("BA040MS"), {{QStringLiteral("MEMBER_NO"), QString::fromUtf8(e.group)},
                                            {QStringLiteral("MEMBER_NAME"), groupName}});
        d.insert(QStringLiteral("FA010MS"),
                 {{QStringLiteral("EVENT_NO"), eventNo},
                  {QStringLiteral("EVENT_NAME"), QString::fromUtf8(e.eventName)},
                  {QStringLiteral("DATE_FROM"), dateText(d.today().addDays(e.fromDays))},
                  {QStringLiteral("DATE_TO"), dateText(d.today().addDays(e.toDays))},
                  {QStringLiteral("MEMBER_NO"), QString::fromUtf8(e.group)},
                  {QStringLiteral("EMP_CONTRACT_NO"), QString::fromUtf8(e.contract)},
                  {QStringLiteral("EMP_FACING_NO"), QString::fromUtf8(e.facing)},
                  {QStringLiteral("CONFIRM_DATE"), e.confirmDays ? dateText(d.today().addDays(e.confirmDays)) : QString()},
                  {QStringLiteral("CANCEL_DATE"), e.cancelDays ? dateText(d.today().addDays(e.cancelDays)) : QString()}});
        if (*e.golfRemarks)
            d.insert(QStringLiteral("FA010HH"), {{QStringLiteral("EVENT_NO"), eventNo},
                                                {QStringLiteral("GOLF_REMARKS"), QString::fromUtf8(e.golfRemarks)}});
        // the event number is the group's account: charges to the group land on it
        d.insert(QStringLiteral("BB010MS"), {{QStringLiteral("MEMBER_NO"), eventNo},
                                            {QStringLiteral("MEMBER_NAME"), groupName},
                                            {QStringLiteral("USE_DATE_TO"), farFuture}});
    }
}

}  // namespace resort_db::demo_detail
