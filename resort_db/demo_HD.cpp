// Demo rows of the play records: a few tournaments, past and coming, two of
// them sharing a word so that a name search finds more than one.

#include "DemoLoader.h"

namespace resort_db::demo_detail {

void loadHD(DemoLoader& d)
{
    struct Game {
        const char* name;
        int daysFromToday;
        const char* inCourse;
        const char* outCourse;
    };
    const Game games[] = {
        {"하늬배 회원친선 골프대회", -45, "IC", "OC"},
        {"하늬배 시니어 챔피언십", -10, "OC", "IC"},
        {"봄맞이 부부 골프대회", 20, "IC", "OC"},
    };
    for (const Game& g : games)
        d.insert(QStringLiteral("HD030MS"),
                 {{QStringLiteral("GAME_NAME"), QString::fromUtf8(g.name)},
                  {QStringLiteral("GAME_DATE"), d.today().addDays(g.daysFromToday).toString(QStringLiteral("yyyyMMdd"))},
                  {QStringLiteral("IN_COURSE_GUBUN"), QString::fromLatin1(g.inCourse)},
                  {QStringLiteral("OUT_COURSE_GUBUN"), QString::fromLatin1(g.outCourse)}});
}

}  // namespace resort_db::demo_detail
