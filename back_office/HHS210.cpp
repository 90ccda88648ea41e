/*
 * Sums the green-fee lines of a period by kind and price, with each visit's cart fee beside them,
 * and shows them in a grid. The constructor puts the widgets, columns and SQL in place, formCreate
 * sets both dates to today, and a search binds the dates and fixed codes before the base runs the
 * query. The preview takes a separate path: it reads the dates straight from the fields and hands
 * them to a report window. formCreate, search and cancel each hold a guard that enables the
 * preview button again afterwards.
 */
#include "HHS210.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "HHR210.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "ReportCall.h"
#include "Routines.h"
#include "SqlQuery.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HHS210.h"
#include <QLabel>
#include <QPushButton>

namespace {

// Every green-fee line of the period beside its visit's cart fee (the sum of
// the visit's cart-fee lines, so a visit is never counted twice; empty when
// it has none), grouped by business, round and charge kind, green fee and
// cart fee. The fields fill the grid by position, in the columns' order.
//
// SPORTS_DAGA, the fund per person, is the group's fund divided by its lines
// and rounded to whole won, half up, in integer arithmetic so that both
// engines agree: (2 * sum + lines) / (2 * lines), sums never negative.
const char kFundSql[] =
    "SELECT FN_GET_CODE_NAME(CAST(:CCH_BUSINESS_GUBUN AS TEXT), SUBSTR(G.BUSINESS_GUBUN, 1, 1)) AS BUSINESS_GUBUN_NAME,"
    "       FN_GET_CODE_NAME(CAST(:CCH_ROUND_GUBUN AS TEXT), G.ROUND_GUBUN) AS ROUND_GUBUN_NAME,"
    "       FN_GET_CODE_NAME(CAST(:CCH_CHARGE_GUBUN AS TEXT), G.CHARGE_GUBUN) AS CHARGE_GUBUN_NAME,"
    "       G.SALE_AMT, COALESCE(G.CART_FEE, 0) AS CART_FEE,"
    "       (2 * G.TOT_SPORTS_AMT + G.COME_COUNT) / (2 * G.COME_COUNT) AS SPORTS_DAGA, G.COME_COUNT,"
    "       G.GREENFEE_AMT, G.CART_FEE_AMT, G.NET_AMT, G.VAT_AMT, G.TOT_SPORTS_AMT, G.EXCISE_AMT, G.EDU_AMT,"
    "       G.VILLAGE_AMT"
    "  FROM (SELECT COALESCE(L.MENU_ITEM3, '') AS BUSINESS_GUBUN, COALESCE(L.MENU_ITEM4, '') AS ROUND_GUBUN,"
    "               COALESCE(L.MENU_ITEM1, '') AS CHARGE_GUBUN, L.SALE_AMT, K.CART_FEE, COUNT(*) AS COME_COUNT,"
    "               CAST(SUM(L.SALE_AMT) AS BIGINT) AS GREENFEE_AMT,"
    "               CAST(COALESCE(SUM(K.CART_FEE), 0) AS BIGINT) AS CART_FEE_AMT,"
    "               CAST(SUM(L.NET_AMT) AS BIGINT) AS NET_AMT, CAST(SUM(L.VAT_AMT) AS BIGINT) AS VAT_AMT,"
    "               CAST(SUM(L.SPORTS_AMT) AS BIGINT) AS TOT_SPORTS_AMT,"
    "               CAST(SUM(L.EXCISE_AMT) AS BIGINT) AS EXCISE_AMT, CAST(SUM(L.EDU_AMT) AS BIGINT) AS EDU_AMT,"
    "               CAST(SUM(L.VILLAGE_AMT) AS BIGINT) AS VILLAGE_AMT"
    "          FROM HA020MS L"
    "          LEFT JOIN (SELECT SALE_DATE, LOCKER_NO, LOCKER_SEQ, CAST(SUM(SALE_AMT) AS BIGINT) AS CART_FEE"
    "                       FROM HA020MS"
    "                      WHERE MENU_GUBUN = :CCD_MENU_GUBUN_CART_FEE AND SALE_DATE BETWEEN :DATE_FROM AND :DATE_TO"
    "                      GROUP BY SALE_DATE, LOCKER_NO, LOCKER_SEQ) K"
    "            ON K.SALE_DATE = L.SALE_DATE AND K.LOCKER_NO = L.LOCKER_NO AND K.LOCKER_SEQ = L.LOCKER_SEQ"
    "         WHERE L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE AND L.SALE_DATE BETWEEN :DATE_FROM AND :DATE_TO"
    "         GROUP BY COALESCE(L.MENU_ITEM3, ''), COALESCE(L.MENU_ITEM4, ''), COALESCE(L.MENU_ITEM1, ''),"
    "                  L.SALE_AMT, K.CART_FEE) G"
    " ORDER BY G.BUSINESS_GUBUN, G.ROUND_GUBUN, G.CHARGE_GUBUN, G.SALE_AMT,"
    "          CASE WHEN G.CART_FEE IS NULL THEN 0 ELSE 1 END, G.CART_FEE";

// A column moved, added or dropped here needs the same change in the select list of kFundSql, or
// amounts appear under the wrong titles.
QList<ColumnSpec> columns()
{
    const auto column = [](const char* field, const char* title, int width) {
        return play::Column(field, title, width, Qt::AlignHCenter, title);   // a group of its own
    };
    // The group is passed in because titles such as 그린피 occur under both 기준단가 and 합계, once as the
    // price of one line and once as the group's sum.
    const auto number = [](const char* field, const char* title, const char* group) {
        return play::Column(field, title, 82, Qt::AlignRight, group).withFormat(QStringLiteral("0,"));
    };
    // Visits without a cart-fee line show 0 here, like visits whose cart fees sum to 0, yet the
    // query groups the two apart, so two rows can show the same kinds and fees.
    const char* const unit = "기준단가";
    const char* const total = "합계";
    return {column("BUSINESS_GUBUN_NAME", "일구분", 60),
            column("ROUND_GUBUN_NAME", "라운드", 60),
            column("CHARGE_GUBUN_NAME", "요금구분", 90),
            number("SALE_AMT", "그린피", unit),
            number("CART_FEE", "카트피", unit),
            number("SPORTS_DAGA", "체육기금", unit),
            number("COME_COUNT", "인원", unit),
            number("GREENFEE_AMT", "그린피", total),
            number("CART_FEE_AMT", "카트피", total),
            number("NET_AMT", "공급가", total),
            number("VAT_AMT", "부가세", total),
            number("TOT_SPORTS_AMT", "체육기금", total),
            number("EXCISE_AMT", "특소세", total),
            number("EDU_AMT", "교육세", total),
            number("VILLAGE_AMT", "농특세", total)};
}

// A date that fails the check clears the label, so half-typed text neither reaches GetDbDayName
// nor leaves the weekday of the former date standing.
void showWeekday(QLabel* label, const RgMaskEdit* edit)
{
    const QString date = edit->value();
    label->setText(IsValidDate8(date) ? GetDbDayName(date) : QString());
}

} // namespace

