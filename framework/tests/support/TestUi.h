#pragma once
#include "rg/RgGrid.h"
#include <QApplication>
#include <QList>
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
