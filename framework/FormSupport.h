#pragma once
#include <QWidget>
#include <memory>
#include <type_traits>

// Sizes in the forms are pixels, but uic knows only point sizes: a widget's
// dynamic property "pixelSize" is applied here.
void applyPixelSizes(QWidget* root);

// The family names the forms and layouts use, mapped onto fonts Debian has.
void installFontSubstitutions();

// Two-phase creation: the constructor builds the widgets; formCreate() runs
// with every override in force. A form that throws in formCreate() is freed.
template <class F, class... Args>
F* createForm(Args&&... args)
{
    auto form = std::make_unique<F>(std::forward<Args>(args)...);
    if constexpr (requires(F& f) { f.adoptUi(); })
        form->adoptUi();
    form->formCreate();
    return form.release();
}
