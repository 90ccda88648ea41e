#include "FocusKeeper.h"
#include "FormSupport.h"
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

const char* const kFormMark = "golfFocusForm";

bool canHold(const QWidget* w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

bool inForm(const QWidget* form, const QWidget* w)
{
    return w && (w == form || form->isAncestorOf(w));
}

// The next control after `from` in the window's tab chain that lies in the
// form and can take the focus; the form's first such control (in the order
// of the window's chain) when `from` is not given.
QWidget* nextInForm(QWidget* form, QWidget* from)
{
    QWidget* start = from ? from : form->window();
    QWidget* w = start->nextInFocusChain();
    for (int guard = 0; w && w != start && guard < 10000; ++guard, w = w->nextInFocusChain())
        if (w != form && inForm(form, w) && canHold(w))
            return w;
    return nullptr;
}

class FocusKeeper : public QObject {
public:
    explicit FocusKeeper(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusKeeper::focusChanged);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if ((t != QEvent::Hide && t != QEvent::EnabledChange) || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (w->isWindow() || (t == QEvent::EnabledChange && w->isEnabled()))
            return false;
        // the window's focus control, also while another window (a box) is active
        if (w->window()->focusWidget() != w)
            return false;
        if (QWidget* form = focusFormOf(w); form && form != w)
            later(form, w);
        return false;
    }

private:
    void focusChanged(QWidget* old, QWidget* now)
    {
        // to nowhere: the focused control was deleted or its focus cleared
        if (now || !old || old->isWindow())
            return;
        QWidget* form = focusFormOf(old);
        if (form && form != old)
            later(form, nullptr);
    }

    // Once the handler that hid or disabled the control has finished (it
    // may put the focus somewhere itself).
    void later(QWidget* form, QWidget* gone)
    {
        const auto fix = [form = QPointer<QWidget>(form), gone = QPointer<QWidget>(gone), lost = !gone] {
            if (!form || !form->isVisible())
                return;
            QWidget* window = form->window();
            if (lost) {
                // only while its window is the active one (not when the program loses the focus)
                if (QApplication::focusWidget() || QApplication::activeWindow() != window)
                    return;
            } else {
                QWidget* fw = window->focusWidget();
                if (fw && fw != gone && inForm(form, fw) && canHold(fw))
                    return;
                if (fw && fw == gone && canHold(fw))
                    return;   // shown or enabled again meanwhile
            }
            if (QWidget* next = nextInForm(form, gone.data()))
                next->setFocus(Qt::TabFocusReason);
        };
        QMetaObject::invokeMethod(this, fix, Qt::QueuedConnection);
    }
};

} // namespace

QWidget* focusFormOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->property(kFormMark).toBool())
            return p;
    return nullptr;
}

bool isInputControl(const QWidget* w)
{
    if (!isEditLike(w))
        return false;
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    if (auto* e = qobject_cast<const QAbstractSpinBox*>(w))
        return !e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return !e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w))
        return !e->isReadOnly();
    return true;
}

QWidget* firstInputControl(QWidget* area)
{
    QWidget* first = nextInForm(area, nullptr);
    for (QWidget* w = first; w;) {
        if (isInputControl(w))
            return w;
        w = nextInForm(area, w);
        if (w == first)
            break;
    }
    return nullptr;
}

QWidget* firstFocusControl(QWidget* area)
{
    return nextInForm(area, nullptr);
}

void keepFocusInForm(QWidget* form)
{
    form->setProperty(kFormMark, true);
    static QPointer<FocusKeeper> keeper;
    if (!keeper && qApp) {
        keeper = new FocusKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
}
