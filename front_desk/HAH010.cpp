/*
 * Shows a locker board for one sex in four lists and lets the clerk take a vacant locker for a
 * check-in or change a locker's state by hand. The chosen list picks the query, the search fills
 * the grid, and the double-click, Enter and menu handlers act on the grid's current row. Since
 * other desks may change the same lockers, a change reads the state afresh and then updates from
 * that expected state, trusting the update's answer over the list on screen. A check-in uses the
 * board through ChooseLockerOnBoard, which hands back a number only once the locker has been
 * taken.
 */
#include "HAH010.h"
#include "HAH010Sql.h"

#include "Errors.h"
#include "FormSupport.h"
#include "GolfLockers.h"
#include "GolfQueries.h"
#include "Interaction.h"
#include "Messages.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "ui_HAH010.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>

#include <utility>

namespace {

// Locker ranges by sex, compared as texts; from "400" on for both.
const QString kWomenRange = QStringLiteral(
    "(A.LOCKER_NO <= '100' OR A.LOCKER_NO >= '400')");
// The comparison is by text, so it relies on numbers padded to three digits: '099' sorts below
// '100', but an unpadded '99' would sort after '400' and land in both ranges.
const QString kMenRange = QStringLiteral(
    "(A.LOCKER_NO BETWEEN '101' AND '352' OR A.LOCKER_NO >= '400')");

// Lists 0 and 1: lockers neither locked nor out of order, without (0) or
// with (1) an unpaid visit of the board's date. %1 is the range above.
const QString kVacantSql = QStringLiteral(
    "SELECT A.DIVIDE_CODE, A.LOCKER_NO, '' AS REMARK, '' AS U_EMP_NO"
    "  FROM HA200MS A"
    "  LEFT OUTER JOIN (SELECT DISTINCT LOCKER_NO FROM HA010MS"
    "                    WHERE SALE_DATE = :SALEDATE AND PAY_YN = 'N') V"
    "    ON V.LOCKER_NO = A.LOCKER_NO"
    " WHERE %1"
    "   AND A.LOCKER_STAT NOT IN ('M', 'O')"
    "   AND V.LOCKER_NO IS NULL"
    " ORDER BY A.DISPLAY_SEQ, A.LOCKER_NO");
// What puts a locker in this list is an unpaid visit on the board's date, not a state of its own.
// DISTINCT keeps a locker with two unpaid visits on a single row.
const QString kInUseSql = QStringLiteral(
    "SELECT A.DIVIDE_CODE, A.LOCKER_NO, '' AS REMARK, '' AS U_EMP_NO"
    "  FROM HA200MS A"
    "  LEFT OUTER JOIN (SELECT DISTINCT LOCKER_NO FROM HA010MS"
    "                    WHERE SALE_DATE = :SALEDATE AND PAY_YN = 'N') V"
    "    ON V.LOCKER_NO = A.LOCKER_NO"
    " WHERE %1"
    "   AND A.LOCKER_STAT NOT IN ('M', 'O')"
    "   AND V.LOCKER_NO IS NOT NULL"
    " ORDER BY A.DISPLAY_SEQ, A.LOCKER_NO");
// Lists 2 and 3: the lockers in one state, with their last change.
const QString kMarkedSql = QStringLiteral(
    "SELECT A.DIVIDE_CODE, A.LOCKER_NO, A.U_DATE AS REMARK, A.U_EMP_NO"
    "  FROM HA200MS A"
    " WHERE %1"
    "   AND A.LOCKER_STAT = 'M'"
    " ORDER BY A.DISPLAY_SEQ, A.LOCKER_NO");
// Like the marked list, this has no SALEDATE parameter: the state holds whatever the day. The
// search therefore asks for the parameter before setting it.
const QString kOutOfOrderSql = QStringLiteral(
    "SELECT A.DIVIDE_CODE, A.LOCKER_NO, A.U_DATE AS REMARK, A.U_EMP_NO"
    "  FROM HA200MS A"
    " WHERE %1"
    "   AND A.LOCKER_STAT = 'O'"
    " ORDER BY A.DISPLAY_SEQ, A.LOCKER_NO");

} // namespace

// An index outside the named lists, such as the -1 of a button group with nothing checked, falls
// to the vacant list.
QString hah010sql::listSql(int list, bool women)
{
    const QString& range = women ? kWomenRange : kMenRange;
    switch (list) {
    case TfrmHAH010::ListInUse: return kInUseSql.arg(range);
    case TfrmHAH010::ListMarked: return kMarkedSql.arg(range);
    case TfrmHAH010::ListOutOfOrder: return kOutOfOrderSql.arg(range);
    default: return kVacantSql.arg(range);
    }
}

