#include "HCP120.h"

namespace {

struct Cell {
    const char* field;   // nullptr: the side's caption cell
    const char* title;
    double left;
    double width;
    int line;            // 0..2; the sequence number spans all three
    Qt::Alignment align;
};

constexpr double kLine = 18;
constexpr int kLines = 3;
constexpr double kHeadTop = 6;

// 1029 pixels between the margins; every line ends at the right margin.
const Cell kCells[] = {
    {"SEQ_NO", "순번", 0, 40, -1, Qt::AlignHCenter},
    {"TROB_NAME", "사 고 명", 40, 160, 0, Qt::AlignLeft},
    {"TROB_COURSE_NAME", "사고코스", 200, 70, 0, Qt::AlignHCenter},
    {"TROB_TIME", "사고시간", 270, 60, 0, Qt::AlignHCenter},
    {nullptr, "피 해 자", 330, 50, 0, Qt::AlignHCenter},
    {"LOSS_NAME", "피해자명", 380, 80, 0, Qt::AlignHCenter},
    {"LOSS_ID_NO", "주민번호", 460, 110, 0, Qt::AlignHCenter},
    {"LOSS_JOB", "직업", 570, 80, 0, Qt::AlignHCenter},
    {"LOSS_TEL_NO", "연락처", 650, 110, 0, Qt::AlignHCenter},
    {"LOSS_ADDRESS", "주    소", 760, 269, 0, Qt::AlignLeft},
    {"TROB_HOLE", "사 고 홀", 40, 160, 1, Qt::AlignLeft},
    {"TROB_PLACE", "사고장소", 200, 70, 1, Qt::AlignHCenter},
    {"CADY_NAME", "배치캐디", 270, 60, 1, Qt::AlignHCenter},
    {nullptr, "가 해 자", 330, 50, 1, Qt::AlignHCenter},
    {"OFFENSE_NAME", "가해자명", 380, 80, 1, Qt::AlignHCenter},
    {"OFFENSE_ID_NO", "주민번호", 460, 110, 1, Qt::AlignHCenter},
    {"OFFENSE_JOB", "직업", 570, 80, 1, Qt::AlignHCenter},
    {"OFFENSE_TEL_NO", "연락처", 650, 110, 1, Qt::AlignHCenter},
    {"OFFENSE_ADDRESS", "주    소", 760, 269, 1, Qt::AlignLeft},
    {"TROB_REMARK", "사건개요", 40, 290, 2, Qt::AlignLeft},
    {"TROB_INJURY", "부상부위", 330, 130, 2, Qt::AlignLeft},
    {"TROB_AFTER", "조치사항", 460, 300, 2, Qt::AlignLeft},
    {"COME_NAME1", "동반자1", 760, 90, 2, Qt::AlignHCenter},
    {"COME_NAME2", "동반자2", 850, 90, 2, Qt::AlignHCenter},
    {"COME_NAME3", "동반자3", 940, 89, 2, Qt::AlignHCenter},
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
    head.setHeight(kHeadTop + kLines * kLine + 2);
    detail.setHeight(kLines * kLine + 3);   // a gap between two accidents

    for (const Cell& c : kCells) {
        const bool whole = c.line < 0;
        const double top = whole ? 0 : c.line * kLine;
        const double height = whole ? kLines * kLine : kLine;
        const QString name = c.field ? QString::fromLatin1(c.field) : QStringLiteral("Group") + sideName(c);
        const QString title = QString::fromUtf8(c.title);

        head.addShape(QStringLiteral("qrsHead") + name, c.left, kHeadTop + top, c.width, height)
            .setPen(Qt::black, 1)
            .setBrush(kHeaderFill);
        head.addLabel(QStringLiteral("qrh") + name, c.left + 3, kHeadTop + top, c.width - 6, height, title)
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

        if (c.field) {
            detail.addShape(QStringLiteral("qrsCell") + name, c.left, top, c.width, height).setPen(kGrid, 1);
            detail.addLabel(QStringLiteral("qrd") + name, c.left + 3, top, c.width - 6, height)
                .setField(name)
                .setAlignment(c.align | Qt::AlignVCenter);
        } else {
            // the side of the line, so that a record reads without the header
            detail.addShape(QStringLiteral("qrsSide") + sideName(c), c.left, top, c.width, height)
                .setPen(kGrid, 1)
                .setBrush(kHeaderFill);
            detail.addLabel(QStringLiteral("qrlSide") + sideName(c), c.left + 3, top, c.width - 6, height, title)
                .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        }
    }
}

TfrmHCP120::~TfrmHCP120() = default;

QStringList TfrmHCP120::Fields()
{
    QStringList out;
    for (const Cell& c : kCells)
        if (c.field)
            out << QString::fromLatin1(c.field);
    return out;
}
