// The settlement screen's cancels and card discount: the whole unit
// ("정산취소"), one locker (a double-click on a paid row) and the card
// discount of an unpaid row, all through the panel panCancel.
#include "HAI030.h"
#include "BillCards.h"
#include "BillReceipts.h"
#include "DeskCommon.h"
#include "CashReceipt.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfRuntime.h"
#include "GolfQueries.h"
#include "HZH180.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "SaveProtocol.h"
#include "SqlQuery.h"
#include "StoredProc.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "rg/TColor.h"
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

// Undoes settlements and switches the card discount of a visit on or off, working from the rows of
// the settlement grid. A whole-unit cancel starts from its button; the other two start from a
// double-click, which sets up panCancel for the current row and leaves the chosen mode in the text
// of lbl_DcCancelGubun, where the panel's buttons read it back. Cash receipts and card approvals
// are taken back before a cancel's transaction opens. The grid is changed only after runSave has
// returned normally, so a failure leaves it showing the rows as they were.
const QString TfrmHAI030::kCashReceiptLeftMsg = QStringLiteral("현금영수증 발행된 금액이 존재합니다. 다시 시도하세요");
const QString TfrmHAI030::kCardsLeftMsg =
    QStringLiteral("번 락카의 신용카드 승인건이 취소되지 않았습니다.\r승인을 취소한 후 다시 시도하십시요.");
const QString TfrmHAI030::kDiscountFailedMsg = QStringLiteral("자료를 저장하지 못했습니다");

namespace {

using G = TfrmHAI030;

// Last part of the bill number: locker, then sequence, then this letter, so locker 123 with
// sequence 1 gives "1231D".
const QString kSettlementBill = QStringLiteral("D");
// This text and kDiscountMode double as the panel's mode: the double-click writes one into
// lbl_DcCancelGubun and the button handlers compare against it, so both sides must use the same
// constant.
const QString kLockerCancelMode = QStringLiteral("정산취소");
const QString kDiscountMode = QStringLiteral("카드할인");
// Also the value of a set discount flag in column 35, not only of the paid flag in column 12.
const QString kPaid = QStringLiteral("Y");
const QString kConfirmMsg = QStringLiteral("정말 정산취소 하시겠습니까?");
const QString kLockerCancelQuestion = QStringLiteral("락카번호 정산을 취소 하시겠습니까?");
const QString kDiscountQuestion = QStringLiteral("카드할인을 적용하시겠습니까?");

constexpr quint32 clPurple = 0x800080;
constexpr quint32 clMoneyGreen = 0xC0DCC0;

using desk::wholeWon;

// Columns 2, 9 and 11 of a row moved by `delta` won.
void shiftDiscountColumns(QStringList& row, qint64 delta)
{
    // A discount of 8000 passes -8000: a total of 80000 becomes 72000 and a rent of 20000 becomes
    // 12000. Taking it back passes +8000. The three columns move together so that the totals keep
    // matching the rent. The row must already have these columns, because row[c] does not extend a
    // short list.
    for (int c : {G::colSaleTotAmt, G::colPayRentAmt, G::colPayTotAmt})
        row[c] = QString::number(wholeWon(row.value(c)) + delta);
}

QString lockerOf(const QStringList& row)
{
    return row.value(G::colLockerNo);
}

QString seqOf(const QStringList& row)
{
    return row.value(G::colLockerSeq);
}

// The cancel panel answers the keyboard as a small dialog does: Tab and the
// arrows go round its buttons, Enter and Space press the focused one, Esc
// its close button; once it closes the grid row has the focus again.
class CancelPanelKeys : public QObject {
public:
    // The filter is a child of the panel and is deleted with it. `back` is the widget that gets
    // the focus when the panel hides.
    CancelPanelKeys(QWidget* panel, QList<QPushButton*> buttons, QPushButton* close, QWidget* back)
        : QObject(panel), m_panel(panel), m_buttons(std::move(buttons)), m_close(close), m_back(back)
    {
        panel->installEventFilter(this);
        for (QPushButton* b : m_buttons) {
            b->setFocusPolicy(Qt::StrongFocus);
            b->setAutoDefault(true);   // Enter presses the focused button
            b->installEventFilter(this);
        }
    }

