/*
 * Counts and sums green-fee lines in two queries over the same period: one grouped by five code
 * kinds for the grid rows, one ungrouped for the footer. formCreate installs both statements; each
 * search then checks the dates, binds both queries alike, runs the base search and shows the
 * footer. Because both filter on the same menu kind and dates, the footer totals are the sums of
 * the rows. The column list and the two statements are tied together by field name, so a change to
 * one usually needs the others changed too.
 */
#include "HHS020.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "SqlQuery.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HHS020.h"
#include <QLabel>

namespace {

// The period's green-fee lines per charge, discount, business, round and
// detail kind (a missing kind groups as ''), named by their code heads and
// ordered by the codes.
const QString kItemsSql =
    QStringLiteral(
        "SELECT FN_GET_CODE_NAME(CAST(:CCH_CHARGE_GUBUN AS TEXT), G.CHARGE_GUBUN) AS CHARGE_GUBUN_NAME,"
        "       FN_GET_CODE_NAME(CAST(:CCH_RATE_GUBUN AS TEXT), G.RATE_GUBUN) AS RATE_GUBUN_NAME,"
        "       FN_GET_CODE_NAME(CAST(:CCH_BUSINESS_GUBUN AS TEXT), G.BUSINESS_GUBUN) AS BUSINESS_GUBUN_NAME,"
        "       FN_GET_CODE_NAME(CAST(:CCH_ROUND_GUBUN AS TEXT), G.ROUND_GUBUN) AS ROUND_GUBUN_NAME,"
        "       FN_GET_CODE_NAME(CAST(:CCH_DETAIL_GUBUN AS TEXT), G.DETAIL_GUBUN) AS DETAIL_GUBUN_NAME,"
        "       FN_FMT_AMT(G.COME_COUNT) AS COME_COUNT, FN_FMT_AMT(G.SALE_AMT) AS SALE_AMT,"
        "       FN_FMT_AMT(G.NET_AMT) AS NET_AMT, FN_FMT_AMT(G.VAT_AMT) AS VAT_AMT,"
        "       FN_FMT_AMT(G.EXCISE_AMT) AS EXCISE_AMT, FN_FMT_AMT(G.EDU_AMT) AS EDU_AMT,"
        "       FN_FMT_AMT(G.VILLAGE_AMT) AS VILLAGE_AMT, FN_FMT_AMT(G.SPORTS_AMT) AS SPORTS_AMT"
        "  FROM (SELECT COALESCE(MENU_ITEM1, '') AS CHARGE_GUBUN, COALESCE(MENU_ITEM2, '') AS RATE_GUBUN,"
        "               COALESCE(MENU_ITEM3, '') AS BUSINESS_GUBUN, COALESCE(MENU_ITEM4, '') AS ROUND_GUBUN,"
        "               COALESCE(MENU_ITEM5, '') AS DETAIL_GUBUN, COUNT(*) AS COME_COUNT,"
        "               SUM(SALE_AMT) AS SALE_AMT, SUM(NET_AMT) AS NET_AMT, SUM(VAT_AMT) AS VAT_AMT,"
        "               SUM(EXCISE_AMT) AS EXCISE_AMT, SUM(EDU_AMT) AS EDU_AMT, SUM(VILLAGE_AMT) AS VILLAGE_AMT,"
        "               SUM(SPORTS_AMT) AS SPORTS_AMT"
        "          FROM HA020MS"
        "         WHERE MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE AND ")
    + play::OpenDateRange(QStringLiteral("SALE_DATE"))
    + QStringLiteral(
        "         GROUP BY COALESCE(MENU_ITEM1, ''), COALESCE(MENU_ITEM2, ''), COALESCE(MENU_ITEM3, ''),"
        "                  COALESCE(MENU_ITEM4, ''), COALESCE(MENU_ITEM5, '')) G"
        " ORDER BY G.CHARGE_GUBUN, G.RATE_GUBUN, G.BUSINESS_GUBUN, G.ROUND_GUBUN, G.DETAIL_GUBUN");

// The same count and sums over every green-fee line of the period ("0" for none).
const QString kFooterSql =
    QStringLiteral(
        "SELECT FN_FMT_AMT(COUNT(*)) AS COME_COUNT, FN_FMT_AMT(COALESCE(SUM(SALE_AMT), 0)) AS SALE_AMT,"
        "       FN_FMT_AMT(COALESCE(SUM(NET_AMT), 0)) AS NET_AMT, FN_FMT_AMT(COALESCE(SUM(VAT_AMT), 0)) AS VAT_AMT,"
        "       FN_FMT_AMT(COALESCE(SUM(EXCISE_AMT), 0)) AS EXCISE_AMT,"
        "       FN_FMT_AMT(COALESCE(SUM(EDU_AMT), 0)) AS EDU_AMT,"
        "       FN_FMT_AMT(COALESCE(SUM(VILLAGE_AMT), 0)) AS VILLAGE_AMT,"
        "       FN_FMT_AMT(COALESCE(SUM(SPORTS_AMT), 0)) AS SPORTS_AMT"
        "  FROM HA020MS"
        " WHERE MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE AND ")
    + play::OpenDateRange(QStringLiteral("SALE_DATE"));

// Five kind columns come first, then eight numeric ones, each field matching an alias in
// kItemsSql. The numbers arrive already formatted by FN_FMT_AMT, hence the explicit right
// alignment.
QList<ColumnSpec> columns()
{
    using play::Column;
    ColumnSpec charge = Column("CHARGE_GUBUN_NAME", "요금구분", 110).withFooter(FooterKind::Text);
    // Rows are ordered by charge code first, so the rows of one charge kind stand together and its
    // name needs showing only once.
    charge.flags |= BlankRepeats;
    QList<ColumnSpec> c = {charge, Column("RATE_GUBUN_NAME", "할인구분", 100),
                           Column("BUSINESS_GUBUN_NAME", "영업구분", 90), Column("ROUND_GUBUN_NAME", "라운드구분", 90),
                           Column("DETAIL_GUBUN_NAME", "세부구분", 80)};
    // These eight fields are also the aliases of kFooterSql; a number added here with a footer
    // needs a column in both statements.
    const std::pair<const char*, const char*> numbers[] = {
        {"COME_COUNT", "내장객수"}, {"SALE_AMT", "매출금액"}, {"NET_AMT", "공급가"},    {"VAT_AMT", "부가세"},
        {"EXCISE_AMT", "특소세"},   {"EDU_AMT", "교육세"},    {"VILLAGE_AMT", "농특세"}, {"SPORTS_AMT", "체육기금"},
    };
    for (const auto& [field, title] : numbers)
        c << Column(field, title, 95, Qt::AlignRight).withFooter(FooterKind::Text);
    return c;
}

// Serves both queries, so that rows and footer cannot drift apart in period or menu kind.
void bindSearch(SqlQuery& query, const RgMaskEdit* from, const RgMaskEdit* to)
{
    play::BindDateRange(query, from, to);
    const std::pair<const char*, const char*> codes[] = {
        {"CCH_CHARGE_GUBUN", "B0003"}, {"CCH_RATE_GUBUN", "B0021"},  {"CCH_BUSINESS_GUBUN", "C0021"},
        {"CCH_ROUND_GUBUN", "H0002"},  {"CCH_DETAIL_GUBUN", "C0102"}, {"CCD_MENU_GUBUN_GREEN_FEE", "21"},
    };
    // kItemsSql has all six parameters, but kFooterSql only CCD_MENU_GUBUN_GREEN_FEE: for the
    // footer query the five code heads are skipped here.
    for (const auto& [name, value] : codes)
        if (query.hasParam(QLatin1String(name)))
            query.setParam(QLatin1String(name), QLatin1String(value));
}

} // namespace

