#pragma once

// Where the key of the protected personal columns lives: never in the tables
// it protects. SQLite: a key file of the program folder (owner-only), loaded
// into each connection's functions. PostgreSQL: the schema golf_key, which
// only its owner reads; FN_ZA010MS_04 and FN_ZA010MS_04_PROTECT run with
// the owner's rights.

#include <QSqlDatabase>
#include <QString>

namespace resort_db {

// Registers the FN_ functions on an SQLite connection (as initConnection(db)
// of ResortDb.h) with `protectKey` as the connection's key; empty: none.
void initConnection(QSqlDatabase& db, const QString& protectKey);

// The key file's name in the program folder when the setting names none.
inline const QString kProtectKeyFileName = QStringLiteral("golf-protect.key");

// `setting` (golf.ini [PROTECT] KEY_FILE) resolved against the program folder;
// empty: the default name there.
QString protectKeyPath(const QString& programFolder, const QString& setting);

// A fresh random key (32 hexadecimal digits).
QString newProtectKey();

// The key of a key file; empty when the file is missing, unreadable or empty.
QString readProtectKeyFile(const QString& path);
// Writes the key readable and writable by its owner only (0600), whole or not at all.
bool writeProtectKeyFile(const QString& path, const QString& key, QString* error = nullptr);

// Makes `key` the connection's key: SQLite loads it into the functions of
// this connection (other connections load the key file); PostgreSQL stores
// it in golf_key (the caller must own that schema). An empty key: none.
// Throws SqlError.
void useProtectKey(QSqlDatabase& db, const QString& key);

// The stored form of a protected column: protected on the database side
// (FN_ZA010MS_04_PROTECT). Empty in, empty out; throws SqlError when the
// database has no key.
QString protectedValue(QSqlDatabase& db, const QString& plain);

enum class KeyMove {
    Moved,          // taken out of ZX090MS into its place apart
    AlreadyApart,   // nothing left in ZX090MS; the key is in its place
    NoKey,          // neither in ZX090MS nor apart
    Failed,
};

// Takes an older database's key out of ZX090MS once: SQLite into `keyFile`
// (then the file is vacuumed so that no page keeps it), PostgreSQL into
// golf_key (made first when the database predates it). A key apart that
// differs from the one in ZX090MS is refused with nothing changed.
// No transaction may be open on `db`.
KeyMove moveProtectKey(QSqlDatabase& db, const QString& keyFile, QString* error = nullptr);

// PostgreSQL: lets the desks' login `role` (not the owner) use the tables and
// the functions; it gets nothing of golf_key. Throws SqlError.
void grantDeskLogin(QSqlDatabase& db, const QString& role);

// Runs the statements of one schema file (a resource path) on `db`. Throws SqlError.
void runSchemaFile(QSqlDatabase& db, const QString& path);

}  // namespace resort_db
