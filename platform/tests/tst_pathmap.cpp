/*
 * Checks how PathMap turns a Windows path into one below a root folder, and which paths it
 * refuses. map_data() fills the table, then Qt Test runs map() for each row with a PathMap built
 * from that row's root. A refused path and an empty one both compare equal to an empty string, so
 * the result alone does not tell them apart.
 */
#include "PathMap.h"

#include <QTest>

class TestPathMap : public QObject
{
    Q_OBJECT
private slots:
    void map_data();
    void map();
};

void TestPathMap::map_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<QString>("mapped");

    const QString root = u"/opt/golf/drives"_qs;
    QTest::newRow("card terminal folder") << root << "C:\\Kicc\\KiccDSC" << "/opt/golf/drives/C/Kicc/KiccDSC";
    QTest::newRow("drive letter upper case") << root << "c:\\Kicc" << "/opt/golf/drives/C/Kicc";
    QTest::newRow("forward slashes") << root << "D:/data/a.txt" << "/opt/golf/drives/D/data/a.txt";
    QTest::newRow("trailing separator kept") << root << "C:\\Kicc\\" << "/opt/golf/drives/C/Kicc/";
    QTest::newRow("drive root") << root << "C:\\" << "/opt/golf/drives/C/";
    QTest::newRow("doubled separators") << root << "C:\\\\Kicc\\\\x" << "/opt/golf/drives/C/Kicc/x";
    // A "." segment goes together with its separator, so no slash is left at the end here, unlike
    // "C:\Kicc\" above.
    QTest::newRow("dot segments dropped") << root << "C:\\.\\Kicc\\." << "/opt/golf/drives/C/Kicc";
    QTest::newRow("korean names") << root << u"C:\\골프\\설정.ini"_qs << u"/opt/golf/drives/C/골프/설정.ini"_qs;
    QTest::newRow("root with trailing slash") << u"/opt/golf/drives/"_qs << "C:\\a" << "/opt/golf/drives/C/a";
    // Two steps up from Kicc would climb above the drive's folder, so the whole path is refused
    // rather than cut short at the drive.
    QTest::newRow("dot dot refused") << root << "C:\\Kicc\\..\\..\\etc" << "";
    QTest::newRow("dot dot at the start refused") << root << "C:..\\x" << "";
    QTest::newRow("no drive refused") << root << "\\Kicc\\KiccDSC" << "";
    QTest::newRow("relative refused") << root << "Kicc\\KiccDSC" << "";
    QTest::newRow("unc refused") << root << "\\\\server\\share" << "";
    QTest::newRow("not a letter refused") << root << "1:\\x" << "";
    QTest::newRow("colon inside refused") << root << "C:\\a\\D:\\b" << "";
    QTest::newRow("empty") << root << "" << "";
}

void TestPathMap::map()
{
    QFETCH(QString, root);
    QFETCH(QString, windowsPath);
    QFETCH(QString, mapped);
    QCOMPARE(PathMap(root).map(windowsPath), mapped);
}

QTEST_GUILESS_MAIN(TestPathMap)
#include "tst_pathmap.moc"
