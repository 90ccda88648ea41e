/*
 * Sends one request telegram to a service on this machine and hands back its reply. KSCATApproval
 * checks its arguments, connects, writes the framed request, then lets readReply gather bytes
 * until takeFrame yields a whole frame. The reply reaches the caller's buffer only after
 * answersRequest has matched it to the request. Every step that fails ends the call with its own
 * negative code, which requestMayHaveArrived and failureText interpret afterwards.
 */
#include "CardTermClient.h"

#include "CardTermFrame.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <cstring>

namespace cardterm {

bool isLoopbackAddress(const char* address)
{
    if (!address || !*address)
        return false;
    QHostAddress host;
    if (!host.setAddress(QString::fromLatin1(address)))
        return false;
    return host.isLoopback();
}

bool answersRequest(const QByteArray& request, const QByteArray& reply)
{
    // Both need at least 24 bytes (14 + 10). mid() past the end just returns less, so two short
    // telegrams could otherwise compare equal.
    if (request.size() < kEchoLength || reply.size() < kEchoLength)
        return false;
    return reply.mid(kKindOffset, kKindWidth) == request.mid(kKindOffset, kKindWidth)
        && reply.mid(kTerminalIdOffset, kTerminalIdWidth)
        == request.mid(kTerminalIdOffset, kTerminalIdWidth);
}

bool requestMayHaveArrived(int result)
{
    switch (result) {
    // ReplyTimeout can also come from the send loop, with part of the request still unsent; it
    // counts as possibly arrived all the same.
    case ClosedWithoutReply:
    case ReplyTimeout:
    case MalformedReply:
    case NotOurReply:
        return true;
    default:
        return false;
    }
}

QString failureText(int result)
{
    switch (result) {
    case NoService: return QStringLiteral("card terminal service not listening");
    case BadCall: return QStringLiteral("card terminal call refused (arguments or address)");
    case SendFailed: return QStringLiteral("request could not be sent");
    case ClosedWithoutReply: return QStringLiteral("service closed the connection without a reply");
    case ReplyTimeout: return QStringLiteral("no reply in time");
    case MalformedReply: return QStringLiteral("reply too long for the buffer");
    case NotOurReply: return QStringLiteral("reply does not answer the request");
    default: break;
    }
    return result > 0 ? QString() : QStringLiteral("no answer (%1)").arg(result);
}

namespace {

// Reads one reply frame; returns its length or a Failure.
int readReply(QTcpSocket& socket, const QDeadlineTimer& deadline, QByteArray* reply)
{
    QByteArray buffer;
    for (;;) {
        // Read and try the frame before looking at the connection state, so a reply that arrived
        // together with the hang-up is still taken.
        buffer += socket.readAll();
        switch (takeFrame(buffer, kMaxReply, reply)) {
        case FrameState::Complete: return static_cast<int>(reply->size());
        case FrameState::TooLong: return MalformedReply;
        case FrameState::NeedMore: break;
        }
        if (socket.state() != QAbstractSocket::ConnectedState)
            return ClosedWithoutReply;
        if (deadline.hasExpired())
            return ReplyTimeout;
        // A wait that merely timed out goes round again, and the expired deadline then reports
        // ReplyTimeout.
        if (!socket.waitForReadyRead(deadline.isForever() ? -1 : static_cast<int>(deadline.remainingTime()))
            && socket.error() != QAbstractSocket::SocketTimeoutError) {
            // Gone: whatever it sent before hanging up is still readable.
            buffer += socket.readAll();
            if (takeFrame(buffer, kMaxReply, reply) == FrameState::Complete)
                return static_cast<int>(reply->size());
            return ClosedWithoutReply;
        }
    }
}

} // namespace

int KSCATApproval(char* replyBuffer, const char* address, int port,
                  const char* telegram, int length, int reserved, int replyTimeoutMs)
{
    Q_UNUSED(reserved);
    if (!replyBuffer)
        return BadCall;
    // Cleared before the other checks, so each later failure leaves an empty text in the buffer.
    std::memset(replyBuffer, 0, kReplyBufferSize);
    // Telegrams of 24 to 4092 bytes pass: the upper end is 4096 less the 4-byte header.
    if (!telegram || length < kEchoLength || length > kMaxRequestFrame - kFrameHeaderSize
        || port <= 0 || port > 65535 || !isLoopbackAddress(address))
        return BadCall;

    const QByteArray request(telegram, length);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QString::fromLatin1(address)), static_cast<quint16>(port));
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return NoService;

    const QByteArray out = frame(request);
    if (socket.write(out) != out.size())
        return SendFailed;
    // One deadline covers both sending and waiting for the reply; the time spent connecting is not
    // counted.
    const QDeadlineTimer deadline = replyTimeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                       : QDeadlineTimer(replyTimeoutMs);
    // write() only queues the bytes. With no event loop running here, these waits are what push
    // them out.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(deadline.isForever() ? -1 : static_cast<int>(deadline.remainingTime())))
            return socket.state() == QAbstractSocket::ConnectedState && deadline.hasExpired() ? ReplyTimeout
                                                                                                : SendFailed;
    }

    QByteArray reply;
    const int result = readReply(socket, deadline, &reply);
    socket.abort();
    if (result < 0)
        return result;
    if (!answersRequest(request, reply)) // an empty reply too
        return NotOurReply;
    // takeFrame let through at most 1024 bytes, so the last of the 1025 stays zero and ends the
    // text.
    std::memcpy(replyBuffer, reply.constData(), static_cast<size_t>(reply.size()));
    return result;
}

} // namespace cardterm
