#pragma once

// A private database for one test, with the FN_ functions.
// GOLF_TEST_DB unset or "sqlite": an SQLite connection (in memory unless a
// file is given) with no disk syncs. GOLF_TEST_DB=pg: a fresh database of its
// own on the PostgreSQL server that the PG* variables name (PgTestServer.h;
// dropped afterwards); a file name is then ignored.

#include "PgTestServer.h"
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
    static Engine engine() { return pgtest::isPg() ? Pg : Sqlite; }
    static bool isPg() { return engine() == Pg; }

    explicit TestDb(const QString& file = QStringLiteral(":memory:"))
    {
        static QAtomicInt counter;
        m_name = QStringLiteral("resort_db_test_%1").arg(counter.fetchAndAddRelaxed(1));
        if (isPg()) {
            m_pgDatabase = pgtest::uniqueName(QStringLiteral("golf_test"));
            if (!pgtest::createDatabase(m_pgDatabase, QString(), &m_error)) {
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
            pgtest::dropDatabase(m_pgDatabase);
    }
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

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
            const QString tpl = pgtest::schemaTemplate(error);
            if (tpl.isEmpty())
                return false;
            m_db.close();
            pgtest::dropDatabase(m_pgDatabase);
            m_open = pgtest::createDatabase(m_pgDatabase, tpl, &m_error) && m_db.open();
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

    QString m_name;
    QString m_pgDatabase;
    QString m_error;
    QSqlDatabase m_db;
    bool m_open = false;
};
