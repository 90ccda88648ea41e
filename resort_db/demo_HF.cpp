// Demo rows of the course family: the nine holes of "IC" and of "OC".

#include "DemoLoader.h"

#include <array>

namespace resort_db::demo_detail {

// Turns a table of par and yardage into HF010MS rows, one for each course and hole. The hole
// number is not in the table but comes from the position in the list, and the four tee distances
// are worked out from the one yardage.
void loadHF(DemoLoader& d)
{
    struct Hole {
        int par;
        int yds;
    };
    // Keep nine entries per course: a shorter list still compiles, and the holes left out become
    // par 0 with 0 yards.
    const std::pair<const char*, std::array<Hole, 9>> courses[] = {
        {"IC", {{{4, 385}, {5, 520}, {3, 165}, {4, 402}, {4, 371}, {3, 188}, {4, 410}, {5, 545}, {4, 395}}}},
        {"OC", {{{4, 376}, {4, 418}, {3, 152}, {5, 531}, {4, 364}, {4, 399}, {3, 174}, {4, 388}, {5, 512}}}},
    };
    for (const auto& [course, holes] : courses) {
        for (int i = 0; i < 9; ++i) {
            const Hole& h = holes[std::size_t(i)];
            // The first IC hole, 385 yards, gets tees of 405, 385, 360 and 335.
            d.insert(QStringLiteral("HF010MS"), {{QStringLiteral("COURSE_GUBUN"), QString::fromLatin1(course)},
                                                {QStringLiteral("HOLE"), QString::number(i + 1)},
                                                {QStringLiteral("PAR"), qint64(h.par)},
                                                {QStringLiteral("YDS"), qint64(h.yds)},
                                                {QStringLiteral("TEE_YDS1"), qint64(h.yds + 20)},
                                                {QStringLiteral("TEE_YDS2"), qint64(h.yds)},
                                                {QStringLiteral("TEE_YDS3"), qint64(h.yds - 25)},
                                                {QStringLiteral("TEE_YDS4"), qint64(h.yds - 50)}});
        }
    }
}

}  // namespace resort_db::demo_detail
