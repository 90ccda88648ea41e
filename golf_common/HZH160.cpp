/*
 * Lists the outlet sales lines charged to a settlement unit and, for the row under the cursor, how
 * that bill was paid. PayUnit picks one of three statements, and bindSaleQuery prepares it both
 * for the grid load in FormShow and for the print form, so the two use the same SQL and values. A
 * row change reloads the payment grid from the outlet, POS and bill cells of that row. The sums
 * live as text in the grid's footer and are read back from there for the printed total.
 */
#include "HZH160.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HZP160.h"
#include "HotkeyMenu.h"
#include "PrintPattern.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "ui_HZH160.h"
#include <QPushButton>

namespace {

// The golf outlets whose charges count into the entrance, never into post-pay.
const QString kGolfEtcSale = QStringLiteral("1901");
const QString kGolfVirtualEntr = QStringLiteral("7901");

// The visits of the unit of the given visit, by kind.
const QString kTeamVisits = QStringLiteral(
    "SELECT V.SALE_DATE, V.LOCKER_NO, V.LOCKER_SEQ FROM HA010MS T"
    "  JOIN HA010MS V ON V.SALE_DATE = T.SALE_DATE AND V.COME_COURSE = T.COME_COURSE AND V.COME_TIME = T.COME_TIME"
    " WHERE T.SALE_DATE = :SALE_DATE AND T.LOCKER_NO = :LOCKER_NO AND T.LOCKER_SEQ = :LOCKER_SEQ");
// The visit is joined to its own table on equal group columns. SQL equality is not true for null,
// so a visit with no pay-locker number finds no row at all, not even itself, and the list stays
// empty. The same holds for the course and time of a team and for the event number.
const QString kPayLockerVisits = QStringLiteral(
    "SELECT V.SALE_DATE, V.LOCKER_NO, V.LOCKER_SEQ FROM HA010MS T"
    "  JOIN HA010MS V ON V.SALE_DATE = T.SALE_DATE AND V.JIBUL_LOCKER_NO = T.JIBUL_LOCKER_NO"
    "                AND V.JIBUL_LOCKER_SEQ = T.JIBUL_LOCKER_SEQ"
    " WHERE T.SALE_DATE = :SALE_DATE AND T.LOCKER_NO = :LOCKER_NO AND T.LOCKER_SEQ = :LOCKER_SEQ");
const QString kEventVisits = QStringLiteral(
    "SELECT V.SALE_DATE, V.LOCKER_NO, V.LOCKER_SEQ FROM HA010MS T"
    "  JOIN HA010MS V ON V.SALE_DATE = T.SALE_DATE AND V.EVENT_NO = T.EVENT_NO"
    " WHERE T.SALE_DATE = :SALE_DATE AND T.LOCKER_NO = :LOCKER_NO AND T.LOCKER_SEQ = :LOCKER_SEQ");

// The outlet bills posted to those visits, with the sales system's codes of
// their outlet and point of sale. A voided posting brings no bill.
QString billsOf(const QString& visits, const QString& extra = QString())
{
    // DISTINCT leaves one row per bill. A bill posted twice to the same visit would otherwise join
    // its lines twice in linesFrom and double the sums. The inner join on JA020MS drops a bill
    // whose outlet and POS have no row there. The extra text lands behind the WHERE conditions, so
    // it has to begin with AND.
    return QStringLiteral(
               "SELECT DISTINCT P.SALE_DATE, P.DECI_LOCKER_NO, P.UPJANG_CODE, P.POS_NO, P.BILL_NO,"
               "       J.MULTI_UPJANG_CODE, J.MULTI_POS_NO"
               "  FROM HA030MS P"
               "  JOIN (")
           + visits
           + QStringLiteral(
               ") V ON V.SALE_DATE = P.SALE_DATE AND V.LOCKER_NO = P.DECI_LOCKER_NO AND V.LOCKER_SEQ = P.DECI_LOCKER_SEQ"
               "  JOIN JA020MS J ON J.UPJANG_CODE = P.UPJANG_CODE AND J.POS_NO = P.POS_NO"
               " WHERE P.SALE_YN = 'Y' AND P.UPJANG_CODE NOT IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR)")
           + extra;
}

// Names of the bill's outlet and of its menus are the golf side's.
QString linesFrom(const QString& bills)
{
    // Bill lines are found under the sales system's codes (MULTI_UPJANG_CODE, MULTI_POS_NO), names
    // under the golf side's UPJANG_CODE. The left joins keep a line whose outlet or menu has no
    // name. Grouping JB010MS by outlet and menu code gives one name per menu, so several rows for
    // a menu there cannot multiply a bill line.
    return QStringLiteral("  FROM (") + bills
           + QStringLiteral(
               ") B"
               "  JOIN IA010MS L ON L.SALE_DATE = B.SALE_DATE AND L.UPJANG_CODE = B.MULTI_UPJANG_CODE"
               "                AND L.POS_NO = B.MULTI_POS_NO AND L.BILL_NO = B.BILL_NO"
               "  LEFT JOIN JA010MS O ON O.UPJANG_CODE = B.UPJANG_CODE"
               "  LEFT JOIN (SELECT UPJANG_CODE, MENU_CODE, MAX(MENU_NAME) AS MENU_NAME FROM JB010MS"
               "              GROUP BY UPJANG_CODE, MENU_CODE) M"
               "         ON M.UPJANG_CODE = B.UPJANG_CODE AND M.MENU_CODE = L.MENU_CODE");
}

// The order must match SaleColumn and kSaleColumns, because FormShow copies fields by position.
// The last field is the outlet code of the bill line itself, which loadPayments needs to find the
// payments.
const QString kLineColumns = QStringLiteral(
    "SELECT B.DECI_LOCKER_NO, O.UPJANG_NAME, L.POS_NO, L.BILL_NO, L.BILL_SEQ, L.SALE_YN, M.MENU_NAME,"
    "       L.UNIT_AMT, L.SALE_QTY, L.DC_RATE, L.DC_AMT, L.SALE_AMT,"
    "       CASE WHEN L.COOK_METHOD = 'Y' THEN '캐디이용' END AS CADY_MENU_YN, L.UPJANG_CODE");
// Uses the aliases B and L, so it fits only a statement whose outermost FROM is linesFrom. The
// team statement wraps its parts in X and brings its own order.
const QString kLineOrder = QStringLiteral(
    " ORDER BY B.DECI_LOCKER_NO, B.UPJANG_CODE, L.POS_NO, L.BILL_NO, L.BILL_SEQ, L.SALE_YN");

// Team: the lines of the outlets not posted at the golf front, then one line
// for each front-posted bill of the given visit itself.
const QString kTeamSql = QStringLiteral(
    "SELECT X.DECI_LOCKER_NO, X.UPJANG_NAME, X.POS_NO, X.BILL_NO, X.BILL_SEQ, X.SALE_YN, X.MENU_NAME,"
    "       X.UNIT_AMT, X.SALE_QTY, X.DC_RATE, X.DC_AMT, X.SALE_AMT, X.CADY_MENU_YN, X.UPJANG_CODE"
    "  FROM (")
    + kLineColumns + QStringLiteral(", 1 AS PART")
    + linesFrom(billsOf(kTeamVisits, QStringLiteral(" AND SUBSTR(P.UPJANG_CODE, 1, 1) <> '1'")))
    + QStringLiteral(
        " UNION ALL"
        " SELECT P.DECI_LOCKER_NO, O.UPJANG_NAME, P.POS_NO, P.BILL_NO, 1, P.SALE_YN, '락카후불',"
        "        NULL, NULL, NULL, NULL, P.SALE_AMT, NULL, P.UPJANG_CODE, 2"
        "   FROM HA030MS P"
        "   LEFT JOIN JA010MS O ON O.UPJANG_CODE = P.UPJANG_CODE"
        "  WHERE P.SALE_DATE = :SALE_DATE AND P.DECI_LOCKER_NO = :LOCKER_NO AND P.DECI_LOCKER_SEQ = :LOCKER_SEQ"
        "    AND P.SALE_YN = 'Y' AND SUBSTR(P.UPJANG_CODE, 1, 1) = '1'"
        "    AND P.UPJANG_CODE NOT IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR)"
        ") X"
        " ORDER BY X.PART, X.DECI_LOCKER_NO, X.UPJANG_CODE, X.POS_NO, X.BILL_NO, X.BILL_SEQ, X.SALE_YN");

// Pay-locker group: one line per locker, outlet, bill line, sale flag and menu.
const QString kPayLockerSql = QStringLiteral(
    "SELECT B.DECI_LOCKER_NO, O.UPJANG_NAME, L.POS_NO, L.BILL_NO, L.BILL_SEQ, L.SALE_YN, M.MENU_NAME,"
    "       CAST(SUM(L.UNIT_AMT) AS BIGINT) AS UNIT_AMT, CAST(SUM(L.SALE_QTY) AS BIGINT) AS SALE_QTY,"
    "       CAST(SUM(L.DC_RATE) AS BIGINT) AS DC_RATE, CAST(SUM(L.DC_AMT) AS BIGINT) AS DC_AMT,"
    "       CAST(SUM(L.SALE_AMT) AS BIGINT) AS SALE_AMT,"
    "       CASE WHEN MAX(L.COOK_METHOD) = 'Y' THEN '캐디이용' END AS CADY_MENU_YN,"
    "       MAX(L.UPJANG_CODE) AS UPJANG_CODE")
    + linesFrom(billsOf(kPayLockerVisits))
    + QStringLiteral(
        " GROUP BY B.DECI_LOCKER_NO, B.UPJANG_CODE, O.UPJANG_NAME, L.POS_NO, L.BILL_NO, L.BILL_SEQ, L.SALE_YN,"
        "          L.MENU_CODE, M.MENU_NAME")
    + kLineOrder;

// Joined from the strings above when the program starts. Constants of one source file are
// initialised in the order they stand, so this has to stay below the ones it uses.
const QString kEventSql = kLineColumns + linesFrom(billsOf(kEventVisits)) + kLineOrder;

// How one bill was paid at its outlet.
const QString kIpgumSql = QStringLiteral(
    "SELECT FN_GET_CODE_NAME(CAST(:CCH_PAY_CODE AS TEXT), PAY_CODE) AS PAY_NAME,"
    "       CAST(SUM(SALE_AMT) AS BIGINT) AS SALE_AMT"
    "  FROM IA020MS"
    " WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = :UPJANG_CODE AND POS_NO = :POS_NO AND BILL_NO = :BILL_NO"
    " GROUP BY PAY_CODE ORDER BY PAY_CODE");

const QString kSumTitle = QStringLiteral("SUM");

// Cells are written and read by index, so a column added or moved here needs the same change in
// SaleColumn and in the select lists. The summed columns have a Text footer because sumSaleFooters
// leaves out voided lines.
const QList<ColumnSpec> kSaleColumns = {
    ColumnSpec{"DECI_LOCKER_NO", "락카번호", 56, Qt::AlignCenter, ReadOnly}.withFooter(FooterKind::Text),
    {"UPJANG_NAME", "업장명", 90, Qt::AlignLeft, ReadOnly},
    {"POS_NO", "POS번호", 52, Qt::AlignCenter, ReadOnly},
    {"BILL_NO", "전표번호", 62, Qt::AlignCenter, ReadOnly},
    {"BILL_SEQ", "순번", 34, Qt::AlignCenter, ReadOnly},
    {"SALE_YN", "판매여부", 54, Qt::AlignCenter, ReadOnly},
    {"MENU_NAME", "메뉴명", 110, Qt::AlignLeft, ReadOnly},
    ColumnSpec{"UNIT_AMT", "단가", 64, Qt::AlignRight, ReadOnly}.withFormat("#,##0").withFooter(FooterKind::Text),
    ColumnSpec{"SALE_QTY", "판매수량", 56, Qt::AlignRight, ReadOnly}.withFormat("#,##0").withFooter(FooterKind::Text),
    {"DC_RATE", "할인율", 44, Qt::AlignRight, ReadOnly},
    ColumnSpec{"DC_AMT", "할인금액", 62, Qt::AlignRight, ReadOnly}.withFormat("#,##0").withFooter(FooterKind::Text),
    ColumnSpec{"SALE_AMT", "판매금액", 70, Qt::AlignRight, ReadOnly}.withFormat("#,##0").withFooter(FooterKind::Text),
    {"CADY_MENU_YN", "캐디이용여부", 76, Qt::AlignCenter, ReadOnly},
    ColumnSpec{"UPJANG_CODE", "업장코드", 50, Qt::AlignCenter, ReadOnly | Hidden},
};

// Same order as the cells loadPayments appends. No payment row is left out of the total, so the
// amount can use the grid's own Sum footer.
const QList<ColumnSpec> kIpgumColumns = {
    ColumnSpec{"PAY_NAME", "결제구분", 90, Qt::AlignLeft, ReadOnly}.withFooter(FooterKind::Text),
    ColumnSpec{"SALE_AMT", "결제액", 86, Qt::AlignRight, ReadOnly}.withFormat("#,##0").withFooter(FooterKind::Sum),
};

// Each column named here needs a Text footer in kSaleColumns to show its sum.
const int kSummedColumns[] = {TfrmHZH160::colUnitAmt, TfrmHZH160::colSaleQty, TfrmHZH160::colDcAmt,
                              TfrmHZH160::colSaleAmt};

// "#,###": a zero total prints as nothing.
QString wholeAmount(qint64 value)
{
    return value == 0 ? QString() : rgFormatInt64(value);
}

} // namespace

