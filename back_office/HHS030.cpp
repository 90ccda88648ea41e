#include "HHS030.h"
#include "HHP030.h"
#include "HHR030.h"
#include "PlayInquiry.h"
#include "ui_HHS030.h"

namespace {

// A team is the visit of its first player. Its day part is the largest one
// the tee sheet gives its date and tee time on any course; a tee time the
// sheet does not know counts under an empty day part.
const QString kTeamsSource = QStringLiteral(
    "SELECT COALESCE(V.CHARGE_GUBUN, '') AS CHARGE_GUBUN, COALESCE(T.BU_CODE, '') AS BU_CODE,"
    "       SUBSTR(V.SALE_DATE, 7, 2) AS SALE_DAY, 1 AS VAL"
    "  FROM HA010MS V"
    "  LEFT JOIN (SELECT USE_DATE, TEE_TIME, MAX(BU_CODE) AS BU_CODE FROM CX032MS"
    "              WHERE ") + monthstats::MonthRange(QStringLiteral("USE_DATE")) + QStringLiteral(
    "              GROUP BY USE_DATE, TEE_TIME) T ON T.USE_DATE = V.SALE_DATE AND T.TEE_TIME = V.COME_TIME"
    " WHERE ") + monthstats::MonthRange(QStringLiteral("V.SALE_DATE")) + QStringLiteral(" AND V.COME_SEQ = 1");

monthstats::MonthQuery teams()
{
    return {monthstats::kChargeNames + QStringLiteral(", S.BU_CODE"), kTeamsSource,
            QStringLiteral("CHARGE_GUBUN, BU_CODE"), QStringLiteral("S.CHARGE_GUBUN, S.BU_CODE")};
}

} // namespace

TfrmHHS030::TfrmHHS030(QWidget* parent)
    : TfrmMonthStats({monthstats::NameColumn(monthstats::kChargeNameField), play::Column("BU_CODE", "부구분", 50)},
                     false, teams(), parent),
      ui(std::make_unique<Ui::frmHHS030>())
{
    ui->setupUi(this);
}

TfrmHHS030::~TfrmHHS030() = default;

void TfrmHHS030::bbtPrintClick(PrintTarget target)
{
    PrintMonth<TfrmHHP030>(target);
}

TReportWindow* TfrmHHS030::NewSumReport() const
{
    return new TfrmHHR030();
}
