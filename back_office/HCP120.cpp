/*
 * Lays out the accident list, in which one record takes three printed lines. A single table of
 * cells gives the place, caption and field of each cell, and the constructor turns it into both
 * the column header and the detail band, so the two keep the same shape at different line heights.
 * Cells without a field are fixed captions for the victim's and the offender's side. Fields reads
 * the same table but leaves those captions out.
 */
#include "HCP120.h"

namespace {

// The left edge is absolute, not summed from the widths before it: widening a cell means moving
// the cells to its right on that line and shrinking one of them, so that the line still ends at
// 1029. On the last line the companions start at 780, 863 and 946, and 946 + 83 gives 1029.
struct Cell {
    const char* field;   // nullptr: the side's caption cell
    const char* title;
    double left;
    double width;
    int line;            // 0..2; the sequence number spans all three
    Qt::Alignment align;
};

constexpr double kLine = 18;         // a header line
constexpr double kDetailLine = 28;   // a record's line: two lines of its text
constexpr int kLines = 3;
constexpr double kHeadTop = 6;

// 1029 pixels between the margins; every line ends at the right margin.
const Cell kCells[] = {
    {"SEQ_NO", "순번", 0, 40, -1, Qt::AlignHCenter},
    {"TROB_NAME", "사 고 명", 40, 140, 0, Qt::AlignLeft},
    {"TROB_COURSE_NAME", "사고코스", 180, 55, 0, Qt::AlignHCenter},
    {"TROB_TIME", "사고시간", 235, 55, 0, Qt::AlignHCenter},
    {nullptr, "피 해 자", 290, 50, 0, Qt::AlignHCenter},
    {"LOSS_NAME", "피해자명", 340, 70, 0, Qt::AlignHCenter},
    {"LOSS_ID_NO", "주민번호", 410, 105, 0, Qt::AlignHCenter},
    {"LOSS_JOB", "직업", 515, 65, 0, Qt::AlignHCenter},
    {"LOSS_TEL_NO", "연락처", 580, 100, 0, Qt::AlignHCenter},
    {"LOSS_ADDRESS", "주    소", 680, 349, 0, Qt::AlignLeft},
    {"TROB_HOLE", "사 고 홀", 40, 50, 1, Qt::AlignHCenter},
    {"TROB_PLACE", "사고장소", 90, 145, 1, Qt::AlignLeft},
    {"CADY_NAME", "배치캐디", 235, 55, 1, Qt::AlignHCenter},
    {nullptr, "가 해 자", 290, 50, 1, Qt::AlignHCenter},
    {"OFFENSE_NAME", "가해자명", 340, 70, 1, Qt::AlignHCenter},
    {"OFFENSE_ID_NO", "주민번호", 410, 105, 1, Qt::AlignHCenter},
    {"OFFENSE_JOB", "직업", 515, 65, 1, Qt::AlignHCenter},
    {"OFFENSE_TEL_NO", "연락처", 580, 100, 1, Qt::AlignHCenter},
    {"OFFENSE_ADDRESS", "주    소", 680, 349, 1, Qt::AlignLeft},
    {"TROB_REMARK", "사건개요", 40, 290, 2, Qt::AlignLeft},
    {"TROB_INJURY", "부상부위", 330, 145, 2, Qt::AlignLeft},
    {"TROB_AFTER", "조치사항", 475, 305, 2, Qt::AlignLeft},
    {"COME_NAME1", "동반자1", 780, 83, 2, Qt::AlignHCenter},
    {"COME_NAME2", "동반자2", 863, 83, 2, Qt::AlignHCenter},
    {"COME_NAME3", "동반자3", 946, 83, 2, Qt::AlignHCenter},
};

const QColor kHeaderFill(0xE0, 0xE0, 0xE0);
const QColor kGrid(0x80, 0x80, 0x80);

// "피 해 자" -> "Loss", "가 해 자" -> "Offense": the side cells' names.
QString sideName(const Cell& c)
{
    return c.line == 0 ? QStringLiteral("Loss") : QStringLiteral("Offense");
}

} // namespace

TfrmHCP120::TfrmHCP120(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("골프사고기록현황 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("골프사고기록현황"));

    ReportBand& head = qrpReport.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = qrpReport.band(QStringLiteral("qrbDetail"));
    // Three header lines of 18 below the top gap of 6, and 2 pixels at the bottom: 62 in all.
    head.setHeight(kHeadTop + kLines * kLine + 2);
    head.setFont(ReportFont::pixels(QStringLiteral("굴림"), 11));
    // Three lines of 28 plus the gap make 87.
    detail.setHeight(kLines * kDetailLine + 3);   // a gap between two accidents
    // the small type and the wrap keep long places, addresses and accounts in their cells
    detail.setFont(ReportFont::pixels(QStringLiteral("굴림"), 11));

    for (const Cell& c : kCells) {
        const bool whole = c.line < 0;
        const double top = whole ? 0 : c.line * kLine;
        const double height = whole ? kLines * kLine : kLine;
        const double detailTop = whole ? 0 : c.line * kDetailLine;
        const double detailHeight = whole ? kLines * kDetailLine : kDetailLine;
        // Both caption cells lack a field, so the side in the name keeps their header items apart:
        // GroupLoss and GroupOffense.
        const QString name = c.field ? QString::fromLatin1(c.field) : QStringLiteral("Group") + sideName(c);
        const QString title = QString::fromUtf8(c.title);

        head.addShape(QStringLiteral("qrsHead") + name, c.left, kHeadTop + top, c.width, height)
            .setPen(Qt::black, 1)
            .setBrush(kHeaderFill);
        head.addLabel(QStringLiteral("qrh") + name, c.left + 3, kHeadTop + top, c.width - 6, height, title)
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

        if (c.field) {
            detail.addShape(QStringLiteral("qrsCell") + name, c.left, detailTop, c.width, detailHeight).setPen(kGrid, 1);
            // The text box is 26 high, one pixel inside the cell at top and bottom, which leaves
            // room for two wrapped lines of the 11 pixel type.
            detail.addLabel(QStringLiteral("qrd") + name, c.left + 3, detailTop + 1, c.width - 6, detailHeight - 2)
                .setField(name)
                .setWordWrap(true)
                .setAlignment(c.align | Qt::AlignVCenter);
        } else {
            // the side of the line, so that a record reads without the header
            detail.addShape(QStringLiteral("qrsSide") + sideName(c), c.left, detailTop, c.width, detailHeight)
                .setPen(kGrid, 1)
                .setBrush(kHeaderFill);
            detail.addLabel(QStringLiteral("qrlSide") + sideName(c), c.left + 2, detailTop, c.width - 4, detailHeight, title)
                .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        }
    }
}

TfrmHCP120::~TfrmHCP120() = default;

QStringList TfrmHCP120::Fields()
{
    // The table is kept in line order, so the result is too: 23 names from 25 cells, SEQ_NO first.
    QStringList out;
    for (const Cell& c : kCells)
        if (c.field)
            out << QString::fromLatin1(c.field);
    return out;
}
