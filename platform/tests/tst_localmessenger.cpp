/*
 * Exercises LocalMessenger over real local sockets, with sender and receiver in the same process.
 * A typical test listens on a class name, attaches a QSignalSpy to messageReceived, sends, and
 * then lets the event loop run until the message arrives. The spy has to exist before anything is
 * sent. Other tests bypass send() and write raw bytes, to check how frames are put together from
 * pieces and how broken ones are turned down.
 */
#include "LocalMessenger.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A name of our own per test run, so parallel runs don't meet.
QString testClass(const char* what)
{
    return u"GolfTest_"_qs + QLatin1String(what) + u'_' + QString::number(QCoreApplication::applicationPid());
}

// Writes raw bytes as a badly behaved sender would, in pieces.
void sendRaw(const QString& windowClass, const QList<QByteArray>& pieces)
{
    QLocalSocket s;
    // Connects to the name a listener on this class uses, but skips send(), so the bytes needn't
    // form a valid frame.
    s.connectToServer(LocalMessenger::channelName(windowClass));
    QVERIFY(s.waitForConnected(1000));
    for (const QByteArray& p : pieces) {
        s.write(p);
        // Waiting pushes the piece out before the next is queued; otherwise the pieces could leave
        // as a single write.
        QVERIFY(s.waitForBytesWritten(1000));
        QCoreApplication::processEvents(); // let the receiver see a partial frame
    }
    s.disconnectFromServer();
}

// Where QLocalServer puts the socket of a plain name.
QString socketPath(const QString& name)
{
    // Listening for a moment is how the full path is learned from Qt.
    QLocalServer probe;
    if (!probe.listen(name))
        return QString();
    const QString path = probe.fullServerName();
    // Closing also removes the socket file, so the caller can bind to the path itself.
    probe.close();
    return path;
}

// Builds a length or count field as it stands in a frame, highest byte first: 3 becomes 00 00 00
// 03.
QByteArray u32(quint32 v)
{
    QByteArray b(4, Qt::Uninitialized);
    qToBigEndian(v, b.data());
    return b;
}

} // namespace

class TestLocalMessenger : public QObject
{
    Q_OBJECT
private slots:
    void channelNameHasUid();
    void suffixSeparatesRuns();
    void sendAndReceive();
    void sendWithoutListenerFails();
    void secondListenerRefused();
    void staleSocketTakenOver();
    void frameRoundTrip_data();
    void frameRoundTrip();
    void partialWrites();
    void twoFramesOneConnection();
    void garbage_data();
    void garbage();
    void closeStopsListening();
};

void TestLocalMessenger::channelNameHasUid()
{
    // The suffix is shared by the whole process, so it is saved here and put back for the tests
    // that follow.
    const QString suffix = LocalMessenger::testSuffix();
    const QString uid = QString::number(getuid());
    // The program's own names: no suffix.
    LocalMessenger::setTestSuffix(QString());
    QCOMPARE(LocalMessenger::channelName(u"TfrmH0Main"_qs), u"TfrmH0Main-"_qs + uid);
    QCOMPARE(LocalMessenger::channelName(u"TfrmTrellis"_qs), u"TfrmTrellis-"_qs + uid);
    LocalMessenger::setTestSuffix(u"b1.platform.x"_qs);
    QCOMPARE(LocalMessenger::channelName(u"TfrmH0Main"_qs), u"TfrmH0Main-"_qs + uid + u"-b1.platform.x"_qs);
    LocalMessenger::setTestSuffix(suffix);
    // The suffix the process starts with comes from this environment variable; if it is unset,
    // both sides are empty.
    QCOMPARE(LocalMessenger::testSuffix(), qEnvironmentVariable("GOLF_TEST_CHANNEL_SUFFIX"));
}

