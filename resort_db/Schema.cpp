#include "ResortDb.h"
#include "SqlUtil.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace resort_db {

namespace {

const QString kSchemaDir = QStringLiteral(":/resort_db/schema");

// Statements end with ';' at the end of a line; chunks that hold only comments are skipped.
QStringList splitStatements(const QString& text)
{
    static const QRegularExpression end(QStringLiteral(";[ \\t]*(?:\\r?\\n|$)"));
    static const QRegularExpression commentLine(QStringLiteral("^\\s*--.*$"),
                                                QRegularExpression::MultilineOption);
    QStringList statements;
    for (const QString& chunk : text.split(end)) {
        QString bare = chunk;
        bare.remove(commentLine);
        if (!bare.trimmed().isEmpty())
            statements << chunk.trimmed();
    }
    return statements;
}

}  // namespace

QStringList schemaFiles()
{
    QStringList files;
    const QDir dir(kSchemaDir);
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << kSchemaDir + u'/' + name;
    return files;
}

bool createSchema(QSqlDatabase& db, QString* error)
{
    const QStringList files = schemaFiles();
    try {
        if (files.isEmpty())
            throw SqlError(QStringLiteral("스키마 파일이 없습니다: %1").arg(kSchemaDir));
        inTransaction(db, [&] {
            for (const QString& path : files) {
                QFile f(path);
                if (!f.open(QIODevice::ReadOnly))
                    throw SqlError(QStringLiteral("스키마 파일을 읽을 수 없습니다: %1").arg(path));
                const QString text = QString::fromUtf8(f.readAll());
                for (const QString& statement : splitStatements(text)) {
                    try {
                        execPlain(db, statement);
                    } catch (const SqlError& e) {
                        throw SqlError(QDir(path).dirName() + QStringLiteral(": ") + e.text());
                    }
                }
            }
        });
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

}  // namespace resort_db
