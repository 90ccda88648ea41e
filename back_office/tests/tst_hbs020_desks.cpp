// The daily business inquiry against a second desk (a process of its own):
// the closing report reads the day's closing state at the click, so a day
// closed there after this screen's search opens its report.
#include "FormSupport.h"
#include "GolfQueries.h"
#include "HBR020.h"
#include "HBS020.h"
#include "Runtime.h"
#include "report/ReportViewer.h"
#include "rg/RgMaskEdit.h"
#include "support/DeskProcess.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

const QString kDesk = QStringLiteral(GOLF_TEST_DESK);
const QString kDate = QStringLiteral("20250305");

}  // namespace

class TestHbs020Desks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void cleanup()
    {
        // Report windows are top-level and stay after the click that opened them. Deleting them
        // after each row keeps the next row's count of open reports its own.
        for (TReportWindow* w : topLevelsOf<TReportWindow>())
            delete w;
    }
    void dayClosedAfterTheSearch_data();
    void dayClosedAfterTheSearch();
};

void TestHbs020Desks::dayClosedAfterTheSearch_data()
{
    QTest::addColumn<QString>("day");   // closed by the other desk
    QTest::addColumn<bool>("opens");
    QTest::newRow("the day searched") << kDate << true;
    QTest::newRow("another day") << "20250306" << false;
}

void TestHbs020Desks::dayClosedAfterTheSearch()
{
    QFETCH(QString, day);
    QFETCH(bool, opens);
    TestRuntime rt;
    gEmpName = QStringLiteral("김하늘");
    TestDb db;
    db.insert("HA010MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", "IC"},
                          {"COME_TIME", "0700"}, {"PAY_YN", "Y"}});

    // Declared after rt and db, so it is destroyed before them.
    std::unique_ptr<TfrmHBS020> f(createForm<TfrmHBS020>());
    showActive(f.get(), kScreenSize);
    f->mdtWorkDate->setValue(kDate);
    ScriptScope script;
    f->bbtSearch->click();
    QVERIFY(!f->inSearchMode());
    // The searched day must still be open here, so a report that opens below can only come from a
    // close made after the search.
    QVERIFY(!IsDayClosed(kDate));

    DeskProcess other(kDesk, db, "B");
    other.send("close", {day});
    // The other desk's outcome is collected and checked before the click; otherwise the click
    // could come before the close is stored.
    const DeskProcess::Result r = other.result();
    QVERIFY2(r.saved, qPrintable(r.text));

    // The refusal has to be scripted before the click. With 20250306 closed the searched 20250305
    // is still open, so the error is expected and no window.
    if (!opens)
        script->expectError(TfrmHBS020::kNotClosedMsg);
    f->sbtBillPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QList<TReportWindow*> shown = topLevelsOf<TReportWindow>();
    // A mismatch returns from the test here, so first() below is not called on an empty list.
    QCOMPARE(shown.size(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(shown.first()->ReportParams, QStringLiteral("/rp [20250305] [김하늘]"));
}

QTEST_MAIN(TestHbs020Desks)
#include "tst_hbs020_desks.moc"
