/*
 * Answers what the two engines do differently: how a launch argument becomes connection settings,
 * what runs after opening, which statements begin a transaction, and what an engine error means.
 * forName picks the dialect from the argument, and configure has to fill the connection before it
 * is opened. afterOpen then sets what lasts only for the session, while the damage check opens a
 * second connection under its own name. Errors are sorted by native code first where one exists
 * and by the engine's message text otherwise. The objects keep no state of their own;
 * busyTimeoutMs and gExePath are read from outside.
 */
#include "DbDialect.h"
#include "Runtime.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <atomic>

bool DbDialect::isTooManyUsers(const QSqlError& e) const
{
    const QString all = e.databaseText() + u' ' + e.driverText() + u' ' + e.nativeErrorCode();
    // A refused login carries no SQLSTATE through the driver: the server's
    // words for 53300 ("too many clients already", "too many connections for
    // role ...", "remaining connection slots are reserved ...") say it.
    return all.contains(QStringLiteral("ORA-00018")) || all.contains(QStringLiteral("ORA-00019"))
           || e.nativeErrorCode() == QStringLiteral("53300")
           || all.contains(QStringLiteral("too many clients"), Qt::CaseInsensitive)
           || all.contains(QStringLiteral("too many connections"), Qt::CaseInsensitive)
           || all.contains(QStringLiteral("remaining connection slots are reserved"), Qt::CaseInsensitive);
}

bool DbDialect::isConnectionLost(const QSqlError&) const
{
    return false;   // a file does not go away between two statements
}

// The empty case gives a null that still carries the byte array type, so a zero-length value and a
// missing one are the same once stored.
QVariant DbDialect::bytesParam(const QByteArray& bytes) const
{
    if (bytes.isEmpty())
        return QVariant(QMetaType(QMetaType::QByteArray));
    return QVariant(bytes);
}

// Tests the type, not the content: a null typed as a byte array still counts as binary and yields
// an empty array. Pass a null `bytes` to ask only about the type.
bool DbDialect::readBytes(const QVariant& value, QByteArray* bytes) const
{
    if (value.typeId() != QMetaType::QByteArray)
        return false;
    if (bytes)
        *bytes = value.toByteArray();
    return true;
}

// Must not run inside an open transaction: the closing ROLLBACK would end that one and undo its
// writes. The ROLLBACK is sent even when the first statement failed, and its own result is
// ignored.
QSqlError DbDialect::writeCheck(QSqlDatabase& db) const
{
    QSqlError refused;
    {
        QSqlQuery q(db);
        for (const QString& sql : writeCheckStatements()) {
            if (!q.exec(sql)) {
                // Copied before the ROLLBACK below, which runs on the same query and replaces its
                // last error.
                refused = q.lastError();
                break;
            }
        }
        q.exec(QStringLiteral("ROLLBACK"));   // nothing of the check stays
        q.finish();
    }
    if (refused.type() != QSqlError::NoError && isLockTimeout(refused))
        return QSqlError();
    return refused;
}

bool DbDialect::isPostgresName(const QString& name)
{
    return name.startsWith(QStringLiteral("pg://"), Qt::CaseInsensitive);
}

std::unique_ptr<DbDialect> DbDialect::forName(const QString& name)
{
    if (isPostgresName(name))
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

QString SqliteDialect::resolvePath(const QString& name)
{
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    // No separator is added between the two parts, so gExePath has to end with one.
    return QDir::cleanPath(gExePath + name);
}

QString SqliteDialect::fileProblem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("데이터베이스 파일이 없습니다: ") + path;
    if (!info.isFile())
        return QStringLiteral("데이터베이스 파일이 아닙니다: ") + path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("데이터베이스 파일을 읽을 수 없습니다: ") + path;
    // Every SQLite database begins with these 16 bytes, also one in WAL mode.
    static const QByteArray header("SQLite format 3\0", 16);
    // The explicit length of 16 keeps the closing NUL in the comparison. A file shorter than that
    // returns fewer bytes and so never matches, which also catches the empty file.
    if (file.read(header.size()) != header)
        return QStringLiteral("SQLite 데이터베이스 파일이 아닙니다: ") + path;
    return QString();
}

