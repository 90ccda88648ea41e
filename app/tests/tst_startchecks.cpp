// The golf start checks: terminal id, the signature control's folder and
// registration, the signature-pad setting, the card terminal service.
#include "GolfStartChecks.h"

#include "CardApproval.h"
#include "CardService.h"
#include "DatabaseWiring.h"
#include "FormSupport.h"
#include "GolfIni.h"
#include "GolfRuntime.h"
#include "H0Main.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "Startup.h"

#include "payment/tests/support/CardTerminalFixture.h"
#include "resort_db/ProtectKey.h"
#include "resort_db/tests/PgTestServer.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"

#include "DataModule.h"
#include "Errors.h"
#include "IniFile.h"
#include "PasswordScramble.h"
#include "cardterm/CardTermSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QProcess>
#include <QStatusBar>
#include <QTcpSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as empty, the same as an empty file, so tests that need to
// tell them apart also ask QFileInfo::exists. The bytes come back untranslated, which lets the
// tests compare \r\n line ends exactly.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A service file name nothing else runs under, so that the checks never
// meet another test's (or the demo's) service.
QString privateServiceName()
{
    // The process id makes the name unique among running tests: process 4321 gets KSCAT-4321.exe.
    // Every call in one run gives the same name, so a test may ask for it again instead of keeping
    // it.
    return QStringLiteral("KSCAT-%1.exe").arg(QCoreApplication::applicationPid());
}

// Names the service in the settings file but does not create the program file; a test that wants
// the service found has to put it into the folder itself.
void configureService(const QString& folder, const QString& name)
{
    IniFile ini(cardterm::settingsPath(folder));
    ini.writeString(QStringLiteral("KSCAT"), QStringLiteral("PROGRAM"), name);
    ini.writeInteger(QStringLiteral("KSCAT"), QStringLiteral("PORT"), 1);
}

// The terminal row the start reads its id and receipt remark from. terminalIdAndRemark compares
// the remark word for word, so a change of the text here has to be made there too.
void addTerminal(TestDb& db, const QString& tid)
{
    db.insert(QStringLiteral("JA010DT"), {{"UPJANG_CODE", "2001"},
                                          {"POS_NO", "01"},
                                          {"CARD_TID", tid},
                                          {"RECEIPT_REMARK1", "하늬 골프앤리조트 대표 김하늘"}});
}

// Tests that expect a silent start store this key first, because a start whose key is absent or
// does not fit shows a box and their transcript would no longer match.
const QString kDeskKey = QStringLiteral("start-checks-key");

// A desk whose program folder names a service file of its own.
struct ServiceDesk {
    // Members are built in this order and destroyed in reverse, so the scripted interaction is in
    // place before the database and the folder exist and outlives both.
    ScriptScope script;
    TestDb db;
    TestRuntime rt;
    QString name = privateServiceName();
    ServiceDesk()
    {
        addTerminal(db, QStringLiteral("DEMO0001"));
        db.setSetting(QStringLiteral("PROTECT_KEY"), kDeskKey);
        configureService(rt.folder(), name);
        // The file has to exist for a start to be asked for; terminalIdAndRemark names a service
        // without creating it and sees no process. Its content does not matter, as this script
        // does not run it.
        rt.writeFile(name, "service");
    }
};

// An SQLite file: the resort schema (or, without, a database with no table)
// and the statements after it.
bool makeDatabaseFile(const QString& path, bool schema, const QStringList& statements, QString* error)
{
    const QString conn = QStringLiteral("startchecks-file");
    bool made = false;
    {
        // The handle lives in its own block because QSqlDatabase::removeDatabase expects no handle
        // or query of that connection to be left when it is called.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(path);
        if (db.open()) {
            resort_db::initConnection(db);
            QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));   // as the program leaves it
            // Setting user_version writes to the database header and makes no table, which gives a
            // valid but empty database for the case without the schema.
            made = schema ? resort_db::createSchema(db, error) : QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version=1"));
            for (const QString& sql : statements) {
                QSqlQuery q(db);
                // The first statement that fails leaves its text in error and clears made, so the
                // statements after it are passed over and cannot replace that text.
                if (made && !q.exec(sql)) {
                    *error = q.lastError().text();
                    made = false;
                }
            }
        }
        // Closing the last connection makes SQLite move the write-ahead log into the main file.
        // Callers cut or lock that file afterwards, so the data must be in it by then.
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    return made;
}

