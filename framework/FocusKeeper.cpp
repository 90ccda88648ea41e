#include "FocusKeeper.h"
#include "FormSupport.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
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

// The form's last control in the window's tab chain that can take the focus.
QWidget* lastInForm(QWidget* form)
{
    QWidget* first = nextInForm(form, nullptr);
    QWidget* last = first;
    for (QWidget* w = first ? nextInForm(form, first) : nullptr; w && w != first; w = nextInForm(form, w))
        last = w;
    return last;
}

// The form's first control in tab order that can take the focus and passes `ok`.
template <class Ok>
QWidget* firstInForm(QWidget* form, Ok ok)
{
    QWidget* first = nextInForm(form, nullptr);
    for (QWidget* w = first; w;) {
        if (ok(w))
            return w;
        w = nextInForm(form, w);
        if (w == first)
            break;
    }
    return nullptr;
}

class FocusKeeper : public QObject {
public:
    explicit FocusKeeper(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusKeeper::focusChanged);
    }

protected:
    // A control hidden or disabled while it is its form's focused one. Qt
    // moves the focus itself, before a disabled control hears of it, and
    // while a box is up only in the window's memory: to the next control of
    // the window, which may lie outside the form (the tab bar), or nowhere.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::FocusIn) {
            m_reason = static_cast<QFocusEvent*>(e)->reason();
            return false;
        }
        if ((t != QEvent::Hide && t != QEvent::EnabledChange) || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (w->isWindow() || (t == QEvent::EnabledChange && w->isEnabled()))
            return false;
        QWidget* form = focusFormOf(w);
        if (form && form != w && m_last.value(form) == w)
            later(form, w);
        return false;
    }

private:
    void focusChanged(QWidget* old, QWidget* now)
    {
        if (QWidget* form = now ? focusFormOf(now) : nullptr) {
            if (!m_last.contains(form))
                connect(form, &QObject::destroyed, this, [this, form] { m_last.remove(form); });
            m_last.insert(form, now);
        }
        const Qt::FocusReason reason = m_reason;
        m_reason = Qt::OtherFocusReason;
        if (!old || old->isWindow())
            return;
        QWidget* form = focusFormOf(old);
        if (!form || form == old || inForm(form, now))
            return;
        // Tab past the screen's last control (or Shift+Tab past its first)
        // goes round within the screen, never to the window's tab bar
        if (now && now->window() == form->window() && form->isVisible()
            && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            if (QWidget* to = reason == Qt::TabFocusReason ? nextInForm(form, nullptr) : lastInForm(form)) {
                to->setFocus(reason);
                return;
            }
        }
        if (!now)
            later(form, nullptr);   // to nowhere: the control was deleted or its focus cleared
        else if (!canHold(old))
            later(form, old);       // Qt's next control lies outside the form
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
                if (fw && inForm(form, fw) && canHold(fw))
                    return;   // in the form already (the handler's choice, or shown again)
            }
            if (QWidget* next = nextInForm(form, gone.data()))
                next->setFocus(Qt::TabFocusReason);
        };
        QMetaObject::invokeMethod(this, fix, Qt::QueuedConnection);
    }

    // Why the focus last moved, as its FocusIn said (just before focusChanged).
    Qt::FocusReason m_reason = Qt::OtherFocusReason;
    // Each form's focused control, also while another window is active.
    QHash<const QObject*, QPointer<QWidget>> m_last;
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
    return firstInForm(area, isInputControl);
}

void focusFirstField(QWidget* form, QWidget* bar)
{
    const auto outsideBar = [bar](const QWidget* w) { return !bar || !inForm(bar, w); };
    QWidget* fw = form->window()->focusWidget();
    const bool own = fw && fw != form && inForm(form, fw) && outsideBar(fw);
    if (own && !qobject_cast<QAbstractButton*>(fw))
        return;
    QWidget* to = firstInForm(form, [&](const QWidget* w) { return isInputControl(w) && outsideBar(w); });
    if (!to && !own)
        to = firstInForm(form, outsideBar);
    if (to)
        to->setFocus(Qt::OtherFocusReason);
}

QWidget* firstFocusControl(QWidget* area)
{
    return nextInForm(area, nullptr);
}

QWidget* lastFocusControl(QWidget* area)
{
    return lastInForm(area);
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
