#pragma once

// A program folder with the stand-in terminal service under the service's
// file name, started by the test on a free loopback port with a script, and
// the program's settings pointing the engine at that port.

#include "CardService.h"

#include "IniFile.h"
#include "Runtime.h"
#include "cardterm/CardTermSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>
#include "platform/tests/support/QuietPort.h"

namespace cardtest {

inline QString standInProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/golf-card-terminal"));
}

// A loopback port nobody listens on, out of reach of services started on port 0.
inline int freePort()
{
    return testports::quietPort();
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The stand-in's journal: approval number -> state ('L' live, 'C'
// cancelled, 'X' a cancellation).
inline QHash<QString, QChar> journalStates(const QString& path)
{
    QHash<QString, QChar> states;
    for (const QByteArray& line : readFile(path).split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split('\t');
        if (f.size() >= 7)
            states.insert(QString::fromUtf8(f[0]), QChar::fromLatin1(f[6].at(0)));
    }
    return states;
}

// The program folder of one test.
class ProgramFolder {
public:
    ProgramFolder() { QDir().mkpath(path() + QStringLiteral("log")); }
    QString path() const { return m_dir.path() + u'/'; }

    // The service settings in the program's settings file.
    void configure(int port, const QString& programFile = QString::fromLatin1(kCardServiceProgram), int timeoutS = 20)
    {
        IniFile ini(cardterm::settingsPath(path()));
        ini.writeString(QStringLiteral("KSCAT"), QStringLiteral("PROGRAM"), programFile);
        ini.writeInteger(QStringLiteral("KSCAT"), QStringLiteral("PORT"), port);
        ini.writeInteger(QStringLiteral("KSCAT"), QStringLiteral("TIMEOUT"), timeoutS);
    }
    bool installStandIn(const QString& name = QString::fromLatin1(kCardServiceProgram))
    {
        QFile::remove(path() + name);
        return QFile::copy(standInProgram(), path() + name);
    }
    QString file(const QString& name) const { return path() + name; }

private:
    QTemporaryDir m_dir;
};

// One run of the stand-in from the program folder, ended when this goes.
class Terminal {
public:
    Terminal(ProgramFolder& folder, const QStringList& actions,
             const QString& name = QString::fromLatin1(kCardServiceProgram))
    {
        if (!folder.installStandIn(name)) {
            qWarning("cannot copy the stand-in into the program folder");
            return;
        }
        QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--journal"),
                         folder.file(QStringLiteral("journal")), QStringLiteral("--sign-dir"), folder.path()};
        for (const QString& a : actions)
            args << QStringLiteral("--action") << a;
        m_process.setProgram(folder.file(name));
        m_process.setArguments(args);
        m_process.start();
        QByteArray out;
        static const QRegularExpression ready(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
        while (m_process.waitForReadyRead(10000)) {
            out += m_process.readAllStandardOutput();
            const auto m = ready.match(QString::fromUtf8(out));
            if (m.hasMatch()) {
                m_port = m.captured(1).toInt();
                break;
            }
        }
        if (m_port == 0)
            qWarning("stand-in did not start: %s %s", out.constData(), m_process.readAllStandardError().constData());
        else
            folder.configure(m_port, name);
    }
    ~Terminal() { stop(); }
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    int port() const { return m_port; }
    // What the stand-in printed so far (one line per request, no numbers).
    QString output()
    {
        m_out += m_process.readAllStandardOutput();
        return QString::fromUtf8(m_out);
    }

private:
    QProcess m_process;
    int m_port = 0;
    QByteArray m_out;
};

} // namespace cardtest
