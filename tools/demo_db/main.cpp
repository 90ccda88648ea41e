// golf-demo-db [--replace] [--user U] [--password-file F] [--terminal-journal FILE] [--settings INI]
//              [--key-file FILE [--new-key]] [--desk-user NAME] <file | pg://host[:port]/db>
// golf-demo-db --move-key [--user U] [--password-file F] [--key-file FILE] <file | pg://host[:port]/db>
// Writes a fresh demo database for trying the program: an SQLite file (made
// anew) or a PostgreSQL database that must be empty unless --replace. With
// --terminal-journal the demo's card approvals and cash receipts are made
// known to the stand-in terminal's journal, so that they can be cancelled.
// With --settings the demo's site settings go into that golf.ini (its other
// keys stay): the resort's own prepaid-card prefix, which the demo's credit
// payments carry. The protection key of an SQLite demo goes into the key file
// of the program folder (golf.ini [PROTECT] KEY_FILE, or --key-file); on
// PostgreSQL into the schema golf_key, which --desk-user's login cannot read.
// An existing key file is never written over: the demo is built again on it
// when it fits the database file being replaced, else refused (--new-key
// writes a fresh key over it on purpose).
// --move-key takes an existing database's key out of ZX090MS, once.

#include "DbDialect.h"
#include "IniFile.h"
#include "SimJournal.h"
#include "resort_db/Demo.h"
#include "resort_db/ProtectKey.h"
#include "resort_db/ResortDb.h"
#include "resort_db/SqlUtil.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {

const QString kConnection = QStringLiteral("golf-demo-db");

int fail(const QString& message)
{
    std::fprintf(stderr, "golf-demo-db: %s\n", message.toLocal8Bit().constData());
    return 1;
}

struct Target {
    QString name;       // as given
    QString user;       // empty: libpq's own (PGUSER, the login name)
    QString password;   // empty: libpq's own (PGPASSWORD, ~/.pgpass)
    bool replace = false;
    QString terminalJournal;   // empty: none
    QString keyFile;           // SQLite: where the protection key goes
    bool newKey = false;       // SQLite: a fresh key over an existing key file
    QString deskUser;          // PostgreSQL: the desks' login, granted the tables
};

// An SQLite file is always made anew, with the database's WAL files (unless
// `keep`: an existing one, to move its key).
bool openSqlite(QSqlDatabase& db, const QString& path, QString* error, bool keep = false)
{
    if (keep && !QFileInfo::exists(path)) {
        *error = QStringLiteral("%1: 파일이 없습니다").arg(path);
        return false;
    }
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (keep)
            break;
        QFile f(path + suffix);
        if (f.exists() && !f.remove()) {
            *error = QStringLiteral("cannot delete %1: %2").arg(f.fileName(), f.errorString());
            return false;
        }
    }
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(path);
    if (!db.open()) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text());
        return false;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

bool openPostgres(QSqlDatabase& db, const Target& t, QString* error)
{
    db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kConnection);
    if (!db.isValid()) {
        *error = QStringLiteral("데이터베이스 드라이버를 찾을 수 없습니다: QPSQL");
        return false;
    }
    if (!PostgresDialect().configure(db, t.name, t.user, t.password, error))
        return false;
    if (!db.open()) {
        // the server's words only: the connect options hold the password
        const QSqlError e = db.lastError();
        *error = QStringLiteral("%1: %2").arg(t.name, (e.databaseText().isEmpty() ? e.driverText() : e.databaseText()).trimmed());
        return false;
    }
    // The program orders texts as SQLite does, byte by byte.
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT datcollate FROM pg_database WHERE datname = current_database()")) && q.next()) {
        const QString collate = q.value(0).toString();
        if (collate != QLatin1String("C") && collate != QLatin1String("POSIX"))
            std::fprintf(stderr,
                         "golf-demo-db: warning: %s sorts by collation %s, not C: lists may come in another order "
                         "than on SQLite (createdb -T template0 --lc-collate=C --lc-ctype=C)\n",
                         qPrintable(t.name), qPrintable(collate));
    }
    return true;
}