    // The first button that can be pressed.
    void focusFirst()
    {
        // This runs on the panel's Show event, so the buttons must be enabled or disabled before
        // show(). For a row that already has the discount the first button is off and the focus
        // lands on the second.
        for (QPushButton* b : m_buttons)
            if (b->isEnabled()) {
                b->setFocus(Qt::TabFocusReason);
                return;
            }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_panel) {
            if (event->type() == QEvent::Show)
                focusFirst();
            else if (event->type() == QEvent::Hide) {
                QWidget* focus = QApplication::focusWidget();
                // The focus is moved only when it is nowhere or still inside the panel, so a
                // widget that has taken it elsewhere keeps it. A disabled grid cannot take focus,
                // which is why the button handlers enable the grid before they hide the panel.
                if ((!focus || m_panel->isAncestorOf(focus)) && m_back->isEnabled())
                    m_back->setFocus(Qt::OtherFocusReason);
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Combinations with Ctrl, Alt or Meta go on to the normal handling. The keypad flag is let
        // through because arrow keys can carry it.
        if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
            return false;
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Right:
        case Qt::Key_Down:
            // Shift reverses the direction here, so Shift+Right goes back just as Shift+Tab does.
            step = key->modifiers() & Qt::ShiftModifier ? -1 : 1;
            break;
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Up:
            step = -1;
            break;
        case Qt::Key_Escape:
            // Esc comes through here twice, first as ShortcutOverride and then as KeyPress.
            // Clicking only on the KeyPress runs the close handler once, while both events are
            // swallowed.
            if (event->type() == QEvent::KeyPress && m_close->isEnabled())
                m_close->click();
            event->accept();
            return true;
        default:
            return false;
        }
        // An accepted ShortcutOverride makes Qt deliver the key as an ordinary KeyPress, and that
        // second event does the move below.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();   // the keys are the panel's, not the screen's hot keys
            return true;
        }
        move(step);
        return true;
    }

private:
    void move(int step)
    {
        const int n = int(m_buttons.size());
        int at = int(m_buttons.indexOf(qobject_cast<QPushButton*>(QApplication::focusWidget())));
        for (int i = 0; i < n; ++i) {
            // Adding n keeps the left side from going negative, since % keeps the sign in C++.
            // With three buttons, a step of -1 from 0 gives (0 - 1 + 3) % 3 = 2, and +1 from 2
            // gives 0. Disabled buttons are passed over, and after n tries with none enabled the
            // focus stays where it is.
            at = ((at < 0 ? 0 : at) + step + n) % n;
            if (m_buttons[at]->isEnabled()) {
                m_buttons[at]->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return;
            }
        }
    }

    QWidget* m_panel;
    QList<QPushButton*> m_buttons;
    QPushButton* m_close;
    QWidget* m_back;
};

} // namespace

void TfrmHAI030::SetupCancels()
{
    // Must run once only: a second call would add another key filter and connect every click
    // again, so one press would run its handler twice.
    new CancelPanelKeys(panCancel, {bbtYesCancel, bbtNoCancel, bbt_Close2}, bbt_Close2, rgrGrid);
    onClick(bbtPayCancel, [this] { bbtPayCancelClick(); });
    onClick(bbtYesCancel, [this] { bbtYesCancelClick(); });
    onClick(bbtNoCancel, [this] { bbtNoCancelClick(); });
    onClick(bbt_Close2, [this] { bbt_Close2Click(); });
    connect(rgrGrid, &QAbstractItemView::doubleClicked, this, [this] { guard([this] { rgrGridDblClick(); }); });
    panCancel->hide();
    lbl_DcCancelGubun->hide();
}

