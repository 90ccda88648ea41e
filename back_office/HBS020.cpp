/*
 * Shows the figures of one business day in eight read-only grids, the visitor and team counters
 * and three totals, and opens the closing report of a closed day. The constructor ties each query
 * to its SQL and each grid to its columns. A search empties the screen, fills the counters, binds
 * the date and codes in setParams, then loads the grids and the totals. One failed load does not
 * stop the others; it only turns the result of LoadBusinessDay to false, which brings up the
 * message.
 */
#include "HBS020.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfQueries.h"
#include "HBR020.h"
#include "HotkeyMenu.h"
#include "GolfIni.h"
#include "Messages.h"
#include "Routines.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "ui_HBS020.h"
#include <QLabel>
#include <QPushButton>

// ---- queries ---------------------------------------------------------------

namespace {

// Visits by charge kind.
const char kChargeSql[] =
    "SELECT Z.DETAIL_NAME AS CHARGE_NAME, V.CNT"
    "  FROM (SELECT CHARGE_GUBUN, COUNT(*) AS CNT FROM HA010MS"
    "         WHERE SALE_DATE = :SALE_DATE GROUP BY CHARGE_GUBUN) V"
    "  LEFT JOIN ZX010MS Z ON Z.HEAD = :CCH_CHARGE_GUBUN AND Z.DETAIL = V.CHARGE_GUBUN"
    " ORDER BY V.CHARGE_GUBUN";

// Visits by domestic or foreign.
const char kDomeSql[] =
    "SELECT Z.DETAIL_NAME AS DOME_NAME, V.CNT"
    "  FROM (SELECT DOME_GUBUN, COUNT(*) AS CNT FROM HA010MS"
    "         WHERE SALE_DATE = :SALE_DATE GROUP BY DOME_GUBUN) V"
    "  LEFT JOIN ZX010MS Z ON Z.HEAD = :CCH_DOME_GUBUN AND Z.DETAIL = V.DOME_GUBUN"
    " ORDER BY V.DOME_GUBUN";

// One row per sex among the visits; the day part is that of the visit's
// tee time on the tee sheet (a visit in part 3 or off the sheet counts in
// neither column).
const char kSexSql[] =
    "SELECT Z.DETAIL_NAME AS SEX_NAME, V.BU1_CNT, V.BU2_CNT"
    "  FROM (SELECT H.SEX_GUBUN,"
    "               SUM(CASE WHEN C.BU_CODE = :BU_CODE1 THEN 1 ELSE 0 END) AS BU1_CNT,"
    "               SUM(CASE WHEN C.BU_CODE = :BU_CODE2 THEN 1 ELSE 0 END) AS BU2_CNT"
    "          FROM HA010MS H"
    "          LEFT JOIN CX032MS C ON C.USE_DATE = H.SALE_DATE AND C.TEE_TIME = H.COME_TIME"
    "                             AND C.COURSE_CODE = H.COME_COURSE"
    "         WHERE H.SALE_DATE = :SALE_DATE GROUP BY H.SEX_GUBUN) V"
    "  LEFT JOIN ZX010MS Z ON Z.HEAD = :CCH_SEX_GUBUN AND Z.DETAIL = V.SEX_GUBUN"
    " ORDER BY V.SEX_GUBUN";

// The desk's sales lines by menu kind, then the live post-pay lines of the
// two golf outlets that count as the desk's own sales.
const char kFrontSaleSql[] =
    "SELECT Z.DETAIL_NAME AS SALE_NAME, S.SALE_AMT"
    "  FROM (SELECT MENU_GUBUN, SUM(SALE_AMT) AS SALE_AMT FROM HA020MS"
    "         WHERE SALE_DATE = :SALE_DATE GROUP BY MENU_GUBUN) S"
    "  LEFT JOIN ZX010MS Z ON Z.HEAD = :CCH_MENU_GUBUN AND Z.DETAIL = S.MENU_GUBUN"
    " UNION ALL "
    "SELECT J.UPJANG_NAME AS SALE_NAME, P.SALE_AMT"
    "  FROM (SELECT UPJANG_CODE, SUM(SALE_AMT) AS SALE_AMT FROM HA030MS"
    "         WHERE SALE_DATE = :SALE_DATE AND SALE_YN = 'Y'"
    "           AND UPJANG_CODE IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR) GROUP BY UPJANG_CODE) P"
    "  LEFT JOIN JA010MS J ON J.UPJANG_CODE = P.UPJANG_CODE";

// Live post-pay lines of every other outlet.
const char kHubulSaleSql[] =
    "SELECT J.UPJANG_NAME AS UPJANG_NAME, P.SALE_AMT"
    "  FROM (SELECT UPJANG_CODE, SUM(SALE_AMT) AS SALE_AMT FROM HA030MS"
    "         WHERE SALE_DATE = :SALE_DATE AND SALE_YN = 'Y'"
    "           AND UPJANG_CODE NOT IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR) GROUP BY UPJANG_CODE) P"
    "  LEFT JOIN JA010MS J ON J.UPJANG_CODE = P.UPJANG_CODE"
    " ORDER BY P.UPJANG_CODE";

// The lounge's and the shade houses' sales as the accounting system holds them.
const char kUpjangSaleSql[] =
    "SELECT J.UPJANG_NAME AS UPJANG_NAME, A.SALE_AMT"
    "  FROM (SELECT UPJANG_CODE, SUM(SALE_AMT) AS SALE_AMT FROM IA010MS"
    "         WHERE SALE_DATE = :SALE_DATE AND SALE_YN = 'Y'"
    "           AND UPJANG_CODE IN (:TCC_GOLF_LOUNGE, :TCC_SHADEHOUSE1T, :TCC_SHADEHOUSE5T, :TCC_SHADEHOUSE15T)"
    "         GROUP BY UPJANG_CODE) A"
    "  LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE"
    " ORDER BY A.UPJANG_CODE";

// Prepayments by pay code.
const char kPrePayIpgumSql[] =
    "SELECT Z.DETAIL_NAME AS PAY_NAME, P.PAY_AMT"
    "  FROM (SELECT PAY_CODE, SUM(PAY_AMT) AS PAY_AMT FROM HA040MS"
    "         WHERE SALE_DATE = :SALE_DATE GROUP BY PAY_CODE) P"
    "  LEFT JOIN ZX010MS Z ON Z.HEAD = :CCH_PAY_CODE AND Z.DETAIL = P.PAY_CODE"
    " ORDER BY P.PAY_CODE";

// Settlement payments by label: credit paid with the resort's own prepaid
// card (its number, kept in REMARKS, begins with the prefix) apart. An
// empty prefix is bound as NULL and matches no payment.
const char kHubunIpgumSql[] =
    "SELECT L.PAY_NAME, SUM(L.PAY_AMT) AS PAY_AMT"
    "  FROM (SELECT CASE WHEN S.PAY_CODE = :CREDIT_PAY_CODE"
    "                     AND SUBSTR(COALESCE(S.REMARKS, ' '), 1, LENGTH(CAST(:PREPAID_PREFIX AS TEXT)))"
    "                         = CAST(:PREPAID_PREFIX AS TEXT)"
    "                    THEN CAST(:PREPAID_LABEL AS TEXT) ELSE Z.DETAIL_NAME END AS PAY_NAME,"
    "               S.PAY_CODE, S.PAY_AMT"
    "          FROM HA050MS S"
    "          LEFT JOIN ZX010MS Z ON Z.HEAD = :CCH_PAY_CODE AND Z.DETAIL = S.PAY_CODE"
    "         WHERE S.SALE_DATE = :SALE_DATE) L"
    " GROUP BY L.PAY_NAME"
    " ORDER BY MIN(L.PAY_CODE), L.PAY_NAME";

// The day's totals: every sales line and live post-pay line, every deposit.
const char kTotalsSql[] =
    "SELECT CAST(COALESCE((SELECT SUM(SALE_AMT) FROM HA020MS WHERE SALE_DATE = :SALE_DATE), 0)"
    "          + COALESCE((SELECT SUM(SALE_AMT) FROM HA030MS WHERE SALE_DATE = :SALE_DATE AND SALE_YN = 'Y'), 0)"
    "            AS BIGINT) AS TOT_SALE_AMT,"
    "       CAST(COALESCE((SELECT SUM(PAY_AMT) FROM HA040MS WHERE SALE_DATE = :SALE_DATE), 0)"
    "          + COALESCE((SELECT SUM(PAY_AMT) FROM HA050MS WHERE SALE_DATE = :SALE_DATE), 0)"
    "            AS BIGINT) AS TOT_IPGUM_AMT"
    "  FROM DUAL";

// Only payments with this code are compared with the prepaid card prefix; all others keep the name
// of their pay code.
const QString kCreditPayCode = QStringLiteral("170");

// The field has to equal a column alias in the grid's query. Titles are UTF-8 literals, hence
// fromUtf8.
ColumnSpec nameColumn(const char* field, const char* title, int width)
{
    return ColumnSpec{QString::fromUtf8(field), QString::fromUtf8(title), width, Qt::AlignLeft, ReadOnly};
}

// Shows 1234567 as 1,234,567 and sums the column in the footer, so the footers have to be
// recalculated whenever the rows are removed by hand, as clearDay does.
ColumnSpec numberColumn(const char* field, const char* title, int width)
{
    return ColumnSpec{QString::fromUtf8(field), QString::fromUtf8(title), width, Qt::AlignRight, ReadOnly}
        .withFormat(QStringLiteral("#,##0"))
        .withFooter(FooterKind::Sum);
}

// Takes the text by value, since the commas are removed from it: "1,234,500" gives 1234500. Empty
// text, a fraction such as "12.5" or a number beyond 64 bits gives 0; the totals query casts its
// sums to BIGINT, so no fraction comes from there.
qint64 wholeNumber(QString text)
{
    text.remove(u',');
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

const QString TfrmHBS020::kLoadFailedMsg =
    QStringLiteral("영업정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요");
const QString TfrmHBS020::kNotClosedMsg = QStringLiteral("마감작업을 진행하시고 Report를 출력하세요.");
// Bound into the settlement query as the name of the payments made by prepaid card. That query
// groups by name, so a pay code with the very same name would be added into this row.
const QString TfrmHBS020::kPrepaidCardLabel = QStringLiteral("외  상 (선불카드)");

// ---- creation ------------------------------------------------------------

TfrmHBS020::TfrmHBS020(QWidget* parent) : TfrmBusinessDay(parent), ui(std::make_unique<Ui::frmHBS020>())
{
    ui->setupUi(this);
    // setupUi names a form that has no name yet, so clearing the name works only after it.
    setObjectName(QString());
    bindWorkDate(ui->lblWorkDate, ui->mdtWorkDate, ui->wlbYoil);
    // Shortcuts to widgets that setupUi has created; the form's widget tree owns them, so they are
    // not deleted here.
    wneComeCount = ui->wneComeCount;
    wneComeTeamCount = ui->wneComeTeamCount;
    wnePayTeamCount = ui->wnePayTeamCount;
    wneNoPayTeamCount = ui->wneNoPayTeamCount;
    wneTotSaleAmt = ui->wneTotSaleAmt;
    wneTotIpgumAmt = ui->wneTotIpgumAmt;
    wneNoIpgumAmt = ui->wneNoIpgumAmt;
    sbtBillPrint = ui->sbtBillPrint;
    rgrCharge = ui->rgrCharge;
    rgrDome = ui->rgrDome;
    rgrSex = ui->rgrSex;
    rgrFrontSale = ui->rgrFrontSale;
    rgrHubulSale = ui->rgrHubulSale;
    rgrUpjangSale = ui->rgrUpjangSale;
    rgrPrePayIpgum = ui->rgrPrePayIpgum;
    rgrHubunIpgum = ui->rgrHubunIpgum;

    // Each field below is an alias in the SELECT of the grid's own query; renaming one side alone
    // leaves the column without its value.
    rgrCharge->setColumns({nameColumn("CHARGE_NAME", "요금구분", 120), numberColumn("CNT", "인원", 70)});
    rgrDome->setColumns({nameColumn("DOME_NAME", "내외구분", 120), numberColumn("CNT", "인원", 70)});
    rgrSex->setColumns({nameColumn("SEX_NAME", "성별구분", 90), numberColumn("BU1_CNT", "1부", 50),
                        numberColumn("BU2_CNT", "2부", 50)});
    rgrFrontSale->setColumns({nameColumn("SALE_NAME", "매출항목", 120), numberColumn("SALE_AMT", "금액", 100)});
    rgrHubulSale->setColumns({nameColumn("UPJANG_NAME", "영업장", 120), numberColumn("SALE_AMT", "금액", 100)});
    rgrUpjangSale->setColumns({nameColumn("UPJANG_NAME", "영업장", 120), numberColumn("SALE_AMT", "금액", 100)});
    rgrPrePayIpgum->setColumns({nameColumn("PAY_NAME", "입금항목", 120), numberColumn("PAY_AMT", "금액", 100)});
    rgrHubunIpgum->setColumns({nameColumn("PAY_NAME", "입금항목", 120), numberColumn("PAY_AMT", "금액", 100)});
    // grids() returns the pointers set above, so this loop cannot move ahead of those assignments.
    for (RgGrid* g : grids()) {
        g->setEditing(false);
        g->setAllowInsert(false);
        g->setAllowDelete(false);
    }

    // Nine queries, one for each of the eight grids, and qryQuery for the day's totals. A further
    // grid needs an entry here, in grids(), in setParams and in the load list of LoadBusinessDay.
    const QList<std::pair<SqlQuery*, const char*>> queries = {
        {&qryCharge, kChargeSql},         {&qryDome, kDomeSql},
        {&qrySex, kSexSql},               {&qryFrontSale, kFrontSaleSql},
        {&qryHubulSale, kHubulSaleSql},   {&qryUpjangSale, kUpjangSaleSql},
        {&qryPrePayIpgum, kPrePayIpgumSql}, {&qryHubunIpgum, kHubunIpgumSql},
        {&qryQuery, kTotalsSql}};
    for (const auto& [q, sql] : queries) {
        registerQuery(q);
        q->setSql(QString::fromUtf8(sql));
    }

    onClick(sbtBillPrint, [this] { sbtBillPrintClick(); });
}

// Defined here because ui_HBS020.h makes the form type complete, which deleting ui requires.
TfrmHBS020::~TfrmHBS020() = default;

// Bundles the pointers of the four labels, so clear() and fill() on the temporary object act on
// the labels of the screen.
DayCounters TfrmHBS020::counters() const
{
    return DayCounters{wneComeCount, wneComeTeamCount, wnePayTeamCount, wneNoPayTeamCount};
}

// Used for the common settings and for clearing; a grid left out would stay editable and keep the
// rows of the day searched before.
QList<RgGrid*> TfrmHBS020::grids() const
{
    return {rgrCharge, rgrDome, rgrSex, rgrFrontSale, rgrHubulSale, rgrUpjangSale, rgrPrePayIpgum, rgrHubunIpgum};
}

// ---- search ----------------------------------------------------------------

void TfrmHBS020::clearDay()
{
    counters().clear();
    for (RgGrid* g : grids()) {
        g->memModel()->clear();
        // The sums in the footers are worked out anew from the emptied model; otherwise the old
        // day's sums could stay under an empty grid.
        g->recalcFooters();
    }
    // loadTotals writes these three only on success, so they have to be 0 beforehand for a failed
    // load to show no old amount.
    for (RgNumLabel* n : {wneTotSaleAmt, wneTotIpgumAmt, wneNoIpgumAmt})
        n->setValue(0);
}

void TfrmHBS020::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    // nothing of the day searched before may stay beside this one
    clearDay();
    // Filled before the grids, so the counters of the new day remain on screen even when a grid or
    // the totals then fail.
    counters().fill(WorkDate);
    if (!LoadBusinessDay()) {
        MsgInfo(kLoadFailedMsg);
        // After a failure the cursor goes back to the date for another try, and the base class's
        // part of the search is left out.
        mdtWorkDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    TfrmBusinessDay::bbtSearchClick();
}

// Gives each query the day and the codes its SQL names. It runs ahead of every load, so no query
// is opened with the date of an earlier search. A parameter used several times in one statement,
// such as SALE_DATE in the totals, is set once by its name.
void TfrmHBS020::setParams()
{
    const QString sale = QStringLiteral("SALE_DATE");
    for (SqlQuery* q : {&qryCharge, &qryDome, &qrySex, &qryFrontSale, &qryHubulSale, &qryUpjangSale,
                        &qryPrePayIpgum, &qryHubunIpgum, &qryQuery})
        q->setParam(sale, WorkDate);
    // This and the other CCH_ values select the HEAD in ZX010MS under which a code's name is
    // looked up. The look-ups are LEFT JOINs: a code without an entry keeps its row and its figure
    // and only lacks the name.
    qryCharge.setParam(QStringLiteral("CCH_CHARGE_GUBUN"), QStringLiteral("B0003"));
    qryDome.setParam(QStringLiteral("CCH_DOME_GUBUN"), QStringLiteral("H0003"));
    qrySex.setParam(QStringLiteral("CCH_SEX_GUBUN"), QStringLiteral("Z0008"));
    // The two columns of the sex grid count the visits whose tee time has BU_CODE 1 or 2.
    qrySex.setParam(QStringLiteral("BU_CODE1"), QStringLiteral("1"));
    qrySex.setParam(QStringLiteral("BU_CODE2"), QStringLiteral("2"));
    qryFrontSale.setParam(QStringLiteral("CCH_MENU_GUBUN"), QStringLiteral("J0001"));
    // Both queries need the same two outlets: the first takes them with IN, the second leaves them
    // out with NOT IN, so a live post-pay line with an outlet code appears in exactly one of the
    // two grids. Different values would show a line twice or not at all.
    for (SqlQuery* q : {&qryFrontSale, &qryHubulSale}) {
        q->setParam(QStringLiteral("TCC_GOLF_ETCSALE"), QStringLiteral("1901"));
        q->setParam(QStringLiteral("TCC_GOLF_VIRTUALENTR"), QStringLiteral("7901"));
    }
    // These four outlets are read from IA010MS, which the totals query does not touch, so the
    // grid's sum is not a part of the total sales.
    qryUpjangSale.setParam(QStringLiteral("TCC_GOLF_LOUNGE"), QStringLiteral("2002"));
    qryUpjangSale.setParam(QStringLiteral("TCC_SHADEHOUSE1T"), QStringLiteral("2003"));
    qryUpjangSale.setParam(QStringLiteral("TCC_SHADEHOUSE5T"), QStringLiteral("2004"));
    qryUpjangSale.setParam(QStringLiteral("TCC_SHADEHOUSE15T"), QStringLiteral("2005"));
    // Prepayments and settlement payments take their names from the same code list.
    qryPrePayIpgum.setParam(QStringLiteral("CCH_PAY_CODE"), QStringLiteral("Z0016"));
    qryHubunIpgum.setParam(QStringLiteral("CCH_PAY_CODE"), QStringLiteral("Z0016"));
    qryHubunIpgum.setParam(QStringLiteral("CREDIT_PAY_CODE"), kCreditPayCode);
    // The query compares as many leading characters of REMARKS as the prefix has: a prefix of four
    // characters is checked against the first four.
    qryHubunIpgum.setParam(QStringLiteral("PREPAID_PREFIX"), PrepaidCardPrefix());
    qryHubunIpgum.setParam(QStringLiteral("PREPAID_LABEL"), kPrepaidCardLabel);
}

// Reads sales and deposits and shows them with their difference. The labels are set only after
// both values have been read, so an error in between cannot leave new and old amounts side by
// side.
bool TfrmHBS020::loadTotals()
{
    qint64 sales = 0, deposits = 0;
    try {
        // Closed first so that open() runs the statement again with the day just bound.
        qryQuery.close();
        qryQuery.open();
        QueryCloser closer(qryQuery);
        // Without a row both amounts remain 0.
        if (!qryQuery.eof()) {
            sales = wholeNumber(qryQuery.field(QStringLiteral("TOT_SALE_AMT")));
            deposits = wholeNumber(qryQuery.field(QStringLiteral("TOT_IPGUM_AMT")));
        }
    } catch (const DbError&) {
        return false;   // the totals stay 0
    }
    wneTotSaleAmt->setValue(sales);
    wneTotIpgumAmt->setValue(deposits);
    // Sales of 1,000,000 with deposits of 850,000 leave 150,000 open; the figure turns negative
    // when the deposits exceed the sales.
    wneNoIpgumAmt->setValue(sales - deposits);
    return true;
}

// True only when all eight grids and the totals have loaded.
bool TfrmHBS020::LoadBusinessDay()
{
    setParams();
    const QList<std::pair<RgGrid*, SqlQuery*>> loads = {
        {rgrCharge, &qryCharge},         {rgrDome, &qryDome},           {rgrSex, &qrySex},
        {rgrFrontSale, &qryFrontSale},   {rgrHubulSale, &qryHubulSale}, {rgrUpjangSale, &qryUpjangSale},
        {rgrPrePayIpgum, &qryPrePayIpgum}, {rgrHubunIpgum, &qryHubunIpgum}};
    bool ok = true;
    // The load stands to the left of && so that it runs even when ok is already false; the other
    // way round, the first failure would leave all later grids empty.
    for (const auto& [grid, q] : loads)
        ok = LoadDayGrid(*grid, *q) && ok;
    // Same order here: the totals are loaded even after a grid has failed.
    return loadTotals() && ok;
}

// ---- the closing report ------------------------------------------------------

void TfrmHBS020::sbtBillPrintClick()
{
    SetStatusMsg(QString());
    checkButton(sbtBillPrint);
    // the state at the click: another desk may have closed the day since the search
    if (!IsDayClosed(WorkDate)) {
        // A day still open gets only this message and no report window.
        MsgError(kNotClosedMsg);
        return;
    }
    ShowClosingReport(mdtWorkDate->value().trimmed());
}
