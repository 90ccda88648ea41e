/*
 * Supplies the program's version text, the workstation's IPv4 address and the program's folder.
 * The first two are split into a part that gathers input and a part that decides from its
 * arguments alone: versionText() hands the build's macros to versionTextFrom(), and localIPv4()
 * hands two address lists to pickLocalIPv4(). No state is kept, so every call works the answer out
 * again.
 */
#include "SysInfo.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkInterface>

// Unset or empty parts stringify to "" (the build may give "GOLF_VERSION_PATCH=").
#define GOLF_STR_(x) #x
// The extra step expands the argument first; using # directly would give the text
// "GOLF_VERSION_MAJOR" instead of its value.
#define GOLF_STR(x) GOLF_STR_(x)
#ifdef GOLF_VERSION_MAJOR
#define GOLF_VERSION_MAJOR_TEXT GOLF_STR(GOLF_VERSION_MAJOR)
#else
#define GOLF_VERSION_MAJOR_TEXT ""
#endif
#ifdef GOLF_VERSION_MINOR
#define GOLF_VERSION_MINOR_TEXT GOLF_STR(GOLF_VERSION_MINOR)
#else
#define GOLF_VERSION_MINOR_TEXT ""
#endif
#ifdef GOLF_VERSION_PATCH
#define GOLF_VERSION_PATCH_TEXT GOLF_STR(GOLF_VERSION_PATCH)
#else
#define GOLF_VERSION_PATCH_TEXT ""
#endif
#ifdef GOLF_VERSION_TWEAK
#define GOLF_VERSION_TWEAK_TEXT GOLF_STR(GOLF_VERSION_TWEAK)
#else
#define GOLF_VERSION_TWEAK_TEXT ""
#endif

namespace {

bool usable(const QHostAddress& a)
{
    return a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && a != QHostAddress(QHostAddress::AnyIPv4);
}

QString firstUsable(const QList<QHostAddress>& addrs)
{
    for (const QHostAddress& a : addrs) {
        if (usable(a))
            return a.toString();
    }
    return QString();
}

} // namespace

QString pickLocalIPv4(const QList<QHostAddress>& hostAddrs, const QList<QHostAddress>& ifaceAddrs)
{
    const QString fromHost = firstUsable(hostAddrs);
    return fromHost.isEmpty() ? firstUsable(ifaceAddrs) : fromHost;
}

namespace sysinfo {

QString formatVersion(quint32 ms, quint32 ls)
{
    return QStringLiteral("%1.%2.%3.%4").arg(ms >> 16).arg(ms & 0xFFFF).arg(ls >> 16).arg(ls & 0xFFFF);
}

QString versionTextFrom(const char* major, const char* minor, const char* patch, const char* tweak)
{
    // A blank part is a valid 0. Text that is no decimal number, or one above 65535, clears ok,
    // because it would not fit its 16-bit half.
    auto part = [](const char* text, bool* ok) -> quint32 {
        const QByteArray t = QByteArray(text ? text : "").trimmed();
        if (t.isEmpty()) {
            *ok = true;
            return 0;
        }
        const uint v = t.toUInt(ok);
        *ok = *ok && v <= 0xFFFF;
        return v;
    };
    // The major part alone decides whether there is a version: a blank one gives empty text even
    // when the others are set.
    if (!major || QByteArray(major).trimmed().isEmpty())
        return QString();
    bool ok[4];
    const quint32 a = part(major, &ok[0]);
    const quint32 b = part(minor, &ok[1]);
    const quint32 c = part(patch, &ok[2]);
    const quint32 d = part(tweak, &ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]))
        return QString();
    return formatVersion((a << 16) | b, (c << 16) | d);
}

QString versionText()
{
    return versionTextFrom(GOLF_VERSION_MAJOR_TEXT, GOLF_VERSION_MINOR_TEXT, GOLF_VERSION_PATCH_TEXT,
                           GOLF_VERSION_TWEAK_TEXT);
}

QString localIPv4()
{
    // Blocks the calling thread until the lookup ends; a failed one gives an empty list, leaving
    // the choice to the interfaces.
    const QList<QHostAddress> host = QHostInfo::fromName(QHostInfo::localHostName()).addresses();
    QList<QHostAddress> iface;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& ni : interfaces) {
        const auto flags = ni.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : ni.addressEntries())
            iface.append(e.ip());
    }
    return pickLocalIPv4(host, iface);
}

QString exePath()
{
    QString dir = QCoreApplication::applicationDirPath();
    // For the root folder "/" this leaves empty text, and the slash added below restores it.
    while (dir.endsWith(u'/'))
        dir.chop(1);
    return dir + u'/';
}

} // namespace sysinfo
