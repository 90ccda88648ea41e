/*
 * Pins down how IniFile reads and edits an INI file, mostly by writing known bytes to disk, making
 * an IniFile on them and comparing what it returns or what the file then holds. Edits are checked
 * on the raw bytes, so a change to a comment, a blank line or the order of lines shows up as well.
 * Tests run in a fresh temporary folder and share one sample text. An IniFile loads its content
 * when it is made, so the bytes have to be on disk before that.
 */
#include "Cp949.h"
#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The file is closed when f goes out of scope, so the bytes are complete before an IniFile opens
// it. A failed check returns from this helper alone: the test is marked as failed, but the caller
// runs on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file that can't be opened gives the same empty result as an empty one, so compare with
// non-empty bytes when the file has to exist.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// The lines as CP949 with "\r\n" after each.
QByteArray ini(const QStringList& lines)
{
    // join() puts line ends between the lines only, so the last one gets its own: "[A]" and "x=1"
    // become "[A]\r\nx=1\r\n".
    return cp949::fromUnicode(lines.join(u"\r\n"_qs) + u"\r\n"_qs);
}

// Tests address these lines by index (3, 5, 10 and 14), so adding or removing a line means
// adjusting them. The second [main] differs from the first in case only, which makes it a repeated
// section.
const QStringList sample = {
    u"; written by hand"_qs,
    u"stray=before any section"_qs,
    u"[MAIN]"_qs,
    u"PROGRAM_COUNT=10"_qs,
    u"Empty="_qs,
    u"  Spaced   =  value with blanks  "_qs,
    u"Quoted=\"  padded  \""_qs,
    u"Single='x'"_qs,
    u"Half=\"open"_qs,
    u"Title=골프 관리"_qs,
    u"no equals sign"_qs,
    u";PROGRAM_COUNT=55"_qs,
    u""_qs,
    u"[ Other ]"_qs,
    u"Key=other"_qs,
    u"[main]"_qs,
    u"PROGRAM_COUNT=99"_qs,
    u"Later=only in the second copy"_qs,
};

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each row of a data table, so no row
    // sees a file left by another.
    void init();

    void readString_data();
    void readString();
    void readAcceptsBareLineFeeds();
    void missingFile();
    void readInteger_data();
    void readInteger();
    void listsSectionsAndKeys();

    void replaceKeepsEverythingElse();
    void newKeyGoesAfterLastKeyOfItsSection();
    void newKeyInEmptySection();
    void newSectionGoesToTheEnd();
    void writeCreatesMissingFile();
    void koreanValueIsCp949OnDisk();
    void writeSeesOtherWriters();
    void writeIntegerReadsBack();
    void eraseSection();
    void deleteKey();
    void refusedWritesChangeNothing_data();
    void refusedWritesChangeNothing();
    void failedSaveLeavesObjectAsBefore();

private:
    QString path() const { return m_dir->filePath(u"Golf.ini"_qs); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIniFile::init()
{
    // Assigning a new folder destroys the previous object, which removes the old folder with its
    // files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestIniFile::readString_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("def");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("present");

    QTest::newRow("plain") << "MAIN" << "PROGRAM_COUNT" << "d" << "10" << true;
    QTest::newRow("names in other case") << "Main" << "program_count" << "d" << "10" << true;
    // The key is there with nothing after "=", so the default must not step in; hasKey tells the
    // two cases apart.
    QTest::newRow("empty value is not the default") << "MAIN" << "Empty" << "d" << "" << true;
    QTest::newRow("blanks trimmed") << "MAIN" << "spaced" << "d" << "value with blanks" << true;
    // Blanks outside the quotes go, those inside stay. Quoting is thus the way to keep blanks at
    // the edges of a value.
    QTest::newRow("double quotes dropped") << "MAIN" << "Quoted" << "d" << "  padded  " << true;
    QTest::newRow("single quotes dropped") << "MAIN" << "Single" << "d" << "x" << true;
    QTest::newRow("unmatched quote kept") << "MAIN" << "Half" << "d" << "\"open" << true;
    QTest::newRow("korean") << "MAIN" << "Title" << "d" << u"골프 관리"_qs << true;
    QTest::newRow("missing key") << "MAIN" << "Nope" << "d" << "d" << false;
    // A null QString compares equal to an empty one, so this row accepts either.
    QTest::newRow("missing key, no default") << "MAIN" << "Nope" << QString() << "" << false;
    QTest::newRow("missing section") << "NOPE" << "PROGRAM_COUNT" << "d" << "d" << false;
    QTest::newRow("comment is no key") << "MAIN" << ";PROGRAM_COUNT" << "d" << "d" << false;
    QTest::newRow("line without = is no key") << "MAIN" << "no equals sign" << "d" << "d" << false;
    QTest::newRow("section name trimmed") << "other" << "key" << "d" << "other" << true;
    QTest::newRow("first of two same sections") << "MAIN" << "PROGRAM_COUNT" << "d" << "10" << true;
    // The key stands only under the second [main], and a lookup stops at the first section of that
    // name.
    QTest::newRow("second copy of a section unread") << "MAIN" << "Later" << "d" << "d" << false;
    // An empty section name doesn't reach the lines above the first header.
    QTest::newRow("key before any section") << "" << "stray" << "d" << "d" << false;
}

void TestIniFile::readString()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, def);
    QFETCH(QString, expected);
    QFETCH(bool, present);
    writeBytes(path(), ini(sample));
    const IniFile f(path());
    QCOMPARE(f.readString(section, key, def), expected);
    QCOMPARE(f.hasKey(section, key), present);
}

