/*
 * Provides the building blocks for slips on roll paper. setPaper turns a list layout into a slip,
 * the add functions place labels and rules in a band, and fitPaperToRows cuts the paper to the
 * bands. The block functions return the height they used, so a caller can place the next block
 * below. beforePrint comes last, once the labels and the signature are filled.
 */
#include "ReceiptPaper.h"
#include "ReceiptMask.h"

namespace receipt {

ReportFont font(double pt, bool bold)
{
    return ReportFont::points(QStringLiteral("굴림체"), pt).bolded(bold);
}

void setPaper(TfrmZZP010& layout, const QString& caption, double heightMm)
{
    ReportDefinition& r = layout.report();
    r.setTitle(caption);
    r.setPaperSize(QSizeF(kPaperWidthMm, heightMm));
    r.setOrientation(ReportDefinition::Orientation::Portrait);
    r.setMargins(QMarginsF(kSideMarginMm, kTopMarginMm, kSideMarginMm, kBottomMarginMm));
    r.setUnit(ReportUnit::Millimetres);
    r.setFont(font());

    for (const char* name : {"qrsTitleShadow", "qrsTitle", "qrlCondition"})
        r.element(QString::fromLatin1(name)).setVisible(false);
    r.band(QStringLiteral("qrbFooter")).setVisible(false);

    ReportLabel& title = r.label(QStringLiteral("qrlTitle"));
    title.setGeometry(0, 0, kWidthMm, 7);
    // The caption only names the print job; the printed title starts empty until a caller sets it.
    title.setText(QString());
    // A fixed width of 72 mm keeps the title centred across the paper.
    title.setAutoSize(false);
    title.setFont(font(14, true));
    title.setAlignment(Qt::AlignHCenter);
}

// Needs the final band heights and visibility. With one 40 mm header, a 5 mm detail band and 4
// rows the paper is 3 + 6 + 40 + 20 = 69 mm long; with 0 rows the details add nothing.
void fitPaperToRows(ReportDefinition& report, int rows)
{
    double height = kTopMarginMm + kBottomMarginMm;
    for (const auto& band : report.bands()) {
        if (!band->isVisible())
            continue;
        height += band->height() * (band->kind() == BandKind::Detail ? rows : 1);
    }
    report.setPaperSize(QSizeF(kPaperWidthMm, height));
}

ReportLabel& addField(ReportBand& band, const QString& captionName, const QString& caption,
                      const QString& valueName, double left, double top, double captionWidth,
                      double valueWidth, double pt)
{
    // The labels are 4.5 mm high, which leaves half a millimetre to the next 5 mm line.
    band.addLabel(captionName, left, top, captionWidth, kLineMm - 0.5, caption).setFont(font(pt));
    return band.addLabel(valueName, left + captionWidth, top, valueWidth, kLineMm - 0.5).setFont(font(pt));
}

double addVisitBlock(ReportBand& band, double top)
{
    // two columns: 36 mm on the left, 36 mm on the right
    addField(band, QStringLiteral("qrlCapComeDate"), QStringLiteral("일      자 :"), QStringLiteral("qrlComeDate"), 0,
             top, 20, 22);
    // Starts half a millimetre above top, in larger type, and fills the 28 mm from 44 to the right
    // margin.
    band.addLabel(QStringLiteral("qrlSup"), 44, top - 0.5, kWidthMm - 44, kLineMm)
        .setFont(font(11, true))
        .setAlignment(Qt::AlignRight);
    addField(band, QStringLiteral("qrlCapComeName"), QStringLiteral("성      명 :"), QStringLiteral("qrlComeName"), 0,
             top + kLineMm, 20, 19);
    // The right column starts at 39: 17 mm for the caption, then 72 - 56 = 16 mm for the value.
    addField(band, QStringLiteral("qrlCapLockerNo"), QStringLiteral("락카번호 :"), QStringLiteral("qrlLockerNo"), 39,
             top + kLineMm, 17, kWidthMm - 56);
    addField(band, QStringLiteral("qrlCapComeCourse"), QStringLiteral("코      스 :"), QStringLiteral("qrlComeCourse"),
             0, top + 2 * kLineMm, 20, 19);
    addField(band, QStringLiteral("qrlCapComeTime"), QStringLiteral("티업시간 :"), QStringLiteral("qrlComeTime"), 39,
             top + 2 * kLineMm, 17, kWidthMm - 56);
    // Three lines of 5 mm: the next block can start at top + 15.
    return 3 * kLineMm;
}

double addRemarkLine(ReportBand& band, double top)
{
    band.addLabel(QStringLiteral("qrlCapCEO"), 0, top, 15, 4, QStringLiteral("대표이사 :")).setFont(font(8));
    // Wraps within 7.6 mm, just under the 8 mm returned, so the text does not reach the next
    // block.
    band.addLabel(QStringLiteral("qrlCEO"), 15, top, kWidthMm - 15, 7.6).setFont(font(8)).setWordWrap(true);
    return 8;
}

void addRule(ReportBand& band, const QString& name, double top, Qt::PenStyle style)
{
    band.addLine(name, 0, top, kWidthMm, top).setPen(Qt::black, 0.2, style);
}

void loadSign(ReportDefinition& report, const QByteArray& stream)
{
    // An empty stream sets a null image, which also removes the picture of an earlier slip.
    // Unreadable data gives a null image as well, and beforePrint then hides the element.
    report.image(QStringLiteral("qriSign")).setImage(stream.isEmpty() ? QImage() : QImage::fromData(stream));
}

void beforePrint(ReportDefinition& report)
{
    // Uses findElement and tests the kind because not every slip has to carry a card number or a
    // signature.
    if (ReportElement* e = report.findElement(QStringLiteral("qrlCardNo")); e && e->kind() == ReportElement::Kind::Label) {
        auto* card = static_cast<ReportLabel*>(e);
        // Repeating this for a second print does no harm: a masked 16-digit number has 10 digits
        // left, and those are all kept.
        card->setText(MaskCardNo(card->text()));
    }
    // Sets the visibility both ways, so a signature loaded later shows again.
    if (ReportElement* e = report.findElement(QStringLiteral("qriSign")); e && e->kind() == ReportElement::Kind::Image)
        e->setVisible(!static_cast<ReportImage*>(e)->image().isNull());
}

} // namespace receipt
