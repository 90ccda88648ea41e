#pragma once
// A loopback port on which nobody listens, for tests that call a service
// that is not there or start one on a port of their choosing.
//
// It lies below the kernel's ephemeral range: a port let go inside that
// range can be handed at once to a service another test starts on port 0,
// and a call meant for nobody would then reach (and use up) that service.

#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>

namespace testports {

inline int ephemeralLow()
{
    QFile f(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (f.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const int low = QString::fromLatin1(f.readAll()).simplified().section(u' ', 0, 0).toInt(&ok);
        if (ok && low > 2048)
            return low;
    }
    return 32768;
}

inline int quietPort()
{
    const int high = ephemeralLow();
    const int low = qMax(1024, high - 12000);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = low + int(QRandomGenerator::global()->bounded(high - low));
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, quint16(port)))
            return port;   // free now; nothing in the suite binds below the ephemeral range by chance
    }
    return 0;
}

}  // namespace testports