// The demo's live terminal approvals and approved cash receipts, into the
// stand-in's journal under their own numbers and dates.
bool recordDemoApprovals(QSqlDatabase& db, const QString& journalPath, int* recorded, QString* error)
{
    cardsim::SimJournal journal(journalPath);
    if (!journal.load(error))
        return false;
    QSqlQuery tid(db);
    if (!tid.exec(QStringLiteral("SELECT CARD_TID FROM JA010DT WHERE UPJANG_CODE = '2001' AND POS_NO = '01'"))
        || !tid.next()) {
        *error = QStringLiteral("the demo has no card terminal");
        return false;
    }
    const QString terminalId = tid.value(0).toString();
    struct Source {
        const char* kind;
        const char* sql;
    };
    const Source sources[] = {
        {"IC", "SELECT AGREE_NO, AGREE_DATE, SALE_AMT, U_DATE FROM IA030MS"
               " WHERE NORMAL_AGREE_YN = 'Y' AND SALE_AMT > 0 ORDER BY SALE_DATE, BILL_NO, PAY_SEQ"},
        {"HK", "SELECT AGREE_NO, AGREE_DATE, AGREE_AMT, U_DATE FROM IA035MS"
               " WHERE AGREE_YN = 'Y' ORDER BY SALE_DATE, BILL_NO, PAY_SEQ"},
    };
    for (const Source& src : sources) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(src.sql))) {
            *error = q.lastError().text();
            return false;
        }
        while (q.next()) {
            const QString agreeDate = q.value(1).toString();
            const QString stamp = q.value(3).toString();
            if (!journal.recordEarlierApproval(terminalId, QString::fromLatin1(src.kind), q.value(2).toLongLong(),
                                               q.value(0).toString(), agreeDate.mid(2, 6),
                                               stamp.size() >= 14 ? stamp.mid(8, 6) : QStringLiteral("000000"), error))
                return false;
            ++*recorded;
        }
    }
    return true;
}

// An existing database's key out of ZX090MS: into the key file (SQLite) or golf_key.
int moveKey(const Target& t)
{
    const bool pg = DbDialect::isPostgresName(t.name);
    QSqlDatabase db;
    QString error;
    if (!(pg ? openPostgres(db, t, &error) : openSqlite(db, t.name, &error, true)))
        return fail(error);
    const QString where = pg ? QStringLiteral("golf_key.PROTECT_KEY") : t.keyFile;
    const resort_db::KeyMove moved = resort_db::moveProtectKey(db, t.keyFile, &error);
    if (moved != resort_db::KeyMove::Failed && pg && !t.deskUser.isEmpty()) {
        try {
            resort_db::grantDeskLogin(db, t.deskUser);
        } catch (const std::exception& e) {
            db.close();
            return fail(QString::fromUtf8(e.what()));
        }
    }
    db.close();
    switch (moved) {
    case resort_db::KeyMove::Moved:
        std::printf("%s: the protection key moved out of ZX090MS into %s\n", qPrintable(t.name), qPrintable(where));
        return 0;
    case resort_db::KeyMove::AlreadyApart:
        std::printf("%s: the protection key is already apart, in %s\n", qPrintable(t.name), qPrintable(where));
        return 0;
    case resort_db::KeyMove::NoKey:
        return fail(QStringLiteral("%1: no protection key, neither in ZX090MS nor in %2").arg(t.name, where));
    case resort_db::KeyMove::Failed:
        break;
    }
    return fail(QStringLiteral("%1: %2. 아무것도 바꾸지 않았습니다").arg(t.name, error));
}

