// The card terminal client against a small service of the test's own,
// running on its own thread (the client blocks the calling thread).
#include "support/QuietPort.h"
#include "cardterm/CardTermClient.h"
#include "cardterm/CardTermFrame.h"
#include "cardterm/CardTermStart.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <functional>
#include <optional>

namespace {

// A request telegram as far as the client cares: kind at 6-7, terminal id at 15-24.
QByteArray request(const QByteArray& kind = "IC", const QByteArray& tid = "1234567890")
{
    // The offsets below count from 0, so position 6 is offset 5. A kind must have 2 bytes and a
    // terminal id 10: replace() with another length would shift the rest and change the total of
    // 456.
    QByteArray t(456, ' ');
    t.replace(0, 4, "0452");
    t[4] = '\x02';
    t.replace(5, 2, kind);
    t.replace(14, 10, tid);
    t[455] = '\r';
    return t;
}

// A reply of the given length echoing the request's first 24 bytes.
QByteArray replyTo(const QByteArray& req, int length)
{
    QByteArray r(length, 'R');
    // Both sides are cut to the same length, so a reply shorter than 24 bytes keeps its size:
    // length 23 gives the first 23 bytes of the request and no filler.
    r.replace(0, qMin(24, length), req.left(qMin(24, length)));
    return r;
}

// The send and receive queues of the TCP connection from localPort to
// remotePort, as Linux shows them in /proc/net/tcp; nothing where it
// doesn't.
struct TcpQueues {
    // Bytes sent but not yet acknowledged by the other side.
    qint64 send = 0;
    // Bytes that have arrived but that the program has not read yet.
    qint64 receive = 0;
};

std::optional<TcpQueues> tcpQueues(quint16 localPort, quint16 remotePort)
{
    QFile f(QStringLiteral("/proc/net/tcp"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The table writes ports as four upper-case hex digits after a colon: 8080 is matched as
    // ":1F90".
    const QByteArray local = ':' + QByteArray::number(localPort, 16).toUpper().rightJustified(4, '0');
    const QByteArray remote = ':' + QByteArray::number(remotePort, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Only the ports are compared. A loopback connection has a line for each end, so swapping
        // the two ports gives the other end's queues; the heading line matches no port and is
        // passed over.
        if (fields.size() < 5 || !fields[1].endsWith(local) || !fields[2].endsWith(remote))
            continue;
        const QList<QByteArray> queues = fields[4].split(':');
        if (queues.size() != 2)
            return std::nullopt;
        return TcpQueues{queues[0].toLongLong(nullptr, 16), queues[1].toLongLong(nullptr, 16)};
    }
    return std::nullopt;
}

// Waits until the client has taken all that was sent off its socket, so
// that the next piece comes to it as a read of its own: our queue empties
// once its side has acknowledged the bytes, its queue once it has read them.
// Where the queues can't be seen the pieces simply follow each other.
void waitUntilTaken(const QTcpSocket& socket)
{
    // Bounds the wait: after five seconds the next piece is sent whether or not the last one was
    // read.
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        // Our side has to be looked at first. Once our queue is empty the bytes have reached the
        // client's side, so an empty queue there means they were read; in the other order it could
        // mean they had not arrived yet.
        const auto ours = tcpQueues(socket.localPort(), socket.peerPort());
        const auto theirs = tcpQueues(socket.peerPort(), socket.localPort());
        if (!ours || !theirs || (ours->send == 0 && theirs->receive == 0))
            return;
        QThread::yieldCurrentThread();
    }
}

// Serves one connection: answers with whatever `respond` gives (raw bytes,
// framing included), or hangs until the client goes.
class OneShotService : public QThread
{
public:
    using Respond = std::function<QList<QByteArray>(const QByteArray& request)>;

    explicit OneShotService(Respond respond, bool hang = false) : m_respond(std::move(respond)), m_hang(hang)
    {
        // run() releases m_ready once it has listened and stored the port, so port() can be used
        // as soon as the constructor returns.
        start();
        m_ready.acquire();
    }
    // The thread uses the members and whatever the respond function captured by reference, so it
    // has to end before they go. Tests therefore declare the captured variables before the
    // service.
    ~OneShotService() override { wait(); }

    int port() const { return m_port; }
    // Written by the service thread without a lock: call wait() before reading it.
    QByteArray received() const { return m_received; }

protected:
    void run() override
    {
        // Server and socket are created here so that they belong to this thread; with no event
        // loop running, the waitFor calls drive them.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        m_ready.release();
        if (!server.waitForNewConnection(10000))
            return;
        QTcpSocket* s = server.nextPendingConnection();
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);   // each piece goes out as written
        QByteArray buffer;
        // A request may arrive in several reads, so the buffer grows until takeFrame() reports
        // something other than NeedMore. A client that falls silent ends the thread after ten
        // seconds.
        while (cardterm::takeFrame(buffer, cardterm::kMaxRequestFrame, &m_received) == cardterm::FrameState::NeedMore) {
            if (!s->waitForReadyRead(10000))
                return;
            buffer += s->readAll();
        }
        // Must return before m_respond is called: the hanging service is built with an empty
        // function, and calling that would throw.
        if (m_hang) {
            s->waitForDisconnected(10000);
            return;
        }
        for (const QByteArray& piece : m_respond(m_received)) {
            s->write(piece);
            s->waitForBytesWritten(10000);
            waitUntilTaken(*s);
        }
        s->disconnectFromHost();
        // The socket may have closed already in disconnectFromHost(), and waiting for a disconnect
        // makes no sense then.
        if (s->state() != QAbstractSocket::UnconnectedState)
            s->waitForDisconnected(10000);
    }

private:
    Respond m_respond;
    bool m_hang;
    QSemaphore m_ready;
    int m_port = 0;
    QByteArray m_received;
};

int approve(int port, const QByteArray& telegram, char* buffer, int timeoutMs = 10000)
{
    std::memset(buffer, 'x', cardterm::kReplyBufferSize); // the call must clear it
    return cardterm::KSCATApproval(buffer, cardterm::kDefaultAddress, port, telegram.constData(),
                                   static_cast<int>(telegram.size()), 0, timeoutMs);
}

bool allZero(const char* buffer)
{
    // Looks at the whole buffer, not at a string: bytes left behind a leading zero would count as
    // well.
    for (int i = 0; i < cardterm::kReplyBufferSize; ++i) {
        if (buffer[i] != '\0')
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs each slot without the _data suffix as a test, once per row where a partner with
// that suffix exists. Tests that need an answer build their own service, so none depends on
// another having run.
class TestCardTermClient : public QObject
{
    Q_OBJECT
private slots:
    void replyIsCopiedWithItsLength_data();
    void replyIsCopiedWithItsLength();
    void zeroByteInsideKeepsTheLength();
    void notOurReply_data();
    void notOurReply();
    void noAnswer_data();
    void noAnswer();
    void hangingServiceTimesOut();
    void nothingListening();
    void badCalls();
    void loopbackOnly_data();
    void loopbackOnly();
    void frames();
    void startedProgramsGetNoneOfOurDescriptors();
};

void TestCardTermClient::replyIsCopiedWithItsLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("inPieces");
    QTest::newRow("400") << 400 << false;
    QTest::newRow("400 in pieces") << 400 << true;
    QTest::newRow("24, just the echo") << 24 << false;
    // The test also reads buffer[length], so the buffer needs at least 1025 bytes for this row.
    QTest::newRow("1024, a full buffer") << 1024 << false;
}

void TestCardTermClient::replyIsCopiedWithItsLength()
{
    QFETCH(int, length);
    QFETCH(bool, inPieces);
    const QByteArray req = request();
    OneShotService service([&](const QByteArray& got) -> QList<QByteArray> {
        const QByteArray f = cardterm::frame(replyTo(got, length));
        if (!inPieces)
            return {f};
        // The first cut falls inside the four length bytes; the second piece brings the other two
        // and 28 bytes of the reply, the third the remaining 372.
        return {f.left(2), f.mid(2, 30), f.mid(32)};
    });
    char buffer[cardterm::kReplyBufferSize];
    const int result = approve(service.port(), req, buffer);
    // The service thread must be done before received() is read.
    service.wait();
    QCOMPARE(service.received(), req);
    QCOMPARE(result, length);
    QCOMPARE(QByteArray(buffer, length), replyTo(req, length));
    QCOMPARE(buffer[length], '\0');
}

void TestCardTermClient::zeroByteInsideKeepsTheLength()
{
    const QByteArray req = request();
    QByteArray reply = replyTo(req, 400);
    // Offset 99 lies behind the 24 echoed bytes, so the reply still matches the request. The 400
    // returned can't come from a string length, which would be 99.
    reply[99] = '\0';
    OneShotService service([&](const QByteArray&) { return QList<QByteArray>{cardterm::frame(reply)}; });
    char buffer[cardterm::kReplyBufferSize];
    QCOMPARE(approve(service.port(), req, buffer), 400);
    QCOMPARE(std::strlen(buffer), size_t(99)); // the reader stops there
    QCOMPARE(QByteArray(buffer, 400), reply);
}

void TestCardTermClient::notOurReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    const QByteArray req = request();
    QByteArray otherKind = replyTo(req, 400);
    otherKind.replace(5, 2, "HK");
    QByteArray otherTid = replyTo(req, 400);
    // The last digit of the terminal id, '0' in the request; a comparison that stopped one byte
    // early would miss it.
    otherTid[23] = '1';
    QTest::newRow("other kind") << otherKind;
    QTest::newRow("other terminal id") << otherTid;
    QTest::newRow("too short to echo") << replyTo(req, 23);
    // Sent as a frame of length 0: a complete reply without content, so the result is NotOurReply
    // and not ClosedWithoutReply.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("answer to a cash request") << replyTo(request("HK"), 400);
}

void TestCardTermClient::notOurReply()
{
    QFETCH(QByteArray, reply);
    OneShotService service([&](const QByteArray&) { return QList<QByteArray>{cardterm::frame(reply)}; });
    char buffer[cardterm::kReplyBufferSize];
    // Sends the same default request the rows were made from, so the client sees no difference but
    // the one each row is about.
    QCOMPARE(approve(service.port(), request(), buffer), int(cardterm::NotOurReply));
    QVERIFY(allZero(buffer));
}

void TestCardTermClient::noAnswer_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<int>("result");
    // 404 bytes: four of length and 400 of reply. The first 200 of them therefore carry 196 bytes
    // of the reply.
    const QByteArray whole = cardterm::frame(replyTo(request(), 400));
    // With no pieces the service still reads the request, then closes the connection.
    QTest::newRow("closed at once") << QList<QByteArray>() << int(cardterm::ClosedWithoutReply);
    QTest::newRow("half a length") << QList<QByteArray>{whole.left(2)} << int(cardterm::ClosedWithoutReply);
    QTest::newRow("half a reply") << QList<QByteArray>{whole.left(200)} << int(cardterm::ClosedWithoutReply);
    // One byte more than the longest reply accepted in replyIsCopiedWithItsLength().
    QTest::newRow("1025 bytes") << QList<QByteArray>{cardterm::frame(replyTo(request(), 1025))}
                                << int(cardterm::MalformedReply);
    // Nothing follows the length, so the client has to refuse it on the number alone; if it waited
    // for the content it would report ClosedWithoutReply.
    QTest::newRow("length says 4 GiB") << QList<QByteArray>{QByteArray("\xff\xff\xff\xff")}
                                       << int(cardterm::MalformedReply);
}