TfrmHHS210::TfrmHHS210(QWidget* parent) : TfrmHZI020(parent), ui(std::make_unique<Ui::frmHHS210>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    mdtWorkDate = ui->mdtWorkDate;
    mdtWorkDateTo = ui->mdtWorkDateTo;
    wlbYoil = ui->wlbYoil;
    wlbYoilTo = ui->wlbYoilTo;
    bbtPreview = ui->bbtPreview;
    rgrGrid->setColumns(columns());
    // In this query a group of 4 lines with a fund sum of 10 gives (2 * 10 + 4) / (2 * 4) = 24 / 8
    // = 3, so 2.5 goes up to 3; with a sum of 9 it is 22 / 8, cut to 2. The divisor is never 0, as
    // a group holds at least one line.
    qryQuery.setSql(QString::fromUtf8(kFundSql));
    connect(mdtWorkDate, &QLineEdit::textChanged, this, [this] { guard([this] { mdtWorkDateChange(); }); });
    connect(mdtWorkDateTo, &QLineEdit::textChanged, this, [this] { guard([this] { mdtWorkDateToChange(); }); });
    onClick(bbtPreview, [this] { bbtPreviewClick(); });
}

TfrmHHS210::~TfrmHHS210() = default;

void TfrmHHS210::adoptUi()
{
    TfrmHZI020::adoptUi();
    bbtSearch->setText(QStringLiteral("조회(F3)"));
    bbtCancel->setText(QStringLiteral("취소(F8)"));
    bbtClose->setText(QStringLiteral("종료(F12)"));
    for (QPushButton* b : {bbtSave, bbtAdd, bbtDelete})
        b->hide();
    rgrGrid->setAllowInsert(false);
    rgrGrid->setAllowDelete(false);
}