void TestLocalMessenger::suffixSeparatesRuns()
{
    // Two runs of one test at once: the same class, two suffixes.
    const QString suffix = LocalMessenger::testSuffix();
    const QString cls = u"TfrmH0Main"_qs;
    LocalMessenger::setTestSuffix(suffix + u"-runA"_qs);
    LocalMessenger a;
    QVERIFY(a.listen(cls));
    QSignalSpy toA(&a, &LocalMessenger::messageReceived);
    // The name is fixed when listen() is called, so the first listener keeps its channel while
    // this change applies to b and to the send below.
    LocalMessenger::setTestSuffix(suffix + u"-runB"_qs);
    LocalMessenger b;
    QVERIFY(b.listen(cls));
    QSignalSpy toB(&b, &LocalMessenger::messageReceived);
    QVERIFY(LocalMessenger::send(cls, 2));
    // The message has already gone to the second channel, so the suffix can be restored before
    // waiting for it.
    LocalMessenger::setTestSuffix(suffix);
    QVERIFY(toB.wait());
    QCOMPARE(toB.at(0).at(0).toInt(), 2);
    // The message reached b, and the first listener with the same class must have seen nothing.
    QVERIFY(toA.isEmpty());
}

void TestLocalMessenger::sendAndReceive()
{
    const QString cls = testClass("send");
    LocalMessenger m;
    QVERIFY(m.listen(cls));
    QVERIFY(m.isListening());
    QSignalSpy spy(&m, &LocalMessenger::messageReceived);
    QVERIFY(LocalMessenger::send(cls, 1324, {u"내장객 등록"_qs, u"HAA010"_qs}));
    // wait() returns true only if the signal comes while it waits, so this relies on send()
    // returning before the message is delivered.
    QVERIFY(spy.wait());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1324);
    QCOMPARE(spy.at(0).at(1).toStringList(), QStringList({u"내장객 등록"_qs, u"HAA010"_qs}));
}

void TestLocalMessenger::sendWithoutListenerFails()
{
    QVERIFY(!LocalMessenger::send(testClass("nobody"), 1, {}, 200));
}

void TestLocalMessenger::secondListenerRefused()
{
    const QString cls = testClass("twice");
    LocalMessenger first;
    QVERIFY(first.listen(cls));
    LocalMessenger second;
    // The name is in use by a live listener, so it must not be taken over, unlike the stale socket
    // below.
    QVERIFY(!second.listen(cls));
    QVERIFY(!second.isListening());
    // The first one still gets messages.
    QSignalSpy spy(&first, &LocalMessenger::messageReceived);
    QVERIFY(LocalMessenger::send(cls, 7));
    QVERIFY(spy.wait());
}

void TestLocalMessenger::staleSocketTakenOver()
{
    const QString cls = testClass("stale");
    const QString path = socketPath(LocalMessenger::channelName(cls));
    // What a crashed listener leaves: a bound socket file nobody serves.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // The strict comparison leaves room for the closing zero byte, which the zeroed struct already
    // provides.
    QVERIFY(size_t(native.size()) < sizeof addr.sun_path);
    memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    // Plain system calls are used because a QLocalServer would remove its file on closing; here
    // the file outlives the descriptor.
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    QVERIFY(QFile::exists(path));

    LocalMessenger m;
    // A file at the path isn't enough to refuse: nobody answers on it, so listen() has to replace
    // it.
    QVERIFY(m.listen(cls));
    QSignalSpy spy(&m, &LocalMessenger::messageReceived);
    QVERIFY(LocalMessenger::send(cls, 9));
    QVERIFY(spy.wait());
}

void TestLocalMessenger::frameRoundTrip_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("no texts") << 1124 << QStringList();
    QTest::newRow("korean") << 1324 << QStringList({u"골프 관리"_qs, u"HAA010"_qs});
    // Null and empty texts compare equal, so this checks the number and order of the texts but not
    // that null stays null.
    QTest::newRow("empty and null texts") << -1 << QStringList({QString(), u""_qs, u"x"_qs});
}

void TestLocalMessenger::frameRoundTrip()
{
    QFETCH(int, id);
    QFETCH(QStringList, texts);
    const QByteArray frame = LocalMessenger::encodeFrame(id, texts);
    // The first four bytes hold the length of what follows and don't count themselves.
    QCOMPARE(qFromBigEndian<quint32>(frame.constData()), quint32(frame.size() - 4));
    int gotId = 0;
    QStringList gotTexts;
    QVERIFY(LocalMessenger::decodePayload(frame.mid(4), &gotId, &gotTexts));
    QCOMPARE(gotId, id);
    QCOMPARE(gotTexts, texts);
}