namespace {

// These are positions in the grid's column list set up in the constructor, and the cell reads
// depend on them; reorder both together.
enum Col { ColDivide, ColLocker, ColRemark, ColEmp };

const QString kWomen = QStringLiteral("여");
const QString kAutomaticEmp = QStringLiteral("SYS");

const QString kShowMessage = QStringLiteral("락카 상태변경은 마우스 우측메뉴로 변경하세요");
const QString kChangeFailed = QStringLiteral("상태변경으로 락카를 다시 선택 하십시오.");
// the freeing of an out-of-order locker words it without the blank
const QString kChangeFailedO = QStringLiteral("상태변경으로 락카를 다시 선택하십시오.");

// Being a local static, the probe is built on first use and does not depend on the order in which
// files initialise their globals. It starts empty.
LockerChangeProbe& changeProbe()
{
    static LockerChangeProbe probe;
    return probe;
}

// Runs between reading a locker's state and updating it, so an installed callback can change the
// locker in just the gap where another desk could. Without a callback it does nothing.
void probe(const QString& lockerNo, const QString& stateRead)
{
    if (changeProbe())
        changeProbe()(lockerNo, stateRead);
}

QString questionHead(const QString& lockerNo)
{
    return QStringLiteral("락커 ") + lockerNo + QStringLiteral("\r\r");
}

} // namespace

// Returns the probe that was set before, so a caller can put it back afterwards; an empty one
// switches probing off.
LockerChangeProbe SetLockerChangeProbe(LockerChangeProbe p)
{
    return std::exchange(changeProbe(), std::move(p));
}

QString LockerNotVacantText(const QString& lockerNo, const QString& state)
{
    return QStringLiteral("락카번호 ") + lockerNo + QStringLiteral("\r\r") + QStringLiteral("공실이 아닙니다(") + state
           + QStringLiteral("). 다른 락카를 선택해주세요.");
}

// Takes the new locker first and gives up the old one only afterwards, so a refusal leaves the
// visit with the locker it had. The state just read, vacant or in use, is handed to the update as
// the one it must start from.
bool TakeLockerForCheckIn(const QString& lockerNo, const QString& currentLockerNo, const QString& boardDate)
{
    const QString read = GetLockerStat(lockerNo);
    // an "I" locker is vacant only while none of the day's visits on it is unpaid
    const bool takeable = read == QLatin1String(kLockerVacant)
                          || (read == QLatin1String(kLockerInUse) && IsLockerFree(boardDate, lockerNo));
    bool taken = false;
    if (takeable) {
        probe(lockerNo, read);
        // the update's own answer: a read-back cannot tell this desk's "M" from another's
        taken = SetLockerStat(lockerNo, read, QLatin1String(kLockerMarked), true);
    }
    if (!taken) {
        // The state is read again for the message, since it may have changed after the first read;
        // the clerk sees the one that holds now.
        MsgAlert(LockerNotVacantText(lockerNo, GetLockerStat(lockerNo)));
        return false;
    }
    // Choosing the same locker again must not release it: with "105" as both numbers, freeing the
    // old one would undo the mark just set. An empty current number means there is none to give
    // up.
    if (!currentLockerNo.isEmpty() && currentLockerNo != lockerNo)
        SetLockerStat(currentLockerNo, QLatin1String(kLockerMarked), QLatin1String(kLockerVacant), true);
    return true;
}

// Runs the board as a modal dialog. The output number is written only on success, so after false
// the caller still has its earlier value.
bool ChooseLockerOnBoard(const QString& currentLockerNo, const QString& boardDate, const QString& sexName,
                         QString& chosenLockerNo)
{
    std::unique_ptr<TfrmHAH010> board(createForm<TfrmHAH010>());
    board->CurrentLockerNo = currentLockerNo;
    board->BoardDate = boardDate;
    board->SexName = sexName;
    if (board->showModal() != QDialog::Accepted || board->ChosenLockerNo.isEmpty())
        return false;
    chosenLockerNo = board->ChosenLockerNo;
    return true;
}

// ---- the board -------------------------------------------------------------

