#include "DatabaseWiring.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "resort_db/ProtectKey.h"
#include "support/TestDb.h"
#include <QDir>
#include <QSqlQuery>
#include <QTest>
#include <memory>

// The program's connections find the protection key where the settings say:
// an SQLite database's key file of the program folder, never the database.
class TestDatabaseWiring : public QObject {
    Q_OBJECT
private slots:
    void keyFileOfTheProgramFolder_data();
    void keyFileOfTheProgramFolder();
};

namespace {
const QString kKey = QStringLiteral("wiring-test-key");
const QString kPlain = QStringLiteral("010-2468-1357");

QString decoded(TfrmZZD000& desk, const QString& stored)
{
    QSqlQuery q(desk.connection());
    q.prepare(QStringLiteral("SELECT FN_ZA010MS_04(?) FROM DUAL"));
    q.addBindValue(stored);
    return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("(failed)");
}
} // namespace

void TestDatabaseWiring::keyFileOfTheProgramFolder_data()
{
    QTest::addColumn<QString>("setting");   // golf.ini [PROTECT] KEY_FILE, "-": no golf.ini
    QTest::addColumn<QString>("keyFile");   // where the key is written, "" for nowhere
    QTest::addColumn<bool>("readable");
    QTest::newRow("default name") << "-" << resort_db::kProtectKeyFileName << true;
    QTest::newRow("named by the setting") << "keys/site.key" << "keys/site.key" << true;
    QTest::newRow("setting names another file") << "other.key" << resort_db::kProtectKeyFileName << false;
    QTest::newRow("no key file") << "-" << "" << false;
}

void TestDatabaseWiring::keyFileOfTheProgramFolder()
{
    QFETCH(QString, setting);
    QFETCH(QString, keyFile);
    QFETCH(bool, readable);
    TestRuntime runtime;
    TestDb db;
    if (setting != QLatin1String("-"))
        runtime.writeFile(QStringLiteral("golf.ini"), "[PROTECT]\r\nKEY_FILE=" + setting.toLatin1() + "\r\n");
    QDir(runtime.folder()).mkpath(QStringLiteral("keys"));
    if (!keyFile.isEmpty())
        QVERIFY(resort_db::writeProtectKeyFile(runtime.folder() + keyFile, kKey));
    if (TestDb::isPg())
        db.setSetting(QStringLiteral("PROTECT_KEY"), kKey);   // the server keeps it: no file is read
    wireResortDatabase();
    const auto desk = db.openAnotherDesk();
    TestDb::wireFunctions();
    const QString stored = resort_db::protectText(kPlain, kKey);
    // without its key nothing protected shows, and the desk still starts
    QCOMPARE(decoded(*desk, stored), readable || TestDb::isPg() ? kPlain : QString());
    QCOMPARE(protectKeyFile(), runtime.folder() + (setting == QLatin1String("-") ? resort_db::kProtectKeyFileName : setting));
}

QTEST_MAIN(TestDatabaseWiring)
#include "tst_database_wiring.moc"
