#pragma once

// A private database for one test, with the FN_ functions.
// GOLF_TEST_DB unset or "sqlite": an SQLite connection (in memory unless a
// file is given) with no disk syncs. GOLF_TEST_DB=pg: a fresh database of its
// own on the PostgreSQL server that the PG* variables name (created from
// template0 with C collation, so text orders as on SQLite; dropped
// afterwards); a file name is then ignored.

#include "resort_db/ResortDb.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

class TestDb {
public:
    enum Engine { Sqlite, Pg };

    // The engine GOLF_TEST_DB names; anything but "pg" is SQLite.
    static Engine engine()
    {
        return qEnvironmentVariable("GOLF_TEST_DB") == QLatin1String("pg") ? Pg : Sqlite;
    }
    static bool isPg() { return engine() == Pg; }

    explicit TestDb(const QString& file = QStringLiteral(":memory:"))
        : TestDb(file, QStringLiteral("golf_test_%1_%2").arg(QCoreApplication::applicationPid()))
    {
    }
    ~TestDb()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        if (!m_pgDatabase.isEmpty())
            adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
    }
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

private:
    // `pgDatabase`: the PostgreSQL database to create, "%2" replaced by a number of
    // this program's; empty: none (a handle for adminExec only).
    TestDb(const QString& file, const QString& pgDatabase)
    {
        static QAtomicInt counter;
        const int n = counter.fetchAndAddRelaxed(1);
        m_name = QStringLiteral("resort_db_test_%1").arg(n);
        if (isPg()) {
            if (pgDatabase.isEmpty())
                return;
            m_pgDatabase = pgDatabase.contains(QLatin1String("%2")) ? pgDatabase.arg(n) : pgDatabase;
            if (!adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                          "LC_COLLATE 'C' LC_CTYPE 'C'")
                               .arg(m_pgDatabase))) {
                m_pgDatabase.clear();
                return;
            }
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
            m_db.setDatabaseName(m_pgDatabase);   // host, port, user, password: libpq reads PG*
            m_open = m_db.open();
            if (!m_open)
                m_error = m_db.lastError().text();
        } else {
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
            m_db.setDatabaseName(file);
            m_open = m_db.open();
            if (m_open)   // thrown away after the test: no write waits for the disk
                QSqlQuery(m_db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
        }
        if (m_open)
            resort_db::initConnection(m_db);
    }

public:

    bool isOpen() const { return m_open; }
    // Why the database could not be made or opened.
    QString error() const { return m_error; }
    QSqlDatabase& db() { return m_db; }

    // The schema on this connection; false (with the reason in `error`) when it fails.
    // On PostgreSQL an empty database is made again as a copy of a template that
    // holds the schema, built once per test program: building the schema costs far
    // more than copying it.
    bool withSchema(QString* error = nullptr)
    {
        if (isPg() && m_open && tables().isEmpty()) {
            const QString tpl = schemaTemplate(error);
            if (tpl.isEmpty())
                return false;
            m_db.close();
            m_open = adminExec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(m_pgDatabase))
                && adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_pgDatabase, tpl)) && m_db.open();
            if (!m_open && error)
                *error = m_error.isEmpty() ? m_db.lastError().text() : m_error;
            return m_open;
        }
        return resort_db::createSchema(m_db, error);
    }

    // The catalogue, asked the way each engine answers: table names (views
    // excluded) in name order, and a table's column names in declared order,
    // upper case as the schema writes them (PostgreSQL folds them to lower).
    QStringList tables()
    {
        QStringList names = catalogue(isPg() ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                              "WHERE table_schema = current_schema() "
                                                              "AND table_type = 'BASE TABLE'")
                                             : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                                      QString());
        names.sort();
        return names;
    }
    // `textOnly`: only the columns that can hold a text; on SQLite any column can.
    QStringList columns(const QString& table, bool textOnly = false)
    {
        if (isPg())
            return catalogue(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                            "WHERE table_schema = current_schema() "
                                            "AND CAST(table_name AS TEXT) = CAST(? AS TEXT)")
                                 + (textOnly ? QStringLiteral(" AND data_type IN ('text', 'character varying', 'character')")
                                             : QString())
                                 + QStringLiteral(" ORDER BY ordinal_position"),
                             table.toLower());
        return catalogue(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), table);
    }

private:
    // The template database of this test program, with the schema; dropped when the
    // application ends. Empty (with the reason in `error`) when it cannot be built.
    static QString schemaTemplate(QString* error)
    {
        static QString name;
        static QString failure;
        if (!name.isEmpty() || !failure.isEmpty()) {
            if (error && name.isEmpty())
                *error = failure;
            return name;
        }
        const QString tpl = QStringLiteral("golf_test_tpl_%1").arg(QCoreApplication::applicationPid());
        {
            TestDb maker{QString(), tpl};
            if (!maker.isOpen() || !resort_db::createSchema(maker.m_db, &failure)) {
                if (failure.isEmpty())
                    failure = maker.error();
                if (error)
                    *error = failure;
                return QString();
            }
            maker.m_pgDatabase.clear();   // kept: the template of every later database
        }
        name = tpl;
        qAddPostRoutine([] {
            TestDb admin{QString(), QString()};
            admin.adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        });
        return name;
    }

    QStringList catalogue(const QString& sql, const QString& table)
    {
        QStringList names;
        QSqlQuery q(m_db);
        q.prepare(sql);
        if (!table.isNull())
            q.addBindValue(table);
        if (!q.exec())
            qFatal("catalogue query failed: %s", qPrintable(q.lastError().text()));
        while (q.next())
            names << q.value(0).toString().toUpper();
        return names;
    }

    // One statement on the server's own database (PGDATABASE, else "postgres"):
    // CREATE and DROP DATABASE cannot run inside the database they name.
    bool adminExec(const QString& sql)
    {
        const QString name = m_name + QStringLiteral("_admin");
        bool ok = false;
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            const QString adminDb = qEnvironmentVariable("PGDATABASE");
            admin.setDatabaseName(adminDb.isEmpty() ? QStringLiteral("postgres") : adminDb);
            if (admin.open()) {
                QSqlQuery q(admin);
                ok = q.exec(sql);
                if (!ok)
                    m_error = q.lastError().text();
            } else {
                m_error = admin.lastError().text();
            }
            admin.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    QString m_name;
    QString m_pgDatabase;
    QString m_error;
    QSqlDatabase m_db;
    bool m_open = false;
};
