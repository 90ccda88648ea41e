#pragma once

class QWidget;

// A screen or dialog whose focused control is hidden, disabled or deleted
// keeps the focus: it moves on to the next control of the same form (the
// first one when the control is gone), never outside the form or nowhere.
// The hot keys belong to the form and work only while the focus is in it;
// Tab and Shift+Tab go round within the form.
// The first call installs the watcher on the application; every form
// (screen and dialog base) marks itself with it.
void keepFocusInForm(QWidget* form);

// The form a widget belongs to: its nearest marked ancestor (or itself).
QWidget* focusFormOf(QWidget* w);

// A control that takes typing: an edit, a combo, a spin box or a memo
// that is not read-only.
bool isInputControl(const QWidget* w);
// The first control in tab order inside `area` that takes typing (an edit,
// combo, spin box or memo, not read-only), or nullptr.
QWidget* firstInputControl(QWidget* area);
// Where typing starts when a form opens: a field the form focused itself
// stays; otherwise (the focus on a button, outside the form or nowhere) its
// first field in tab order outside `bar` takes it, else its first control
// there. The bases' buttons come first in Qt's chain; they never start.
void focusFirstField(QWidget* form, QWidget* bar);
// The first control in tab order inside `area` that takes the focus, or nullptr.
QWidget* firstFocusControl(QWidget* area);
// The last such control in tab order, or nullptr.
QWidget* lastFocusControl(QWidget* area);
