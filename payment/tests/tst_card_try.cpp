// golf-card-try as a person runs it: on a database and a program folder of
// the test's own, with arguments it cannot read, a database it cannot use,
// and a card approved and cancelled at the stand-in service.
#include "support/CardTerminalFixture.h"
#include "support/TestDb.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTest>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <unistd.h>

using namespace cardtest;

namespace {

QString cardTry()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/golf-card-try"));
}

struct Run {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out, err;
};

// modifier runs in the child before it starts; closeAfterStart (when not -1)
// is closed here once it has started.
Run run(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
        const std::function<void()>& modifier = {}, int closeAfterStart = -1)
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (modifier)
        p.setChildProcessModifier(modifier);
    p.start(cardTry(), args);
    if (closeAfterStart >= 0)
        ::close(closeAfterStart);
    Run r;
    if (!p.waitForFinished(90000)) {
        p.kill();
        p.waitForFinished(5000);
        r.err = QStringLiteral("did not finish");
        return r;
    }
    r.status = p.exitStatus();
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString describe(const Run& r)
{
    return QStringLiteral("exit %1 (%2)\nstdout: %3\nstderr: %4")
        .arg(r.code)
        .arg(r.status == QProcess::NormalExit ? "normal" : "crash", r.out, r.err);
}

void addTerminal(TestDb& db)
{
    db.insert(QStringLiteral("JA010DT"), {{"UPJANG_CODE", "2001"}, {"POS_NO", "01"}, {"CARD_TID", "DEMO0001"}});
}

// A service name nothing else runs under, and none in the folder: a try
// that got that far would fail on it rather than reach any service.
QString absentService()
{
    return QStringLiteral("KSCAT-%1-absent.exe").arg(QCoreApplication::applicationPid());
}

QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The process running the program file, by its /proc entry; 0 when none.
qint64 processRunning(const QString& program)
{
    const QString wanted = QFileInfo(program).canonicalFilePath();
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 n = pid.toLongLong(&numeric);
        if (numeric && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == wanted)
            return n;
    }
    return 0;
}

// Where a process's standard handle leads ("/dev/null", a file, "pipe:[...]").
QString handleOf(qint64 pid, int fd)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(fd));
}

// The stand-in in the folder under a name of its own (KSCAT-<pid>-<tag>.exe),
// on a free port and not running; empty when that could not be set up.
QString installedNotRunning(ProgramFolder& folder, const char* tag)
{
    const QString name =
        QStringLiteral("KSCAT-%1-%2.exe").arg(QCoreApplication::applicationPid()).arg(QLatin1String(tag));
    if (!folder.installStandIn(name))
        return QString();
    folder.configure(freePort(), name);
    return processRunning(folder.file(name)) == 0 ? name : QString();
}

// golf-card-try approving 15,000 won on the folder, which starts its service.
Run approveStartingTheService(TestDb& db, ProgramFolder& folder, const std::function<void()>& modifier = {},
                              int closeAfterStart = -1)
{
    return run({"--db", db.path(), "--user", db.user(), "--folder", folder.path(), "approve", "4579721234567890",
                "15000"},
               QProcessEnvironment::systemEnvironment(), modifier, closeAfterStart);
}

// Ends a service the test did not start itself.
struct StopProcess {
    qint64 pid;
    ~StopProcess() { ::kill(pid_t(pid), SIGTERM); }
};

} // namespace

class TestCardTry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void unreadableArgumentsAreRefused_data();
    void unreadableArgumentsAreRefused();
    void databaseFailuresEndWithTheirMessage_data();
    void databaseFailuresEndWithTheirMessage();
    void approvesAndCancelsThroughTheProgramFolder();
    void serverPasswordFromAFile();
    void startedServiceKeepsNoneOfTheCallersHandles();
    void startedServiceKeepsNoDescriptorOfTheCaller();
    void lostAnswerIsNeitherApprovedNorRefused_data();
    void lostAnswerIsNeitherApprovedNorRefused();
    void helpNamesEveryExitStatus();
};

void TestCardTry::initTestCase()
{
    QVERIFY2(QFile::exists(cardTry()), qPrintable(cardTry() + QStringLiteral(" is not built")));
    QVERIFY2(QFile::exists(standInProgram()), qPrintable(standInProgram() + QStringLiteral(" is not built")));
}

