/*
 * Lays out list prints that have lines instead of boxes, and builds the rental print with them.
 * AddLinedPrintColumns draws the two header lines, an optional group title with its own line, then
 * a title and a field label per column, and closes the row with a light line. It leaves the band
 * heights alone, so the caller's measures must fit the bands.
 */
#include "HAP080.h"

void AddLinedPrintColumns(ReportDefinition& report, std::span<const LinedPrintColumn> columns, const LinedPrintHead& h)
{
    ReportBand& head = report.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = report.band(QStringLiteral("qrbDetail"));
    head.addShape(QStringLiteral("qrsHeadTop"), 0, h.top, h.width, 1).setPen(Qt::black, 1);
    head.addShape(QStringLiteral("qrsHeadBottom"), 0, h.bottom, h.width, 1).setPen(Qt::black, 1);
    if (h.groupName) {
        // The name must differ from "Top" and "Bottom", which would repeat the names of the two
        // header lines.
        const QString name = QString::fromLatin1(h.groupName);
        head.addLabel(QStringLiteral("qrlHead") + name, h.groupLeft, h.top + 2, h.width - h.groupLeft,
                      h.groupLine - h.top - 2, QString::fromUtf8(h.groupTitle))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        head.addShape(QStringLiteral("qrsHead") + name, h.groupLeft, h.groupLine, h.width - h.groupLeft, 1)
            .setPen(Qt::black, 1);
    }
    for (const LinedPrintColumn& c : columns) {
        const QString field = QString::fromLatin1(c.field);
        // The group name is tested first: without a group, groupLeft is 0 and a column at 0 or
        // beyond would count as grouped.
        const bool grouped = h.groupName && c.left >= h.groupLeft;
        // With the measures of TfrmHAP090 a grouped title starts at 21 + 1 = 22 and is 40 - 1 - 22
        // = 17 high; an ungrouped one starts at 4 and is 35 high.
        const double top = grouped ? h.groupLine + 1 : h.top + 2;
        head.addLabel(QStringLiteral("qrlHead") + field, c.left, top, c.width, h.bottom - 1 - top,
                      QString::fromUtf8(c.title))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        detail.addLabel(QStringLiteral("qrd") + field, c.left + 3, 0, c.width - 6, h.rowHeight)
            .setField(field)
            .setAlignment(c.align | Qt::AlignVCenter);
    }
    // One pixel above the row's end, so the line stays inside its own row.
    detail.addShape(QStringLiteral("qrsDetailLine"), 0, h.rowHeight - 1, h.width, 1).setPen(QColor(0xC0, 0xC0, 0xC0), 1);
}

namespace {

// 1029 pixels between the margins
const LinedPrintColumn kColumns[] = {
    {"DSP_LOCKER_NO", "락카번호", 0, 75, Qt::AlignHCenter},
    {"COME_NAME", "내장객명", 75, 120, Qt::AlignLeft},
    {"MEMBER_NO", "회원번호", 195, 105, Qt::AlignHCenter},
    {"COME_COURSE", "코스", 300, 55, Qt::AlignHCenter},
    {"DSP_COME_TIME", "티업시간", 355, 75, Qt::AlignHCenter},
    {"MENU_CODE", "대여메뉴코드", 430, 115, Qt::AlignHCenter},
    {"MENU_NAME", "대여메뉴명", 545, 194, Qt::AlignLeft},
    {"SALE_QTY", "수량", 739, 70, Qt::AlignRight},
    {"UNIT_AMT", "단가", 809, 110, Qt::AlignRight},
    {"SALE_AMT", "금액", 919, 110, Qt::AlignRight},
};

} // namespace

TfrmHAP080::TfrmHAP080(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("물품대여현황 조회"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("물품대여현황 조회"));
    // The group members are left out and keep their defaults, so all titles stand on one line.
    AddLinedPrintColumns(qrpReport, kColumns, {.width = 1029, .top = 3, .bottom = 27, .rowHeight = 19});
}

TfrmHAP080::~TfrmHAP080() = default;