// The calls share the caller's transaction, so an exception from any of them has to leave this
// method for the whole cancel to roll back. It reads only the locker, sequence and pay number from
// the row; the date and the event number come from the screen. Rows built by settlementVisits()
// therefore work as well as grid rows.
void TfrmHAI030::CancelSettlementRow(const QStringList& row)
{
    const QString locker = lockerOf(row);
    const QString seq = seqOf(row);
    const QString bill = locker + seq + kSettlementBill;
    // Any CancelKind other than "3" is sent as "2", so the caller must set it before the
    // transaction starts.
    const QString status = CancelKind == QLatin1String("3") ? QStringLiteral("3") : QStringLiteral("2");
    // The name of the date parameter is passed in because PR_HZI010_07 calls it ATASK_DATE where
    // the other visit procedures use ASALE_DATE.
    const auto visit = [&](StoredProc& p, const QString& dateParam) {
        p.setParam(dateParam, WorkDate);
        p.setParam(QStringLiteral("ALOCKER_NO"), locker);
        p.setParam(QStringLiteral("ALOCKER_SEQ"), seq);
    };
    const auto ofBill = [&](StoredProc& p) {
        p.setParam(QStringLiteral("ASALE_DATE"), WorkDate);
        p.setParam(QStringLiteral("AUPJANG_CODE"), kGolfUpjangCode);
        p.setParam(QStringLiteral("APOS_NO"), kGolfPosCode);
        p.setParam(QStringLiteral("ABILL_NO"), bill);
    };
    const auto run = [&](StoredProc& p) {
        p.setParam(QStringLiteral("AEDITSTATUS"), status);
        p.exec();
    };
    {
        StoredProc p;
        visit(desk::beginProc(p, "PR_HAI030_01"), QStringLiteral("ASALE_DATE"));
        run(p);
    }
    {
        StoredProc p;
        visit(desk::beginProc(p, "PR_HAI030_02"), QStringLiteral("ASALE_DATE"));
        // Empty for a unit that was never stored, since the grid rows are then cancelled as they
        // stand.
        p.setParam(QStringLiteral("APAY_NO"), row.value(colPayNo).trimmed());
        run(p);
    }
    {
        StoredProc p;
        ofBill(desk::beginProc(p, "PR_HZI010_04"));
        run(p);
    }
    {
        StoredProc p;
        visit(desk::beginProc(p, "PR_HZI010_07"), QStringLiteral("ATASK_DATE"));
        p.setParam(QStringLiteral("ARAISE_UPJANG_CODE"), kGolfUpjangCode);
        run(p);   // its AERROR_MSG is not read on a cancel
    }
    {
        StoredProc p;
        desk::beginProc(p, "PR_HZI010_06");
        p.setParam(QStringLiteral("ASALE_DATE"), WorkDate);
        p.setParam(QStringLiteral("AEVENT_NO"), wlbEventNo->text());
        run(p);
    }
    {
        StoredProc p;
        ofBill(desk::beginProc(p, "PR_HZI010_05"));
        run(p);
    }
    {
        StoredProc p;
        visit(desk::beginProc(p, "PR_HAI030_03"), QStringLiteral("ASALE_DATE"));
        run(p);
    }
}

namespace {

// The settlement's cash receipts of the visit offered for cancelling (its
// prepayment's stay); false while an amount is still issued (its box shown).
bool takeBackReceipts(TfrmHAI030& f, const QStringList& row)
{
    return TakeBackBillReceipts(f.WorkDate, lockerOf(row), seqOf(row), kSettlementBill, row.value(G::colComeName),
                                f.wlbComeCourse->text(), f.wlbComeTime->text());
}

// The bill's live card approvals taken back (BillCards.h); false, after
// its box naming the locker, while any is left.
bool takeBackCards(TfrmHAI030& f, const QStringList& row)
{
    return TakeBackBillCards(f.WorkDate, lockerOf(row), seqOf(row), kSettlementBill, row.value(G::colComeName));
}

// The rows of one settlement as the database holds them, on the grid or
// not: locker, name, sequence and pay number in their grid columns.
const char kSettlementVisitsSql[] =
    "SELECT LOCKER_NO, COME_NAME, CAST(LOCKER_SEQ AS TEXT), CAST(PAY_NO AS TEXT) FROM HA070MS"
    " WHERE SALE_DATE = :SALE_DATE AND PAY_NO = CAST(:PAY_NO AS BIGINT) ORDER BY LOCKER_NO, LOCKER_SEQ";

// Builds full-width rows but fills only the cells the cancel steps read; the amounts stay empty,
// so these rows must not be put on the grid. The pay number is cast to BIGINT in the query, so the
// caller passes a non-empty one.
TfrmHAI030::Rows settlementVisits(const QString& date, const QString& payNo)
{
    SqlQuery q;
    q.setSql(QString::fromLatin1(kSettlementVisitsSql));
    q.setParam(QStringLiteral("SALE_DATE"), date);
    q.setParam(QStringLiteral("PAY_NO"), payNo);
    TfrmHAI030::Rows out;
    for (const QStringList& v : desk::readAll(q)) {
        QStringList r(G::kGridColumns);
        r[G::colLockerNo] = v.value(0);
        r[G::colComeName] = v.value(1);
        r[G::colLockerSeq] = v.value(2);
        r[G::colPayNo] = v.value(3);
        r[G::colPayYn] = kPaid;
        out.append(r);
    }
    return out;
}

} // namespace