void TestIniFile::readAcceptsBareLineFeeds()
{
    writeBytes(path(), "[RF15693]\nPORT=3\n\n[A]\nB= x \n");
    const IniFile f(path());
    QCOMPARE(f.readInteger(u"RF15693"_qs, u"PORT"_qs, 0), 3);
    QCOMPARE(f.readString(u"A"_qs, u"B"_qs), u"x"_qs);
}

void TestIniFile::missingFile()
{
    const IniFile f(path());
    QVERIFY(!f.exists());
    QCOMPARE(f.readString(u"MAIN"_qs, u"PROGRAM_COUNT"_qs, u"10"_qs), u"10"_qs);
    QCOMPARE(f.readInteger(u"MAIN"_qs, u"PROGRAM_COUNT"_qs, 10), 10);
    QVERIFY(!f.hasSection(u"MAIN"_qs));
    QVERIFY(f.sections().isEmpty());
}

void TestIniFile::readInteger_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << "10" << 10;
    QTest::newRow("blanks around") << "  42  " << 42;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("minus") << "-5" << -5;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("hex 0x") << "0x1F" << 31;
    QTest::newRow("hex 0X lower digits") << "0X1f" << 31;
    QTest::newRow("hex $") << "$10" << 16;
    // Hex digits are taken as a 32-bit pattern: all bits set is -1 in an int. One more digit, as
    // in the hex overflow row, no longer fits and gives the default.
    QTest::newRow("hex full pattern") << "0xFFFFFFFF" << -1;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Written as a subtraction because 2147483648 doesn't fit an int, so a plain -2147483648 would
    // have a wider type than the column.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("overflow") << "2147483648" << 77;
    QTest::newRow("hex overflow") << "0x100000000" << 77;
    QTest::newRow("empty") << "" << 77;
    QTest::newRow("text") << "abc" << 77;
    QTest::newRow("trailing text") << "12abc" << 77;
    QTest::newRow("inner blank") << "1 2" << 77;
    QTest::newRow("two signs") << "--1" << 77;
    QTest::newRow("bare 0x") << "0x" << 77;
    QTest::newRow("decimal point") << "1.5" << 77;
    QTest::newRow("full-width digits") << u"１２"_qs << 77;
    // The quotes are dropped before the number is parsed, as they are for readString.
    QTest::newRow("quoted") << "\"8\"" << 8;
}

void TestIniFile::readInteger()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    writeBytes(path(), ini({u"[S]"_qs, u"K="_qs + value}));
    const IniFile f(path());
    // 77 is the result of no valid row, so getting it proves that the default was used. The
    // lower-case names also run the case-insensitive lookup.
    QCOMPARE(f.readInteger(u"s"_qs, u"k"_qs, 77), expected);
}

void TestIniFile::listsSectionsAndKeys()
{
    writeBytes(path(), ini(sample));
    const IniFile f(path());
    // The repeated [main] isn't listed again, and a section keeps the spelling of its first
    // header, without the inner blanks.
    QCOMPARE(f.sections(), QStringList({u"MAIN"_qs, u"Other"_qs}));
    // Keys come in file order from the first [MAIN] alone: "Later" is absent, and so are the
    // comment and the line without "=".
    QCOMPARE(f.keys(u"main"_qs),
             QStringList({u"PROGRAM_COUNT"_qs, u"Empty"_qs, u"Spaced"_qs, u"Quoted"_qs, u"Single"_qs, u"Half"_qs,
                          u"Title"_qs}));
    QVERIFY(f.keys(u"nope"_qs).isEmpty());
    QVERIFY(f.hasSection(u"OTHER"_qs));
}

