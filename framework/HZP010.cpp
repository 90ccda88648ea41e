/*
 * Turns the inherited layout to landscape, repositions its elements and lowers the detail band
 * from 21 to 19.
 */
#include "HZP010.h"

TfrmHZP010::TfrmHZP010(QObject* parent) : TfrmHZP000(parent)
{
    setObjectName(QStringLiteral("frmHZP010"));

    qrpReport.setOrientation(ReportDefinition::Orientation::Landscape);
    // The logo and both company names move 333 to the right, the logo from 553 to 886, so their
    // spacing stays.
    const std::pair<const char*, double> lefts[] = {
        {"qrsTitle", 347},       {"qrsTitleShadow", 351}, {"qrlTitle", 494},
        {"qrlPageCurrent", 421}, {"qrlPageSlash", 511},   {"qrlPageTotal", 523},
        {"qriLogo", 886},        {"qrlCompany", 954},     {"qrlCompanyEng", 955},
    };
    for (const auto& [name, left] : lefts)
        qrpReport.element(QString::fromLatin1(name)).setLeft(left);
    qrpReport.band(QStringLiteral("qrbDetail")).setHeight(19);
}

TfrmHZP010::~TfrmHZP010() = default;
