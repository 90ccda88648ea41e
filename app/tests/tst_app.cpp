#include "Demo.h"
#include "FormSupport.h"
#include "H0Main.h"
#include "ProgramRegistry.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "Startup.h"
#include "support/ScriptedInteraction.h"
#include <QDate>
#include <QMenuBar>
#include <QSet>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include "DatabaseWiring.h"

class TestApp : public QObject {
    Q_OBJECT
private slots:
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
    ProgramRegistry::registerProgram(QStringLiteral("HZZ999"), [] { return new QWidget; });
    std::unique_ptr<QWidget> w(ProgramRegistry::create(QStringLiteral("HZZ999")));
    QVERIFY(w);
    QVERIFY(!ProgramRegistry::create(QStringLiteral("hzz999")));
    QVERIFY(!ProgramRegistry::create(QStringLiteral("NOPE01")));
}

void TestApp::demoDatabaseStartsWithEveryProgram()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/demo.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo-build"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        resort_db::initConnection(db);
        QString error;
        QVERIFY2(resort_db::createSchema(db, &error), qPrintable(error));
        resort_db::DemoOptions opt;
        opt.today = QDate::currentDate();
        QVERIFY2(resort_db::buildDemo(db, opt, &error), qPrintable(error));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("demo-build"));

    gProjectId = QStringLiteral("GOLF");
    ScriptScope script;
    QTemporaryDir locks;
    StartupEnv env;
    env.args = {path, resort_db::demo::kDbUser, resort_db::demo::kEmpNo, resort_db::demo::kEmpName};
    env.exePath = dir.path() + u'/';
    env.lockDir = locks.path();
    env.createMainWindow = [] { return createForm<TfrmH0Main>(); };
    QStringList permitted;
    QString caption;
    env.mainWindowUp = [&](QWidget* w) {
        auto* main = static_cast<TfrmH0Main*>(w);
        permitted = main->permittedPrograms();
        caption = main->windowTitle();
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
    QCOMPARE(permitted.size(), 64);
    QVERIFY(caption.startsWith(QStringLiteral("골프 관리(")));
    QVERIFY(caption.size() > QStringLiteral("골프 관리()").size());
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
