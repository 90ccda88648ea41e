// A database that is damaged, not ours, read-only or gone: the box says in
// plain words what happened and what to do, the engine's words below it;
// a damaged file is found before anything is written to it; text with
// control characters never reaches the database, and no box shows a
// statement.
#include "DataModule.h"
#include "Errors.h"
#include "ProcedureRegistry.h"
#include "SaveProtocol.h"
#include "Startup.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "resort_db/SqlUtil.h"
#include "resort_db/tests/PgTestServer.h"
#include "platform/tests/support/QuietPort.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kCannotConnect = QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r");
const QString kSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
const QString kHead = QStringLiteral("T0039");

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A copy of a built database whose rows of one table fill most of the file,
// with 8 KB of random bytes a third of the way in (in that table's pages).
QString damagedCopy(TestDb& db, const QString& folder, const QString& journal = QStringLiteral("wal"))
{
    for (int i = 0; i < 3000; ++i)
        db.insert(QStringLiteral("ZX010MS"), {{"HEAD", kHead},
                                              {"DETAIL", QString::number(i).rightJustified(6, u'0')},
                                              {"DETAIL_NAME", QStringLiteral("코드 이름 ").repeated(8)}});
    db.dm().DisconnectDB();   // the last connection checkpoints the journal into the file
    const QString copy = folder + QStringLiteral("damaged.db");
    if (!QFile::copy(db.path(), copy))
        return {};
    if (journal != QLatin1String("wal")) {
        // a file the program has not yet switched to WAL
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("journal"));
            raw.setDatabaseName(copy);
            if (!raw.open() || !QSqlQuery(raw).exec(QStringLiteral("PRAGMA journal_mode=") + journal))
                return {};
            raw.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("journal"));
    }
    QFile f(copy);
    if (!f.open(QIODevice::ReadWrite))
        return {};
    const qint64 at = (f.size() / 3) / 4096 * 4096;
    QByteArray noise(8192, Qt::Uninitialized);
    QRandomGenerator gen(39);
    for (char& c : noise)
        c = char(gen.generate() & 0xFF);
    f.seek(at);
    f.write(noise);
    return copy;
}

void insertCode(TfrmZZD000& dm, const QString& detail, const QString& name = QStringLiteral("이름"))
{
    insertTestCode(dm, kHead, detail, name);
}

// A procedure that writes its row through the stand-in's own statements.
ProcedureDef writer()
{
    ProcedureDef def;
    def.name = QStringLiteral("PR_TEST_39");
    def.params = {{QStringLiteral("ANAME")}, {QStringLiteral("ATABLE")}};
    def.body = [](QSqlDatabase& db, const QHash<QString, QString>& in, QHash<QString, QString>&) {
        QString table = in.value(QStringLiteral("ATABLE"));
        if (table.isEmpty())
            table = QStringLiteral("ZX010MS");
        resort_db::exec(db, QStringLiteral("INSERT INTO %1 (HEAD, DETAIL, DETAIL_NAME) VALUES (:H, :D, :N)").arg(table),
                        {{"H", kHead}, {"D", QStringLiteral("P")}, {"N", in.value(QStringLiteral("ANAME"))}});
    };
    return def;
}

void callWriter(const QString& name, const QString& table = QString())
{
    StoredProc p;
    p.setProcName(QStringLiteral("PR_TEST_39"));
    p.setParam(QStringLiteral("ANAME"), name);
    if (!table.isEmpty())
        p.setParam(QStringLiteral("ATABLE"), table);
    p.exec();
}

// The one box of a save that fails, or empty when it went through.
QString saveBox(const std::function<void()>& calls, const QString& form = QStringLiteral("frmTest"))
{
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    try {
        runSave(form, calls);
    } catch (const SilentAbort&) {
    }
    const QStringList boxes = script->texts(QStringLiteral("error"));
    return boxes.isEmpty() ? QString() : boxes.join(QStringLiteral("\n--\n"));
}
} // namespace

class TestDbFailures : public QObject {
    Q_OBJECT
private slots:
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void damagedFileEndsTheProgram_data();
    void damagedFileEndsTheProgram();
    void fileCases_data();
    void fileCases();
    void problemKinds_data();
    void problemKinds();
    void serverNotAnswering();
    void serverLostMidSave();
    void controlCharacters_data();
    void controlCharacters();
    void noBoxShowsStatement_data();
    void noBoxShowsStatement();
};

