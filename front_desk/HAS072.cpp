#include "HAS072.h"
#include "HAP071.h"
#include "HAS071Sql.h"
#include "HotkeyMenu.h"
#include "SqlQuery.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HAS072.h"
#include <QLabel>

namespace {

// The settlement rows of the date with their cart and rental lines, and one
// '소계' row per team (course and tee time of the visits) with the sums of
// its rows and its largest settlement number. SORT_KEY puts the subtotal
// first in its team, on every engine alike.
const QString kTeamSettlementSql =
    QStringLiteral("SELECT X.* FROM (SELECT ") + has071::VisitColumns(has071::CartRentFields()) + has071::VisitJoins()
    + QStringLiteral(
        " UNION ALL"
        " SELECT 0 AS SORT_KEY, MAX(S.PAY_NO) AS PAY_NO,"
        " COALESCE(FN_GET_CODE_NAME(CAST(:CCH_COURSE_GUBUN_CODE AS TEXT), V.COME_COURSE), '') AS COURSE_NAME,"
        " COALESCE(SUBSTR(V.COME_TIME, 1, 2) || ':' || SUBSTR(V.COME_TIME, 3, 2), '') AS COME_TIME,"
        " CAST(NULL AS TEXT) AS LOCKER_NO, CAST(NULL AS BIGINT) AS LOCKER_SEQ, '소계' AS COME_NAME,"
        " CAST(NULL AS TEXT) AS PAY_UNIT_NAME, ")
    + has071::Each(has071::SettleFields(), QStringLiteral("FN_FMT_AMT(SUM(S.%1)) AS %1"))
    + QStringLiteral(", CAST(NULL AS TEXT) AS PAY_YN, ")
    + has071::Each(has071::PayFields(), QStringLiteral("CAST(NULL AS TEXT) AS %1"))
    + QStringLiteral(", CAST(NULL AS TEXT) AS CHARGE_NAME, ")
    + has071::Each(has071::GreenFields() + has071::CartRentFields(), QStringLiteral("FN_FMT_AMT(SUM(L.%1)) AS %1"))
    + QStringLiteral(
        " FROM HA070MS S"
        " JOIN HA010MS V ON V.SALE_DATE = S.SALE_DATE AND V.LOCKER_NO = S.LOCKER_NO AND V.LOCKER_SEQ = S.LOCKER_SEQ"
        " LEFT JOIN ")
    + has071::LineSumsSql()
    + QStringLiteral(
        " L ON L.LOCKER_NO = S.LOCKER_NO AND L.LOCKER_SEQ = S.LOCKER_SEQ"
        " WHERE S.SALE_DATE = :SALE_DATE"
        " GROUP BY V.COME_COURSE, V.COME_TIME) X"
        " ORDER BY X.COME_TIME, X.COURSE_NAME DESC, X.SORT_KEY, X.LOCKER_NO DESC, X.LOCKER_SEQ DESC");

const QString kTeamFooterSql = has071::FooterSql(true);

} // namespace

TfrmHAS072::TfrmHAS072(QWidget* parent)
    : TfrmHAS071Day(parent, kTeamSettlementSql, kTeamFooterSql), ui(std::make_unique<Ui::frmHAS072>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    rgrGrid->setColumns(has071::Columns(true));
}

TfrmHAS072::~TfrmHAS072() = default;
