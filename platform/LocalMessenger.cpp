/*
 * Passes an id and a list of strings between processes of one user over a local socket named by
 * channelName. send() connects, writes one length-prefixed frame and leaves without waiting for a
 * reply. On the other side listen() claims the name, onNewConnection gives each connection its own
 * buffer and idle timer, and drain() cuts whole frames out of that buffer, has decodePayload check
 * them and emits messageReceived. Receiving runs on the event loop, while listen() and send() can
 * block as they wait for the socket.
 */
#include "LocalMessenger.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include <memory>

#include <unistd.h>

namespace {

// How long an answer to "is somebody there?" may take before we call the
// socket stale.
constexpr int ProbeTimeoutMs = 300;
// A sender writes its frame and leaves; a connection idle this long is dropped.
constexpr int IdleTimeoutMs = 5000;

// The environment is read once, at the first call; setTestSuffix then overwrites the same string
// through the reference. A new suffix affects later channelName calls, not a server that is
// already listening.
QString& suffixHolder()
{
    static QString suffix = qEnvironmentVariable("GOLF_TEST_CHANNEL_SUFFIX");
    return suffix;
}

bool someoneListens(const QString& name)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool up = probe.waitForConnected(ProbeTimeoutMs);
    probe.abort();
    return up;
}

} // namespace

LocalMessenger::LocalMessenger(QObject* parent)
    : QObject(parent)
{
}

LocalMessenger::~LocalMessenger()
{
    close();
}

// The user id gives each user a separate channel: class Foo, uid 1000 and suffix t make
// "Foo-1000-t". Sender and listener meet only if both use the same suffix.
QString LocalMessenger::channelName(const QString& windowClass)
{
    const QString name = windowClass + u'-' + QString::number(getuid());
    const QString& suffix = suffixHolder();
    return suffix.isEmpty() ? name : name + u'-' + suffix;
}

QString LocalMessenger::testSuffix()
{
    return suffixHolder();
}

void LocalMessenger::setTestSuffix(const QString& suffix)
{
    suffixHolder() = suffix;
}

bool LocalMessenger::listen(const QString& windowClass)
{
    // Our own earlier server has to go first, or the probe would reach it and listen() would
    // refuse the name.
    close();
    const QString name = channelName(windowClass);
    // Ask first: with access options Qt binds elsewhere and renames the
    // socket into place, which would silently take a live listener's name.
    if (someoneListens(name))
        return false;
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // removeServer would take the name from a live server as well, so it may run only after the
    // probe went unanswered.
    if (!server->listen(name)) {
        // Left behind by a process that died without closing it.
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            delete server;
            return false;
        }
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &LocalMessenger::onNewConnection);
    return true;
}

void LocalMessenger::close()
{
    if (!m_server)
        return;
    m_server->close();
    delete m_server; // its pending sockets are its children
    m_server = nullptr;
}

bool LocalMessenger::isListening() const
{
    return m_server && m_server->isListening();
}

// A frame is a 4-byte big-endian length, not counting itself, then the payload. Id 7 with the one
// text "ab" takes 4 bytes for the id, 4 for the count, 4 for the text's length and 4 for its
// UTF-16 units: length 16, frame 20. The stream version is pinned because decodePayload reads this
// layout by hand.
QByteArray LocalMessenger::encodeFrame(int id, const QStringList& texts)
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << qint32(id) << texts;
    }
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian(quint32(payload.size()), frame.data());
    frame += payload;
    return frame;
}