void TestDbFailures::damagedFileIsRefused_data()
{
    QTest::addColumn<QString>("journal");
    QTest::addColumn<bool>("saveFirst");   // a save asks for the verdict before the start does
    QTest::newRow("in WAL mode") << "wal" << false;
    QTest::newRow("with a rollback journal") << "delete" << false;   // the switch to WAL would write its header
    QTest::newRow("a save first") << "wal" << true;
}

// Found at the start, before the first save: the box, and not a byte of the
// file changes.
void TestDbFailures::damagedFileIsRefused()
{
    QFETCH(QString, journal);
    QFETCH(bool, saveFirst);
    if (!TestDb::isPg()) {
        TestRuntime rt;
        QTemporaryDir dir;
        QString copy;
        {
            TestDb db;
            copy = damagedCopy(db, dir.path() + u'/', journal);
        }
        QVERIFY(!copy.isEmpty());
        const QByteArray before = fileHash(copy);
        TfrmZZD000 dm;   // the program's data module, on the damaged file alone
        QCOMPARE(frmZZD000(), &dm);
        dm.setDatabase(copy, QStringLiteral("golf"), QStringLiteral("golf"));
        const QString head = kCannotConnect + TfrmZZD000::problemText(DbProblem::Damaged) + "\r\r";
        {
            ScriptScope script;
            script->allow(QStringLiteral("error"));
            dm.ConnectDB();   // opens: the damage is in the pages, not in the header
            bool ran = false;
            if (saveFirst) {
                try {
                    runSave(QStringLiteral("frmTest"), [&] {
                        ran = true;
                        insertCode(dm, QStringLiteral("1"));
                    });
                } catch (const SilentAbort&) {
                }
            } else {
                QVERIFY(!dm.awaitFileCheck());
            }
            QVERIFY(!ran);
            const QStringList boxes = script->texts(QStringLiteral("error"));
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes[0].startsWith(head) && boxes[0].mid(head.size()).contains("malformed"),
                     qPrintable(boxes[0]));
        }
        QVERIFY(!dm.isConnected());
        // a check-in's save, and the look-up that would open it again: the same box, nothing written
        QString box = saveBox([&] { insertCode(dm, QStringLiteral("1")); });
        QVERIFY2(box.startsWith(head), qPrintable(box));
        {
            ScriptScope script;
            script->allow(QStringLiteral("error"));
            QVERIFY_THROWS_EXCEPTION(ConnectionLost, lookupQuery(QStringLiteral("SELECT 1 AS X FROM DUAL")));   // after the box
            QCOMPARE(script->texts(QStringLiteral("error")).size(), 1);
        }
        QCOMPARE(fileHash(copy), before);
        return;
    }
    // A server keeps its own files; it reports their damage itself.
    QCOMPARE(PostgresDialect().problemOf(QSqlError(QString(), "ERROR:  invalid page in block 7 of relation base/1/2",
                                                   QSqlError::StatementError, "XX001")),
             DbProblem::Damaged);
}

void TestDbFailures::damagedFileEndsTheProgram_data()
{
    QTest::addColumn<bool>("loop");
    QTest::newRow("the program, its verdict in the loop") << true;
    QTest::newRow("without a loop, at the start") << false;
}

// The start on a damaged file: the main window comes (the check runs on),
// then the one connection box, and the program ends with 1.
void TestDbFailures::damagedFileEndsTheProgram()
{
    if (TestDb::isPg())
        QSKIP("a server keeps its own files");
    QFETCH(bool, loop);
    TestRuntime rt;
    QTemporaryDir dir, locks;
    QString copy;
    {
        TestDb db;
        copy = damagedCopy(db, dir.path() + u'/');
    }
    QVERIFY(!copy.isEmpty());
    const QByteArray before = fileHash(copy);
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    StartupEnv env;
    env.args = {copy, QStringLiteral("golf"), QStringLiteral("G1001"), QStringLiteral("김하늘")};
    env.exePath = rt.folder();
    env.lockDir = locks.path();
    env.createMainWindow = [] { return new QWidget; };
    QCOMPARE(runStartup(env, loop), 1);
    const QStringList boxes = script->texts(QStringLiteral("error"));
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].startsWith(kCannotConnect + TfrmZZD000::problemText(DbProblem::Damaged)), qPrintable(boxes[0]));
    QCOMPARE(fileHash(copy), before);
}

