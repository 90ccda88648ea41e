#include "HHS051.h"
#include "ui_HHS051.h"
#include <QPushButton>

namespace {

// The line of an outlet sale: its place first, then its name. Void lines
// of the points of sale count nowhere.
const QString kLinesSource = QStringLiteral(
    "SELECT CASE UPJANG_CODE"
    "         WHEN '2001' THEN CASE SUBSTR(MENU_CODE, 5, 2) WHEN '21' THEN '1그린피' WHEN '22' THEN '2카트피'"
    "                                                       WHEN '23' THEN '3대여료' END"
    "         WHEN '2002' THEN '4골프라운지' WHEN '2003' THEN '5그늘집1T' WHEN '2004' THEN '6그늘집5T'"
    "         WHEN '2005' THEN '7그늘집15T' WHEN '2006' THEN '8골프용품점' END AS LINE_NAME,"
    "       SUBSTR(SALE_DATE, 7, 2) AS SALE_DAY,") + monthstats::kTaxedAmount + QStringLiteral(" AS VAL"
    "  FROM IA010MS"
    " WHERE UPJANG_CODE IN ('2001', '2002', '2003', '2004', '2005', '2006') AND ")
    + monthstats::MonthRange(QStringLiteral("SALE_DATE")) + QStringLiteral(" AND SALE_YN = 'Y'");

// The named lines in their places, the unnamed one last.
monthstats::MonthQuery lines()
{
    return {QStringLiteral("SUBSTR(S.LINE_NAME, 1, 1) AS ORDER_SEQ, SUBSTR(S.LINE_NAME, 2) AS GUBUN"), kLinesSource,
            QStringLiteral("LINE_NAME"), QStringLiteral("CASE WHEN S.LINE_NAME IS NULL THEN 1 ELSE 0 END, S.LINE_NAME")};
}

} // namespace

TfrmHHS051::TfrmHHS051(QWidget* parent)
    : TfrmMonthStats({monthstats::NameColumn(QStringLiteral("GUBUN"))}, true, lines(), parent),
      ui(std::make_unique<Ui::frmHHS051>())
{
    ui->setupUi(this);
}

TfrmHHS051::~TfrmHHS051() = default;

void TfrmHHS051::formCreate()
{
    TfrmMonthStats::formCreate();
    bbtPrint->hide();
    bbtPreview->hide();
    bbtSumPrint->hide();
}
