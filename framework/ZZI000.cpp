/*
 * Gives a screen its button bar, status panels, focus colours, Enter navigation and closing rules,
 * whether it stands alone or is hosted in the main window. adoptUi() sets panMain and has to run
 * before formCreate(), which fills the panels, reads the role and installs the event filter on the
 * fields. From then on eventFilter() handles focus and Enter. Closing goes through closeEvent() to
 * FormCloseQuery(), which closes the queries in m_queries; a hosted screen then refuses the close
 * event and asks the main window to remove it.
 */
#include "ZZI000.h"
#include "Errors.h"
#include "ButtonKeys.h"
#include "FocusKeeper.h"
#include "FormSupport.h"
#include "HotkeyMenu.h"
#include "IniFile.h"
#include "Interaction.h"
#include "Messages.h"
#include "Runtime.h"
#include "SimKeys.h"
#include "WinMsg.h"
#include "ui_ZZI000.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>

const QColor TfrmZZI000::clInfoBk = QColor(255, 255, 225);

TfrmZZI000::TfrmZZI000(QWidget* parent) : QWidget(parent), qryQuery(nullptr), ui(std::make_unique<Ui::frmZZI000>())
{
    ui->setupUi(this);
    setObjectName(QString());   // the most derived form names itself
    panButtons = ui->panButtons;
    stbMessage = ui->stbMessage;
    bbtClose = ui->bbtClose;
    bbtClose->setAutoDefault(false);
    popHotkey = new HotkeyMenu(this);
    keepFocusInForm(this);
    pressFocusedButtonOnEnter();
    registerQuery(&qryQuery);
    onClick(bbtClose, [this] { bbtCloseClick(); });
}

TfrmZZI000::~TfrmZZI000() = default;

QVBoxLayout* TfrmZZI000::rootLayout() const { return ui->layRoot; }
QHBoxLayout* TfrmZZI000::buttonLayout() const { return ui->layButtons; }

QLabel* TfrmZZI000::panel(int i) const
{
    switch (i) {
    case 0: return ui->stbPanel0;
    case 1: return ui->stbPanel1;
    case 2: return ui->stbPanel2;
    // Any index other than 0 to 2 lands here, so statusPanel(7) reads panel 3.
    default: return ui->stbPanel3;
    }
}

void TfrmZZI000::onClick(QAbstractButton* button, std::function<void()> handler)
{
    connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { guard(handler); });
}

void TfrmZZI000::addBarButton(QWidget* button)
{
    // Left of the spacer: the screen's own buttons first, then the bases'.
    button->setParent(panButtons);
    ui->layButtons->insertWidget(m_barButtons++, button);
    if (auto* pb = qobject_cast<QPushButton*>(button))
        pb->setAutoDefault(false);
}

void TfrmZZI000::adoptUi()
{
    panMain = adoptPanel(this, QStringLiteral("panMain"));
    ui->layRoot->insertWidget(0, panMain, 1);
    adoptExtraButtons(this, [this](QWidget* w) { addBarButton(w); });
}

QFrame* TfrmZZI000::adoptSearchPanel(QPushButton* searchButton)
{
    QFrame* pan = ::adoptSearchPanel(this, searchButton);
    // Index 0 puts the panel above panMain only when adoptUi() has already inserted that one.
    ui->layRoot->insertWidget(0, pan);
    return pan;
}

void TfrmZZI000::formCreate()
{
    applyPixelSizes(this);
    if (windowTitle().isEmpty())
        setWindowTitle(objectName());
    panel(0)->setText(programCode());
    panel(2)->setText(QStringLiteral("사용자 : ") + gEmpName);
    readRole();
    installBaseFilter(panMain);
    // Comes after the panel texts are set, since the widths are measured from them.
    FormResize();
}

void TfrmZZI000::readRole()
{
    const IniFile ini(gExePath + programBaseName() + QStringLiteral(".ini"));
    // A missing type reads as 0, which leaves the role globals unchanged and panel 3 empty.
    const int type = ini.readInteger(QStringLiteral("Role"), QStringLiteral("Type"), 0);
    const QString code = ini.readString(QStringLiteral("Role"), QStringLiteral("Code"));
    const QString name = ini.readString(QStringLiteral("Role"), QStringLiteral("Name"));
    QString prefix;
    switch (type) {
    case 1: gBizCode = code; gBizName = name; prefix = QStringLiteral("사업장 - "); break;
    case 2: gTeamCode = code; gTeamName = name; prefix = QStringLiteral("팀 - "); break;
    case 3: gUpjangCode = code; gUpjangName = name; prefix = QStringLiteral("영업장 - "); break;
    default: break;
    }
    // Type 2 with the name X shows "팀 - X"; with no name the panel stays empty although the code
    // was stored.
    panel(3)->setText(!prefix.isEmpty() && !name.isEmpty() ? prefix + name : QString());
}

