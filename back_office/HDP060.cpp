/*
 * Builds the boxed print of the tee slots out of shapes and labels. columns() lists the cells from
 * left to right with their widths and group names. The constructor walks that list once with a
 * running left edge, adding heading boxes to the column header band and a box with a field label
 * to the detail band. Columns of one group have to stand next to each other, since a group heading
 * is drawn over each unbroken run of the same name.
 */
#include "HDP060.h"

namespace {

struct Column {
    QString field;
    QString title;
    double width;
    // Empty for a column without a group heading; its own title then takes the height of both
    // heading rows.
    QString group;
    Qt::Alignment align = Qt::AlignHCenter;
    bool name = false;   // a free text: cut with "…" rather than set too small
};

// 1028 pixels between the margins: 22 columns, in smaller type than the
// other layouts.
QList<Column> columns()
{
    // Course and time take 72 pixels, the players 4 x 103, the caddies 4 x 90 and the carts 4 x
    // 46, 1028 together; a wider column has to take its pixels from another.
    QList<Column> c;
    c << Column{QStringLiteral("COME_COURSE"), QStringLiteral("코스"), 30, QString()}
      << Column{QStringLiteral("COME_TIME"), QStringLiteral("티업시간"), 42, QString()};
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        // Name and locker alternate but carry the same group name, so the eight columns form one
        // run under one heading.
        c << Column{QStringLiteral("COME_NAME") + n, QStringLiteral("내장객명") + n, 57, QStringLiteral("내장객"),
                    Qt::AlignLeft, true}
          << Column{QStringLiteral("LOCKER_NO") + n, QStringLiteral("락카번호") + n, 46, QStringLiteral("내장객")};
    }
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        c << Column{QStringLiteral("CADY_NO") + n, QStringLiteral("캐디번호") + n, 46, QStringLiteral("배치캐디")}
          << Column{QStringLiteral("CADY_NAME") + n, QStringLiteral("캐디명") + n, 44, QStringLiteral("배치캐디"),
                    Qt::AlignLeft, true};
    }
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        c << Column{QStringLiteral("CART_NO") + n, QStringLiteral("카트번호") + n, 46, QStringLiteral("배치카트")};
    }
    return c;
}

const QColor kHeaderFill(0xE0, 0xE0, 0xE0);
constexpr double kHeadTop = 4;
constexpr double kGroupRow = 18;
constexpr double kTitleRow = 20;
constexpr double kInset = 3;   // what a text keeps clear of its cell's border
// A name too long for its cell is set smaller down to this size only.
constexpr double kLegiblePoints = 7;

} // namespace

TfrmHDP060::TfrmHDP060(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("캐디 배치현황 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("캐디 배치현황"));

    ReportBand& head = qrpReport.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = qrpReport.band(QStringLiteral("qrbDetail"));
    // 4 above, 18 for the groups, 20 for the titles and 4 below: 46 pixels.
    head.setHeight(kHeadTop + kGroupRow + kTitleRow + 4);
    const double rowHeight = detail.height();
    const ReportFont titleFont = ReportFont::pixels(QStringLiteral("굴림"), 10);
    const ReportFont cellFont = ReportFont::pixels(QStringLiteral("굴림"), 12);

    const QList<Column> cols = columns();
    double left = 0;
    int groups = 0;
    for (int i = 0; i < cols.size(); ++i) {
        const Column& c = cols.at(i);
        const bool grouped = !c.group.isEmpty();
        // A group starts where the name differs from the left neighbour's. The players' group
        // starts at i = 2 and is 4 x 57 + 4 x 46 = 412 pixels wide. Testing i == 0 first keeps
        // at(i - 1) from being asked for index -1.
        if (grouped && (i == 0 || cols.at(i - 1).group != c.group)) {
            double width = 0;
            for (int j = i; j < cols.size() && cols.at(j).group == c.group; ++j)
                width += cols.at(j).width;
            const QString g = QString::number(++groups);
            head.addShape(QStringLiteral("qrsGroup") + g, left, kHeadTop, width, kGroupRow)
                .setPen(Qt::black, 1)
                .setBrush(kHeaderFill);
            head.addLabel(QStringLiteral("qrhGroup") + g, left + kInset, kHeadTop, width - 2 * kInset, kGroupRow, c.group)
                .setAlignment(Qt::AlignCenter);
        }
        // A grouped title starts at 22 and is 20 high, an ungrouped one starts at 4 and is 38
        // high, so both end at 42 and the heading has one straight lower edge.
        const double top = grouped ? kHeadTop + kGroupRow : kHeadTop;
        const double height = grouped ? kTitleRow : kGroupRow + kTitleRow;
        head.addShape(QStringLiteral("qrsHead") + c.field, left, top, c.width, height)
            .setPen(Qt::black, 1)
            .setBrush(kHeaderFill);
        head.addLabel(QStringLiteral("qrh") + c.field, left + kInset, top, c.width - 2 * kInset, height, c.title)
            .setFont(titleFont)
            .setAlignment(Qt::AlignCenter);
        detail.addShape(QStringLiteral("qrsCell") + c.field, left, 0, c.width, rowHeight).setPen(Qt::black, 1);
        detail.addLabel(QStringLiteral("qrd") + c.field, left + kInset, 0, c.width - 2 * kInset, rowHeight)
            .setField(c.field)
            .setFont(cellFont)
            .setAlignment(c.align | Qt::AlignVCenter)
            .setMinimumFontSize(c.name ? kLegiblePoints : 0);
        // The next box begins where this one ends, in the heading and in the detail alike.
        left += c.width;
    }
}

TfrmHDP060::~TfrmHDP060() = default;
