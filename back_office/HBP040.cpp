/*
 * Lays out the daily sales list on the bands of the base class: a two-level header, one framed
 * cell per field and a totals line. The kColumns table drives all of it, and horizontal positions
 * come from adding up the widths in table order. Sums() reads the same table, which ties the
 * footer query's fields to the labels drawn in the summary band.
 */
#include "HBP040.h"

namespace {

struct Column {
    const char* field;
    const char* title;
    double width;
    int group;          // 0 none (both header rows), 1 "인 원", 2 "매 출"
    const char* sum;    // the "계" line's label
};

// 1029 pixels between the margins
const Column kColumns[] = {
    {"COME_COURSE_NAME", "코스", 80, 0, nullptr},
    {"COME_TIME", "티업시간", 70, 0, nullptr},
    {"MAIN_MEMBER_COUNT", "정회원", 66, 1, "qrlSum1"},
    {"SUB_MEMBER_COUNT", "부회원", 66, 1, "qrlSum2"},
    {"WEEK_MEMBER_COUNT", "주중회원", 66, 1, "qrlSum9"},
    {"ETC_MEMBER_COUNT", "준회원", 66, 1, "qrlSum3"},
    {"GUEST_COUNT", "비회원", 66, 1, "qrlSum4"},
    {"GREEN_FEE", "그린피", 113, 2, "qrlSum5"},
    {"CART_FEE", "카트료", 113, 2, "qrlSum6"},
    {"GOLF_ETCSALE_FEE", "하늬호텔(골프)", 113, 2, "qrlSum7"},
    {"GOLF_VIRTUALENTR_FEE", "입국료", 113, 2, "qrlSum8"},
    {"REMARK", "비고", 97, 0, nullptr},
};

// Indexed by Column::group; entry 0 only fills the place of the columns without a group.
const char* const kGroupTitles[] = {"", "인 원", "매 출"};
const char* const kGroupNames[] = {"", "People", "Sales"};

const QColor kHeaderFill(0xE0, 0xE0, 0xE0);
const QColor kGrid(0x80, 0x80, 0x80);

constexpr double kHeadTop = 6;
constexpr double kHeadRow = 20;

} // namespace

TfrmHBP040::TfrmHBP040(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("일일 매출현황 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("일일 매출현황"));

    ReportBand& head = qrpReport.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = qrpReport.band(QStringLiteral("qrbDetail"));
    ReportBand& summary = qrpReport.band(QStringLiteral("qrbSummary"));
    // 6 above, two rows of 20 and 4 below make 50.
    head.setHeight(kHeadTop + 2 * kHeadRow + 4);
    const double rowHeight = detail.height();

    // the group boxes over their columns first
    for (int g = 1; g <= 2; ++g) {
        // left stays -1 until the group's first column is met. Only the group's own widths are
        // added, so its columns have to stand side by side: "인 원" starts at 150 and is 330 wide,
        // "매 출" starts at 480 and is 452 wide.
        double left = -1, width = 0, x = 0;
        for (const Column& c : kColumns) {
            if (c.group == g) {
                if (left < 0)
                    left = x;
                width += c.width;
            }
            x += c.width;
        }
        const QString name = QString::fromLatin1(kGroupNames[g]);
        head.addShape(QStringLiteral("qrsGroup") + name, left, kHeadTop, width, kHeadRow)
            .setPen(Qt::black, 1)
            .setBrush(kHeaderFill);
        head.addLabel(QStringLiteral("qrhGroup") + name, left + 3, kHeadTop, width - 6, kHeadRow,
                      QString::fromUtf8(kGroupTitles[g]))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }

    double left = 0;
    // 0 means that no summed column has come yet. This works because the first one does not stand
    // at the left edge but at 150.
    double sumsLeft = 0;
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        // A title within a group takes the lower row, 26 to 46; one without a group spans both, 6
        // to 46.
        const double top = c.group ? kHeadTop + kHeadRow : kHeadTop;
        const double height = c.group ? kHeadRow : 2 * kHeadRow;
        head.addShape(QStringLiteral("qrsHead") + field, left, top, c.width, height)
            .setPen(Qt::black, 1)
            .setBrush(kHeaderFill);
        head.addLabel(QStringLiteral("qrh") + field, left + 3, top, c.width - 6, height, QString::fromUtf8(c.title))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

        // Amounts go to the right, head counts and columns narrower than 90 to the centre; only
        // "비고" with its 97 ends up on the left.
        const Qt::Alignment align = c.group == 2 ? Qt::AlignRight : c.group == 1 || c.width < 90 ? Qt::AlignHCenter
                                                                                                : Qt::AlignLeft;
        detail.addShape(QStringLiteral("qrsCell") + field, left, 0, c.width, rowHeight).setPen(kGrid, 1);
        detail.addLabel(QStringLiteral("qrd") + field, left + 3, 0, c.width - 6, rowHeight)
            .setField(field)
            .setAlignment(align | Qt::AlignVCenter);

        if (c.sum) {
            if (sumsLeft == 0)
                sumsLeft = left;
            summary.addShape(QStringLiteral("qrsSum") + field, left, 2, c.width, 23)
                .setPen(Qt::black, 1)
                .setBrush(kHeaderFill);
            summary.addLabel(QString::fromLatin1(c.sum), left + 3, 2, c.width - 6, 23)
                .setAlignment(align | Qt::AlignVCenter);
        } else if (sumsLeft > 0) {
            // A column without a total behind the first summed one, here "비고", still gets an empty
            // box so that the line reaches the right edge.
            summary.addShape(QStringLiteral("qrsSum") + field, left, 2, c.width, 23)
                .setPen(Qt::black, 1)
                .setBrush(kHeaderFill);
        }
        left += c.width;
    }
    // Covers the columns ahead of the first sum, 0 to 150, so it has to wait until the loop has
    // found sumsLeft.
    summary.addShape(QStringLiteral("qrsSumTitle"), 0, 2, sumsLeft, 23).setPen(Qt::black, 1).setBrush(kHeaderFill);
    summary.addLabel(QStringLiteral("qrlSumTitle"), 3, 2, sumsLeft - 6, 23, QStringLiteral("계"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

TfrmHBP040::~TfrmHBP040() = default;

QList<SumLabel> TfrmHBP040::Sums()
{
    // The entries follow the column order, not the label numbers: qrlSum9 comes third.
    QList<SumLabel> sums;
    for (const Column& c : kColumns)
        if (c.sum)
            sums.append({QString::fromLatin1(c.field), QString::fromLatin1(c.sum), QString()});
    return sums;
}
