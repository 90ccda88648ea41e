/*
 * Takes payment in advance for one visit or its whole group on the front desk. A search resolves a
 * date and locker number to a visit, then fills the grid either with the rows of a stored
 * prepayment or with fresh sums from the sales lines. From then on the grid's cells are the
 * working state: merge and 1/N rewrite a copy of the rows and put it back, and payment and receipt
 * read the current row. The visit labels carry the searched visit from the panel to the queries,
 * and an empty sequence label means that no visit is chosen. A prepayment begun here has to be
 * finished or cancelled before the screen can be left.
 */
#include "HAI020.h"
#include "PrepayRules.h"
#include "HAI020Sql.h"
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "GolfOpeners.h"
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "HAP020.h"
#include "HAP031.h"
#include "HZH070.h"
#include "HZH090.h"
#include "HotkeyMenu.h"
#include "Interaction.h"
#include "Messages.h"
#include "Routines.h"
#include "Runtime.h"
#include "SqlQuery.h"
#include "WaitCursor.h"
#include "report/ReportOutput.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "ui_HAI020.h"
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QToolButton>

// ---- queries ---------------------------------------------------------------

// The visits of the group: V is the searched visit, H each visit of its group.
#define HAI020_UNIT_TEAM "H.COME_COURSE = V.COME_COURSE AND H.COME_TIME = V.COME_TIME"
// Both halves of the pair must match. A visit whose pair is NULL joins to nothing, not even to
// itself, because NULL = NULL is not true in SQL, so this unit then gives no rows.
#define HAI020_UNIT_JIBUL "H.JIBUL_LOCKER_NO = V.JIBUL_LOCKER_NO AND H.JIBUL_LOCKER_SEQ = V.JIBUL_LOCKER_SEQ"
// The event number alone is enough here because HAI020_SUMS already ties H to the sale date of V:
// an event that runs over several days yields only the visits of the searched day.
#define HAI020_UNIT_EVENT "H.EVENT_NO = V.EVENT_NO"

// One row per visit of the group that has sales lines on the date. The
// entrance is the green fee plus the visit's "1901" and "7901" outlet
// lines; a voided outlet line counts nothing. The card discount is the
// settlement's: never prepaid, so never in the rental.
#define HAI020_SUMS(UNIT)                                                                                             \
    "SELECT X.LOCKER_NO, X.COME_NAME,"                                                                                \
    "       X.ENTR_AMT + X.CART_AMT + X.RENT_AMT AS SALE_TOT_AMT,"                                                    \
    "       X.ENTR_AMT + X.CART_AMT + X.RENT_AMT AS PREPAY_TOT_AMT,"                                                  \
    "       X.ENTR_AMT AS PREPAY_ENTR_AMT, X.CART_AMT AS PREPAY_CART_AMT, X.RENT_AMT AS PREPAY_RENT_AMT,"             \
    "       'N' AS PAY_YN, X.LOCKER_SEQ, X.MEMBER_NO, '' AS PAY_NO"                                                   \
    "  FROM (SELECT H.LOCKER_NO, H.LOCKER_SEQ, H.COME_NAME, H.MEMBER_NO, H.COME_COURSE, H.COME_TIME,"                \
    "               CAST(S.GREEN_AMT + COALESCE(O.ENTR_OUTLET_AMT, 0) AS BIGINT) AS ENTR_AMT,"                        \
    "               CAST(S.CART_AMT AS BIGINT) AS CART_AMT,"                                                          \
    "               CAST(S.RENT_AMT AS BIGINT) AS RENT_AMT"                                                           \
    "          FROM HA010MS V"                                                                                        \
    "          JOIN HA010MS H ON H.SALE_DATE = V.SALE_DATE AND " UNIT                                                 \
    "          JOIN (SELECT L.LOCKER_NO, L.LOCKER_SEQ,"                                                               \
    "                       SUM(CASE WHEN L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.SALE_AMT ELSE 0 END)"       \
    "                         AS GREEN_AMT,"                                                                          \
    "                       SUM(CASE WHEN L.MENU_GUBUN = :CCD_MENU_GUBUN_CART_FEE THEN L.SALE_AMT ELSE 0 END)"        \
    "                         AS CART_AMT,"                                                                           \
    "                       SUM(CASE WHEN L.MENU_GUBUN = :CCD_MENU_GUBUN_RENT_FEE AND L.MENU_CODE <> '2001210001'"   \
    "                                THEN L.SALE_AMT ELSE 0 END) AS RENT_AMT"                                                                            \
    "                  FROM HA020MS L"                                                                                \
    "                 WHERE L.SALE_DATE = :SALE_DATE"                                                                 \
    "                 GROUP BY L.LOCKER_NO, L.LOCKER_SEQ) S"                                                          \
    "            ON S.LOCKER_NO = H.LOCKER_NO AND S.LOCKER_SEQ = H.LOCKER_SEQ"                                        \
    "          LEFT JOIN (SELECT P.DECI_LOCKER_NO, P.DECI_LOCKER_SEQ, SUM(P.SALE_AMT) AS ENTR_OUTLET_AMT"             \
    "                       FROM HA030MS P"                                                                           \
    "                      WHERE P.SALE_DATE = :SALE_DATE AND P.SALE_YN = 'Y'"                                        \
    "                        AND P.UPJANG_CODE IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR)"                         \
    "                      GROUP BY P.DECI_LOCKER_NO, P.DECI_LOCKER_SEQ) O"                                           \
    "            ON O.DECI_LOCKER_NO = H.LOCKER_NO AND O.DECI_LOCKER_SEQ = H.LOCKER_SEQ"                              \
    "         WHERE V.SALE_DATE = :SALE_DATE AND V.LOCKER_NO = :LOCKER_NO AND V.LOCKER_SEQ = :LOCKER_SEQ) X"          \
    " ORDER BY X.COME_COURSE, X.COME_TIME, X.LOCKER_NO, X.LOCKER_SEQ"

