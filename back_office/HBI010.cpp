/*
 * Closes a golf business day and reopens it. A search runs the work procedure, fills the counters
 * and the sales and deposit grids, and then offers either closing or reopening, depending on the
 * day's state. Closing passes quick checks on the screen first, then repeats the decisive ones
 * inside the save that runs the procedure. All three procedures go through runDayProc, which turns
 * a refusal into a message and false, while failures travel on as exceptions. WorkDate supplies
 * the day throughout, and qryTemp is shared by the checks, so each must finish with it before the
 * next begins.
 */
#include "HBI010.h"
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "GolfQueries.h"
#include "HZH150.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "Routines.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "WaitCursor.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "ui_HBI010.h"
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

// ---- queries ---------------------------------------------------------------

namespace {

// The day's sales lines by menu kind, then its live post-pay lines by outlet.
const char kSaleSql[] =
    "SELECT Z.DETAIL_NAME AS SALE_NAME, S.SALE_AMT"
    "  FROM (SELECT MENU_GUBUN, SUM(SALE_AMT) AS SALE_AMT FROM HA020MS"
    "         WHERE SALE_DATE = :SALE_DATE GROUP BY MENU_GUBUN) S"
    "  LEFT JOIN ZX010MS Z ON Z.HEAD = :CCH_MENU_GUBUN AND Z.DETAIL = S.MENU_GUBUN"
    " UNION ALL "
    "SELECT J.UPJANG_NAME AS SALE_NAME, P.SALE_AMT"
    "  FROM (SELECT UPJANG_CODE, SUM(SALE_AMT) AS SALE_AMT FROM HA030MS"
    "         WHERE SALE_DATE = :SALE_DATE AND SALE_YN = 'Y' GROUP BY UPJANG_CODE) P"
    "  LEFT JOIN JA010MS J ON J.UPJANG_CODE = P.UPJANG_CODE";

// Prepayments and settlements of the day, one row per pay code.
const char kIpgumSql[] =
    "SELECT Z.DETAIL_NAME AS PAY_NAME, T.PAY_AMT"
    "  FROM (SELECT U.PAY_CODE, SUM(U.PAY_AMT) AS PAY_AMT"
    "          FROM (SELECT PAY_CODE, SUM(PAY_AMT) AS PAY_AMT FROM HA040MS"
    "                 WHERE SALE_DATE = :SALE_DATE GROUP BY PAY_CODE"
    "                UNION ALL "
    "                SELECT PAY_CODE, SUM(PAY_AMT) AS PAY_AMT FROM HA050MS"
    "                 WHERE SALE_DATE = :SALE_DATE GROUP BY PAY_CODE) U"
    "         GROUP BY U.PAY_CODE) T"
    "  LEFT JOIN ZX010MS Z ON Z.HEAD = :CCH_PAY_CODE AND Z.DETAIL = T.PAY_CODE"
    " ORDER BY T.PAY_CODE";

// The accounting system has closed the golf desk's outlet for the date.
const char kAccountingCloseSql[] =
    "SELECT MAX(SALE_DATE) AS SALE_DATE FROM IA010MS WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = '2001'";

// Teams with an unsettled visit, as GetUnpaidTeamCount counts them; read in
// the closing's transaction, so a failure is an error and never a zero.
const char kUnpaidTeamsSql[] =
    "SELECT COUNT(*) AS CNT FROM (SELECT DISTINCT COME_COURSE, COME_TIME FROM HA010MS"
    " WHERE SALE_DATE = :SALE_DATE AND PAY_YN = 'N') T";

// The desk's card approvals whose cancellation reached the terminal with
// its answer lost (CANCEL_UNKNOWN_YN, ours): the day's card sums are not
// known until the card-cancel screen has asked the terminal again.
const char kCancelUnknownSql[] =
    "SELECT BILL_NO, AGREE_NO, SALE_AMT FROM IA030MS"
    " WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = '2001' AND POS_NO = '01' AND CANCEL_UNKNOWN_YN = 'Y'"
    " ORDER BY BILL_NO, PAY_SEQ";

const QString kSaleWork = QStringLiteral("PR_HBI010_03");
const QString kSaleClose = QStringLiteral("PR_HBI010_01");
// runDayProc compares against this name to decide on the employee parameters and the gauge reset,
// so a reopening must be started with this constant.
const QString kSaleCloseCancel = QStringLiteral("PR_HBI010_02");

// These positions follow both amountColumns and the select lists of the two grid queries;
// SaleTotal and IpgumTotal read the footer at colAmt, so a new column has to be added in all of
// these places.
enum { colName = 0, colAmt = 1 };

// Both grids share this layout and differ only in the first column's field and title. The summed
// footer is more than display: the closing compares the two sums.
QList<ColumnSpec> amountColumns(const char* field, const char* title)
{
    return {
        ColumnSpec{QString::fromUtf8(field), QString::fromUtf8(title), 200, Qt::AlignLeft, ReadOnly},
        ColumnSpec{QStringLiteral("AMT"), QStringLiteral("금액"), 140, Qt::AlignRight, ReadOnly}
            .withFormat(QStringLiteral("#,##0"))
            .withFooter(FooterKind::Sum),
    };
}

// Undoes the thousands separators of displayed amounts: "1,250,000" becomes 1250000. Empty text,
// or text that is not a whole number such as "12.5", gives 0.
qint64 wholeNumber(QString text)
{
    text.remove(u',');
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

const QString TfrmHBI010::kAccountingClosedMsg = QStringLiteral("이미 마감되었습니다. 확인하시기 바랍니다.");
const QString TfrmHBI010::kUnpaidTeamsMsg = QStringLiteral("미정산팀이 존재하여 마감할수 없습니다");
const QString TfrmHBI010::kCancelUnknownMsg = QStringLiteral(
    "취소 여부를 알 수 없는 신용카드 승인건이 존재하여 마감할수 없습니다.\r"
    "단말기의 거래 내역을 확인하고 신용카드 승인취소 화면에서 다시 취소하십시오.\r");
const QString TfrmHBI010::kTotalsDifferMsg =
    QStringLiteral("매출총액과 입금총액이 틀립니다. 마감후 전산실로 문의 바랍니다.");
const QString TfrmHBI010::kClosedMsg = QStringLiteral("마감작업이 정상적으로 처리되었습니다");
const QString TfrmHBI010::kReopenedMsg = QStringLiteral("마감취소작업이 정상적으로 처리되었습니다");
const QString TfrmHBI010::kLoadFailedMsg =
    QStringLiteral("판매,입금 정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요");

// ---- creation ------------------------------------------------------------

TfrmHBI010::TfrmHBI010(QWidget* parent) : TfrmBusinessDay(parent), ui(std::make_unique<Ui::frmHBI010>())
{
    ui->setupUi(this);
    setObjectName(QString());
    // Must come before formCreate, which writes today's date through the pointer bound here.
    bindWorkDate(ui->lblWorkDate, ui->mdtWorkDate, ui->wlbYoil);
    bbtSaleClose = ui->bbtSaleClose;
    bbtSaleCloseCancel = ui->bbtSaleCloseCancel;
    gagPrcGauge = ui->gagPrcGauge;
    wneComeCount = ui->wneComeCount;
    wneComeTeamCount = ui->wneComeTeamCount;
    wnePayTeamCount = ui->wnePayTeamCount;
    wneNoPayTeamCount = ui->wneNoPayTeamCount;
    rgrSale = ui->rgrSale;
    rgrIpgum = ui->rgrIpgum;

    rgrSale->setColumns(amountColumns("SALE_NAME", "매출항목"));
    rgrIpgum->setColumns(amountColumns("PAY_NAME", "입금항목"));
    // The rows are only a view of the day's sums, and the closing compares their footers, so
    // typing, inserting and deleting are all turned off.
    for (RgGrid* g : {rgrSale, rgrIpgum}) {
        g->setEditing(false);
        g->setAllowInsert(false);
        g->setAllowDelete(false);
    }
    registerQuery(&qrySale);
    registerQuery(&qryIpgum);
    registerQuery(&qryTemp);
    // The SQL text is set once here; LoadSalesAndDeposits sets only the parameters for each
    // search.
    qrySale.setSql(QString::fromUtf8(kSaleSql));
    qryIpgum.setSql(QString::fromUtf8(kIpgumSql));

    onClick(bbtSaleClose, [this] { bbtSaleCloseClick(); });
    onClick(bbtSaleCloseCancel, [this] { bbtSaleCloseCancelClick(); });
}

TfrmHBI010::~TfrmHBI010() = default;

void TfrmHBI010::formCreate()
{
    TfrmBusinessDay::formCreate();
    // Neither action is offered until a search has found out whether the day is closed.
    bbtSaleClose->setEnabled(false);
    bbtSaleCloseCancel->setEnabled(false);
}

// ---- the procedures ----------------------------------------------------------

bool TfrmHBI010::runDayProc(const QString& name, const QString& cancelEmpNo, const QString& cancelEmpName,
                            const std::function<QString()>& before)
{
    // Declared outside the save so that the catch below can tell a refusal, which has text, from a
    // failure, which leaves it empty.
    QString refusal;
    try {
        runSave(objectName(), [&] {
            // The caller's check runs inside the save and ahead of the procedure, so it judges the
            // data in the same transaction that the closing then works in.
            if (before) {
                refusal = before();
                if (!refusal.isEmpty())
                    throw SilentAbort();
            }
            StoredProc proc;
            proc.setProcName(name);
            proc.setParam(QStringLiteral("ASALE_DATE"), WorkDate);
            if (name == kSaleCloseCancel) {
                proc.setParam(QStringLiteral("ACLOSE_EMP_NO"), cancelEmpNo);
                proc.setParam(QStringLiteral("ACLOSE_EMP_NAME"), cancelEmpName);
            }
            setAuditParams(proc, true);
            proc.exec();
            // The procedure reports a refusal as text in AERR_MSG, not as an error. Throwing
            // leaves runSave by the failure path instead of returning normally as if the work had
            // been done.
            refusal = proc.out(QStringLiteral("AERR_MSG"));
            if (!refusal.isEmpty())
                throw SilentAbort();
        });
    } catch (const SilentAbort&) {
        // Without a refusal text the abort came from elsewhere. Passing it on stops the calling
        // handler, which would otherwise go on as after a plain refusal.
        if (refusal.isEmpty())
            throw;   // the failure box has been shown
        // A refused closing may already have moved the gauge to 20, so it goes back to 0;
        // reopening never moves the gauge.
        if (name != kSaleCloseCancel)
            gagPrcGauge->setValue(0);
        // Shown only after runSave has been left, so the save does not stay open while the user
        // reads the box.
        MsgInfo(refusal);
        return false;
    }
    return true;
}

void TfrmHBI010::openDayQuery(const char* sql)
{
    // The previous statement is closed before its text is replaced, and the date is set for each
    // new text. Callers read from the row that open leaves current.
    qryTemp.close();
    qryTemp.setSql(QString::fromUtf8(sql));
    qryTemp.setParam(QStringLiteral("SALE_DATE"), WorkDate);
    qryTemp.open();
}

int TfrmHBI010::unpaidTeamsNow()
{
    // Counts teams, not visitors: four unsettled visits with the same course and start time are
    // one team, while the same time on two courses makes two.
    openDayQuery(kUnpaidTeamsSql);
    QueryCloser closer(qryTemp);
    return int(wholeNumber(qryTemp.field(QStringLiteral("CNT"))));
}

// The refusal naming every such approval of the day; empty when none.
QString TfrmHBI010::cancelUnknownNow()
{
    openDayQuery(kCancelUnknownSql);
    QueryCloser closer(qryTemp);
    QString lines;
    for (; !qryTemp.eof(); qryTemp.next())
        lines += QStringLiteral("\r전표 %1 승인번호 : %2 (%3원)")
                     .arg(qryTemp.field(QStringLiteral("BILL_NO")), qryTemp.field(QStringLiteral("AGREE_NO")),
                          rgFormatInt64(wholeNumber(qryTemp.field(QStringLiteral("SALE_AMT")))));
    // The text doubles as the verdict: runDayProc takes an empty string as leave to go on and
    // shows anything else as the refusal.
    return lines.isEmpty() ? QString() : kCancelUnknownMsg + lines;
}

void TfrmHBI010::stepGauge(int from, int to)
{
    // Both ends are included. The closing uses 0 to 20 before its checks and 21 to 100 after
    // success, so the steps mark stages and do not measure progress.
    for (int i = from; i <= to; ++i)
        gagPrcGauge->setValue(i);
}

// ---- search ----------------------------------------------------------------

DayCounters TfrmHBI010::counters() const
{
    // The widgets are matched by position, so this order must stay that of the members of
    // DayCounters.
    return DayCounters{wneComeCount, wneComeTeamCount, wnePayTeamCount, wneNoPayTeamCount};
}

void TfrmHBI010::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    // a refusal is shown and the search goes on; a failure ends it here
    runDayProc(kSaleWork, QString(), QString());
    // Counters and grids are read after the work procedure, so they show the data as it stands
    // once that has run.
    counters().fill(WorkDate);
    if (!LoadSalesAndDeposits()) {
        MsgInfo(kLoadFailedMsg);
        mdtWorkDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    TfrmBusinessDay::bbtSearchClick();
    // Exactly one of the two buttons ends up enabled: an open day can only be closed, a closed one
    // only reopened.
    const bool closed = IsDayClosed(WorkDate);
    bbtSaleClose->setEnabled(!closed);
    bbtSaleCloseCancel->setEnabled(closed);
}

bool TfrmHBI010::LoadSalesAndDeposits()
{
    // Selects the group of ZX010MS rows that names the menu kinds. The queries join names from the
    // left, so an amount whose code has no name there still appears and counts in the total.
    qrySale.setParam(QStringLiteral("CCH_MENU_GUBUN"), QStringLiteral("J0001"));
    qrySale.setParam(QStringLiteral("SALE_DATE"), WorkDate);
    qryIpgum.setParam(QStringLiteral("CCH_PAY_CODE"), QStringLiteral("Z0016"));
    qryIpgum.setParam(QStringLiteral("SALE_DATE"), WorkDate);
    // Both loads run before their results are combined. Joined directly with &&, a failed sales
    // load would skip the deposits and leave the previous search's rows in that grid.
    const bool sales = LoadDayGrid(*rgrSale, qrySale);
    const bool deposits = LoadDayGrid(*rgrIpgum, qryIpgum);
    return sales && deposits;
}

qint64 TfrmHBI010::SaleTotal()
{
    // Taken from the formatted footer, so the total is the one the user sees, as of the last load.
    return wholeNumber(rgrSale->footerText(colAmt));
}

qint64 TfrmHBI010::IpgumTotal()
{
    return wholeNumber(rgrIpgum->footerText(colAmt));
}

// ---- closing -------------------------------------------------------------------

void TfrmHBI010::bbtSaleCloseClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSaleClose);
    qryTemp.close();
    qryTemp.setSql(QString::fromUtf8(kAccountingCloseSql));
    qryTemp.setParam(QStringLiteral("SALE_DATE"), WorkDate);
    // MAX without grouping returns one row even when nothing matches, so finding a row proves
    // nothing. The day counts as closed only if the value equals WorkDate; with no accounting row
    // it is null and differs.
    QString accountingDate;
    {
        qryTemp.open();
        QueryCloser closer(qryTemp);
        accountingDate = qryTemp.eof() ? QString() : qryTemp.field(QStringLiteral("SALE_DATE"));
    }
    if (accountingDate == WorkDate) {
        MsgInfo(kAccountingClosedMsg);
        return;
    }
    // An early refusal from the count of the last search, which avoids starting a save; the count
    // is read afresh inside it.
    if (wneNoPayTeamCount->value() != 0) {
        MsgInfo(kUnpaidTeamsMsg);
        return;
    }
    // With sales of 1,250,000 and deposits of 1,200,000 the user sees the message, and the closing
    // then continues.
    if (SaleTotal() != IpgumTotal())
        MsgInfo(kTotalsDifferMsg);   // the closing still runs

