#pragma once
#include "Errors.h"
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// Everything that differs between the embedded SQLite file and the shared
// PostgreSQL server, in one place. Screens never see it.
class DbDialect {
public:
    virtual ~DbDialect() = default;
    virtual QString driverName() const = 0;
    // Fills the connection from the first launch argument; false with *error when it cannot be used.
    virtual bool configure(QSqlDatabase& db, const QString& name, const QString& user, const QString& password,
                           QString* error) const = 0;
    virtual void afterOpen(QSqlDatabase& db) const = 0;
    // Statements that start a transaction that will write, run in order.
    // Writers queue on each engine: "highest number + 1" is read inside the
    // writing transaction, and two desks must never read the same highest.
    virtual QStringList beginStatements() const = 0;
    // The statements of writeCheck(), the first one beginning its transaction.
    virtual QStringList writeCheckStatements() const = 0;
    // The same for a transaction that only reads: one snapshot, no writers'
    // lock. Empty: a reader outside a transaction runs in none.
    virtual QStringList readBeginStatements() const = 0;
    // A statement kept prepared may come to be planned once for any value of
    // its parameters (a search that wants its bounds' plan is then prepared
    // anew for each run: SqlQuery::setPlanEachRun).
    virtual bool plansKeptStatementsForAnyValue() const { return false; }
    // The statement that makes the next ones planned once for any value of
    // their parameters (on) or as the engine chooses (off), for a look-up
    // that the engine would plan anew for every run at a cost above its own
    // (SqlQuery::setPlanOnce). Empty where there is no such choice.
    virtual QString planOnceStatement(bool) const { return {}; }
    // A value written into a statement as the driver writes it into its own
    // prepared runs (a statement planned for its values, SqlQuery::setPlanEachRun).
    static QString literal(const QSqlDriver* driver, const QVariant& value);
    virtual bool isTooManyUsers(const QSqlError& e) const;
    // The server has gone (the connection cannot be used any more).
    virtual bool isConnectionLost(const QSqlError& e) const;
    // A statement gave up waiting for another desk's lock.
    virtual bool isLockTimeout(const QSqlError& e) const = 0;
    // The kind of trouble an error is (DbProblem::Other for a plain failure).
    virtual DbProblem problemOf(const QSqlError& e) const = 0;
    // Whether the database is damaged, asked on a connection of its own
    // (read-only, made and used on the asking thread) to the database a
    // configured connection names: the engine's error when it is, else none.
    // False where there is nothing to ask (a server looks after its files).
    virtual bool hasDamageCheck() const { return false; }
    virtual QSqlError damageCheck(const QString&) const { return QSqlError(); }
    // What a connection sets that writes to the database (the journal mode
    // of a file): run once the damage check has found it sound.
    virtual void afterSoundCheck(QSqlDatabase&) const {}
    // Whether this connection can write, asked by a write that is rolled
    // back: the engine's error when it cannot, else no error. Another desk
    // holding the writers' lock is no sign of a read-only database.
    QSqlError writeCheck(QSqlDatabase& db) const;

    // How long a statement waits for another desk's lock before it fails
    // (milliseconds; 10 s unless a tool is told otherwise). Read when a
    // connection opens.
    static inline int busyTimeoutMs = 10000;

    // Binary columns (SQLite BLOB, PostgreSQL bytea). Both drivers bind a
    // QByteArray as binary and read one back as a QByteArray; an engine that
    // needs more says so here. An empty byte array binds as NULL.
    virtual QVariant bytesParam(const QByteArray& bytes) const;
    // True when a read value is binary; *bytes receives it.
    virtual bool readBytes(const QVariant& value, QByteArray* bytes) const;

    // "pg://host[:port]/dbname" selects PostgreSQL; anything else is an SQLite
    // file, relative to the program folder unless absolute.
    static std::unique_ptr<DbDialect> forName(const QString& name);
    static bool isPostgresName(const QString& name);
};

class SqliteDialect : public DbDialect {
public:
    QString driverName() const override { return QStringLiteral("QSQLITE"); }
    bool configure(QSqlDatabase& db, const QString& name, const QString& user, const QString& password,
                   QString* error) const override;
    void afterOpen(QSqlDatabase& db) const override;
    // BEGIN IMMEDIATE takes the writer lock at once.
    QStringList beginStatements() const override { return {QStringLiteral("BEGIN IMMEDIATE")}; }
    // A deferred transaction takes no lock until it reads; in WAL mode a
    // reader never waits for the writer.
    QStringList readBeginStatements() const override { return {QStringLiteral("BEGIN DEFERRED")}; }
    bool isLockTimeout(const QSqlError& e) const override;
    DbProblem problemOf(const QSqlError& e) const override;
    // A file with damaged pages opens and reads until a statement meets them,
    // and a save may write over them: every page is read (quick_check).
    bool hasDamageCheck() const override { return true; }
    QSqlError damageCheck(const QString& name) const override;
    // WAL: a reader never waits for the writer. Switching to it writes the
    // file's header.
    void afterSoundCheck(QSqlDatabase& db) const override;
    // A read-only file, or a folder where no journal can be made, refuses
    // only the first page written.
    QStringList writeCheckStatements() const override;
    static QString resolvePath(const QString& name);
    // Empty when the file can be opened as an SQLite database, else why not
    // (missing, a folder, unreadable, no SQLite header). The driver would
    // turn a missing or empty file into a new empty database.
    static QString fileProblem(const QString& path);
};

class PostgresDialect : public DbDialect {
public:
    QString driverName() const override { return QStringLiteral("QPSQL"); }
    bool configure(QSqlDatabase& db, const QString& name, const QString& user, const QString& password,
                   QString* error) const override;
    void afterOpen(QSqlDatabase& db) const override;
    // Read committed lets two writers read the same highest number; the
    // program's one transaction-level advisory lock makes them queue as on
    // SQLite, each reading after the previous one committed.
    QStringList beginStatements() const override;
    // From the sixth run a prepared statement may get a generic plan; a
    // statement prepared for one run is always planned for its values.
    bool plansKeptStatementsForAnyValue() const override { return true; }
    // The server plans a kept statement for its values while that plan seems
    // cheaper, and planning a large look-up can cost more than running it.
    QString planOnceStatement(bool on) const override
    {
        return on ? QStringLiteral("SET plan_cache_mode = force_generic_plan")
                  : QStringLiteral("RESET plan_cache_mode");
    }
    // None: a reader's few look-ups each read on their own (a begin and a
    // commit would be two more round trips than its statements).
    QStringList readBeginStatements() const override { return {}; }
    bool isConnectionLost(const QSqlError& e) const override;
    bool isLockTimeout(const QSqlError& e) const override;
    DbProblem problemOf(const QSqlError& e) const override;
    // A read-only transaction (a standby, default_transaction_read_only)
    // refuses any CREATE; a temporary table needs no rights on the schema.
    QStringList writeCheckStatements() const override;
    // The key of the writers' lock ("GOLFDESK"): the same on every desk.
    static constexpr qint64 kWriterLockKey = 0x474F4C464445534BLL;
};
