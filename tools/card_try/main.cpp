// Tries a card at the desk's terminal service from the command line, the way
// the payment dialogs will call it, on the program folder and a database:
//   golf-card-try --db FILE [--folder DIR] approve CARDNO AMOUNT [MONTHS]
//   golf-card-try --db FILE [--folder DIR] cancel  CARDNO AMOUNT APPROVAL_NO APPROVAL_DATE
// FILE is an SQLite file (relative to the current folder) or pg://host[:port]/db;
// on a server the login is --user (else PGUSER, else the system's user) and
// the password the first line of --password-file (else PGPASSWORD or
// ~/.pgpass), never the command line itself.
// The program folder (default: this program's own) is the desk program's:
// its golf.ini says which service to start and on which port it listens,
// and the daily log and PayTrack.ini are written there.
// With the stand-in service an amount ending in 999 is declined and one
// ending in 998 is cancelled by the customer; its approvals are not money.
//
// Exit codes (also in --help): see kExitStatuses.
#include "CardApproval.h"
#include "KscatLayout.h"
#include "KscatTelegram.h"
#include "CardEngine.h"
#include "CardService.h"
#include "DataModule.h"
#include "DatabaseWiring.h"
#include "DbDialect.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "GolfRuntime.h"
#include "Messages.h"
#include "Routines.h"
#include "Runtime.h"
#include "SysInfo.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <climits>
#include <cstdio>
#include <optional>

namespace {

constexpr qint64 kMaxAmount = 999999999999LL;   // what the telegram's 12 digits hold
constexpr int kServiceStartMs = 10000;
constexpr int kRetryMs = 50;
// An answer lost after the request went out: neither approved nor refused.
constexpr int kExitUnknown = 4;

const char kExitStatuses[] =
    "Exit status: 0 approved (or cancelled), 1 no database or terminal (after its message),\n"
    "2 arguments it cannot read, 3 refused by the terminal,\n"
    "4 outcome unknown (code eUNK: the request reached the terminal but its answer was lost;\n"
    "  the card may have been charged or refunded - look at the terminal's journal before trying again).";

int refuse(const QString& text)
{
    std::fprintf(stderr, "golf-card-try: %s\n", qPrintable(text));
    return 2;
}

// Digits only, within [min, max]; nothing else is read as a number.
std::optional<qint64> wholeNumber(const QString& text, qint64 min, qint64 max)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const qint64 n = text.toLongLong();
    if (n < min || n > max)
        return std::nullopt;
    return n;
}

// A service just started needs a moment before it listens: a refused
// connection is tried again until one is taken or the deadline passes.
bool waitUntilListening(int port, int timeoutMs)
{
    QTcpSocket probe;
    QEventLoop loop;
    QTimer retry;
    retry.setSingleShot(true);
    retry.setInterval(kRetryMs);
    const QDeadlineTimer deadline(timeoutMs);
    auto connectProbe = [&] {
        probe.abort();
        probe.connectToHost(QHostAddress::LocalHost, quint16(port));
    };
    QObject::connect(&probe, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&probe, &QTcpSocket::errorOccurred, &loop, [&] {
        if (deadline.hasExpired())
            loop.quit();
        else
            retry.start();
    });
    QObject::connect(&retry, &QTimer::timeout, &loop, connectProbe);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    connectProbe();
    if (probe.state() != QAbstractSocket::ConnectedState)
        loop.exec();
    return probe.state() == QAbstractSocket::ConnectedState;
}

// The first line of the file; none named gives no password.
std::optional<QString> passwordFrom(const QString& file)
{
    if (file.isEmpty())
        return QString();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(f.readLine()).remove(u'\r').remove(u'\n');
}