// With this row in place a refused start cannot be blamed on a missing terminal id, which has a
// box of its own.
const QString kTerminalRow = QStringLiteral("INSERT INTO JA010DT (UPJANG_CODE, POS_NO, CARD_TID, RECEIPT_REMARK1)"
                                            " VALUES ('2001', '01', 'DEMO0001', 'remark')");

// The program's start on a database, through the golf main window; its box
// (or boxes) in `script`.
int startGolf(const QString& database, const QString& folder, const QString& user, bool* up)
{
    // A lock folder of its own for each start, kept until runStartup has returned, so that no lock
    // left by another start is met.
    QTemporaryDir locks;
    StartupEnv env;
    env.args = {database, user, QStringLiteral("G1001"), QStringLiteral("김하늘")};
    env.exePath = folder;
    env.lockDir = locks.path();
    env.instanceName = QStringLiteral("startchecks-%1").arg(QCoreApplication::applicationPid());
    env.createMainWindow = [] { return createForm<TfrmH0Main>(); };
    *up = false;
    // Runs when the main window is up. A refused start never gets here, so up keeps the false set
    // above and the caller can tell refusal from a start that merely returned.
    env.mainWindowUp = [up](QWidget*) { *up = true; };
    return runStartup(env, false);
}

// File permissions bind the superuser too while it lives: its thread drops
// the capabilities that pass them by (a test run as root would read-only
// nothing otherwise).
class PermissionsBind {
public:
    // ok() afterwards tells whether file permissions hold for this thread. Capabilities belong to
    // a thread, so the code under test must run on the thread that made this object.
    PermissionsBind()
    {
        if (geteuid() != 0) {
            // An ordinary user is bound by permissions already; nothing is dropped, and the
            // destructor has nothing to give back.
            m_ok = true;
            return;
        }
        // Version 3 describes 64 capabilities in two 32-bit words, hence the arrays of two;
        // process id 0 means the calling thread.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // CAP_DAC_OVERRIDE is 1 and CAP_DAC_READ_SEARCH is 2, so both fall in word 0 and the masks
        // clear bits 0x2 and 0x4. The permitted set is left as it was, and that is what allows the
        // destructor to raise them again.
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        // If the kernel refuses, both flags stay false: the caller skips its test and the
        // destructor leaves the capabilities alone.
        m_ok = m_dropped = syscall(SYS_capset, &header, lowered) == 0;
    }
    ~PermissionsBind()
    {
        if (!m_dropped)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capset, &header, m_saved);
    }
    // A copy would put the saved capabilities back a second time, possibly while the first object
    // still needs them lowered.
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;
    bool ok() const { return m_ok; }

private:
    __user_cap_data_struct m_saved[2]{};
    bool m_ok = false;
    // Kept apart from m_ok, since an ordinary user is ok without anything having been dropped.
    bool m_dropped = false;
};

} // namespace

// Tests the start checks at two depths. The two tests of a refused start run the whole start
// through startGolf on a database of their own and look at the exit code, the box and the files
// left behind. The others call GolfStartChecks, or one of its steps, directly on a TestDb and a
// TestRuntime folder. The checks leave their results in globals such as gCardTid and gSignPadPort,
// which cleanup() resets between tests.
class TestStartChecks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void withoutTerminalIdTheProgramEnds_data();
    void withoutTerminalIdTheProgramEnds();
    void unusableDatabaseEndsWithTheConnectionBox_data();
    void unusableDatabaseEndsWithTheConnectionBox();
    void terminalIdAndRemark();
    void signPadSetting_data();
    void signPadSetting();
    void controlRegistration_data();
    void controlRegistration();
    void driveRootIsConfigurable();
    void serviceIsStarted();
    void serviceListensOnTheConfiguredPort();
    void serviceStartCanBeLeftOut();
    void simulatorMark();
    void protectKeyWordAtStart_data();
    void protectKeyWordAtStart();
};

void TestStartChecks::initTestCase()
{
    wireResortDatabase();
}

// Qt Test runs this after each test function and each data row, also after a failed one. Without
// it a test that stops halfway would leave the service start switched off, or a sign pad port of
// 99, for the next.
void TestStartChecks::cleanup()
{
    SetStartCardTerminal(true);
    gCardTid.clear();
    gReceiptRemark1.clear();
    gSignPadPort = 0;
}

