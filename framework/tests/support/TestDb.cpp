/*
 * Gives each test its own database with a connected data module, and run-time globals that are put
 * back afterwards. TestDb first wires the connection hooks, then creates the database, either from
 * pgtest or by writing the cached schema bytes to a file, and connects last. The row helpers bind
 * values by name, turn empty texts into NULL and throw DbError when a statement fails. TestRuntime
 * copies the globals on entry and restores them on exit.
 */
#include "TestDb.h"
#include "TestKey.h"
#include "resort_db/tests/PgTestServer.h"
#include "Errors.h"
#include "ResortDb.h"
#include "resort_db/ProtectKey.h"
#include "SqlUtil.h"
#include "Runtime.h"
#include "SqlQuery.h"
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace {
// A test's database is thrown away at its end: no write waits for the disk.
// The program's own connections keep the engine's durable default.
void noDiskSync(QSqlDatabase& db)
{
    if (db.driverName() != QLatin1String("QSQLITE"))
        return;   // the throwaway server cluster runs without fsync already
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    q.finish();
}

// The schema is built once per test binary; every test writes a copy of
// its bytes (QFile::copy would sync each copy to disk).
const QByteArray& schemaTemplate()
{
    // Built on the first call and shared by all later ones. If the build throws, the static stays
    // uninitialised and the next call tries again.
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/template.db");
        {
            // This handle lives in a block of its own because removeDatabase below requires that
            // no QSqlDatabase still uses the connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema-template"));
            db.setDatabaseName(path);
            if (!db.open())
                throw std::runtime_error("cannot create the schema template");
            noDiskSync(db);
            resort_db::initConnection(db);
            QString error;
            if (!resort_db::createSchema(db, &error))
                throw std::runtime_error(("schema: " + error).toStdString());
            // Already in WAL mode, as the program opens it: the copies need
            // no journal change (and its syncs) on every open.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            // Closing the last connection also folds any write-ahead log back into the main file,
            // whose bytes alone are read below.
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("schema-template"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the schema template");
        // The bytes must be in memory before dir is destroyed, as that deletes the file.
        return file.readAll();
    }();
    return bytes;
}

// An empty text is bound as NULL, as the stand-in stores it.
QVariant textOrNull(const QString& value)
{
    // The NULL keeps the string type. Null and "" both become NULL, while a single space stays a
    // space.
    return value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value);
}

void bindAll(QSqlQuery& q, Row params)
{
    // Names come without the colon: {"K", "X"} binds X to :K.
    for (const auto& [name, value] : params)
        q.bindValue(u':' + name, textOrNull(value));
}
} // namespace

// The hooks belong to the class, not to one data module, so they also serve the desks opened
// later. They have to be set before ConnectDB() opens a connection.
void TestDb::wireFunctions()
{
    TfrmZZD000::setConnectionHook([](QSqlDatabase& db) {
        initTestConnection(db);
        noDiskSync(db);
    });
    TfrmZZD000::setStatementsDropHook([](QSqlDatabase& db) { resort_db::dropStatements(db); });
}

namespace {
QString keyFileBeside(const QSqlDatabase& db)
{
    // The key sits in the database file's folder, so each test's folder has its own key and two
    // desks on one file share it.
    return resort_db::protectKeyPath(QFileInfo(db.databaseName()).absolutePath(), QString());
}
} // namespace

void initTestConnection(QSqlDatabase& db)
{
    const bool sqlite = db.driverName() == QLatin1String("QSQLITE");   // PostgreSQL keeps its own
    resort_db::initConnection(db, sqlite ? resort_db::readProtectKeyFile(keyFileBeside(db)) : QString());
}

// Writes the file first: if that fails, the connection keeps the key it had. Only db takes the new
// key at once; a connection opened later on the same file reads it in initTestConnection().
void storeTestProtectKey(QSqlDatabase& db, const QString& key)
{
    if (db.driverName() == QLatin1String("QSQLITE")) {
        QString error;
        if (!resort_db::writeProtectKeyFile(keyFileBeside(db), key, &error))
            throw std::runtime_error(error.toStdString());
    }
    resort_db::useProtectKey(db, key);
}

TestDb::TestDb()
{
    wireFunctions();
    if (pgtest::isPg()) {
        QString error;
        m_pgDatabase = pgtest::createSchemaDatabase(&error);
        if (m_pgDatabase.isEmpty())
            throw std::runtime_error(("cannot create the test database: " + error).toStdString());
        m_path = pgtest::url(m_pgDatabase);
        m_user = pgtest::user();
        m_password = pgtest::password();
    } else {
        m_path = m_dir.path() + QStringLiteral("/golf.db");
        QFile file(m_path);
        // A short write counts as a failure too, since a truncated schema file would only show up
        // later as odd database errors.
        if (!file.open(QIODevice::WriteOnly) || file.write(schemaTemplate()) != schemaTemplate().size())
            throw std::runtime_error("cannot copy the schema template");
        // Flushes the buffered bytes, so the connection below opens a complete file.
        file.close();
    }
    m_dm = std::make_unique<TfrmZZD000>();
    m_dm->setDatabase(m_path, m_user, m_password);
    if (!m_dm->ConnectDB())
        throw std::runtime_error("cannot open the test database");
}