TfrmHZH160::TfrmHZH160(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmHZH160>())
{
    ui->setupUi(this);
    // The setupUi code made by Qt's uic names a form that has no name yet; that name is taken away
    // again here.
    setObjectName(QString());
    rgrSale = ui->rgrSale;
    rgrIpgum = ui->rgrIpgum;
    bbtPrint = ui->bbtPrint;
    rgrSale->setColumns(kSaleColumns);
    rgrSale->setEditing(false);
    rgrIpgum->setColumns(kIpgumColumns);
    rgrIpgum->setEditing(false);
    rgrSale->setFooterText(colLockerNo, kSumTitle);
    rgrIpgum->setFooterText(0, kSumTitle);
    // FormShow sets m_filling while it fills the list, so selecting its first row runs no payment
    // query here; FormShow loads the payments itself once the list is complete.
    connect(rgrSale, &RgGrid::currentRowChanged, this, [this](int row, int) {
        if (!m_filling)
            guard([&] { loadPayments(row); });
    });
    onClick(bbtPrint, [this] { bbtPrintClick(); });
}

// Defined here, where ui_HZH160.h is known: the unique_ptr can delete Ui::frmHZH160 only as a
// complete type.
TfrmHZH160::~TfrmHZH160() = default;

void TfrmHZH160::formCreate()
{
    TfrmZZH000::formCreate();
    // With no rows yet, the summed footers start as a formatted zero instead of staying blank.
    sumSaleFooters();
}

