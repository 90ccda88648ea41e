/*
 * Passes incoming bytes on from one of two sources: a QSerialPort created in open(), or a device
 * injected through the constructor, which takes precedence in each method. Either way readyRead
 * leads to readAvailable(), which emits what has arrived. close() deletes the created port but
 * only disconnects the injected device, which stays open for its owner.
 */
#include "SerialPort.h"

#include "IniFile.h"

#include <QSerialPort>

const char* const SerialPort::DefaultDevicePattern = "/dev/ttyS%2";

SerialPort::SerialPort(QObject* parent)
    : QObject(parent)
{
}

SerialPort::SerialPort(QIODevice* device, QObject* parent)
    : QObject(parent)
    , m_injected(device)
{
}

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::open(const QString& deviceName, qint32 baud)
{
    // Without this a second open() would connect an injected device twice, and each chunk would be
    // handled by two calls.
    close();
    m_error.clear();
    m_deviceName = deviceName;

    if (m_injected) {
        if (!m_injected->isOpen() && !m_injected->open(QIODevice::ReadOnly)) {
            m_error = m_injected->errorString();
            return false;
        }
        connect(m_injected, &QIODevice::readyRead, this, &SerialPort::readAvailable);
        // Kept apart from the device's own state, since the device may be open before open() and
        // remains open after close().
        m_injectedOpen = true;
        return true;
    }

    if (deviceName.isEmpty()) {
        m_error = QStringLiteral("no device");
        return false;
    }
    auto* port = new QSerialPort(this);
    // QSerialPort takes a plain name as one under /dev and a path as it is.
    port->setPortName(deviceName);
    if (!port->open(QIODevice::ReadWrite)) {
        m_error = port->errorString();
        delete port;
        return false;
    }
    // Set after opening: before it QSerialPort only remembers the values and
    // a device that rejects them would still count as open.
    if (!port->setBaudRate(baud) || !port->setDataBits(QSerialPort::Data8) || !port->setParity(QSerialPort::NoParity)
        || !port->setStopBits(QSerialPort::OneStop) || !port->setFlowControl(QSerialPort::NoFlowControl)) {
        // Copied before the port is deleted, since the text comes from it.
        m_error = port->errorString();
        port->close();
        delete port;
        return false;
    }
    // Stored only once every setting was accepted, so a non-null m_port is a configured port.
    m_port = port;
    connect(m_port, &QSerialPort::readyRead, this, &SerialPort::readAvailable);
    return true;
}

void SerialPort::close()
{
    if (m_injected) {
        disconnect(m_injected, nullptr, this, nullptr);
        m_injectedOpen = false;
        return;
    }
    if (!m_port)
        return;
    disconnect(m_port, nullptr, this, nullptr);
    m_port->close();
    delete m_port;
    m_port = nullptr;
}

bool SerialPort::isOpen() const
{
    if (m_injected)
        return m_injectedOpen && m_injected->isOpen();
    return m_port && m_port->isOpen();
}

QString SerialPort::errorString() const
{
    return m_error;
}

void SerialPort::readAvailable()
{
    QIODevice* dev = m_injected ? static_cast<QIODevice*>(m_injected.data()) : m_port;
    if (!dev)
        return;
    const QByteArray data = dev->readAll();
    // readAll() may find nothing left; receivers then get no empty chunk.
    if (!data.isEmpty())
        emit dataReceived(data);
}

QString SerialPort::deviceForComPort(int comNumber, const QString& pattern)
{
    if (comNumber < 1)
        return QString();
    // A pattern may hold both placeholders: "/dev/r%1-%2" with COM 3 gives "/dev/r3-2".
    QString device = pattern.isEmpty() ? QString::fromLatin1(DefaultDevicePattern) : pattern;
    // Plain replacement: QString::arg would number the placeholders it finds
    // from the lowest up, so "/dev/ttyS%2".arg(a, b) would put a into %2.
    device.replace(QStringLiteral("%1"), QString::number(comNumber));
    device.replace(QStringLiteral("%2"), QString::number(comNumber - 1));
    return device;
}

QString SerialPort::deviceForComPort(int comNumber, const IniFile& settings)
{
    // An empty text from the settings selects the default pattern in the other overload.
    return deviceForComPort(comNumber, settings.readString(QStringLiteral("RF15693"), QStringLiteral("DEVICE")));
}