// With row true the table holds a terminal whose CARD_TID was never given; with false the table
// exists but is empty. Both must be refused alike.
void TestStartChecks::withoutTerminalIdTheProgramEnds_data()
{
    QTest::addColumn<bool>("row");
    QTest::newRow("no row") << false;
    QTest::newRow("empty terminal id") << true;
}

void TestStartChecks::withoutTerminalIdTheProgramEnds()
{
    QFETCH(bool, row);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/golf.db");
    QString error;
    const QStringList rows{QStringLiteral("INSERT INTO JA010DT (UPJANG_CODE, POS_NO, RECEIPT_REMARK1)"
                                          " VALUES ('2001', '01', 'remark')")};
    QVERIFY2(makeDatabaseFile(path, true, row ? rows : QStringList(), &error), qPrintable(error));

    ScriptScope script;
    // Expected before the start, because the box comes up while startGolf is still running.
    script->expectInfo(QStringLiteral("신용카드 정보가 설정되지 않았습니다. 전산실에 문의하십시요"));
    bool up = false;
    QCOMPARE(startGolf(path, dir.path() + u'/', QStringLiteral("golf"), &up), 1);
    QVERIFY(!up);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Nothing after the refusal ran: no settings file, no log folder.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Noru_H.ini"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("log"))));
}

// The rows depend on the engine under test: a PostgreSQL server has no file to cut or lock, so it
// gets two cases, and SQLite gets five.
void TestStartChecks::unusableDatabaseEndsWithTheConnectionBox_data()
{
    QTest::addColumn<QString>("kind");
    // the plain words of the trouble, then the engine's (the server's
    // message around them: its severity, the statement, the SQLSTATE)
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("words");
    if (pgtest::isPg()) {
        QTest::newRow("empty database") << "empty" << int(DbProblem::NotOurs) << "relation \"ja010dt\" does not exist";
        QTest::newRow("read-only database") << "read-only" << int(DbProblem::ReadOnly)
                                            << "cannot execute CREATE TABLE in a read-only transaction";
        return;
    }
    QTest::newRow("header only") << "header" << int(DbProblem::NotOurs) << "file is not a database";
    QTest::newRow("cut short") << "cut" << int(DbProblem::Damaged) << "database disk image is malformed";
    QTest::newRow("empty database") << "empty" << int(DbProblem::NotOurs) << "no such table: JA010DT";
    // no journal can be made beside the file
    QTest::newRow("read-only folder") << "folder" << int(DbProblem::ReadOnly) << "attempt to write a readonly database";
    QTest::newRow("read-only file") << "file" << int(DbProblem::ReadOnly) << "attempt to write a readonly database";
}