    // Stays -1 if the save ends before the count is read, so the counter on screen is overwritten
    // only by a real count.
    int unpaid = -1;
    const bool closed = runDayProc(kSaleClose, QString(), QString(), [&] {
        stepGauge(0, 20);
        unpaid = unpaidTeamsNow();
        // Unpaid teams take precedence; the card approvals are queried only when there are none.
        return unpaid > 0 ? kUnpaidTeamsMsg : cancelUnknownNow();
    });
    // Done even though the closing was refused. If the screen showed 0 and the fresh count is 2,
    // the counter changes to 2 and agrees with the message just shown.
    if (unpaid > 0)
        wneNoPayTeamCount->setValue(unpaid);
    if (!closed)
        return;
    stepGauge(21, 100);
    MsgInfo(kClosedMsg);
    bbtSaleClose->setEnabled(false);
}

void TfrmHBI010::bbtSaleCloseCancelClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSaleCloseCancel);
    QString empNo, empName;
    {
        std::unique_ptr<TfrmHZH150> dlg(createForm<TfrmHZH150>());
        if (dlg->showModal() == QDialog::Accepted) {
            // Copied out because the dialog is destroyed at the end of this block, before the
            // procedure runs.
            empNo = dlg->EmpNo;
            empName = dlg->EmpName;
        }
    }
    // Covers a dismissed dialog as well as an accepted one without an employee number; the
    // procedure is never run without one.
    if (empNo.isEmpty())
        return;
    if (runDayProc(kSaleCloseCancel, empNo, empName))
        MsgInfo(kReopenedMsg);
}

// ---- reset -------------------------------------------------------------------

void TfrmHBI010::clearGrids()
{
    for (RgGrid* g : {rgrSale, rgrIpgum}) {
        g->memModel()->clear();
        // Clearing the rows is not enough: SaleTotal and IpgumTotal read the footers, which must
        // fall back along with them.
        g->recalcFooters();
    }
}

void TfrmHBI010::bbtCancelClick()
{
    SetStatusMsg(QString());
    checkButton(bbtCancel);
    counters().clear();
    clearGrids();
    gagPrcGauge->setValue(0);
    TfrmBusinessDay::bbtCancelClick();
    // Back to the state after creation, so a new search has to decide again which action is
    // allowed.
    bbtSaleClose->setEnabled(false);
    bbtSaleCloseCancel->setEnabled(false);
}