namespace hai020sql {

// The three texts differ only in the join from V to H. S and O are grouped per locker and sequence
// before they are joined, so neither can multiply the other's amounts. A green fee of 100000,
// outlet lines of 10000, a cart of 20000 and a rental of 5000 give an entrance of 110000 and a
// total of 135000. A visit with outlet lines but no sales lines drops out, since S is an inner
// join.
const char kTeamSaleAmtSumSql[] = HAI020_SUMS(HAI020_UNIT_TEAM);
const char kJibulSaleAmtSumSql[] = HAI020_SUMS(HAI020_UNIT_JIBUL);
const char kEventSaleAmtSumSql[] = HAI020_SUMS(HAI020_UNIT_EVENT);

// The inner query finds the payment number of the searched visit and the outer one takes each row
// that shares it, so any visit of a prepaid group opens the whole group. The select list keeps the
// column order of the sums, because rows are moved into the grid by position.
const char kStoredRowsSql[] =
    "SELECT M.LOCKER_NO, M.COME_NAME, M.SALE_TOT_AMT, M.PREPAY_TOT_AMT,"
    "       M.PREPAY_ENTR_AMT, M.PREPAY_CART_AMT, M.PREPAY_RENT_AMT, M.PAY_YN,"
    "       M.LOCKER_SEQ, M.MEMBER_NO, CAST(M.PAY_NO AS TEXT) AS PAY_NO"
    "  FROM HA060MS M"
    " WHERE M.SALE_DATE = :SALE_DATE"
    "   AND M.PAY_NO IN (SELECT P.PAY_NO FROM HA060MS P"
    "                     WHERE P.SALE_DATE = :SALE_DATE AND P.LOCKER_NO = :LOCKER_NO AND P.LOCKER_SEQ = :LOCKER_SEQ)"
    " ORDER BY M.LOCKER_NO, M.LOCKER_SEQ";

// The answer can be null, which LoadPayUnitSums takes as a unit without a query.
const char* payUnitSumSql(const QString& payUnit)
{
    return desk::byPayUnit(payUnit, kTeamSaleAmtSumSql, kJibulSaleAmtSumSql, kEventSaleAmtSumSql);
}

// Only the searched visit and the sale kinds are bound. The other visits of the group come out of
// the join, so the pay unit is a choice of SQL text and not a parameter.
void bindPayUnitSums(SqlQuery& q, const QString& date, const QString& lockerNo, const QString& lockerSeq)
{
    q.setPlanOnce(true);   // its plan is the same for every day and unit, and costs more than its run
    bindVisit(q, date, lockerNo, lockerSeq);
    desk::bindSaleKinds(q);
}

} // namespace hai020sql

#undef HAI020_UNIT_TEAM
#undef HAI020_UNIT_JIBUL
#undef HAI020_UNIT_EVENT
#undef HAI020_SUMS

using namespace hai020sql;

// The tail of a sentence: bbtSearchClick puts the caption of the locker field in front of it.
const QString TfrmHAI020::kExactMsg = QStringLiteral("을(를) 정확히 입력하십시오.");
const QString TfrmHAI020::kNoKindMsg = QStringLiteral("선불처리할 매출을 선택하십시요");
const QString TfrmHAI020::kClosedDayMsg = QStringLiteral("선택하신 영업일자는 마감이 완료되었습니다");
// Refuses merge and 1/N for the whole group, whereas kPaidRowMsg refuses payment of the one
// current row.
const QString TfrmHAI020::kPaidExistsMsg = QStringLiteral("입금이 완료된 락카번호가 존재합니다");
const QString TfrmHAI020::kPaidRowMsg = QStringLiteral("입금이 완료된 락카번호 입니다");
const QString TfrmHAI020::kUnderWayMsg = QStringLiteral("정산이 진행중입니다");

namespace {

using desk::focusIsOn;
using desk::readAll;
using desk::textColumn;
using desk::wholeWon;
using desk::won;

// Serves both as the paid mark in PAY_YN and as the plain yes of the three sale kinds, so changing
// it would touch the stored kinds as well as the row state.
const QString kPaid = QStringLiteral("Y");
const QString kUnpaid = QStringLiteral("N");
// The bill kind under which the search looks for leftover card approvals and the receipt loads its
// cards. Both must use the same value, or the search would not see what the receipt prints.
const QString kPrepayBill = QStringLiteral("P");

QString loadFailedText(const QString& error)
{
    return QStringLiteral("선불정산 자료를 불러오지 못했습니다.\r\r에러내용:\r") + error;
}

// Guarantees at least kGridColumns cells, so the row functions below may index a row by column
// without checking its length. A longer row is left as it is.
QStringList padded(QStringList r)
{
    while (r.size() < TfrmHAI020::kGridColumns)
        r.append(QString());
    return r;
}

// Every amount column adds up in the footer.
ColumnSpec amountColumn(const char* field, const char* title, int width, ColumnFlags flags = {})
{
    // The qualified name is needed: without it the call would resolve to this very function and
    // recurse without end.
    return desk::amountColumn(field, title, width, flags).withFooter(FooterKind::Sum);
}

// The order must agree with the col constants and with the select lists of both queries, since
// cells travel by position. The three hidden columns are still needed: payment takes the sequence
// and member number from them, the receipt the sequence and payment number, and PaymentUnderWay
// the payment number.
QList<ColumnSpec> prepaidColumns()
{
    const ColumnFlags hidden = Hidden;
    return {
        textColumn("LOCKER_NO", "락카번호", 60, Qt::AlignCenter).withFooter(FooterKind::Text),
        textColumn("COME_NAME", "내장객명", 90),
        amountColumn("SALE_TOT_AMT", "매출총액", 90),
        amountColumn("PREPAY_TOT_AMT", "선불총액", 90),
        amountColumn("PREPAY_ENTR_AMT", "입장금액", 90),
        amountColumn("PREPAY_CART_AMT", "카트금액", 80),
        amountColumn("PREPAY_RENT_AMT", "대여금액", 80),
        textColumn("PAY_YN", "입금여부", 60, Qt::AlignCenter),
        textColumn("LOCKER_SEQ", "락카순번", 40, Qt::AlignLeft, hidden),
        textColumn("MEMBER_NO", "회원번호", 80, Qt::AlignLeft, hidden),
        textColumn("PAY_NO", "정산번호", 50, Qt::AlignLeft, hidden),
    };
}

} // namespace