// A database the desk cannot read or cannot write ends the start with the
// connection box and the engine's words, before anyone types; nothing of
// the main window comes.
void TestStartChecks::unusableDatabaseEndsWithTheConnectionBox()
{
    QFETCH(QString, kind);
    QFETCH(int, problem);
    QFETCH(QString, words);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    QString name, pgDatabase, error;
    QString user = QStringLiteral("golf");
    // QVERIFY leaves the function at once when it fails, so the server's database is dropped by a
    // guard. The name is captured by reference and stays empty until a database is to be dropped.
    const auto drop = qScopeGuard([&] {
        if (!pgDatabase.isEmpty())
            pgtest::dropDatabase(pgDatabase);
    });
    QString locked;   // made read-only for the start
    if (pgtest::isPg()) {
        user = pgtest::user();
        // The start's arguments carry a user but no password, so the password goes encoded into
        // the ini file of the program folder.
        IniFile(folder + QStringLiteral("GTUpdate.ini"))
            .writeString(QStringLiteral("PROGRAM"), QStringLiteral("PASS"), EncodeText(pgtest::password(), kDefaultPassKey));
        if (kind == u"empty") {
            pgDatabase = pgtest::uniqueName(QStringLiteral("golf_test_empty"));
            QVERIFY2(pgtest::createDatabase(pgDatabase, QString(), &error), qPrintable(error));
        } else {
            pgDatabase = pgtest::createSchemaDatabase(&error);
            QVERIFY2(!pgDatabase.isEmpty(), qPrintable(error));
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("startchecks-pg"));
                db.setDatabaseName(pgDatabase);
                QVERIFY2(db.open(), qPrintable(db.lastError().text()));
                QSqlQuery q(db);
                QVERIFY2(q.exec(kTerminalRow), qPrintable(q.lastError().text()));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("startchecks-pg"));
            // PostgreSQL applies this setting to sessions opened after it. The terminal row
            // therefore goes in first and its connection is closed, and the start's own connection
            // is the one that finds itself read-only.
            QVERIFY2(pgtest::adminExec(QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = on")
                                           .arg(pgDatabase), &error),
                     qPrintable(error));
        }
        name = pgtest::url(pgDatabase);
    } else {
        // The database gets a subfolder of its own so that locking it leaves the program folder
        // writable. The missing Noru_H.ini and log at the end then show that the start stopped,
        // not that it was unable to write.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("data")));
        name = folder + QStringLiteral("data/golf.db");
        const bool schema = kind != u"empty";
        QVERIFY2(makeDatabaseFile(name, schema, schema ? QStringList{kTerminalRow} : QStringList(), &error),
                 qPrintable(error));
        // 16 bytes are just the signature that opens an SQLite file, short of its 100-byte header.
        // 16 * 1024 = 16384 bytes keep the whole header, so the file is recognised as a database
        // and then found to lack pages.
        if (kind == u"header" || kind == u"cut") {
            QFile file(name);
            // the header's first words alone; or a file that ends before its pages do
            QVERIFY(file.resize(kind == u"header" ? 16 : 16 * 1024));
        } else if (kind == u"folder") {
            // The folder alone is locked; the database file keeps its own write permission.
            locked = folder + QStringLiteral("data");
        } else if (kind == u"file") {
            locked = name;
        }
    }
    QFileDevice::Permissions before;
    if (!locked.isEmpty()) {
        // Remembered for the guard below. The lock leaves the owner read and execute, since a
        // folder without execute permission could not be entered and the failure would be a
        // different one.
        before = QFile::permissions(locked);
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // Declared after the temporary folder, so it runs before that folder is deleted; a folder
    // still locked could not be emptied.
    const auto unlock = qScopeGuard([&] {
        if (!locked.isEmpty())
            QFile::setPermissions(locked, before);
    });

    ScriptScope script;
    // Allowed rather than expected, because the engine's part of the text is not known to the
    // letter. The single transcript entry and the text comparison below make up for it.
    script->allow(QStringLiteral("error"));
    bool up = false;
    int exitCode = 0;
    {
        // Lowered for the start alone: the block ends before the checks, and the capabilities are
        // back when the guards clean up.
        PermissionsBind binding;
        if (!binding.ok())
            QSKIP("file permissions cannot be made to bind here");
        exitCode = startGolf(name, folder, user, &up);
    }
    QCOMPARE(exitCode, 1);
    QVERIFY(!up);
    QCOMPARE(script->transcript().size(), 1);
    const QString box = script->texts(QStringLiteral("error")).value(0);
    // The fixed head of the box is built with the program's own functions and must match exactly.
    // What follows comes from the engine and needs only to contain the row's words.
    const QString prefix =
        TfrmZZD000::connectionFailureText(TfrmZZD000::problemText(DbProblem(problem)) + QStringLiteral("\r\r"));
    QVERIFY2(box.startsWith(prefix) && box.mid(prefix.size()).contains(words), qPrintable(box));
    // Nothing after the box ran: no settings file, no log folder.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("Noru_H.ini")));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("log")));
}

void TestStartChecks::terminalIdAndRemark()
{
    ScriptScope script;
    TestDb db;
    addTerminal(db, QStringLiteral("DEMO0001"));
    db.setSetting(QStringLiteral("PROTECT_KEY"), kDeskKey);
    TestRuntime rt;
    configureService(rt.folder(), privateServiceName());
    // A value the database does not hold, so the comparison below fails if the checks leave the
    // global untouched.
    gCardTid = QStringLiteral("stale");

    GolfStartChecks();
    QCOMPARE(gCardTid, QStringLiteral("DEMO0001"));
    QCOMPARE(gReceiptRemark1, QStringLiteral("하늬 골프앤리조트 대표 김하늘"));
    QCOMPARE(readFile(GolfIniPath()), QByteArray("[PAD]\r\nSIGNPADPORT=0\r\n"));
    // Without a DRIVE_ROOT setting the drives lie in the program folder under drives;
    // driveRootIsConfigurable covers the other case.
    QVERIFY(QFileInfo(rt.folder() + QStringLiteral("drives/C/Kicc/KiccDSC")).isDir());
    // The service is missing: that shows at the first payment, not now.
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->transcript().isEmpty());
}

