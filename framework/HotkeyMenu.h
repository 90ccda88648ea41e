#pragma once
#include <QKeySequence>
#include <QMenu>
#include <functional>

class QAbstractButton;

// Stops a handler silently when its button is hidden or disabled, so that a
// hot key does nothing where its button could not be pressed.
void checkButton(const QAbstractButton* button);

// The form's hidden hot-key menu "popHotkey": it never pops up; each item is
// a shortcut of the form (and its children) that runs its button's handler.
class HotkeyMenu : public QMenu {
    Q_OBJECT
public:
    explicit HotkeyMenu(QWidget* form);
    QAction* add(const QString& name, const QString& caption, const QKeySequence& key,
                 std::function<void()> handler);
    QAction* item(const QString& name) const;

private:
    QWidget* m_form;
};
