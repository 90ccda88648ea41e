// Demo rows of the hotel family: the room buildings of the hotel outlets.
// (Reservation deposits in DZ030MS come with the reservations.)

#include "DemoLoader.h"

namespace resort_db::demo_detail {

void loadDZ(DemoLoader& d)
{
    struct Building {
        const char* outlet;
        const char* dong;
        const char* existRoom;
        const char* name;
    };
    const Building buildings[] = {
        {"1001", "A", "Y", "본관"},
        {"1001", "B", "Y", "별관"},
        {"1001", "L", "N", "로비"},
        {"1002", "C", "Y", "콘도"},
    };
    for (const Building& b : buildings)
        d.insert(QStringLiteral("DZ021MS"), {{QStringLiteral("UPJANG_CODE"), QString::fromLatin1(b.outlet)},
                                            {QStringLiteral("DONG_GUBUN"), QString::fromLatin1(b.dong)},
                                            {QStringLiteral("EXIST_ROOM"), QString::fromLatin1(b.existRoom)},
                                            {QStringLiteral("DONG_NAME"), QString::fromUtf8(b.name)}});
}

}  // namespace resort_db::demo_detail
