#include "ProtectKey.h"

#include "ResortDb.h"
#include "SqlUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

namespace resort_db {

namespace {

bool isPostgres(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

const QString kZxKeySql = QStringLiteral("SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY'");
const QString kPgKeySql = QStringLiteral("SELECT KEY_VALUE FROM golf_key.PROTECT_KEY WHERE KEY_NO = 1");

void storePgKey(QSqlDatabase& db, const QString& key)
{
    exec(db, QStringLiteral("INSERT INTO golf_key.PROTECT_KEY (KEY_NO, KEY_VALUE) VALUES (1, :K)"
                            " ON CONFLICT (KEY_NO) DO UPDATE SET KEY_VALUE = EXCLUDED.KEY_VALUE"),
         {{QStringLiteral("K"), key}});
}

// The key that is already apart: the key file, or golf_key's row.
QString keyApart(QSqlDatabase& db, const QString& keyFile)
{
    return isPostgres(db) ? scalarText(db, kPgKeySql) : readProtectKeyFile(keyFile);
}

}  // namespace

QString protectKeyPath(const QString& programFolder, const QString& setting)
{
    const QString name = setting.trimmed().isEmpty() ? kProtectKeyFileName : setting.trimmed();
    return QDir(programFolder).absoluteFilePath(name);
}

QString newProtectKey()
{
    QByteArray bytes(16, '\0');
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toHex());
}

QString readProtectKeyFile(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readLine(4096)).trimmed();
}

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

void useProtectKey(QSqlDatabase& db, const QString& key)
{
    if (!isPostgres(db))
        initConnection(db, key);
    else if (key.isEmpty())
        execPlain(db, QStringLiteral("DELETE FROM golf_key.PROTECT_KEY"));
    else
        storePgKey(db, key);
}

QString protectedValue(QSqlDatabase& db, const QString& plain)
{
    if (plain.isEmpty())
        return QString();
    const QString stored = scalarText(db, QStringLiteral("SELECT FN_ZA010MS_04_PROTECT(CAST(:V AS TEXT)) FROM DUAL"),
                                      {{QStringLiteral("V"), plain}});
    if (stored.isEmpty())
        throw SqlError(QStringLiteral("개인정보 보호 키(PROTECT_KEY)가 설정되지 않았습니다"));
    return stored;
}

void grantDeskLogin(QSqlDatabase& db, const QString& role)
{
    static const QRegularExpression name(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    if (!name.match(role).hasMatch())
        throw SqlError(QStringLiteral("데이터베이스 사용자 이름이 올바르지 않습니다: ") + role);
    execPlain(db, QStringLiteral("GRANT USAGE ON SCHEMA public TO ") + role);
    execPlain(db, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO ") + role);
}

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
            if (inTable.isEmpty()) {
                result = apart.isEmpty() ? KeyMove::NoKey : KeyMove::AlreadyApart;
                return;
            }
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
            execPlain(db, QStringLiteral("DELETE FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY'"));
            result = KeyMove::Moved;
        });
        if (result == KeyMove::Moved && !pg) {
            execPlain(db, QStringLiteral("VACUUM"));
            execPlain(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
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