int run(const QCommandLineParser& cli)
{
    const QStringList a = cli.positionalArguments();
    const bool approve = a.value(0) == QLatin1String("approve");
    if (cli.value(QStringLiteral("db")).isEmpty()
        || !(approve ? (a.size() == 3 || a.size() == 4) : (a.value(0) == QLatin1String("cancel") && a.size() == 5))) {
        std::fprintf(stderr, "usage: golf-card-try --db DATABASE [--folder DIR] approve CARDNO AMOUNT [MONTHS]\n"
                             "       golf-card-try --db DATABASE [--folder DIR] cancel CARDNO AMOUNT APPROVAL_NO APPROVAL_DATE\n"
                             "DATABASE: an SQLite file, or pg://HOST[:PORT]/DB [--user NAME] [--password-file FILE]\n");
        return 2;
    }
    // Nothing it cannot read goes to the terminal: no amount of 0, no
    // cancellation of today's approval instead of the one named.
    if (a[1].trimmed().isEmpty())
        return refuse(QStringLiteral("no card number"));
    const auto amount = wholeNumber(a[2], 1, kMaxAmount);
    if (!amount)
        return refuse(QStringLiteral("the amount is not a whole number of won from 1: %1").arg(a[2]));
    std::optional<qint64> months = qint64(0);
    if (approve && a.size() == 4 && !(months = wholeNumber(a[3], 0, 99)))
        return refuse(QStringLiteral("the months are not a whole number from 0 to 99: %1").arg(a[3]));
    if (!approve && a[3].trimmed().isEmpty())
        return refuse(QStringLiteral("no approval number to cancel"));
    static const QRegularExpression date8(QStringLiteral("^[0-9]{8}$"));
    if (!approve && !(date8.match(a[4]).hasMatch() && IsValidDate8(a[4])))
        return refuse(QStringLiteral("the approval date is not a date yyyymmdd: %1").arg(a[4]));
    const QString locker = cli.value(QStringLiteral("locker"));
    const QString seq = cli.value(QStringLiteral("seq"));
    if (!wholeNumber(locker, 0, INT_MAX) || !wholeNumber(seq, 0, INT_MAX))
        return refuse(QStringLiteral("the locker number and sequence must be whole numbers: %1 %2").arg(locker, seq));
    const QString folder = cli.value(QStringLiteral("folder"));
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return refuse(QStringLiteral("no such program folder: %1").arg(folder));
    const std::optional<QString> password = passwordFrom(cli.value(QStringLiteral("password-file")));
    if (!password)
        return refuse(QStringLiteral("cannot read the password file: %1").arg(cli.value(QStringLiteral("password-file"))));

    bool waitOk = false;
    const int waitMs = cli.value(QStringLiteral("wait")).toInt(&waitOk);
    if (!waitOk || waitMs < 0)
        return refuse(QStringLiteral("the wait must be a number of milliseconds: %1").arg(cli.value(QStringLiteral("wait"))));
    SqliteDialect::busyTimeoutMs = waitMs;

    wireResortDatabase();
    gExePath = folder.isEmpty() ? sysinfo::exePath() : WithTrailingSeparator(QDir(folder).absolutePath());
    gLocalIP = GetLocalIP();
    gEmpNo = QStringLiteral("CARDTRY");
    TfrmZZD000 dm;
    // A file is named from the current folder, not the program folder.
    const QString dbName = cli.value(QStringLiteral("db"));
    // No password given: libpq takes PGPASSWORD or ~/.pgpass (a file has none).
    dm.setDatabase(DbDialect::isPostgresName(dbName) ? dbName : QFileInfo(dbName).absoluteFilePath(),
                   cli.value(QStringLiteral("user")), *password);
    if (!dm.ConnectDB())
        return 1;
    GetCardTerminalInfo(gReceiptRemark1, gCardTid);
    if (gCardTid.isEmpty()) {
        std::fprintf(stderr, "golf-card-try: no card terminal id in the database\n");
        return 1;
    }

    const TCardServiceSettings service = ReadCardServiceSettings(gExePath);
    const bool running = IsProcessRunning(service.ProgramFile);
    InitCardTerminal(gExePath);
    if (!running && QFileInfo(gExePath + service.ProgramFile).isFile()
        && !waitUntilListening(service.Port, kServiceStartMs))
        std::fprintf(stderr, "golf-card-try: %s does not listen on port %d yet\n", qPrintable(service.ProgramFile),
                     service.Port);
    if (cardServiceIsSimulator(gExePath))
        std::printf("stand-in terminal service: approvals are not money\n");

    TCardInfo card;
    ParseCardNumber(a[1], card);
    card.KeyedFlag = 1;
    card.SaleAmt = *amount;
    card.HalbuMonth = int(*months);
    const QString today = TodayText();
    bool ok;
    if (approve) {
        ok = ApproveCard(locker, seq, today, card);
    } else {
        card.OrgAgreeNo = a[3].trimmed();
        card.AgreeDate = a[4];
        ok = CancelCard(locker, seq, today, card);
    }
    // Cancelled before, its answer lost: nothing left to cancel.
    const bool already = ok && !approve && card.ResultCode == QLatin1String(kscat::kAlreadyCancelledCode);
    const bool unknown = !ok && card.ResultCode == QLatin1String(kKscatUnknownCode);
    std::printf("%s: code %s, approval %s of %s on %s, %s (%s)\n",
                already ? "already cancelled" : ok ? "approved" : unknown ? "outcome unknown" : "refused",
                qPrintable(card.ResultCode), qPrintable(card.AgreeNo), qPrintable(QString::number(card.AgreeAmt)),
                qPrintable(card.AgreeDate), qPrintable(card.CardCompanyName), qPrintable(card.ResultMsg));
    return ok ? 0 : unknown ? kExitUnknown : 3;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("GOLF_MESSAGE_LOG"))
        qputenv("GOLF_MESSAGE_LOG", "-");
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Tries a card at the desk's terminal service.\n%1")
                                      .arg(QString::fromLatin1(kExitStatuses)));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("db"), QStringLiteral("database file or pg://host[:port]/db"), QStringLiteral("file")});
    cli.addOption({QStringLiteral("user"),
                   QStringLiteral("login on a database server (default: PGUSER, else the system's user)"),
                   QStringLiteral("name")});
    cli.addOption({QStringLiteral("password-file"),
                   QStringLiteral("password on a database server: the first line of this file "
                                  "(default: PGPASSWORD, ~/.pgpass)"),
                   QStringLiteral("file")});
    cli.addOption({QStringLiteral("folder"), QStringLiteral("program folder (default: this program's)"),
                   QStringLiteral("dir")});
    cli.addOption({QStringLiteral("wait"),
                   QStringLiteral("milliseconds to wait for a database another desk is writing (default 10000)"),
                   QStringLiteral("ms"), QStringLiteral("10000")});
    cli.addOption({QStringLiteral("locker"), QStringLiteral("locker number"), QStringLiteral("no"), QStringLiteral("101")});
    cli.addOption({QStringLiteral("seq"), QStringLiteral("locker sequence"), QStringLiteral("seq"), QStringLiteral("1")});
    cli.addPositionalArgument(QStringLiteral("action"), QStringLiteral("approve or cancel"));
    cli.process(app);
    // A database that fails or is locked ends it as it ends the program:
    // the error's box, then a failure exit.
    try {
        return run(cli);
    } catch (const ConnectionLost&) {
        return 1;   // its box has been shown
    } catch (const DbError& e) {
        MsgError(e.text());
        return 1;
    } catch (const std::exception& e) {
        MsgError(exceptionText(e));
        return 1;
    }
}
