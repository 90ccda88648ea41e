#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Messages between the program's processes on one machine (what a posted
// window message to another program's window did). One listener per window
// class and user; a sender connects, writes one frame and goes.
//
// Frame: quint32 payload length, then the payload as QDataStream (Qt 6.0
// format) of qint32 id and QStringList texts.
class LocalMessenger : public QObject
{
    Q_OBJECT
public:
    explicit LocalMessenger(QObject* parent = nullptr);
    ~LocalMessenger() override;

    // windowClass + "-" + uid: two users on one machine never meet. With a
    // test suffix, + "-" + suffix.
    static QString channelName(const QString& windowClass);
    // Tests only: added to every channel and single-instance lock name, so
    // two test runs at once (and the tests of one run) never reach each
    // other's windows nor a running program. Starts as the environment's
    // GOLF_TEST_CHANNEL_SUFFIX (the test build sets one per test and build
    // folder; child processes inherit it); empty for the program.
    static QString testSuffix();
    static void setTestSuffix(const QString& suffix);

    // False when another live listener has the name. A socket file left by a
    // crashed process is removed and taken over.
    bool listen(const QString& windowClass);
    void close();
    bool isListening() const;

    // False when nobody listens (then nobody is told; no message box).
    static bool send(const QString& windowClass, int id, const QStringList& texts = {}, int timeoutMs = 1000);

    // Frame building and parsing, public for the tests.
    static constexpr quint32 MaxPayload = 1024 * 1024;
    static QByteArray encodeFrame(int id, const QStringList& texts);
    static bool decodePayload(const QByteArray& payload, int* id, QStringList* texts);

signals:
    void messageReceived(int id, const QStringList& texts);

private:
    void onNewConnection();
    enum class DrainResult { Ok, Garbage, Gone };
    // Handles every complete frame of buf.
    DrainResult drain(QByteArray& buf);

    QLocalServer* m_server = nullptr;
};
