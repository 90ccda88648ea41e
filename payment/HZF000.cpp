/*
 * Runs the payment panel of a golf bill: cash, card, EasyCheck, room, event, voucher and credit
 * amounts are entered here and set against the amount due. Each kind ties a summary edit, an
 * amount label and a detail page together in m_kinds, and eventFilter turns focus, mouse and keys
 * into a change of kind or a step of detailEnter. Amounts flow one way: an edit or a grid's footer
 * pass sets the kind's label, then RecalcTotals derives paid and unpaid from the labels. Terminal
 * cards go further: ApproveCard and CancelCardRow ask the terminal first and record the answer in
 * the database at once. LockerNo, LockerSeq, BillKind and SaleDate must be set before that,
 * because they name the bill.
 */
#include "HZF000.h"
#include "KscatTelegram.h"

#include "CardApproval.h"
#include "PaymentLookups.h"

#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "GolfRuntime.h"
#include "HAR110.h"
#include "Interaction.h"
#include "Messages.h"
#include "Routines.h"
#include "Runtime.h"
#include "report/ReportOutput.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "rg/TColor.h"
#include "ui_HZF000.h"


#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

namespace {

const QString kCardProc = QStringLiteral("PR_HZI010_03");

const QString kSunbulNoWrong = QStringLiteral("선불카드 번호가 올바르지 않습니다. 확인바랍니다");
const QString kCancelQuestion = QStringLiteral("선택하신 신용카드건을 승인취소 하시겠습니까?");
const QString kEasyCheckDeleteQuestion = QStringLiteral("선택하신 이지체크 카드건을 삭제하시겠습니까?");
const QString kTiketDeleteQuestion = QStringLiteral("선택하신 상품권을 삭제하시겠습니까?");
const QString kFirstEnter = QStringLiteral("을(를) 먼저 입력하십시오.");
const QString kApprovalSignWarning =
    QStringLiteral("주의\r\r\r\r신용카드 승인 후 전자서명 자료를 등록하지 못했습니다.\r\r고객에게 서명받으세요.");
const QString kCancelSignWarning =
    QStringLiteral("주의\r\r\r\r신용카드 취소승인 후 전자서명 자료를 등록하지 못했습니다.\r\r고객에게 서명받으세요.");
// An approval the database did not take: it must not stay charged.
const QString kApprovalTakenBack = QStringLiteral(
    "신용카드 승인 내역을 저장하지 못하여 단말기 승인을 취소하였습니다.\r다시 승인받으십시오.\r\r에러내용:\r");
// %1 is the approval number and %2 the amount. The error text is appended after arg() has run, so
// a percent sign in a database message can't be taken for a placeholder.
const QString kApprovalNotTakenBack = QStringLiteral(
    "신용카드 승인 내역을 저장하지 못했고 승인취소도 하지 못했습니다.\r"
    "단말기에서 직접 취소하십시오.\r\r승인번호 : %1\r승인금액 : %2원\r\r에러내용:\r");
const QString kApprovalTakeBackUnknown = QStringLiteral(
    "신용카드 승인 내역을 저장하지 못했고 승인취소 여부도 알 수 없습니다.\r"
    "단말기의 거래 내역을 확인하고 승인이 남아 있으면 단말기에서 직접 취소하십시오.\r\r"
    "승인번호 : %1\r승인금액 : %2원\r\r에러내용:\r");
// %1 is the approval that was cancelled, %2 the number the terminal gave the cancellation, %3 the
// amount. Staff need both numbers to enter the missing row by hand, since the refund itself
// stands.
const QString kCancelNotRecorded = QStringLiteral(
    "신용카드 취소승인은 완료되었으나 취소 내역을 저장하지 못했습니다.\r"
    "전산담당자에게 알려 주십시오.\r\r원승인번호 : %1\r취소승인번호 : %2\r취소금액 : %3원\r\r에러내용:\r");
// The text of the DbError recordCardRow throws while a transaction is open; it ends up behind the
// error heading of the approval or cancellation box.
const QString kInTransaction = QStringLiteral("카드 승인 내역은 트랜잭션 안에서 기록할 수 없습니다.");

// Idle summary edit $FDCACA, the chosen one white.
const QColor kIdleColor = fromTColor(0xFDCACA);
const QColor kChosenColor = Qt::white;

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");
// Eleven digits, 99,999,999,999: beyond 32 bits, so amounts stay qint64 from the edits through the
// labels to the totals.
constexpr qint64 kMaxAmount = 99999999999LL;

// A grid whose row marker (the vertical header) reads the same on every row.
class MarkerModel : public MemGridModel {
public:
    MarkerModel(const QString& marker, QObject* parent) : MemGridModel(parent), m_marker(marker) {}
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only the vertical header's display text is replaced; other roles and the column titles
        // still come from MemGridModel. The marker doubles as a button, because setupGrids
        // connects clicks on it to the row's cancel or delete method.
        if (orientation == Qt::Vertical && role == Qt::DisplayRole)
            return m_marker;
        return MemGridModel::headerData(section, orientation, role);
    }

private:
    QString m_marker;
};

// Shared by the card and the EasyCheck grid. The order has to match the col... constants: rows are
// filled and read back by those indexes, so a column moved here alone would put values under the
// wrong titles and send the wrong cells to the terminal.
QList<ColumnSpec> cardColumns()
{
    const auto amount = [](const char* field, const char* title, int width) {
        return ColumnSpec{field, title, width, Qt::AlignRight, ReadOnly}.withFormat(QStringLiteral("#,##0"));
    };
    return {
        ColumnSpec{"CARD_NO", "카드번호", 130, Qt::AlignLeft, ReadOnly}.withFooter(FooterKind::Text),
        {"CARD_COMPANY_NAME", "카드사명", 100, Qt::AlignLeft, ReadOnly},
        {"VALID_THRU", "유효 기간", 60, Qt::AlignCenter, ReadOnly},
        amount("HALBU_MONTH", "할부기간", 55),
        amount("SALE_AMT", "결제금액", 80).withFooter(FooterKind::Sum),
        {"AGREE_NO", "승인번호", 80, Qt::AlignCenter, ReadOnly},
        {"SALE_YN", "판매구분", 55, Qt::AlignCenter, ReadOnly},
        {"AGREE_YN", "승인구분", 55, Qt::AlignCenter, ReadOnly},
        {"ORG_AGREE_NO", "원승인번호", 80, Qt::AlignCenter, ReadOnly},
        {"CARD_COMPANY_CODE", "카드사(매입사)코드", 110, Qt::AlignCenter, ReadOnly},
        {"ISSUE_COMPANY_CODE", "발급사코드", 70, Qt::AlignCenter, ReadOnly},
        {"ISSUE_COMPANY_NAME", "발급사명", 100, Qt::AlignLeft, ReadOnly},
        {"CARD_JOIN_NO", "가맹번호", 90, Qt::AlignLeft, ReadOnly},
        {"AGREE_DATE", "카드승인일자", 85, Qt::AlignCenter, ReadOnly},
        {"NORMAL_AGREE_YN", "카드승인여부", 80, Qt::AlignCenter, ReadOnly},
        {"TRACK_TWO", "트랙2", 60, Qt::AlignLeft, ReadOnly},
    };
}

// AddTiket builds its rows by position in this order. USE_AMT sits fifth, the same place as
// SALE_AMT in the card columns, and takeGridSum relies on that: it reads colSaleAmt for all three
// grids.
QList<ColumnSpec> tiketColumns()
{
    const auto amount = [](const char* field, const char* title) {
        return ColumnSpec{field, title, 80, Qt::AlignRight, ReadOnly}.withFormat(QStringLiteral("#,##0"));
    };
    return {
        ColumnSpec{"PUB_KIND_NAME", "상품권종류", 120, Qt::AlignLeft, ReadOnly}.withFooter(FooterKind::Text),
        {"PUB_NO", "상품권번호", 100, Qt::AlignCenter, ReadOnly},
        amount("PUB_AMT", "발행금액"),
        amount("REST_AMT", "잔여금액"),
        amount("USE_AMT", "사용금액").withFooter(FooterKind::Sum),
    };
}

