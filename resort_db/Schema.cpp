/*
 * Builds the database from the .sql files in the program's Qt resources. createSchema() takes the
 * ordered file list for the connection's driver and hands each file to runSchemaFile(), which
 * splits it into statements and executes them one by one. The first failure travels up as an
 * exception through the surrounding transaction and ends as false with an error text.
 * runSchemaFile() opens no transaction of its own, so a direct caller decides on that.
 */
#include "ResortDb.h"
#include "ProtectKey.h"
#include "SqlUtil.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace resort_db {

namespace {

const QString kSchemaDir = QStringLiteral(":/resort_db/schema");

// Statements end with ';' at the end of a line, except inside a $$-quoted
// function body; chunks that hold only comments are skipped.
QStringList splitStatements(const QString& text)
{
    // Tested against one line at a time. A line with a comment after its ';' does not end the
    // statement.
    static const QRegularExpression end(QStringLiteral(";[ \\t]*$"));
    static const QRegularExpression commentLine(QStringLiteral("^\\s*--.*$"),
                                                QRegularExpression::MultilineOption);
    QStringList statements;
    QString current;
    const auto flush = [&] {
        // The copy without comments only decides whether anything is left to run; the statement
        // itself is kept with its comments.
        QString bare = current;
        bare.remove(commentLine);
        if (!bare.trimmed().isEmpty())
            statements << current.trimmed();
        current.clear();
    };
    bool inBody = false;
    for (QString line : text.split(u'\n')) {
        // A CR left at the end would keep the pattern from seeing ';' as the last character.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // An odd count opens or closes a body; a line holding both marks changes nothing. This
        // runs before the ';' test, so a closing line such as "$$;" also ends its statement.
        if (!line.trimmed().startsWith(QLatin1String("--")) && line.count(QStringLiteral("$$")) % 2 == 1)
            inBody = !inBody;
        const QRegularExpressionMatch m = inBody ? QRegularExpressionMatch() : end.match(line);
        if (m.hasMatch()) {
            current += line.left(m.capturedStart());
            flush();
        } else {
            current += line + u'\n';
        }
    }
    // Picks up a last statement that has no closing ';'.
    flush();
    return statements;
}

// The folder of the engine-only files of the connection's driver (the
// PostgreSQL functions); none for other drivers.
QString engineFolder(const QSqlDatabase& db)
{
    const QString driver = db.driverName();
    if (driver == QLatin1String("QSQLITE"))
        return QStringLiteral("sqlite");
    if (driver == QLatin1String("QPSQL"))
        return QStringLiteral("pg");
    return QString();
}

QStringList sqlFilesIn(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    // Subfolders are not searched, so the engine files stay out of the portable list. A folder
    // that does not exist gives an empty list.
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << folder + u'/' + name;
    return files;
}

}  // namespace

QStringList schemaFiles()
{
    return sqlFilesIn(kSchemaDir);
}

QStringList schemaFiles(const QSqlDatabase& db)
{
    QStringList files = schemaFiles();
    if (const QString engine = engineFolder(db); !engine.isEmpty())
        files += sqlFilesIn(kSchemaDir + u'/' + engine);
    return files;
}

void runSchemaFile(QSqlDatabase& db, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SqlError(QStringLiteral("스키마 파일을 읽을 수 없습니다: %1").arg(path));
    const QString text = QString::fromUtf8(f.readAll());
    for (const QString& statement : splitStatements(text)) {
        try {
            execPlain(db, statement);
        } catch (const SqlError& e) {
            // Cuts the schema folder and its slash off, so the message starts with a name such as
            // "pg/" and the file. `path` must therefore lie under kSchemaDir.
            throw SqlError(path.mid(kSchemaDir.size() + 1) + QStringLiteral(": ") + e.text());
        }
    }
}

bool createSchema(QSqlDatabase& db, QString* error)
{
    const QStringList files = schemaFiles(db);
    try {
        // Without this test an empty list would run an empty transaction and report success.
        if (files.isEmpty())
            throw SqlError(QStringLiteral("스키마 파일이 없습니다: %1").arg(kSchemaDir));
        inTransaction(db, [&] {
            for (const QString& path : files)
                runSchemaFile(db, path);
        });
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

}  // namespace resort_db