// With no number on the current row the first numbered row decides: for pay numbers "", "15", "16"
// and the first row current, the result is "15".
QString TfrmHAI030::CancelPayNo() const
{
    const Rows rows = GridRows();
    const int current = rgrGrid->currentRow();
    if (current >= 0 && current < rows.size() && !rows[current].value(colPayNo).trimmed().isEmpty())
        return rows[current].value(colPayNo).trimmed();
    for (const QStringList& r : rows)
        if (!r.value(colPayNo).trimmed().isEmpty())
            return r.value(colPayNo).trimmed();
    return QString();
}

void TfrmHAI030::bbtPayCancelClick()
{
    checkButton(bbtPayCancel);
    Rows rows = GridRows();
    if (rows.isEmpty())
        return;
    CancelKind = QStringLiteral("2");
    if (!MsgYesNo(kConfirmMsg))
        return;
    // one settlement as the database holds it: every visit stored under the
    // number, on the grid or not (a unit never stored: its rows)
    const QString payNo = CancelPayNo();
    if (!payNo.isEmpty())
        rows = settlementVisits(WorkDate, payNo);
    // Every receipt of every visit is dealt with before the first card approval, and both before
    // the transaction. One refusal ends the cancel with no settlement row touched.
    for (const QStringList& r : rows)
        if (!takeBackReceipts(*this, r))
            return;
    for (const QStringList& r : rows)
        if (!takeBackCards(*this, r))
            return;
    // All visits are cancelled in one transaction, so a failure at the third undoes the first two
    // as well. The exception then skips bbtCancelClick() below, and the unit stays on the screen.
    runSave(objectName(), [&] {
        for (const QStringList& r : rows)
            CancelSettlementRow(r);
    });
    // the marks go back, the grid is cleared, the screen is ready for a search
    bbtCancelClick();
}

void TfrmHAI030::rgrGridDblClick()
{
    // A double-click while the panel is open is ignored; otherwise it could change the mode under
    // a question already being asked.
    const int current = rgrGrid->currentRow();
    if (current < 0 || current >= rgrGrid->memModel()->rowCount() || panCancel->isVisible())
        return;
    const QStringList row = rgrGrid->memModel()->rowCells(current);
    // the edit mode turns off every control outside the working panel
    panCancel->setEnabled(true);
    bbt_Close2->setEnabled(true);
    bbtYesCancel->setEnabled(true);
    bbtNoCancel->setEnabled(true);
    // Keeps the current row fixed while the question is open: the button handlers look up
    // currentRow() again and must find the row that was double-clicked.
    rgrGrid->setEnabled(false);
    QPalette pal = panCancel->palette();
    if (row.value(colPayYn) == kPaid) {
        lbl_DcCancelGubun->setText(kLockerCancelMode);
        Panel2->setText(kLockerCancelQuestion);
        bbtYesCancel->setText(QStringLiteral("YES"));
        bbtNoCancel->setText(QStringLiteral("NO"));
        pal.setColor(QPalette::Window, fromTColor(clPurple));
        pal.setColor(QPalette::WindowText, Qt::white);
    } else {
        const bool discounted = row.value(colDcYn) == kPaid;
        lbl_DcCancelGubun->setText(kDiscountMode);
        Panel2->setText(kDiscountQuestion);
        bbtYesCancel->setText(QStringLiteral("할인적용"));
        bbtNoCancel->setText(QStringLiteral("적용취소"));
        // Exactly one of the two buttons is on, so a discount cannot be applied twice nor taken
        // off a row that has none.
        bbtYesCancel->setEnabled(!discounted);
        bbtNoCancel->setEnabled(discounted);
        pal.setColor(QPalette::Window, fromTColor(clMoneyGreen));
        pal.setColor(QPalette::WindowText, Qt::black);
    }
    // Without this a child widget does not paint its own Window colour, and the purple or green
    // that tells the two modes apart would not show.
    panCancel->setAutoFillBackground(true);
    panCancel->setPalette(pal);
    panCancel->raise();
    panCancel->show();
}