void TfrmZZI000::FormResize()
{
    const QFontMetrics fm(font());
    // A text 60 pixels wide gets a panel of 80; an empty one shrinks to 0.
    auto fit = [&](QLabel* l) { l->setFixedWidth(l->text().isEmpty() ? 0 : fm.horizontalAdvance(l->text()) + 20); };
    fit(panel(0));
    fit(panel(2));
    fit(panel(3));
    panel(3)->setVisible(!panel(3)->text().isEmpty());
}

void TfrmZZI000::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    guard([this] { FormResize(); });
}

void TfrmZZI000::SetStatusMsg(const QString& text)
{
    QLabel* p = panel(1);
    if (p->text() == text)
        return;
    p->setText(text);
    p->repaint();   // visible before a long operation that follows
}

QString TfrmZZI000::statusMsg() const
{
    return panel(1)->text();
}

QString TfrmZZI000::statusPanel(int i) const
{
    return panel(i)->text();
}

bool TfrmZZI000::event(QEvent* e)
{
    if (WinMsgEvent::isWinMsg(e)) {
        auto* m = static_cast<WinMsgEvent*>(e);
        if (m->id() == WM_SCREEN_RESIZE) {
            resize(int(m->wParam()), int(m->lParam()));
            return true;
        }
    }
    return QWidget::event(e);
}

void TfrmZZI000::FormCloseQuery(bool& canClose)
{
    // The question appears only when there are unsaved changes; a refusal returns before the
    // queries are closed, so the screen keeps its data open.
    if (HasUnsavedChanges() && !MsgConfirm(QStringLiteral("변경된 자료가 있습니다.\r정말 종료하시겠습니까?"))) {
        canClose = false;
        return;
    }
    for (SqlQuery* q : std::as_const(m_queries))
        q->close();
    if (!isHosted()) {
        canClose = true;
        return;
    }
    // The main window removes the tab and frees the screen with it later;
    // nothing may touch the screen after this message.
    canClose = false;
    sendWinMsg(window(), WM_SCREEN_CLOSE);
}

void TfrmZZI000::closeEvent(QCloseEvent* e)
{
    // Stays false unless FormCloseQuery() gets as far as allowing the close, so a failure on the
    // way keeps the form open.
    bool canClose = false;
    guard([&] { FormCloseQuery(canClose); });
    if (!canClose) {
        e->ignore();
        return;
    }
    e->accept();
    emit modalFinished(m_modalResult);
}

void TfrmZZI000::bbtCloseClick()
{
    checkButton(bbtClose);
    SetStatusMsg(QString());
    if (!isHosted()) {
        close();
        return;
    }
    // Same as F12 on the main window: close the active screen.
    QMetaObject::invokeMethod(window(), "mmuMenuWindowCloseClick", Qt::DirectConnection);
}

int TfrmZZI000::showModal()
{
    // Clears the result of an earlier run, which closeEvent() would otherwise report again.
    m_modalResult = 0;
    return interaction().execModalScreen(*this);
}

void TfrmZZI000::setModalResult(int result)
{
    m_modalResult = result;
    emit modalFinished(result);
}

void TfrmZZI000::ColorFocus(QWidget* control, const QColor& color)
{
    if (!control)
        return;
    // Read-only fields show grey whatever colour is asked for, on entering and on leaving alike;
    // controls of other kinds are left untouched.
    bool readOnly = false;
    if (auto* le = qobject_cast<QLineEdit*>(control))
        readOnly = le->isReadOnly();
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(control))
        readOnly = pe->isReadOnly();
    else if (auto* te = qobject_cast<QTextEdit*>(control))
        readOnly = te->isReadOnly();
    else if (auto* sb = qobject_cast<QAbstractSpinBox*>(control))
        readOnly = sb->isReadOnly();
    else if (!qobject_cast<QComboBox*>(control))
        return;
    QPalette p = control->palette();
    p.setColor(QPalette::Base, readOnly ? QColor(Qt::gray) : color);
    // A plain combo is painted as a button, and the style pales a face's
    // colour: a deeper tone of it shows as clearly as an edit's field.
    // White is no focus colour there: the style's own face.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Taken from the application's palette, because the combo's own may still hold the focus
        // colour.
        QColor face = QApplication::palette(combo).color(QPalette::Button);
        // For clInfoBk the saturation of 30 becomes 30 * 5 / 2 = 75, with hue 60 and value 255
        // kept, which gives about (255, 255, 180). min() holds stronger colours at the limit of
        // 255.
        if (color != QColor(Qt::white))
            face = QColor::fromHsv(color.hsvHue(), std::min(255, color.hsvSaturation() * 5 / 2), color.value());
        p.setColor(QPalette::Button, face);
    }
    control->setPalette(p);
}