void TestCardTermClient::noAnswer()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(int, result);
    OneShotService service([&](const QByteArray&) { return pieces; });
    char buffer[cardterm::kReplyBufferSize];
    QCOMPARE(approve(service.port(), request(), buffer), result);
    QVERIFY(allZero(buffer));
}

void TestCardTermClient::hangingServiceTimesOut()
{
    OneShotService service(nullptr, true);
    char buffer[cardterm::kReplyBufferSize];
    // The service keeps the connection open for up to ten seconds, far beyond these 200 ms, so the
    // client's own limit ends the call and not a close from the other side.
    QCOMPARE(approve(service.port(), request(), buffer, 200), int(cardterm::ReplyTimeout));
    QVERIFY(allZero(buffer));
}

void TestCardTermClient::nothingListening()
{
    const int port = testports::quietPort();
    // quietPort() gives 0 when it finds no port, and calling with 0 would yield BadCall instead of
    // the result tested here.
    QVERIFY(port > 0);
    char buffer[cardterm::kReplyBufferSize];
    QCOMPARE(approve(port, request(), buffer), int(cardterm::NoService));
    QVERIFY(allZero(buffer));
}

void TestCardTermClient::badCalls()
{
    char buffer[cardterm::kReplyBufferSize];
    const QByteArray req = request();
    // Refused before any connection: something listening changes nothing
    // (a call that got through would wait for a reply in vain).
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    const int port = listener.serverPort();
    // Keeps the test short should a call get through: the listener accepts the connection but
    // never answers.
    const int wait = 500;
    // Each call has one bad argument and is otherwise valid, so BadCall can be put down to that
    // argument. The 23 is one byte short of the 24 a reply must echo; 0 and 65536 lie just outside
    // the TCP ports.
    QCOMPARE(cardterm::KSCATApproval(nullptr, "127.0.0.1", port, req.constData(), 456, 0, wait), int(cardterm::BadCall));
    QCOMPARE(cardterm::KSCATApproval(buffer, "127.0.0.1", port, nullptr, 456, 0, wait), int(cardterm::BadCall));
    QCOMPARE(cardterm::KSCATApproval(buffer, "127.0.0.1", port, req.constData(), 23, 0, wait), int(cardterm::BadCall));
    QCOMPARE(cardterm::KSCATApproval(buffer, "127.0.0.1", 0, req.constData(), 456, 0, wait), int(cardterm::BadCall));
    QCOMPARE(cardterm::KSCATApproval(buffer, "127.0.0.1", 65536, req.constData(), 456, 0, wait), int(cardterm::BadCall));
    QCOMPARE(cardterm::KSCATApproval(buffer, "localhost", port, req.constData(), 456, 0, wait), int(cardterm::BadCall));
    QCOMPARE(cardterm::KSCATApproval(buffer, nullptr, port, req.constData(), 456, 0, wait), int(cardterm::BadCall));
    QVERIFY(allZero(buffer));
}