TfrmHAH010::TfrmHAH010(QWidget* parent) : TfrmZZI080(parent), ui(std::make_unique<Ui::frmHAH010>())
{
    ui->setupUi(this);
    lblF5 = ui->lblF5;
    edtLockerNo_1 = ui->edtLockerNo_1;
    rgGubun = ui->rgGubun;
    rgGubunButtons = new QButtonGroup(this);
    rgGubunButtons->addButton(ui->rgGubun_0, ListVacant);
    rgGubunButtons->addButton(ui->rgGubun_1, ListInUse);
    rgGubunButtons->addButton(ui->rgGubun_2, ListMarked);
    rgGubunButtons->addButton(ui->rgGubun_3, ListOutOfOrder);
    ui->rgGubun_0->setChecked(true);
    // The idClicked signal comes from a click and not from setChecked, so setListIndex changes the
    // list without starting a search.
    connect(rgGubunButtons, &QButtonGroup::idClicked, this, [this] { guard([this] { rgGubunClick(); }); });

    rgrGrid->setColumns({
        {QStringLiteral("DIVIDE_CODE"), QString(), 50, Qt::AlignCenter, ReadOnly},
        {QStringLiteral("LOCKER_NO"), QStringLiteral("락카번호"), 100, Qt::AlignCenter, ReadOnly},
        // the time of the lock or the fault, as the clerk reads a time
        ColumnSpec{QStringLiteral("REMARK"), QStringLiteral("참고사항"), 300, Qt::AlignCenter, ReadOnly}.withMask(
            QStringLiteral("9999-99-99 99:99:99;0; ")),
        ColumnSpec::hiddenColumn(QStringLiteral("U_EMP_NO")),
    });
    rgrGrid->setEditing(false);
    rgrGrid->setAllowInsert(false);
    rgrGrid->setAllowDelete(false);
    rgrGrid->setHighlightCurrentRow(true);
    connect(rgrGrid, &QAbstractItemView::doubleClicked, this, [this] { guard([this] { rgrGridDblClick(); }); });

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    auto item = [this](const QString& name, const QString& caption, void (TfrmHAH010::*handler)()) {
        QAction* a = PopupMenu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, handler] { guard([this, handler] { (this->*handler)(); }); });
        return a;
    };
    Menu_V = item(QStringLiteral("Menu_V"), QStringLiteral("(V) 공실 변경"), &TfrmHAH010::Menu_VClick);
    Menu_M = item(QStringLiteral("Menu_M"), QStringLiteral("(M) 등록중 변경"), &TfrmHAH010::Menu_MClick);
    Menu_O = item(QStringLiteral("Menu_O"), QStringLiteral("(O) 고장 변경"), &TfrmHAH010::Menu_OClick);
    Menu_I = PopupMenu->addAction(QStringLiteral("(I) 재실 변경"));
    Menu_I->setObjectName(QStringLiteral("Menu_I"));
    Menu_I->setVisible(false);
    rgrGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rgrGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        guard([&] {
            // The row under the pointer becomes current before the menu opens, because the menu
            // handlers act on the current row and not on the mouse position. A click below the
            // last row leaves the current row as it was.
            const QModelIndex at = rgrGrid->indexAt(pos);
            if (at.isValid())
                rgrGrid->setCurrentRow(at.row());
            if (PopupMenuPopup())
                PopupMenu->popup(rgrGrid->viewport()->mapToGlobal(pos));
        });
    });
}

TfrmHAH010::~TfrmHAH010() = default;

void TfrmHAH010::formCreate()
{
    TfrmZZI080::formCreate();
    // only close and cancel on the bar
    for (QWidget* w : {static_cast<QWidget*>(bbtSave), static_cast<QWidget*>(bbtAdd),
                       static_cast<QWidget*>(bbtDelete), static_cast<QWidget*>(sbtFirst),
                       static_cast<QWidget*>(sbtPrior), static_cast<QWidget*>(sbtNext),
                       static_cast<QWidget*>(sbtLast)})
        w->hide();
    // the form sees its keys first
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Gives -1 when no button is checked; the ids are the list constants assigned in the constructor.
int TfrmHAH010::ListIndex() const
{
    return rgGubunButtons->checkedId();
}

void TfrmHAH010::setListIndex(int list)
{
    if (QAbstractButton* b = rgGubunButtons->button(list))
        b->setChecked(true);
}

// The empty text stands for no usable row, and the handlers that change a locker stop on it.
QString TfrmHAH010::CurrentRowLocker() const
{
    const MemGridModel* m = rgrGrid->memModel();
    const int row = rgrGrid->currentRow();
    if (!m || row < 0 || row >= m->rowCount())
        return QString();
    return m->cell(row, ColLocker).trimmed();
}

void TfrmHAH010::showEvent(QShowEvent* e)
{
    TfrmZZI080::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They and later shows must not reset the list and clear the chosen number.
    if (m_shown || e->spontaneous())
        return;
    m_shown = true;
    guard([this] { FormShow(); });
}

void TfrmHAH010::FormShow()
{
    // The list is set before the search because the search reads it to choose its query, and
    // setting it starts no search by itself.
    setListIndex(ListVacant);
    ChosenLockerNo.clear();
    bbtSearchClick();
    SetStatusMsg(kShowMessage);
    edtLockerNo_1->setFocus();
}

bool TfrmHAH010::eventFilter(QObject* watched, QEvent* e)
{
    // an open popup menu takes its own keys: Esc closes the menu, not the board
    if (e->type() == QEvent::KeyPress && !qobject_cast<QMenu*>(watched)) {
        auto* key = static_cast<QKeyEvent*>(e);
        bool used = false;
        // The form's own keys are tried first, and the locker field gets only what they leave. A
        // used key is stopped here, so it reaches neither the widget nor the base filter.
        guard([&] {
            used = FormKeyDown(key) || (watched == edtLockerNo_1 && edtLockerNo_1KeyDown(key));
        });
        if (used)
            return true;
    }
    return TfrmZZI080::eventFilter(watched, e);
}

bool TfrmHAH010::FormKeyDown(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_F5:
        if (edtLockerNo_1->isEnabled())
            edtLockerNo_1->setFocus();
        // F5 counts as used even when the field is disabled, so it does not go on to the focused
        // widget.
        return true;
    case Qt::Key_Escape:
    case Qt::Key_F12:
        setModalResult(QDialog::Rejected);
        close();
        return true;
    default:
        return false;
    }
}