void TestStartChecks::signPadSetting_data()
{
    QTest::addColumn<QByteArray>("before");   // empty: no file
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("port");
    const QByteArray zero("[PAD]\r\nSIGNPADPORT=0\r\n");
    QTest::newRow("no file") << QByteArray() << zero << 0;
    // A key that is present but empty has the whole file written anew, so the [OTHER] section is
    // gone afterwards. Without the key, as two rows below, the file keeps every byte.
    QTest::newRow("empty key: file made anew") << QByteArray("[OTHER]\r\nA=1\r\n[PAD]\r\nSIGNPADPORT=\r\n") << zero << 0;
    QTest::newRow("port") << QByteArray("[PAD]\r\nSIGNPADPORT=3\r\n") << QByteArray("[PAD]\r\nSIGNPADPORT=3\r\n") << 3;
    QTest::newRow("no key: left alone") << QByteArray("[OTHER]\r\nA=1\r\n") << QByteArray("[OTHER]\r\nA=1\r\n") << 0;
    // A value that is not a usable port reads as 0 but stays in the file as it was written.
    QTest::newRow("not a number") << QByteArray("[PAD]\r\nSIGNPADPORT=COM1\r\n")
                                  << QByteArray("[PAD]\r\nSIGNPADPORT=COM1\r\n") << 0;
    QTest::newRow("negative") << QByteArray("[PAD]\r\nSIGNPADPORT=-2\r\n") << QByteArray("[PAD]\r\nSIGNPADPORT=-2\r\n")
                              << 0;
}

void TestStartChecks::signPadSetting()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, port);
    TestRuntime rt;
    if (!before.isEmpty())
        rt.writeFile(QStringLiteral("Noru_H.ini"), before);
    // No row expects 99, so a port that was never set shows up as a failure.
    gSignPadPort = 99;
    ReadSignPadSetting();
    QCOMPARE(gSignPadPort, port);
    QCOMPARE(readFile(GolfIniPath()), after);
}

void TestStartChecks::controlRegistration_data()
{
    QTest::addColumn<bool>("control");        // KiccDSC.ocx in the program folder
    QTest::addColumn<QString>("registered");  // the class id's value before; empty: none
    QTest::addColumn<QString>("expected");    // "<control>": the control's path
    QTest::newRow("registered now") << true << "" << "<control>";
    QTest::newRow("no control file") << false << "" << "";
    // An existing registration wins, even with a control file in the program folder and a
    // registered path that points elsewhere.
    QTest::newRow("already registered") << true << "D:\\elsewhere\\KiccDSC.ocx" << "D:\\elsewhere\\KiccDSC.ocx";
}

