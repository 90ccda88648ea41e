/*
 * Turns a plain Enter or Return on the focused push or tool button into a click, through one event
 * filter on the application. Other events pass on untouched.
 */
#include "ButtonKeys.h"
#include "FocusKeeper.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

class ButtonKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter carries KeypadModifier, so that one is ignored; Enter with Ctrl, Shift or
        // Alt passes on.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        // check boxes keep Enter for the form (it moves on there)
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
            return false;
        if (button != QApplication::focusWidget() || !button->isVisible() || !button->isEnabled()
            || !focusFormOf(button))
            return false;   // not one of the program's forms
        // Repeats of a held key are swallowed without another click.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

void pressFocusedButtonOnEnter()
{
    static ButtonKeys* keys = nullptr;
    // Without an application keys stays null, so a later call can still install the filter.
    if (keys || !qApp)
        return;
    keys = new ButtonKeys(qApp);
    qApp->installEventFilter(keys);
}
