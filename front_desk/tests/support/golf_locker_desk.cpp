// A second front desk for the locker races (the line protocol of TestDesk.h):
// it takes a locker through the board's own step, outside any transaction,
// as the board does; each change commits on its own.
//
//   take [@read] <locker> <current locker or -> <board date> <desk address>
//
// "AT read <state>" comes between reading the state and the update (held
// there with @read); then "OK <locker>" when this desk took it, or
// "REFUSED <text of the box>".
#include "DataModule.h"
#include "support/TestKey.h"
#include "Errors.h"
#include "HAH010.h"
#include "Interaction.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "support/TestDesk.h"

#include <QApplication>
#include <QSqlQuery>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {
using deskio::fail;
using deskio::say;

// No boxes: the last error is what the clerk would have read.
class DeskBoxes : public QtInteraction {
public:
    void info(const QString&) override {}
    void error(const QString& text) override { lastError = text; }
    bool yesNo(const QString&) override { return false; }
    bool confirmDlg(const QString&) override { return false; }
    QString lastError;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        fail(QStringLiteral("arguments: <database> <user>"));
    auto* boxes = new DeskBoxes;
    setInteraction(std::unique_ptr<Interaction>(boxes));
    TfrmZZD000::setConnectionHook([](QSqlDatabase& db) {
        initTestConnection(db);
        if (db.driverName() == QLatin1String("QSQLITE"))
            QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));   // a test's file is thrown away
    });

    TfrmZZD000 dm;
    dm.setDatabase(args[1], args[2], qEnvironmentVariable("GOLF_DESK_PASSWORD"));
    if (!dm.ConnectDB())
        fail(boxes->lastError);
    QString serverPid = QStringLiteral("0");
    if (dm.connection().driverName() == QLatin1String("QPSQL")) {
        QSqlQuery q(dm.connection());
        if (q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next())
            serverPid = q.value(0).toString();
    }
    say(QStringLiteral("READY ") + serverPid);
    gEmpNo = QStringLiteral("DESK");

    TestDesk desk(dm);
    SetLockerChangeProbe([&desk](const QString&, const QString& state) { desk.point(QStringLiteral("read"), state); });
    for (std::string raw; std::getline(std::cin, raw);) {
        QStringList words = QString::fromUtf8(raw).trimmed().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        if (words.takeFirst() != QLatin1String("take"))
            fail(QStringLiteral("no such action: ") + QString::fromUtf8(raw));
        QStringList holds, take;
        for (const QString& w : std::as_const(words))
            (w.startsWith(u'@') ? holds : take) << w.mid(w.startsWith(u'@') ? 1 : 0);
        if (take.size() != 4)
            fail(QStringLiteral("take <locker> <current|-> <date> <address>"));
        desk.holdAt(holds);
        gLocalIP = take[3];
        boxes->lastError.clear();
        bool taken = false;
        try {
            taken = TakeLockerForCheckIn(take[0], take[1] == QLatin1String("-") ? QString() : take[1], take[2]);
        } catch (const std::exception& e) {
            boxes->lastError = exceptionText(e);
        }
        say(taken ? QStringLiteral("OK ") + take[0] : QStringLiteral("REFUSED ") + TestDesk::escape(boxes->lastError));
    }
    return 0;
}
