#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

namespace sysinfo {

// The program's version, "major.minor.patch.tweak" from the build; empty
// when the build set no version.
QString versionText();

// The address the workstation is known by: the first IPv4 address of the
// host name that is not loopback (Debian maps the name to 127.0.1.1), else
// the first of the network interfaces that are up, else empty.
QString localIPv4();

// The program's folder with one trailing '/'.
QString exePath();

// A Windows file version (two 32-bit words) as "a.b.c.d".
QString formatVersion(quint32 ms, quint32 ls);

// The version text from the build's four parts as the preprocessor spelled
// them ("" for a part the build left empty); missing minor parts count as 0.
QString versionTextFrom(const char* major, const char* minor, const char* patch, const char* tweak);

} // namespace sysinfo

// The choice localIPv4() makes, over given address lists.
QString pickLocalIPv4(const QList<QHostAddress>& hostAddrs, const QList<QHostAddress>& ifaceAddrs);