// The load waits for the first show, because the opener sets PayUnit and the visit keys only after
// createForm has returned.
void TfrmHZH160::firstShow()
{
    TfrmZZH000::firstShow();
    FormShow();
}

QString TfrmHZH160::SaleSql(const QString& payUnit)
{
    // In the team list, outlets whose code starts with '1' are kept out of the bill lines and come
    // as one row per posting in the second part, so their amount is counted once.
    if (payUnit == QLatin1String("A"))
        return kTeamSql;
    if (payUnit == QLatin1String("B"))
        return kPayLockerSql;
    if (payUnit == QLatin1String("C"))
        return kEventSql;
    return QString();
}

bool TfrmHZH160::bindSaleQuery(SqlQuery& query) const
{
    const QString sql = SaleSql(PayUnit);
    // For an unknown kind the query is left exactly as it was; a caller whose query may hold an
    // older statement must clear it first, as fillPrint does.
    if (sql.isEmpty())
        return false;
    query.setSql(sql);
    query.setParam(QStringLiteral("SALE_DATE"), SaleDate);
    query.setParam(QStringLiteral("LOCKER_NO"), LockerNo);
    query.setParam(QStringLiteral("LOCKER_SEQ"), LockerSeq);
    query.setParam(QStringLiteral("TCC_GOLF_ETCSALE"), kGolfEtcSale);
    query.setParam(QStringLiteral("TCC_GOLF_VIRTUALENTR"), kGolfVirtualEntr);
    return true;
}