void TestCardTry::unreadableArgumentsAreRefused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    const QString card = QStringLiteral("4579721234567890");
    QTest::newRow("amount not a number") << QStringList{"approve", card, "12a00"} << "amount";
    QTest::newRow("amount with a sign") << QStringList{"approve", card, "+5000"} << "amount";
    QTest::newRow("amount of 0") << QStringList{"approve", card, "0"} << "amount";
    QTest::newRow("amount past 12 digits") << QStringList{"approve", card, "1000000000000"} << "amount";
    QTest::newRow("months not a number") << QStringList{"approve", card, "5000", "three"} << "months";
    QTest::newRow("approval date not a date") << QStringList{"cancel", card, "5000", "00000001", "20251301"}
                                              << "approval date";
    QTest::newRow("approval date of six digits") << QStringList{"cancel", card, "5000", "00000001", "251201"}
                                                 << "approval date";
    QTest::newRow("no approval number") << QStringList{"cancel", card, "5000", " ", "20251201"} << "approval number";
    QTest::newRow("locker not a number") << QStringList{"--locker", "A1", "approve", card, "5000"} << "locker";
    QTest::newRow("wait not a number") << QStringList{"--wait", "soon", "approve", card, "5000"} << "wait";
    QTest::newRow("no card number") << QStringList{"approve", "", "5000"} << "card number";
}

void TestCardTry::unreadableArgumentsAreRefused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    TestDb db;
    addTerminal(db);
    ProgramFolder folder;
    folder.configure(freePort(), absentService());
    const QStringList before = filesUnder(folder.path());

    const Run r = run(QStringList{"--db", db.path(), "--folder", folder.path()} + args);
    QVERIFY2(r.status == QProcess::NormalExit && r.code == 2, qPrintable(describe(r)));
    QVERIFY2(r.err.contains(says), qPrintable(describe(r)));
    QVERIFY2(!r.out.contains(QStringLiteral("approved")) && !r.out.contains(QStringLiteral("refused")),
             qPrintable(describe(r)));
    // Refused before anything was tried: no log entry, no PayTrack.ini.
    QCOMPARE(filesUnder(folder.path()), before);
}

void TestCardTry::databaseFailuresEndWithTheirMessage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing database file") << "missing";
    QTest::newRow("not the program's database") << "foreign";
    QTest::newRow("locked by another desk") << "locked";
}

void TestCardTry::databaseFailuresEndWithTheirMessage()
{
    QFETCH(QString, kind);
    ProgramFolder folder;
    folder.configure(freePort(), absentService());
    std::unique_ptr<TestDb> db;
    std::unique_ptr<TfrmZZD000> otherDesk;
    QString path;
    const QString lockName = QStringLiteral("card-try-lock");
    if (kind == QStringLiteral("missing")) {
        path = folder.file(QStringLiteral("missing.db"));
    } else if (kind == QStringLiteral("foreign")) {
        path = folder.file(QStringLiteral("other.db"));
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockName);
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("CREATE TABLE NOTES (TEXT VARCHAR(10))")));
        other.close();
    } else if (TestDb::isPg()) {
        db = std::make_unique<TestDb>();
        addTerminal(*db);
        path = db->path();
        // Another desk in the middle of a write, holding the terminal table
        // (the first thing a try reads) to itself.
        otherDesk = db->openAnotherDesk();
        QSqlQuery q(otherDesk->connection());
        QVERIFY2(q.exec(QStringLiteral("BEGIN")), qPrintable(q.lastError().text()));
        QVERIFY2(q.exec(QStringLiteral("LOCK TABLE JA010DT IN ACCESS EXCLUSIVE MODE")), qPrintable(q.lastError().text()));
    } else {
        db = std::make_unique<TestDb>();
        addTerminal(*db);
        path = db->path();
        db->dm().DisconnectDB();
        // Another desk in the middle of a write, holding the file to itself.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockName);
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY2(q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")), qPrintable(q.lastError().text()));
        QVERIFY2(q.exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(q.lastError().text()));
    }

    // a short wait: the other desk does not let go
    const Run r = run({"--db", path, "--folder", folder.path(), "--wait", "200", "approve", "4579721234567890", "5000"});
    otherDesk.reset();
    if (QSqlDatabase::contains(lockName)) {
        QSqlDatabase::database(lockName, false).close();
        QSqlDatabase::removeDatabase(lockName);
    }
    QVERIFY2(r.status == QProcess::NormalExit && r.code == 1, qPrintable(describe(r)));
    // The program's box, as the message log gives it.
    QVERIFY2(r.err.contains(QStringLiteral("ERROR\t")), qPrintable(describe(r)));
    QVERIFY2(!r.out.contains(QStringLiteral("approved")), qPrintable(describe(r)));
}

