#pragma once

#include <Qt>

class QWidget;

// A key press as if typed: KeyPress then KeyRelease to target, else to the
// focus widget, else to the active window; nothing when there is none.
// Delivered straight to the widget, so application shortcuts don't see it.
void simulateKeyPress(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* target = nullptr);

// The widget Tab would move to from `from`: the next enabled, visible widget
// of the same window in the focus chain that takes Tab focus, wrapping
// round; nullptr when there is no other.
QWidget* nextTabStop(QWidget* from);

// Moves the focus to nextTabStop(from); false when there is none.
bool focusNextTabStop(QWidget* from);