void TfrmHZH160::FormShow()
{
    MemGridModel* mem = rgrSale->memModel();
    m_filling = true;
    mem->clear();
    // Best effort: the grid shows what could be read, without a box.
    try {
        QueryCloser closer(qrySale);
        if (bindSaleQuery(qrySale)) {
            qrySale.open();
            // The field count comes from the opened query, and each field goes to the grid column
            // of the same position. If reading fails halfway, the rows read so far stay and are
            // summed.
            const int columns = qrySale.fieldNames().size();
            for (; !qrySale.eof(); qrySale.next()) {
                QStringList cells;
                for (int c = 0; c < columns; ++c)
                    cells << qrySale.fieldAt(c);
                mem->appendRow(cells, MemGridModel::RowLoaded);
            }
        }
    } catch (const std::exception&) {
    }
    sumSaleFooters();
    if (mem->rowCount() > 0)
        rgrSale->setCurrentRow(0);
    m_filling = false;
    rgrSale->setFocus(Qt::OtherFocusReason);
    // The row signal was muted during the fill, so the first bill's payments are loaded here. With
    // an empty list the row is out of range and the call only clears the payment grid.
    loadPayments(rgrSale->currentRow());
}

void TfrmHZH160::loadPayments(int row)
{
    MemGridModel* pay = rgrIpgum->memModel();
    pay->clear();
    const MemGridModel* sale = rgrSale->memModel();
    // The payments were cleared before this test, so a row out of range leaves an empty grid and
    // not the payments of the bill shown before.
    if (row < 0 || row >= sale->rowCount())
        return;
    try {
        QueryCloser closer(qryIpgum);
        qryIpgum.setSql(kIpgumSql);
        qryIpgum.setParam(QStringLiteral("CCH_PAY_CODE"), QStringLiteral("Z0016"));
        qryIpgum.setParam(QStringLiteral("SALE_DATE"), SaleDate);
        // For a bill line this hidden cell holds the outlet code of IA010MS, not the golf side's
        // code. A front-posted team row carries the code of its HA030MS posting instead.
        qryIpgum.setParam(QStringLiteral("UPJANG_CODE"), sale->cell(row, colUpjangCode));
        qryIpgum.setParam(QStringLiteral("POS_NO"), sale->cell(row, colPosNo));
        qryIpgum.setParam(QStringLiteral("BILL_NO"), sale->cell(row, colBillNo));
        qryIpgum.open();
        for (; !qryIpgum.eof(); qryIpgum.next())
            pay->appendRow({qryIpgum.field(QStringLiteral("PAY_NAME")), qryIpgum.field(QStringLiteral("SALE_AMT"))},
                           MemGridModel::RowLoaded);
    } catch (const std::exception&) {
    }
}

