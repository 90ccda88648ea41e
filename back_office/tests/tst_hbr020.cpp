// The closing report window: the report on the main server, the viewer's
// settings and the parameter string of the day and the signed-in employee.
#include "Errors.h"
#include "GolfIni.h"
#include "HBR020.h"
#include "Runtime.h"
#include "report/ReportViewer.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include <QApplication>
#include <QPointer>
#include "support/TestUi.h"
#include <QTest>

// Opens the closing report through ShowClosingReport and reads back what reached the viewer:
// address, parameter string and display settings. The server and port come from settings written
// just before the call, and the employee name from a global, so both are set first. A name with
// brackets must end in a message and a SilentAbort, with no window left. Windows still open after
// a test are deleted in cleanup, so they cannot be counted by the next one.
class TestHbr020 : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (TReportWindow* w : topLevelsOf<TReportWindow>())
            delete w;
    }
    void addressAndParameters_data();
    void addressAndParameters();
    void bracketInTheNameOpensNothing();
};

void TestHbr020::addressAndParameters_data()
{
    QTest::addColumn<QString>("port");     // the setting; empty: the default
    QTest::addColumn<QString>("address");
    QTest::newRow("report port by default") << "" << "http://rpt.noru.local:8080/REPORT/골프관리/프론트정산마감.mrd";
    QTest::newRow("port set") << "9090" << "http://rpt.noru.local:9090/REPORT/골프관리/프론트정산마감.mrd";
}

void TestHbr020::addressAndParameters()
{
    QFETCH(QString, port);
    QFETCH(QString, address);
    TestRuntime rt;
    gEmpName = QStringLiteral("김하늘");
    QVERIFY(WriteGolfIni("REPORT", "SERVER", "rpt.noru.local"));
    QVERIFY(WriteGolfIni("REPORT", "SERVER2", "rpt2.noru.local"));   // not this report's
    // With an empty port nothing is written, so the address has to fall back to 8080.
    if (!port.isEmpty())
        QVERIFY(WriteGolfIni("REPORT", "PORT", port));
    TfrmHBR020* w = ShowClosingReport("20250305");
    QVERIFY(w);
    QCOMPARE(topLevelsOf<TReportWindow>(), QList<TReportWindow*>{w});
    QCOMPARE(w->objectName(), QStringLiteral("frmHBR020"));
    QCOMPARE(w->parent(), nullptr);
    QVERIFY(w->isVisible());   // shown without waiting
    QCOMPARE(w->ReportParams, QStringLiteral("/rp [20250305] [김하늘]"));
    QCOMPARE(w->Rdviewer401->address(), address);
    QCOMPARE(w->Rdviewer401->params(), QStringLiteral("/rp [20250305] [김하늘]"));
    QCOMPARE(w->Rdviewer401->autoAdjust(), 2);
    QCOMPARE(w->Rdviewer401->zoomRatio(), 90);
    // closed by the user, it frees itself
    QPointer<TReportWindow> alive(w);
    w->close();
    // The window goes away some time after close() returns, so the check keeps running the event
    // loop until the pointer clears.
    QTRY_VERIFY(alive.isNull());
}

void TestHbr020::bracketInTheNameOpensNothing()
{
    TestRuntime rt;
    // Brackets delimit the values in the parameter string, as in [20250305], so a name holding
    // them would break it up.
    gEmpName = QStringLiteral("김[하늘]");
    ScriptScope script;
    script->expectInfo(kReportParamRefusal);
    bool silent = false;
    try {
        ShowClosingReport("20250305");
    } catch (const SilentAbort&) {
        silent = true;
    }
    QVERIFY(silent);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(topLevelsOf<TReportWindow>().isEmpty());
}

QTEST_MAIN(TestHbr020)
#include "tst_hbr020.moc"
