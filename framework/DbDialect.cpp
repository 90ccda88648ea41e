#include "DbDialect.h"
#include "Runtime.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

bool DbDialect::isTooManyUsers(const QSqlError& e) const
{
    const QString all = e.databaseText() + u' ' + e.driverText() + u' ' + e.nativeErrorCode();
    return all.contains(QStringLiteral("ORA-00018")) || all.contains(QStringLiteral("ORA-00019"))
           || e.nativeErrorCode() == QStringLiteral("53300")
           || all.contains(QStringLiteral("too many clients"), Qt::CaseInsensitive);
}

QVariant DbDialect::bytesParam(const QByteArray& bytes) const
{
    if (bytes.isEmpty())
        return QVariant(QMetaType(QMetaType::QByteArray));
    return QVariant(bytes);
}

bool DbDialect::readBytes(const QVariant& value, QByteArray* bytes) const
{
    if (value.typeId() != QMetaType::QByteArray)
        return false;
    if (bytes)
        *bytes = value.toByteArray();
    return true;
}

bool DbDialect::isPostgresName(const QString& name)
{
    return name.startsWith(QStringLiteral("pg://"), Qt::CaseInsensitive);
}

std::unique_ptr<DbDialect> DbDialect::forName(const QString& name)
{
    if (isPostgresName(name))
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

QString SqliteDialect::resolvePath(const QString& name)
{
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    return QDir::cleanPath(gExePath + name);
}

QString SqliteDialect::fileProblem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("데이터베이스 파일이 없습니다: ") + path;
    if (!info.isFile())
        return QStringLiteral("데이터베이스 파일이 아닙니다: ") + path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("데이터베이스 파일을 읽을 수 없습니다: ") + path;
    // Every SQLite database begins with these 16 bytes, also one in WAL mode.
    static const QByteArray header("SQLite format 3\0", 16);
    if (file.read(header.size()) != header)
        return QStringLiteral("SQLite 데이터베이스 파일이 아닙니다: ") + path;
    return QString();
}

bool SqliteDialect::configure(QSqlDatabase& db, const QString& name, const QString& user, const QString& password,
                              QString* error) const
{
    const QString path = resolvePath(name);
    // The driver would silently turn a mistyped name or an empty file into a
    // new empty database.
    if (const QString problem = fileProblem(path); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    db.setDatabaseName(path);
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    return true;
}

void SqliteDialect::afterOpen(QSqlDatabase& db) const
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    q.finish();
}

bool PostgresDialect::configure(QSqlDatabase& db, const QString& name, const QString& user,
                                const QString& password, QString* error) const
{
    static const QRegularExpression re(QStringLiteral("^pg://([^/:]+)(?::(\\d+))?/([^/?#]+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(name);
    if (!m.hasMatch()) {
        if (error)
            *error = QStringLiteral("데이터베이스 이름이 올바르지 않습니다: ") + name;
        return false;
    }
    db.setHostName(m.captured(1));
    if (!m.captured(2).isEmpty())
        db.setPort(m.captured(2).toInt());
    db.setDatabaseName(m.captured(3));
    db.setUserName(user);
    db.setPassword(password);
    return true;
}

void PostgresDialect::afterOpen(QSqlDatabase& db) const
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    q.finish();
}
