#pragma once

// Where the key of the protected personal columns lives: never in the tables
// it protects. SQLite: a key file of the program folder (owner-only), loaded
// into each connection's functions. PostgreSQL: the schema golf_key, which
// only its owner reads; FN_ZA010MS_04 and FN_ZA010MS_04_PROTECT run with
// the owner's rights.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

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

enum class KeyFileState {
    Ok,
    Missing,
    Unreadable,
    Empty,
    TooOpen,   // group or others may read or write it: not used, as ssh does with a private key
};

struct KeyFileRead {
    QString key;   // empty unless Ok
    KeyFileState state = KeyFileState::Missing;
};

KeyFileRead loadProtectKeyFile(const QString& path);
// The key of a key file; empty when the file is missing, unreadable, empty
// or open to group or others.
QString readProtectKeyFile(const QString& path);
// What is wrong with a key file open to group or others, for the clerk: the
// file and the mode it needs.
QString keyFileTooOpenMessage(const QString& path);
// A key file that is there, but empty or unreadable.
QString keyFileUnusableMessage(const QString& path);
// Writes the key readable and writable by its owner only (0600), whole or not at all.
bool writeProtectKeyFile(const QString& path, const QString& key, QString* error = nullptr);

// Makes `key` the connection's key: SQLite loads it into the functions of
// this connection (other connections load the key file); PostgreSQL stores
// it in golf_key (the caller must own that schema). An empty key: none.
// Throws SqlError.
void useProtectKey(QSqlDatabase& db, const QString& key);

// The stored form of a protected column: protected on the database side
// (FN_ZA010MS_04_PROTECT). Empty in, empty out; throws SqlError when the
// database has no key or its key does not fit.
QString protectedValue(QSqlDatabase& db, const QString& plain);

// Refusals of a protected value while the key does not fit.
extern const QString kNoProtectKeyMessage;
extern const QString kWrongProtectKeyMessage;

enum class KeyFit {
    Fits,        // the connection's key makes the database's check value
    NoKey,       // the connection has no key
    WrongKey,    // its key makes another check value
    Unchecked,   // a key that reads the data; the database has no check value yet
};

// Whether the connection's key fits the database (ZX090MS 'PROTECT_KEY_CHECK',
// made by FN_PROTECT_KEY_CHECK). A database without a check value: WrongKey
// when the key cannot read the first protected value found. Throws SqlError.
KeyFit protectKeyFit(QSqlDatabase& db);

// The check value of the connection's key into a database that has none
// (one made before the check value existed; the demo build writes it at
// once): only when the key reads the database's protected values, or it has
// none. Answers the fit afterwards; Unchecked when the key reads none of the
// values tried. Throws SqlError.
KeyFit recordProtectKeyCheck(QSqlDatabase& db);

// The stored value a save writes into a protected column. `typed` as the
// clerk sent it; `stored` reads the row's value now (NULL for a new row).
// While the key fits: typed protected, empty = NULL. While it does not:
// nothing typed keeps the stored value (the editors show nothing and take
// nothing then); a typed value is refused.
QVariant protectedColumnValue(QSqlDatabase& db, const QString& typed, const std::function<QVariant()>& stored);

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