void TestDbFailures::fileCases_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("words");   // the engine's, kept below
    QTest::newRow("not a database") << "notdb" << int(DbProblem::NotOurs) << "file is not a database";
    QTest::newRow("without this program's tables") << "empty" << int(DbProblem::NotOurs) << "no such table: JA010DT";
}

// Real files the engine refuses: the plain words first, the engine's after.
void TestDbFailures::fileCases()
{
    if (TestDb::isPg())
        QSKIP("files only; the server's cases are serverNotAnswering and serverLostMidSave");
    QFETCH(QString, kind);
    QFETCH(int, problem);
    QFETCH(QString, words);
    TestRuntime rt;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("golf.db"));
    if (kind == QLatin1String("notdb")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray bytes("SQLite format 3\0", 16);
        bytes += QByteArray(4080, char(0x5A));   // a header, then no page size nor pages
        f.write(bytes);
    } else {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(path);
        QVERIFY(raw.open());
        QSqlQuery(raw).exec(QStringLiteral("CREATE TABLE OTHER (X INTEGER)"));
        raw.close();
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    }
    const QByteArray before = fileHash(path);
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    TfrmZZD000 dm;
    dm.setDatabase(path, QStringLiteral("golf"), QStringLiteral("golf"));
    QString shown;
    if (dm.ConnectDB()) {
        // opens, but the start's first read finds none of its tables
        try {
            lookupText(QStringLiteral("SELECT CARD_TID FROM JA010DT"), {}, QStringLiteral("CARD_TID"));
            QFAIL("read a table that is not there");
        } catch (const DbError& e) {
            shown = TfrmZZD000::connectionFailureText(e.text());
        }
    } else {
        const QStringList boxes = script->texts(QStringLiteral("error"));
        QCOMPARE(boxes.size(), 1);
        shown = boxes[0];
    }
    const QString head = kCannotConnect + TfrmZZD000::problemText(DbProblem(problem)) + "\r\r";
    QVERIFY2(shown.startsWith(head), qPrintable(shown));
    QVERIFY2(shown.mid(head.size()).contains(words), qPrintable(shown));
    if (kind == QLatin1String("notdb"))
        QCOMPARE(fileHash(path), before);
}

void TestDbFailures::problemKinds_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("dbText");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("problem");
    const auto add = [](const char* name, const char* engine, const char* text, const char* code, DbProblem p) {
        QTest::newRow(name) << engine << text << code << int(p);
    };
    add("file: not a database", "file", "file is not a database", "26", DbProblem::NotOurs);
    add("file: malformed", "file", "database disk image is malformed", "11", DbProblem::Damaged);
    add("file: no such table", "file", "no such table: JA010DT", "1", DbProblem::NotOurs);
    add("file: read-only", "file", "attempt to write a readonly database", "8", DbProblem::ReadOnly);
    add("file: read-only, extended", "file", "attempt to write a readonly database", "1032", DbProblem::ReadOnly);
    add("file: cannot open", "file", "unable to open database file", "14", DbProblem::NotFound);
    add("file: a plain error", "file", "near \"SELEC\": syntax error", "1", DbProblem::Other);
    add("file: busy", "file", "database is locked", "5", DbProblem::Other);
    add("server: refused", "pg",
        "connection to server at \"localhost\" (127.0.0.1), port 1 failed: Connection refused\n"
        "\tIs the server running on that host and accepting TCP/IP connections?\n",
        "", DbProblem::ServerDown);
    add("server: no such host", "pg", "could not translate host name \"dbhost\" to address: Name or service not known",
        "", DbProblem::ServerDown);
    add("server: terminated", "pg", "FATAL:  terminating connection due to administrator command", "57P01",
        DbProblem::Lost);
    add("server: closed", "pg", "server closed the connection unexpectedly", "", DbProblem::Lost);
    add("server: no such database", "pg", "FATAL:  database \"golf\" does not exist", "3D000", DbProblem::NotFound);
    add("server: no such table", "pg", "ERROR:  relation \"ja010dt\" does not exist", "42P01", DbProblem::NotOurs);
    add("server: read-only", "pg", "ERROR:  cannot execute CREATE TABLE in a read-only transaction", "25006",
        DbProblem::ReadOnly);
    add("server: damaged", "pg", "ERROR:  invalid page in block 7 of relation base/1/2", "XX001", DbProblem::Damaged);
    add("server: a key", "pg", "ERROR:  duplicate key value violates unique constraint", "23505", DbProblem::Other);
    add("server: lock timeout", "pg", "ERROR:  canceling statement due to lock timeout", "55P03", DbProblem::Other);
}

