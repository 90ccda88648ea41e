/*
 * Lays out a card slip of fixed length: everything sits in the header band, since there is no
 * query and so no rows to repeat. The constructor works out the band height from its blocks and
 * sizes the paper from it, which is why the hook before printing has no paper to refit.
 */
#include "HAP031.h"
#include "ReceiptPaper.h"

using namespace receipt;

namespace {
constexpr double kCardTop = 27;
constexpr double kCardLineMm = 5.5;
constexpr double kSignMm = 20;
} // namespace

TfrmHAP031::TfrmHAP031(QObject* parent) : TfrmZZP010(parent)
{
    // The 7 is the number of field() calls below. It gives a remark at 27 + 38.5 + 1 = 66.5 mm, a
    // signature at 75.5 mm and a band of 97.5 mm; an eighth line needs an 8 here.
    const double remarkTop = kCardTop + 7 * kCardLineMm + 1;
    const double signTop = remarkTop + 9;
    const double bandHeight = signTop + kSignMm + 2;
    setPaper(*this, QStringLiteral("영수증(요금정산)"), kTopMarginMm + bandHeight + kBottomMarginMm);

    ReportBand& band = qrpReport.band(QStringLiteral("qrbHeader"));
    band.setHeight(bandHeight);
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("영수증(요금정산)"));
    addVisitBlock(band, 9);
    addRule(band, QStringLiteral("qrsRuleTop"), 25);

    double y = kCardTop;
    // The return type is spelled out because a plain lambda would return the label by value, and
    // the bold font of the approved amount has to reach the label on the band.
    const auto field = [&](const char* capName, const char* caption, const char* valueName) -> ReportLabel& {
        ReportLabel& value = addField(band, QString::fromLatin1(capName), QString::fromUtf8(caption),
                                      QString::fromLatin1(valueName), 0, y, 17, kWidthMm - 17, 10);
        y += kCardLineMm;
        return value;
    };
    field("qrlCapCardCompanyName", "카드종류:", "qrlCardCompanyName");
    field("qrlCapCardJoinNo", "가맹번호:", "qrlCardJoinNo");
    field("qrlCapCardNo", "카드번호:", "qrlCardNo");
    field("qrlCapAgreeNo", "승인번호:", "qrlAgreeNo");
    field("qrlCapValidThru", "유효기간:", "qrlValidThru");
    field("qrlCapHalbu", "할부개월:", "qrlHalbu");
    field("qrlCapAgreeAmt", "승인금액:", "qrlAgreeAmt").setFont(font(10, true));

    addRule(band, QStringLiteral("qrsRuleCard"), remarkTop - 0.5);
    addRemarkLine(band, remarkTop);
    band.addLabel(QStringLiteral("qrlCapSign"), 0, signTop, 17, 4.5, QStringLiteral("서명:")).setFont(font(10));
    band.addShape(QStringLiteral("qrsSignBox"), 17, signTop, kWidthMm - 17, kSignMm).setPen(Qt::black, 0.2);
    band.addImage(QStringLiteral("qriSign"), 17.5, signTop + 0.5, kWidthMm - 18, kSignMm - 1);
}

TfrmHAP031::~TfrmHAP031() = default;

void TfrmHAP031::LoadSign(const QByteArray& stream)
{
    receipt::loadSign(qrpReport, stream);
}

void TfrmHAP031::qrpReportBeforePrint()
{
    receipt::beforePrint(qrpReport);
}
