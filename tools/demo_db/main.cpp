// golf-demo-db <file>: writes a fresh demo database (SQLite) for trying the program.

#include "resort_db/Demo.h"
#include "resort_db/ResortDb.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "golf-demo-db: %s\n", message.toLocal8Bit().constData());
    return 1;
}

int run(const QString& path)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile f(path + suffix);
        if (f.exists() && !f.remove())
            return fail(QStringLiteral("cannot delete %1: %2").arg(f.fileName(), f.errorString()));
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("golf-demo-db"));
    db.setDatabaseName(path);
    if (!db.open())
        return fail(QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text()));
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
            return fail(q.lastError().text());
    }
    resort_db::initConnection(db);

    QString error;
    if (!resort_db::createSchema(db, &error))
        return fail(error);
    resort_db::DemoOptions opt;
    opt.today = QDate::currentDate();
    if (!resort_db::buildDemo(db, opt, &error))
        return fail(error);

    int programs = 0;
    {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM ZA050MS")) && q.next())
            programs = q.value(0).toInt();
    }
    db.close();

    std::printf("%s: %s, %s, %d programs, employee %s (%s), card terminal %s\n",
                QFileInfo(path).absoluteFilePath().toLocal8Bit().constData(),
                resort_db::demo::kSiteName.toLocal8Bit().constData(),
                opt.today.toString(QStringLiteral("yyyy-MM-dd")).toLocal8Bit().constData(), programs,
                resort_db::demo::kEmpNo.toLocal8Bit().constData(),
                resort_db::demo::kEmpName.toLocal8Bit().constData(),
                resort_db::demo::kCardTid.toLocal8Bit().constData());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: golf-demo-db <file>\n");
        return 2;
    }
    const int rc = run(args.at(1));
    QSqlDatabase::removeDatabase(QStringLiteral("golf-demo-db"));
    return rc;
}
