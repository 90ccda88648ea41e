/*
 * Lays out the card slip as a single header band of fixed height: remark and customer lines,
 * title, copy label, nine captioned fields and the signature box. BuildCardSlip works on the
 * TfrmZZP010 it is given, so the approval and cancel slips carry the same element names and differ
 * in their title. The constructor builds the layout first; LoadSign and the before-print step then
 * work on the finished report.
 */
#include "HAR033.h"
#include "ReceiptPaper.h"

using namespace receipt;

namespace {
constexpr double kBodyTop = 33;
constexpr double kBodyLineMm = 6;
constexpr double kCaptionMm = 23.5;
constexpr double kSignMm = 22;
} // namespace

void BuildCardSlip(TfrmZZP010& layout, const QString& title)
{
    // Must equal the number of field() calls below, as the height is reserved from it. The fields
    // take 33 + 9 * 6 = 87, where the signature box starts, and 22 + 2 more make a band of 111. A
    // tenth field without a change here would push the box past the band's end.
    const int lines = 9;
    const double height = kTopMarginMm + kBodyTop + lines * kBodyLineMm + kSignMm + 2 + kBottomMarginMm;
    setPaper(layout, QStringLiteral("영수증(요금정산)"), height);
    ReportDefinition& r = layout.report();
    ReportBand& band = r.band(QStringLiteral("qrbHeader"));
    // The band fills the paper between the top and bottom margins, the same two that were added
    // into height.
    band.setHeight(height - kTopMarginMm - kBottomMarginMm);

    addRemarkLine(band, 0);
    band.addLabel(QStringLiteral("qrlCapCustomer"), 0, 8.5, 15, 4, QStringLiteral("고객정보 :")).setFont(font(8));
    // course, tee time, locker, name, left to right
    band.addLabel(QStringLiteral("qrlComeCourse"), 15, 8.5, 10, 4).setFont(font(8));
    band.addLabel(QStringLiteral("qrlComeTime"), 26, 8.5, 9, 4).setFont(font(8));
    band.addLabel(QStringLiteral("qrlLockerNo"), 36, 8.5, 8, 4).setFont(font(8));
    band.addLabel(QStringLiteral("qrlComeName"), 45, 8.5, kWidthMm - 45, 4).setFont(font(8));
    addRule(band, QStringLiteral("qrsRuleTop"), 13.5);

    ReportLabel& t = r.label(QStringLiteral("qrlTitle"));
    t.setTop(16);
    t.setText(title);
    band.addLabel(QStringLiteral("qrlSup"), 44, 24, kWidthMm - 44, 5).setFont(font(11, true)).setAlignment(Qt::AlignRight);
    addRule(band, QStringLiteral("qrsRuleTitle"), 30.5);

    double y = kBodyTop;
    // Returns the value label, so that a call can set its text or restyle it, and moves y on to
    // the next line.
    const auto field = [&](const char* capName, const char* caption, const char* valueName) -> ReportLabel& {
        ReportLabel& value = addField(band, QString::fromLatin1(capName), QString::fromUtf8(caption),
                                      QString::fromLatin1(valueName), 0, y, kCaptionMm, kWidthMm - kCaptionMm, 10);
        y += kBodyLineMm;
        return value;
    };
    // The item is the same on each slip, so it is set here and not left to the caller.
    field("qrlCapItem", "품      목 :", "qrlItem").setText(QStringLiteral("골프장 이용료"));
    field("qrlCapCardCompanyName", "카드종류 :", "qrlCardCompanyName");
    field("qrlCapCardNo", "카드번호 :", "qrlCardNo");
    field("qrlCapComeDate", "승인일자 :", "qrlComeDate");
    field("qrlCapHalbu", "할부기간 :", "qrlHalbu");
    field("qrlCapValidThru", "유효기간 :", "qrlValidThru");
    field("qrlCapCardJoinNo", "가맹번호 :", "qrlCardJoinNo");
    field("qrlCapAgreeNo", "승인번호 :", "qrlAgreeNo");
    ReportLabel& amount = field("qrlCapAgreeAmt", "승인금액 :", "qrlAgreeAmt");
    // Narrowed so that the right-aligned amount ends at 23.5 + 26 = 49.5, just before "원" at 50.5.
    amount.setWidth(26);
    amount.setFont(font(10, true));
    amount.setAlignment(Qt::AlignRight);
    // y has already moved past the amount, so one line is taken off to get back beside it: 87 - 6
    // = 81.
    band.addLabel(QStringLiteral("qrlWon"), kCaptionMm + 27, y - kBodyLineMm, 5, 4.5, QStringLiteral("원")).setFont(font(10));
    band.addLabel(QStringLiteral("qrlVat"), kCaptionMm + 32, y - kBodyLineMm, kWidthMm - kCaptionMm - 32, 4.5,
                  QStringLiteral("(VAT포함)"))
        .setFont(font(8))
        .setAlignment(Qt::AlignRight | Qt::AlignBottom);
    band.addLabel(QStringLiteral("qrlCapSign"), 0, y, kCaptionMm, 4.5, QStringLiteral("서      명 :")).setFont(font(10));
    band.addShape(QStringLiteral("qrsSignBox"), kCaptionMm, y, kWidthMm - kCaptionMm, kSignMm).setPen(Qt::black, 0.2);
    // Half a millimetre inside the box on each side, which keeps the picture off the outline.
    band.addImage(QStringLiteral("qriSign"), kCaptionMm + 0.5, y + 0.5, kWidthMm - kCaptionMm - 1, kSignMm - 1);
    addRule(band, QStringLiteral("qrsRuleBottom"), y + kSignMm + 1.5);
}

TfrmHAR033::TfrmHAR033(QObject* parent) : TfrmZZP010(parent)
{
    BuildCardSlip(*this, QStringLiteral("신용카드 승인전표"));
}

TfrmHAR033::~TfrmHAR033() = default;

void TfrmHAR033::LoadSign(const QByteArray& stream)
{
    receipt::loadSign(qrpReport, stream);
}

void TfrmHAR033::qrpReportBeforePrint()
{
    receipt::beforePrint(qrpReport);
}