bool SqliteDialect::configure(QSqlDatabase& db, const QString& name, const QString& user, const QString& password,
                              QString* error) const
{
    const QString path = resolvePath(name);
    // The driver would silently turn a mistyped name or an empty file into a
    // new empty database.
    if (const QString problem = fileProblem(path); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    db.setDatabaseName(path);
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    return true;
}

bool SqliteDialect::isLockTimeout(const QSqlError& e) const
{
    // SQLITE_BUSY (5) and SQLITE_LOCKED (6), extended codes included.
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    // The low byte holds the primary code: 517 (SQLITE_BUSY_SNAPSHOT) is 2 * 256 + 5 and gives 5,
    // so it counts as busy.
    if (ok && ((code & 0xFF) == 5 || (code & 0xFF) == 6))
        return true;
    return e.databaseText().contains(QStringLiteral("database is locked"), Qt::CaseInsensitive);
}

QStringList SqliteDialect::writeCheckStatements() const
{
    // SQLite undoes CREATE TABLE with the transaction. If the table stayed, the next check would
    // fail because the name exists.
    return {QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("CREATE TABLE GOLF_WRITE_CHECK (X INTEGER)")};
}

void SqliteDialect::afterOpen(QSqlDatabase& db) const
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    q.finish();
}

// The result is not looked at: when the switch is refused, the file goes on in its previous
// journal mode. WAL mode is stored in the file, so later connections find it already set.
void SqliteDialect::afterSoundCheck(QSqlDatabase& db) const
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.finish();
}

bool PostgresDialect::configure(QSqlDatabase& db, const QString& name, const QString& user,
                                const QString& password, QString* error) const
{
    static const QRegularExpression re(QStringLiteral("^pg://([^/:]+)(?::(\\d+))?/([^/?#]+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(name);
    if (!m.hasMatch()) {
        if (error)
            *error = QStringLiteral("데이터베이스 이름이 올바르지 않습니다: ") + name;
        return false;
    }
    db.setHostName(m.captured(1));
    // Without a port in the name the group is empty, and the driver's default port stays.
    if (!m.captured(2).isEmpty())
        db.setPort(m.captured(2).toInt());
    db.setDatabaseName(m.captured(3));
    db.setUserName(user);
    db.setPassword(password);
    return true;
}

// Both settings belong to the session and are gone after a reconnect. The lock timeout also bounds
// the wait for the advisory lock in beginStatements, which then fails with the code isLockTimeout
// looks for.
void PostgresDialect::afterOpen(QSqlDatabase& db) const
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    // Every lock wait is bounded as SQLite's busy timeout bounds it (0 would
    // wait for ever here).
    q.exec(QStringLiteral("SET lock_timeout = %1").arg(qMax(busyTimeoutMs, 1)));
    q.finish();
}

QStringList PostgresDialect::writeCheckStatements() const
{
    // Takes no advisory lock, so the check does not queue behind a writer.
    return {QStringLiteral("BEGIN"), QStringLiteral("CREATE TEMPORARY TABLE GOLF_WRITE_CHECK (X INTEGER)")};
}

QStringList PostgresDialect::beginStatements() const
{
    // The lock must come after BEGIN, since it is held until its transaction ends. Read committed
    // matters too: each later statement takes a fresh snapshot and sees what the previous writer
    // committed, whereas a stricter level would keep the snapshot taken before the wait.
    return {QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED"),
            QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kWriterLockKey)};
}

bool PostgresDialect::isConnectionLost(const QSqlError& e) const
{
    const QString code = e.nativeErrorCode();
    // Class 08 is a connection exception; 57P01-57P03 end the session (an
    // administrator's or a crash's shut-down, a server not taking sessions).
    if (code.startsWith(QStringLiteral("08")) || code == QStringLiteral("57P01") || code == QStringLiteral("57P02")
        || code == QStringLiteral("57P03"))
        return true;
    // Without a result there is no SQLSTATE: libpq's own words.
    static const QStringList words{QStringLiteral("server closed the connection"),
                                   QStringLiteral("no connection to the server"),
                                   QStringLiteral("terminating connection"),
                                   QStringLiteral("connection to server was lost"),
                                   QStringLiteral("could not send data to server"),
                                   QStringLiteral("could not receive data from server")};
    const QString text = e.databaseText() + u' ' + e.driverText();
    for (const QString& w : words)
        if (text.contains(w, Qt::CaseInsensitive))
            return true;
    return false;
}

