#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>

// Sizes in the forms are pixels, but uic knows only point sizes: a widget's
// dynamic property "pixelSize" is applied here.
void applyPixelSizes(QWidget* root);

class QFrame;
class QPushButton;

// A control the user types or picks a value into: line edits (masked and
// numeric ones too), combo boxes, spin boxes, memos. They get the bases'
// focus colours and Enter-as-Tab, and EnablePanel's colours.
bool isEditLike(const QWidget* w);

// A form's own container of that name (a direct child), or a new empty one.
QFrame* adoptPanel(QWidget* form, const QString& name);
// The form's panSearch (or a new one) with the base's search button at its end.
QFrame* adoptSearchPanel(QWidget* form, QPushButton* searchButton);
// Hands the widgets of the form's "panButtonsExtra" to add(), in their order,
// and drops the empty container.
void adoptExtraButtons(QWidget* form, const std::function<void(QWidget*)>& add);

// Text the database must never receive: control characters (a NUL ends a
// server's text, a file keeps it). A memo may hold tabs and line breaks.
bool hasControlCharacter(const QString& text, bool multiLine);

// The form a save's transaction id names (its object name or its window
// id), or nullptr.
QWidget* formOfTransaction(const QString& transactionId);

// The first text field of the form, or text cell of its editable grids,
// holding a control character: the box that names it by its label (the
// field is focused), or empty when there is none.
QString controlCharacterRefusal(QWidget* form);

// The family names the forms and layouts use, mapped onto fonts Debian has.
void installFontSubstitutions();

// Two-phase creation: the constructor builds the widgets; formCreate() runs
// with every override in force. A form that throws in formCreate() is freed.
template <class F, class... Args>
F* createForm(Args&&... args)
{
    auto form = std::make_unique<F>(std::forward<Args>(args)...);
    // "Tfrm" + code is named "frm" + code; a form without a form file of its own gets it here.
    if (form->objectName().isEmpty())
        form->setObjectName(QString::fromLatin1(form->metaObject()->className()).mid(1));
    if constexpr (requires(F& f) { f.adoptUi(); })
        form->adoptUi();
    form->formCreate();
    return form.release();
}
