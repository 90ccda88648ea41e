/*
 * Prints the retired caddies in the shared profile columns, with its own report title and heading.
 */
#include "HDP050.h"
#include "HDP040.h"

TfrmHDP050::TfrmHDP050(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("캐디 퇴사현황 조회"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("캐디퇴사현황"));
    caddy::AddProfilePrintColumns(qrpReport);
}

TfrmHDP050::~TfrmHDP050() = default;
