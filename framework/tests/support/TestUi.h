#pragma once
#include "rg/RgGrid.h"
#include "FocusKeeper.h"
#include "FormSupport.h"
#include "Interaction.h"
#include <QAbstractItemView>
#include <algorithm>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QTimer>
#include <QPointer>
#include <QLineEdit>
#include <QSize>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

// The size of a hosted screen's client area.
inline const QSize kScreenSize(1008, 670);

// Shortcuts need an active window: shown, activated and waited for.
inline void showActive(QWidget* w, const QSize& size = QSize())
{
    if (size.isValid())
        w->resize(size);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The open top-level windows of a kind (the report windows a screen opened).
template <class W>
QList<W*> topLevelsOf()
{
    QList<W*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* typed = qobject_cast<W*>(w))
            found.append(typed);
    return found;
}

// Types text into a grid cell through its editor (empty text: erases it).
inline void typeCell(RgGrid* grid, int row, int column, const QString& text)
{
    QVERIFY(grid->setCurrentCell(row, column));
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    QVERIFY2(editor, "no editor in the cell");
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    else
        QTest::keyClicks(editor, text);
}

// A screen on a tab, as the main window hosts it: the tab bar takes the
// focus too, and Qt's own "next control" after the screen's last one is
// the tab bar. Shown and active; the screen stays its owner's.
class DeskTab {
public:
    explicit DeskTab(QWidget* screen, const QSize& size = QSize(1100, 760)) : m_screen(screen)
    {
        m_tabs.addTab(screen, screen->windowTitle());
        showActive(&m_tabs, size);
    }
    ~DeskTab()
    {
        if (m_screen)
            m_screen->setParent(nullptr);
    }
    QTabWidget& tabs() { return m_tabs; }

private:
    QTabWidget m_tabs;
    QPointer<QWidget> m_screen;
};

// The widget with the focus is `form` or inside it.
inline bool focusIn(const QWidget* form)
{
    const QWidget* w = QApplication::focusWidget();
    return w && (w == form || form->isAncestorOf(w));
}

// What has the focus, for a failure message.
inline QByteArray focusName()
{
    const QWidget* w = QApplication::focusWidget();
    return w ? (w->objectName().isEmpty() ? QByteArray(w->metaObject()->className()) : w->objectName().toUtf8())
             : QByteArray("nowhere");
}

// The program's real boxes for a scope (no script): each box that comes is
// closed as the clerk closes it, by `key` on its focused button.
class RealBoxes : public QObject {
public:
    explicit RealBoxes(Qt::Key key = Qt::Key_Return)
        : m_key(key), m_old(setInteraction(std::make_unique<QtInteraction>()))
    {
        qApp->installEventFilter(this);
    }
    ~RealBoxes() override
    {
        qApp->removeEventFilter(this);
        setInteraction(std::move(m_old));
    }
    QStringList texts;   // the boxes shown

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* box = qobject_cast<QMessageBox*>(o);
        if (box && e->type() == QEvent::Show) {
            texts << box->text();
            QTimer::singleShot(0, box, [this, box] {
                QVERIFY(QTest::qWaitForWindowActive(box));
                QWidget* on = QApplication::focusWidget();
                QTest::keyClick(on && box->isAncestorOf(on) ? on : box, m_key);
            });
        }
        return false;
    }

private:
    Qt::Key m_key;
    std::unique_ptr<Interaction> m_old;
};

// The desktop activates the window under a box that closed.
inline void backTo(QWidget* window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// A part of a control: a combo's editor, a spin box's edit, a grid's cell editor.
inline bool isPartOfControl(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// The fields of a form painted in a focus colour (the bases' yellows), as
// they show: a plain combo is painted with its button colour, the others
// with their base colour.
inline QList<QWidget*> fieldsShowingFocus(const QWidget* form)
{
    const auto yellow = [](const QColor& c) { return std::min(c.red(), c.green()) - c.blue() >= 20; };
    QList<QWidget*> found;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisible() || !isEditLike(w) || isPartOfControl(w))
            continue;
        auto* combo = qobject_cast<QComboBox*>(w);
        const QPalette::ColorRole role = combo && !combo->isEditable() ? QPalette::Button : QPalette::Base;
        if (yellow(w->palette().color(role)))
            found << w;
    }
    return found;
}

// Exactly one control shows the focus: the field that has it is the one
// painted (a grid or a button shows it itself, and then no field is
// painted). Empty when so, else what is wrong.
inline QString focusMarkProblem(const QWidget* form)
{
    QWidget* focus = QApplication::focusWidget();
    while (focus && isPartOfControl(focus) && !qobject_cast<QAbstractItemView*>(focus->parentWidget()))
        focus = focus->parentWidget();
    const QList<QWidget*> painted = fieldsShowingFocus(form);
    const bool field = focus && isInputControl(focus) && !isPartOfControl(focus);
    if (field ? painted == QList<QWidget*>{focus} : painted.isEmpty())
        return QString();
    QStringList names;
    for (const QWidget* w : painted)
        names << w->objectName();
    return QStringLiteral("focus on %1, painted: %2")
        .arg(focus ? focus->objectName() : QStringLiteral("nothing"), names.join(u','));
}