// The query text and its date must be in place before the base's search is called. The sex decides
// both the window title and the locker range; a name other than the women's one is treated as men.
void TfrmHAH010::bbtSearchClick()
{
    setWindowTitle(SexName == kWomen ? QStringLiteral("여자") : QStringLiteral("남자"));
    qryQuery.setSql(hah010sql::listSql(ListIndex(), SexName == kWomen));
    if (qryQuery.hasParam(QStringLiteral("SALEDATE")))
        qryQuery.setParam(QStringLiteral("SALEDATE"), BoardDate);
    TfrmZZI080::bbtSearchClick();
    // the search stays at hand while the list is shown
    panSearch->setEnabled(true);
    // Each child is enabled by itself because a widget that was disabled explicitly stays so when
    // its parent is enabled.
    for (QWidget* w : panSearch->findChildren<QWidget*>())
        w->setEnabled(true);
}

void TfrmHAH010::rgGubunClick()
{
    edtLockerNo_1->clear();
    // isHidden tells whether the button itself was hidden. Unlike isVisible, it does not turn the
    // search away merely because the form is not on screen yet.
    if (!bbtSearch->isHidden())
        bbtSearchClick();
}

bool TfrmHAH010::edtLockerNo_1KeyDown(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    FindLockerNo();
    return true;
}

void TfrmHAH010::FindLockerNo()
{
    // Pads the typed number to the three digits of the list: "7" becomes "007" and "105" stays.
    // Empty or non-numeric text converts to 0 and so looks for "000". When no row matches, the
    // current row and the focus stay where they are.
    const QString number = QString::asprintf("%.3d", edtLockerNo_1->text().trimmed().toInt());
    const MemGridModel* m = rgrGrid->memModel();
    for (int row = 0; m && row < m->rowCount(); ++row) {
        if (m->cell(row, ColLocker) != number)
            continue;
        rgrGrid->setCurrentRow(row);
        rgrGrid->scrollTo(m->index(row, ColLocker));
        rgrGrid->setFocus();
        return;
    }
}

void TfrmHAH010::rgrGridDblClick()
{
    // Only the vacant list offers a locker to take; in the others a double-click or Enter does
    // nothing.
    if (ListIndex() != ListVacant)
        return;
    const QString locker = CurrentRowLocker();
    if (locker.isEmpty())
        return;
    // Cleared before the question, so a refusal or a failed take leaves no number from an earlier
    // attempt.
    ChosenLockerNo.clear();
    if (!MsgConfirmDlg(questionHead(locker) + QStringLiteral("등록중(Lock) 선택하시겠습니까?")))
        return;
    if (!TakeLockerForCheckIn(locker, CurrentLockerNo, BoardDate)) {
        // The list was out of date, so it is read again and the board stays open for another
        // choice.
        bbtSearchClick();
        return;
    }
    // Set only after the locker is taken and before closing: ChooseLockerOnBoard needs both the
    // accepted result and a number.
    ChosenLockerNo = locker;
    setModalResult(QDialog::Accepted);
    close();
}

bool TfrmHAH010::GridKeyDown(RgGrid* grid, QKeyEvent* e)
{
    if (grid == rgrGrid && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        rgrGridDblClick();
        return true;
    }
    // no block copy on a list that is never edited
    return rgrGridKeyPress(e);
}

