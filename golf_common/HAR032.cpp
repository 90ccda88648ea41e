/*
 * Prints the settlement receipt as a header with the visit's fields, one detail row per printed
 * line and a closing rule. The SQL does the arranging: five groups joined by UNION ALL each
 * deliver a caption and a finished amount text, so the detail band only shows two fields. The
 * constructor sets up layout and query, and the paper length is settled in qrpReportBeforePrint,
 * when the rows have been read.
 */
#include "HAR032.h"
#include "ReceiptPaper.h"

using namespace receipt;

namespace {

// Shared by the first three groups. A macro, because the pieces must be string literals that join
// at compile time inside QStringLiteral. It ends within the WHERE clause, so each use can go on
// with AND.
#define RECEIPT_LINES                                                                                  \
    " FROM HA101MS R WHERE R.SALE_DATE = :SALE_DATE AND R.LOCKER_NO_PLUS = :LOCKER_NO"               \
    "   AND R.LOCKER_SEQ = :LOCKER_SEQ AND R.TOTAL_AMT > 0"
// Shared by the payment total and the rows per pay code. The left join keeps a payment whose code
// has no name, and the code itself is then printed. The total has no GROUP BY, so it yields its
// row even for a visit without payments, where COALESCE turns the null sum into 0.
#define VISIT_PAYMENTS                                                                                 \
    " FROM HA050MS A"                                                                                  \
    "  LEFT JOIN ZX010MS C ON C.HEAD = :CCH_PAY_CODE AND TRIM(C.DETAIL) = A.PAY_CODE"                  \
    " WHERE A.SALE_DATE = :SALE_DATE AND A.LOCKER_NO = :LOCKER_NO AND A.LOCKER_SEQ = :LOCKER_SEQ"

// One row per printed line, SORT1 the group, SORT2 the order inside it.
const QString kLinesSql = QStringLiteral(
    "SELECT 1 AS SORT1, R.ITEM_DIV AS SORT2, '인       원 :' AS ITEM_NAME, FN_FMT_AMT(SUM(R.TOTAL_QTY)) || '명' AS SALE_AMT"
    RECEIPT_LINES " AND R.ITEM_DIV = '1' GROUP BY R.ITEM_DIV"
    " UNION ALL"
    " SELECT 2, R.ITEM_DIV, CASE R.ITEM_DIV WHEN '1' THEN '그  린  피 :' ELSE '카  트  피 :' END,"
    "        FN_FMT_AMT(SUM(R.TOTAL_AMT)) || '원'"
    RECEIPT_LINES " AND R.ITEM_DIV IN ('1', '2') GROUP BY R.ITEM_DIV"
    " UNION ALL"
    " SELECT 3, R.ITEM_DIV, COALESCE(TRIM(R.ITEM_GUBUN), '') || ' :', FN_FMT_AMT(SUM(R.TOTAL_AMT)) || '원'"
    RECEIPT_LINES " AND R.ITEM_DIV NOT IN ('1', '2') GROUP BY R.ITEM_DIV, R.ITEM_GUBUN"
    " UNION ALL"
    " SELECT 4, '', '결제금액 :', FN_FMT_AMT(COALESCE(SUM(A.PAY_AMT), 0)) || '원'" VISIT_PAYMENTS
    " UNION ALL"
    " SELECT 5, A.PAY_CODE, COALESCE(C.DETAIL_NAME, A.PAY_CODE) || ' :', FN_FMT_AMT(SUM(A.PAY_AMT)) || '원'"
    VISIT_PAYMENTS " GROUP BY A.PAY_CODE, C.DETAIL_NAME"
    " ORDER BY SORT1, SORT2");

#undef RECEIPT_LINES
#undef VISIT_PAYMENTS

// Has to hold the five fields: they start at 19 and take 5.5 each, so they end at 46.5.
constexpr double kHeaderMm = 47;
constexpr double kRowMm = 5.5;

} // namespace

TfrmHAR032::TfrmHAR032(QObject* parent) : TfrmZZP010(parent)
{
    // The length of 120 is only a start; qrpReportBeforePrint fits it to the rows.
    setPaper(*this, QStringLiteral("영수증(요금정산)"), 120);

    ReportBand& header = qrpReport.band(QStringLiteral("qrbHeader"));
    header.setHeight(kHeaderMm);
    addRemarkLine(header, 0);
    ReportLabel& title = qrpReport.label(QStringLiteral("qrlTitle"));
    title.setTop(9);
    title.setText(QStringLiteral("영    수    증"));
    addRule(header, QStringLiteral("qrsRuleTitle"), 17.5);
    double y = 19;
    // Each call places one caption and value and moves y down a line, so the order of the calls is
    // the order on paper.
    const auto field = [&](const char* capName, const char* caption, const char* valueName) {
        addField(header, QString::fromLatin1(capName), QString::fromUtf8(caption), QString::fromLatin1(valueName), 0, y,
                 24, kWidthMm - 24, 10);
        y += kRowMm;
    };
    field("qrlCapComeDate", "일      자 :", "qrlComeDate");
    field("qrlCapComeCourse", "코      스 :", "qrlComeCourse");
    field("qrlCapComeName", "성      명 :", "qrlComeName");
    field("qrlCapComeTime", "티업시간 :", "qrlComeTime");
    field("qrlCapLockerNo", "락카번호 :", "qrlLockerNo");
    addRule(header, QStringLiteral("qrsRuleVisit"), kHeaderMm - 1, Qt::DashLine);

    ReportBand& detail = qrpReport.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), kRowMm);
    detail.addLabel(QStringLiteral("qrdItemName"), 0, 0.5, 36, kRowMm - 0.5).setField(QStringLiteral("ITEM_NAME")).setFont(font(10));
    detail.addLabel(QStringLiteral("qrdSaleAmt"), 36, 0.5, kWidthMm - 36, kRowMm - 0.5)
        .setField(QStringLiteral("SALE_AMT"))
        .setFont(font(10))
        .setAlignment(Qt::AlignRight);
    // the payments start under a rule
    detail.addLine(QStringLiteral("qrsRulePaid"), 0, 0.2, kWidthMm, 0.2).setPen(Qt::black, 0.2);
    // One line element serves all rows, so it is switched on or off for each: on for the payment
    // total, SORT1 "4", and off for the others.
    detail.setBeforePrint([this](ReportBand& band, int row) {
        band.element(QStringLiteral("qrsRulePaid")).setVisible(dataset().value(row, QStringLiteral("SORT1")) == QLatin1String("4"));
        return true;
    });

    ReportBand& summary = qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), 3);
    addRule(summary, QStringLiteral("qrsRuleEnd"), 1.5);

    qryQuery.setSql(kLinesSql);
    // Chooses the ZX010MS group in which the pay codes find their printed names.
    qryQuery.setParam(QStringLiteral("CCH_PAY_CODE"), QStringLiteral("Z0016"));
}

TfrmHAR032::~TfrmHAR032() = default;

// Needs the dataset already open, since the row count decides the length of the paper.
void TfrmHAR032::qrpReportBeforePrint()
{
    fitPaperToRows(qrpReport, dataset().rowCount());
}
