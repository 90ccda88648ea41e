/*
 * Lists a day's prepayments with a subtotal row ahead of each pay number's rows. One statement
 * makes both kinds of row: detail and subtotal halves are joined by UNION ALL and sorted by pay
 * number, then by SORT_KEY. Both halves use the same visit join and date, so a subtotal covers
 * just the rows listed under it. The screen binds the day and the code groups, and leaves the rest
 * of the search to the base class.
 */
#include "HAS070.h"
#include "HAP070.h"
#include "HotkeyMenu.h"
#include "rg/RgGrid.h"
#include "ui_HAS070.h"
#include <QLabel>

namespace {

// The prepayment rows of the day and one '소계' row per PAY_NO. SORT_KEY puts
// each subtotal first in its group: its empty course name would sort first
// descending on one engine and last on the other.
const char kPrepaymentsSql[] =
    "SELECT X.COURSE_NAME,"
    "       CASE WHEN X.COME_TIME IS NULL THEN NULL"
    "            ELSE SUBSTR(X.COME_TIME, 1, 2) || ':' || SUBSTR(X.COME_TIME, 3, 2) END AS DSP_COME_TIME,"
    "       X.LOCKER_NO, X.COME_NAME, X.PAY_UNIT_NAME,"
    "       FN_FMT_AMT(X.PREPAY_TOT_AMT) AS PREPAY_TOT_AMT, FN_FMT_AMT(X.SALE_TOT_AMT) AS SALE_TOT_AMT,"
    "       X.PREPAY_ENTR, FN_FMT_AMT(X.PREPAY_ENTR_AMT) AS PREPAY_ENTR_AMT,"
    "       X.PREPAY_CART, FN_FMT_AMT(X.PREPAY_CART_AMT) AS PREPAY_CART_AMT,"
    "       X.PREPAY_RENT, FN_FMT_AMT(X.PREPAY_RENT_AMT) AS PREPAY_RENT_AMT,"
    "       X.PAY_YN, X.PAY_NO, X.SORT_KEY"
    "  FROM (SELECT P.PAY_NO, 1 AS SORT_KEY,"
    "               COALESCE(FN_GET_CODE_NAME(CAST(:CCH_COURSE_GUBUN_CODE AS TEXT), H.COME_COURSE), '') AS COURSE_NAME,"
    "               H.COME_TIME, P.LOCKER_NO, P.LOCKER_SEQ, H.COME_NAME,"
    "               FN_GET_CODE_NAME(CAST(:CCH_PAY_UNIT_CODE AS TEXT), P.PAY_UNIT) AS PAY_UNIT_NAME,"
    "               P.SALE_TOT_AMT, P.PREPAY_TOT_AMT, P.PREPAY_ENTR, P.PREPAY_ENTR_AMT,"
    "               P.PREPAY_CART, P.PREPAY_CART_AMT, P.PREPAY_RENT, P.PREPAY_RENT_AMT, P.PAY_YN"
    "          FROM HA060MS P"
    "          JOIN HA010MS H ON H.SALE_DATE = P.SALE_DATE AND H.LOCKER_NO = P.LOCKER_NO AND H.LOCKER_SEQ = P.LOCKER_SEQ"
    "         WHERE P.SALE_DATE = :SALE_DATE"
    "        UNION ALL"
    "        SELECT P.PAY_NO, 0 AS SORT_KEY, '' AS COURSE_NAME, NULL AS COME_TIME, NULL AS LOCKER_NO,"
    "               NULL AS LOCKER_SEQ, '소계' AS COME_NAME, NULL AS PAY_UNIT_NAME,"
    "               SUM(P.SALE_TOT_AMT), SUM(P.PREPAY_TOT_AMT), NULL, SUM(P.PREPAY_ENTR_AMT),"
    "               NULL, SUM(P.PREPAY_CART_AMT), NULL, SUM(P.PREPAY_RENT_AMT), NULL"
    "          FROM HA060MS P"
    "          JOIN HA010MS H ON H.SALE_DATE = P.SALE_DATE AND H.LOCKER_NO = P.LOCKER_NO AND H.LOCKER_SEQ = P.LOCKER_SEQ"
    "         WHERE P.SALE_DATE = :SALE_DATE"
    "         GROUP BY P.PAY_NO) X"
    " ORDER BY X.PAY_NO, X.SORT_KEY, X.COURSE_NAME DESC, COALESCE(X.COME_TIME, ''), X.LOCKER_NO, X.LOCKER_SEQ";

// A null group leaves the column without a group heading; the title and the group are Korean
// literals and so are read as UTF-8.
ColumnSpec column(const char* field, const char* title, int width, Qt::Alignment align = Qt::AlignCenter,
                  const char* group = nullptr)
{
    ColumnSpec c{QString::fromLatin1(field), QString::fromUtf8(title), width, align, ColumnFlags(ReadOnly)};
    return group ? c.withGroup(QString::fromUtf8(group)) : c;
}

} // namespace