void TestIniFile::replaceKeepsEverythingElse()
{
    writeBytes(path(), ini(sample));
    IniFile f(path());
    QVERIFY(f.writeString(u"main"_qs, u"program_count"_qs, u"12"_qs));
    QStringList expected = sample;
    expected[3] = u"PROGRAM_COUNT=12"_qs; // the file's spelling of the name stays
    QCOMPARE(readBytes(path()), ini(expected));
    QCOMPARE(f.readInteger(u"MAIN"_qs, u"PROGRAM_COUNT"_qs, 0), 12);

    // The line is rebuilt from name and value, so the blanks around both disappear while the other
    // lines keep their bytes.
    QVERIFY(f.writeString(u"MAIN"_qs, u"Spaced"_qs, u"new"_qs));
    expected[5] = u"Spaced=new"_qs;
    QCOMPARE(readBytes(path()), ini(expected));
}

void TestIniFile::newKeyGoesAfterLastKeyOfItsSection()
{
    writeBytes(path(), ini(sample));
    IniFile f(path());
    QVERIFY(f.writeString(u"MAIN"_qs, u"RF_PORT"_qs, u"3"_qs));
    QStringList expected = sample;
    expected.insert(10, u"RF_PORT=3"_qs); // after "Title=…", before the line without "=" and the comment
    QCOMPARE(readBytes(path()), ini(expected));
    // A new object reads the file again, so this doesn't depend on what f holds in memory.
    QCOMPARE(IniFile(path()).readString(u"MAIN"_qs, u"RF_PORT"_qs), u"3"_qs);
}

void TestIniFile::newKeyInEmptySection()
{
    writeBytes(path(), ini({u"[A]"_qs, u"; nothing yet"_qs, u"[B]"_qs, u"x=1"_qs}));
    IniFile f(path());
    QVERIFY(f.writeString(u"A"_qs, u"k"_qs, u"v"_qs));
    // With no key to follow, the new one goes right below the header, above the comment.
    QCOMPARE(readBytes(path()), ini({u"[A]"_qs, u"k=v"_qs, u"; nothing yet"_qs, u"[B]"_qs, u"x=1"_qs}));
}

void TestIniFile::newSectionGoesToTheEnd()
{
    writeBytes(path(), ini({u"[A]"_qs, u"x=1"_qs}));
    IniFile f(path());
    QVERIFY(f.writeString(u"RF15693"_qs, u"PORT"_qs, u"0"_qs));
    // A blank line is put between the old content and the new header. A new file gets none, as
    // writeCreatesMissingFile shows.
    QCOMPARE(readBytes(path()), ini({u"[A]"_qs, u"x=1"_qs, u""_qs, u"[RF15693]"_qs, u"PORT=0"_qs}));
    QVERIFY(f.hasSection(u"rf15693"_qs));
}

void TestIniFile::writeCreatesMissingFile()
{
    IniFile f(path());
    QVERIFY(!f.exists());
    QVERIFY(f.writeString(u"MAIN"_qs, u"PROGRAM_COUNT"_qs, u"10"_qs));
    QVERIFY(f.exists());
    QCOMPARE(readBytes(path()), QByteArray("[MAIN]\r\nPROGRAM_COUNT=10\r\n"));
}

void TestIniFile::koreanValueIsCp949OnDisk()
{
    IniFile f(path());
    QVERIFY(f.writeString(u"골프"_qs, u"이름"_qs, u"골프 관리"_qs));
    // The three pieces are the header line "[골프]" with its line end, the name with "=" (3d), and
    // the value with its line end.
    QCOMPARE(readBytes(path()), QByteArray::fromHex("5bb0f1c7c15d0d0a") + QByteArray::fromHex("c0ccb8a73d")
                                    + QByteArray::fromHex("b0f1c7c120b0fcb8ae0d0a"));
    const IniFile again(path());
    QCOMPARE(again.readString(u"골프"_qs, u"이름"_qs), u"골프 관리"_qs);
}

