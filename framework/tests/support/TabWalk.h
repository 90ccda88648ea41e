#pragma once
// Walking a form with the keyboard alone: Tab to a control, a key on a
// button, the order in which Tab meets the controls.
#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include "support/ScriptedInteraction.h"

namespace tabwalk {

// A walk meets what leaving a field brings (a box, a search dialog): let it be.
inline void allowBoxes(ScriptedInteraction& script)
{
    for (const char* kind : {"info", "error", "yesno", "confirm", "dialog"})
        script.allow(QString::fromLatin1(kind));
}

// The controls Tab meets, from the focused one once round the form (at most
// `limit` presses; the walk stops where the focus leaves the form).
inline QList<QWidget*> round(QWidget* form, int limit = 400)
{
    QList<QWidget*> met;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < limit; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (!at || !(form == at || form->isAncestorOf(at)) || (i > 0 && at == start))
            break;
        met.append(at);
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return met;
}

// Tab from the focused control until `target` has the focus.
inline bool tabTo(QWidget* form, QWidget* target)
{
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < 400; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (at == target)
            return true;
        if (!at || !(form == at || form->isAncestorOf(at)) || (i > 0 && at == start))
            return false;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return false;
}

// The key on the focused button: how often it was clicked.
inline int clicksBy(QAbstractButton* button, Qt::Key key)
{
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(button, key);
    QApplication::processEvents();
    return int(clicked.size());
}

// Where Tab goes against the reading order among the given controls (those
// of them that are shown and enabled): each must come after the one before
// it, lower down or on the same line further right.
inline QString againstReadingOrder(const QList<QWidget*>& met, const QList<QWidget*>& controls)
{
    QList<QWidget*> line;
    for (QWidget* w : controls)
        if (w->isVisible() && w->isEnabled())
            line.append(w);
    QList<QWidget*> seen;
    for (QWidget* w : met)
        if (line.contains(w) && !seen.contains(w))
            seen.append(w);
    QString out;
    for (int i = 1; i < seen.size(); ++i) {
        const QWidget* a = seen[i - 1];
        const QWidget* b = seen[i];
        const QRect ra(a->mapTo(a->window(), QPoint(0, 0)), a->size());
        const QRect rb(b->mapTo(b->window(), QPoint(0, 0)), b->size());
        const bool below = rb.center().y() > ra.bottom();
        const bool sameLine = !below && rb.center().y() >= ra.top();
        if (!(below || (sameLine && rb.center().x() > ra.center().x())))
            out += a->objectName() + QStringLiteral(" → ") + b->objectName() + u' ';
    }
    if (seen.size() != line.size())
        out += QStringLiteral("(met %1 of %2)").arg(seen.size()).arg(line.size());
    return out;
}

} // namespace tabwalk
