#pragma once

// The demo resort: a believable database for people trying the program and for
// end-to-end tests. Rows are generated relative to DemoOptions::today.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace resort_db {

struct DemoOptions {
    QDate today;                      // invalid -> the host's current date
    QString passwordKey = "GOLF";     // the installation's four-letter password key
    QString protectKey;               // empty -> a fresh random key
};

// The schema must exist; fills the demo rows in one transaction (none may be open).
bool buildDemo(QSqlDatabase& db, const DemoOptions& opt, QString* error = nullptr);

// What a database already holds where the schema would go: the tables, views,
// sequences and functions of the current schema (PostgreSQL) or of the file
// (SQLite), in name order. False with *error when the catalogue cannot be read.
bool existingObjects(QSqlDatabase& db, QStringList* names, QString* error = nullptr);

enum class DemoTarget { EmptyOnly, Replace };
enum class DemoWrite { Written, NotEmpty, Failed };

// The schema and the demo rows on a database of its own. One that already
// holds anything is refused (NotEmpty, nothing written) unless `target` is
// Replace: on PostgreSQL the schema "public" is then dropped with everything
// in it and made again first (an SQLite file is made anew by its caller).
DemoWrite writeDemoDatabase(QSqlDatabase& db, const DemoOptions& opt, DemoTarget target, QString* error = nullptr);

namespace demo {
inline const QString kDbUser = "golf";
inline const QString kEmpNo = "G1001";
inline const QString kEmpName = "김하늘";
inline const QString kEmpPassword = "1234";
inline const QString kCardTid = "DEMO0001";
// the first six digits of the resort's own prepaid cards (golf.ini [CASHRECEIPT] PREPAID_PREFIX of the demo)
inline const QString kPrepaidPrefix = "955012";
/* the second employee */
inline const QString kEmpNo2 = "G1002";
inline const QString kEmpName2 = "이솔";

inline const QString kProjectId = "GOLF";
inline const QString kSiteName = "하늬 골프앤리조트";
}  // namespace demo

struct ProgramEntry {
    const char* code;
    const char* name;
};

// The program codes of the golf main window, in table order, with their captions.
const QList<ProgramEntry>& golfPrograms();

}  // namespace resort_db
