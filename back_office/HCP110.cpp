/*
 * Lays out the printed list of a member's visit notes from one table of three columns. The
 * constructor walks that table once and gives each column a shaded header cell and a bordered
 * detail cell bound to its field. Fields reads the same table, so a column changed there changes
 * the header, the row and the field list together.
 */
#include "HCP110.h"

namespace {

struct Column {
    const char* field;
    const char* title;
    double width;
    Qt::Alignment align;
};

// 700 pixels between the margins
const Column kColumns[] = {
    {"COME_DATE", "내장일자", 90, Qt::AlignHCenter},
    {"CADY_NAME", "배치캐디", 90, Qt::AlignHCenter},
    {"REMARK", "특기사항", 520, Qt::AlignLeft},
};

const QColor kHeaderFill(0xE0, 0xE0, 0xE0);
const QColor kGrid(0x80, 0x80, 0x80);

} // namespace

TfrmHCP110::TfrmHCP110(QObject* parent) : TfrmHZP000(parent)
{
    qrpReport.setTitle(QStringLiteral("일자별 회원특기사항 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("일자별 회원특기사항"));

    ReportBand& head = qrpReport.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = qrpReport.band(QStringLiteral("qrbDetail"));
    const double headTop = 6;
    // The header cells start 6 pixels down and take the rest of the band, so their bottom edge
    // meets the first row.
    const double headHeight = head.height() - headTop;
    const double rowHeight = detail.height();
    double left = 0;
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        head.addShape(QStringLiteral("qrsHead") + field, left, headTop, c.width, headHeight)
            .setPen(Qt::black, 1)
            .setBrush(kHeaderFill);
        head.addLabel(QStringLiteral("qrh") + field, left + 3, headTop, c.width - 6, headHeight,
                      QString::fromUtf8(c.title))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        detail.addShape(QStringLiteral("qrsCell") + field, left, 0, c.width, rowHeight).setPen(kGrid, 1);
        detail.addLabel(QStringLiteral("qrd") + field, left + 4, 0, c.width - 8, rowHeight)
            .setField(field)
            .setAlignment(c.align | Qt::AlignVCenter);
        // The left edge runs 0, 90, 180 and ends at 700, so the widths must add up to the space
        // between the margins.
        left += c.width;
    }
}

TfrmHCP110::~TfrmHCP110() = default;

QStringList TfrmHCP110::Fields()
{
    QStringList out;
    for (const Column& c : kColumns)
        out << QString::fromLatin1(c.field);
    return out;
}