// ---- creation ------------------------------------------------------------

TfrmHAI020::TfrmHAI020(QWidget* parent) : TfrmZZI010(parent), ui(std::make_unique<Ui::frmHAI020>())
{
    ui->setupUi(this);
    // Has to come after setupUi, which names a form that has no name yet.
    setObjectName(QString());
    lblWorkDate = ui->lblWorkDate;
    mdtWorkDate = ui->mdtWorkDate;
    wlbYoil = ui->wlbYoil;
    lblLockerNo = ui->lblLockerNo;
    edtLockerNo = ui->edtLockerNo;
    sbtLockNo = ui->sbtLockNo;
    lblPayUnit = ui->lblPayUnit;
    cboPayUnit = ui->cboPayUnit;
    ckbEntrAmt = ui->ckbEntrAmt;
    ckbCartAmt = ui->ckbCartAmt;
    ckbRentAmt = ui->ckbRentAmt;
    wlbLockerSeq = ui->wlbLockerSeq;
    wlbComeName = ui->wlbComeName;
    wlbMemberNo = ui->wlbMemberNo;
    wlbComeCourse = ui->wlbComeCourse;
    wlbComeTime = ui->wlbComeTime;
    wlbPrePayInfo = ui->wlbPrePayInfo;
    rgrGrid = ui->rgrGrid;
    bbtHapsan = ui->bbtHapsan;
    bbt1aN = ui->bbt1aN;
    bbtIpgum = ui->bbtIpgum;
    bbtPayCancel = ui->bbtPayCancel;
    bbtBillPrint = ui->bbtBillPrint;

    // Nothing is typed into the grid: the save and the receipt take its cells.
    rgrGrid->setColumns(prepaidColumns());
    rgrGrid->setEditing(false);
    rgrGrid->setAllowInsert(false);
    rgrGrid->setAllowDelete(false);
    // The caption of the text footer is put back after each recalcFooters in this form; keep the
    // two calls together when adding another.
    rgrGrid->setFooterText(colLockerNo, QStringLiteral("Sum"));

    connect(mdtWorkDate, &QLineEdit::textChanged, this, [this] { guard([this] { mdtWorkDateChange(); }); });
    // textChanged also fires when the program sets the text, so a locker number set by code clears
    // the visit labels too. Code that fills both must set the number first and the labels second.
    connect(edtLockerNo, &QLineEdit::textChanged, this, [this] { guard([this] { edtChange(); }); });
    edtLockerNo->installEventFilter(this);
    onClick(sbtLockNo, [this] { sbtLockNoClick(); });
    onClick(bbtHapsan, [this] { bbtHapsanClick(); });
    onClick(bbt1aN, [this] { bbt1aNClick(); });
    onClick(bbtIpgum, [this] { bbtIpgumClick(); });
    onClick(bbtBillPrint, [this] { bbtBillPrintClick(); });
}

TfrmHAI020::~TfrmHAI020()
{
    // The field is a child widget and is destroyed only later, by the QWidget destructor. Without
    // this its last events would still be sent to a form whose own members are already gone.
    edtLockerNo->removeEventFilter(this);
}

void TfrmHAI020::adoptUi()
{
    TfrmZZI010::adoptUi();
    // the prepayment is stored by the dialog's save, never by the base's
    bbtSave->hide();
    // Each call places its second widget right after its first, so the chain is built from front
    // to back: date, locker, pay unit, search.
    QWidget::setTabOrder(mdtWorkDate, edtLockerNo);
    QWidget::setTabOrder(edtLockerNo, cboPayUnit);
    QWidget::setTabOrder(cboPayUnit, bbtSearch);
}

void TfrmHAI020::formCreate()
{
    TfrmZZI010::formCreate();
    FillComboFromCode(*cboPayUnit, QStringLiteral("H0004"));
    cboPayUnit->setItemIndex(0);
    mdtWorkDate->setValue(TodayText());
    // Read directly and not left to mdtWorkDateChange, because textChanged does not fire when the
    // new text equals the old one.
    WorkDate = mdtWorkDate->value().trimmed();
    keepStepButtonsOff();
    SetupCancel();
}

void TfrmHAI020::keepStepButtonsOff()
{
    for (QWidget* w : std::initializer_list<QWidget*>{bbtHapsan, bbt1aN, bbtIpgum, bbtPayCancel, bbtBillPrint})
        w->setEnabled(false);
}

// A fresh group can be merged, split and paid; a stored one can only be cancelled; the receipt is
// open to both. The search loosens this afterwards in two cases: payment for a stored group with
// an unpaid row, and cancel for a fresh group with a live card approval.
void TfrmHAI020::enableStepButtons(bool fresh)
{
    bbtHapsan->setEnabled(fresh);
    bbt1aN->setEnabled(fresh);
    bbtIpgum->setEnabled(fresh);
    bbtPayCancel->setEnabled(!fresh);
    bbtBillPrint->setEnabled(true);
}