void TestStartChecks::controlRegistration()
{
    QFETCH(bool, control);
    QFETCH(QString, registered);
    QFETCH(QString, expected);
    ScriptScope script;
    TestDb db;
    addTerminal(db, QStringLiteral("DEMO0001"));
    db.setSetting(QStringLiteral("PROTECT_KEY"), kDeskKey);
    TestRuntime rt;
    configureService(rt.folder(), privateServiceName());
    const QString store = rt.folder() + QStringLiteral("registry.txt");
    if (control)
        rt.writeFile(QStringLiteral("KiccDSC.ocx"), "control");
    // The store holds one line for each entry, the class key and its value joined by an equals
    // sign, and the comparison further down relies on the same form.
    if (!registered.isEmpty())
        rt.writeFile(QStringLiteral("registry.txt"), (KiccClassKey() + u'=' + registered + u'\n').toUtf8());
    // The program folder is known only at run time, so the data row carries a mark that is
    // replaced here. QFETCH made a local copy, and the row itself does not change.
    if (expected == QStringLiteral("<control>"))
        expected = rt.folder() + QStringLiteral("KiccDSC.ocx");

    GolfStartChecks();
    const QByteArray first = readFile(store);
    // Equal bytes alone would not reveal a second write of the same content, so the time is
    // compared too. Where no store is made, two empty contents and two invalid times compare
    // equal.
    const QDateTime written = QFileInfo(store).lastModified();
    GolfStartChecks();   // every start checks again
    QCOMPARE(readFile(store), first);
    QCOMPARE(QFileInfo(store).lastModified(), written);
    if (expected.isEmpty())
        QVERIFY(!QFileInfo::exists(store));
    else
        QCOMPARE(QString::fromUtf8(first), KiccClassKey() + u'=' + expected + u'\n');
    QVERIFY(QFileInfo(rt.folder() + QStringLiteral("drives/C/Kicc/KiccDSC")).isDir());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestStartChecks::driveRootIsConfigurable()
{
    TestRuntime rt;
    QTemporaryDir elsewhere;
    IniFile(rt.folder() + programBaseName() + QStringLiteral(".ini"))
        .writeString(QStringLiteral("PATHS"), QStringLiteral("DRIVE_ROOT"), elsewhere.path());
    // Called by itself, since this step needs neither a database nor a terminal.
    RegisterKiccControl();
    QVERIFY(QFileInfo(elsewhere.path() + QStringLiteral("/C/Kicc/KiccDSC")).isDir());
    QVERIFY(!QFileInfo::exists(rt.folder() + QStringLiteral("drives")));
}

void TestStartChecks::serviceIsStarted()
{
    ServiceDesk desk;
    auto& script = desk.script;
    auto& db = desk.db;
    auto& rt = desk.rt;
    const QString& name = desk.name;

    GolfStartChecks();
    // The path is followed by a space and nothing more: the service is started without arguments.
    QCOMPARE(script->texts(QStringLiteral("process")), QStringList{rt.folder() + name + u' '});
}

// Starts what the program starts, as the shell would, and ends it with the test.
class StartingInteraction : public ScriptedInteraction {
public:
    ~StartingInteraction() override { stop(); }
    // The base is called first for its record of the start, which the test reads with texts(); the
    // real process comes after. Returns false when the program does not start within ten seconds.
    bool startProcess(const QString& program, const QStringList& args) override
    {
        ScriptedInteraction::startProcess(program, args);
        m_process.setProgram(program);
        m_process.setArguments(args);
        m_process.start();
        return m_process.waitForStarted(10000);
    }
    // Reading takes the bytes out of the process, so they are gathered in m_out. A caller that
    // polls sees all the output so far, even when a line arrives in pieces.
    QString output()
    {
        m_out += m_process.readAllStandardOutput();
        return QString::fromUtf8(m_out);
    }
    // May be called more than once: the test calls it to free the port, and the destructor calls
    // it again for a test that ended early. Waiting for the end matters, since the port is probed
    // straight afterwards.
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    QProcess m_process;
    QByteArray m_out;
};

// True when something accepts a connection on the local port within a second; a refused connection
// and a timeout both give false.
bool listening(int port)
{
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(port));
    return probe.waitForConnected(1000);
}

// Installs the interaction for the scope, whatever way the test ends.
class InteractionScope {
public:
    // Takes ownership of the pointer and keeps the interaction that was installed before.
    explicit InteractionScope(Interaction* i) : m_previous(setInteraction(std::unique_ptr<Interaction>(i))) {}
    // Putting the previous one back also destroys the one installed here, so a raw pointer to it
    // must not be used after the scope.
    ~InteractionScope() { setInteraction(std::move(m_previous)); }

private:
    std::unique_ptr<Interaction> m_previous;
};