namespace {
const char* const kEnteredColour = "golfEnteredColour";

QColor shownColour(const QWidget* control)
{
    // A combo that cannot be edited shows its colour in the Button role, the other fields in Base,
    // matching what ColorFocus() sets.
    auto* combo = qobject_cast<const QComboBox*>(control);
    return control->palette().color(combo && !combo->isEditable() ? QPalette::Button : QPalette::Base);
}
} // namespace

void TfrmZZI000::focusEntered(QWidget* control)
{
    control->setProperty(kEnteredColour, shownColour(control));
}

// Whitens a field only if its colour is still that of entering. An edtExit() override that paints
// nothing leaves (255, 255, 225) in place, equal to the stored value, so it is reset; one that
// paints red differs, so the red stays.
void TfrmZZI000::focusLeft(QWidget* control)
{
    const QVariant entered = control->property(kEnteredColour);
    // Cleared at once, so a second focus-out without a focus-in changes nothing.
    control->setProperty(kEnteredColour, QVariant());
    if (entered.isValid() && shownColour(control) == entered.value<QColor>())
        ColorFocus(control, Qt::white);
}

void TfrmZZI000::edtEnter(QWidget* control)
{
    ColorFocus(control, clInfoBk);
}

void TfrmZZI000::edtExit(QWidget* control)
{
    ColorFocus(control, Qt::white);
}

namespace {
// Enter has to start a new line in these fields, so it must not move the focus.
bool isMultiLine(QWidget* w)
{
    return qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}
} // namespace

void TfrmZZI000::installBaseFilter(QWidget* container)
{
    if (!container)
        return;
    QList<QWidget*> all = container->findChildren<QWidget*>();
    all.prepend(container);
    for (QWidget* w : all) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (!isEditLike(w) || w->property("noBaseFilter").toBool())
            continue;
        w->installEventFilter(this);
    }
}

// Returns whether Enter was used up. With the tab order edit A, button X, edit B, next starts as
// X, the loop steps on to B, and B gets the focus. With bbtSearch in place of X the loop is not
// entered and the button is clicked instead, with no focus set here.
bool TfrmZZI000::enterMovesOn(QWidget* from)
{
    QWidget* next = nextTabStop(from);
    if (!next)
        return false;
    // Enter goes to the next field: buttons on the way are Tab's stops only,
    // except the search button, which Enter presses
    for (QWidget* after = next; qobject_cast<QAbstractButton*>(after) && after->objectName() != QLatin1String("bbtSearch");) {
        after = nextTabStop(after);
        // Ends the walk at the end of the chain or after a full circle; next then keeps the first
        // button, which receives the focus.
        if (!after || after == from || after == next)
            break;
        if (!qobject_cast<QAbstractButton*>(after) || after->objectName() == QLatin1String("bbtSearch")) {
            next = after;
            break;
        }
    }
    if (next->objectName() == QLatin1String("bbtSearch")) {
        if (auto* b = qobject_cast<QAbstractButton*>(next)) {
            b->click();
            return true;
        }
    }
    next->setFocus(Qt::TabFocusReason);
    return true;
}

bool TfrmZZI000::eventFilter(QObject* watched, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w) {
        switch (e->type()) {
        case QEvent::FocusIn:
            guard([&] { edtEnter(w); });
            focusEntered(w);
            break;
        case QEvent::FocusOut:
            guard([&] { edtExit(w); });
            focusLeft(w);
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // Shift+Enter, and Enter in a multi-line field, go on to the control.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier
                && !isMultiLine(w)) {
                bool moved = false;
                guard([&] { moved = enterMovesOn(w); });
                if (moved)
                    return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}
