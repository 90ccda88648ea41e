/*
 * Builds the settlement print in one pass over a column table that holds widths only, adding them
 * up to place each column. Every column gets a boxed title and a boxed field label, and an amount
 * column also gets an empty sum label in the summary band. Sums() pairs the settlement fields with
 * those labels by name, so the footer values can be put in.
 */
#include "HAP071.h"
#include "HAS071Sql.h"

namespace {

struct Column {
    const char* field;
    const char* title;
    double width;
    bool amount;
};

// 1029 pixels between the margins
const Column kColumns[] = {
    {"COURSE_NAME", "코스", 66, false},     {"COME_TIME", "티업시간", 70, false},  {"LOCKER_NO", "락카번호", 70, false},
    {"COME_NAME", "내장객명", 120, false},  {"PAY_UNIT_NAME", "정산단위", 90, false}, {"SALE_TOT_AMT", "매출총액", 92, true},
    {"PAY_TOT_AMT", "요금총액", 92, true},  {"PAY_ENTR_AMT", "입장금액", 92, true}, {"PAY_CART_AMT", "카트금액", 92, true},
    {"PAY_RENT_AMT", "대여금액", 92, true}, {"PAY_HUBL_AMT", "업장후불", 92, true}, {"PAY_YN", "입금여부", 61, false},
};

const QColor kHeaderFill(0xE0, 0xE0, 0xE0);
const QColor kGrid(0x80, 0x80, 0x80);

// The constructor and Sums() both name the labels through this function, which keeps the two in
// step.
QString sumLabel(const QString& field)
{
    return QStringLiteral("qrlSum") + field;
}

} // namespace

TfrmHAP071::TfrmHAP071(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("요금정산현황 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("요금정산현황"));

    ReportBand& head = qrpReport.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = qrpReport.band(QStringLiteral("qrbDetail"));
    ReportBand& summary = qrpReport.band(QStringLiteral("qrbSummary"));
    // The row height is taken from the detail band as it stands, so the cells fill it.
    const double rowHeight = detail.height();
    double left = 0;
    double amountsLeft = 0;
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        head.addShape(QStringLiteral("qrsHead") + field, left, 6, c.width, 22).setPen(Qt::black, 1).setBrush(kHeaderFill);
        head.addLabel(QStringLiteral("qrh") + field, left + 3, 6, c.width - 6, 22, QString::fromUtf8(c.title))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        detail.addShape(QStringLiteral("qrsCell") + field, left, 0, c.width, rowHeight).setPen(kGrid, 1);
        // Amounts stand right; of the rest, a column wider than 100 pixels stands left, here only
        // COME_NAME with 120, and the others are centred.
        detail.addLabel(QStringLiteral("qrd") + field, left + 3, 0, c.width - 6, rowHeight)
            .setField(field)
            .setAlignment((c.amount ? Qt::AlignRight : c.width > 100 ? Qt::AlignLeft : Qt::AlignHCenter)
                          | Qt::AlignVCenter);
        if (c.amount) {
            // 0 means no amount column has been met, so the first one must not be the leftmost
            // column. Here it starts at 66 + 70 + 70 + 120 + 90 = 416, and the "합      계" box
            // fills 0 to 416.
            if (amountsLeft == 0)
                amountsLeft = left;
            summary.addShape(QStringLiteral("qrsSum") + field, left, 2, c.width, 23).setPen(Qt::black, 1).setBrush(kHeaderFill);
            summary.addLabel(sumLabel(field), left + 3, 2, c.width - 6, 23)
                .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        left += c.width;
    }
    summary.addShape(QStringLiteral("qrsSumTitle"), 0, 2, amountsLeft, 23).setPen(Qt::black, 1).setBrush(kHeaderFill);
    summary.addLabel(QStringLiteral("qrlSumTitle"), 3, 2, amountsLeft - 6, 23, QStringLiteral("합      계"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

TfrmHAP071::~TfrmHAP071() = default;

QList<SumLabel> TfrmHAP071::Sums()
{
    QList<SumLabel> sums;
    // A field has a label on the page only if it is one of the amount columns above.
    for (const QString& field : has071::SettleFields())
        sums.append({field, sumLabel(field), QString()});
    return sums;
}
