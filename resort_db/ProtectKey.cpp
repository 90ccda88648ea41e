/*
 * Keeps the key that protects personal data apart from the data, and checks that the key in use
 * belongs to the database. On PostgreSQL the key is a row in the golf_key schema; otherwise it is
 * a file readable by its owner alone and is handed to each connection. moveProtectKey takes a key
 * out of the settings table into that place. protectKeyFit compares the connection's check value
 * with the recorded one, and protectedValue makes the same test before it gives out a value to
 * store, so data is not written under a foreign key.
 */
#include "ProtectKey.h"

#include "ResortDb.h"
#include "SqlUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>

namespace resort_db {

namespace {

bool isPostgres(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

// The place inside the data that moveProtectKey empties; kPgKeySql reads the separate place on
// PostgreSQL.
const QString kZxKeySql = QStringLiteral("SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY'");
const QString kPgKeySql = QStringLiteral("SELECT KEY_VALUE FROM golf_key.PROTECT_KEY WHERE KEY_NO = 1");

// KEY_NO is fixed at 1, so storing again replaces the key instead of adding a second one.
void storePgKey(QSqlDatabase& db, const QString& key)
{
    exec(db, QStringLiteral("INSERT INTO golf_key.PROTECT_KEY (KEY_NO, KEY_VALUE) VALUES (1, :K)"
                            " ON CONFLICT (KEY_NO) DO UPDATE SET KEY_VALUE = EXCLUDED.KEY_VALUE"),
         {{QStringLiteral("K"), key}});
}

// The key that is already apart: the key file, or golf_key's row. A key
// file that is there but cannot be used is never written over.
QString keyApart(QSqlDatabase& db, const QString& keyFile)
{
    if (isPostgres(db))
        return scalarText(db, kPgKeySql);
    // A missing file passes both tests and yields an empty key, which callers read as "no key
    // yet". A file that exists but is unusable must throw, or it would look the same.
    const KeyFileRead apart = loadProtectKeyFile(keyFile);
    if (apart.state == KeyFileState::TooOpen)
        throw SqlError(keyFileTooOpenMessage(keyFile));
    if (apart.state == KeyFileState::Unreadable || apart.state == KeyFileState::Empty)
        throw SqlError(keyFileUnusableMessage(keyFile));
    return apart.key;
}

}  // namespace

// A relative setting is resolved against the program folder, an absolute one is kept, and a blank
// one falls back to the standard file name.
QString protectKeyPath(const QString& programFolder, const QString& setting)
{
    const QString name = setting.trimmed().isEmpty() ? kProtectKeyFileName : setting.trimmed();
    return QDir(programFolder).absoluteFilePath(name);
}

// Sixteen random bytes from the system generator, written as 32 hexadecimal characters, so the key
// is plain text that fits a file line or a table column.
QString newProtectKey()
{
    QByteArray bytes(16, '\0');
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toHex());
}

// For a missing file the state keeps its initial value and the key is empty. The permissions are
// tested before the file is opened, so the key of a file others can use is never read.
KeyFileRead loadProtectKeyFile(const QString& path)
{
    KeyFileRead r;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return r;
    constexpr QFileDevice::Permissions open = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                              | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                              | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // One bit for group or others is enough to refuse: 0640 is too open, 0600 passes.
    if (QFile::permissions(path) & open) {
        r.state = KeyFileState::TooOpen;
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.state = KeyFileState::Unreadable;
        return r;
    }
    // Only the first line counts, and trimming drops the newline that writeProtectKeyFile adds.
    r.key = QString::fromUtf8(f.readLine(4096)).trimmed();
    r.state = r.key.isEmpty() ? KeyFileState::Empty : KeyFileState::Ok;
    return r;
}

// Drops the state: a missing, too open, unreadable or empty file all give an empty key. Use
// loadProtectKeyFile where the difference matters.
QString readProtectKeyFile(const QString& path)
{
    return loadProtectKeyFile(path).key;
}

QString keyFileUnusableMessage(const QString& path)
{
    return QStringLiteral("개인정보 보호 키 파일을 읽을 수 없거나 비어 있습니다: %1").arg(QDir::toNativeSeparators(path));
}

QString keyFileTooOpenMessage(const QString& path)
{
    return QStringLiteral("개인정보 보호 키 파일을 다른 사용자도 읽을 수 있어 쓰지 않습니다: %1\n"
                          "소유자만 읽고 쓸 수 있게(0600) 바꾸십시요 (chmod 600 %1)")
        .arg(QDir::toNativeSeparators(path));
}

// QSaveFile writes to a temporary file and puts it in place on commit, so a failure at an earlier
// step leaves an existing key file untouched. The caller may pass a null error.
bool writeProtectKeyFile(const QString& path, const QString& key, QString* error)
{
    QSaveFile f(path);
    // owner-only before a byte of the key is written
    const bool ok = f.open(QIODevice::WriteOnly)
                    && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                    && f.write(key.toUtf8() + '\n') > 0 && f.commit();
    if (!ok && error)
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
    return ok;
}

// On PostgreSQL this changes the stored row for the whole database, and an empty key deletes it.
// Elsewhere it affects just this connection and has to be done for each new one.
void useProtectKey(QSqlDatabase& db, const QString& key)
{
    if (!isPostgres(db))
        initConnection(db, key);
    else if (key.isEmpty())
        execPlain(db, QStringLiteral("DELETE FROM golf_key.PROTECT_KEY"));
    else
        storePgKey(db, key);
}

const QString kNoProtectKeyMessage = QStringLiteral("개인정보 보호 키(PROTECT_KEY)가 설정되지 않았습니다");
const QString kWrongProtectKeyMessage =
    QStringLiteral("개인정보 보호 키가 이 데이터베이스의 키가 아닙니다. 개인정보를 저장할 수 없습니다");

namespace {

// Names the row holding the result of FN_PROTECT_KEY_CHECK() for the right key; the key itself is
// not in it.
const QString kCheckSetting = QStringLiteral("PROTECT_KEY_CHECK");

// Where a protected value is looked for to try a key on a database without a
// check value.
const char* const kProtectedColumns[][2] = {
    {"HE010MS", "ID_NO"},       {"BB010MS", "ID_NO"},       {"CA020MS", "MOBILE_NO"},    {"IA030MS", "CARD_NO"},
    {"IA035MS", "CARD_NO"},     {"HD020MS", "ID_NO"},       {"HD050MS", "LOSS_ID_NO"},   {"BB010MS", "MOBILE_TEL"},
    {"HE010MS", "MOBILE_NO"},   {"HE010MS", "ACCT_NO"},
};

}  // namespace

namespace {

// Whether the connection's key reads the first protected value found; true
// for a database that holds none.
bool readsFirstProtectedValue(QSqlDatabase& db)
{
    // Columns without a protected value are passed over. The first value found decides alone, and
    // a NULL from the reading function means the key does not read it.
    for (const auto& [table, column] : kProtectedColumns) {
        const QString sql = QStringLiteral("SELECT FN_ZA010MS_04(%1) FROM %2 WHERE %1 LIKE 'E1:%' LIMIT 1")
                                .arg(QLatin1String(column), QLatin1String(table));
        QSqlQuery q = exec(db, sql);
        if (q.next())
            return !q.isNull(0);
    }
    return true;
}

}  // namespace

// NoKey comes first, whatever is recorded. With a recorded check value the two are compared;
// without one a sample of the data decides between Unchecked and WrongKey. A database with no
// protected value yet is therefore Unchecked.
KeyFit protectKeyFit(QSqlDatabase& db)
{
    QSqlQuery q = exec(db, QStringLiteral("SELECT FN_PROTECT_KEY_CHECK(),"
                                          " (SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = :K) FROM DUAL"),
                       {{QStringLiteral("K"), kCheckSetting}});
    const QString mine = q.next() ? q.value(0).toString() : QString();
    const QString stored = q.value(1).toString();
    if (mine.isEmpty())
        return KeyFit::NoKey;
    if (stored.isEmpty())   // an older database: its data tells
        return readsFirstProtectedValue(db) ? KeyFit::Unchecked : KeyFit::WrongKey;
    return mine == stored ? KeyFit::Fits : KeyFit::WrongKey;
}

// Records the check value only for a key that the data did not contradict. If another connection
// inserted one meanwhile, DO NOTHING keeps it, and the second reading judges this key against that
// value.
KeyFit recordProtectKeyCheck(QSqlDatabase& db)
{
    const KeyFit fit = protectKeyFit(db);
    if (fit != KeyFit::Unchecked)
        return fit;
    exec(db, QStringLiteral("INSERT INTO ZX090MS (SETTING_KEY, SETTING_VALUE) VALUES (:K, FN_PROTECT_KEY_CHECK())"
                            " ON CONFLICT (SETTING_KEY) DO NOTHING"),
         {{QStringLiteral("K"), kCheckSetting}});
    return protectKeyFit(db);
}

// An empty entry may mean that the user cleared the field or that the value could not be shown. It
// clears the column only when the key fits or is unchecked; otherwise stored() supplies the value
// to keep, so a desk without the right key does not erase it.
QVariant protectedColumnValue(QSqlDatabase& db, const QString& typed, const std::function<QVariant()>& stored)
{
    if (typed.isEmpty()) {
        const KeyFit fit = protectKeyFit(db);
        if (fit == KeyFit::Fits || fit == KeyFit::Unchecked)
            return QVariant(QString());
        return stored ? stored() : QVariant(QString());
    }
    return protectedValue(db, typed);
}

// Empty text needs no key. Anything else is returned in protected form or the call throws, so
// plain text is never handed back for storing.
QString protectedValue(QSqlDatabase& db, const QString& plain)
{
    if (plain.isEmpty())
        return QString();
    // the fit is read with the value, so a card's save keeps its one round trip
    QSqlQuery q = exec(db, QStringLiteral("SELECT FN_ZA010MS_04_PROTECT(CAST(:V AS TEXT)), FN_PROTECT_KEY_CHECK(),"
                                          " (SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = :K) FROM DUAL"),
                       {{QStringLiteral("V"), plain}, {QStringLiteral("K"), kCheckSetting}});
    const QString stored = q.next() ? q.value(0).toString() : QString();
    const QString mine = q.value(1).toString();
    const QString check = q.value(2).toString();
    if (stored.isEmpty() || mine.isEmpty())
        throw SqlError(kNoProtectKeyMessage);
    // A recorded check value is compared directly; without one, the data has to be readable with
    // this key.
    if (check.isEmpty() ? !readsFirstProtectedValue(db) : check != mine)
        throw SqlError(kWrongProtectKeyMessage);
    return stored;
}

void grantDeskLogin(QSqlDatabase& db, const QString& role)
{
    // A role name cannot be bound as a parameter and is joined into the statement, so its form is
    // checked first. The limit of 63 characters is PostgreSQL's own for identifiers.
    static const QRegularExpression name(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    if (!name.match(role).hasMatch())
        throw SqlError(QStringLiteral("데이터베이스 사용자 이름이 올바르지 않습니다: ") + role);
    execPlain(db, QStringLiteral("GRANT USAGE ON SCHEMA public TO ") + role);
    // This covers the tables that exist now; after new ones are created the grant has to be run
    // again. The golf_key schema is not included.
    execPlain(db, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO ") + role);
}

// Can be run again: once the settings row is gone it answers AlreadyApart. Exceptions do not leave
// it; they become Failed with the text in error.
KeyMove moveProtectKey(QSqlDatabase& db, const QString& keyFile, QString* error)
{
    const bool pg = isPostgres(db);
    try {
        KeyMove result = KeyMove::AlreadyApart;
        inTransaction(db, [&] {
            if (pg)   // an older database: golf_key and the functions that read it first
                runSchemaFile(db, QStringLiteral(":/resort_db/schema/pg/95_protect_key.sql"));
            const QString inTable = scalarText(db, kZxKeySql);
            const QString apart = keyApart(db, keyFile);
            // Nothing is left to move, so the other place alone decides between NoKey and
            // AlreadyApart.
            if (inTable.isEmpty()) {
                result = apart.isEmpty() ? KeyMove::NoKey : KeyMove::AlreadyApart;
                return;
            }
            // Two different keys are refused, since deleting either could leave data unreadable.
            // Equal keys go on to the deletion, as after a run that wrote the file but did not
            // commit.
            if (!apart.isEmpty() && apart != inTable)
                throw SqlError(QStringLiteral("다른 보호 키가 이미 있습니다: %1")
                                   .arg(pg ? QStringLiteral("golf_key.PROTECT_KEY") : keyFile));
            if (pg) {
                storePgKey(db, inTable);
            } else if (apart.isEmpty()) {
                QString why;
                if (!writeProtectKeyFile(keyFile, inTable, &why))
                    throw SqlError(why);
            }
            // the deleted row's bytes are overwritten, not left in a free page
            if (!pg)
                execPlain(db, QStringLiteral("PRAGMA secure_delete = ON"));
            // Deleted last, once the key is known to be in its new place; a failed write above
            // throws before this.
            execPlain(db, QStringLiteral("DELETE FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY'"));
            result = KeyMove::Moved;
        });
        if (result == KeyMove::Moved && !pg) {
            // SQLite refuses VACUUM inside a transaction, so it runs after the commit. It rebuilds
            // the database file, and the checkpoint then empties the write-ahead log, which could
            // still hold the old page.
            execPlain(db, QStringLiteral("VACUUM"));
            execPlain(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            // The settings row is gone, so the connection is given the key again from the file.
            initConnection(db, readProtectKeyFile(keyFile));
        }
        return result;
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return KeyMove::Failed;
    }
}

}  // namespace resort_db
