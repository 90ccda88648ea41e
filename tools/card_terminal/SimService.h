#pragma once

// The stand-in terminal service on a loopback TCP port: our framing (see
// platform/cardterm/CardTermFrame.h), one request and one reply per
// connection, answers by the script and then by Auto.

#include "SimTerminal.h"

#include <QList>
#include <QObject>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

namespace cardsim {

class SimService : public QObject
{
    Q_OBJECT
public:
    struct Options {
        quint16 port = 27016;  // 0: any free port
        QString journalPath;
        QString signDir;
        QList<SimAction> script;
    };

    explicit SimService(const Options& options, QObject* parent = nullptr);

    // Loads the journal and listens on 127.0.0.1 only.
    bool start(QString* error);
    quint16 port() const;

    void setLog(std::function<void(const QString&)> log) { m_log = std::move(log); }

private:
    void accept();
    void readRequest(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const QByteArray& request, const SimAction& action);
    SimAction nextAction();
    void log(const QString& line);

    Options m_options;
    SimTerminal m_terminal;
    QTcpServer m_server;
    std::function<void(const QString&)> m_log;
};

} // namespace cardsim