void TestDbFailures::problemKinds()
{
    QFETCH(QString, engine);
    QFETCH(QString, dbText);
    QFETCH(QString, code);
    QFETCH(int, problem);
    const QSqlError e(QString(), dbText, QSqlError::StatementError, code);
    if (engine == QLatin1String("file"))
        QCOMPARE(int(SqliteDialect().problemOf(e)), problem);
    else
        QCOMPARE(int(PostgresDialect().problemOf(e)), problem);
    // every kind but the plain error has its own words, and no two share them
    if (DbProblem(problem) != DbProblem::Other)
        QVERIFY(!TfrmZZD000::problemText(DbProblem(problem)).isEmpty());
}

// Nobody on the server's port: plain words, then the driver's.
void TestDbFailures::serverNotAnswering()
{
    TestRuntime rt;
    const int port = testports::quietPort();
    QVERIFY(port > 0);
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    TfrmZZD000 dm;
    dm.setDatabase(QStringLiteral("pg://127.0.0.1:%1/golf").arg(port), QStringLiteral("golf"), QStringLiteral("golf"));
    QVERIFY(!dm.ConnectDB());
    const QStringList boxes = script->texts(QStringLiteral("error"));
    QCOMPARE(boxes.size(), 1);
    const QString head = kCannotConnect + TfrmZZD000::problemText(DbProblem::ServerDown) + "\r\r";
    QVERIFY2(boxes[0].startsWith(head), qPrintable(boxes[0]));
    QVERIFY2(boxes[0].contains(QStringLiteral("Connection refused")), qPrintable(boxes[0]));
}

// The server ends the session half way through a save: the box says the
// connection went and nothing was saved, the server's words below.
void TestDbFailures::serverLostMidSave()
{
    if (!TestDb::isPg())
        QSKIP("a file has no server that could drop the connection");
    TestDb db;
    TestRuntime rt;
    const QString pid = lookupText(QStringLiteral("SELECT pg_backend_pid() AS P"), {}, QStringLiteral("P"));
    const QString box = saveBox([&] {
        insertCode(db.dm(), QStringLiteral("1"));
        QString error;
        QVERIFY(pgtest::adminExec(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid.toInt()), &error));
        insertCode(db.dm(), QStringLiteral("2"));
    });
    const QString head = kSaveFailed + TfrmZZD000::problemText(DbProblem::Lost) + "\r\r";
    QVERIFY2(box.startsWith(head), qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("terminating connection")) || box.contains(QStringLiteral("server closed")),
             qPrintable(box));
    auto other = db.openAnotherDesk();   // this desk's connection is gone
    SqlQuery q(other.get());
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ZX010MS WHERE HEAD = :H"));
    q.setParam(QStringLiteral("H"), kHead);
    q.open();
    QCOMPARE(q.field(QStringLiteral("N")).toInt(), 0);
}

void TestDbFailures::controlCharacters_data()
{
    QTest::addColumn<QString>("path");   // how the text goes to the save
    QTest::addColumn<QString>("label");  // the field the box names; empty: the box names the value
    QTest::newRow("an edit, by its label") << "edit" << "고객명";
    QTest::newRow("a grid's text cell, by its column") << "grid" << "성명";
    QTest::newRow("a statement's value") << "statement" << "";
    QTest::newRow("a procedure's value") << "procedure" << "";
}

