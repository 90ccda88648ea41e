#include "FormSupport.h"
#include "H0Main.h"
#include "ProgramRegistry.h"
#include "Runtime.h"
#include "support/MenuFixture.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

class TestProgramTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void codesWithoutScreenGiveNothing_data();
    void codesWithoutScreenGiveNothing();
    void captionAndSiteName();
};

void TestProgramTable::initTestCase()
{
    registerGolfPrograms();
}

void TestProgramTable::codesWithoutScreenGiveNothing_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("lower case") << "hai010";
    QTest::newRow("unknown") << "HZZ998";
    QTest::newRow("empty") << "";
}

void TestProgramTable::codesWithoutScreenGiveNothing()
{
    QFETCH(QString, code);
    QVERIFY(!ProgramRegistry::create(code));

    TestRuntime runtime;
    TestDb db;
    fillMenuFixture(db, gEmpNo);
    ScriptScope script;
    std::unique_ptr<TfrmH0Main> main(createForm<TfrmH0Main>());
    QVERIFY(!main->createProgram(code));
    QVERIFY(!main->OpenProgram(QStringLiteral("내장객 등록"), code));
    QCOMPARE(main->tabCount(), 0);
    QCOMPARE(main->stack->currentWidget(), main->panTabs);
    QVERIFY(script->transcript().isEmpty());   // no box
}

void TestProgramTable::captionAndSiteName()
{
    TfrmH0Main bare;
    QCOMPARE(bare.windowTitle(), QStringLiteral("골프 관리"));

    TestRuntime runtime;
    TestDb db;
    fillMenuFixture(db, gEmpNo);
    ScriptScope script;
    std::unique_ptr<TfrmH0Main> main(createForm<TfrmH0Main>());
    QCOMPARE(main->windowTitle(), QStringLiteral("골프 관리(하늬CC)"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

QTEST_MAIN(TestProgramTable)
#include "tst_programtable.moc"
