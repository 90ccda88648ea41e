#pragma once

// The stand-in for the resort's shared database: schema, database functions,
// stored procedures. Qt Core/Sql only, so that any layer (and any tool) can use it.

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace resort_db {

enum class ParamDir { In, Out, InOut };

struct ProcParam {
    QString name;
    ParamDir dir = ParamDir::In;
};

// One stored procedure: runs on the caller's connection, inside whatever
// transaction the caller has open. Every parameter is text; an unset one is absent from `in`.
using ProcBody = std::function<void(QSqlDatabase& db, const QHash<QString, QString>& in,
                                    QHash<QString, QString>& out)>;

struct ProcedureDef {
    QString name;
    QList<ProcParam> params;
    ProcBody body;
    // Writes nothing: runs without taking the writers' lock.
    bool readOnly = false;
};

// Every procedure the stand-in provides, gathered from the procs_XX.cpp families.
QList<ProcedureDef> procedures();

// Resource paths of the schema files, in creation order (sorted by file name).
QStringList schemaFiles();
// The same, followed by the files of the connection's engine (`schema/sqlite/`,
// `schema/pg/`), which run after the portable ones.
QStringList schemaFiles(const QSqlDatabase& db);

// Creates every table and view on an empty database, all in one transaction.
// Must be called while no transaction is open on `db`.
bool createSchema(QSqlDatabase& db, QString* error = nullptr);

// Registers the FN_ functions on an SQLite connection; nothing on other engines.
// Safe to call after every open (registering again replaces the functions).
void initConnection(QSqlDatabase& db);

// Protect routine of personal columns: "E1:" + hex(tag8 || text XOR keystream).
// Deterministic: equal texts give equal stored texts. Empty in, empty out.
QString protectText(const QString& plain, const QString& key);
// Readable text; a value without the "E1:" prefix comes back unchanged (ok = true);
// a malformed value or a wrong key gives an empty text and ok = false.
QString unprotectText(const QString& stored, const QString& key, bool* ok = nullptr);

// The check value of a protection key: hex(HMAC-SHA256(key, a fixed label)).
// Stored with the data, it tells whether a key fits; it does not give the key.
// Empty for an empty key.
QString protectKeyCheck(const QString& key);

// Employee password code: "P1:" + hex(tag4 || password XOR keystream(key)).
QString encodePassword(const QString& password, const QString& key4);
// The password, or empty with ok = false when the code is malformed or the key is wrong.
QString decodePassword(const QString& code, const QString& key4, bool* ok = nullptr);

// "일요일".."토요일" for a valid "yyyymmdd", else empty.
QString dayName(const QString& yyyymmdd);

// Whole number with thousands separators: "1,234,567", "-1,000", "0".
QString formatAmount(qint64 n);

}  // namespace resort_db