// A voided line is listed with its flag but counts into no sum.
void TfrmHZH160::sumSaleFooters()
{
    const MemGridModel* mem = rgrSale->memModel();
    for (int column : kSummedColumns) {
        // Lines of 10000 (Y), 5000 (N) and 3000 (Y) give 13000. Only "N" is left out; a line with
        // another flag, or with none, counts.
        qint64 sum = 0;
        for (int r = 0; r < mem->rowCount(); ++r)
            if (mem->cell(r, colSaleYn) != QLatin1String("N"))
                sum += rgParseInt64(mem->cell(r, column));
        rgrSale->setFooterText(column, rgFormatInt64(sum));
    }
}

qint64 TfrmHZH160::saleAmtTotal()
{
    // Valid only after sumSaleFooters has run for the rows on display, as the total is kept
    // nowhere but in the footer text.
    return rgParseInt64(rgrSale->footerText(colSaleAmt));
}

void TfrmHZH160::fillPrint(TfrmHZP160& layout)
{
    // Cleared first because bindSaleQuery sets nothing for an unknown kind; the print then has no
    // statement instead of an old one.
    layout.qryQuery.clear();
    bindSaleQuery(layout.qryQuery);
    layout.label(QStringLiteral("qrlCondition")).setText(QString());
    layout.label(QStringLiteral("qrlCondition2")).setText(QString());
    layout.label(QStringLiteral("qrlSaleAmtTot")).setText(wholeAmount(saleAmtTotal()));
}

void TfrmHZH160::bbtPrintClick()
{
    checkButton(bbtPrint);
    const std::unique_ptr<TfrmHZP160> layout(createForm<TfrmHZP160>());
    fillPrint(*layout);
    PrintLayoutPages(*layout, PrintTarget::Printer, PrintJob{});
}

void ShowPostPayDetails(const QString& payUnit, const QString& saleDate, const QString& lockerNo,
                        const QString& lockerSeq)
{
    const std::unique_ptr<TfrmHZH160> d(createForm<TfrmHZH160>());
    d->PayUnit = payUnit;
    d->SaleDate = saleDate;
    d->LockerNo = lockerNo;
    d->LockerSeq = lockerSeq;
    d->showModal();
}
