/*
 * Lays out the day prints from a table of columns and builds the visit print with it.
 * AddDayPrintColumns turns each table entry into a boxed title in the header band and a boxed
 * field label in the detail band, with one group title over neighbours that share it. The
 * constructor sets the report's titles, makes a table of two fixed columns plus three per place
 * and hands it over in one call, because the heights depend on the whole table.
 */
#include "HAP050.h"

namespace {

const QColor kHeaderFill(0xE0, 0xE0, 0xE0);
const QColor kCellPen(0x80, 0x80, 0x80);
constexpr double kRowHeight = 19;
constexpr double kTitleHeight = 20;

void box(ReportBand& band, const QString& name, double left, double top, double width, double height,
         const QColor& pen, const QColor& fill = QColor())
{
    ReportShape& s = band.addShape(name, left, top, width, height);
    // An invalid colour, the default, leaves the brush untouched; the detail cells are drawn this
    // way.
    s.setPen(pen, 1);
    if (fill.isValid())
        s.setBrush(fill);
}

} // namespace

void AddDayPrintColumns(ReportDefinition& report, const DayPrintColumn* columns, int count)
{
    // One grouped column changes the header height and the title boxes of the ungrouped ones too,
    // so the whole table is searched before anything is placed: 2 * 20 + 4 = 44 pixels with
    // groups, 24 without.
    bool grouped = false;
    for (int i = 0; i < count; ++i)
        grouped = grouped || columns[i].group;
    ReportBand& head = report.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = report.band(QStringLiteral("qrbDetail"));
    head.setHeight(grouped ? 2 * kTitleHeight + 4 : kTitleHeight + 4);
    detail.setHeight(kRowHeight);
    for (int i = 0; i < count; ++i) {
        const DayPrintColumn& c = columns[i];
        const QString field = QString::fromLatin1(c.field);
        // a group's title once, over all of its columns
        if (c.group && (i == 0 || !columns[i - 1].group || qstrcmp(columns[i - 1].group, c.group) != 0)) {
            double right = c.left + c.width;
            // Widens the box over the following columns with the same group text. Columns of a
            // group must stand side by side, as a split group gets one title per run. "입장금액" of
            // TfrmHAP070 runs from 532 to 594 + 85 = 679, so its box is 147 wide.
            for (int j = i + 1; j < count && columns[j].group && qstrcmp(columns[j].group, c.group) == 0; ++j)
                right = columns[j].left + columns[j].width;
            box(head, QStringLiteral("qrsGroup") + field, c.left, 2, right - c.left, kTitleHeight, Qt::black, kHeaderFill);
            head.addLabel(QStringLiteral("qrg") + field, c.left + 2, 2, right - c.left - 4, kTitleHeight,
                          QString::fromUtf8(c.group))
                .setAlignment(Qt::AlignCenter);
        }
        // In a table with groups, a grouped column's own title takes the lower line, 22 to 42, and
        // an ungrouped one fills both, 2 to 42.
        const double top = (grouped && c.group) ? 2 + kTitleHeight : 2;
        const double height = grouped ? (c.group ? kTitleHeight : 2 * kTitleHeight) : kTitleHeight;
        box(head, QStringLiteral("qrsHead") + field, c.left, top, c.width, height, Qt::black, kHeaderFill);
        head.addLabel(QStringLiteral("qrh") + field, c.left + 2, top, c.width - 4, height, QString::fromUtf8(c.title))
            .setAlignment(Qt::AlignCenter);
        box(detail, QStringLiteral("qrsCell") + field, c.left, 0, c.width, kRowHeight, kCellPen);
        detail.addLabel(QStringLiteral("qrd") + field, c.left + 4, 0, c.width - 8, kRowHeight)
            .setField(field)
            .setAlignment(c.align | Qt::AlignVCenter);
    }
}

namespace {

// "코스" and "타입시간", then four places of 224 pixels each
constexpr double kPlaceLeft = 133;
// The widths of a place's three columns, 96 + 72 + 56. The fourth place ends at 133 + 4 * 224 =
// 1029, the right margin.
constexpr double kPlaceWidth = 224;

} // namespace

TfrmHAP050::TfrmHAP050(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("내장현황 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("내장현황"));

    // DayPrintColumn holds bare pointers, so these byte arrays must outlive the table built from
    // them.
    static const QByteArray fields[kPlaces][3] = {
        {"COME_NAME1", "CHARGE_NAME1", "LOCKER_NO1"},
        {"COME_NAME2", "CHARGE_NAME2", "LOCKER_NO2"},
        {"COME_NAME3", "CHARGE_NAME3", "LOCKER_NO3"},
        {"COME_NAME4", "CHARGE_NAME4", "LOCKER_NO4"},
    };
    static const char* const groups[kPlaces] = {"내장객1", "내장객2", "내장객3", "내장객4"};
    QList<DayPrintColumn> columns = {{"COURSE_NAME", "코스", 0, 70, Qt::AlignHCenter},
                                     {"DSP_COME_TIME", "타입시간", 70, 63, Qt::AlignHCenter}};
    for (int p = 0; p < kPlaces; ++p) {
        const double left = kPlaceLeft + p * kPlaceWidth;
        columns.append({fields[p][0].constData(), "내장객명", left, 96, Qt::AlignLeft, groups[p]});
        columns.append({fields[p][1].constData(), "요금구분", left + 96, 72, Qt::AlignHCenter, groups[p]});
        columns.append({fields[p][2].constData(), "락카번호", left + 168, 56, Qt::AlignHCenter, groups[p]});
    }
    AddDayPrintColumns(qrpReport, columns.constData(), int(columns.size()));
}

TfrmHAP050::~TfrmHAP050() = default;
