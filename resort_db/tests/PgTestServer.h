#pragma once

// Throwaway databases on the PostgreSQL server the PG* variables name (as
// pg_virtualenv sets them), for the test fixtures of every folder. Each test
// gets a database of its own, copied from a template that holds the schema
// and is built once per test program (building the schema costs far more than
// copying it). Databases use C collation, so text orders as on SQLite.

#include "resort_db/ResortDb.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

namespace pgtest {

// GOLF_TEST_DB=pg selects the server; anything else is SQLite.
inline bool isPg()
{
    return qEnvironmentVariable("GOLF_TEST_DB") == QLatin1String("pg");
}

inline QString envOr(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

inline QString user() { return envOr("PGUSER", QStringLiteral("postgres")); }
inline QString password() { return qEnvironmentVariable("PGPASSWORD"); }

// The database name the program takes for `database`: pg://host:port/db.
inline QString url(const QString& database)
{
    return QStringLiteral("pg://%1:%2/%3")
        .arg(envOr("PGHOST", QStringLiteral("localhost")), envOr("PGPORT", QStringLiteral("5432")), database);
}

// A name no other test of this run uses: the program's pid and a counter.
inline QString uniqueName(const QString& prefix)
{
    static QAtomicInt counter;
    return QStringLiteral("%1_%2_%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
}

// One statement on the server's own database (PGDATABASE, else "postgres"):
// CREATE and DROP DATABASE cannot run inside the database they name. One
// connection serves the whole program: a case costs two statements, not two
// logins.
inline bool adminExec(const QString& sql, QString* error = nullptr)
{
    static const QString conn = uniqueName(QStringLiteral("pgtest_admin"));
    QSqlDatabase admin = QSqlDatabase::database(conn, false);
    if (!admin.isValid()) {
        admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conn);
        admin.setDatabaseName(envOr("PGDATABASE", QStringLiteral("postgres")));
    }
    if (!admin.isOpen() && !admin.open()) {
        if (error)
            *error = admin.lastError().text();
        return false;
    }
    QSqlQuery q(admin);
    const bool ok = q.exec(sql);
    if (!ok && error)
        *error = q.lastError().text();
    return ok;
}

// An empty database (template0) or a copy of `templ`.
inline bool createDatabase(const QString& name, const QString& templ = QString(), QString* error = nullptr)
{
    if (templ.isEmpty())
        return adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                        "LC_COLLATE 'C' LC_CTYPE 'C'")
                             .arg(name),
                         error);
    // a file copy is much quicker than the WAL-logged copy of PostgreSQL 15 for a
    // template this small; servers before 15 know no strategy
    return adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(name, templ))
        || adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, templ), error);
}

// FORCE ends the sessions a failed test left open.
inline void dropDatabase(const QString& name)
{
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

// Whether a database of that name exists on the server.
inline bool databaseExists(const QString& name)
{
    const QString conn = QStringLiteral("pgtest_admin_probe");
    bool found = false;
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conn);
        probe.setDatabaseName(envOr("PGDATABASE", QStringLiteral("postgres")));
        if (probe.open()) {
            QSqlQuery q(probe);
            q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            q.addBindValue(name);
            found = q.exec() && q.next();
        }
        probe.close();
    }
    QSqlDatabase::removeDatabase(conn);
    return found;
}

// The template of this schema: every test program of a run on one server
// copies the same one, named by a digest of the schema files, so the schema
// is built once per server and schema, not once per program. A program that
// finds none builds one under a name of its own and renames it; when another
// program's rename came first it drops its own and takes that one. It stays
// on the server (a throwaway cluster under pg_virtualenv); a changed schema
// gets a new name. Empty (with the reason in `error`) when it cannot be built.
inline QString schemaTemplate(QString* error = nullptr)
{
    static QString name;
    static QString failure;
    if (!name.isEmpty() || !failure.isEmpty()) {
        if (error && name.isEmpty())
            *error = failure;
        return name;
    }
    const QString shared = [] {
        QCryptographicHash digest(QCryptographicHash::Sha1);
        QSqlDatabase none = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pgtest_schema_files"));
        for (const QString& path : resort_db::schemaFiles(none)) {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            digest.addData(path.toUtf8());
            digest.addData(f.readAll());
        }
        none = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("pgtest_schema_files"));
        return QStringLiteral("golf_test_tpl_") + QString::fromLatin1(digest.result().toHex().left(16));
    }();
    if (databaseExists(shared)) {
        name = shared;
        return name;
    }
    const QString tpl = uniqueName(QStringLiteral("golf_test_tpl_build"));
    if (!createDatabase(tpl, QString(), &failure)) {
        if (error)
            *error = failure;
        return QString();
    }
    const QString conn = tpl + QStringLiteral("_maker");
    bool built = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conn);
        db.setDatabaseName(tpl);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            resort_db::initConnection(db);
            built = resort_db::createSchema(db, &failure);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    if (!built) {
        dropDatabase(tpl);
        if (failure.isEmpty())
            failure = QStringLiteral("the schema template could not be built");
        if (error)
            *error = failure;
        return QString();
    }
    if (!adminExec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(tpl, shared))) {
        dropDatabase(tpl);
        if (!databaseExists(shared)) {
            failure = QStringLiteral("the schema template could not be shared");
            if (error)
                *error = failure;
            return QString();
        }
    }
    name = shared;
    return name;
}

// A fresh database with the schema, named by a new unique name; empty (with
// the reason in `error`) when it cannot be made.
inline QString createSchemaDatabase(QString* error = nullptr)
{
    const QString tpl = schemaTemplate(error);
    if (tpl.isEmpty())
        return QString();
    const QString name = uniqueName(QStringLiteral("golf_test"));
    if (!createDatabase(name, tpl, error))
        return QString();
    return name;
}

} // namespace pgtest