void setBase(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

// Accepts both Enter keys. The keypad one carries KeypadModifier, which is masked out before the
// test; Enter with Shift, Ctrl or Alt doesn't count.
bool isEnterKey(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
           && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A null or disabled control leaves the focus where it is, so callers needn't test first.
void focusControl(QWidget* w)
{
    if (w && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace

TfamHZF000::TfamHZF000(QWidget* parent) : QFrame(parent), ui(std::make_unique<Ui::famHZF000>())
{
    ui->setupUi(this);
    applyPixelSizes(this);

    wnlPayTotAmt = ui->wnlPayTotAmt;
    wnlRsvAmt = ui->wnlRsvAmt;
    wnlPayIpgumAmt = ui->wnlPayIpgumAmt;
    wnlPayNoAmt = ui->wnlPayNoAmt;

    sbtCash = ui->sbtCash;
    sbtCard = ui->sbtCard;
    sbtEasyCheck = ui->sbtEasyCheck;
    sbtRoom = ui->sbtRoom;
    sbtEvent = ui->sbtEvent;
    sbtTiket = ui->sbtTiket;
    sbtCredit = ui->sbtCredit;
    edtCash = ui->edtCash;
    edtCard = ui->edtCard;
    edtEasyCheck = ui->edtEasyCheck;
    edtRoom = ui->edtRoom;
    edtEvent = ui->edtEvent;
    edtTiket = ui->edtTiket;
    edtCredit = ui->edtCredit;
    wnlCashAmt = ui->wnlCashAmt;
    wnlCardAmt = ui->wnlCardAmt;
    wnlEasyCheckAmt = ui->wnlEasyCheckAmt;
    wnlRoomAmt = ui->wnlRoomAmt;
    wnlEventAmt = ui->wnlEventAmt;
    wnlTiketAmt = ui->wnlTiketAmt;
    wnlCreditAmt = ui->wnlCreditAmt;

    panDetail = ui->panDetail;
    panCashDetail = ui->panCashDetail;
    panCardDetail = ui->panCardDetail;
    panEasyCheckDetail = ui->panEasyCheckDetail;
    panRoomDetail = ui->panRoomDetail;
    panEventDetail = ui->panEventDetail;
    panTiketDetail = ui->panTiketDetail;
    panCreditDetail = ui->panCreditDetail;

    wneCashAmt = ui->wneCashAmt;
    gbxSunbulCard = ui->gbxSunbulCard;
    chkSunbulCardNo = ui->chkSunbulCardNo;
    edtSunbulCardNo = ui->edtSunbulCardNo;
    wneSunbulAmt = ui->wneSunbulAmt;
    wneSunbulCashAmt = ui->wneSunbulCashAmt;
    wneCardAmt = ui->wneCardAmt;
    wneCardHalbuMonth = ui->wneCardHalbuMonth;
    edtCardNo = ui->edtCardNo;
    mdtCardValidThru = ui->mdtCardValidThru;
    rgrCard = ui->rgrCard;
    wneEasyCheckAmt = ui->wneEasyCheckAmt;
    edtEasyCheckCardNo = ui->edtEasyCheckCardNo;
    mdtEasyCheckValidThru = ui->mdtEasyCheckValidThru;
    wneEasyCheckHalbuMonth = ui->wneEasyCheckHalbuMonth;
    edtEasyCheckAgreeNo = ui->edtEasyCheckAgreeNo;
    wlbEasyCheckCardCompanyName = ui->wlbEasyCheckCardCompanyName;
    wlbEasyCheckJoinNo = ui->wlbEasyCheckJoinNo;
    rgrEasyCheck = ui->rgrEasyCheck;
    wneRoomAmt = ui->wneRoomAmt;
    cboHotelGubun = ui->cboHotelGubun;
    cboDongGubun = ui->cboDongGubun;
    edtRoomNo = ui->edtRoomNo;
    wlbRoomRsvNo = ui->wlbRoomRsvNo;
    wlbRoomMemberNo = ui->wlbRoomMemberNo;
    wlbRoomMemberName = ui->wlbRoomMemberName;
    wlbRoomGuestName = ui->wlbRoomGuestName;
    wlbRoomCheckInDate = ui->wlbRoomCheckInDate;
    wlbRoomCheckOutDate = ui->wlbRoomCheckOutDate;
    wlbRoomMobile = ui->wlbRoomMobile;
    wneEventAmt = ui->wneEventAmt;
    cboTiketGubun = ui->cboTiketGubun;
    cboTiketKind = ui->cboTiketKind;
    edtTiketNo = ui->edtTiketNo;
    wneTiketUseAmt = ui->wneTiketUseAmt;
    wneTiketCount = ui->wneTiketCount;
    wnlTiketPubAmt = ui->wnlTiketPubAmt;
    wnlTiketRestAmt = ui->wnlTiketRestAmt;
    rgrTiket = ui->rgrTiket;
    wneCreditAmt = ui->wneCreditAmt;
    edtCreditRemark = ui->edtCreditRemark;

    // The rows must stand in PayKind order, because PayKind(i) and m_kinds[i] are used for the
    // same kind throughout. The last entry of a row is the control that SelectKind gives the
    // focus; for vouchers that is a combo, since their amount comes from the grid.
    m_kinds = {{
        {ui->panCash, sbtCash, edtCash, wnlCashAmt, panCashDetail, wneCashAmt},
        {ui->panCard, sbtCard, edtCard, wnlCardAmt, panCardDetail, wneCardAmt},
        {ui->panEasyCheck, sbtEasyCheck, edtEasyCheck, wnlEasyCheckAmt, panEasyCheckDetail, wneEasyCheckAmt},
        {ui->panRoom, sbtRoom, edtRoom, wnlRoomAmt, panRoomDetail, wneRoomAmt},
        {ui->panEvent, sbtEvent, edtEvent, wnlEventAmt, panEventDetail, wneEventAmt},
        {ui->panTiket, sbtTiket, edtTiket, wnlTiketAmt, panTiketDetail, cboTiketGubun},
        {ui->panCredit, sbtCredit, edtCredit, wnlCreditAmt, panCreditDetail, wneCreditAmt},
    }};
    // Every kind starts visible; SetKindsVisible narrows this later and keeps the flags and the
    // selector panels in step.
    m_visible.fill(true);

    for (RgNumEdit* e : {wneCashAmt, wneSunbulAmt, wneSunbulCashAmt, wneCardAmt, wneEasyCheckAmt, wneRoomAmt,
                         wneEventAmt, wneTiketUseAmt, wneCreditAmt})
        e->setRange(0, kMaxAmount);
    // Instalment months and the voucher count share the range 0 to 99. The upper bound also caps
    // how many rows one AddTiket can append.
    for (RgNumEdit* e : {wneCardHalbuMonth, wneEasyCheckHalbuMonth, wneTiketCount})
        e->setRange(0, 99);
    wneTiketCount->setValue(1);
    mdtCardValidThru->setEditMask(QStringLiteral("99-99;0; "));
    mdtEasyCheckValidThru->setEditMask(QStringLiteral("99-99;0; "));
    cboTiketGubun->addItem(QStringLiteral("타사상품권"), kNo);
    cboTiketGubun->addItem(QStringLiteral("자사상품권"), kYes);
    cboTiketGubun->setItemIndex(0);
    // Matches the gubun chosen just above (other companies' vouchers), whose number and amount are
    // filled in rather than typed. cboTiketGubunChange sets both flags again whenever the gubun
    // changes.
    edtTiketNo->setReadOnly(true);
    wneTiketUseAmt->setReadOnly(true);

    for (const Kind& k : m_kinds) {
        // The summary edits keep their own colours, not a host's focus colours.
        k.summary->setProperty("noBaseFilter", true);
        k.summary->setFocusPolicy(Qt::ClickFocus);
        k.summary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        k.summary->installEventFilter(this);
        setBase(k.summary, kIdleColor);
    }
    // These are the controls whose Enter and Escape eventFilter handles. A control added to a
    // detail page also needs a branch in detailEnter, or its Enter passes through unhandled.
    for (QWidget* w : panDetail->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w))
            w->installEventFilter(this);
    }
    setupGrids();
    // Connected after the ranges and defaults are set, so that none of those settings runs a
    // handler. Connected earlier, a change of wneSunbulAmt would bring up the card number box
    // while the panel is still being built.
    connectHandlers();
    panDetail->setCurrentWidget(panCashDetail);
}

TfamHZF000::~TfamHZF000() = default;

// The three parts are joined without a separator, in this order. Card rows, signatures and the
// mark of an uncertain cancellation all carry this number, so the parts must not change between an
// approval and its cancellation.
QString TfamHZF000::BillNo() const
{
    return LockerNo + LockerSeq + BillKind;
}

void TfamHZF000::setupGrids()
{
    const auto setUp = [this](RgGrid* grid, const QString& marker, const QList<ColumnSpec>& columns,
                              void (TfamHZF000::*onMarker)(int)) {
        // The grid is the model's parent and deletes it. The model comes before the columns and
        // the footer text, which are then set on a grid that already has one.
        grid->setModel(new MarkerModel(marker, grid));
        grid->setColumns(columns);
        grid->setEditing(false);
        grid->setFooterText(0, QStringLiteral("합계"));
        QHeaderView* markers = grid->verticalHeader();
        markers->show();
        markers->setSectionsClickable(true);
        markers->setSectionResizeMode(QHeaderView::Fixed);
        markers->setFixedWidth(36);
        // A click on the marker passes the row number on as it is; the three row methods check it
        // against the model themselves.
        connect(markers, &QHeaderView::sectionClicked, this, [this, onMarker](int row) {
            guard([&] { (this->*onMarker)(row); });
        });
    };
    setUp(rgrCard, QStringLiteral("취소"), cardColumns(), &TfamHZF000::CancelCardRow);
    setUp(rgrEasyCheck, QStringLiteral("삭제"), cardColumns(), &TfamHZF000::DeleteEasyCheckRow);
    setUp(rgrTiket, QStringLiteral("삭제"), tiketColumns(), &TfamHZF000::DeleteTiketRow);
    // The labels of the three grid kinds are driven from here alone: whoever changes rows must
    // call recalcGrid, or the kind's label and the totals keep the old sum.
    connect(rgrCard, &RgGrid::afterCalcFooters, this, [this] { takeGridSum(rgrCard, wnlCardAmt); });
    connect(rgrEasyCheck, &RgGrid::afterCalcFooters, this, [this] { takeGridSum(rgrEasyCheck, wnlEasyCheckAmt); });
    connect(rgrTiket, &RgGrid::afterCalcFooters, this, [this] { takeGridSum(rgrTiket, wnlTiketAmt); });
}

void TfamHZF000::connectHandlers()
{
    for (int i = 0; i < kKindCount; ++i) {
        const auto k = PayKind(i);
        connect(m_kinds[i].button, &QToolButton::clicked, this, [this, k] { guard([&] { SelectKind(k); }); });
    }
    const auto copyInto = [this](RgNumEdit* edit, RgNumLabel* label) {
        // The label follows the edit at each change, without waiting for Enter, so the unpaid
        // amount moves while the user types.
        connect(edit, &RgNumEdit::valueChanged, this, [this, label](qint64 v) { setKindAmount(label, v); });
    };
    copyInto(wneCashAmt, wnlCashAmt);
    copyInto(wneRoomAmt, wnlRoomAmt);
    copyInto(wneEventAmt, wnlEventAmt);
    copyInto(wneCreditAmt, wnlCreditAmt);
    connect(wneSunbulAmt, &RgNumEdit::valueChanged, this, [this] { guard([&] { sunbulAmountChanged(); }); });
    connect(wneSunbulCashAmt, &RgNumEdit::valueChanged, this, [this] { sunbulCashAmountChanged(); });
    // clicked comes from the user only: the setChecked(false) in SetKindsVisible doesn't run the
    // handler and so doesn't pull the focus. The combos below use activated for the same reason,
    // which lets code set their value silently.
    connect(chkSunbulCardNo, &QCheckBox::clicked, this, [this] { chkSunbulCardNoClick(); });
    connect(cboHotelGubun, &QComboBox::activated, this, [this] { guard([&] { cboHotelGubunChange(); }); });
    connect(cboTiketGubun, &QComboBox::activated, this, [this] { guard([&] { cboTiketGubunChange(); }); });
    connect(cboTiketKind, &QComboBox::activated, this, [this] { guard([&] { cboTiketKindChange(); }); });
}

// --- Kinds ------------------------------------------------------------------

int TfamHZF000::kindOfSummary(const QObject* o) const
{
    for (int i = 0; i < kKindCount; ++i)
        if (m_kinds[i].summary == o)
            return i;
    return -1;
}

int TfamHZF000::kindOfDetail(const QObject* o) const
{
    // The cast is unchecked, so the argument must be a widget; eventFilter makes sure of that
    // first. A detail page isn't its own ancestor, so a page passed here gives -1 unless another
    // page contains it.
    for (int i = 0; i < kKindCount; ++i)
        if (m_kinds[i].detail->isAncestorOf(static_cast<const QWidget*>(o)))
            return i;
    return -1;
}

QLineEdit* TfamHZF000::summaryEdit(PayKind k) const
{
    return kind(k).summary;
}

RgNumLabel* TfamHZF000::amountLabel(PayKind k) const
{
    return kind(k).amount;
}

QToolButton* TfamHZF000::selectorButton(PayKind k) const
{
    return kind(k).button;
}

void TfamHZF000::paintSummaries(const QColor& color)
{
    for (const Kind& k : m_kinds)
        setBase(k.summary, color);
}

// Shows the kind's page and prepares its lists. Reached through FocusIn or, when no focus event
// comes, straight from SelectKind and moveKind, so it has to stand being run again for the same
// kind.
void TfamHZF000::onSummaryEnter(PayKind k)
{
    setBase(kind(k).summary, kChosenColor);
    panDetail->setCurrentWidget(kind(k).detail);
    if (k == PayKind::Room) {
        // The outlet list is filled anew at each entry. The earlier choice is remembered first and
        // put back only if the new list still has it; otherwise the combo stays as the fill left
        // it.
        const QString hotel = cboHotelGubun->value();
        FillRoomOutletCombo(*cboHotelGubun);
        if (cboHotelGubun->indexOfValue(hotel) >= 0)
            cboHotelGubun->setValue(hotel);
    } else if (k == PayKind::Tiket && cboTiketKind->count() == 0) {
        // The kinds of the gubun shown, without a pick first.
        cboTiketGubunChange();
    }
}

void TfamHZF000::SelectKind(PayKind k)
{
    if (!IsKindVisible(k))
        return;
    // All summaries go idle first: a kind chosen earlier was left white on purpose after its focus
    // had moved into the detail page, so no FocusOut will clear it now.
    paintSummaries(kIdleColor);
    QLineEdit* summary = kind(k).summary;
    summary->setFocus(Qt::OtherFocusReason);
    // Without an active window no focus event comes: enter it by hand.
    if (QApplication::focusWidget() != summary)
        onSummaryEnter(k);
    // Moving on to the first control takes the focus from the summary, and its FocusOut paints it
    // idle. The colour is therefore set again afterwards, to keep the chosen kind marked while its
    // details are edited.
    focusControl(kind(k).first);
    setBase(summary, kChosenColor);
}

// Arrow keys walk the visible kinds in a ring. Adding kKindCount before the remainder keeps the
// index from going negative: up from cash, index 0, gives (0 - 1 + 7) % 7 = 6, credit. Hidden
// kinds are stepped over.
void TfamHZF000::moveKind(PayKind from, int step)
{
    int i = int(from);
    for (int n = 0; n < kKindCount; ++n) {
        i = (i + step + kKindCount) % kKindCount;
        if (m_visible[i])
            break;
    }
    // After a full round the index is back at the start, so with no other visible kind nothing
    // changes.
    if (i == int(from))
        return;
    gbxSunbulCard->setVisible(PayKind(i) == PayKind::Cash);
    m_kinds[i].summary->setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() != m_kinds[i].summary) {
        // Without focus events nobody repaints the kind being left, so both halves of the move are
        // done by hand here.
        setBase(m_kinds[size_t(from)].summary, kIdleColor);
        onSummaryEnter(PayKind(i));
    }
}

// The list is the complete set to show: a kind not named is hidden and its amount dropped. Zeroing
// matters because RecalcTotals adds up the labels of all kinds, hidden ones too; an amount left
// behind would still count as paid.
void TfamHZF000::SetKindsVisible(const QList<PayKind>& kinds)
{
    for (int i = 0; i < kKindCount; ++i) {
        const bool show = kinds.contains(PayKind(i));
        m_visible[i] = show;
        m_kinds[i].selector->setVisible(show);
    }
    // What a hidden kind held is no payment.
    if (!m_visible[int(PayKind::Cash)]) {
        // The prepaid amounts go to 0 before the card number is cleared. sunbulAmountChanged tests
        // for 16 characters at each change, so with the number gone first, a valid entry would
        // bring up the wrong-number box while the kind is merely being hidden. The label is set
        // last, whatever the edits reported.
        wneCashAmt->setValue(0);
        wneSunbulAmt->setValue(0);
        wneSunbulCashAmt->setValue(0);
        chkSunbulCardNo->setChecked(false);
        edtSunbulCardNo->clear();
        setKindAmount(wnlCashAmt, 0);
    }
    if (!m_visible[int(PayKind::EasyCheck)]) {
        // The rows are only on the panel, so emptying the model is enough; recalcGrid then brings
        // the label and the totals down to 0.
        rgrEasyCheck->memModel()->clear();
        recalcGrid(rgrEasyCheck);
    }
    if (!m_visible[int(PayKind::Room)]) {
        wneRoomAmt->setValue(0);
        setKindAmount(wnlRoomAmt, 0);
    }
    if (!m_visible[int(PayKind::Event)]) {
        wneEventAmt->setValue(0);
        setKindAmount(wnlEventAmt, 0);
    }
    if (!m_visible[int(PayKind::Tiket)]) {
        rgrTiket->memModel()->clear();
        recalcGrid(rgrTiket);
    }
    if (!m_visible[int(PayKind::Credit)]) {
        wneCreditAmt->setValue(0);
        setKindAmount(wnlCreditAmt, 0);
    }
    // A card grid holds approvals: the kind stays while it has rows.
    if (!m_visible[int(PayKind::Card)] && HasApprovedCards()) {
        // This overrides the caller's list. The approved amounts are charged, so they have to stay
        // in the total and each row has to remain within reach of its cancel marker.
        m_visible[int(PayKind::Card)] = true;
        m_kinds[int(PayKind::Card)].selector->show();
    }
    // The page index is used as the kind's index, which requires the stack's pages to be in
    // PayKind order. If the page shown was just hidden, the first visible kind takes its place;
    // with none visible the page stays.
    const int current = panDetail->currentIndex();
    if (current >= 0 && current < kKindCount && !m_visible[current]) {
        for (int i = 0; i < kKindCount; ++i) {
            if (m_visible[i]) {
                panDetail->setCurrentWidget(m_kinds[i].detail);
                break;
            }
        }
    }
}

// Works by asking SetKindsVisible for all the kinds shown now except this one, so the same
// clearing applies, and a card kind with approvals stays visible.
void TfamHZF000::HideKind(PayKind k)
{
    QList<PayKind> shown;
    for (int i = 0; i < kKindCount; ++i)
        if (m_visible[i] && PayKind(i) != k)
            shown.append(PayKind(i));
    SetKindsVisible(shown);
}

bool TfamHZF000::IsKindVisible(PayKind k) const
{
    return m_visible[size_t(k)];
}

// EasyCheck rows don't count here: they are typed in by hand and can be removed without the
// terminal.
bool TfamHZF000::HasApprovedCards() const
{
    return rgrCard->gridModel()->rowCount() > 0;
}

// --- Totals -----------------------------------------------------------------

void TfamHZF000::SetPayAmounts(qint64 total, qint64 deposit)
{
    wnlPayTotAmt->setValue(total);
    wnlRsvAmt->setValue(deposit);
    RecalcTotals();
}

// Derives both totals from the labels each time, so no running sum can drift. With 200,000 to pay,
// a deposit of 50,000, 30,000 in cash and 100,000 by card, paid is 130,000 (the deposit isn't in
// it) and unpaid is 200,000 - 50,000 - 130,000 = 20,000. Paying more than is due makes unpaid
// negative.
void TfamHZF000::RecalcTotals()
{
    qint64 sum = 0;
    for (const Kind& k : m_kinds)
        sum += k.amount->value();
    wnlPayIpgumAmt->setValue(sum);
    wnlPayNoAmt->setValue(wnlPayTotAmt->value() - wnlRsvAmt->value() - sum);
}

void TfamHZF000::setKindAmount(RgNumLabel* label, qint64 value)
{
    label->setValue(value);
    RecalcTotals();
}

// Adds up the cell texts of the rows rather than reading the footer. For vouchers colSaleAmt hits
// the used amount, so three rows of 10,000 give the kind 30,000. An empty grid gives 0.
void TfamHZF000::takeGridSum(RgGrid* grid, RgNumLabel* label)
{
    const RgTableModel* m = grid->gridModel();
    qint64 sum = 0;
    for (int r = 0; r < m->rowCount(); ++r)
        sum += rgParseInt64(m->cellText(r, colSaleAmt));
    setKindAmount(label, sum);
}

void TfamHZF000::recalcGrid(RgGrid* grid)
{
    grid->recalcFooters();
}

// --- Keys -------------------------------------------------------------------

bool TfamHZF000::eventFilter(QObject* watched, QEvent* event)
{
    // A summary edit is only a selector: press, Enter, Up and Down are taken over here, while
    // other keys and the focus events go on to the base class.
    const int summaryKind = kindOfSummary(watched);
    if (summaryKind >= 0) {
        const auto k = PayKind(summaryKind);
        switch (event->type()) {
        case QEvent::FocusIn:
            guard([&] { onSummaryEnter(k); });
            break;
        case QEvent::FocusOut:
            setBase(m_kinds[summaryKind].summary, kIdleColor);
            break;
        case QEvent::MouseButtonPress:
            guard([&] { SelectKind(k); });
            // The press is swallowed, so the line edit doesn't handle it after SelectKind has
            // already moved the focus into the detail page.
            return true;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isEnterKey(key)) {
                guard([&] { SelectKind(k); });
                return true;
            }
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                guard([&] { moveKind(k, key->key() == Qt::Key_Down ? 1 : -1); });
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QFrame::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* control = qobject_cast<QWidget*>(watched);
        const int detailKind = control ? kindOfDetail(control) : -1;
        // Escape leads back to the summary of the page the control belongs to, from where the
        // arrow keys can move to another kind.
        if (detailKind >= 0 && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            m_kinds[detailKind].summary->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (detailKind >= 0 && isEnterKey(key)) {
            // Starts false, so an Enter that detailEnter doesn't know passes on to the control and
            // its parents as usual.
            bool handled = false;
            guard([&] { handled = detailEnter(control); });
            if (handled)
                return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Enter in a detail control: the next control of its panel, or the step it runs.
bool TfamHZF000::detailEnter(QWidget* control)
{
    // Cash
    if (control == wneCashAmt) {
        if (gbxSunbulCard->isVisible())
            focusControl(chkSunbulCardNo);
        // Known controls answer true even where the focus has nowhere to go, which keeps their
        // Enter from reaching the host form.
        return true;
    }
    if (control == chkSunbulCardNo) {
        focusControl(chkSunbulCardNo->isChecked() ? static_cast<QWidget*>(edtSunbulCardNo) : wneCashAmt);
        return true;
    }
    if (control == edtSunbulCardNo) {
        focusControl(wneSunbulAmt);
        return true;
    }
    if (control == wneSunbulAmt) {
        focusControl(wneSunbulCashAmt);
        return true;
    }
    if (control == wneSunbulCashAmt)
        return true;
    // Card
    if (control == wneCardAmt) {
        cardAmountEnter();
        return true;
    }
    if (control == wneCardHalbuMonth) {
        // Enter on the instalment months is what charges the card; there is no further question
        // before the terminal is asked.
        ApproveCard();
        return true;
    }
    // EasyCheck
    if (control == wneEasyCheckAmt) {
        EasyCheckInfo.SaleAmt = wneEasyCheckAmt->value();
        focusControl(edtEasyCheckCardNo);
        return true;
    }
    if (control == edtEasyCheckCardNo) {
        easyCheckCardNoEnter();
        return true;
    }
    if (control == mdtEasyCheckValidThru) {
        EasyCheckInfo.ValidThru = mdtEasyCheckValidThru->value().trimmed();
        focusControl(wneEasyCheckHalbuMonth);
        return true;
    }
    if (control == wneEasyCheckHalbuMonth) {
        EasyCheckInfo.HalbuMonth = int(wneEasyCheckHalbuMonth->value());
        focusControl(edtEasyCheckAgreeNo);
        return true;
    }
    if (control == edtEasyCheckAgreeNo) {
        AddEasyCheck();
        return true;
    }
    // Room
    if (control == wneRoomAmt) {
        focusControl(cboHotelGubun);
        return true;
    }
    if (control == cboHotelGubun) {
        focusControl(cboDongGubun);
        return true;
    }
    if (control == cboDongGubun) {
        focusControl(edtRoomNo);
        return true;
    }
    if (control == edtRoomNo) {
        // The last step of the chain amount, hotel, building, room number. A successful look-up
        // returns the focus to the amount, so the same keys can run through it again.
        LookUpRoom();
        return true;
    }
    if (control == wneEventAmt)
        return true;
    // Voucher
    if (control == cboTiketGubun) {
        focusControl(cboTiketKind);
        return true;
    }
    if (control == cboTiketKind) {
        focusControl(edtTiketNo);
        return true;
    }
    if (control == edtTiketNo) {
        focusControl(wneTiketUseAmt);
        return true;
    }
    if (control == wneTiketUseAmt) {
        focusControl(wneTiketCount);
        return true;
    }
    if (control == wneTiketCount) {
        AddTiket();
        return true;
    }
    // Credit
    if (control == wneCreditAmt) {
        focusControl(edtCreditRemark);
        return true;
    }
    if (control == edtCreditRemark) {
        focusControl(wneCreditAmt);
        return true;
    }
    return false;
}

// --- Cash with a prepaid card -----------------------------------------------

void TfamHZF000::chkSunbulCardNoClick()
{
    if (chkSunbulCardNo->isChecked()) {
        focusControl(edtSunbulCardNo);
    } else {
        focusControl(wneCashAmt);
        // Dropping the number also stops the two prepaid edits from setting the cash label, since
        // both handlers ask for 16 characters.
        edtSunbulCardNo->clear();
    }
}

void TfamHZF000::sunbulAmountChanged()
{
    // With a full number the cash amount becomes the prepaid part plus the cash part, replacing
    // what wneCashAmt last put in the label: 30,000 from the card and 20,000 in cash give 50,000.
    // Any other length leaves the label alone, reports the number and sends the focus back to it.
    if (edtSunbulCardNo->text().size() == 16) {
        setKindAmount(wnlCashAmt, wneSunbulAmt->value() + wneSunbulCashAmt->value());
        return;
    }
    MsgError(kSunbulNoWrong);
    focusControl(edtSunbulCardNo);
}

void TfamHZF000::sunbulCashAmountChanged()
{
    // The same sum as for the prepaid part, but a number of the wrong length is passed over
    // without a box.
    if (edtSunbulCardNo->text().size() == 16)
        setKindAmount(wnlCashAmt, wneSunbulAmt->value() + wneSunbulCashAmt->value());
}

// --- Card -------------------------------------------------------------------

void TfamHZF000::cardAmountEnter()
{
    CardInfo.SaleAmt = wneCardAmt->value();
    focusControl(wneCardHalbuMonth);
}

void TfamHZF000::resetCardEntry()
{
    CardInfo = TCardInfo();
    wneCardAmt->setValue(0);
    wneCardHalbuMonth->setValue(0);
    focusControl(wneCardAmt);
}

// Builds the grid row of a terminal approval from the terminal's answer; the card number is the
// one it replied with. The expiry is left blank. Amount and months are plain digits, so
// CancelCardRow can parse them back and the procedure can take them as they are.
QStringList TfamHZF000::cardRowOf(const TCardInfo& c) const
{
    QStringList row(kCardColumnCount);
    row[colCardNo] = c.ReplyCardNo;
    row[colCardCompanyName] = c.CardCompanyName;
    row[colValidThru] = QString();
    row[colHalbuMonth] = QString::number(c.HalbuMonth);
    row[colSaleAmt] = QString::number(c.SaleAmt);
    row[colAgreeNo] = c.AgreeNo;
    row[colSaleYn] = kYes;
    row[colAgreeYn] = kYes;
    row[colOrgAgreeNo] = QString();
    row[colCardCompanyCode] = c.CardCompanyCode;
    row[colIssueCompanyCode] = c.IssueCompanyCode;
    row[colIssueCompanyName] = c.IssueCompanyName;
    row[colCardJoinNo] = c.CardJoinNo;
    row[colAgreeDate] = c.AgreeDate;
    row[colNormalAgreeYn] = kYes;
    row[colTrackTwo] = c.TrackTwo;
    return row;
}

// One card row of PR_HZI010_03 from the grid row's values: "1" an approval,
// "2" the cancellation of the row (agreeNo: the cancellation's number).
QString TfamHZF000::recordCardRow(const QString& status, const QStringList& row, const QString& agreeNo)
{
    // Throws DbError instead of returning a failure, and the terminal has already acted by then:
    // ApproveCard answers a throw by taking the approval back, CancelCardRow by reporting that
    // only the record is missing.
    TfrmZZD000* dm = frmZZD000();
    if (!dm)
        throw DbError(QStringLiteral("데이터베이스 연결이 없습니다."));
    // Inside a transaction the row would wait for (and go with) its rollback.
    if (dm->inTransaction())
        throw DbError(kInTransaction);
    const bool cancel = status == QStringLiteral("2");
    prcCard.setProcName(kCardProc);
    // For a cancellation both flags turn to N and the row's own approval number moves to
    // AORG_AGREE_NO. An approval 1111 cancelled under number 2222 is sent as AAGREE_NO 2222 and
    // AORG_AGREE_NO 1111. The amount goes out unsigned in both cases; expiry and track data are
    // sent empty.
    const QList<std::pair<const char*, QString>> values = {
        {"ASALE_DATE", SaleDate},
        {"AUPJANG_CODE", kGolfUpjangCode},
        {"APOS_NO", kGolfPosCode},
        {"ABILL_NO", BillNo()},
        {"ASALE_YN", cancel ? kNo : kYes},
        {"AAGREE_YN", cancel ? kNo : kYes},
        {"ASALE_AMT", row[colSaleAmt]},
        {"ACARD_NO", row[colCardNo]},
        {"AVALID_THRU", QString()},
        {"AHALBU_MONTH", row[colHalbuMonth]},
        {"AAGREE_NO", agreeNo},
        {"AORG_AGREE_NO", cancel ? row[colAgreeNo] : QString()},
        {"ACARD_COMPANY_CODE", row[colCardCompanyCode]},
        {"ACARD_COMPANY_NAME", row[colCardCompanyName]},
        {"AISSUE_COMPANY_CODE", row[colIssueCompanyCode]},
        {"AISSUE_COMPANY_NAME", row[colIssueCompanyName]},
        {"ACARD_JOIN_NO", row[colCardJoinNo]},
        {"AAGREE_DATE", row[colAgreeDate]},
        {"ANORMAL_AGREE_YN", cancel ? row[colNormalAgreeYn] : kYes},
        {"ATRACK_TWO", QString()},
        {"AU_EMP_NO", gEmpNo},
        {"AU_IP", gLocalIP},
        {"AEDITSTATUS", status},
    };
    for (const auto& [name, value] : values)
        prcCard.setParam(QString::fromLatin1(name), value);
    prcCard.exec();
    // The sequence the procedure gave the new row; storeSignature needs it to attach the signature
    // to that row.
    return prcCard.out(QStringLiteral("APAYSEQ"));
}

// Attaches the signature image to a recorded card row. No file means no signature was taken, so
// nothing is stored and nobody is warned.
void TfamHZF000::storeSignature(const QString& signFile, const QString& paySeq, const QString& saleAmt,
                                const QString& cardNo, const QString& agreeNo, const QString& warning)
{
    if (signFile.isEmpty())
        return;
    // The file is removed only once InsertCardSign has reported success. Without a sequence or
    // after a failed insert the file stays, and the warning asks staff to get a signature from the
    // customer.
    if (!paySeq.isEmpty()
        && InsertCardSign(SaleDate, kGolfUpjangCode, kGolfPosCode, BillNo(), kYes, paySeq, saleAmt, cardNo, agreeNo,
                          signFile)) {
        QFile::remove(signFile);
        return;
    }
    MsgError(warning);
}

// The approval could not be recorded: it is taken back at once, so that no
// card stays charged without a record.
void TfamHZF000::takeBackApproval(const TCardInfo& approved, const QString& error)
{
    // A fresh record rather than a copy of the approval: it carries just what names the charge,
    // with the approval's number as the original one. CancelCard writes its result into it, and
    // the result code then separates a refusal from an unknown outcome, since only the latter
    // sends staff to check the terminal's history.
    TCardInfo undo;
    undo.SaleAmt = approved.SaleAmt;
    undo.HalbuMonth = approved.HalbuMonth;
    undo.OrgAgreeNo = approved.AgreeNo;
    undo.AgreeDate = approved.AgreeDate;   // names the approval's own date
    undo.SaleYn = kNo;
    undo.AgreeYn = kNo;
    undo.NormalAgreeYn = kYes;
    if (::CancelCard(LockerNo, LockerSeq, SaleDate, undo))
        MsgError(kApprovalTakenBack + error);
    else
        MsgError((undo.ResultCode == QLatin1String(kKscatUnknownCode) ? kApprovalTakeBackUnknown : kApprovalNotTakenBack)
                     .arg(approved.AgreeNo, rgFormatInt64(approved.SaleAmt))
                 + error);
}

// Charges the card at the terminal, then records it, then shows it. The order matters: a grid row
// stands for a charge that is already in the database, which CancelCardRow and HasApprovedCards
// build on.
void TfamHZF000::ApproveCard()
{
    // Both values are read from the edits again, so a change made without pressing Enter still
    // counts. An amount of 0 goes back to the amount edit and never reaches the terminal.
    CardInfo.SaleAmt = wneCardAmt->value();
    CardInfo.HalbuMonth = int(wneCardHalbuMonth->value());
    if (CardInfo.SaleAmt <= 0) {
        focusControl(wneCardAmt);
        return;
    }
    CardInfo.SaleYn = kYes;
    CardInfo.AgreeYn = kYes;
    CardInfo.OrgAgreeNo.clear();
    CardInfo.NormalAgreeYn = kYes;
    // The leading :: picks the free function; without it the name would find this method. On
    // success the terminal's answer, such as the approval number, card number and signature file,
    // is in CardInfo.
    if (!::ApproveCard(LockerNo, LockerSeq, SaleDate, CardInfo)) {
        // The amount stays in CardInfo: Enter asks the terminal again.
        wneCardHalbuMonth->setValue(0);
        focusControl(wneCardHalbuMonth);
        return;
    }
    // A copy, because CardInfo is emptied below while the approval's data are still needed for the
    // take-back or the signature.
    const TCardInfo approved = CardInfo;
    const QStringList row = cardRowOf(approved);
    QString paySeq;
    // From here the card is charged, so a failure can't simply return: the entry is reset and the
    // approval given back, with the database error shown in the same box.
    try {
        paySeq = recordCardRow(QStringLiteral("1"), row, approved.AgreeNo);
    } catch (const std::exception& e) {
        resetCardEntry();
        takeBackApproval(approved, exceptionText(e));
        return;
    }
    // Recorded: the row comes at once, before the signature.
    MemGridModel* cards = rgrCard->memModel();
    const int added = cards->appendRow(row, MemGridModel::RowNew);
    // Puts the new row's amount into the card label and thereby into the totals.
    recalcGrid(rgrCard);
    rgrCard->setCurrentRow(added);
    CardInfo = TCardInfo();
    storeSignature(approved.SignFileName, paySeq, row[colSaleAmt], approved.ReplyCardNo, approved.AgreeNo,
                   kApprovalSignWarning);
    wneCardAmt->setValue(0);
    wneCardHalbuMonth->setValue(0);
    focusControl(wneCardAmt);
}

// Refunds one approved row after a question. The terminal decides: on a refusal the row stays and
// still counts as paid; once it has cancelled, the row goes even if the database can't record it.
void TfamHZF000::CancelCardRow(int row)
{
    MemGridModel* cards = rgrCard->memModel();
    if (row < 0 || row >= cards->rowCount())
        return;
    if (!MsgYesNo(kCancelQuestion))
        return;
    // A copy of the cells, since the row is removed before the slip is printed from them.
    const QStringList cells = cards->rowCells(row);
    TCardInfo c;
    c.CardNo = cells[colCardNo];
    c.CardCompanyName = cells[colCardCompanyName];
    c.ValidThru = cells[colValidThru];
    c.HalbuMonth = cells[colHalbuMonth].toInt();
    c.SaleAmt = rgParseInt64(cells[colSaleAmt]);
    c.AgreeNo = cells[colAgreeNo];
    c.SaleYn = cells[colSaleYn];
    c.AgreeYn = cells[colAgreeYn];
    // The original number is this row's approval number, not its ORG_AGREE_NO cell, which
    // cardRowOf leaves empty for an approval.
    c.OrgAgreeNo = cells[colAgreeNo];
    c.CardCompanyCode = cells[colCardCompanyCode];
    c.IssueCompanyCode = cells[colIssueCompanyCode];
    c.IssueCompanyName = cells[colIssueCompanyName];
    c.CardJoinNo = cells[colCardJoinNo];
    c.AgreeDate = cells[colAgreeDate];
    c.NormalAgreeYn = cells[colNormalAgreeYn];
    c.TrackTwo = cells[colTrackTwo];
    // Looks at what follows the '=' in the track data, or at the whole text when there is none,
    // and sets the flag to 1 if that is exactly four characters. So "1234=2512" gives 1, a longer
    // tail gives 0, and empty track data gives 0.
    const qsizetype eq = c.TrackTwo.indexOf(u'=');
    c.KeyedFlag = (eq < 0 ? c.TrackTwo : c.TrackTwo.mid(eq + 1)).size() == 4 ? 1 : 0;
    CardInfo = c;
    if (!::CancelCard(LockerNo, LockerSeq, SaleDate, CardInfo)) {
        // No clear answer: the card may or may not have been refunded. The row stays, and the
        // approval number is noted both through MarkCancelUnknown and in m_uncertain, where it is
        // kept once however often the cancel is tried.
        if (CardInfo.ResultCode == QLatin1String(kKscatUnknownCode)) {
            MarkCancelUnknown(SaleDate, BillNo(), c.AgreeNo);
            if (!m_uncertain.contains(c.AgreeNo))
                m_uncertain << c.AgreeNo;
        }
        return;
    }
    // A later try got a definite cancellation, so the approval is no longer in doubt.
    m_uncertain.removeAll(c.AgreeNo);

    // Kept apart because CardInfo is emptied before the slip is printed. Its AgreeNo is now the
    // cancellation's own number, while cells still holds the approval's.
    const TCardInfo answer = CardInfo;
    QString paySeq;
    try {
        paySeq = recordCardRow(QStringLiteral("2"), cells, answer.AgreeNo);
    } catch (const std::exception& e) {
        // The card is refunded whatever the database says: its row goes.
        MsgError(kCancelNotRecorded.arg(cells[colAgreeNo], answer.AgreeNo, rgFormatInt64(c.SaleAmt))
                 + exceptionText(e));
    }
    // After a failed record the sequence is empty and its box has been shown; storeSignature would
    // add a second warning about the signature.
    if (!paySeq.isEmpty())
        storeSignature(answer.SignFileName, paySeq, cells[colSaleAmt], cells[colCardNo], answer.AgreeNo,
                       kCancelSignWarning);
    cards->removeRow(row);
    recalcGrid(rgrCard);
    CardInfo = TCardInfo();
    wneCardAmt->setValue(0);
    wneCardHalbuMonth->setValue(0);
    focusControl(wneCardAmt);
    PrintCancelSlip(answer, cells);
}

// Fills the slip from two sources: date and approval number come from the terminal's answer to the
// cancellation, while card, shop number and amount come from the cancelled row. The form lives
// only for this print.
void TfamHZF000::PrintCancelSlip(const TCardInfo& answer, const QStringList& row)
{
    const std::unique_ptr<TfrmHAR110> slip(createForm<TfrmHAR110>());
    slip->label(QStringLiteral("qrlComeDate")).setText(answer.AgreeDate);
    slip->label(QStringLiteral("qrlCardCompanyName")).setText(row[colCardCompanyName]);
    slip->label(QStringLiteral("qrlCardJoinNo")).setText(row[colCardJoinNo]);
    // The layout masks the number itself.
    slip->label(QStringLiteral("qrlCardNo")).setText(row[colCardNo]);
    slip->label(QStringLiteral("qrlAgreeNo")).setText(answer.AgreeNo);
    slip->label(QStringLiteral("qrlValidThru")).setText(row[colValidThru]);
    slip->label(QStringLiteral("qrlAgreeAmt")).setText(rgFormatInt64(rgParseInt64(row[colSaleAmt])));
    slip->label(QStringLiteral("qrlHalbu")).setText(QString());
    // A blank customer line: nobody's name on the customer's copy.
    slip->label(QStringLiteral("qrlComeCourse")).setText(QStringLiteral(" "));
    for (const char* blank : {"qrlComeTime", "qrlLockerNo", "qrlComeName"})
        slip->label(QString::fromLatin1(blank)).setText(QString());
    slip->label(QStringLiteral("qrlCEO")).setText(gReceiptRemark1);
    slip->label(QStringLiteral("qrlSup")).setText(QStringLiteral("고객용"));
    interaction().print(slip->prepare(), PrintOptions{});
}

// --- EasyCheck --------------------------------------------------------------

void TfamHZF000::easyCheckCardNoEnter()
{
    // ParseCardNumber splits the entry into EasyCheckInfo, and the edits then show the parsed
    // parts. If it fails, edits and focus stay as they are.
    if (!ParseCardNumber(edtEasyCheckCardNo->text(), EasyCheckInfo))
        return;
    edtEasyCheckCardNo->setText(EasyCheckInfo.CardNo);
    mdtEasyCheckValidThru->setValue(EasyCheckInfo.ValidThru);
    wlbEasyCheckCardCompanyName->setText(EasyCheckInfo.CardCompanyName);
    wlbEasyCheckJoinNo->setText(EasyCheckInfo.CardJoinNo);
    // A keyed number continues at the expiry, which the user has to enter; otherwise the expiry is
    // already shown and the focus skips to the instalments.
    focusControl(EasyCheckInfo.KeyedFlag ? static_cast<QWidget*>(mdtEasyCheckValidThru) : wneEasyCheckHalbuMonth);
}

void TfamHZF000::clearEasyCheckEntry()
{
    EasyCheckInfo = TCardInfo();
    wneEasyCheckAmt->setValue(0);
    edtEasyCheckCardNo->clear();
    mdtEasyCheckValidThru->setValue(QString());
    wneEasyCheckHalbuMonth->setValue(0);
    edtEasyCheckAgreeNo->clear();
    wlbEasyCheckCardCompanyName->clear();
    wlbEasyCheckJoinNo->clear();
}

// Adds a card approved outside this program to the grid from what the user typed. Neither terminal
// nor database is involved here, so the row counts in the totals but can be deleted again freely.
void TfamHZF000::AddEasyCheck()
{
    const struct {
        bool empty;
        QLabel* caption;
        QWidget* control;
    } checks[] = {
        {edtEasyCheckCardNo->text().trimmed().isEmpty(), ui->lblEasyCheckCardNo, edtEasyCheckCardNo},
        {mdtEasyCheckValidThru->isBlank(), ui->lblEasyCheckValidThru, mdtEasyCheckValidThru},
        {edtEasyCheckAgreeNo->text().trimmed().isEmpty(), ui->lblEasyCheckAgreeNo, edtEasyCheckAgreeNo},
    };
    // Checked in entry order, so the box names the first missing field, using its caption, and the
    // focus lands there.
    for (const auto& check : checks) {
        if (check.empty) {
            MsgError(check.caption->text() + kFirstEnter);
            focusControl(check.control);
            return;
        }
    }
    // What the edits show is what goes into the row (an edit left without Enter too).
    const QString cardNo = edtEasyCheckCardNo->text().trimmed();
    // After an Enter the edit shows EasyCheckInfo.CardNo itself, so the texts match and nothing is
    // parsed twice. A number typed and left without Enter differs and is parsed now, to fill in
    // the card company fields.
    if (EasyCheckInfo.CardNo != cardNo)
        ParseCardNumber(cardNo, EasyCheckInfo);
    TCardInfo& e = EasyCheckInfo;
    e.SaleAmt = wneEasyCheckAmt->value();
    e.ValidThru = mdtEasyCheckValidThru->value().trimmed();
    e.HalbuMonth = int(wneEasyCheckHalbuMonth->value());
    e.AgreeNo = edtEasyCheckAgreeNo->text().trimmed();
    e.SaleYn = kYes;
    e.AgreeYn = kYes;
    e.OrgAgreeNo.clear();
    // With no terminal answer, the sale date stands for the approval date, and NormalAgreeYn N
    // sets the row apart from the Y that cardRowOf gives terminal approvals.
    e.AgreeDate = SaleDate;
    e.NormalAgreeYn = kNo;
    e.TrackTwo.clear();

    QStringList row(kCardColumnCount);
    row[colCardNo] = e.CardNo;
    row[colCardCompanyName] = e.CardCompanyName;
    row[colValidThru] = e.ValidThru;
    row[colHalbuMonth] = QString::number(e.HalbuMonth);
    row[colSaleAmt] = QString::number(e.SaleAmt);
    row[colAgreeNo] = e.AgreeNo;
    row[colSaleYn] = e.SaleYn;
    row[colAgreeYn] = e.AgreeYn;
    row[colCardCompanyCode] = e.CardCompanyCode;
    row[colIssueCompanyCode] = e.IssueCompanyCode;
    row[colIssueCompanyName] = e.IssueCompanyName;
    row[colCardJoinNo] = e.CardJoinNo;
    row[colAgreeDate] = e.AgreeDate;
    row[colNormalAgreeYn] = e.NormalAgreeYn;
    row[colTrackTwo] = e.TrackTwo;
    MemGridModel* grid = rgrEasyCheck->memModel();
    const int added = grid->appendRow(row, MemGridModel::RowNew);
    recalcGrid(rgrEasyCheck);
    rgrEasyCheck->setCurrentRow(added);
    clearEasyCheckEntry();
    focusControl(wneEasyCheckAmt);
}

void TfamHZF000::DeleteEasyCheckRow(int row)
{
    MemGridModel* grid = rgrEasyCheck->memModel();
    // The range test comes first, so a stale row number ends quietly without a question.
    if (row < 0 || row >= grid->rowCount() || !MsgYesNo(kEasyCheckDeleteQuestion))
        return;
    grid->removeRow(row);
    recalcGrid(rgrEasyCheck);
}

// --- Hotel room -------------------------------------------------------------

void TfamHZF000::cboHotelGubunChange()
{
    FillRoomBuildingCombo(cboHotelGubun->value(), *cboDongGubun);
}

void TfamHZF000::clearRoomLabels()
{
    for (RgLabel* l : {wlbRoomRsvNo, wlbRoomMemberNo, wlbRoomMemberName, wlbRoomGuestName, wlbRoomCheckInDate,
                       wlbRoomCheckOutDate, wlbRoomMobile})
        l->clear();
}

void TfamHZF000::LookUpRoom()
{
    QString guestMsg, transferMsg;
    // The order is fixed: the guest look-up fills RoomInfo, and the transfer look-up takes outlet,
    // reservation and management number from it. The room is searched as the building's value
    // followed by the trimmed number, so building A and 1203 ask for A1203.
    GetRoomGuest(cboHotelGubun->value(), cboDongGubun->value() + edtRoomNo->text().trimmed(), RoomInfo, guestMsg);
    GetRoomTransfer(RoomInfo.UpjangCode, RoomInfo.RsvNo, RoomInfo.ManageNo, RoomInfo, transferMsg);
    // Either message counts as a failure, and the guest's goes first because the second look-up
    // depends on the first. The labels are cleared so that an earlier guest isn't taken for the
    // one just searched.
    if (!guestMsg.isEmpty() || !transferMsg.isEmpty()) {
        clearRoomLabels();
        MsgInfo(!guestMsg.isEmpty() ? guestMsg : transferMsg);
        focusControl(edtRoomNo);
        return;
    }
    wlbRoomRsvNo->setText(RoomInfo.RsvNo);
    wlbRoomMemberNo->setText(RoomInfo.MemberNo);
    wlbRoomMemberName->setText(RoomInfo.MemberName);
    wlbRoomGuestName->setText(RoomInfo.GuestName);
    wlbRoomCheckInDate->setText(DashDate(RoomInfo.CheckinDate));
    wlbRoomCheckOutDate->setText(DashDate(RoomInfo.CheckoutDate));
    wlbRoomMobile->setText(RoomInfo.MobileTel);
    focusControl(wneRoomAmt);
}

// --- Voucher ----------------------------------------------------------------

void TfamHZF000::cboTiketGubunChange()
{
    const QString gubun = cboTiketGubun->value();
    cboTiketKind->clear();
    // Lists only the kinds of the chosen gubun. Also called from onSummaryEnter while the list is
    // empty, so that the kinds are there before the user has touched the gubun.
    FillComboFromCode(*cboTiketKind, QStringLiteral("K0006"), {kYes, gubun});
    // Other companies' vouchers come with their number and amount.
    const bool others = gubun != kYes;
    edtTiketNo->setReadOnly(others);
    wneTiketUseAmt->setReadOnly(others);
}

void TfamHZF000::cboTiketKindChange()
{
    // Own vouchers are skipped, since their number and amount are typed in. For the others the
    // kind decides everything: a voucher issued at 10,000 gets 10,000 as issued, remaining and
    // used amount alike.
    if (cboTiketGubun->value() == kYes)
        return;
    TTiketInfo info;
    GetTicketInfo(cboTiketKind->value(), info);
    edtTiketNo->setText(info.TicketMainNo);
    wnlTiketPubAmt->setValue(info.TicketPubAmt);
    wnlTiketRestAmt->setValue(info.TicketPubAmt);
    wneTiketUseAmt->setValue(info.TicketPubAmt);
}

void TfamHZF000::AddTiket()
{
    const QString number = edtTiketNo->text().trimmed();
    if (number.isEmpty()) {
        MsgInfo(QStringLiteral("상품권번호를 입력하십시요"));
        focusControl(edtTiketNo);
        return;
    }
    if (wnlTiketPubAmt->value() == 0) {
        MsgInfo(QStringLiteral("발행금액이 존재하지 않습니다"));
        focusControl(edtTiketNo);
        return;
    }
    if (wnlTiketRestAmt->value() == 0) {
        MsgInfo(QStringLiteral("잔액이 부족하여 사용할 수 없습니다"));
        focusControl(edtTiketNo);
        return;
    }
    // The count says how many equal vouchers are handed over, and each gets its own row: 3
    // vouchers of 10,000 add three rows and 30,000 to the kind.
    const qint64 count = wneTiketCount->value();
    if (count == 0) {
        MsgInfo(QStringLiteral("사용매수를 입력하십시요"));
        focusControl(wneTiketCount);
        return;
    }
    const QStringList row = {cboTiketKind->currentText().trimmed(), number,
                             QString::number(wnlTiketPubAmt->value()), QString::number(wnlTiketRestAmt->value()),
                             QString::number(wneTiketUseAmt->value())};
    MemGridModel* grid = rgrTiket->memModel();
    int added = -1;
    for (qint64 i = 0; i < count; ++i)
        added = grid->appendRow(row, MemGridModel::RowNew);
    recalcGrid(rgrTiket);
    // The count is at least 1 here, as 0 was turned away and the edit's range starts at 0, so
    // added is the last new row.
    rgrTiket->setCurrentRow(added);
    edtTiketNo->clear();
    wnlTiketPubAmt->setValue(0);
    wnlTiketRestAmt->setValue(0);
    wneTiketUseAmt->setValue(0);
    wneTiketCount->setValue(1);
    focusControl(cboTiketGubun);
}

void TfamHZF000::DeleteTiketRow(int row)
{
    MemGridModel* grid = rgrTiket->memModel();
    if (row < 0 || row >= grid->rowCount() || !MsgYesNo(kTiketDeleteQuestion))
        return;
    // Takes out one voucher, not the whole batch added with it; recalcGrid lowers the kind's
    // amount by that row.
    grid->removeRow(row);
    recalcGrid(rgrTiket);
}
