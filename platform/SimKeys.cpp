/*
 * Plays key presses into widgets and moves the focus as Tab would. Key events go out through
 * sendEvent, so the handlers for press and release have both run when simulateKeyPress() returns.
 * The focus functions send no key: they walk Qt's focus chain and set the focus directly.
 */
#include "SimKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// The text a real key press of this key would carry.
QString keyText(Qt::Key key, Qt::KeyboardModifiers mods)
{
    // With one of these modifiers the event carries no text, so a widget that inserts the event's
    // text has nothing to insert.
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QString();
    switch (key) {
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        break;
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        QChar c(static_cast<char16_t>(key));
        // Qt's letter keys have the upper-case codes, so Key_A gives "a" without Shift and "A"
        // with it. Other characters ignore Shift: Key_1 stays "1".
        if (key >= Qt::Key_A && key <= Qt::Key_Z && !(mods & Qt::ShiftModifier))
            c = c.toLower();
        return QString(c);
    }
    return QString();
}

} // namespace

void simulateKeyPress(Qt::Key key, Qt::KeyboardModifiers mods, QWidget* target)
{
    QWidget* to = target;
    if (!to)
        to = QApplication::focusWidget();
    if (!to)
        to = QApplication::activeWindow();
    if (!to)
        return;
    const QString text = keyText(key, mods);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(to, &release);
}

QWidget* nextTabStop(QWidget* from)
{
    if (!from)
        return nullptr;
    QWidget* window = from->window();
    // The chain is a ring, so coming back to the start means no other widget qualified.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        // A widget with a focus proxy hands its focus on; the proxy has its
        // own place in the chain.
        if (w->focusProxy() || w->window() != window)
            continue;
        // isVisibleTo() asks whether the widget would show along with its window, so this works
        // before the window is shown. StrongFocus includes the TabFocus bit and passes; ClickFocus
        // does not.
        if (w->isEnabled() && w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return w;
    }
    return nullptr;
}

bool focusNextTabStop(QWidget* from)
{
    QWidget* w = nextTabStop(from);
    if (!w)
        return false;
    // The reason matters to widgets: a QLineEdit selects its text when focused by Tab.
    w->setFocus(Qt::TabFocusReason);
    return true;
}
