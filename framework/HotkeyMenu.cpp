/*
 * Gives a form shortcuts that run their handlers through guard(). add() creates an action owned by
 * the menu and attaches it to the form as well, and item() finds it again by object name.
 * checkButton leaves a handler by throwing SilentAbort, so it belongs before the handler's work.
 */
#include "HotkeyMenu.h"
#include "Errors.h"
#include <QAbstractButton>
#include <QAction>

void checkButton(const QAbstractButton* button)
{
    // isHidden() tells only whether the button itself was hidden, so one on an unshown parent
    // still passes; isEnabled() is false under a disabled parent too.
    if (!button || button->isHidden() || !button->isEnabled())
        throw SilentAbort();
}

HotkeyMenu::HotkeyMenu(QWidget* form) : QMenu(form), m_form(form)
{
    setObjectName(QStringLiteral("popHotkey"));
}

QAction* HotkeyMenu::add(const QString& name, const QString& caption, const QKeySequence& key,
                         std::function<void()> handler)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    m_form->addAction(a);   // shortcuts need a shown widget; the menu itself never shows
    connect(a, &QAction::triggered, this, [handler = std::move(handler)] { guard(handler); });
    return a;
}

QAction* HotkeyMenu::item(const QString& name) const
{
    for (QAction* a : actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}