namespace {
// The preview needs no search: its button works in both modes of the base.
struct PreviewStaysEnabled {
    QPushButton* button;
    // Runs when the calling method ends, after the base's work, and also when that work throws.
    ~PreviewStaysEnabled() { button->setEnabled(true); }
};
} // namespace

void TfrmHHS210::formCreate()
{
    PreviewStaysEnabled preview{bbtPreview};
    TfrmHZI020::formCreate();
    qryQuery.setPlanEachRun(true);   // a period of a year's lines
    mdtWorkDate->setValue(TodayText());
    mdtWorkDateTo->setValue(TodayText());
}

void TfrmHHS210::mdtWorkDateChange()
{
    showWeekday(wlbYoil, mdtWorkDate);
}

void TfrmHHS210::mdtWorkDateToChange()
{
    showWeekday(wlbYoilTo, mdtWorkDateTo);
}

void TfrmHHS210::bbtSearchClick()
{
    PreviewStaysEnabled preview{bbtPreview};
    // Each date is bound once though the SQL uses its name twice, in the cart-fee subquery and in
    // the outer filter. Both must be set before the base's search is called below.
    qryQuery.setParam(QStringLiteral("DATE_FROM"), play::DateOf(mdtWorkDate));
    qryQuery.setParam(QStringLiteral("DATE_TO"), play::DateOf(mdtWorkDateTo));
    // The CCH values are the code heads given to FN_GET_CODE_NAME to turn the kinds into names;
    // the CCD values pick the green-fee and the cart-fee lines by MENU_GUBUN.
    const std::pair<const char*, const char*> codes[] = {
        {"CCH_BUSINESS_GUBUN", "C0021"},       {"CCH_ROUND_GUBUN", "H0002"},        {"CCH_CHARGE_GUBUN", "B0003"},
        {"CCD_MENU_GUBUN_GREEN_FEE", "21"}, {"CCD_MENU_GUBUN_CART_FEE", "22"},
    };
    for (const auto& [name, value] : codes)
        qryQuery.setParam(QLatin1String(name), QLatin1String(value));
    TfrmHZI020::bbtSearchClick();
}

void TfrmHHS210::bbtCancelClick()
{
    PreviewStaysEnabled preview{bbtPreview};
    TfrmHZI020::bbtCancelClick();
}

TfrmHHR210* TfrmHHS210::bbtPreviewClick()
{
    SetStatusMsg(QString());
    checkButton(bbtPreview);
    // Built before the window is created, so an exception while reading the dates leaves no window
    // behind.
    const QString params = BuildReportParams({play::DateOf(mdtWorkDate), play::DateOf(mdtWorkDateTo)});
    auto* w = new TfrmHHR210();
    w->ReportParams = params;
    ShowReportWindow(w);
    return w;
}