void TestCardTermClient::loopbackOnly_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("127.0.0.1") << QByteArray("127.0.0.1") << true;
    // The whole 127 block is loopback, not just its first address.
    QTest::newRow("127.1.2.3") << QByteArray("127.1.2.3") << true;
    QTest::newRow("::1") << QByteArray("::1") << true;
    QTest::newRow("private") << QByteArray("10.0.0.1") << false;
    QTest::newRow("public") << QByteArray("8.8.8.8") << false;
    QTest::newRow("any") << QByteArray("0.0.0.0") << false;
    QTest::newRow("name") << QByteArray("localhost") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    // The text must be an address from start to end; a valid beginning is not enough.
    QTest::newRow("junk") << QByteArray("127.0.0.1x") << false;
}

void TestCardTermClient::loopbackOnly()
{
    QFETCH(QByteArray, address);
    QFETCH(bool, allowed);
    QCOMPARE(cardterm::isLoopbackAddress(address.constData()), allowed);
}

void TestCardTermClient::frames()
{
    // Two whole frames and half a length in one buffer: each takeFrame() removes the frame it
    // returns, so the next call starts at the following one. The explicit size 2 is needed because
    // a C string would end at its first zero byte.
    QByteArray stream = cardterm::frame("abc") + cardterm::frame(QByteArray()) + QByteArray("\x00\x00", 2);
    QByteArray payload;
    QCOMPARE(cardterm::takeFrame(stream, 10, &payload), cardterm::FrameState::Complete);
    QCOMPARE(payload, QByteArray("abc"));
    QCOMPARE(cardterm::takeFrame(stream, 10, &payload), cardterm::FrameState::Complete);
    QCOMPARE(payload, QByteArray());
    QCOMPARE(cardterm::takeFrame(stream, 10, &payload), cardterm::FrameState::NeedMore);
    // Just the four length bytes, announcing 11 against a limit of 10: TooLong has to come before
    // any content arrives.
    QByteArray big = cardterm::frame(QByteArray(11, 'x')).left(4);
    QCOMPARE(cardterm::takeFrame(big, 10, &payload), cardterm::FrameState::TooLong);
}

