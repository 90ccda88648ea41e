// Tries a card at the desk's terminal service from the command line, the way
// the payment dialogs will call it, on the program folder and a database:
//   golf-card-try --db FILE approve CARDNO AMOUNT [MONTHS]
//   golf-card-try --db FILE cancel  CARDNO AMOUNT APPROVAL_NO APPROVAL_DATE
// With the stand-in service an amount ending in 999 is declined and one
// ending in 998 is cancelled by the customer; its approvals are not money.
#include "CardApproval.h"
#include "CardEngine.h"
#include "CardService.h"
#include "DataModule.h"
#include "DatabaseWiring.h"
#include "GolfLookups.h"
#include "GolfRuntime.h"
#include "Routines.h"
#include "Runtime.h"
#include "SysInfo.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("GOLF_MESSAGE_LOG"))
        qputenv("GOLF_MESSAGE_LOG", "-");
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.addHelpOption();
    cli.addOption({QStringLiteral("db"), QStringLiteral("database file"), QStringLiteral("file")});
    cli.addOption({QStringLiteral("locker"), QStringLiteral("locker number"), QStringLiteral("no"), QStringLiteral("101")});
    cli.addOption({QStringLiteral("seq"), QStringLiteral("locker sequence"), QStringLiteral("seq"), QStringLiteral("1")});
    cli.addPositionalArgument(QStringLiteral("action"), QStringLiteral("approve or cancel"));
    cli.process(app);
    const QStringList a = cli.positionalArguments();
    const bool approve = a.value(0) == QLatin1String("approve");
    if (cli.value(QStringLiteral("db")).isEmpty() || !(approve ? (a.size() == 3 || a.size() == 4)
                                                               : (a.value(0) == QLatin1String("cancel") && a.size() == 5))) {
        std::fprintf(stderr, "usage: golf-card-try --db FILE approve CARDNO AMOUNT [MONTHS]\n"
                             "       golf-card-try --db FILE cancel CARDNO AMOUNT APPROVAL_NO APPROVAL_DATE\n");
        return 2;
    }

    wireResortDatabase();
    gExePath = sysinfo::exePath();
    gLocalIP = GetLocalIP();
    gEmpNo = QStringLiteral("CARDTRY");
    TfrmZZD000 dm;
    dm.setDatabase(QFileInfo(cli.value(QStringLiteral("db"))).absoluteFilePath(), QStringLiteral("golf"),
                   QStringLiteral("golf"));
    if (!dm.ConnectDB())
        return 1;
    GetCardTerminalInfo(gReceiptRemark1, gCardTid);
    if (gCardTid.isEmpty()) {
        std::fprintf(stderr, "golf-card-try: no card terminal id in the database\n");
        return 1;
    }
    InitCardTerminal(gExePath);
    // A service just started needs a moment before it listens.
    const int port = ReadCardServiceSettings(gExePath).Port;
    for (int i = 0; i < 50; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (probe.waitForConnected(100))
            break;
        QThread::msleep(100);
    }
    if (cardServiceIsSimulator(gExePath))
        std::printf("stand-in terminal service: approvals are not money\n");

    TCardInfo card;
    ParseCardNumber(a[1], card);
    card.KeyedFlag = 1;
    card.SaleAmt = StrToInt64Safe(a[2]);
    card.HalbuMonth = approve ? int(StrToInt64Safe(a.value(3))) : 0;
    const QString today = TodayText();
    bool ok;
    if (approve) {
        ok = ApproveCard(cli.value(QStringLiteral("locker")), cli.value(QStringLiteral("seq")), today, card);
    } else {
        card.OrgAgreeNo = a[3];
        card.AgreeDate = a[4];
        ok = CancelCard(cli.value(QStringLiteral("locker")), cli.value(QStringLiteral("seq")), today, card);
    }
    std::printf("%s: code %s, approval %s of %s on %s, %s (%s)\n", ok ? "approved" : "refused",
                qPrintable(card.ResultCode), qPrintable(card.AgreeNo), qPrintable(QString::number(card.AgreeAmt)),
                qPrintable(card.AgreeDate), qPrintable(card.CardCompanyName), qPrintable(card.ResultMsg));
    return ok ? 0 : 3;
}