void TestCardTry::approvesAndCancelsThroughTheProgramFolder()
{
    TestDb db;
    addTerminal(db);
    ProgramFolder folder;
    // Found running under the name the program folder's golf.ini gives, on
    // the port it gives there: golf-card-try starts nothing of its own.
    const QString name = QStringLiteral("KSCAT-%1.exe").arg(QCoreApplication::applicationPid());
    Terminal terminal(folder, {}, name);
    QVERIFY(terminal.port() > 0);

    const QStringList common{"--db", db.path(), "--user", db.user(), "--folder", folder.path()};
    const Run approval = run(common + QStringList{"approve", "4579721234567890", "55000"});
    QVERIFY2(approval.status == QProcess::NormalExit && approval.code == 0, qPrintable(describe(approval)));
    QVERIFY(approval.out.contains(QStringLiteral("stand-in terminal service: approvals are not money")));
    static const QRegularExpression approved(QStringLiteral("approved: code \\S*, approval (\\S+) of 55000 on (\\d{8})"));
    const auto m = approved.match(approval.out);
    QVERIFY2(m.hasMatch(), qPrintable(describe(approval)));
    QVERIFY(QFile::exists(folder.file(QStringLiteral("PayTrack.ini"))));

    const Run cancel = run(common + QStringList{"cancel", "4579721234567890", "55000", m.captured(1), m.captured(2)});
    QVERIFY2(cancel.status == QProcess::NormalExit && cancel.code == 0, qPrintable(describe(cancel)));
    const Run again = run(common + QStringList{"cancel", "4579721234567890", "55000", m.captured(1), m.captured(2)});
    // The terminal refuses it as done: nothing is left to cancel.
    QVERIFY2(again.code == 0 && again.out.contains(QStringLiteral("already cancelled: code 7002")),
             qPrintable(describe(again)));

    terminal.stop();
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(terminal.port()));
    QVERIFY(!probe.waitForConnected(1000));
}

// On a server the password comes from the file named, never from the command
// line, and a wrong one is not shown back.
void TestCardTry::serverPasswordFromAFile()
{
    if (!TestDb::isPg())
        QSKIP("a database file has no login");
    TestDb db;
    addTerminal(db);
    ProgramFolder folder;
    const QString name = QStringLiteral("KSCAT-%1.exe").arg(QCoreApplication::applicationPid());
    Terminal terminal(folder, {}, name);
    QVERIFY(terminal.port() > 0);
    QTemporaryDir secrets;
    auto passwordFile = [&](const QString& file, const QString& password) {
        QFile f(secrets.filePath(file));
        if (f.open(QIODevice::WriteOnly))
            f.write(password.toUtf8() + "\n");
        return f.fileName();
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    const QStringList common{"--db", db.path(), "--user", db.user(), "--folder", folder.path(), "--password-file"};
    const QStringList approve{"approve", "4579721234567890", "55000"};

    const Run right = run(common + QStringList{passwordFile(QStringLiteral("right"), db.password())} + approve, env);
    QVERIFY2(right.status == QProcess::NormalExit && right.code == 0, qPrintable(describe(right)));

    const QString wrongPassword = QStringLiteral("Wrong-%1-pass").arg(QCoreApplication::applicationPid());
    const Run wrong = run(common + QStringList{passwordFile(QStringLiteral("wrong"), wrongPassword)} + approve, env);
    QVERIFY2(wrong.status == QProcess::NormalExit && wrong.code == 1, qPrintable(describe(wrong)));
    QVERIFY2(wrong.err.contains(QStringLiteral("ERROR\t")), qPrintable(describe(wrong)));
    QVERIFY(!wrong.err.contains(wrongPassword) && !wrong.out.contains(wrongPassword));

    const Run missing = run(common + QStringList{secrets.filePath(QStringLiteral("none"))} + approve, env);
    QVERIFY2(missing.code == 2 && missing.err.contains(QStringLiteral("password file")), qPrintable(describe(missing)));
}

// The service golf-card-try starts runs on after it, on handles of its own:
// no input, its lines in its log in the program folder; nothing of it in the
// caller's output, which ends with the caller (as "| cat" would wait for).
void TestCardTry::startedServiceKeepsNoneOfTheCallersHandles()
{
    TestDb db;
    addTerminal(db);
    ProgramFolder folder;
    const QString name = installedNotRunning(folder, "started");
    QVERIFY(!name.isEmpty());

    const Run r = approveStartingTheService(db, folder);
    QVERIFY2(r.status == QProcess::NormalExit && r.code == 0, qPrintable(describe(r)));
    const QString out = r.out + r.err;

    const qint64 service = processRunning(folder.file(name));
    QVERIFY2(service > 0, "the service did not stay running");
    const StopProcess stop{service};
    const QString log = folder.file(QStringLiteral("KSCAT-%1-started.log").arg(QCoreApplication::applicationPid()));
    QCOMPARE(handleOf(service, 0), QStringLiteral("/dev/null"));
    QCOMPARE(handleOf(service, 1), QFileInfo(log).canonicalFilePath());
    QCOMPARE(handleOf(service, 2), QFileInfo(log).canonicalFilePath());
    QVERIFY2(readFile(log).contains("golf-card-terminal: listening on 127.0.0.1:"), readFile(log).constData());
    QVERIFY2(!out.contains(QStringLiteral("listening on")), qPrintable(out));
}

// A pipe the caller hands on as descriptor 4 ends when the caller does: the
// long-lived service holds no end of it.
void TestCardTry::startedServiceKeepsNoDescriptorOfTheCaller()
{
    TestDb db;
    addTerminal(db);
    ProgramFolder folder;
    const QString name = installedNotRunning(folder, "fd");
    QVERIFY(!name.isEmpty());

    int ends[2];
    QVERIFY(::pipe2(ends, O_CLOEXEC) == 0);
    const int writeEnd = ends[1];
    const Run r = approveStartingTheService(db, folder, [writeEnd] { ::dup2(writeEnd, 4); }, writeEnd);
    QVERIFY2(r.status == QProcess::NormalExit && r.code == 0, qPrintable(describe(r)));

    const qint64 service = processRunning(folder.file(name));
    QVERIFY2(service > 0, "the service did not stay running");
    const StopProcess stop{service};
    const struct CloseFd {
        int fd;
        ~CloseFd() { ::close(fd); }
    } readEnd{ends[0]};
    QVERIFY(::fcntl(ends[0], F_SETFL, O_NONBLOCK) == 0);
    char byte;
    const ssize_t n = ::read(ends[0], &byte, 1);
    QVERIFY2(n == 0, "the pipe's writing end is still open in the service");
    QStringList kept;
    for (const QString& fd : QDir(QStringLiteral("/proc/%1/fd").arg(service)).entryList(QDir::Files | QDir::System)) {
        const QString target = handleOf(service, fd.toInt());
        if (fd.toInt() > 2 && target.startsWith(QStringLiteral("pipe:")))
            kept << fd + u'=' + target;
    }
    QVERIFY2(kept.isEmpty(), qPrintable(kept.join(u' ')));
}

// An answer lost after the request went out is no refusal: the card may
// have been charged (or refunded). Its own words, its own exit status.
void TestCardTry::lostAnswerIsNeitherApprovedNorRefused_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("approval dropped") << QStringList{"drop 60"} << false;
    QTest::newRow("approval cut at 95") << QStringList{"cut 95"} << false;
    QTest::newRow("approval empty") << QStringList{"cut 0"} << false;
    QTest::newRow("cancellation dropped") << QStringList{"approve", "drop 60"} << true;
}