QString TfrmHAI020::EntrYn() const
{
    return ckbEntrAmt->isChecked() ? kPaid : kUnpaid;
}

QString TfrmHAI020::CartYn() const
{
    return ckbCartAmt->isChecked() ? kPaid : kUnpaid;
}

QString TfrmHAI020::RentYn() const
{
    return ckbRentAmt->isChecked() ? kPaid : kUnpaid;
}

// ---- the search panel ------------------------------------------------------

void TfrmHAI020::mdtWorkDateChange()
{
    WorkDate = mdtWorkDate->value().trimmed();
    // A half-typed date is not valid, so the day name goes blank until the date is complete again.
    wlbYoil->setText(IsValidDate8(WorkDate) ? GetDbDayName(WorkDate) : QString());
}

// Clearing the sequence is what matters: bbtSearchClick takes an empty sequence label as no visit
// chosen and refuses to search. The labels therefore go as soon as the locker number changes, so
// that a new number is never searched with the sequence of the old one.
void TfrmHAI020::clearVisitLabels()
{
    for (RgLabel* l : {wlbLockerSeq, wlbComeCourse, wlbComeTime, wlbComeName, wlbMemberNo, wlbPrePayInfo})
        l->clear();
}

void TfrmHAI020::edtChange()
{
    clearVisitLabels();
}

// LockerSearch opens the selection and swallows the event. NotLeft goes round the base form's
// filter straight to the QWidget one, which returns false, so the field still gets its event but
// the base form does not handle it. The rest takes the normal way through the base.
bool TfrmHAI020::eventFilter(QObject* watched, QEvent* e)
{
    switch (desk::lockerFieldEvent(watched, e, edtLockerNo)) {
    case desk::LockerFieldEvent::LockerSearch:
        guard([this] { sbtLockNoClick(); });
        return true;
    case desk::LockerFieldEvent::NotLeft:
        return QWidget::eventFilter(watched, e);
    case desk::LockerFieldEvent::ToBase:
        break;
    }
    return TfrmZZI010::eventFilter(watched, e);
}

// The visit is looked up only when the user leaves a filled field in search mode. Focus moves made
// by the screen itself are shut out by the two flags, and going to the close button must not bring
// up a selection. The base's exit handling runs in either case.
void TfrmHAI020::edtExit(QWidget* control)
{
    if (control == edtLockerNo && !m_exitSuspended && !m_inLockerExit && inSearchMode()
        && !edtLockerNo->text().trimmed().isEmpty() && !focusIsOn({bbtClose}))
        lockerExit();
    TfrmZZI010::edtExit(control);
}

void TfrmHAI020::showVisit(const QString& seq, const QString& course, const QString& time, const QString& name,
                           const QString& member)
{
    wlbLockerSeq->setText(seq);
    wlbComeCourse->setText(course);
    wlbComeTime->setText(time);
    wlbComeName->setText(name);
    wlbMemberNo->setText(member);
}

// A number used once or not at all is looked up directly. From two uses on the user has to pick
// the visit, and turning the selection down leads back to the field. If no sequence comes back,
// its label stays empty and the search refuses.
void TfrmHAI020::lockerExit()
{
    // Both flags are restored on every way out, exceptions included. They keep the focus changes
    // below, and those around the selection dialog, from starting this lookup again through
    // edtExit.
    QScopedValueRollback busy(m_inLockerExit, true);
    QScopedValueRollback suspended(m_exitSuspended, true);
    const QString locker = edtLockerNo->text().trimmed();
    TLockerInfo info;
    if (GetLockerUseCount(WorkDate, locker) < 2) {
        GetLockerInfo(WorkDate, locker, info);
        showVisit(info.LockerSeq, info.ComeCourseName, info.DspComeTime, info.ComeName, info.MemberNo);
        cboPayUnit->setFocus(Qt::OtherFocusReason);
    } else if (SelectLocker(WorkDate, locker, info)) {
        // Before showVisit, because a changed number makes edtChange clear the labels just filled.
        edtLockerNo->setText(info.LockerNo);
        showVisit(info.LockerSeq, info.ComeCourseName, info.DspComeTime, info.ComeName, info.MemberNo);
        cboPayUnit->setFocus(Qt::OtherFocusReason);
    } else {
        edtLockerNo->setFocus(Qt::OtherFocusReason);
    }
}

