#include "FormSupport.h"
#include "Runtime.h"
#include "SingleInstance.h"
#include "Startup.h"
#include "ZZMain.h"
#include "support/MenuFixture.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kStandalone =
    QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.\r메인 프로그램(Noru.exe)으로 실행하십시오.");

QStringList topMenus(QMainWindow* w)
{
    QStringList out;
    for (QAction* a : w->menuBar()->actions())
        out.append(a->text());
    return out;
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init() { gExePath.clear(); }
    void wrongArgumentsEndWithoutMainWindow();
    void fourArgumentsBuildTheMenu();
    void secondCopyEndsSilently();
    void missingDatabaseEndsAfterTheMessage();
};

void TestStartup::wrongArgumentsEndWithoutMainWindow()
{
    QTemporaryDir locks, folder;
    ScriptScope script;
    script->expectError(kStandalone);
    bool created = false;
    StartupEnv env;
    env.args = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    env.exePath = folder.path() + u'/';
    env.lockDir = locks.path();
    env.createMainWindow = [&]() -> QWidget* { created = true; return nullptr; };
    QCOMPARE(runStartup(env, false), 1);
    QVERIFY(!created);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->transcript().size(), 1);
}

void TestStartup::fourArgumentsBuildTheMenu()
{
    TestDb db;
    fillMenuFixture(db, QStringLiteral("G1001"));
    QTemporaryDir locks, folder;
    ScriptScope script;
    StartupEnv env;
    env.args = {db.path(), QStringLiteral("golf"), QStringLiteral("G1001"), QStringLiteral("김하늘")};
    env.exePath = folder.path() + u'/';
    env.lockDir = locks.path();
    env.createMainWindow = [] {
        auto* w = createForm<TfrmZZMain>();
        return w;
    };
    QStringList menus, permitted;
    QString caption;
    env.mainWindowUp = [&](QWidget* w) {
        auto* main = static_cast<TfrmZZMain*>(w);
        menus = topMenus(main);
        permitted = main->permittedPrograms();
        caption = main->windowTitle();
    };
    QCOMPARE(runStartup(env, false), 0);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // M2 lost its only program to the personal removal; M3 is hidden.
    QCOMPARE(menus, (QStringList{"프론트", "창(&W)"}));
    QCOMPARE(permitted, (QStringList{"P01", "P02", "P03"}));
    QVERIFY(caption.endsWith(QStringLiteral("(하늬CC)")));
    QVERIFY(QDir(folder.path() + QStringLiteral("/log")).exists());
}

void TestStartup::secondCopyEndsSilently()
{
    QTemporaryDir locks, folder;
    SingleInstance first(QStringLiteral("Noru_H"), locks.path());
    QVERIFY(first.tryAcquire());
    ScriptScope script;
    bool created = false;
    StartupEnv env;
    env.args = {QStringLiteral("x.db"), QStringLiteral("golf"), QStringLiteral("G1001"), QStringLiteral("김하늘")};
    env.exePath = folder.path() + u'/';
    env.lockDir = locks.path();
    env.createMainWindow = [&]() -> QWidget* { created = true; return nullptr; };
    QCOMPARE(runStartup(env, false), 0);
    QVERIFY(!created);
    QVERIFY(script->transcript().isEmpty());   // no box, no database
}

void TestStartup::missingDatabaseEndsAfterTheMessage()
{
    QTemporaryDir locks, folder;
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    StartupEnv env;
    env.args = {QStringLiteral("missing.db"), QStringLiteral("golf"), QStringLiteral("G1001"), QStringLiteral("김하늘")};
    env.exePath = folder.path() + u'/';
    env.lockDir = locks.path();
    bool up = false;
    env.createMainWindow = [] { return createForm<TfrmZZMain>(); };
    env.mainWindowUp = [&](QWidget*) { up = true; };
    QCOMPARE(runStartup(env, false), 1);
    QVERIFY(!up);
    QCOMPARE(script->texts(QStringLiteral("error")).size(), 1);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
