/*
 * Lays out the printed cart list: the constructor sets the report title and its heading to the
 * same text, then adds three columns named after the run query's results.
 */
#include "HGP020.h"
#include "PlayInquiry.h"

namespace {

// 700 pixels between the margins
const play::PrintColumn kColumns[] = {
    {"CART_NO", "카트번호", 200},
    {"CART_NAME", "카트명", 300},
    {"RUN_COUNT", "운행횟수", 200},
};

} // namespace

TfrmHGP020::TfrmHGP020(QObject* parent) : TfrmHZP000(parent)
{
    qrpReport.setTitle(QStringLiteral("카트운행이력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("카트운행이력"));
    qrpReport.label(QStringLiteral("qrlCondition")).setWidth(690);
    play::AddPrintColumns(qrpReport, kColumns);
}

TfrmHGP020::~TfrmHGP020() = default;
