#pragma once
#include "DataModule.h"
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <utility>

using Row = std::initializer_list<std::pair<QString, QString>>;

// A fresh database built from the resort schema, with only the rows a test
// puts in, and a data module connected to it: an SQLite file, or with
// GOLF_TEST_DB=pg a database of its own on the PostgreSQL server the PG*
// variables name (dropped afterwards).
class TestDb {
public:
    TestDb();
    ~TestDb();

    TfrmZZD000& dm() { return *m_dm; }
    // The database name the program takes: the file's path, or pg://host:port/db.
    QString path() const { return m_path; }
    // The login a desk on this database uses (golf/golf on a file).
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    static bool isPg();
    QString folder() const { return m_dir.path() + QStringLiteral("/"); }

    // Empty texts are stored as NULL, as the stand-in stores them.
    void insert(const QString& table, Row row);
    QString scalar(const QString& sql, Row params = {});
    int count(const QString& table, const QString& where = QString(), Row params = {});
    void exec(const QString& sql, Row params = {});
    // Each column of `set` to its value, bound (empty: NULL), on the rows
    // `where` names; the names are the table's own.
    void update(const QString& table, const QHash<QString, QString>& set, const QString& where);
    void setSetting(const QString& key, const QString& value);   // ZX090MS

    // A second desk on the same file (its own data module and connection).
    std::unique_ptr<TfrmZZD000> openAnotherDesk();

    // The database functions on every new connection, and no disk syncs
    // (a test's file is thrown away).
    static void wireFunctions();

private:
    QSqlQuery run(const QString& sql, Row params);

    QTemporaryDir m_dir;
    QString m_path;
    QString m_pgDatabase;
    QString m_user = QStringLiteral("golf");
    QString m_password = QStringLiteral("golf");
    std::unique_ptr<TfrmZZD000> m_dm;
};

// Run-time values and settings files for a test, restored afterwards.
class TestRuntime {
public:
    TestRuntime();
    ~TestRuntime();
    QString folder() const { return m_dir.path() + QStringLiteral("/"); }
    void writeFile(const QString& name, const QByteArray& content);

private:
    QTemporaryDir m_dir;
    QString m_exePath, m_empNo, m_empName, m_localIP, m_siteName;
};

// A code row (ZX010MS) written through the data module, as the tests of its
// statements and saves make their rows.
void insertTestCode(TfrmZZD000& dm, const QString& head, const QString& detail, const QString& name);