// Nothing is written until a visit is picked, so backing out leaves the number and the labels as
// they were.
void TfrmHAI020::sbtLockNoClick()
{
    if (!inSearchMode())
        return;
    QScopedValueRollback suspended(m_exitSuspended, true);
    TLockerInfo info;
    if (!SelectLocker(WorkDate, QString(), info)) {
        edtLockerNo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The number goes in first: its change signal clears the visit labels, which the next call
    // then fills.
    edtLockerNo->setText(info.LockerNo);
    showVisit(info.LockerSeq, info.ComeCourseName, info.DspComeTime, info.ComeName, info.MemberNo);
    cboPayUnit->setFocus(Qt::OtherFocusReason);
}

// ---- the search --------------------------------------------------------------

void TfrmHAI020::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    if (!inSearchMode())
        return;   // F3 on a loaded grid: cancel first
    // A search started by key leaves the focus in the locker field, whose labels are filled only
    // on leaving it. Moving the focus runs that lookup at once, before the sequence is read below.
    if (!m_inLockerExit && edtLockerNo->hasFocus()) {
        // the field being left reports its visit first
        bbtSearch->setFocus(Qt::OtherFocusReason);
    }
    WorkDate = mdtWorkDate->value().trimmed();
    const QString locker = edtLockerNo->text().trimmed();
    const QString seq = wlbLockerSeq->text();
    if (seq.isEmpty()) {
        MsgInfo(lblLockerNo->text() + kExactMsg);
        edtLockerNo->setFocus(Qt::OtherFocusReason);
        throw SilentAbort();
    }
    // With no kind ticked KeepKinds would set every amount to zero and leave nothing to pay.
    if (!ckbEntrAmt->isChecked() && !ckbCartAmt->isChecked() && !ckbRentAmt->isChecked()) {
        MsgInfo(kNoKindMsg);
        edtLockerNo->setFocus(Qt::OtherFocusReason);
        throw SilentAbort();
    }
    // cards approved for a day that is closed could never be stored
    if (IsDayClosed(WorkDate)) {
        MsgInfo(kClosedDayMsg);
        mdtWorkDate->setFocus(Qt::OtherFocusReason);
        throw SilentAbort();
    }

    // Loaded into locals first, so the grid is filled only after every query has succeeded.
    Rows rows;
    bool stored = false;
    bool liveLeft = false;
    try {
        // Lives only inside the try block, so it is gone before a handler shows its message.
        WaitCursor wait;
        // A stored prepayment wins over the panel: its own pay unit and kinds replace what the
        // user chose. They are set only after the rows are read, so a failed read leaves the
        // user's choices in place.
        stored = IsPrepaid(WorkDate, locker, seq);
        if (stored) {
            TPrePayInfo info;
            GetPrePayInfo(WorkDate, locker, seq, info);
            if (info.PayUnit.isEmpty())
                throw DbError(QStringLiteral("선불정산 내역이 없습니다."));
            rows = LoadStoredRows();
            cboPayUnit->setValue(info.PayUnit);
            ckbEntrAmt->setChecked(info.PrepayEntr == kPaid);
            ckbCartAmt->setChecked(info.PrepayCart == kPaid);
            ckbRentAmt->setChecked(info.PrepayRent == kPaid);
        } else {
            // The sums cover all three kinds, and KeepKinds then strikes out those not ticked.
            rows = KeepKinds(LoadPayUnitSums(cboPayUnit->value()), ckbEntrAmt->isChecked(), ckbCartAmt->isChecked(),
                             ckbRentAmt->isChecked());
            // a save that failed may have left a card live on a row's bill
            for (const QStringList& r : std::as_const(rows))
                if (GetCardApprovalCount(WorkDate, r.value(colLockerNo), r.value(colLockerSeq), kPrepayBill) > 0)
                    liveLeft = true;
        }
    } catch (const ConnectionLost&) {
        failedLoad(QString());   // the reconnect has said why
        throw SilentAbort();
    } catch (const DbError& e) {
        failedLoad(loadFailedText(e.text()));
        throw SilentAbort();
    }
    fillGrid(rows);
    TfrmZZI010::bbtSearchClick();   // edit mode
    keepStepButtonsOff();
    // Goes by whether the group is stored, not by whether it is paid in full; the checks that
    // follow add the buttons for the states in between.
    enableStepButtons(!stored);
    // a prepayment paid in part: its other rows are still to be paid
    if (stored)
        for (const QStringList& r : std::as_const(rows))
            if (r.value(colPayYn) != kPaid)
                bbtIpgum->setEnabled(true);
    if (liveLeft)
        bbtPayCancel->setEnabled(true);
    // Comes after the stored pay unit and kinds have been set, because the summary is built from
    // the controls.
    showPrePayInfo();
    rgrGrid->setFocus(Qt::OtherFocusReason);
}

void TfrmHAI020::showPrePayInfo()
{
    QString text = QStringLiteral("정산단위: ") + cboPayUnit->currentText() + QString(10, u' ')
                   + QStringLiteral("매출종류: ");
    for (const QCheckBox* c : {ckbEntrAmt, ckbCartAmt, ckbRentAmt})
        if (c->isChecked())
            text += c->text() + QString(5, u' ');
    wlbPrePayInfo->setText(text);
}

TfrmHAI020::Rows TfrmHAI020::LoadStoredRows()
{
    SqlQuery q;
    q.setSql(QString::fromLatin1(kStoredRowsSql));
    bindVisit(q, WorkDate, edtLockerNo->text().trimmed(), wlbLockerSeq->text());
    return readAll(q);
}

TfrmHAI020::Rows TfrmHAI020::LoadPayUnitSums(const QString& payUnit)
{
    const char* sql = payUnitSumSql(payUnit);
    // No query for the unit means no rows, and the search then opens an empty grid without an
    // error.
    if (!sql)
        return {};
    SqlQuery q;
    q.setSql(QString::fromLatin1(sql));
    bindPayUnitSums(q, WorkDate, edtLockerNo->text().trimmed(), wlbLockerSeq->text());
    return readAll(q);
}

// Brings the screen back to a state from which a search can start: empty grid, search mode, step
// buttons off. An empty text means the user has been told already, so no message is shown.
void TfrmHAI020::failedLoad(const QString& text)
{
    clearGrid();
    if (!text.isEmpty())
        MsgError(text);
    if (!inSearchMode())
        SetSearchMode(true);
    keepStepButtonsOff();
}

void TfrmHAI020::fillGrid(const Rows& rows)
{
    // A new load starts with no payment taken on this screen. Only payments made after it can hold
    // the user back in mayLeave.
    m_paidHere = false;
    MemGridModel* mem = rgrGrid->memModel();
    mem->beginUpdate();
    mem->clear();
    for (const QStringList& r : rows)
        mem->appendRow(padded(r), MemGridModel::RowLoaded);
    mem->endUpdate();
    if (mem->rowCount() > 0)
        rgrGrid->setCurrentRow(0);
    rgrGrid->recalcFooters();
    rgrGrid->setFooterText(colLockerNo, QStringLiteral("Sum"));
}