void TestStartChecks::serviceListensOnTheConfiguredPort()
{
    // The scope owns it; this pointer is kept to read the service's output and to stop it.
    auto* starter = new StartingInteraction;
    InteractionScope scope(starter);
    TestDb db;
    addTerminal(db, QStringLiteral("DEMO0001"));
    db.setSetting(QStringLiteral("PROTECT_KEY"), kDeskKey);
    TestRuntime rt;
    const QString name = privateServiceName();
    // A real program this time, since it is run and has to answer. QFile::copy carries the
    // permissions over, so the copy can be executed.
    QVERIFY(QFile::copy(cardtest::standInProgram(), rt.folder() + name));
    const int port = cardtest::freePort();
    IniFile ini(cardterm::settingsPath(rt.folder()));
    ini.writeString(QStringLiteral("KSCAT"), QStringLiteral("PROGRAM"), name);
    ini.writeInteger(QStringLiteral("KSCAT"), QStringLiteral("PORT"), port);
    ini.writeInteger(QStringLiteral("KSCAT"), QStringLiteral("TIMEOUT"), 20);
    QDir().mkpath(rt.folder() + QStringLiteral("log"));

    GolfStartChecks();
    // Started plainly, as the card network's program is: it finds its port itself.
    QCOMPARE(starter->texts(QStringLiteral("process")), QStringList{rt.folder() + name + u' '});
    // The space at the end closes the number: without it, port 4100 would also match a line about
    // port 41001.
    const QString ready = QStringLiteral("listening on 127.0.0.1:%1 ").arg(port);
    // The approval below needs a service that already listens, and a started process is not yet
    // one that does.
    QTRY_VERIFY_WITH_TIMEOUT(starter->output().contains(ready), 10000);

    TCardInfo card;
    card.SaleAmt = 30000;
    const bool approved = ApproveCard(QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("20250301"), card);
    QVERIFY2(approved, qPrintable(card.ResultCode + u' ' + card.ResultMsg));
    QVERIFY(!card.AgreeNo.isEmpty());
    // This number shows that the reply came from the simulator the test started.
    QCOMPARE(card.CardJoinNo, QStringLiteral("SIMULATOR"));
    QVERIFY2(starter->verify(), qPrintable(starter->problems()));

    starter->stop();
    QVERIFY(!listening(port));
}

void TestStartChecks::serviceStartCanBeLeftOut()
{
    ServiceDesk desk;
    auto& script = desk.script;
    auto& db = desk.db;
    auto& rt = desk.rt;
    const QString& name = desk.name;

    // The service file is there, as in serviceIsStarted, so a missing process entry can come only
    // from this switch.
    SetStartCardTerminal(false);
    GolfStartChecks();
    QVERIFY(script->texts(QStringLiteral("process")).isEmpty());
    // Everything else is checked as ever.
    QCOMPARE(gCardTid, QStringLiteral("DEMO0001"));
    QCOMPARE(readFile(GolfIniPath()), QByteArray("[PAD]\r\nSIGNPADPORT=0\r\n"));
    QVERIFY(QFileInfo(rt.folder() + QStringLiteral("drives/C/Kicc/KiccDSC")).isDir());

    // Switched on again for the same desk: the one entry expected below belongs to this second
    // run.
    SetStartCardTerminal(true);
    GolfStartChecks();
    QCOMPARE(script->texts(QStringLiteral("process")), QStringList{rt.folder() + name + u' '});
}

void TestStartChecks::simulatorMark()
{
    TestRuntime rt;
    const QString name = privateServiceName();
    // The settings name a program that is not in the folder yet, so the first window must stay
    // without the mark. The copy comes after it, and a fresh window is used to look again.
    configureService(rt.folder(), name);
    {
        QMainWindow w;
        ShowCardSimulatorMark(w);
        QVERIFY(!w.findChild<QLabel*>(QStringLiteral("lblCardSimulator")));
    }
    QVERIFY(QFile::copy(cardtest::standInProgram(), rt.folder() + name));
    QMainWindow w;
    ShowCardSimulatorMark(w);
    auto* mark = w.statusBar()->findChild<QLabel*>(QStringLiteral("lblCardSimulator"));
    QVERIFY(mark);
    QCOMPARE(mark->text(), QStringLiteral("시뮬레이터 단말기 - 실제 승인이 아닙니다"));
}

void TestStartChecks::protectKeyWordAtStart_data()
{
    QTest::addColumn<QString>("key");       // the desk's key; the database's is kDeskKey
    QTest::addColumn<bool>("older");        // made before the check value
    QTest::addColumn<int>("fileMode");      // SQLite: the program folder's key file; 0: none
    QTest::addColumn<QString>("box");       // "": none, "fit": the key does not fit, "open": others may read it
    QTest::newRow("its key") << kDeskKey << false << 0 << "";
    QTest::newRow("no key") << "" << false << 0 << "fit";
    QTest::newRow("another database's key") << "another-key" << false << 0 << "fit";
    QTest::newRow("older database, its key") << kDeskKey << true << 0 << "";
    QTest::newRow("older database, another key") << "another-key" << true << 0 << "fit";
    // The file rows are for SQLite alone; on a server the key is kept there and no key file is
    // read.
    if (!pgtest::isPg()) {
        QTest::newRow("key file for its owner") << kDeskKey << false << 0600 << "";
        QTest::newRow("key file readable by others") << kDeskKey << false << 0644 << "open";
        QTest::newRow("key file the group may read") << kDeskKey << false << 0640 << "open";
    }
}