bool LocalMessenger::decodePayload(const QByteArray& payload, int* id, QStringList* texts)
{
    // Parsed by hand: QDataStream would reserve a list as long as a garbage
    // count says before noticing the data isn't there.
    const auto* p = reinterpret_cast<const uchar*>(payload.constData());
    const qsizetype size = payload.size();
    qsizetype pos = 0;
    auto readU32 = [&](quint32* v) {
        if (size - pos < 4)
            return false;
        *v = qFromBigEndian<quint32>(p + pos);
        pos += 4;
        return true;
    };
    quint32 rawId = 0;
    quint32 count = 0;
    if (!readU32(&rawId) || !readU32(&count))
        return false;
    // Each text needs at least its 4-byte length, so 8 remaining bytes allow a count of 2 at most.
    // This has to come before reserve(), and dividing avoids the overflow that count * 4 could
    // have.
    if (count > quint64(size - pos) / 4)
        return false;
    QStringList list;
    list.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        quint32 bytes = 0;
        if (!readU32(&bytes))
            return false;
        if (bytes == 0xFFFFFFFFu) { // a null QString
            list.append(QString());
            continue;
        }
        // UTF-16 units take two bytes, so an odd length cannot be right. Length 0 is an empty
        // string, distinct from the null marker.
        if ((bytes & 1) || bytes > quint64(size - pos))
            return false;
        QString s(bytes / 2, Qt::Uninitialized);
        for (quint32 c = 0; c < bytes / 2; ++c)
            s[c] = QChar(qFromBigEndian<quint16>(p + pos + 2 * c));
        pos += bytes;
        list.append(s);
    }
    // Leftover bytes mean the count and the data disagree. The outputs are set only past this
    // point, so a failed call leaves them alone.
    if (pos != size)
        return false;
    if (id)
        *id = static_cast<qint32>(rawId);
    if (texts)
        *texts = list;
    return true;
}

// timeoutMs applies to each wait separately, so the whole call can take longer. True means the
// frame was written to the socket, not that a receiver has handled it.
bool LocalMessenger::send(const QString& windowClass, int id, const QStringList& texts, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(channelName(windowClass));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray frame = encodeFrame(id, texts);
    if (socket.write(frame) != frame.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    // The socket may already be closed at this point, and waitForDisconnected must not be called
    // on an unconnected one.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

// Bytes arrive in arbitrary pieces, so buf may hold part of a frame or several. With 30 bytes and
// a length of 16, the first 20 are one frame and 10 stay for the next round.
LocalMessenger::DrainResult LocalMessenger::drain(QByteArray& buf)
{
    QPointer<LocalMessenger> self(this);
    while (buf.size() >= 4) {
        const quint32 len = qFromBigEndian<quint32>(buf.constData());
        // Checked before waiting for the rest; otherwise a garbage length would keep the buffer
        // growing towards 4 GB.
        if (len > MaxPayload)
            return DrainResult::Garbage;
        if (quint32(buf.size() - 4) < len)
            return DrainResult::Ok; // the rest is still on its way
        int id = 0;
        QStringList texts;
        const bool ok = decodePayload(buf.mid(4, len), &id, &texts);
        // The frame leaves the buffer before the signal goes out, so a receiver that spins the
        // event loop and lets drain() run again does not get it twice.
        buf.remove(0, 4 + qsizetype(len));
        if (!ok)
            return DrainResult::Garbage;
        emit messageReceived(id, texts);
        if (!self)
            return DrainResult::Gone; // a receiver deleted us
    }
    return DrainResult::Ok;
}

void LocalMessenger::onNewConnection()
{
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            return;
        // Shared because readFrames is copied into both handlers, and the two must work on the
        // same bytes. The timer belongs to the socket and goes with it.
        auto buf = std::make_shared<QByteArray>();
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->start(IdleTimeoutMs);
        // Returns false once the socket is finished with.
        auto readFrames = [this, socket, buf, idle]() {
            if (socket->bytesAvailable() > 0)
                buf->append(socket->readAll());
            idle->start(IdleTimeoutMs);
            switch (drain(*buf)) {
            case DrainResult::Ok:
                return true;
            case DrainResult::Garbage:
                // Stop listening to it first: abort() reports the hang-up.
                QObject::disconnect(socket, nullptr, this, nullptr);
                socket->abort();
                socket->deleteLater();
                return false;
            // The socket was deleted along with the messenger, so nothing captured here may be
            // touched any more.
            case DrainResult::Gone:
                break;
            }
            return false;
        };
        connect(socket, &QLocalSocket::readyRead, this, readFrames);
        connect(socket, &QLocalSocket::disconnected, this, [socket, readFrames]() {
            // Whatever arrived together with the hang-up.
            if (readFrames())
                socket->deleteLater();
        });
        connect(idle, &QTimer::timeout, socket, [socket]() {
            socket->abort();
            socket->deleteLater();
        });
        // Data that came before the handlers were connected may raise no further readyRead, so it
        // is read here. After a false the messenger itself may be gone, and the loop must not look
        // at m_server again.
        if (socket->bytesAvailable() > 0 && !readFrames())
            return;
    }
}