void TfrmHAI020::clearGrid()
{
    m_paidHere = false;
    rgrGrid->memModel()->clear();
    rgrGrid->recalcFooters();
    rgrGrid->setFooterText(colLockerNo, QStringLiteral("Sum"));
}

TfrmHAI020::Rows TfrmHAI020::GridRows() const
{
    return desk::modelRows(*rgrGrid->memModel());
}

// Puts reworked rows back without touching m_paidHere, since this is no new load. Merge and 1/N
// return as many rows as they got, so their cells are overwritten in place; a different count
// rebuilds the grid.
void TfrmHAI020::SetGridRows(const Rows& rows)
{
    MemGridModel* mem = rgrGrid->memModel();
    const int current = rgrGrid->currentRow();
    mem->beginUpdate();
    if (mem->rowCount() == rows.size()) {
        for (int r = 0; r < rows.size(); ++r)
            mem->setRowCells(r, padded(rows[r]));
    } else {
        mem->clear();
        for (const QStringList& r : rows)
            mem->appendRow(padded(r), MemGridModel::RowLoaded);
    }
    mem->endUpdate();
    // The current row is kept because it carries meaning: it is the one that collects a merge and
    // the one that payment charges. If it no longer exists, the first row takes its place.
    if (current >= 0 && current < mem->rowCount())
        rgrGrid->setCurrentRow(current);
    else if (mem->rowCount() > 0)
        rgrGrid->setCurrentRow(0);
    rgrGrid->recalcFooters();
    rgrGrid->setFooterText(colLockerNo, QStringLiteral("Sum"));
}

// ---- rows ------------------------------------------------------------------------

TfrmHAI020::Rows TfrmHAI020::KeepKinds(const Rows& rows, bool entr, bool cart, bool rent)
{
    // The sale total keeps its value and only the prepaid side shrinks. Entrance 110000, cart
    // 20000 and rental 5000 with the cart unticked become 110000, 0 and 5000: a prepaid total of
    // 115000 beside a sale total of 135000.
    Rows next;
    next.reserve(rows.size());
    for (const QStringList& row : rows) {
        QStringList r = padded(row);
        const qint64 e = entr ? wholeWon(r[colPrepayEntrAmt]) : 0;
        const qint64 c = cart ? wholeWon(r[colPrepayCartAmt]) : 0;
        const qint64 n = rent ? wholeWon(r[colPrepayRentAmt]) : 0;
        r[colPrepayEntrAmt] = won(e);
        r[colPrepayCartAmt] = won(c);
        r[colPrepayRentAmt] = won(n);
        r[colPrepayTotAmt] = won(e + c + n);
        next.append(r);
    }
    return next;
}

// Moves the prepaid amounts of the group onto one row. Totals of 115000 and 85000 with the first
// row current become 200000 and 0, and the second row is marked paid. That mark makes AnyPaid
// refuse a further merge or split until the group is searched again. With no valid current row the
// rows come back unchanged apart from padding.
TfrmHAI020::Rows TfrmHAI020::MergeRows(const Rows& rows, int current)
{
    Rows next;
    for (const QStringList& r : rows)
        next.append(padded(r));
    if (current < 0 || current >= next.size())
        return next;
    // The sale total is left out on purpose of the merged columns, so each visit still shows its
    // own sales.
    constexpr int kMerged[] = {colPrepayTotAmt, colPrepayEntrAmt, colPrepayCartAmt, colPrepayRentAmt};
    qint64 sums[std::size(kMerged)] = {};
    // All sums are taken before any cell is changed, because the loop after it sets the other rows
    // to zero.
    for (const QStringList& r : std::as_const(next))
        for (size_t i = 0; i < std::size(kMerged); ++i)
            sums[i] += wholeWon(r[kMerged[i]]);
    for (int i = 0; i < next.size(); ++i) {
        QStringList& r = next[i];
        for (size_t c = 0; c < std::size(kMerged); ++c)
            r[kMerged[c]] = won(i == current ? sums[c] : 0);
        if (i != current)
            r[colPayYn] = kPaid;   // its amounts travel with the current row
    }
    return next;
}

// Hands the dialog only names and the three amounts. The total is left out, and FromSplitRows
// works it out again from what comes back.
TfrmHAI020::Rows TfrmHAI020::ToSplitRows(const Rows& rows)
{
    Rows out;
    out.reserve(rows.size());
    for (const QStringList& row : rows) {
        const QStringList r = padded(row);
        QStringList d(split::kPrepayColumnCount);
        d[split::pcLockerNo] = r[colLockerNo];
        d[split::pcComeName] = r[colComeName];
        d[split::pcEntrAmt] = won(wholeWon(r[colPrepayEntrAmt]));
        d[split::pcCartAmt] = won(wholeWon(r[colPrepayCartAmt]));
        d[split::pcRentAmt] = won(wholeWon(r[colPrepayRentAmt]));
        out.append(d);
    }
    return out;
}

TfrmHAI020::Rows TfrmHAI020::FromSplitRows(const Rows& rows, const Rows& split)
{
    // whole first: a dialog that does not match changes nothing
    if (split.size() != rows.size())
        throw DbError(QStringLiteral("1/N 자료의 행 수가 선불 자료와 다릅니다."));
    // Built in a separate list, so a mismatch found at a later row throws before anything reaches
    // the grid.
    Rows next;
    next.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        QStringList r = padded(rows[i]);
        const QStringList& d = split[i];
        // The length is tested first, so the locker number is not read from a row that is too
        // short. Rows are matched by position, and the number confirms that the order has not
        // changed.
        if (d.size() < split::kPrepayColumnCount || d[split::pcLockerNo] != r[colLockerNo])
            throw DbError(QStringLiteral("1/N 자료가 선불 자료와 맞지 않습니다."));
        const qint64 e = wholeWon(d[split::pcEntrAmt]);
        const qint64 c = wholeWon(d[split::pcCartAmt]);
        const qint64 n = wholeWon(d[split::pcRentAmt]);
        r[colPrepayEntrAmt] = won(e);
        r[colPrepayCartAmt] = won(c);
        r[colPrepayRentAmt] = won(n);
        r[colPrepayTotAmt] = won(e + c + n);
        // A row left with nothing to pay counts as paid; otherwise the group would stay open,
        // waiting for a payment of zero.
        if (e + c + n == 0)
            r[colPayYn] = kPaid;
        next.append(r);
    }
    return next;
}

