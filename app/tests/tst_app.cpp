/*
 * Tests the code table and then a whole start of the program on a freshly built demo database. The
 * second test builds the demo in SQLite or on the PostgreSQL test server, closes that connection,
 * and hands the database to runStartup() as the command line would. While the main window is up, a
 * callback triggers the menu's programs one by one and notes which screens opened. The comparisons
 * follow after runStartup() has returned.
 */
#include "Demo.h"
#include "FormSupport.h"
#include "H0Main.h"
#include "IniFile.h"
#include "PasswordScramble.h"
#include "ProgramRegistry.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "resort_db/ProtectKey.h"
#include "Startup.h"
#include "resort_db/tests/PgTestServer.h"
#include "support/ScriptedInteraction.h"
#include <QDate>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include "DatabaseWiring.h"

class TestApp : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the test functions, so both tests find the tables filled.
    void initTestCase();
    void codesCompareExactly();
    void demoDatabaseStartsWithEveryProgram();
};

void TestApp::initTestCase()
{
    wireResortDatabase();
    registerGolfPrograms();
}

void TestApp::codesCompareExactly()
{
    // The entry stays in the process-wide table for the next test, which therefore compares just
    // the codes that golfPrograms() lists.
    ProgramRegistry::registerProgram(QStringLiteral("HZZ999"), [] { return new QWidget; });
    std::unique_ptr<QWidget> w(ProgramRegistry::create(QStringLiteral("HZZ999")));
    QVERIFY(w);
    QVERIFY(!ProgramRegistry::create(QStringLiteral("hzz999")));
    QVERIFY(!ProgramRegistry::create(QStringLiteral("NOPE01")));
}

// The demo on the engine the tests run on (GOLF_TEST_DB): an SQLite file,
// or a database of its own on the server, dropped afterwards.
void TestApp::demoDatabaseStartsWithEveryProgram()
{
    QTemporaryDir dir;
    QString name, pgDatabase;
    QString user = resort_db::demo::kDbUser, password = resort_db::demo::kDbUser;
    // QVERIFY leaves the function on failure, so the server's database is dropped by a guard and
    // not by a last line. It captures by reference, as pgDatabase gets its name later; with SQLite
    // the name stays empty and nothing is dropped.
    const auto drop = qScopeGuard([&] {
        if (!pgDatabase.isEmpty())
            pgtest::dropDatabase(pgDatabase);
    });
    {
        // The inner block ends the life of db and of the query before removeDatabase(), which Qt
        // wants called with no such object left.
        QSqlDatabase db;
        QString error;
        if (pgtest::isPg()) {
            pgDatabase = pgtest::createSchemaDatabase(&error);
            QVERIFY2(!pgDatabase.isEmpty(), qPrintable(error));
            name = pgtest::url(pgDatabase);
            user = pgtest::user();
            password = pgtest::password();
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("demo-build"));
            db.setDatabaseName(pgDatabase);
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        } else {
            name = dir.path() + QStringLiteral("/demo.db");
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo-build"));
            db.setDatabaseName(name);
            QVERIFY(db.open());
        }
        resort_db::initConnection(db);
        if (pgDatabase.isEmpty())   // a server's database is a copy of one with the schema
            QVERIFY2(resort_db::createSchema(db, &error), qPrintable(error));
        resort_db::DemoOptions opt;
        opt.today = QDate::currentDate();
        // The same key goes to buildDemo() and, for SQLite, into the key file, so the program
        // reads the demo with the key it was built with.
        opt.protectKey = resort_db::newProtectKey();
        QVERIFY2(resort_db::buildDemo(db, opt, &error), qPrintable(error));
        // as golf-demo-db leaves it: an SQLite demo's key in the program folder
        if (pgDatabase.isEmpty())
            QVERIFY(resort_db::writeProtectKeyFile(dir.filePath(resort_db::kProtectKeyFileName), opt.protectKey));
        // The site name is kept under the login; the server's test login is not the demo's.
        if (user.toUpper() != resort_db::demo::kDbUser.toUpper()) {
            QSqlQuery q(db);
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) SELECT HEAD, "
                                             "CAST(:LOGIN AS TEXT), DETAIL_NAME FROM ZX010MS "
                                             "WHERE HEAD = 'Z9999' AND DETAIL = :DEMO")));
            q.bindValue(QStringLiteral(":LOGIN"), user.toUpper());
            q.bindValue(QStringLiteral(":DEMO"), resort_db::demo::kDbUser.toUpper());
            // One affected row proves that the demo's own row was there to copy; an INSERT from an
            // empty SELECT would succeed with 0.
            QVERIFY2(q.exec() && q.numRowsAffected() == 1, qPrintable(q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("demo-build"));
    // the login's password as the program keeps it (a file ignores it)
    IniFile(dir.filePath(QStringLiteral("GTUpdate.ini")))
        .writeString(QStringLiteral("PROGRAM"), QStringLiteral("PASS"), EncodeText(password, kDefaultPassKey));

    gProjectId = QStringLiteral("GOLF");
    ScriptScope script;
    QTemporaryDir locks;
    StartupEnv env;
    // The order is database, login, employee number, employee name. main() drops the program's
    // path with mid(1), so its list starts at the database too.
    env.args = {name, user, resort_db::demo::kEmpNo, resort_db::demo::kEmpName};
    env.exePath = dir.path() + u'/';
    env.lockDir = locks.path();
    env.createMainWindow = [] { return createForm<TfrmH0Main>(); };
    QStringList permitted;
    QString caption;
    QStringList opened;   // every built screen, chosen from the demo's menu
    // Runs inside runStartup(), so the locals captured by reference are still alive.
    env.mainWindowUp = [&](QWidget* w) {
        auto* main = static_cast<TfrmH0Main*>(w);
        permitted = main->permittedPrograms();
        caption = main->windowTitle();
        for (QAction* item : main->findChildren<QAction*>()) {
            const QString code = item->data().toString();
            // Skips actions without a code, codes without a screen, and codes already opened from
            // another menu item.
            if (code.isEmpty() || !ProgramRegistry::contains(code) || opened.contains(code))
                continue;
            item->trigger();
            QWidget* screen = main->activeScreen();
            // HAI010 counts as opened when the active screen is named frmHAI010. A screen that
            // failed to open is left out and shows up in the last comparison.
            if (screen && screen->objectName() == QStringLiteral("frm") + code)
                opened << code;
            main->closeActiveScreen();
        }
        w->resize(1280, 800);
        w->grab().save(dir.path() + QStringLiteral("/main.png"));
    };
    QCOMPARE(runStartup(env, false), 0);
    gProjectId.clear();
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    QSet<QString> expected;
    for (const auto& p : resort_db::golfPrograms())
        expected.insert(QString::fromUtf8(p.code));
    QCOMPARE(expected.size(), 64);
    QCOMPARE(QSet<QString>(permitted.begin(), permitted.end()), expected);
    // The set above hides duplicates; the list's own size of 64 shows that no program was
    // permitted twice.
    QCOMPARE(permitted.size(), 64);
    QCOMPARE(caption, QStringLiteral("골프 관리(") + resort_db::demo::kSiteName + u')');
    QStringList built;
    for (const QString& code : ProgramRegistry::codes())
        if (expected.contains(code))
            built << code;
    // Without this, an empty table would pass the last comparison with two empty lists.
    QVERIFY(built.contains(QStringLiteral("HAI010")));
    // One list is in menu order, the other in hash order, so both are sorted before they are
    // compared.
    opened.sort();
    built.sort();
    QCOMPARE(opened, built);
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
