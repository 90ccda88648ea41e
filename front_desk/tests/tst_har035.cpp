// The usage receipts of a settlement unit from the report server: the window
// by the pay unit's position, the report file, the parameter string.
#include "Errors.h"
#include "GolfIni.h"
#include "HAR035.h"
#include "HAR036.h"
#include "HAR037.h"
#include "report/ReportViewer.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QPointer>
#include <QTest>

// Checks that a pay unit's position picks the receipt window and report, and that a request which
// can't be served leaves no window behind. The tests call ShowUsageReceipt directly, then compare
// the window it returns with the application's top-level windows and read the viewer's address and
// parameters. The windows have no parent, so those a test leaves open are deleted in cleanup
// before the next test counts them.
class TestHar035 : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (TReportWindow* w : topLevelsOf<TReportWindow>())
            delete w;
    }
    void windowByPayUnit_data();
    void windowByPayUnit();
    void otherPositionOpensNothing();
    void eachRequestOpensANewWindow();
    void bracketInAValueOpensNothing();
};

void TestHar035::windowByPayUnit_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("report");
    QTest::newRow("team") << 0 << "frmHAR035" << "팀이용내역영수증.mrd";
    QTest::newRow("pay-locker group") << 1 << "frmHAR036" << "지불락카이용내역영수증.mrd";
    QTest::newRow("event group") << 2 << "frmHAR037" << "단체이용내역영수증.mrd";
}

void TestHar035::windowByPayUnit()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, report);
    TestRuntime rt;
    // Written before the window opens, because the address checked below must carry this server
    // name as its host.
    QVERIFY(WriteGolfIni("REPORT", "SERVER", "rpt.hanui.local"));
    // "B", locker 101, sequence 2, 2 October 2008 (and the same visit for the others)
    TReportWindow* w = ShowUsageReceipt(position, "20081002", "101", "2");
    QVERIFY(w);
    QCOMPARE(topLevelsOf<TReportWindow>(), QList<TReportWindow*>{w});
    QCOMPARE(w->objectName(), name);
    QCOMPARE(w->windowTitle(), name);
    QCOMPARE(w->parent(), nullptr);
    QVERIFY(w->isVisible());   // shown without waiting
    QCOMPARE(w->Rdviewer401->address(), QStringLiteral("http://rpt.hanui.local:8080/REPORT/골프관리/") + report);
    QCOMPARE(w->Rdviewer401->params(), QStringLiteral("/rp [20081002] [101] [2]"));
    QCOMPARE(w->Rdviewer401->autoAdjust(), 0);
    QCOMPARE(w->Rdviewer401->zoomRatio(), 90);
    // closed by the user, it frees itself
    QPointer<TReportWindow> alive(w);
    w->close();
    // QPointer turns null once the window is destroyed. The retrying check keeps events running,
    // so a deletion deferred by close() can still happen.
    QTRY_VERIFY(alive.isNull());
}

void TestHar035::otherPositionOpensNothing()
{
    TestRuntime rt;
    // The values just outside the valid positions 0 to 2.
    for (int position : {-1, 3})
        QCOMPARE(ShowUsageReceipt(position, "20081002", "101", "2"), nullptr);
    QVERIFY(topLevelsOf<TReportWindow>().isEmpty());
}

void TestHar035::eachRequestOpensANewWindow()
{
    TestRuntime rt;
    TReportWindow* first = ShowUsageReceipt(1, "20081002", "101", "2");
    TReportWindow* second = ShowUsageReceipt(1, "20081002", "102", "1");
    QVERIFY(first && second && first != second);
    QCOMPARE(topLevelsOf<TReportWindow>().size(), 2);
    QVERIFY(first->isVisible() && second->isVisible());
    // Read after the second window has opened, so a request that reused or overwrote the first
    // one's parameters would fail here.
    QCOMPARE(first->Rdviewer401->params(), QStringLiteral("/rp [20081002] [101] [2]"));
    QCOMPARE(second->Rdviewer401->params(), QStringLiteral("/rp [20081002] [102] [1]"));
}

void TestHar035::bracketInAValueOpensNothing()
{
    TestRuntime rt;
    ScriptScope script;
    script->expectInfo(kReportParamRefusal);
    bool silent = false;
    try {
        // Each value is wrapped in brackets, so "10]" would give "[10]]" and close the parameter
        // early. The call must leave by SilentAbort; a normal return keeps silent false.
        ShowUsageReceipt(0, "20081002", "10]", "2");
    } catch (const SilentAbort&) {
        silent = true;
    }
    QVERIFY(silent);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(topLevelsOf<TReportWindow>().isEmpty());
}

QTEST_MAIN(TestHar035)
#include "tst_har035.moc"
