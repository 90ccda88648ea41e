// Demo rows of the outlet-sales family: today's bills that the outlets'
// points of sale posted to the lockers of the checked-in teams, written the
// way a point of sale writes them (postOutletBill): breakfast at the lounge,
// the shade house on the course, the golf shop, the golf hotel's "1901"
// counter, and one lounge bill voided at the till.

#include "DemoLoader.h"
#include "OutsideWriters.h"

namespace resort_db::demo_detail {

void loadIA(DemoLoader& d)
{
    const QString date = d.todayText();
    struct Bill {
        const char* outlet;
        const char* bill;
        const char* locker;
        const char* enteredAt;   // hhmmss of the sale
        QList<OutletLine> lines;
    };
    const QList<Bill> bills = {
        // the first team: a stop at the shade house before its settlement
        {"2003", "0001", "106", "082010", {{"2003100001", 8000}, {"2003100002", 6000}}},
        // the members' team
        {"2002", "0001", "101", "064830", {{"2002100003", 15000, 2}, {"2002100001", 7000}}},
        {"2006", "0001", "045", "065205", {{"2006100002", 25000}}},
        {"1901", "0001", "101", "064500", {{"1901100001", 20000}}},
        {"2002", "0002", "102", "065040", {{"2002100002", 9000, 2, 0, 0, true}}},
        {"2003", "0002", "102", "091245", {{"2003100001", 8000}, {"2003100002", 6000, 2, 0, 0, false, true}}},
        // the group event's first team
        {"2003", "0003", "201", "093020", {{"2003100001", 8000, 2}}},
        // the deposit team before it tees off
        {"2002", "0003", "115", "082540", {{"2002100001", 7000, 3}}},
        // signed without a locker: "999" until the desk finds the guest
        {"2002", "0004", "", "093510", {{"2002100003", 15000}, {"2002100002", 9000}}},
        {"1901", "0002", "", "094200", {{"1901100001", 20000}}},
    };
    for (const Bill& b : bills)
        postOutletBill(d.db(), date, QString::fromLatin1(b.outlet), QStringLiteral("01"), QString::fromLatin1(b.bill),
                       b.lines, QString::fromLatin1(b.locker), date + QString::fromLatin1(b.enteredAt));
}

}  // namespace resort_db::demo_detail