TfrmHAS070::TfrmHAS070(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHAS070>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    // The titles 선불여부 and 금액 each occur three times, and only the group heading tells entrance,
    // cart and rental apart. PAY_NO and SORT_KEY come with the query but get no column, as they
    // serve the order of the rows.
    rgrGrid->setColumns({column("COURSE_NAME", "코스", 60),
                         column("DSP_COME_TIME", "티업시간", 65),
                         column("LOCKER_NO", "락카번호", 65),
                         column("COME_NAME", "내장객명", 90, Qt::AlignLeft),
                         column("PAY_UNIT_NAME", "정산단위", 70),
                         column("PREPAY_TOT_AMT", "선불총액", 90, Qt::AlignRight),
                         column("SALE_TOT_AMT", "매출총액", 90, Qt::AlignRight),
                         column("PREPAY_ENTR", "선불여부", 60, Qt::AlignCenter, "입장금액"),
                         column("PREPAY_ENTR_AMT", "금액", 85, Qt::AlignRight, "입장금액"),
                         column("PREPAY_CART", "선불여부", 60, Qt::AlignCenter, "카트금액"),
                         column("PREPAY_CART_AMT", "금액", 85, Qt::AlignRight, "카트금액"),
                         column("PREPAY_RENT", "선불여부", 60, Qt::AlignCenter, "대여금액"),
                         column("PREPAY_RENT_AMT", "금액", 85, Qt::AlignRight, "대여금액"),
                         column("PAY_YN", "입금여부", 60)});
}

TfrmHAS070::~TfrmHAS070() = default;

// For a pay number with prepayments of 100,000 and 50,000 the search yields three rows: 소계 with
// 150,000 (SORT_KEY 0), then the two visits (SORT_KEY 1). Amounts are formatted outside the union,
// after SUM has worked on the plain numbers. Rows without a pay number share one subtotal, since
// GROUP BY puts nulls together.
void TfrmHAS070::bbtSearchClick()
{
    checkButton(bbtSearch);
    CheckDate(mdtWorkDate, lblWorkDate->text());
    // The statement holds the Korean literal 소계, which fromLatin1 would garble.
    qryQuery.setSql(QString::fromUtf8(kPrepaymentsSql));
    qryQuery.setParam(QStringLiteral("CCH_COURSE_GUBUN_CODE"), QStringLiteral("C0101"));
    qryQuery.setParam(QStringLiteral("CCH_PAY_UNIT_CODE"), QStringLiteral("H0004"));
    qryQuery.setParam(QStringLiteral("SALE_DATE"), WorkDate);
    TfrmHZS000::bbtSearchClick();
}

void TfrmHAS070::FillPrint(TfrmHAP070& layout) const
{
    layout.label(QStringLiteral("qrlCondition")).setText(SearchedCondition(lblWorkDate->text()));
}

// The callback fills the condition line on the layout that PrintInquiry hands it, so the layout
// needs no knowledge of this screen.
void TfrmHAS070::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHAP070>(*this, target, printJob(), [this](TfrmHAP070& p) { FillPrint(p); });
}
