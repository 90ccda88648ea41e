/*
 * Tests SerialPort without hardware: it is opened on the slave end of a pseudo-terminal or wrapped
 * round an injected QBuffer, and the bytes are collected from its dataReceived signal. The COM
 * number test instead writes PORT and DEVICE settings to a temporary ini file and compares the
 * device path made from them. Received bytes are compared joined, so a test does not depend on how
 * they are split over signals.
 */
#include "IniFile.h"
#include "SerialPort.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// A pseudo-terminal pair: the wrapper opens the slave like a serial device,
// the test writes to the master as the reader would.
class Pty
{
public:
    Pty()
    {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        // The slave can be opened only after grantpt() and unlockpt(); a failure on the way leaves
        // m_slave empty, which is what ok() tests.
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        if (const char* name = ptsname(m_master))
            m_slave = QString::fromLocal8Bit(name);
    }
    ~Pty()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    bool ok() const { return !m_slave.isEmpty(); }
    QString slave() const { return m_slave; }
    bool write(const QByteArray& bytes) const
    {
        // A short write and an error (-1) both differ from the full size, so both return false.
        return ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

private:
    int m_master = -1;
    QString m_slave;
};

// Everything the spy has seen, joined.
QByteArray received(const QSignalSpy& spy)
{
    QByteArray all;
    for (const QList<QVariant>& args : spy)
        all += args.at(0).toByteArray();
    return all;
}

} // namespace

class TestSerialPort : public QObject
{
    Q_OBJECT
private slots:
    void readsWhatTheOtherEndWrites();
    void missingDeviceDoesNotOpen();
    void comNumberMapsToDevice_data();
    void comNumberMapsToDevice();
    void injectedDeviceIsRead();
};

void TestSerialPort::readsWhatTheOtherEndWrites()
{
    // Declared before the ports and so destroyed after them: closing the master hangs up the
    // slave.
    Pty pty;
    QVERIFY2(pty.ok(), "no pseudo-terminal");
    SerialPort port;
    QVERIFY2(port.open(pty.slave(), 19200), qPrintable(port.errorString()));
    QVERIFY(port.isOpen());
    QSignalSpy spy(&port, &SerialPort::dataReceived);

    QVERIFY(pty.write("E0040100"));
    QVERIFY(pty.write("12"));
    QTRY_COMPARE(received(spy), QByteArray("E004010012"));

    port.close();
    QVERIFY(!port.isOpen());
    // The device is free again for the next opener.
    SerialPort again;
    QVERIFY2(again.open(pty.slave(), 19200), qPrintable(again.errorString()));
}

void TestSerialPort::missingDeviceDoesNotOpen()
{
    QTemporaryDir dir;
    SerialPort port;
    QSignalSpy spy(&port, &SerialPort::dataReceived);
    QVERIFY(!port.open(dir.path() + QStringLiteral("/ttyNone7"), 19200));
    QVERIFY(!port.isOpen());
    QVERIFY(!port.errorString().isEmpty());
    // An empty path is what deviceForComPort() gives for a COM number below 1, so open() has to
    // refuse it.
    QVERIFY(!port.open(QString(), 19200));
    port.close(); // harmless when nothing is open
}

void TestSerialPort::comNumberMapsToDevice_data()
{
    QTest::addColumn<QString>("setting"); // "-" = no DEVICE key
    QTest::addColumn<int>("com");
    QTest::addColumn<QString>("device");
    QTest::newRow("default COM1") << "-" << 1 << "/dev/ttyS0";
    QTest::newRow("default COM7") << "-" << 7 << "/dev/ttyS6";
    QTest::newRow("empty value is the default") << "" << 2 << "/dev/ttyS1";
    QTest::newRow("zero-based pattern") << "/dev/ttyUSB%2" << 1 << "/dev/ttyUSB0";
    QTest::newRow("COM number pattern") << "/dev/rfid%1" << 3 << "/dev/rfid3";
    // %1 becomes the COM number and %2 that number less one, so COM10 gives p10-9.
    QTest::newRow("both") << "/dev/p%1-%2" << 10 << "/dev/p10-9";
    QTest::newRow("fixed device") << "/dev/ttyACM0" << 5 << "/dev/ttyACM0";
    QTest::newRow("no port") << "-" << 0 << "";
    QTest::newRow("negative") << "/dev/rfid%1" << -1 << "";
}

void TestSerialPort::comNumberMapsToDevice()
{
    QFETCH(QString, setting);
    QFETCH(int, com);
    QFETCH(QString, device);
    QTemporaryDir dir;
    IniFile ini(dir.path() + QStringLiteral("/golf.ini"));
    QVERIFY(ini.writeInteger(QStringLiteral("RF15693"), QStringLiteral("PORT"), com));
    // "-" leaves the key out altogether, while "" writes it with an empty value; both must end in
    // the ttyS default.
    if (setting != QStringLiteral("-"))
        QVERIFY(ini.writeString(QStringLiteral("RF15693"), QStringLiteral("DEVICE"), setting));
    ini.reload();
    QCOMPARE(SerialPort::deviceForComPort(com, ini), device);
}

void TestSerialPort::injectedDeviceIsRead()
{
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::ReadWrite));
    SerialPort port(&buffer);
    QVERIFY(port.open(QStringLiteral("ignored"), 19200));
    QSignalSpy spy(&port, &SerialPort::dataReceived);
    buffer.write("ABCDE");
    // QBuffer has one position for reading and writing, so after the write it stands at 5 with
    // nothing left to read. Its readyRead is sent later from the event loop, so going back to 0
    // here is in time.
    buffer.seek(0);
    QTRY_COMPARE(received(spy), QByteArray("ABCDE"));
    port.close();
    QVERIFY(!port.isOpen());
}

QTEST_MAIN(TestSerialPort)
#include "tst_serialport.moc"
