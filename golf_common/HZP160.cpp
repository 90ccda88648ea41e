/*
 * Builds the whole report layout once, in the constructor, from a table of columns that drives
 * both the headings and the detail labels, so a heading and its values share one position. While
 * printing, a handler on the detail band reads the row from the dataset and rewrites the amount
 * labels as whole numbers. The summary band gets a total label that is left without text here.
 */
#include "HZP160.h"

namespace {

// The field name serves twice: it is the dataset field and the ending of the label names
// ("qrlHead" and "qrd" in front).
struct Column {
    const char* field;
    const char* upper;   // one-line titles have no lower part
    const char* lower;
    // Each left is the left before it plus that column's width: 44 + 110 = 154, and at the end 646
    // + 54 = 700. Changing one width therefore means moving every column after it.
    double left;
    double width;
    bool number;
};

// 700 pixels between the margins
const Column kColumns[] = {
    {"DECI_LOCKER_NO", "락카", "번호", 0, 44, false},
    {"UPJANG_NAME", "영  업  장  명", nullptr, 44, 110, false},
    {"SALE_YN", "판매", "여부", 154, 38, false},
    {"MENU_NAME", "메        뉴        명", nullptr, 192, 150, false},
    {"UNIT_AMT", "단        가", nullptr, 342, 72, true},
    {"SALE_QTY", "판매", "수량", 414, 40, true},
    {"DC_RATE", "할인율", nullptr, 454, 46, true},
    {"DC_AMT", "할 인 금 액", nullptr, 500, 70, true},
    {"SALE_AMT", "판  매  금  액", nullptr, 570, 76, true},
    {"CADY_MENU_YN", "캐디이용", "   여부", 646, 54, false},
};

// Printed as whole numbers "#,###": a zero prints as nothing.
const char* const kWholeFields[] = {"UNIT_AMT", "DC_RATE", "DC_AMT", "SALE_AMT"};

// Rounds to a whole number and groups it by thousands. Text that is no number, an empty one
// included, comes back unchanged.
QString wholeNumber(const QString& value)
{
    bool ok = false;
    const double v = value.trimmed().toDouble(&ok);
    if (!ok)
        return value;
    // The zero test comes after rounding, so 0.4 and -0.4 print as nothing too.
    const qint64 whole = qRound64(v);
    if (whole == 0)
        return QString();
    QString digits = QString::number(whole < 0 ? -whole : whole);
    // Works from the right so that earlier insertions do not shift the next position: "1234567"
    // gets a comma at 4, then at 1, and becomes "1,234,567". The sign is left out until the end so
    // that it is not counted as a digit.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return whole < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace

TfrmHZP160::TfrmHZP160(QObject* parent) : TfrmHZP000(parent)
{
    qrpReport.setTitle(QStringLiteral("업장후불 상세내역"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("업장후불 상세내역"));

    ReportBand& head = qrpReport.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = qrpReport.band(QStringLiteral("qrbDetail"));
    ReportBand& summary = qrpReport.band(QStringLiteral("qrbSummary"));
    head.setHeight(36);
    detail.setHeight(20);

    head.addShape(QStringLiteral("qrsHeadTop"), 0, 2, 700, 1).setPen(Qt::black, 1);
    head.addShape(QStringLiteral("qrsHeadBottom"), 0, 34, 700, 1).setPen(Qt::black, 1);
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        if (c.lower) {
            head.addLabel(QStringLiteral("qrlHead") + field, c.left, 4, c.width, 15, QString::fromUtf8(c.upper))
                .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            head.addLabel(QStringLiteral("qrlHead") + field + QStringLiteral("2"), c.left, 18, c.width, 15,
                          QString::fromUtf8(c.lower))
                .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        } else {
            head.addLabel(QStringLiteral("qrlHead") + field, c.left, 4, c.width, 29, QString::fromUtf8(c.upper))
                .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        }
        // Two pixels stay free on each side. Numbers go right, narrow texts (under 60) are
        // centred, and the wide name columns go left.
        detail.addLabel(QStringLiteral("qrd") + field, c.left + 2, 0, c.width - 4, 20)
            .setField(field)
            .setAlignment((c.number ? Qt::AlignRight : c.left == 0 || c.width < 60 ? Qt::AlignHCenter : Qt::AlignLeft)
                          | Qt::AlignVCenter);
    }
    // Runs for each detail row and takes the raw value from the dataset, not from the label.
    // SALE_QTY is not in the list, so its text is not reformatted here.
    detail.setBeforePrint([this](ReportBand& band, int row) {
        for (const char* f : kWholeFields) {
            const QString field = QString::fromLatin1(f);
            if (ReportElement* e = band.report()->findElement(QStringLiteral("qrd") + field))
                static_cast<ReportLabel*>(e)->setText(wholeNumber(dataset().value(row, field)));
        }
        return true;
    });

    summary.addShape(QStringLiteral("qrsSumTop"), 0, 2, 700, 1).setPen(Qt::black, 1);
    summary.addLabel(QStringLiteral("qrlSaleAmtTotTitle"), 500, 5, 70, 20, QStringLiteral("합계:"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // 572 and 72 are the SALE_AMT column's 570 + 2 and 76 - 4, so the total stands right under the
    // amounts.
    summary.addLabel(QStringLiteral("qrlSaleAmtTot"), 572, 5, 72, 20)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

TfrmHZP160::~TfrmHZP160() = default;
