#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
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
    // Statement that starts a transaction that will write.
    virtual QString beginSql() const = 0;
    virtual bool isTooManyUsers(const QSqlError& e) const;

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
    // BEGIN IMMEDIATE takes the writer lock at once, which serialises the
    // "highest number + 1" reads of desks sharing the file.
    QString beginSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    static QString resolvePath(const QString& name);
};

class PostgresDialect : public DbDialect {
public:
    QString driverName() const override { return QStringLiteral("QPSQL"); }
    bool configure(QSqlDatabase& db, const QString& name, const QString& user, const QString& password,
                   QString* error) const override;
    void afterOpen(QSqlDatabase& db) const override;
    QString beginSql() const override { return QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED"); }
};