void TestIniFile::writeSeesOtherWriters()
{
    IniFile a(path());
    // Both objects are made before anything is written, so b starts out knowing nothing of a's
    // key.
    IniFile b(path());
    QVERIFY(a.writeString(u"S"_qs, u"one"_qs, u"1"_qs));
    // This write has to start from the file as it is now; saving what b loaded at first would wipe
    // out "one".
    QVERIFY(b.writeString(u"S"_qs, u"two"_qs, u"2"_qs));
    const IniFile c(path());
    QCOMPARE(c.readString(u"S"_qs, u"one"_qs), u"1"_qs);
    QCOMPARE(c.readString(u"S"_qs, u"two"_qs), u"2"_qs);

    // Reads use what was loaded until reload().
    QVERIFY(!a.hasKey(u"S"_qs, u"two"_qs));
    a.reload();
    QVERIFY(a.hasKey(u"S"_qs, u"two"_qs));
}

void TestIniFile::writeIntegerReadsBack()
{
    IniFile f(path());
    QVERIFY(f.writeInteger(u"S"_qs, u"n"_qs, -2147483647 - 1));
    // The smallest int has no positive counterpart, so code that parses the digits first and
    // negates afterwards would overflow here.
    QCOMPARE(IniFile(path()).readInteger(u"S"_qs, u"N"_qs, 0), -2147483647 - 1);
}

void TestIniFile::eraseSection()
{
    writeBytes(path(), ini(sample));
    IniFile f(path());
    QVERIFY(f.eraseSection(u"main"_qs));
    // Both copies of the section go, with the comment and the blank line inside them. What stays
    // is the text above the first header and [ Other ].
    QCOMPARE(readBytes(path()), ini({sample[0], sample[1], u"[ Other ]"_qs, u"Key=other"_qs}));
    QVERIFY(!f.hasSection(u"MAIN"_qs));
    // Erasing what isn't there counts as success, since the wanted state already holds; deleteKey
    // follows the same rule.
    QVERIFY(f.eraseSection(u"never there"_qs));
}

void TestIniFile::deleteKey()
{
    writeBytes(path(), ini(sample));
    IniFile f(path());
    QVERIFY(f.deleteKey(u"OTHER"_qs, u"KEY"_qs));
    QStringList expected = sample;
    // Index 14 is "Key=other". Its header stays, so the section still exists without any key.
    expected.removeAt(14);
    QCOMPARE(readBytes(path()), ini(expected));
    QVERIFY(f.hasSection(u"Other"_qs));
    QVERIFY(!f.hasKey(u"Other"_qs, u"Key"_qs));
    QVERIFY(f.deleteKey(u"Other"_qs, u"Key"_qs));
}

void TestIniFile::refusedWritesChangeNothing_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("empty section") << "" << "k" << "v";
    // The name is blank once trimmed, so it counts as empty.
    QTest::newRow("empty key") << "S" << " " << "v";
    // Written out, this would be "a=b=v" and would read back as key "a" with the value "b=v".
    QTest::newRow("= in key") << "S" << "a=b" << "v";
    QTest::newRow("] in section") << "S]" << "k" << "v";
    // The line would read back as a comment, so the value could never be found again.
    QTest::newRow("key looks like a comment") << "S" << ";k" << "v";
    // The text after the break would become a line of its own in the file.
    QTest::newRow("line break in value") << "S" << "k" << "a\r\nb";
    QTest::newRow("line break in key") << "S" << "k\nx" << "v";
}

void TestIniFile::refusedWritesChangeNothing()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    // Most rows aim at S and k or close to it, and the old value differs from "v", so a write that
    // slipped through would change the bytes.
    const QByteArray before = ini({u"[S]"_qs, u"k=old"_qs});
    writeBytes(path(), before);
    IniFile f(path());
    QVERIFY(!f.writeString(section, key, value));
    QCOMPARE(readBytes(path()), before);
}

void TestIniFile::failedSaveLeavesObjectAsBefore()
{
    // The parent folder doesn't exist, so the file can't be created and the save must fail.
    IniFile f(m_dir->filePath(u"no such folder/Golf.ini"_qs));
    QVERIFY(!f.writeString(u"S"_qs, u"k"_qs, u"v"_qs));
    QVERIFY(!f.exists());
    // The new key must not stay in memory after the failed save, or reads would report a value
    // that isn't on disk.
    QVERIFY(!f.hasKey(u"S"_qs, u"k"_qs));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
