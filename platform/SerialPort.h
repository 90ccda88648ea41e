#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class IniFile;
class QIODevice;
class QSerialPort;

// A serial port read on the user-interface thread: every chunk of bytes that
// arrives is handed out by dataReceived() as it came (a reader's telegram may
// arrive in several chunks; gathering them is the receiver's business).
//
// The settings name Windows ports ("COM3"); deviceForComPort() turns such a
// number into the device of this machine.
class SerialPort : public QObject
{
    Q_OBJECT
public:
    explicit SerialPort(QObject* parent = nullptr);
    // Reads from a device given by the caller instead of a serial port (a
    // test double or a pipe); the device is not owned. open() opens it for
    // reading when it is not open yet and ignores the name and speed.
    explicit SerialPort(QIODevice* device, QObject* parent = nullptr);
    ~SerialPort() override;

    // deviceName is a path ("/dev/ttyS0") or a name under /dev ("ttyS0").
    // 8 data bits, no parity, one stop bit, no flow control. False when the
    // device can't be opened or configured; errorString() tells why.
    bool open(const QString& deviceName, qint32 baud);
    void close();
    bool isOpen() const;
    QString errorString() const;
    QString deviceName() const { return m_deviceName; }

    // The device of port "COM<comNumber>", from key "DEVICE" of section
    // "RF15693" in the given settings file (the program's own, which also
    // holds the reader's PORT). The value is a pattern:
    //   "%1" is replaced by the COM number, "%2" by the COM number - 1;
    //   a value without either names one fixed device.
    // Missing or empty key: "/dev/ttyS%2", so COM1 -> /dev/ttyS0,
    // COM7 -> /dev/ttyS6. Examples: "/dev/ttyUSB%2" (COM1 -> /dev/ttyUSB0),
    // "/dev/rfid%1" (COM3 -> /dev/rfid3), "/dev/ttyACM0".
    // Empty for a number below 1.
    static QString deviceForComPort(int comNumber, const IniFile& settings);
    static QString deviceForComPort(int comNumber, const QString& pattern);
    static const char* const DefaultDevicePattern; // "/dev/ttyS%2"

signals:
    void dataReceived(const QByteArray& data);

private:
    void readAvailable();

    QSerialPort* m_port = nullptr;
    QPointer<QIODevice> m_injected;
    bool m_injectedOpen = false;
    QString m_deviceName;
    QString m_error;
};