// The start says plainly when the database's protection key is not there
// or not its own, and goes on; an older database gets its check value from
// the first start with its key.
void TestStartChecks::protectKeyWordAtStart()
{
    QFETCH(QString, key);
    QFETCH(bool, older);
    QFETCH(int, fileMode);
    QFETCH(QString, box);
    struct {
        ScriptScope script;
        TestDb db;
        TestRuntime rt;
    } desk;
    addTerminal(desk.db, QStringLiteral("DEMO0001"));
    configureService(desk.rt.folder(), privateServiceName());   // not there: told at the first payment
    desk.db.setSetting(QStringLiteral("PROTECT_KEY"), kDeskKey);
    // A number protected with the desk's key. In an older database, once the check value is
    // deleted below, this is what is still there for a key to fit or not fit.
    desk.db.insert(QStringLiteral("HE010MS"), {{"CADY_NO", "00001"},
                                               {"CADY_NAME", "김유나"},
                                               {"MOBILE_NO", resort_db::protectText("01071234567", kDeskKey)}});
    QSqlDatabase conn = desk.db.dm().connection();
    // Has to run while PROTECT_KEY is still kDeskKey: the recorded check value belongs to the
    // database's own key, whatever key the row sets afterwards.
    QCOMPARE(int(resort_db::recordProtectKeyCheck(conn)), int(resort_db::KeyFit::Fits));
    if (older)
        desk.db.exec(QStringLiteral("DELETE FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY_CHECK'"));
    // From here on the desk has the row's key, which may be empty or another database's.
    desk.db.setSetting(QStringLiteral("PROTECT_KEY"), key);
    const QString file = desk.rt.folder() + resort_db::kProtectKeyFileName;
    if (fileMode) {
        QVERIFY(resort_db::writeProtectKeyFile(file, kDeskKey));
        // Turns the octal mode into Qt's flags. 0640 has 0400 and 040 but not 04, so the owner and
        // the group may read and others may not; 0600 leaves the owner alone.
        QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions(
                                                (fileMode & 0400 ? QFileDevice::ReadOwner : 0) | QFileDevice::WriteOwner
                                                | (fileMode & 040 ? QFileDevice::ReadGroup : 0)
                                                | (fileMode & 04 ? QFileDevice::ReadOther : 0))));
    }
    // The box names the place where the key is looked for: the setting on a server, the file's
    // path with SQLite.
    const QString where = pgtest::isPg() ? QStringLiteral("golf_key.PROTECT_KEY") : file;
    if (box == QLatin1String("fit"))
        desk.script->expectInfo(kProtectKeyStartMessage.arg(where) + u'\n' + kProtectedHiddenLine);
    if (box == QLatin1String("open")) {
        const QString text = resort_db::keyFileTooOpenMessage(file) + u'\n' + kProtectedHiddenLine;
        // The message must name the file and the mode it should have, so that the reader can put
        // it right from the text alone.
        QVERIFY(text.contains(file) && text.contains(QStringLiteral("0600")));
        desk.script->expectInfo(text);
    }

    GolfStartChecks();
    QVERIFY2(desk.script->verify(), qPrintable(desk.script->problems()));
    QCOMPARE(desk.script->transcript().size(), box.isEmpty() ? 0 : 1);
    QCOMPARE(gCardTid, QStringLiteral("DEMO0001"));   // the start went on
    const QString check = desk.db.scalar(QStringLiteral("SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY_CHECK'"));
    // An older database started with another key still has no check value, so the query gives an
    // empty string. In the other rows the value is that of kDeskKey: recorded above and not
    // overwritten by a wrong key, or, for an older database with its own key, written by this
    // start.
    QCOMPARE(check, older && key != kDeskKey ? QString() : resort_db::protectKeyCheck(kDeskKey));
}

QTEST_MAIN(TestStartChecks)
#include "tst_startchecks.moc"
