#pragma once

// A private SQLite connection for one test, with the FN_ functions registered
// and no disk syncs.

#include "resort_db/ResortDb.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

class TestDb {
public:
    explicit TestDb(const QString& file = QStringLiteral(":memory:"))
    {
        static QAtomicInt counter;
        m_name = QStringLiteral("resort_db_test_%1").arg(counter.fetchAndAddRelaxed(1));
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(file);
        m_open = m_db.open();
        if (m_open) {
            // thrown away after the test: no write waits for the disk
            QSqlQuery(m_db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
            resort_db::initConnection(m_db);
        }
    }
    ~TestDb()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    bool isOpen() const { return m_open; }
    QSqlDatabase& db() { return m_db; }

    // The schema on this connection; false (with the reason in `error`) when it fails.
    bool withSchema(QString* error = nullptr) { return resort_db::createSchema(m_db, error); }

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_open = false;
};
