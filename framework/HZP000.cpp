/*
 * Builds a print layout on top of the bands and elements the base constructor has already made. It
 * sets the header's height, adds two condition lines, places the existing third one under them,
 * then adds the column header, detail and summary bands and positions the logo and company names.
 */
#include "HZP000.h"

TfrmHZP000::TfrmHZP000(QObject* parent) : TfrmZZP010(parent)
{
    setObjectName(QStringLiteral("frmHZP000"));

    qrpReport.band(QStringLiteral("qrbHeader")).setHeight(110);
    ReportBand& header = qrpReport.band(QStringLiteral("qrbHeader"));
    // The condition lines start at 59, 75 and 91, a step of 16 for labels 14 high.
    const ReportFont conditionFont = ReportFont::points(QStringLiteral("굴림"), 10);
    header.addLabel(QStringLiteral("qrlCondition1"), 10, 59, 680, 14, QStringLiteral(" "))
        .setFont(conditionFont)
        .setAlignment(Qt::AlignLeft);
    header.addLabel(QStringLiteral("qrlCondition2"), 10, 75, 680, 14, QStringLiteral(" "))
        .setFont(conditionFont)
        .setAlignment(Qt::AlignLeft);
    ReportLabel& condition = qrpReport.label(QStringLiteral("qrlCondition"));
    condition.setTop(91);
    condition.setText(QStringLiteral(" "));

    const ReportFont bandFont = ReportFont::pixels(QStringLiteral("굴림"), 13);
    qrpReport.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumnHeader"), 30).setFont(bandFont);
    qrpReport.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 21);
    qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), 27).setFont(bandFont);

    qrpReport.element(QStringLiteral("qriLogo")).setLeft(553);
    qrpReport.element(QStringLiteral("qrlCompany")).setLeft(621);
    qrpReport.element(QStringLiteral("qrlCompanyEng")).setLeft(622);
}

TfrmHZP000::~TfrmHZP000() = default;
