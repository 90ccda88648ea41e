/*
 * Checks how version numbers become text, how a local IPv4 address is chosen and how the program's
 * directory is written. A table test has two slots: the `_data` slot sets up columns and rows, and
 * Qt Test runs the slot of the same name once per row, so column names and types must match its
 * QFETCH calls. The address choice is tested on fixed lists, so its outcome does not depend on the
 * machine, while localIPv4IsUsable() and exePath() look at the real host.
 */
#include "SysInfo.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

class TestSysInfo : public QObject
{
    Q_OBJECT
private slots:
    void formatVersion_data();
    void formatVersion();
    void versionTextFrom_data();
    void versionTextFrom();
    void buildVersion();
    void pickLocalIPv4_data();
    void pickLocalIPv4();
    void localIPv4IsUsable();
    void exePath();
};

void TestSysInfo::formatVersion_data()
{
    QTest::addColumn<quint32>("ms");
    QTest::addColumn<quint32>("ls");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.0.0.1") << 0x00010000u << 0x00000001u << "1.0.0.1";
    // Each number holds two 16-bit parts, high word first: 0x0002000A gives 2 and 10, 0x00030004
    // gives 3 and 4.
    QTest::newRow("words in order") << 0x0002000Au << 0x00030004u << "2.10.3.4";
    QTest::newRow("zero") << 0u << 0u << "0.0.0.0";
    // Words with all bits set must come out as 65535; read as signed 16-bit values they would be
    // -1.
    QTest::newRow("largest") << 0xFFFFFFFFu << 0xFFFF0000u << "65535.65535.65535.0";
}

void TestSysInfo::formatVersion()
{
    QFETCH(quint32, ms);
    QFETCH(quint32, ls);
    QFETCH(QString, text);
    QCOMPARE(sysinfo::formatVersion(ms, ls), text);
}

void TestSysInfo::versionTextFrom_data()
{
    QTest::addColumn<QByteArray>("major");
    QTest::addColumn<QByteArray>("minor");
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<QByteArray>("tweak");
    QTest::addColumn<QString>("text");
    QTest::newRow("all four") << QByteArray("1") << QByteArray("0") << QByteArray("0") << QByteArray("1") << "1.0.0.1";
    // constData() of a null QByteArray points to an empty string, so this row passes four empty
    // texts, not null pointers.
    QTest::newRow("no version") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << "";
    // Missing parts count as 0 once a version is given at all, unlike the row above.
    QTest::newRow("major.minor only") << QByteArray("2") << QByteArray("5") << QByteArray() << QByteArray()
                                      << "2.5.0.0";
    // 70000 does not fit a 16-bit part (at most 65535); the result must be empty, not a wrapped
    // 4464.
    QTest::newRow("part too large") << QByteArray("70000") << QByteArray("0") << QByteArray("0") << QByteArray("0")
                                    << "";
    QTest::newRow("not a number") << QByteArray("x") << QByteArray("0") << QByteArray("0") << QByteArray("0") << "";
}

void TestSysInfo::versionTextFrom()
{
    QFETCH(QByteArray, major);
    QFETCH(QByteArray, minor);
    QFETCH(QByteArray, patch);
    QFETCH(QByteArray, tweak);
    QFETCH(QString, text);
    QCOMPARE(sysinfo::versionTextFrom(major.constData(), minor.constData(), patch.constData(), tweak.constData()),
             text);
}

void TestSysInfo::buildVersion()
{
    // The build gives the library the project's version.
    QVERIFY(QRegularExpression(u"^\\d+\\.\\d+\\.\\d+\\.\\d+$"_qs).match(sysinfo::versionText()).hasMatch());
}

void TestSysInfo::pickLocalIPv4_data()
{
    using L = QList<QHostAddress>;
    QTest::addColumn<L>("host");
    QTest::addColumn<L>("iface");
    QTest::addColumn<QString>("picked");

    const QHostAddress debianName(u"127.0.1.1"_qs);
    const QHostAddress lan(u"192.168.0.21"_qs);
    const QHostAddress lan2(u"10.1.2.3"_qs);
    const QHostAddress v6(u"fe80::1"_qs);
    const QHostAddress v6lo(QHostAddress::LocalHostIPv6);
    const QHostAddress lo(QHostAddress::LocalHost);

    // Both lists hold a usable address here, and the host name's list wins.
    QTest::newRow("host name first") << L{lan} << L{lan2} << "192.168.0.21";
    QTest::newRow("127.0.1.1 skipped") << L{debianName, lan} << L{lan2} << "192.168.0.21";
    QTest::newRow("ipv6 skipped") << L{v6, v6lo, lan} << L{} << "192.168.0.21";
    QTest::newRow("whole 127/8 is loopback") << L{QHostAddress(u"127.255.0.9"_qs)} << L{} << "";
    QTest::newRow("fallback to interfaces") << L{debianName} << L{lo, v6, lan2} << "10.1.2.3";
    QTest::newRow("first interface address") << L{} << L{lan2, lan} << "10.1.2.3";
    QTest::newRow("nothing usable") << L{debianName, v6} << L{lo, v6lo} << "";
    QTest::newRow("empty") << L{} << L{} << "";
}

void TestSysInfo::pickLocalIPv4()
{
    QFETCH(QList<QHostAddress>, host);
    QFETCH(QList<QHostAddress>, iface);
    QFETCH(QString, picked);
    // The `::` is needed: inside the class the plain name finds this slot, which takes no
    // arguments, and hides the free function.
    QCOMPARE(::pickLocalIPv4(host, iface), picked);
}

void TestSysInfo::localIPv4IsUsable()
{
    const QString ip = sysinfo::localIPv4();
    if (ip.isEmpty())
        return; // a machine without a network
    const QHostAddress a(ip);
    QCOMPARE(a.protocol(), QAbstractSocket::IPv4Protocol);
    QVERIFY(!a.isLoopback());
}

void TestSysInfo::exePath()
{
    const QString p = sysinfo::exePath();
    QCOMPARE(p, QCoreApplication::applicationDirPath() + u'/');
    QVERIFY(!p.endsWith(u"//"_qs));
}

// Runs the slots under a QCoreApplication, which applicationDirPath() needs, without a display.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSysInfo)
#include "tst_sysinfo.moc"