// Whether `key` fits the SQLite database at `path` (its check value, or for
// an older one its data).
bool keyFitsFile(const QString& path, const QString& key)
{
    const QString conn = kConnection + QStringLiteral("-fit");
    bool fits = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            resort_db::initConnection(db, key);
            try {
                const resort_db::KeyFit fit = resort_db::protectKeyFit(db);
                fits = fit == resort_db::KeyFit::Fits || fit == resort_db::KeyFit::Unchecked;
            } catch (const std::exception&) {
                // not a database of this program
            }
            resort_db::dropStatements(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    return fits;
}

// The key an SQLite demo is built on: a fresh one where no key file is (or
// with --new-key), else the key file's when it fits the database it
// replaces. Empty, with `error`, when the key file must stay as it is.
QString sqliteDemoKey(const Target& t, bool* keyFileKept, QString* error)
{
    *keyFileKept = false;
    const resort_db::KeyFileRead existing = resort_db::loadProtectKeyFile(t.keyFile);
    if (existing.state == resort_db::KeyFileState::Missing || t.newKey)
        return resort_db::newProtectKey();
    *keyFileKept = true;
    if (existing.state == resort_db::KeyFileState::TooOpen) {
        *error = resort_db::keyFileTooOpenMessage(t.keyFile);
        return QString();
    }
    if (existing.state != resort_db::KeyFileState::Ok) {
        *error = resort_db::keyFileUnusableMessage(t.keyFile);
        return QString();
    }
    if (QFileInfo::exists(t.name) && keyFitsFile(t.name, existing.key))
        return existing.key;
    *error = QStringLiteral("보호 키 파일이 이미 있고 %1의 키가 아닙니다: %2\n"
                            "다른 데이터베이스의 키일 수 있어 바꾸지 않습니다. 아무것도 쓰지 않았습니다 "
                            "(--key-file: 다른 키 파일, --new-key: 새 키로 바꿈)")
                 .arg(t.name, t.keyFile);
    return QString();
}

int run(const Target& t)
{
    const bool pg = DbDialect::isPostgresName(t.name);
    QString error;
    resort_db::DemoOptions opt;
    opt.today = QDate::currentDate();
    bool keyFileKept = false;
    if (pg) {
        opt.protectKey = resort_db::newProtectKey();
    } else {
        opt.protectKey = sqliteDemoKey(t, &keyFileKept, &error);
        if (opt.protectKey.isEmpty())
            return fail(error);
    }
    QSqlDatabase db;
    if (!(pg ? openPostgres(db, t, &error) : openSqlite(db, t.name, &error)))
        return fail(error);
    resort_db::initConnection(db);

    switch (resort_db::writeDemoDatabase(db, opt, t.replace ? resort_db::DemoTarget::Replace
                                                            : resort_db::DemoTarget::EmptyOnly, &error)) {
    case resort_db::DemoWrite::Written:
        break;
    case resort_db::DemoWrite::NotEmpty:
        return fail(QStringLiteral("%1: %2. 아무것도 쓰지 않았습니다 (--replace: 모두 지우고 새로 만듭니다)")
                        .arg(t.name, error));
    case resort_db::DemoWrite::Failed:
        return fail(error);
    }

    if (pg && !t.deskUser.isEmpty()) {
        try {
            resort_db::grantDeskLogin(db, t.deskUser);
        } catch (const std::exception& e) {
            db.close();
            return fail(QString::fromUtf8(e.what()));
        }
    }
    // the key apart from the file, readable by this user only
    if (!pg && !keyFileKept && !resort_db::writeProtectKeyFile(t.keyFile, opt.protectKey, &error)) {
        db.close();
        return fail(error);
    }

    int programs = 0;
    {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM ZA050MS")) && q.next())
            programs = q.value(0).toInt();
    }
    int approvals = 0;
    if (!t.terminalJournal.isEmpty() && !recordDemoApprovals(db, t.terminalJournal, &approvals, &error)) {
        db.close();
        return fail(QStringLiteral("%1: %2").arg(t.terminalJournal, error));
    }
    db.close();

    std::printf("%s: %s, %s, %d programs, employee %s (%s), card terminal %s\n",
                (pg ? t.name : QFileInfo(t.name).absoluteFilePath()).toLocal8Bit().constData(),
                resort_db::demo::kSiteName.toLocal8Bit().constData(),
                opt.today.toString(QStringLiteral("yyyy-MM-dd")).toLocal8Bit().constData(), programs,
                resort_db::demo::kEmpNo.toLocal8Bit().constData(),
                resort_db::demo::kEmpName.toLocal8Bit().constData(),
                resort_db::demo::kCardTid.toLocal8Bit().constData());
    std::printf("protection key: %s%s\n",
                pg ? "golf_key.PROTECT_KEY" : QFileInfo(t.keyFile).absoluteFilePath().toLocal8Bit().constData(),
                keyFileKept ? " (kept: the key of the database replaced)" : "");
    if (!t.terminalJournal.isEmpty())
        std::printf("%s: %d approvals of the demo known to the stand-in terminal\n",
                    QFileInfo(t.terminalJournal).absoluteFilePath().toLocal8Bit().constData(), approvals);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("Writes the demo resort on an SQLite file (made anew) or an empty PostgreSQL database."));
    cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("database"), QStringLiteral("an SQLite file or pg://host[:port]/db"));
    cli.addOption({QStringLiteral("replace"),
                   QStringLiteral("PostgreSQL: drop every table, view and function of the schema public first")});
    cli.addOption({QStringLiteral("user"), QStringLiteral("PostgreSQL user (default: PGUSER, the login name)"),
                   QStringLiteral("name")});
    cli.addOption({QStringLiteral("password-file"),
                   QStringLiteral("PostgreSQL password: the first line of this file (default: PGPASSWORD, ~/.pgpass)"),
                   QStringLiteral("file")});
    cli.addOption({QStringLiteral("settings"),
                   QStringLiteral("write the demo's site settings into this golf.ini"), QStringLiteral("ini")});
    cli.addOption({QStringLiteral("key-file"),
                   QStringLiteral("SQLite: the protection key's file (default: golf.ini [PROTECT] KEY_FILE of the "
                                  "program folder, else golf-protect.key there)"),
                   QStringLiteral("file")});
    cli.addOption({QStringLiteral("new-key"),
                   QStringLiteral("SQLite: write a fresh key over an existing key file on purpose; every database made "
                                  "with the old key can no longer show its personal data (without it an existing key "
                                  "file is never written over: the demo is built again on it when it fits the "
                                  "database file replaced, else refused)")});
    cli.addOption({QStringLiteral("desk-user"),
                   QStringLiteral("PostgreSQL: the desks' login, given the tables but not the protection key"),
                   QStringLiteral("name")});
    cli.addOption({QStringLiteral("move-key"),
                   QStringLiteral("an existing database: move its protection key out of ZX090MS (once)")});
    cli.addOption({QStringLiteral("terminal-journal"),
                   QStringLiteral("make the demo's approvals known to the stand-in terminal's journal"),
                   QStringLiteral("file")});
    if (!cli.parse(app.arguments())) {
        std::fprintf(stderr, "golf-demo-db: %s\n", qPrintable(cli.errorText()));
        return 2;
    }
    if (cli.isSet(QStringLiteral("help")))
        cli.showHelp(0);
    if (cli.positionalArguments().size() != 1) {
        std::fprintf(stderr, "usage: golf-demo-db [--replace] [--user NAME] [--password-file FILE] "
                             "[--terminal-journal FILE] [--settings INI] [--key-file FILE] [--new-key] [--desk-user NAME] "
                             "<file | pg://host[:port]/db>\n"
                             "       golf-demo-db --move-key [--user NAME] [--password-file FILE] [--key-file FILE] "
                             "[--desk-user NAME] <file | pg://host[:port]/db>\n");
        return 2;
    }

    Target t;
    t.name = cli.positionalArguments().first();
    t.user = cli.value(QStringLiteral("user"));
    t.replace = cli.isSet(QStringLiteral("replace"));
    t.terminalJournal = cli.value(QStringLiteral("terminal-journal"));
    t.deskUser = cli.value(QStringLiteral("desk-user"));
    t.newKey = cli.isSet(QStringLiteral("new-key"));
    {
        const QString folder = QCoreApplication::applicationDirPath();
        t.keyFile = cli.isSet(QStringLiteral("key-file"))
                        ? QFileInfo(cli.value(QStringLiteral("key-file"))).absoluteFilePath()
                        : resort_db::protectKeyPath(folder, IniFile(folder + QStringLiteral("/golf.ini"))
                                                                .readString(QStringLiteral("PROTECT"),
                                                                            QStringLiteral("KEY_FILE")));
    }
    if (cli.isSet(QStringLiteral("password-file"))) {
        QFile f(cli.value(QStringLiteral("password-file")));
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1: %2").arg(f.fileName(), f.errorString()));
        t.password = QString::fromUtf8(f.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    }
    const int rc = cli.isSet(QStringLiteral("move-key")) ? moveKey(t) : run(t);
    QSqlDatabase::removeDatabase(kConnection);
    if (rc == 0 && !cli.isSet(QStringLiteral("move-key")) && cli.isSet(QStringLiteral("settings"))) {
        const QString ini = cli.value(QStringLiteral("settings"));
        if (!IniFile(ini).writeString(QStringLiteral("CASHRECEIPT"), QStringLiteral("PREPAID_PREFIX"),
                                      resort_db::demo::kPrepaidPrefix))
            return fail(QStringLiteral("cannot write %1").arg(ini));
        std::printf("demo settings written to %s\n", qPrintable(ini));
    }
    return rc;
}