void TestLocalMessenger::partialWrites()
{
    const QString cls = testClass("partial");
    LocalMessenger m;
    QVERIFY(m.listen(cls));
    QSignalSpy spy(&m, &LocalMessenger::messageReceived);
    const QByteArray frame = LocalMessenger::encodeFrame(5, {u"조각"_qs});
    // The first cut falls inside the four-byte length. The second piece completes it and brings 3
    // bytes of payload, so the receiver has to wait twice.
    sendRaw(cls, {frame.left(2), frame.mid(2, 5), frame.mid(7)});
    // sendRaw runs the event loop between pieces, so the message may already be here; a bare
    // wait() would then time out.
    QVERIFY(spy.count() == 1 || spy.wait());
    QCOMPARE(spy.at(0).at(0).toInt(), 5);
    QCOMPARE(spy.at(0).at(1).toStringList(), QStringList({u"조각"_qs}));
}

void TestLocalMessenger::twoFramesOneConnection()
{
    const QString cls = testClass("two");
    LocalMessenger m;
    QVERIFY(m.listen(cls));
    QSignalSpy spy(&m, &LocalMessenger::messageReceived);
    // Both frames arrive in one write, so the receiver must go on after the first instead of
    // waiting for more data.
    sendRaw(cls, {LocalMessenger::encodeFrame(1, {}) + LocalMessenger::encodeFrame(2, {u"b"_qs})});
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(spy.at(1).at(0).toInt(), 2);
}

void TestLocalMessenger::garbage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray oddString = u32(0) /*id*/ + u32(1) /*count*/ + u32(3) /*odd byte count*/ + "abc";
    // The payload ends after 8 bytes although the count announces billions of texts, so the count
    // can't be believed before reading.
    QByteArray hugeCount = u32(0) + u32(0xFFFFFFF0u);
    QByteArray longString = u32(0) + u32(1) + u32(1000) + "ab";
    // The old length prefix is cut off and a new one that includes the "x" is added below, so the
    // frame is whole and the fault lies in its payload.
    QByteArray trailing = LocalMessenger::encodeFrame(3, {}).mid(4) + "x";
    // Just one above the limit, and far fewer bytes follow than announced: the length alone must
    // be enough to reject it.
    QTest::newRow("oversized length") << u32(LocalMessenger::MaxPayload + 1) + QByteArray(16, 'x');
    QTest::newRow("all ones") << QByteArray(64, '\xff');
    // Three bytes can't even hold the four-byte id.
    QTest::newRow("payload too short") << u32(3) + "abc";
    QTest::newRow("odd string length") << u32(oddString.size()) + oddString;
    QTest::newRow("huge list count") << u32(hugeCount.size()) + hugeCount;
    QTest::newRow("string longer than frame") << u32(longString.size()) + longString;
    QTest::newRow("bytes after the list") << u32(trailing.size()) + trailing;
}

void TestLocalMessenger::garbage()
{
    QFETCH(QByteArray, bytes);
    const QString cls = testClass("garbage");
    LocalMessenger m;
    QVERIFY(m.listen(cls));
    QSignalSpy spy(&m, &LocalMessenger::messageReceived);
    sendRaw(cls, {bytes});
    // The bad sender is dropped; a good one is still served afterwards.
    QVERIFY(LocalMessenger::send(cls, 42));
    QVERIFY(spy.wait());
    // A count of exactly 1 shows that the broken bytes raised no signal of their own.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 42);
}

void TestLocalMessenger::closeStopsListening()
{
    const QString cls = testClass("close");
    LocalMessenger m;
    QVERIFY(m.listen(cls));
    m.close();
    QVERIFY(!m.isListening());
    QVERIFY(!LocalMessenger::send(cls, 1, {}, 200));
    // And the name is free again.
    LocalMessenger other;
    // close() has to give the name back, or this second listener would be refused.
    QVERIFY(other.listen(cls));
}

// A core application is enough: the sockets need its event loop but no display.
QTEST_GUILESS_MAIN(TestLocalMessenger)
#include "tst_localmessenger.moc"
