/*
 * Accepts TCP callers, collects one framed request from each, and answers it as the script says
 * or, once that is used up, by the Auto rules. accept hands each socket that the script does not
 * refuse to readRequest, which runs again as bytes arrive until a frame is whole, then takes the
 * next action and calls respond, at once or after a delay. SimTerminal decides what the answer is;
 * respond carries it out on the socket. Waiting is done with timers on the event loop, so a
 * delayed or hanging answer does not hold up other callers.
 */
#include "SimService.h"

#include "cardterm/CardTermFrame.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace cardsim {

namespace {

// A caller that sends half a frame and stops is dropped after this.
constexpr int kIdleMs = 10000;
// Name of the socket property holding the bytes of an unfinished request, so that they go away
// with the socket.
const char kBuffer[] = "cardsim.buffer";

// Resets the connection (RST), as a service that turns the caller away.
void reset(QTcpSocket* socket)
{
    // Lingering switched on with a time of 0 makes the close send RST instead of the usual FIN.
    // The descriptor is -1 when the socket is already closed, and then there is nothing to set.
    const qintptr fd = socket->socketDescriptor();
    if (fd >= 0) {
        struct linger l = {1, 0};
        ::setsockopt(static_cast<int>(fd), SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    socket->abort();
    socket->deleteLater();
}

} // namespace

SimService::SimService(const Options& options, QObject* parent)
    : QObject(parent), m_options(options), m_terminal(options.journalPath, options.signDir)
{
    connect(&m_server, &QTcpServer::newConnection, this, &SimService::accept);
}

bool SimService::start(QString* error)
{
    // The journal comes before the port, so no caller can be answered, or given a number, while
    // the entries are not yet loaded.
    if (!m_terminal.load(error))
        return false;
    if (!m_server.listen(QHostAddress::LocalHost, m_options.port)) {
        if (error)
            *error = QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(m_options.port).arg(m_server.errorString());
        return false;
    }
    return true;
}

// The port really in use, which is how a caller learns it when the options ask for port 0.
quint16 SimService::port() const
{
    return m_server.serverPort();
}

void SimService::log(const QString& line)
{
    if (m_log)
        m_log(line);
}

// Takes the action off the script, so each is used once. A default SimAction is Auto without
// delay.
SimAction SimService::nextAction()
{
    return m_options.script.isEmpty() ? SimAction{} : m_options.script.takeFirst();
}

void SimService::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Refuse is looked for when the connection comes in, since it needs no request; the other
        // actions are taken when a request is complete.
        if (!m_options.script.isEmpty() && m_options.script.first().kind == SimAction::Refuse) {
            m_options.script.removeFirst();
            log(QStringLiteral("connection refused (script)"));
            // Reset once the request is under way: a reset still inside the
            // caller's connect makes its socket connect again, and that
            // second connection would meet the next action.
            connect(socket, &QTcpSocket::readyRead, socket, [socket] { reset(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Bytes that came in before the connect above may raise no further readyRead, so they
            // are looked for by hand.
            if (socket->bytesAvailable() > 0)
                reset(socket);
            continue;
        }
        socket->setProperty(kBuffer, QByteArray());
        // A child of the socket, so it dies with it, and readRequest can find it there to stop it.
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->start(kIdleMs);
        connect(idle, &QTimer::timeout, socket, [this, socket] {
            log(QStringLiteral("dropped a caller that sent no whole request"));
            socket->abort();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, idle] {
            // Restarted whenever bytes arrive: the limit is on silence, not on the whole time a
            // request takes.
            idle->start(kIdleMs);
            readRequest(socket);
        });
        // The request may already be here, with no signal left to announce it.
        readRequest(socket);
    }
}

void SimService::readRequest(QTcpSocket* socket)
{
    QByteArray buffer = socket->property(kBuffer).toByteArray() + socket->readAll();
    QByteArray request;
    const cardterm::FrameState state = cardterm::takeFrame(buffer, cardterm::kMaxRequestFrame, &request);
    socket->setProperty(kBuffer, buffer);
    if (state == cardterm::FrameState::NeedMore)
        return;
    if (state == cardterm::FrameState::TooLong) {
        log(QStringLiteral("dropped a caller whose request frame is too long"));
        socket->abort();
        return;
    }
    // One request per connection: the rest is not read.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    // The request is whole, so silence is now expected: a running idle timer would abort a caller
    // that waits longer than kIdleMs for a delayed or hanging answer.
    for (QTimer* t : socket->findChildren<QTimer*>())
        t->stop();

    // Taken only now, so a caller dropped for a long or unfinished frame uses up no action.
    SimAction action = nextAction();
    // Auto is resolved here and not left to SimTerminal, because it may bring a wait of its own:
    // "delay 500" with an amount ending in 997 waits 500 ms plus kSlowAnswerMs.
    if (action.kind == SimAction::Auto) {
        const int delay = action.delayMs;
        action = resolveAuto(request);
        action.delayMs += delay;
    }
    if (action.delayMs <= 0) {
        respond(socket, request, action);
        return;
    }
    log(QStringLiteral("answering in %1 ms").arg(action.delayMs));
    // The caller may hang up and its socket be deleted during the wait; the QPointer is then null,
    // which respond accepts.
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(action.delayMs, this, [this, guarded, request, action] {
        respond(guarded, request, action);
    });
}

void SimService::respond(QTcpSocket* socket, const QByteArray& request, const SimAction& action)
{
    // Worked out before the socket is looked at, so an approval is recorded even when the caller
    // has gone, as with a real answer lost on the line.
    const SimTerminal::Answer a = m_terminal.answer(request, action);
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
        log(a.log + QStringLiteral(" (the caller is gone: answer lost)"));
        return;
    }
    log(a.log);
    switch (a.transport) {
    case SimTerminal::Answer::Hang:
        return; // until the caller gives up
    case SimTerminal::Answer::NoReply:
        socket->disconnectFromHost();
        return;
    case SimTerminal::Answer::Reply: {
        QByteArray out = cardterm::frame(a.reply);
        // sendOnly counts bytes of the whole frame, not of the reply inside it; a negative value
        // sends everything.
        if (a.sendOnly >= 0 && a.sendOnly < out.size())
            out.truncate(a.sendOnly);
        socket->write(out);
        // Closes only after the bytes just written have gone out.
        socket->disconnectFromHost();
        return;
    }
    }
}

} // namespace cardsim
