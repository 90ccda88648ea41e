/*
 * Prints the score rows of a tournament in landscape. The column list is computed, not written
 * out, because both course halves repeat the same ten columns.
 */
#include "HCP090.h"
#include "PlayInquiry.h"
#include <QList>

namespace {

// The first index is the side, as in kSides; the last of the ten entries is the side's total, not
// a hole.
const char* const kHoleFields[2][10] = {
    {"IN_HOLE_1", "IN_HOLE_2", "IN_HOLE_3", "IN_HOLE_4", "IN_HOLE_5", "IN_HOLE_6", "IN_HOLE_7", "IN_HOLE_8",
     "IN_HOLE_9", "IN_HOLE_TOT"},
    {"OUT_HOLE_1", "OUT_HOLE_2", "OUT_HOLE_3", "OUT_HOLE_4", "OUT_HOLE_5", "OUT_HOLE_6", "OUT_HOLE_7", "OUT_HOLE_8",
     "OUT_HOLE_9", "OUT_HOLE_TOT"},
};
const char* const kHoleTitles[9] = {"1홀", "2홀", "3홀", "4홀", "5홀", "6홀", "7홀", "8홀", "9홀"};
const char* const kSides[2] = {"IN COURSE", "OUT COURSE"};

// 1029 pixels between the margins
QList<play::PrintColumn> columns()
{
    QList<play::PrintColumn> c{{"SEQ_NO", "순위", 40}, {"PLAY_NAME", "참가자", 120, Qt::AlignLeft}};
    // Each side takes 9 * 36 + 42 = 366 pixels. With 160 before and 137 after them, the row fills
    // 1029.
    for (int side = 0; side < 2; ++side) {
        for (int hole = 0; hole < 9; ++hole)
            c.append({kHoleFields[side][hole], kHoleTitles[hole], 36, Qt::AlignHCenter, kSides[side]});
        c.append({kHoleFields[side][9], "TOT", 42, Qt::AlignHCenter, kSides[side]});
    }
    c.append({"HOLE_TOT", "TOT", 45});
    c.append({"HANDY", "핸디", 45});
    c.append({"NET", "NET", 47});
    return c;
}

} // namespace

TfrmHCP090::TfrmHCP090(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("대회기록현황"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("대회기록현황"));
    const QList<play::PrintColumn> c = columns();
    // The span only points into the list, so the list is kept in a variable that outlives the
    // call.
    play::AddPrintColumns(qrpReport, std::span<const play::PrintColumn>(c.constData(), size_t(c.size())));
}

TfrmHCP090::~TfrmHCP090() = default;