TestDb::~TestDb()
{
    // Members are destroyed after this body, so without the reset the data module would still
    // exist while its database is dropped.
    m_dm.reset();
    if (!m_pgDatabase.isEmpty())
        pgtest::dropDatabase(m_pgDatabase);   // FORCE: also the sessions of other desks a test left open
}

bool TestDb::isPg()
{
    return pgtest::isPg();
}

// The caller owns the desk. On a file it should be released before this TestDb, whose temporary
// folder goes with it.
std::unique_ptr<TfrmZZD000> TestDb::openAnotherDesk()
{
    auto other = std::make_unique<TfrmZZD000>();
    other->setDatabase(m_path, m_user, m_password);
    if (!other->ConnectDB())
        throw std::runtime_error("cannot open a second desk");
    return other;
}

// Each column name doubles as its placeholder: {A, "1"}, {B, ""} gives (A,B) VALUES (:A,:B), bound
// to 1 and NULL. The names go into the SQL as they are.
void TestDb::insert(const QString& table, Row row)
{
    QStringList cols, marks;
    for (const auto& [name, value] : row) {
        cols.append(name);
        marks.append(u':' + name);
    }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u',')), row);
}

// Returns the executed query standing before its first row, so a reader calls next() first, as
// scalar() does.
QSqlQuery TestDb::run(const QString& sql, Row params)
{
    QSqlQuery q(m_dm->connection());
    // PostgreSQL prepares no DDL: a statement without parameters runs as it is
    if (params.size() == 0) {
        if (!q.exec(sql))
            throw DbError(q.lastError().text());
        return q;
    }
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    bindAll(q, params);
    if (!q.exec())
        throw DbError(q.lastError().text());
    return q;
}

void TestDb::exec(const QString& sql, Row params)
{
    run(sql, params);
}

// The set must name at least one column and where must not be empty, or the SQL is malformed.
// Values in where are written out in its text, because only the columns of set are bound.
void TestDb::update(const QString& table, const QHash<QString, QString>& set, const QString& where)
{
    QStringList assignments;
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        assignments.append(it.key() + QStringLiteral(" = :") + it.key());
    QSqlQuery q(m_dm->connection());
    if (!q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments.join(QStringLiteral(", ")), where)))
        throw DbError(q.lastError().text());
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        q.bindValue(u':' + it.key(), textOrNull(it.value()));
    if (!q.exec())
        throw DbError(q.lastError().text());
}

QString TestDb::scalar(const QString& sql, Row params)
{
    QSqlQuery q = run(sql, params);
    // No row and a NULL value both come back as an empty string; use count() to tell them apart.
    return q.next() ? q.value(0).toString() : QString();
}

int TestDb::count(const QString& table, const QString& where, Row params)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table
                        + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    return scalar(sql, params).toInt();
}

void TestDb::setSetting(const QString& key, const QString& value)
{
    // The protection key is no setting of the database: it goes where the
    // program keeps it (this desk's connection takes it at once).
    if (key == QLatin1String("PROTECT_KEY")) {
        // QSqlDatabase is a handle, so this copy acts on the data module's own connection.
        QSqlDatabase db = m_dm->connection();
        storeTestProtectKey(db, value);
        return;
    }
    // Deleting first makes the call work whether or not the key already has a row, and leaves one
    // row for it.
    exec(QStringLiteral("DELETE FROM ZX090MS WHERE SETTING_KEY = :K"), {{QStringLiteral("K"), key}});
    insert(QStringLiteral("ZX090MS"), {{QStringLiteral("SETTING_KEY"), key}, {QStringLiteral("SETTING_VALUE"), value}});
}

TestRuntime::TestRuntime()
    : m_exePath(gExePath), m_empNo(gEmpNo), m_empName(gEmpName), m_localIP(gLocalIP), m_siteName(gSiteName)
{
    // The initialiser list has already saved the old values. gSiteName is saved but not set here,
    // so a test may change it freely.
    gExePath = folder();
    gEmpNo = QStringLiteral("T0001");
    gEmpName = QStringLiteral("테스트");
    gLocalIP = QStringLiteral("10.1.2.3");
}

TestRuntime::~TestRuntime()
{
    gExePath = m_exePath;
    gEmpNo = m_empNo;
    gEmpName = m_empName;
    gLocalIP = m_localIP;
    gSiteName = m_siteName;
    // Replaces a time the test may have fixed, so that it does not carry over into the next test.
    appclock::setFixed(QDateTime());
}

void TestRuntime::writeFile(const QString& name, const QByteArray& content)
{
    QFile f(folder() + name);
    // Truncate replaces the whole content when a test writes the same name again.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write a test file");
    f.write(content);
}

// Takes any data module, so a second desk can write the row as well. Failures surface as SqlQuery
// reports them, not through TestDb::run().
void insertTestCode(TfrmZZD000& dm, const QString& head, const QString& detail, const QString& name)
{
    SqlQuery q(&dm);
    q.setSql(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:HEAD, :DETAIL, :NAME)"));
    q.setParam(QStringLiteral("HEAD"), head);
    q.setParam(QStringLiteral("DETAIL"), detail);
    q.setParam(QStringLiteral("NAME"), name);
    q.execSql();
}
