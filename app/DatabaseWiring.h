#pragma once

#include <QString>

// Puts the stand-in resort database behind the data module: its functions on
// every new connection (on SQLite with the key of the key file), its
// procedures in the registry.
void wireResortDatabase();

// The key file of the protected columns on SQLite: golf.ini [PROTECT]
// KEY_FILE of the program folder, relative to it; default golf-protect.key.
QString protectKeyFile();
// A key file of its own instead (a tool on a database of its own); empty:
// the setting's again.
void setProtectKeyFile(const QString& path);

class QSqlDatabase;

// The start's word when the desk's database has no fitting protection key:
// SQLite the key file (missing, empty, unreadable, open to others, or
// another database's), PostgreSQL golf_key. The protected fields then show
// nothing and take nothing.
extern const QString kProtectKeyStartMessage;
extern const QString kProtectedHiddenLine;

// kProtectKeyStartMessage (or the key file's own word) for `db`; empty when
// its key fits. An older database without a check value gets it here from
// the first start with a key that reads it (recordProtectKeyCheck).
QString protectKeyStartMessage(QSqlDatabase& db);