bool TfrmHAI020::AnyPaid(const Rows& rows)
{
    for (const QStringList& r : rows)
        if (r.value(colPayYn) == kPaid)
            return true;
    return false;
}

// True only for a saved prepayment with both paid and unpaid rows. A merge not yet paid also mixes
// Y and N, but its rows have no payment number, so it does not count. Once the last row is paid no
// N is left and the answer is false again.
bool TfrmHAI020::PaymentUnderWay(const Rows& rows)
{
    bool stored = false, paid = false, unpaid = false;
    for (const QStringList& r : rows) {
        stored = stored || !r.value(colPayNo).trimmed().isEmpty();
        (r.value(colPayYn) == kPaid ? paid : unpaid) = true;
    }
    return stored && paid && unpaid;
}

// ---- merge and 1/N ------------------------------------------------------------

bool TfrmHAI020::rowsForStep(Rows& rows)
{
    // The gate for merge and 1/N, which both shift amounts between rows and so must not run once
    // any row is paid. It hands out a copy of the grid; an empty grid ends the step without a
    // message.
    rows = GridRows();
    if (rows.isEmpty())
        return false;
    if (AnyPaid(rows)) {
        MsgInfo(kPaidExistsMsg);
        rgrGrid->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TfrmHAI020::bbtHapsanClick()
{
    checkButton(bbtHapsan);
    Rows rows;
    if (!rowsForStep(rows))
        return;
    // The row the user stands on becomes the payer for the group.
    const int current = rgrGrid->currentRow();
    if (current < 0 || current >= rows.size())
        return;
    SetGridRows(MergeRows(rows, current));
    rgrGrid->setFocus(Qt::OtherFocusReason);
}

void TfrmHAI020::bbt1aNClick()
{
    checkButton(bbt1aN);
    Rows rows;
    if (!rowsForStep(rows))
        return;
    // Gives the focus back on every way out, whether the split is taken, turned down or fails with
    // an exception.
    const auto focusBack = qScopeGuard([this] { rgrGrid->setFocus(Qt::OtherFocusReason); });
    Rows next;
    {
        // The inner block destroys the dialog before the grid is changed.
        const std::unique_ptr<TfrmHZH070> dlg(createForm<TfrmHZH070>());
        dlg->SetRows(ToSplitRows(rows));
        if (dlg->showModal() != QDialog::Accepted)
            return;
        // a dialog that does not match leaves the grid as it was
        next = FromSplitRows(rows, dlg->Rows());
    }
    SetGridRows(next);
}

// ---- payment and the receipt --------------------------------------------------

void TfrmHAI020::bbtIpgumClick()
{
    checkButton(bbtIpgum);
    MemGridModel* mem = rgrGrid->memModel();
    const int current = rgrGrid->currentRow();
    if (current < 0 || current >= mem->rowCount())
        return;
    if (mem->cell(current, colPayYn) == kPaid) {
        MsgInfo(kPaidRowMsg);
        rgrGrid->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto focusBack = qScopeGuard([this] { rgrGrid->setFocus(Qt::OtherFocusReason); });
    // before any card is approved: the save would refuse it
    QVector<std::pair<QString, QString>> visits;
    // The whole group is asked about and not just the paying row, because the save below is handed
    // the complete model.
    for (int r = 0; r < mem->rowCount(); ++r)
        visits.append({mem->cell(r, colLockerNo), mem->cell(r, colLockerSeq)});
    if (const QString held = prepayrules::HeldForSettlement(WorkDate, visits); !held.isEmpty()) {
        MsgError(held + kInSettlementMsg);
        return;
    }
    const QString lockerNo = mem->cell(current, colLockerNo);
    const QString comeName = mem->cell(current, colComeName);
    const std::unique_ptr<TfrmHZH090> d(createForm<TfrmHZH090>());
    d->SaleDate = WorkDate;
    d->LockerNo = lockerNo;
    d->LockerSeq = mem->cell(current, colLockerSeq);
    d->MemberNo = mem->cell(current, colMemberNo);
    d->ComeName = comeName;
    d->PrepayEntrYn = EntrYn();
    d->PrepayCartYn = CartYn();
    d->PrepayRentYn = RentYn();
    d->PayUnit = cboPayUnit->value();
    d->wlbLockerNo->setText(lockerNo);
    d->wlbComeName->setText(comeName);
    // The charge is the prepaid total of the current row alone: after a merge the sum of the
    // group, after 1/N that row's share.
    d->SetPayAmount(wholeWon(mem->cell(current, colPrepayTotAmt)));
    if (d->showModal() != QDialog::Accepted)
        return;
    // Accepting the dialog is not yet a payment; only a true answer from the save is. A false
    // answer or a SilentAbort leaves m_paidHere as it was, but opens the cancel button when
    // approved cards remain.
    bool saved = false;
    try {
        saved = d->SavePrePayment(*mem, current);
    } catch (const SilentAbort&) {
        // a card the dialog could not take back is the cancel's to finish
        if (!d->LiveLeft().isEmpty())
            bbtPayCancel->setEnabled(true);
        throw;
    }
    if (!saved) {
        if (!d->LiveLeft().isEmpty())
            bbtPayCancel->setEnabled(true);
        return;
    }
    // From here on mayLeave guards the screen. This and the cancel button are set before printing,
    // so a receipt that fails to print does not hide that money was taken.
    m_paidHere = true;
    // The save worked with the grid's own model, so the footers are added up again from its
    // present cells.
    rgrGrid->recalcFooters();
    rgrGrid->setFooterText(colLockerNo, QStringLiteral("Sum"));
    bbtPayCancel->setEnabled(true);
    PrintPrepaidReceipt(current);
}

void TfrmHAI020::bbtBillPrintClick()
{
    checkButton(bbtBillPrint);
    const int current = rgrGrid->currentRow();
    if (current < 0 || current >= rgrGrid->memModel()->rowCount())
        return;
    PrintPrepaidReceipt(current);
    rgrGrid->setFocus(Qt::OtherFocusReason);
}

// Prints one receipt, which carries the first card, and one slip for each further card, each in
// two copies. Three cards make six prints; a row without cards makes two.
void TfrmHAI020::PrintPrepaidReceipt(int row)
{
    const MemGridModel* mem = rgrGrid->memModel();
    if (row < 0 || row >= mem->rowCount())
        return;
    const QString lockerNo = mem->cell(row, colLockerNo);
    const QString lockerSeq = mem->cell(row, colLockerSeq);
    const QString comeName = mem->cell(row, colComeName);
    const QString payNo = mem->cell(row, colPayNo).trimmed();
    const QString course = wlbComeCourse->text();
    const QString time = wlbComeTime->text();

    QList<TCardInfo> cards;
    // No approvals is a normal case and prints without card lines. Approvals that are counted but
    // cannot be read stop the printing, so that no receipt goes out with its card missing.
    if (GetCardApprovalCount(WorkDate, lockerNo, lockerSeq, kPrepayBill) > 0
        && !LoadCardApprovals(WorkDate, lockerNo, lockerSeq, kPrepayBill, cards))
        throw DbError(QStringLiteral("신용카드 승인내역을 읽지 못했습니다."));

    const auto fillVisit = [&](TfrmZZP010& p) { desk::fillSlipVisit(p, WorkDate, comeName, course, time, lockerNo); };
    const QString copies[] = {QStringLiteral("제출용"), QStringLiteral("고객용")};

    {
        const std::unique_ptr<TfrmHAP020> receipt(createForm<TfrmHAP020>());
        fillVisit(*receipt);
        desk::fillSlipCardLines(*receipt, cards.isEmpty() ? nullptr : &cards.first());
        receipt->LoadSign(cards.isEmpty() ? QByteArray() : cards.first().SignImage);
        // The query takes its key from the printed row and needs it before prepare is called. The
        // payment number is empty for a row that has not been saved.
        receipt->qryQuery.setParam(QStringLiteral("SALE_DATE"), WorkDate);
        receipt->qryQuery.setParam(QStringLiteral("LOCKER_NO"), lockerNo);
        receipt->qryQuery.setParam(QStringLiteral("LOCKER_SEQ"), lockerSeq);
        receipt->qryQuery.setParam(QStringLiteral("PAY_NO"), payNo);
        for (const QString& copy : copies) {
            // The copy's caption is set before each prepare, so the report is prepared anew for
            // every copy.
            receipt->label(QStringLiteral("qrlSup")).setText(copy);
            interaction().print(receipt->prepare(), PrintOptions{});
        }
    }
    // Starts at 1 because the first card is already on the receipt.
    for (int i = 1; i < cards.size(); ++i) {
        const std::unique_ptr<TfrmHAP031> slip(createForm<TfrmHAP031>());
        fillVisit(*slip);
        desk::fillSlipCardLines(*slip, &cards[i]);
        slip->label(QStringLiteral("qrlHalbu")).setText(QString::number(cards[i].HalbuMonth));
        slip->label(QStringLiteral("qrlAgreeAmt")).setText(QString::number(cards[i].SaleAmt));
        slip->LoadSign(cards[i].SignImage);
        for (const QString& copy : copies) {
            slip->label(QStringLiteral("qrlSup")).setText(copy);
            interaction().print(slip->prepare(), PrintOptions{});
        }
    }
}

// ---- cancel and close ----------------------------------------------------------

bool TfrmHAI020::mayLeave()
{
    // Both conditions must hold to keep the user here. A part-paid group that was only opened may
    // be left, while one with a payment taken since the load may not until its last row is paid or
    // the payment is cancelled.
    if (!m_paidHere || !PaymentUnderWay(GridRows()))
        return true;
    MsgInfo(kUnderWayMsg);
    rgrGrid->setFocus(Qt::OtherFocusReason);
    return false;
}

void TfrmHAI020::bbtCancelClick()
{
    checkButton(bbtCancel);
    // Asked before clearGrid, which empties the rows and resets m_paidHere; after it the answer
    // would be yes in every case.
    if (!mayLeave())
        return;
    clearGrid();
    wlbPrePayInfo->clear();
    TfrmZZI010::bbtCancelClick();
    keepStepButtonsOff();
}

void TfrmHAI020::bbtCloseClick()
{
    // the guard sits in the close request, which every way of closing passes
    TfrmZZI010::bbtCloseClick();
}

void TfrmHAI020::FormCloseQuery(bool& canClose)
{
    // A refusal ends the matter here, and the base is not asked. Otherwise the base's own check
    // still decides whether the form may close.
    if (!mayLeave()) {
        canClose = false;
        return;
    }
    TfrmZZI010::FormCloseQuery(canClose);
}