namespace {

// One PR_HAI030_08 call in its own transaction; false after its one box.
bool saveCardDiscount(TfrmHAI030& f, const QStringList& row, const QString& kind)
{
    bool callFailed = false;
    try {
        runSave(f.objectName(), [&] {
            try {
                StoredProc p;
                desk::beginProc(p, "PR_HAI030_08");
                p.setParam(QStringLiteral("ASALE_DATE"), f.mdtWorkDate->value().trimmed());
                p.setParam(QStringLiteral("ALOCKER_NO"), lockerOf(row));
                p.setParam(QStringLiteral("ALOCKER_SEQ"), seqOf(row));
                p.setParam(QStringLiteral("ACARD_DC"), kind);
                p.exec();
            } catch (const SilentAbort&) {
                // Passed on with callFailed still false, so the discount's box is not shown for
                // it.
                throw;
            } catch (const std::exception&) {
                // the discount's own box, after the rollback
                callFailed = true;
                // Throwing, rather than returning, makes runSave abandon the transaction; as a
                // SilentAbort it is caught below, where the single box is shown.
                throw SilentAbort();
            }
        });
    } catch (const SilentAbort&) {
        if (callFailed)
            MsgInfo(G::kDiscountFailedMsg);
        return false;
    }
    return true;
}

} // namespace

void TfrmHAI030::bbtYesCancelClick()
{
    checkButton(bbtYesCancel);
    // Enabled before the panel hides, because the Hide handling gives the focus back only to an
    // enabled grid.
    rgrGrid->setEnabled(true);
    panCancel->hide();
    const int current = rgrGrid->currentRow();
    Rows rows = GridRows();
    if (current < 0 || current >= rows.size())
        return;
    // A reference into the local copy `rows`: edits to it reach the screen only through
    // SetGridRows(), so each early return leaves the grid untouched.
    QStringList& row = rows[current];
    // The indexing below needs all 36 columns, up to the discount flag at 35, so a shorter row is
    // filled up with empty cells.
    while (row.size() < kGridColumns)
        row.append(QString());

    if (lbl_DcCancelGubun->text() == kLockerCancelMode) {
        CancelKind = QStringLiteral("3");
        if (!takeBackReceipts(*this, row) || !takeBackCards(*this, row))
            return;
        const QStringList cancelled = row;
        // Only this locker is cancelled. Unlike the whole-unit cancel, the screen then keeps the
        // unit loaded and shows the row as unpaid again.
        runSave(objectName(), [&] { CancelSettlementRow(cancelled); });
        // the cancel removed the discount line too
        if (row[colPayYn] == kPaid)
            row[colPayYn] = QStringLiteral("N");
        if (row[colDcYn] == kPaid) {
            row[colDcYn].clear();
            // The three amounts get the 8000 back: a rent of 12000 returns to 20000.
            shiftDiscountColumns(row, kCardDiscountAmt);
        }
        SetGridRows(rows);
        return;
    }

    if (!saveCardDiscount(*this, row, QStringLiteral("Y")))
        return;
    row[colDcYn] = kPaid;
    shiftDiscountColumns(row, -kCardDiscountAmt);
    SetGridRows(rows);
}

void TfrmHAI030::bbtNoCancelClick()
{
    checkButton(bbtNoCancel);
    rgrGrid->setEnabled(true);
    bbtNoCancel->setEnabled(true);
    panCancel->hide();
    // In the locker cancel this button just means no; only in discount mode does it go on to
    // remove the discount.
    if (lbl_DcCancelGubun->text() == kLockerCancelMode)
        return;
    const int current = rgrGrid->currentRow();
    Rows rows = GridRows();
    if (current < 0 || current >= rows.size())
        return;
    QStringList& row = rows[current];
    while (row.size() < kGridColumns)
        row.append(QString());
    if (!saveCardDiscount(*this, row, QStringLiteral("N")))
        return;
    row[colDcYn].clear();
    shiftDiscountColumns(row, kCardDiscountAmt);
    SetGridRows(rows);
}

// Closing can also write to the database: see the paid row handled below. Esc takes the same path,
// since the panel's key filter clicks this button.
void TfrmHAI030::bbt_Close2Click()
{
    checkButton(bbt_Close2);
    rgrGrid->setEnabled(true);
    panCancel->hide();
    const int current = rgrGrid->currentRow();
    Rows rows = GridRows();
    if (current < 0 || current >= rows.size())
        return;
    QStringList& row = rows[current];
    while (row.size() < kGridColumns)
        row.append(QString());
    // a discount a merge carried onto the paying row, recorded on its visit
    if (row[colPayYn] != kPaid || row[colDcYn] == kPaid || wholeWon(row[colPayRentAmt]) != -kCardDiscountAmt)
        return;
    if (!saveCardDiscount(*this, row, QStringLiteral("E")))
        return;
    // Only the flag is set. The -8000 is already in the amounts, so shifting the columns here
    // would count the discount twice.
    row[colDcYn] = kPaid;
    SetGridRows(rows);
}
