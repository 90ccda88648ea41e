#pragma once
// An inquiry's search refused for its date, as the day inquiries' tests check it.
#include "HZS000.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>

// F3 with `date` in the date field: `message` in an information box, the
// focus back on the date, the grid's query not opened. A failure is the
// running test's; its own checks may follow.
inline void checkDateRefused(TfrmHZS000& s, const QString& date, const QString& message)
{
    showActive(&s);
    s.mdtWorkDate->setValue(date);
    s.bbtSearch->setFocus();
    ScriptScope script;
    script->expectInfo(message);
    QTest::keyClick(&s, Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!s.cdsQuery.isOpen());
    QCOMPARE(QApplication::focusWidget(), s.mdtWorkDate);
}
