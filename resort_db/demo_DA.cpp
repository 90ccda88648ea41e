// Demo rows of the hotel stays, written as the hotel front writes them
// (checkInHotelGuest): a member in house whose golf charges go to his room, a
// package guest in house without a golf transfer, and a guest who checked
// out this morning. Rooms are the building value followed by the number.

#include "DemoLoader.h"
#include "OutsideWriters.h"

namespace resort_db::demo_detail {

void loadDA(DemoLoader& d)
{
    const auto day = [&](int offset) { return d.today().addDays(offset).toString(QStringLiteral("yyyyMMdd")); };

    HotelStay member;
    member.upjangCode = QStringLiteral("1001");
    member.building = QStringLiteral("A");
    member.room = QStringLiteral("701");
    member.memberNo = QStringLiteral("0010010001");
    member.memberName = QStringLiteral("김민준");
    member.guestName = QStringLiteral("김민준");
    member.checkinDate = day(-1);
    member.checkoutDate = day(1);
    member.mobileTel = QStringLiteral("010-2345-6789");
    member.golfTransfer = true;
    checkInHotelGuest(d.db(), member);

    HotelStay package;
    package.upjangCode = QStringLiteral("1001");
    package.building = QStringLiteral("B");
    package.room = QStringLiteral("205");
    package.guestName = QStringLiteral("서패키지");
    package.checkinDate = d.todayText();
    package.checkoutDate = day(1);
    package.mobileTel = QStringLiteral("010-3333-4444");
    checkInHotelGuest(d.db(), package);

    HotelStay gone;
    gone.upjangCode = QStringLiteral("1002");
    gone.building = QStringLiteral("C");
    gone.room = QStringLiteral("1203");
    gone.guestName = QStringLiteral("정투숙");
    gone.checkinDate = day(-2);
    gone.checkoutDate = d.todayText();
    gone.mobileTel = QStringLiteral("010-5555-1203");
    gone.inHouse = false;
    gone.golfTransfer = true;
    checkInHotelGuest(d.db(), gone);
}

}  // namespace resort_db::demo_detail
