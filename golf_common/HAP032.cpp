/*
 * Prints the cash receipt of a settlement, for an approval or a cancellation, from the IA035MS row
 * of one payment. The constructor builds the bands and binds the golf outlet, its point of sale
 * and the sale flag, leaving the date, bill number and payment sequence to be bound before the
 * query opens. While printing, the detail hook puts in the masked identity; the hook before
 * printing reads the web address from the settings and fits the paper.
 */
#include "HAP032.h"
#include "GolfRuntime.h"
#include "IniFile.h"
#include "ReceiptMask.h"
#include "ReceiptPaper.h"
#include "Runtime.h"
#include "cardterm/CardTermSettings.h"

using namespace receipt;

namespace {

// AGREE_YN picks the title, and a value other than 'Y' or 'N' gives NULL. The LEFT JOIN keeps the
// receipt when Z0017 has no entry for INDIVIDUAL_YN; only the issue kind is then missing.
const QString kCashReceiptSql = QStringLiteral(
    "SELECT CASE A.AGREE_YN WHEN 'Y' THEN '현금 승인 영수증' WHEN 'N' THEN '현금 승인 취소 영수증' END AS MAIN_TITLE,"
    "       Z.ITEM2, FN_ZA010MS_04(A.CARD_NO) AS CARD_NO, FN_FMT_AMT(A.AGREE_AMT) AS AGREE_AMT, A.AGREE_NO"
    "  FROM IA035MS A"
    "  LEFT JOIN ZX010MS Z ON Z.HEAD = 'Z0017' AND TRIM(Z.DETAIL) = A.INDIVIDUAL_YN"
    " WHERE A.SALE_DATE = :ASALE_DATE AND A.UPJANG_CODE = :AUPJANG_CODE AND A.POS_NO = :APOS_NO"
    "   AND A.BILL_NO = :ABILL_NO AND A.SALE_YN = :ASALE_YN AND A.PAY_SEQ = :APAY_SEQ");

constexpr double kHeaderMm = 17;
constexpr double kDetailMm = 38;
constexpr double kSummaryMm = 27;
constexpr double kCaptionMm = 26;

} // namespace

TfrmHAP032::TfrmHAP032(QObject* parent) : TfrmZZP010(parent)
{
    // Length for a single row: 17 + 38 + 27 = 82 mm of bands plus the margins.
    setPaper(*this, QStringLiteral("현금영수증(요금정산)"), kTopMarginMm + kHeaderMm + kDetailMm + kSummaryMm + kBottomMarginMm);
    qrpReport.label(QStringLiteral("qrlTitle")).setVisible(false);

    ReportBand& header = qrpReport.band(QStringLiteral("qrbHeader"));
    header.setHeight(kHeaderMm);
    // The visit block starts at 0 because the title label is hidden; the receipt's title comes
    // from MAIN_TITLE in the detail band.
    addVisitBlock(header, 0);
    addRule(header, QStringLiteral("qrsRuleTop"), kHeaderMm - 1.5);

    ReportBand& detail = qrpReport.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), kDetailMm);
    detail.addLabel(QStringLiteral("qrdMainTitle"), 0, 0.5, kWidthMm, 7)
        .setField(QStringLiteral("MAIN_TITLE"))
        .setFont(font(13, true))
        .setAlignment(Qt::AlignHCenter);
    // Four fields of 5.5 mm start here, so y ends at 31 and places the print time below them,
    // clear of the rule at 37 mm. A further field pushes the time down and needs a larger
    // kDetailMm.
    double y = 9;
    const auto field = [&](const char* capName, const char* caption, const char* valueName) -> ReportLabel& {
        ReportLabel& value = addField(detail, QString::fromLatin1(capName), QString::fromUtf8(caption),
                                      QString::fromLatin1(valueName), 0, y, kCaptionMm, kWidthMm - kCaptionMm, 10);
        y += 5.5;
        return value;
    };
    field("qrlCapIssueKind", "발 급 구 분 :", "qrdIssueKind").setField(QStringLiteral("ITEM2"));
    // the identity never prints as read: the hook puts the masked one in
    field("qrlCapIdNo", "식 별 번 호 :", "qrdIdNo");
    field("qrlCapAgreeAmt", "승 인 금 액 :", "qrdAgreeAmt").setField(QStringLiteral("AGREE_AMT")).setFont(font(10, true));
    field("qrlCapAgreeNo", "승 인 번 호 :", "qrdAgreeNo").setField(QStringLiteral("AGREE_NO"));
    detail.addLabel(QStringLiteral("qrlPrintTime"), 0, y, kWidthMm, 4.5)
        .setSource(ReportLabel::Source::DateTime)
        .setFont(font(9))
        .setAlignment(Qt::AlignRight);
    addRule(detail, QStringLiteral("qrsRuleDetail"), kDetailMm - 1);
    // Runs for each row, as the identity comes from the query and the label has no field of its
    // own. Binding the label to CARD_NO would bypass MaskCashReceiptId.
    detail.setBeforePrint([this](ReportBand& band, int row) {
        band.label(QStringLiteral("qrdIdNo")).setText(MaskCashReceiptId(dataset().value(row, QStringLiteral("CARD_NO"))));
        return true;
    });

    ReportBand& summary = qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), kSummaryMm);
    summary.addLabel(QStringLiteral("qrlTaxNotice"), 0, 1, kWidthMm, 4.5, QStringLiteral("현금영수증 관련 국세청 문의안내"))
        .setFont(font(9, true));
    summary.addLabel(QStringLiteral("qrlTaxTel"), 0, 6, kWidthMm, 4.5, QStringLiteral("전화번호 : 126")).setFont(font(9));
    summary.addLabel(QStringLiteral("qrlTaxUrl"), 0, 11, kWidthMm, 4.5, QStringLiteral("홈페이지 : ")).setFont(font(9));
    addRemarkLine(summary, 18);

    qryQuery.setSql(kCashReceiptSql);
    qryQuery.setParam(QStringLiteral("AUPJANG_CODE"), kGolfUpjangCode);
    qryQuery.setParam(QStringLiteral("APOS_NO"), kGolfPosCode);
    qryQuery.setParam(QStringLiteral("ASALE_YN"), QStringLiteral("Y"));
}

TfrmHAP032::~TfrmHAP032() = default;

void TfrmHAP032::qrpReportBeforePrint()
{
    // Read at print time rather than in the constructor, so gExePath must be set by then. An empty
    // setting leaves just the caption on the line.
    const QString url = IniFile(cardterm::settingsPath(gExePath))
                            .readString(QStringLiteral("CASHRECEIPT"), QStringLiteral("TAX_URL"))
                            .trimmed();
    qrpReport.label(QStringLiteral("qrlTaxUrl")).setText(QStringLiteral("홈페이지 : ") + url);
    fitPaperToRows(qrpReport, dataset().rowCount());
}
