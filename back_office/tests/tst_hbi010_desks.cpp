// The closing against a second desk (a process of its own): a team checked
// in there between the search and "마감" is counted by the closing itself.
#include "FormSupport.h"
#include "GolfQueries.h"
#include "HBI010.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/DeskProcess.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

const QString kDesk = QStringLiteral(GOLF_TEST_DESK);
const QString kDate = QStringLiteral("20250305");

void seedSettledDay(TestDb& db)
{
    // Both teams are paid and differ in course and time, so the search finds no unpaid team and
    // enables the closing.
    for (auto [locker, course, time] : {std::tuple{"101", "IC", "0700"}, {"102", "OC", "0707"}})
        db.insert("HA010MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"},
                              {"COME_COURSE", course}, {"COME_TIME", time}, {"PAY_YN", "Y"}});
}

}  // namespace

// Each data row runs the same closing. The search sees two settled teams, a second process then
// adds a visit, and the close click has to count again, because the number on the screen is still
// 0.
class TestHbi010Desks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void teamCheckedInAfterTheSearch_data();
    void teamCheckedInAfterTheSearch();
};

void TestHbi010Desks::teamCheckedInAfterTheSearch_data()
{
    QTest::addColumn<QString>("day");      // of the other desk's visit
    QTest::addColumn<bool>("refused");
    QTest::newRow("the same day") << kDate << true;
    QTest::newRow("another day") << "20250306" << false;
}

void TestHbi010Desks::teamCheckedInAfterTheSearch()
{
    QFETCH(QString, day);
    QFETCH(bool, refused);
    TestRuntime rt;
    gEmpNo = "G1001";
    TestDb db;
    seedSettledDay(db);
    int closeCalls = 0;
    ProcedureDef close = standins::procedure("PR_HBI010_01");
    close.body = [&closeCalls, body = close.body](QSqlDatabase& d, const QHash<QString, QString>& in,
                                                  QHash<QString, QString>& out) {
        ++closeCalls;
        body(d, in, out);
    };
    ProcedureRegistry::Override closeProc(close);
    ProcedureRegistry::Override prepare(standins::procedure("PR_HBI010_03"));

    std::unique_ptr<TfrmHBI010> f(createForm<TfrmHBI010>());
    showActive(f.get(), kScreenSize);
    f->mdtWorkDate->setValue(kDate);
    ScriptScope script;
    f->bbtSearch->click();
    QCOMPARE(f->wneNoPayTeamCount->value(), 0);
    QVERIFY(f->bbtSaleClose->isEnabled());

    DeskProcess other(kDesk, db, "B");
    other.send("visit", {day, "103", "1", "DESK-B"});
    // The result is awaited before the close click, so the other desk's row is saved by the time
    // the closing counts.
    const DeskProcess::Result r = other.result();
    QVERIFY2(r.saved, qPrintable(r.text));

    // The expected box is scripted before the click, since it opens while the click is being
    // handled.
    script->expectInfo(refused ? TfrmHBI010::kUnpaidTeamsMsg : TfrmHBI010::kClosedMsg);
    f->bbtSaleClose->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // A visit on 20250306 must not hold back the closing of 20250305, so the day ends up closed in
    // that row alone.
    QCOMPARE(IsDayClosed(kDate), !refused);
    if (refused) {
        QCOMPARE(closeCalls, 0);   // caught before the procedure
        QCOMPARE(f->wneNoPayTeamCount->value(), 1);
        QCOMPARE(f->gagPrcGauge->value(), 0);
        QCOMPARE(db.count("HC010MS"), 0);
        // A refusal leaves the button enabled, so the closing can be tried again once the team has
        // paid.
        QVERIFY(f->bbtSaleClose->isEnabled());
    } else {
        QCOMPARE(closeCalls, 1);
        QCOMPARE(f->wneNoPayTeamCount->value(), 0);
        QCOMPARE(f->gagPrcGauge->value(), 100);
    }
}

QTEST_MAIN(TestHbi010Desks)
#include "tst_hbi010_desks.moc"