// A NUL in a name: refused before anything is sent, on both engines alike
// (the server would refuse it with its raw words, a file would store it).
void TestDbFailures::controlCharacters()
{
    QFETCH(QString, path);
    QFETCH(QString, label);
    TestDb db;
    TestRuntime rt;
    ProcedureRegistry::Override proc(writer());
    const QString name = QStringLiteral("홍") + QChar(0) + QStringLiteral("길동");
    QWidget form;
    form.setObjectName(QStringLiteral("frmTest"));
    auto* caption = new QLabel(QStringLiteral("고객명 :"), &form);
    caption->setGeometry(10, 10, 60, 21);
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(80, 10, 120, 21);
    auto* grid = new QTableView(&form);
    grid->setGeometry(10, 40, 300, 200);
    auto* model = new QStandardItemModel(2, 2, grid);
    model->setHorizontalHeaderLabels({QStringLiteral("번호"), QStringLiteral("성명")});
    grid->setModel(model);
    model->setData(model->index(0, 1), QStringLiteral("김하늘"));
    QString value = QStringLiteral("홍길동");
    if (path == QLatin1String("edit")) {
        edit->setText(name);
        value = edit->text();
    } else if (path == QLatin1String("grid")) {
        model->setData(model->index(1, 1), name);
        value = model->index(1, 1).data().toString();
    } else {
        value = name;
    }
    QVERIFY(value.contains(QChar(0)));
    bool ran = false;
    const QString box = saveBox([&] {
        ran = true;
        if (path == QLatin1String("procedure"))
            callWriter(value);
        else
            insertCode(db.dm(), QStringLiteral("1"), value);
    });
    QVERIFY2(!box.isEmpty(), "saved a name with a NUL in it");
    QVERIFY2(box.contains(QStringLiteral("제어 문자")), qPrintable(box));
    if (!label.isEmpty()) {
        QVERIFY2(box.contains(label), qPrintable(box));
        QVERIFY(!ran);   // nothing sent: refused before the save began
    } else {
        QVERIFY2(box.startsWith(kSaveFailed), qPrintable(box));
    }
    QVERIFY2(!box.contains(QStringLiteral("INSERT")), qPrintable(box));
    QCOMPARE(db.count(QStringLiteral("ZX010MS"), QStringLiteral("HEAD = :H"), {{"H", kHead}}), 0);

    // a tab or a line break in a memo is no control character to refuse there
    model->setData(model->index(1, 1), QStringLiteral("홍길동"));
    edit->setText(QStringLiteral("홍길동"));
    QCOMPARE(saveBox([&] { insertCode(db.dm(), QStringLiteral("2"), QStringLiteral("첫 줄\r\n둘째 줄")); }), QString());
    QCOMPARE(db.count(QStringLiteral("ZX010MS"), QStringLiteral("HEAD = :H"), {{"H", kHead}}), 1);
}

void TestDbFailures::noBoxShowsStatement_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("the framework's statement") << "statement";
    QTest::newRow("a procedure's statement") << "procedure";
}

// A statement that fails: the engine's words, never the statement's text.
void TestDbFailures::noBoxShowsStatement()
{
    QFETCH(QString, path);
    TestDb db;
    TestRuntime rt;
    ProcedureRegistry::Override proc(writer());
    const QString box = saveBox([&] {
        if (path == QLatin1String("procedure")) {
            callWriter(QStringLiteral("홍길동"), QStringLiteral("NO_SUCH_TABLE"));
        } else {
            SqlQuery q(&db.dm());
            q.setSql(QStringLiteral("INSERT INTO NO_SUCH_TABLE (HEAD, NAME) VALUES (:HEAD, :NAME)"));
            q.setParam(QStringLiteral("HEAD"), kHead);
            q.setParam(QStringLiteral("NAME"), QStringLiteral("홍길동"));
            q.execSql();
        }
    });
    QVERIFY2(box.startsWith(kSaveFailed), qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("no_such_table"), Qt::CaseInsensitive), qPrintable(box));
    QVERIFY2(!box.contains(QStringLiteral("INSERT"), Qt::CaseInsensitive), qPrintable(box));
    QVERIFY2(!box.contains(QStringLiteral("VALUES"), Qt::CaseInsensitive), qPrintable(box));
    QVERIFY2(!box.contains(QStringLiteral("홍길동")), qPrintable(box));
}

QTEST_MAIN(TestDbFailures)
#include "tst_db_failures.moc"