// Before the service starts: every descriptor above 2 is closed on exec
// (the process keeps using it); the standard ones are left as they are.
void TestCardTermClient::startedProgramsGetNoneOfOurDescriptors()
{
    int ends[2];
    QVERIFY(::pipe(ends) == 0);
    // Noted before the call for comparison afterwards. A standard descriptor that is closed gives
    // -1 both times and still compares equal.
    const int standard[3] = {::fcntl(0, F_GETFD), ::fcntl(1, F_GETFD), ::fcntl(2, F_GETFD)};
    // pipe() leaves the flag unset. Checking that first shows that the flag found below was set by
    // keepDescriptorsFromChildren().
    QCOMPARE(::fcntl(ends[1], F_GETFD) & FD_CLOEXEC, 0);
    cardterm::keepDescriptorsFromChildren();
    for (int fd : ends)
        QCOMPARE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    for (int fd = 0; fd < 3; ++fd)
        QCOMPARE(::fcntl(fd, F_GETFD), standard[fd]);
    QCOMPARE(::write(ends[1], "x", 1), ssize_t(1));   // still ours to use
    char c = 0;
    QCOMPARE(::read(ends[0], &c, 1), ssize_t(1));
    ::close(ends[0]);
    ::close(ends[1]);
}

// Runs the tests on a QCoreApplication, so no display is needed. The .moc include belongs to it
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCardTermClient)
#include "tst_cardterm_client.moc"
