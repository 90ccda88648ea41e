#pragma once

// Internal: the numbers of the demo's group events, shared by the families
// that refer to them (events, reservations, visits).

#include "DemoLoader.h"

namespace resort_db::demo_detail {

// Event n (1..): "41" + the build day + two digits, ten characters like a
// member number (an event number is also the group's account).
inline QString demoEventNo(const DemoLoader& d, int n)
{
    return QStringLiteral("41") + d.today().toString(QStringLiteral("yyMMdd"))
           + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The past group event (event 4) plays two days in a row of the previous
// month: the first Tuesday from the 9th on, and the Wednesday after.
inline QDate demoPastEventDay(const DemoLoader& d)
{
    const QDate month = d.today().addMonths(-1);
    QDate day(month.year(), month.month(), 9);
    while (day.dayOfWeek() != Qt::Tuesday)
        day = day.addDays(1);
    return day;
}

}  // namespace resort_db::demo_detail