// No key release is handled here.
bool TfrmHAH010::GridKeyUp(RgGrid*, QKeyEvent*)
{
    return false;
}

bool TfrmHAH010::rgrGridKeyPress(QKeyEvent* e)
{
    // typed characters are swallowed; moving keys pass
    return !e->text().isEmpty() && e->text().at(0).isPrint();
}

// The column plays no part in the choice, so a row has one text colour throughout. The base runs
// first because the colour set here replaces the one it gave.
void TfrmHAH010::GridDrawCell(RgGrid* grid, int row, int column, bool current, QColor& foreground,
                              QColor& background)
{
    TfrmZZI080::GridDrawCell(grid, row, column, current, foreground, background);
    // the current row keeps the highlight's colours: grey on blue can't be read
    if (grid != rgrGrid || ListIndex() != ListMarked || (current && rgrGrid->highlightCurrentRow()))
        return;
    const MemGridModel* m = rgrGrid->memModel();
    if (!m || row < 0 || row >= m->rowCount())
        return;
    // automatic locks (a desk's check-in under way) in grey
    foreground = m->cell(row, ColEmp) == kAutomaticEmp ? QColor(128, 128, 128) : QColor(Qt::black);
}

// Sets which entries suit the current list and tells whether there is one to show; the caller
// opens no menu on false. An empty list offers nothing.
bool TfrmHAH010::PopupMenuPopup()
{
    const bool rows = rgrGrid->model() && rgrGrid->model()->rowCount() > 0;
    const int list = ListIndex();
    Menu_M->setVisible(rows && list == ListVacant);
    Menu_O->setVisible(rows && list == ListVacant);
    Menu_V->setVisible(rows && (list == ListMarked || list == ListOutOfOrder));
    Menu_I->setVisible(false);
    return Menu_M->isVisible() || Menu_O->isVisible() || Menu_V->isVisible();
}

// Shared by the three menu commands. The state is read only after the clerk has answered, since
// the question may stand open while another desk works. If that state is not the expected one, no
// update is tried; that case and a failed update both show the failure text and reload the list.
void TfrmHAH010::changeState(const QString& question, const QString& expected, const QString& newStat,
                             const QString& failureText)
{
    const QString locker = CurrentRowLocker();
    if (locker.isEmpty())
        return;
    if (!MsgConfirmDlg(question))
        return;
    bool changed = false;
    const QString read = GetLockerStat(locker);
    if (read == expected) {
        probe(locker, read);
        changed = SetLockerStat(locker, expected, newStat, false);
    }
    if (!changed) {
        MsgAlert(failureText);
        bbtSearchClick();
        return;
    }
    // After the change the locker no longer belongs to the list shown, so its row is dropped
    // without running the query again.
    rgrGrid->memModel()->removeRow(rgrGrid->currentRow());
}

void TfrmHAH010::Menu_MClick()
{
    const QString locker = CurrentRowLocker();
    changeState(questionHead(locker) + QStringLiteral("등록중(락)으로 변경하시겠습니까?"), QLatin1String(kLockerVacant),
                QLatin1String(kLockerMarked), kChangeFailed);
}

void TfrmHAH010::Menu_OClick()
{
    const QString locker = CurrentRowLocker();
    changeState(questionHead(locker) + QStringLiteral("고장으로 변경하시겠습니까?"), QLatin1String(kLockerVacant),
                QLatin1String(kLockerOutOfOrder), kChangeFailed);
}

void TfrmHAH010::Menu_VClick()
{
    const QString locker = CurrentRowLocker();
    // The list shown decides which state the locker must still be in: out of order here, marked
    // further down. The vacant and in-use lists free nothing.
    if (ListIndex() == ListOutOfOrder) {
        changeState(questionHead(locker) + QStringLiteral("공실로 변경하시겠습니까?"), QLatin1String(kLockerOutOfOrder),
                    QLatin1String(kLockerVacant), kChangeFailedO);
        return;
    }
    if (ListIndex() != ListMarked)
        return;
    const int row = rgrGrid->currentRow();
    // An automatic lock may belong to a check-in still under way, so the question opens with an
    // extra notice. The employee cell is read only when there is a current row.
    const bool automatic = row >= 0 && rgrGrid->memModel()->cell(row, ColEmp) == kAutomaticEmp;
    const QString question = questionHead(locker) + QStringLiteral("공실로 강제 변경하시겠습니까?");
    changeState(automatic ? QStringLiteral("등록중(자동락) ") + question : question, QLatin1String(kLockerMarked),
                QLatin1String(kLockerVacant), kChangeFailed);
}
