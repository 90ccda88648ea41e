// The golf settings file "Noru_H.ini" in the program folder.
#include "GolfIni.h"

#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Each test function creates its own TestRuntime before it touches the settings, because
// GolfIniPath() points into that runtime's folder.
class TestGolfIni : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void writeCreatesFileAndSection();
    void writeKeepsTheRest();
    void unwritableFileReportsFailure();
};

void TestGolfIni::read_data()
{
    QTest::addColumn<QByteArray>("content");   // empty: no file
    QTest::addColumn<QString>("expected");
    QTest::newRow("no file") << QByteArray() << "0";
    QTest::newRow("no section") << QByteArray("[OTHER]\r\nSIGNPADPORT=5\r\n") << "0";
    QTest::newRow("no key") << QByteArray("[PAD]\r\nBAUD=9600\r\n") << "0";
    // A key that is present but blank gives the empty string. The default "0" stands in only where
    // the file, the section or the key itself is absent, as in the three rows above.
    QTest::newRow("empty key") << QByteArray("[PAD]\r\nSIGNPADPORT=\r\n") << "";
    // Section and key are found in any letter case, and blanks round the value are dropped:
    // "signpadport = 3 " gives "3".
    QTest::newRow("value") << QByteArray("[pad]\r\nsignpadport = 3 \r\n") << "3";
}

void TestGolfIni::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    TestRuntime rt;
    if (!content.isEmpty())
        rt.writeFile(QStringLiteral("Noru_H.ini"), content);
    QCOMPARE(ReadGolfIni(QStringLiteral("PAD"), QStringLiteral("SIGNPADPORT"), QStringLiteral("0")), expected);
}

void TestGolfIni::writeCreatesFileAndSection()
{
    TestRuntime rt;
    QCOMPARE(GolfIniPath(), rt.folder() + QStringLiteral("Noru_H.ini"));
    QVERIFY(WriteGolfIni(QStringLiteral("PAD"), QStringLiteral("SIGNPADPORT"), QStringLiteral("0")));
    QFile f(GolfIniPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Compared byte for byte: the section line, then the key, each ended by CR LF, with no blank
    // line or byte order mark.
    QCOMPARE(f.readAll(), QByteArray("[PAD]\r\nSIGNPADPORT=0\r\n"));
}

void TestGolfIni::writeKeepsTheRest()
{
    TestRuntime rt;
    rt.writeFile(QStringLiteral("Noru_H.ini"), "; pad settings\r\n[OTHER]\r\nA=1\r\n[PAD]\r\nSIGNPADPORT=2\r\n");
    QVERIFY(WriteGolfIni(QStringLiteral("PAD"), QStringLiteral("SIGNPADPORT"), QStringLiteral("4")));
    QCOMPARE(ReadGolfIni(QStringLiteral("PAD"), QStringLiteral("SIGNPADPORT"), QStringLiteral("0")), QStringLiteral("4"));
    QCOMPARE(ReadGolfIni(QStringLiteral("OTHER"), QStringLiteral("A"), QString()), QStringLiteral("1"));
    QFile f(GolfIniPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The leading comment belongs to no section or key, so it survives only if the writer keeps
    // lines it does not interpret.
    QVERIFY(f.readAll().startsWith("; pad settings\r\n"));
}

void TestGolfIni::unwritableFileReportsFailure()
{
    TestRuntime rt;
    // A folder where the file should be: nothing can be saved there.
    QVERIFY(QDir().mkpath(GolfIniPath()));
    // Failure is told by the return value, not by an exception. The read after it cannot open a
    // folder either and falls back to the default.
    QVERIFY(!WriteGolfIni(QStringLiteral("PAD"), QStringLiteral("SIGNPADPORT"), QStringLiteral("0")));
    QCOMPARE(ReadGolfIni(QStringLiteral("PAD"), QStringLiteral("SIGNPADPORT"), QStringLiteral("0")), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestGolfIni)
#include "tst_golfini.moc"