bool PostgresDialect::isLockTimeout(const QSqlError& e) const
{
    return e.nativeErrorCode() == QStringLiteral("55P03");   // lock_not_available
}

DbProblem SqliteDialect::problemOf(const QSqlError& e) const
{
    bool ok = false;
    // A code that is not a number becomes 0, and `ok` keeps it out of the tests below. The mask
    // reduces extended codes, so 1032 (4 * 256 + 8) is read as 8, read-only.
    const int code = e.nativeErrorCode().toInt(&ok) & 0xFF;
    const QString text = e.databaseText() + u' ' + e.driverText();
    auto says = [&](const char* words) { return text.contains(QLatin1String(words), Qt::CaseInsensitive); };
    if ((ok && code == 26) || says("file is not a database") || says("no such table"))
        return DbProblem::NotOurs;
    if ((ok && code == 11) || says("malformed"))
        return DbProblem::Damaged;
    if ((ok && code == 8) || says("readonly database"))
        return DbProblem::ReadOnly;
    if ((ok && code == 14) || says("unable to open database file"))
        return DbProblem::NotFound;
    return DbProblem::Other;
}

// The unique name lets checks overlap without replacing each other's connection. A failure to open
// or to run the check comes back as the engine's own error, so an error here does not by itself
// mean damage; problemOf tells the kinds apart.
QSqlError SqliteDialect::damageCheck(const QString& name) const
{
    static std::atomic<int> seq{0};
    const QString connName = QStringLiteral("golf-damage-check-%1").arg(++seq);
    QSqlError verdict;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driverName(), connName);
        db.setDatabaseName(name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        if (!db.open()) {
            verdict = db.lastError();
        } else {
            // quick_check reads every page and checks its cells; it leaves
            // out integrity_check's slow cross-check of indexes with tables.
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA quick_check(5)"))) {
                verdict = q.lastError();
            } else {
                QStringList found;
                while (q.next())
                    found << q.value(0).toString();
                // A sound file answers with the single row "ok". Anything else, no row included,
                // becomes an error with code 11, which problemOf maps to Damaged.
                if (found != QStringList{QStringLiteral("ok")})
                    verdict = QSqlError(QString(),
                                        QStringLiteral("database disk image is malformed: ") + found.join(u'\n'),
                                        QSqlError::ConnectionError, QStringLiteral("11"));   // SQLITE_CORRUPT
            }
            q.finish();
            db.close();
        }
    }
    // The inner block has ended by now, because Qt wants no query or handle of the connection
    // alive when it is removed.
    QSqlDatabase::removeDatabase(connName);
    return verdict;
}

DbProblem PostgresDialect::problemOf(const QSqlError& e) const
{
    const QString code = e.nativeErrorCode();
    const QString text = e.databaseText() + u' ' + e.driverText();
    auto says = [&](const char* words) { return text.contains(QLatin1String(words), Qt::CaseInsensitive); };
    // libpq's words when no server takes the connection (no SQLSTATE then)
    if (says("Connection refused") || says("Is the server running") || says("could not translate host name")
        || says("could not connect to server") || says("timeout expired") || says("No route to host")
        || says("Network is unreachable"))
        return DbProblem::ServerDown;
    // Asked after the words above: an error of class 08 saying "Connection refused" would
    // otherwise be reported as Lost rather than ServerDown.
    if (isConnectionLost(e))
        return DbProblem::Lost;
    if (code == QLatin1String("3D000"))   // invalid_catalog_name
        return DbProblem::NotFound;
    if (code == QLatin1String("42P01"))   // undefined_table
        return DbProblem::NotOurs;
    if (code == QLatin1String("25006"))   // read_only_sql_transaction
        return DbProblem::ReadOnly;
    if (code == QLatin1String("XX001") || code == QLatin1String("XX002"))   // data_corrupted, index_corrupted
        return DbProblem::Damaged;
    return DbProblem::Other;
}

// The field takes the value's own type because the driver chooses the notation by it: the text
// O'Neil becomes 'O''Neil', and a null becomes NULL. `driver` must not be null.
QString DbDialect::literal(const QSqlDriver* driver, const QVariant& value)
{
    QSqlField f(QString(), value.metaType());
    f.setValue(value);
    return driver->formatValue(f);
}
