// golf-card-terminal: the stand-in for the card network's terminal service.
// Listens on 127.0.0.1 only, checks every request field by field, keeps a
// journal of its approvals and answers by a script (see SimScript.h), then
// by amount. Every answer says it comes from a simulator.
//
// Started as the program starts the real service (from the program folder,
// without arguments), it listens on the port the program calls: [KSCAT]
// PORT of golf.ini beside its own file (27016 without one).

#include "SimService.h"

#include "cardterm/CardTermSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

void print(FILE* to, const QString& line)
{
    const QByteArray b = line.toUtf8() + '\n';
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), to);
    std::fflush(to);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("golf-card-terminal"));

    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral("Stand-in card terminal service (simulator: no money moves)."));
    cl.addHelpOption();
    const QString here = QCoreApplication::applicationDirPath();
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("Loopback port (0: any free one; default: [KSCAT] PORT of golf.ini in the program's folder, "
                       "else 27016)."),
        QStringLiteral("port"));
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Script file, one action per request."),
                                    QStringLiteral("file"));
    const QCommandLineOption action(QStringLiteral("action"),
                                    QStringLiteral("One scripted action (after the script file's); repeatable."),
                                    QStringLiteral("action"));
    const QCommandLineOption journal(QStringLiteral("journal"), QStringLiteral("Journal file."), QStringLiteral("file"),
                                     QDir(here).filePath(QStringLiteral("golf-card-terminal.journal")));
    const QCommandLineOption signDir(QStringLiteral("sign-dir"), QStringLiteral("Folder of sign.bmp."),
                                     QStringLiteral("folder"), here);
    cl.addOptions({port, script, action, journal, signDir});
    cl.process(app);

    cardsim::SimService::Options options;
    bool ok = false;
    const QString portText = cl.isSet(port) ? cl.value(port) : QString::number(cardterm::configuredPort(here));
    const int p = portText.toInt(&ok);
    if (!ok || p < 0 || p > 65535) {
        print(stderr, QStringLiteral("golf-card-terminal: bad port %1").arg(portText));
        return 2;
    }
    options.port = static_cast<quint16>(p);
    options.journalPath = cl.value(journal);
    options.signDir = cl.value(signDir);

    QString error;
    if (cl.isSet(script)) {
        QFile f(cl.value(script));
        if (!f.open(QIODevice::ReadOnly)) {
            print(stderr, QStringLiteral("golf-card-terminal: cannot read %1: %2").arg(f.fileName(), f.errorString()));
            return 2;
        }
        if (!cardsim::parseScript(QString::fromUtf8(f.readAll()), &options.script, &error)) {
            print(stderr, QStringLiteral("golf-card-terminal: %1: %2").arg(f.fileName(), error));
            return 2;
        }
    }
    for (const QString& line : cl.values(action)) {
        cardsim::SimAction a;
        if (!cardsim::parseAction(line, &a, &error)) {
            print(stderr, QStringLiteral("golf-card-terminal: --action %1: %2").arg(line, error));
            return 2;
        }
        options.script.append(a);
    }

    cardsim::SimService service(options);
    service.setLog([](const QString& line) {
        print(stdout, QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + line);
    });
    if (!service.start(&error)) {
        print(stderr, QStringLiteral("golf-card-terminal: %1").arg(error));
        return 1;
    }
    // Tests and people wait for this line (and read the port from it).
    print(stdout, QStringLiteral("golf-card-terminal: listening on 127.0.0.1:%1 (simulator, %2 scripted)")
                      .arg(service.port())
                      .arg(options.script.size()));
    return app.exec();
}