TfrmHHS020::TfrmHHS020(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHHS020>())
{
    ui->setupUi(this);
    // bbtSearchClick reads its caption from this label, so it must be set before a search.
    lblWorkDate = ui->lblWorkDate;
    rgrGrid->setColumns(columns());
}

TfrmHHS020::~TfrmHHS020() = default;

void TfrmHHS020::formCreate()
{
    TfrmHZS000::formCreate();
    // Column 0 holds names, so its footer carries a fixed label; the eight numeric columns carry
    // the totals.
    rgrGrid->setFooterText(0, QStringLiteral("Sum"));
    // Both statements must be in place before the first search, since bindSearch asks each query
    // which parameters it has.
    qryQuery.setSql(kItemsSql);
    qryFooter.setSql(kFooterSql);
}

void TfrmHHS020::bbtSearchClick()
{
    checkButton(bbtSearch);
    const QString caption = lblWorkDate->text();
    // Both dates are checked before either query is bound, with the label's text passed along as
    // the caption.
    play::CheckOpenDate(mdtWorkDate, caption);
    play::CheckOpenDate(mdtWorkDateTo, caption);
    bindSearch(qryQuery, mdtWorkDate, mdtWorkDateTo);
    bindSearch(qryFooter, mdtWorkDate, mdtWorkDateTo);
    // The queries must be bound by now, and the footer sums follow the base search.
    TfrmHZS000::bbtSearchClick();
    ShowFooterSums();
}
