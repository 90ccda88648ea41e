/*
 * Calls runStartup with hand-built StartupEnv values and checks its exit code, the boxes it shows
 * and whether a main window gets built. Each test keeps the lock folder and the program folder in
 * temporary directories, so a running copy or a real settings file can't affect the result. The
 * env's callbacks report back: createMainWindow sets a flag or builds the form, and mainWindowUp
 * looks at the window while it is up. A ScriptScope takes the user's place, so expected boxes are
 * scripted before runStartup is called.
 */
#include "FormSupport.h"
#include "IniFile.h"
#include "PasswordScramble.h"
#include "Runtime.h"
#include "SingleInstance.h"
#include "Startup.h"
#include "ZZMain.h"
#include "support/MenuFixture.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "DataModule.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kStandalone =
    QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.\r메인 프로그램(Noru.exe)으로 실행하십시오.");

// Titles in menu bar order. QWidget::actions() returns invisible actions too, so a title missing
// from this list was not put on the bar at all.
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
    // Qt Test runs init() before each test and each data row, so no case starts with a path an
    // earlier one left in this global.
    void init() { gExePath.clear(); }
    void wrongArgumentsEndWithoutMainWindow();
    void fourArgumentsBuildTheMenu();
    void secondCopyEndsSilently();
    void unusableDatabaseEndsAfterOneBox_data();
    void unusableDatabaseEndsAfterOneBox();
};

void TestStartup::wrongArgumentsEndWithoutMainWindow()
{
    QTemporaryDir locks, folder;
    ScriptScope script;
    script->expectError(kStandalone);
    bool created = false;
    StartupEnv env;
    // Three arguments, one fewer than fourArgumentsBuildTheMenu passes.
    env.args = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    env.exePath = folder.path() + u'/';
    env.lockDir = locks.path();
    // Null is enough as a result, since the flag is what the test looks at afterwards.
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
    // The login's password as the program keeps it (a file ignores it).
    IniFile(folder.filePath(QStringLiteral("GTUpdate.ini")))
        .writeString(QStringLiteral("PROGRAM"), QStringLiteral("PASS"), EncodeText(db.password(), kDefaultPassKey));
    // The third argument is the same number the menu fixture was filled for, so the menus and
    // rights checked below belong to this login.
    env.args = {db.path(), db.user(), QStringLiteral("G1001"), QStringLiteral("김하늘")};
    env.exePath = folder.path() + u'/';
    env.lockDir = locks.path();
    env.createMainWindow = [] {
        auto* w = createForm<TfrmZZMain>();
        return w;
    };
    QStringList menus, permitted;
    QString caption;
    // Copies the values out while the window is up, so the comparisons below don't touch it after
    // runStartup has returned. The cast holds because createMainWindow above builds a TfrmZZMain.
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
    // Stays acquired until the test ends, in the same lock folder the env gets, so runStartup
    // finds the name taken.
    SingleInstance first(QStringLiteral("Noru_H"), locks.path());
    QVERIFY(first.tryAcquire());
    ScriptScope script;
    bool created = false;
    StartupEnv env;
    env.args = {QStringLiteral("x.db"), QStringLiteral("golf"), QStringLiteral("G1001"), QStringLiteral("김하늘")};
    env.exePath = folder.path() + u'/';
    env.lockDir = locks.path();
    env.createMainWindow = [&]() -> QWidget* { created = true; return nullptr; };
    // Exit code 0, where a wrong argument count gives 1: a second copy counts as a normal end.
    QCOMPARE(runStartup(env, false), 0);
    QVERIFY(!created);
    QVERIFY(script->transcript().isEmpty());   // no box, no database
}

void TestStartup::unusableDatabaseEndsAfterOneBox_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("text file") << "text";
}

// One box naming the file, then the end: the main window, whose start
// checks would look something up (and try to connect again), never comes.
void TestStartup::unusableDatabaseEndsAfterOneBox()
{
    QFETCH(QString, kind);
    QTemporaryDir locks, folder;
    const QString path = folder.filePath(QStringLiteral("golf.db"));
    // "missing" leaves nothing at the path. "empty" and "text" share the else branch, where the
    // end of the block closes the file, so its content is on disk before runStartup looks at it.
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind != QLatin1String("missing")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("text"))
            f.write("not a database\n");
    }
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    StartupEnv env;
    // The database is named without a folder, yet the box must end with the full path, so this
    // also checks that the name is resolved against exePath.
    env.args = {QStringLiteral("golf.db"), QStringLiteral("golf"), QStringLiteral("G1001"), QStringLiteral("김하늘")};
    env.exePath = folder.path() + u'/';
    env.lockDir = locks.path();
    bool created = false, up = false;
    env.createMainWindow = [&] {
        created = true;
        lookupText(QStringLiteral("SELECT 1 AS X FROM DUAL"), {}, QStringLiteral("X"));
        return createForm<TfrmZZMain>();
    };
    env.mainWindowUp = [&](QWidget*) { up = true; };
    QCOMPARE(runStartup(env, false), 1);
    QVERIFY(!created);
    QVERIFY(!up);
    const QStringList shown = script->texts(QStringLiteral("error"));
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].endsWith(path));
    if (kind == QLatin1String("empty"))
        QCOMPARE(QFileInfo(path).size(), 0);   // not made into a database
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
