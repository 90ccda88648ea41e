/*
 * Tests a key and value store kept in a UTF-8 text file with one "key=value" line per entry. The
 * tests write through RegistryStore, then check the file's bytes or open a second store on the
 * same path, so both memory and disk are covered. init() gives each test a new folder, so no
 * entries carry over from one test to the next.
 */
#include "RegistryStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened reads as empty, so a comparison with expected content then fails.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestRegistryStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void missingFileIsEmpty();
    void setAndReadBack();
    void keysIgnoreCase();
    void valueMayHoldEqualsAndBlanks();
    void remove();
    void refused_data();
    void refused();
    void failedSaveChangesNothing();

private:
    QString path() const { return m_dir->filePath(u"registry.txt"_qs); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRegistryStore::init()
{
    // Qt Test calls init() before each test function and data row. Replacing the pointer also
    // deletes the previous folder from disk.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestRegistryStore::missingFileIsEmpty()
{
    const RegistryStore r(path());
    QVERIFY(!r.hasKey(u"x"_qs));
    QVERIFY(r.value(u"x"_qs).isNull());
}

void TestRegistryStore::setAndReadBack()
{
    const QString key = u"CLSID\\{1A2B}\\InprocServer32"_qs;
    {
        RegistryStore r(path());
        QVERIFY(r.setValue(key, u"KiccDSC.ocx"_qs));
        QVERIFY(r.setValue(u"사업장"_qs, u"골프장"_qs));
    }
    // Expects the file in the order the keys were set, with a line break after the last entry too.
    QCOMPARE(readBytes(path()), (key + u"=KiccDSC.ocx\n사업장=골프장\n"_qs).toUtf8());
    const RegistryStore again(path());
    QCOMPARE(again.value(key), u"KiccDSC.ocx"_qs);
    QCOMPARE(again.value(u"사업장"_qs), u"골프장"_qs);
}

void TestRegistryStore::keysIgnoreCase()
{
    RegistryStore r(path());
    QVERIFY(r.setValue(u"Software\\Noru"_qs, u"1"_qs));
    QVERIFY(r.setValue(u"SOFTWARE\\NORU"_qs, u"2"_qs));
    QVERIFY(r.hasKey(u"software\\noru"_qs));
    QCOMPARE(r.value(u"software\\noru"_qs), u"2"_qs);
    // One entry, under the first spelling.
    QCOMPARE(readBytes(path()), QByteArray("Software\\Noru=2\n"));
}

void TestRegistryStore::valueMayHoldEqualsAndBlanks()
{
    {
        RegistryStore r(path());
        // The line becomes "k= a=b ": the first "=" ends the key, and the rest is the value,
        // blanks included.
        QVERIFY(r.setValue(u"k"_qs, u" a=b "_qs));
        QVERIFY(r.setValue(u"empty"_qs, QString()));
    }
    const RegistryStore r(path());
    QCOMPARE(r.value(u"k"_qs), u" a=b "_qs);
    // QCOMPARE treats null and empty strings as equal, so hasKey() is what proves the entry was
    // kept.
    QVERIFY(r.hasKey(u"empty"_qs));
    QCOMPARE(r.value(u"empty"_qs), QString(u""_qs));
}

void TestRegistryStore::remove()
{
    RegistryStore r(path());
    QVERIFY(r.setValue(u"a"_qs, u"1"_qs));
    QVERIFY(r.setValue(u"b"_qs, u"2"_qs));
    QVERIFY(r.remove(u"A"_qs));
    QVERIFY(!r.hasKey(u"a"_qs));
    QCOMPARE(readBytes(path()), QByteArray("b=2\n"));
    // Removing an absent key counts as success.
    QVERIFY(r.remove(u"never there"_qs));
}

void TestRegistryStore::refused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("empty key") << "" << "v";
    QTest::newRow("= in key") << "a=b" << "v";
    QTest::newRow("line break in key") << "a\nb" << "v";
    QTest::newRow("line break in value") << "k" << "a\r\nb";
}

void TestRegistryStore::refused()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    RegistryStore r(path());
    QVERIFY(r.setValue(u"keep"_qs, u"1"_qs));
    QVERIFY(!r.setValue(key, value));
    QCOMPARE(readBytes(path()), QByteArray("keep=1\n"));
}

void TestRegistryStore::failedSaveChangesNothing()
{
    // The folder "missing" is never made, so the save fails; the new key must then not stay in
    // memory either.
    RegistryStore r(m_dir->filePath(u"missing/registry.txt"_qs));
    QVERIFY(!r.setValue(u"k"_qs, u"v"_qs));
    QVERIFY(!r.hasKey(u"k"_qs));
}

QTEST_GUILESS_MAIN(TestRegistryStore)
#include "tst_registrystore.moc"