void TestCardTry::lostAnswerIsNeitherApprovedNorRefused()
{
    QFETCH(QStringList, actions);
    QFETCH(bool, cancel);
    TestDb db;
    addTerminal(db);
    ProgramFolder folder;
    const QString name = QStringLiteral("KSCAT-%1.exe").arg(QCoreApplication::applicationPid());
    Terminal terminal(folder, actions, name);
    QVERIFY(terminal.port() > 0);
    const QStringList common{"--db", db.path(), "--user", db.user(), "--folder", folder.path()};
    Run r = run(common + QStringList{"approve", "4579721234567890", "15000"});
    if (cancel) {
        QVERIFY2(r.code == 0, qPrintable(describe(r)));
        static const QRegularExpression approved(QStringLiteral("approval (\\S+) of 15000 on (\\d{8})"));
        const auto m = approved.match(r.out);
        QVERIFY2(m.hasMatch(), qPrintable(describe(r)));
        r = run(common + QStringList{"cancel", "4579721234567890", "15000", m.captured(1), m.captured(2)});
    }
    QVERIFY2(r.status == QProcess::NormalExit && r.code == 4, qPrintable(describe(r)));
    static const QRegularExpression unknown(QStringLiteral("^outcome unknown: code eUNK, "),
                                            QRegularExpression::MultilineOption);
    QVERIFY2(unknown.match(r.out).hasMatch(), qPrintable(describe(r)));
    QVERIFY2(!r.out.contains(QStringLiteral("refused")), qPrintable(describe(r)));
}

void TestCardTry::helpNamesEveryExitStatus()
{
    const Run r = run({"--help"});
    QCOMPARE(r.code, 0);
    for (const char* line : {"0 approved", "1 no database", "2 arguments", "3 refused", "4 outcome unknown"})
        QVERIFY2(r.out.contains(QLatin1String(line)), qPrintable(r.out));
}

QTEST_GUILESS_MAIN(TestCardTry)
#include "tst_card_try.moc"
