#pragma once
#include "rg/RgGrid.h"
#include <QApplication>
#include <QList>
#include <QLineEdit>
#include <QSize>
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
