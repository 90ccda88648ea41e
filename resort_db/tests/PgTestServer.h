#pragma once

// Throwaway databases on the PostgreSQL server the PG* variables name (as
// pg_virtualenv sets them), for the test fixtures of every folder. Each test
// gets a database of its own, copied from a template that holds the schema
// and is built once per test program (building the schema costs far more than
// copying it). Databases use C collation, so text orders as on SQLite.

#include "resort_db/ResortDb.h"

#include <QAtomicInt>
#include <QCoreApplication>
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
// CREATE and DROP DATABASE cannot run inside the database they name.
inline bool adminExec(const QString& sql, QString* error = nullptr)
{
    const QString conn = uniqueName(QStringLiteral("pgtest_admin"));
    bool ok = false;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conn);
        admin.setDatabaseName(envOr("PGDATABASE", QStringLiteral("postgres")));
        if (admin.open()) {
            QSqlQuery q(admin);
            ok = q.exec(sql);
            if (!ok && error)
                *error = q.lastError().text();
        } else if (error) {
            *error = admin.lastError().text();
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(conn);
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

// The template database of this test program, with the schema; dropped when
// the application ends. Empty (with the reason in `error`) when it cannot be built.
inline QString schemaTemplate(QString* error = nullptr)
{
    static QString name;
    static QString failure;
    if (!name.isEmpty() || !failure.isEmpty()) {
        if (error && name.isEmpty())
            *error = failure;
        return name;
    }
    const QString tpl = uniqueName(QStringLiteral("golf_test_tpl"));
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
    name = tpl;
    qAddPostRoutine([] { dropDatabase(name); });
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
