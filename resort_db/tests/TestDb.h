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
    {
        static QAtomicInt counter;
        const int n = counter.fetchAndAddRelaxed(1);
        m_name = QStringLiteral("resort_db_test_%1").arg(n);
        if (isPg()) {
            m_pgDatabase = QStringLiteral("golf_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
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

    bool isOpen() const { return m_open; }
    // Why the database could not be made or opened.
    QString error() const { return m_error; }
    QSqlDatabase& db() { return m_db; }

    // The schema on this connection; false (with the reason in `error`) when it fails.
    bool withSchema(QString* error = nullptr) { return resort_db::createSchema(m_db, error); }

private:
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
