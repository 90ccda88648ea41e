/*
 * Checks the Excel export from a filled sheet down to the bytes on disk, along with the dialogs,
 * status texts and cursor that go with it. Tests build an ExcelSheet, queue the expected boxes and
 * their answers on a script, run ExportExcel or ExcelClick, then compare the returned path, the
 * script and the files left behind. Content is checked in three ways: against fixed bytes, with a
 * small strict parser kept here, and with an outside reader run as a separate process. Scope
 * objects swap in the scripted interaction and the file size limit, and put the earlier state back
 * even when a check leaves a test early.
 */
#include "BiffWriter.h"
#include "ExcelExport.h"
#include "support/ScriptedInteraction.h"
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// One record of a worksheet stream, read back.
struct Cell {
    // Defaults to 0, which is neither a text nor a number record type, so a cell that was never
    // filled in cannot pass a check on its kind.
    quint16 type = 0;
    quint16 row = 0;
    quint16 col = 0;
    // Raw bytes in the file's code page, not decoded, so tests can compare the exact encoding.
    // Stays empty for number records.
    QByteArray text;
    double number = 0;
};

// Assembles the word low byte first whatever the host's byte order: the bytes b5 03 give 0x03b5,
// which is 949.
quint16 wordAt(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// The cells between the beginning and end records; false when the stream is
// not exactly BOF, cells, EOF with consistent lengths.
bool parseSheet(const QByteArray& b, QList<Cell>* cells, QString* why)
{
    // Callers may reuse a list. On failure it keeps the cells read before the faulty record, so
    // the contents count only when the result is true.
    cells->clear();
    // Beginning of file, then the code page (949).
    const QByteArray bof = QByteArray::fromHex("090808000000100000000000" "42000200b503");
    // The 18 bytes are matched as one block, so a changed version field, code page or order of
    // these two records fails here.
    if (!b.startsWith(bof)) {
        *why = QStringLiteral("no beginning-of-file and code-page records");
        return false;
    }
    qsizetype at = bof.size();
    // Every record starts with a 4-byte header, type then body length. A tail too short for a
    // header ends the loop and is reported as a missing end record.
    while (at + 4 <= b.size()) {
        const quint16 type = wordAt(b, at);
        const quint16 len = wordAt(b, at + 2);
        at += 4;
        // The body has to fit before it is read. The position in the message is that of the body,
        // since the header has already been skipped.
        if (at + len > b.size()) {
            *why = QStringLiteral("record past the end at %1").arg(at);
            return false;
        }
        if (type == BiffWriter::Eof) {
            // Success needs the end record to close the stream exactly: one byte after it, or a
            // body inside it, makes the sheet invalid.
            if (len != 0 || at != b.size()) {
                *why = QStringLiteral("end record not last or not empty");
                return false;
            }
            return true;
        }
        // Text and number records share their first 6 body bytes: row, column and cell format, one
        // word each.
        Cell c;
        c.type = type;
        c.row = wordAt(b, at);
        c.col = wordAt(b, at + 2);
        if (wordAt(b, at + 4) != 0) {
            *why = QStringLiteral("cell format not 0");
            return false;
        }
        if (type == BiffWriter::Text) {
            const quint16 l = wordAt(b, at + 6);
            // The text length is stored on its own as well as in the record length, and the two
            // must agree. "Kim" takes 3 bytes after 8 bytes of fields, so its record length is 11
            // (0b 00).
            if (len != 8 + l) {
                *why = QStringLiteral("text length %1 in a record of %2").arg(l).arg(len);
                return false;
            }
            c.text = b.mid(at + 8, l);
        } else if (type == BiffWriter::Number) {
            // 6 bytes of position and format plus an 8-byte double.
            if (len != 14) {
                *why = QStringLiteral("number record of %1 bytes").arg(len);
                return false;
            }
            // The double is rebuilt as an integer first to settle the byte order, then copied bit
            // by bit, as a pointer cast could break alignment and aliasing rules. 00 00 00 00 00
            // c0 92 40 becomes 0x4092c00000000000, which is 1200.
            const quint64 bits = qFromLittleEndian<quint64>(b.constData() + at + 6);
            std::memcpy(&c.number, &bits, sizeof bits);
        } else {
            *why = QStringLiteral("unknown record 0x%1").arg(type, 4, 16, QLatin1Char('0'));
            return false;
        }
        cells->append(c);
        // Moves by the declared length, which the branches above have matched to the contents, so
        // the next header is read from the right place.
        at += len;
    }
    *why = QStringLiteral("no end-of-file record");
    return false;
}

// A file that cannot be opened reads as empty, the same as an empty file. Callers compare against
// contents that are not empty, so a missing file still fails the test.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces earlier contents. The file is flushed and closed when f goes out of scope, so it is
// complete on disk before a test starts the export.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The fields are listed in the opposite order to the columns, and each row follows the fields. An
// export that copied values by position instead of looking up the field name would swap name and
// amount and fail the byte comparison.
ExcelSheet smallSheet()
{
    ExcelSheet s;
    s.open = true;
    s.caption = QStringLiteral("골프");
    s.columns = {{QStringLiteral("NAME"), QStringLiteral("Name"), false},
                 {QStringLiteral("AMT"), QStringLiteral("Amt"), true}};
    s.fields = {QStringLiteral("AMT"), QStringLiteral("NAME")};
    // The second row has a null name in a left-aligned column, which covers the text record of
    // length 0.
    s.rows = {{QStringLiteral("1200"), QStringLiteral("Kim")}, {QStringLiteral("-5"), QString()}};
    return s;
}

// Records the status texts a screen would show.
struct StatusLog {
    QStringList texts;
    QList<int> cursors; // override cursor shape at each text, -1 for none
    // The returned function holds a pointer to this log, so the log must outlive every call of the
    // hook and must not be moved meanwhile.
    std::function<void(const QString&)> hook()
    {
        return [this](const QString& t) {
            texts.append(t);
            const QCursor* c = QGuiApplication::overrideCursor();
            cursors.append(c ? int(c->shape()) : -1);
        };
    }
};

// A script that also remembers the filter and the cursor each box saw.
class CursorScript : public ScriptedInteraction {
public:
    QStringList filters;
    QList<int> cursors;
    // Notes the filter and cursor before handing over to the base class, so they show the state at
    // the moment the box would open, not after it was answered.
    QString saveFileName(QWidget* parent, const QString& preset, const QString& filter) override
    {
        filters.append(filter);
        note();
        return ScriptedInteraction::saveFileName(parent, preset, filter);
    }
    bool yesNo(const QString& text) override
    {
        note();
        return ScriptedInteraction::yesNo(text);
    }
    void error(const QString& text) override
    {
        note();
        ScriptedInteraction::error(text);
    }

private:
    // Adds one entry per box in the order they appear, so a test can compare the list with the
    // expected sequence of boxes.
    void note()
    {
        const QCursor* c = QGuiApplication::overrideCursor();
        cursors.append(c ? int(c->shape()) : -1);
    }
};

// Installs a CursorScript for the length of a test and afterwards puts back the interaction that
// was there. Such scopes have to end in the reverse order of their creation, or an older
// interaction would be restored too early.
class CursorScope {
public:
    CursorScope()
    {
        auto s = std::make_unique<CursorScript>();
        // The raw pointer is taken before ownership moves to setInteraction. It only refers to the
        // script and is meant for use while this scope has it installed.
        m_script = s.get();
        m_previous = setInteraction(std::move(s));
    }
    ~CursorScope() { setInteraction(std::move(m_previous)); }
    CursorScript* operator->() { return m_script; }

private:
    CursorScript* m_script;
    std::unique_ptr<Interaction> m_previous;
};

// Writes past a few bytes fail with EFBIG while it lives: a disk filling up
// halfway, which permissions cannot imitate when the tests run as root.
class FileSizeLimit {
public:
    // The limit holds for the whole process, not just for the export, so the object should live
    // only around the call under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // By default SIGXFSZ ends the process. It must be ignored before the limit drops, so that
        // a write over the limit returns an error the export can handle.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = m_old;
        // Only the soft limit is lowered. The hard limit stays as it was, so an ordinary user may
        // raise the soft one again in the destructor.
        lim.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &lim) == 0;
    }
    // Undoes the constructor in reverse: the limit goes back first, so at no moment is the low
    // limit in force with the old signal handler.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A constructor can't report failure by a result, so tests check this first. Without the limit
    // the export would succeed and the test would fail for a misleading reason.
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

} // namespace

// Qt Test runs the private slots in declared order, and a slot with a matching _data slot once for
// each row. QVERIFY and QCOMPARE return from the function on failure, so cleanup that must happen
// belongs in destructors or before the first check that could fail.
class TestExcel : public QObject {
    Q_OBJECT
private slots:
    void smallExportByteForByte();
    void independentReaderFindsEveryText();
    void cellKinds_data();
    void cellKinds();
    void emptyResultHasCaptionAndTitles();
    void hiddenColumnsAndFieldLookup();
    void longTextCutAtCharacter();
    void notOpenAsksNothing();
    void dialogPresetAndFilter();
    void cancelledDialog();
    void extension_data();
    void extension();
    void declinedOverwriteKeepsFile();
    void acceptedOverwriteReplacesFile();
    void rowLimitRefused();
    void rowLimitLastAddressableRow();
    void missingFolderFails();
    void failedWriteKeepsExistingFile();
    void readOnlyTargetsFail_data();
    void readOnlyTargetsFail();
    void clickOffersToOpen_data();
    void clickOffersToOpen();
    void clickUnavailable();
    void clickCursorAfterFailure();
};

// Pins the whole layout: caption in row 0, row 1 left out, titles in row 2, data from row 3. The
// stream is 132 bytes, with cells written row by row, and a successful export sends no status
// text.
void TestExcel::smallExportByteForByte()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.xls"));
    StatusLog status;
    ScriptScope script;
    script->expectSaveFileName(path);

    QCOMPARE(ExportExcel(smallSheet(), {nullptr, QStringLiteral("HAS010"), status.hook()}), path);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(status.texts.isEmpty());

    const QByteArray expected = QByteArray::fromHex(
        "0908" "0800" "0000" "1000" "0000" "0000"                       // beginning of file
        "4200" "0200" "b503"                                            // code page 949
        "0402" "0c00" "0000" "0000" "0000" "0400" "b0f1c7c1"            // 0,0 "골프"
        "0402" "0c00" "0200" "0000" "0000" "0400" "4e616d65"            // 2,0 "Name"
        "0402" "0b00" "0200" "0100" "0000" "0300" "416d74"              // 2,1 "Amt"
        "0402" "0b00" "0300" "0000" "0000" "0300" "4b696d"              // 3,0 "Kim"
        "0302" "0e00" "0300" "0100" "0000" "00000000 00c09240"          // 3,1 1200
        "0402" "0800" "0400" "0000" "0000" "0000"                       // 4,0 ""
        "0302" "0e00" "0400" "0100" "0000" "00000000 000014c0"          // 4,1 -5
        "0a00" "0000");                                                 // end of file
    // Compared as spaced hex, so a failure message shows readable bytes instead of raw binary.
    QCOMPARE(readAll(path).toHex(' '), expected.toHex(' '));
}

void TestExcel::independentReaderFindsEveryText()
{
    // Hangul of the common set and of the extension only code page 949 has
    // ("똠", "뷁"), mixed with Latin, in every kind of cell the export writes.
    ExcelSheet s;
    s.open = true;
    s.caption = QStringLiteral("회원 내장 현황 (2024년)");
    s.columns = {{QStringLiteral("NAME"), QStringLiteral("성명"), false},
                 {QStringLiteral("COURSE"), QStringLiteral("코스/홀"), false},
                 {QStringLiteral("AMT"), QStringLiteral("금액"), true},
                 {QStringLiteral("MEMO"), QStringLiteral("비고"), false, true},
                 {QStringLiteral("FMT"), QStringLiteral("그린피"), true}};
    // The fields stand in the same order as the columns here, which is what lets the expected
    // values below be taken from the rows by column index.
    s.fields = {QStringLiteral("NAME"), QStringLiteral("COURSE"), QStringLiteral("AMT"),
                QStringLiteral("MEMO"), QStringLiteral("FMT")};
    s.rows = {{QStringLiteral("홍길동"), QStringLiteral("A코스 18홀"), QStringLiteral("150000"),
               QStringLiteral("똠방각하"), QStringLiteral("1,200")},
              {QStringLiteral("김뷁"), QStringLiteral("IN"), QStringLiteral("-5000"),
               QStringLiteral("예약 취소(우천)"), QStringLiteral("")},
              {QStringLiteral("Park"), QStringLiteral("서코스"), QStringLiteral("0"),
               QStringLiteral("없음 - N/A"), QStringLiteral("30,000원")}};

    // What a reader should find, cell by cell.
    QMap<QPair<int, int>, QVariant> expected;
    expected[{0, 0}] = s.caption;
    for (int c = 0; c < s.columns.size(); ++c)
        expected[{2, c}] = s.columns[c].title;
    // The split into numbers and text uses the exporter's own IsExcelNumber, so this test proves
    // positions, encoding and values, while cellKinds pins the rule itself. "150000" is expected
    // as a number and "1,200" as text; the empty right-aligned value is expected as the number 0.
    for (int r = 0; r < s.rows.size(); ++r) {
        for (int c = 0; c < s.columns.size(); ++c) {
            const QString t = s.rows[r][c];
            expected[{3 + r, c}] = IsExcelNumber(t, s.columns[c].rightAligned) ? QVariant(t.toDouble())
                                                                              : QVariant(t);
        }
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hangul.xls"));
    ScriptScope script;
    script->expectSaveFileName(path);
    QCOMPARE(ExportExcel(s, {}), path);
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    // xlrd (Debian python3-xlrd) for Debian's own interpreter; it is installed
    // with the build packages, so its absence is a failure, not a skip.
    const QString reader = qEnvironmentVariable("GOLF_SOURCE_DIR") + QStringLiteral("/framework/tests/read_xls.py");
    QVERIFY2(QFile::exists(reader), qPrintable(reader + QStringLiteral(" not found")));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {reader, path});
    // Gives the reader up to a minute. Its error output becomes the failure message if it exits
    // with another code than 0.
    QVERIFY2(p.waitForFinished(60000), qPrintable(p.errorString()));
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, err.constData());

    QJsonParseError jsonError;
    const QJsonObject out = QJsonDocument::fromJson(p.readAllStandardOutput(), &jsonError).object();
    QVERIFY2(jsonError.error == QJsonParseError::NoError, qPrintable(jsonError.errorString()));
    QCOMPARE(out.value(u"encoding").toString(), QStringLiteral("cp949"));

    QMap<QPair<int, int>, QVariant> found;
    for (const QJsonValue& v : out.value(u"cells").toArray()) {
        const QJsonArray cell = v.toArray();
        const QPair<int, int> at{cell[0].toInt(), cell[1].toInt()};
        const QString kind = cell[2].toString();
        // A map would silently keep only the last of two records for the same cell, so duplicates
        // have to be caught while filling it.
        QVERIFY2(!found.contains(at), "a cell read twice");
        if (kind == u"number")
            found[at] = cell[3].toDouble();
        else if (kind == u"text")
            found[at] = cell[3].toString();
        else
            QFAIL(qPrintable(QStringLiteral("cell %1,%2 of kind %3").arg(at.first).arg(at.second).arg(kind)));
    }
    // The empty text cells the export writes may read as no cell at all.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (it->typeId() == QMetaType::QString && it->toString().isEmpty() && !found.contains(it.key()))
            found[it.key()] = QString();
    }
    // Map keys come out sorted, so the order in which the reader lists cells does not matter. Both
    // a missing cell and an unexpected extra one fail here, before any value is compared.
    QCOMPARE(found.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant got = found.value(it.key());
        const QString where = QStringLiteral("cell %1,%2").arg(it.key().first).arg(it.key().second);
        // The kind is checked apart from the value, so a number stored as text is reported as a
        // wrong kind instead of as two values that look alike.
        QVERIFY2(got.typeId() == it->typeId(), qPrintable(where + QStringLiteral(": kind")));
        QVERIFY2(got == *it, qPrintable(where + QStringLiteral(": ") + got.toString() + QStringLiteral(" != ")
                                        + it->toString()));
    }
}

// Together the rows fix the rule for numbers: the column is right-aligned, and the text is empty
// or made of digits with at most a leading minus. Everything else stays text, so separators,
// decimals and padding are kept as typed, while "007" becomes 7 and loses its zeros.
void TestExcel::cellKinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("number");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("right digits") << "1200" << true << true << 1200.0 << QByteArray();
    QTest::newRow("right separators stay text") << "1,200" << true << false << 0.0 << QByteArray("1,200");
    QTest::newRow("left digits stay text") << "1200" << false << false << 0.0 << QByteArray("1200");
    QTest::newRow("right negative") << "-35000" << true << true << -35000.0 << QByteArray();
    QTest::newRow("right decimal stays text") << "12.5" << true << false << 0.0 << QByteArray("12.5");
    QTest::newRow("right empty is 0") << "" << true << true << 0.0 << QByteArray();
    QTest::newRow("left empty is empty text") << "" << false << false << 0.0 << QByteArray();
    QTest::newRow("minus inside stays text") << "12-3" << true << false << 0.0 << QByteArray("12-3");
    QTest::newRow("padded stays text") << " 12" << true << false << 0.0 << QByteArray(" 12");
    QTest::newRow("leading zeros lost") << "007" << true << true << 7.0 << QByteArray();
    QTest::newRow("hangul in code page 949") << "홍길동" << false << false << 0.0
                                             << QByteArray::fromHex("c8abb1e6b5bf");
    QTest::newRow("unmappable becomes ?") << "a\u20AAb" << false << false << 0.0 << QByteArray("a?b");
}

void TestExcel::cellKinds()
{
    QFETCH(QString, text);
    QFETCH(bool, right);
    QFETCH(bool, isNumber);
    QFETCH(double, number);
    QFETCH(QByteArray, bytes);

    // The caption is left unset, yet it still takes a cell. One column and one row therefore give
    // exactly three cells: caption, title, value.
    ExcelSheet s;
    s.open = true;
    s.columns = {{QStringLiteral("F"), QStringLiteral("T"), right}};
    s.fields = {QStringLiteral("F")};
    s.rows = {{text}};

    QList<Cell> cells;
    QString why;
    // Parses the worksheet bytes directly, so this test needs neither a script nor a file.
    QVERIFY2(parseSheet(ExcelWorksheet(s), &cells, &why), qPrintable(why));
    QCOMPARE(cells.size(), 3);
    const Cell& c = cells.last();
    QCOMPARE(c.row, quint16(3));
    QCOMPARE(c.col, quint16(0));
    if (isNumber) {
        QCOMPARE(c.type, quint16(BiffWriter::Number));
        QCOMPARE(c.number, number);
    } else {
        QCOMPARE(c.type, quint16(BiffWriter::Text));
        QCOMPARE(c.text, bytes);
    }
}

// An open sheet without rows is a valid export: the file holds a caption and titles, and no error
// or question appears. Only a sheet that is not open is turned away.
void TestExcel::emptyResultHasCaptionAndTitles()
{
    ExcelSheet s = smallSheet();
    s.rows.clear();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.xls"));
    ScriptScope script;
    script->expectSaveFileName(path);
    QCOMPARE(ExportExcel(s, {}), path);
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    QList<Cell> cells;
    QString why;
    QVERIFY2(parseSheet(readAll(path), &cells, &why), qPrintable(why));
    QCOMPARE(cells.size(), 3);
    QCOMPARE(cells[0].row, quint16(0));
    QCOMPARE(cells[0].text, QByteArray::fromHex("b0f1c7c1"));
    QCOMPARE(cells[1].row, quint16(2));
    QCOMPARE(cells[1].text, QByteArray("Name"));
    QCOMPARE(cells[2].row, quint16(2));
    QCOMPARE(cells[2].col, quint16(1));
    QCOMPARE(cells[2].text, QByteArray("Amt"));
}

void TestExcel::hiddenColumnsAndFieldLookup()
{
    ExcelSheet s;
    s.open = true;
    // Field names of the columns in another case than the dataset's, one
    // hidden column in the middle, one column with no dataset field.
    s.columns = {{QStringLiteral("code"), QStringLiteral("코드"), false},
                 {QStringLiteral("ROWID"), QStringLiteral("숨김"), true, true},
                 {QStringLiteral("NONE"), QStringLiteral("없음"), true}};
    s.fields = {QStringLiteral("CODE"), QStringLiteral("ROWID")};
    s.rows = {{QStringLiteral("A1"), QStringLiteral("17")}};

    QList<Cell> cells;
    QString why;
    QVERIFY2(parseSheet(ExcelWorksheet(s), &cells, &why), qPrintable(why));
    // One caption, three titles and three values. The hidden column is exported like the others,
    // so indexes 1 to 3 are titles and 4 to 6 are values.
    QCOMPARE(cells.size(), 1 + 3 + 3);
    QCOMPARE(cells[2].col, quint16(1));
    QCOMPARE(cells[2].text, QByteArray::fromHex("bcfbb1e8")); // "숨김"
    // The value is found although the column says "code" and the dataset "CODE", so the lookup
    // ignores case.
    QCOMPARE(cells[4].text, QByteArray("A1"));
    QCOMPARE(cells[5].type, quint16(BiffWriter::Number));
    QCOMPARE(cells[5].col, quint16(1));
    QCOMPARE(cells[5].number, 17.0);
    // A column without a dataset field gives an empty text cell even when right-aligned. That
    // differs from a field that exists but is empty, which becomes the number 0 in such a column.
    QCOMPARE(cells[6].type, quint16(BiffWriter::Text));
    QCOMPARE(cells[6].col, quint16(2));
    QCOMPARE(cells[6].text, QByteArray());
}

void TestExcel::longTextCutAtCharacter()
{
    // 2 bytes a character: the limit (odd) falls in the middle of one.
    BiffWriter w;
    w.begin();
    // 40000 characters make 80000 bytes in code page 949, more than the 16-bit length of a record
    // could hold.
    w.text(5, 1, QString(40000, QChar(0xAC00)));
    w.end();
    QList<Cell> cells;
    QString why;
    QVERIFY2(parseSheet(w.bytes(), &cells, &why), qPrintable(why));
    QCOMPARE(cells.size(), 1);
    // With an odd limit the last byte would be half a character, so it is dropped too. Had the
    // half been kept, the text would end in a1 b0 instead of b0 a1.
    QCOMPARE(cells[0].text.size(), BiffWriter::maxTextBytes - 1);
    QCOMPARE(cells[0].text.right(2), QByteArray::fromHex("b0a1")); // "가" whole
}

// A sheet that is not open is answered with a status text alone. The script expects nothing and
// its transcript stays empty, so neither the file dialog nor an error box came up.
void TestExcel::notOpenAsksNothing()
{
    ExcelSheet s = smallSheet();
    s.open = false;
    StatusLog status;
    ScriptScope script;
    QCOMPARE(ExportExcel(s, {nullptr, QStringLiteral("HAS010"), status.hook()}), QString());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->transcript().isEmpty());
    QCOMPARE(status.texts, QStringList{QStringLiteral("조회 결과가 없습니다. 조회를 먼저 하십시오.")});
}

// The screen name is what the dialog offers as file name. The status hook is empty here although
// cancelling reports a text, so the export also has to cope with a screen that has no hook.
void TestExcel::dialogPresetAndFilter()
{
    CursorScope script;
    script->expectSaveFileName(QString());
    ExportExcel(smallSheet(), {nullptr, QStringLiteral("HBS020"), {}});
    QCOMPARE(script->texts(QStringLiteral("save")), QStringList{QStringLiteral("HBS020")});
    QCOMPARE(script->filters, QStringList{QStringLiteral("Excel 파일 (*.xls)")});
    QCOMPARE(kExcelFilter, QStringLiteral("Excel 파일(*.xls)|*.xls"));
    // Filters are written as label and pattern pairs split by "|". The conversion drops a pattern
    // already repeated in the label, then adds it in Qt's form: "텍스트(*.txt)|*.txt" becomes "텍스트
    // (*.txt)", and pairs are joined with ";;".
    QCOMPARE(QtFileFilter(QStringLiteral("텍스트(*.txt)|*.txt|모든 파일|*.*")),
             QStringLiteral("텍스트 (*.txt);;모든 파일 (*.*)"));
}

// Cancelling is no error: the result is an empty path and the status text explains it, without an
// error box.
void TestExcel::cancelledDialog()
{
    StatusLog status;
    ScriptScope script;
    script->expectSaveFileName(QString());
    QCOMPARE(ExportExcel(smallSheet(), {nullptr, QStringLiteral("HAS010"), status.hook()}), QString());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(status.texts, QStringList{QStringLiteral("저장할 파일 이름을 지정하지 않았습니다.")});
}

// Only the part after the last dot of the file name is replaced, so "report.2024.txt" keeps
// "2024". An extension that is already xls in any case is left as typed, and a dot in a folder
// name does not count.
void TestExcel::extension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "report" << "report.xls";
    QTest::newRow("other extension") << "report.txt" << "report.xls";
    QTest::newRow("xlsx") << "report.xlsx" << "report.xls";
    QTest::newRow("trailing dot") << "report." << "report.xls";
    QTest::newRow("capitals kept") << "report.XLS" << "report.XLS";
    QTest::newRow("mixed case kept") << "report.Xls" << "report.Xls";
    QTest::newRow("dot in folder only") << "my.folder/report" << "my.folder/report.xls";
    QTest::newRow("two dots") << "report.2024.txt" << "report.2024.xls";
}

void TestExcel::extension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QTemporaryDir dir;
    // Made for every row, though only one uses it. The export does not create folders, so that row
    // would fail without it.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("my.folder")));
    ScriptScope script;
    script->expectSaveFileName(dir.filePath(chosen));
    QCOMPARE(ExportExcel(smallSheet(), {}), dir.filePath(written));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(QFile::exists(dir.filePath(written)));
    // Exactly one file in the target folder means nothing was also left under the name as chosen.
    QCOMPARE(QDir(QFileInfo(dir.filePath(written)).path()).entryList(QDir::Files).size(), 1);
}

// Declining gives an empty path and no status text, and leaves the old file untouched.
void TestExcel::declinedOverwriteKeepsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xls"));
    QVERIFY(writeFile(path, "old contents"));
    StatusLog status;
    ScriptScope script;
    // The question is about the name once ".xls" is added.
    script->expectSaveFileName(dir.filePath(QStringLiteral("report")));
    script->expectYesNo(QStringLiteral("이미 존재하는 파일입니다.\r새 내용으로 덮어쓸까요?"), false);
    QCOMPARE(ExportExcel(smallSheet(), {nullptr, QString(), status.hook()}), QString());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->transcript().size(), 2);
    QVERIFY(status.texts.isEmpty());
    QCOMPARE(readAll(path), QByteArray("old contents"));
    // Hidden files are listed too, so a leftover temporary file would be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestExcel::acceptedOverwriteReplacesFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xls"));
    // The old file is far longer than the 132 bytes of the new one, so an overwrite that failed to
    // cut the file would leave a tail of x and fail the comparison.
    QVERIFY(writeFile(path, QByteArray(5000, 'x')));
    ScriptScope script;
    script->expectSaveFileName(path);
    script->expectYesNo(kExcelOverwrite, true);
    QCOMPARE(ExportExcel(smallSheet(), {}), path);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(readAll(path), ExcelWorksheet(smallSheet()));
}

void TestExcel::rowLimitRefused()
{
    ExcelSheet s;
    s.open = true;
    s.columns = {{QStringLiteral("F"), QStringLiteral("T"), true}};
    s.fields = {QStringLiteral("F")};
    // One row over the limit, 65534 in all, the smallest sheet that must be refused.
    s.rows = QList<QStringList>(kExcelMaxRecords + 1, QStringList{QStringLiteral("1")});
    StatusLog status;
    ScriptScope script;
    script->expectError(kExcelTooMany);
    QCOMPARE(ExportExcel(s, {nullptr, QStringLiteral("HAS010"), status.hook()}), QString());
    // Refused before the file name is asked.
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->transcript().size(), 1);
    // The message carries the limit as fixed text. This fails if the constant's text no longer
    // names 65,533.
    QVERIFY(kExcelTooMany.contains(QStringLiteral("65,533")));
}

// Row numbers are 16 bits wide. Data starts at row 3, so record 65533 lands on 3 + 65533 - 1 =
// 65535, the highest row a cell can name; one more would wrap to 0.
void TestExcel::rowLimitLastAddressableRow()
{
    QCOMPARE(kExcelMaxRecords, 65533);
    ExcelSheet s;
    s.open = true;
    s.columns = {{QStringLiteral("F"), QStringLiteral("T"), true}};
    s.fields = {QStringLiteral("F")};
    for (int i = 0; i < kExcelMaxRecords; ++i)
        s.rows.append({QString::number(i)});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.xls"));
    ScriptScope script;
    script->expectSaveFileName(path);
    QCOMPARE(ExportExcel(s, {}), path);
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    QList<Cell> cells;
    QString why;
    QVERIFY2(parseSheet(readAll(path), &cells, &why), qPrintable(why));
    // Caption and a single title, then one cell for each record. The values count from 0, so the
    // last one is 65532.
    QCOMPARE(cells.size(), 2 + kExcelMaxRecords);
    QCOMPARE(cells.last().row, quint16(65535));
    QCOMPARE(cells.last().number, double(kExcelMaxRecords - 1));
}

// The target does not exist, so no overwrite question is expected, only the error box. The export
// must not create the folder on its own.
void TestExcel::missingFolderFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/report.xls"));
    StatusLog status;
    ScriptScope script;
    script->expectSaveFileName(path);
    script->expectError(QStringLiteral("Excel 파일로 저장할 수 없습니다."));
    QCOMPARE(ExportExcel(smallSheet(), {nullptr, QString(), status.hook()}), QString());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(status.texts.isEmpty());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

// The user has agreed to overwrite, yet a write that breaks off halfway must leave the old
// contents whole. So the new data must not go straight into the existing file.
void TestExcel::failedWriteKeepsExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xls"));
    const QByteArray old("old");
    QVERIFY(writeFile(path, old));
    ScriptScope script;
    script->expectSaveFileName(path);
    script->expectYesNo(kExcelOverwrite, true);
    script->expectError(kExcelWriteFailed);
    // The result is kept and checked only after the inner block, when the limit is lifted, so that
    // the test's own output is not cut short by it.
    QString result = QStringLiteral("unset");
    {
        // The worksheet (over 60 bytes) cannot be written whole.
        FileSizeLimit limit(20);
        QVERIFY(limit.ok());
        result = ExportExcel(smallSheet(), {});
    }
    QCOMPARE(result, QString());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(readAll(path), old);
    // No partial or temporary file, hidden or not, may stay behind after the failure.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.xls")});
}

// Write access to a folder is enough to replace a file in it by renaming, even if the file itself
// is read-only. The second row therefore checks that a read-only file is respected as well.
void TestExcel::readOnlyTargetsFail_data()
{
    QTest::addColumn<bool>("folderReadOnly");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("read-only file") << false;
}

void TestExcel::readOnlyTargetsFail()
{
    QFETCH(bool, folderReadOnly);
    if (geteuid() == 0)
        QSKIP("permissions do not bind the superuser");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xls"));
    QVERIFY(writeFile(path, "old"));
    const QString locked = folderReadOnly ? dir.path() : path;
    const auto before = QFile::permissions(locked);
    // Execute permission is kept because a folder without it cannot be entered, and the export
    // must still find the existing file to ask about it.
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    ScriptScope script;
    script->expectSaveFileName(path);
    script->expectYesNo(kExcelOverwrite, true);
    script->expectError(kExcelWriteFailed);
    const QString result = ExportExcel(smallSheet(), {});
    // Restored before any check that may return early, since the temporary folder cannot be
    // emptied while it is read-only.
    QFile::setPermissions(locked, before);
    QCOMPARE(result, QString());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(readAll(path), QByteArray("old"));
}

void TestExcel::clickOffersToOpen_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes opens") << true;
    QTest::newRow("no leaves it") << false;
}

void TestExcel::clickOffersToOpen()
{
    QFETCH(bool, answer);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("HAS010.xls"));
    StatusLog status;
    CursorScope script;
    // The chosen name has no extension, so the question has to show the final name, "HAS010.xls",
    // and without its folder.
    script->expectSaveFileName(dir.filePath(QStringLiteral("HAS010")));
    script->expectYesNo(QStringLiteral("저장한 파일(HAS010.xls)을 Excel로 불러올까요?"), answer);
    QCOMPARE(ExcelClick(smallSheet(), {nullptr, QStringLiteral("HAS010"), status.hook()}), path);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The file is opened only after a yes. With a no the export still counts as done and its path
    // is returned.
    QCOMPARE(script->texts(QStringLiteral("open")), answer ? QStringList{path} : QStringList{});
    // A click first clears the status line with an empty text. The cursor noted with it is -1, so
    // this happens before the hourglass is set.
    QCOMPARE(status.texts, QStringList{QString()});
    // The hourglass while working, the arrow while asking, nothing afterwards.
    QCOMPARE(status.cursors, QList<int>{-1});
    QCOMPARE(script->cursors, (QList<int>{Qt::ArrowCursor, Qt::ArrowCursor}));
    QVERIFY(!QGuiApplication::overrideCursor());
}

// With available set to false, a click clears the status line and stops there: no dialog, no
// export, and an empty path.
void TestExcel::clickUnavailable()
{
    StatusLog status;
    ScriptScope script;
    ExcelScreen screen{nullptr, QStringLiteral("HAS010"), status.hook()};
    screen.available = false;
    QCOMPARE(ExcelClick(smallSheet(), screen), QString());
    QVERIFY(script->transcript().isEmpty());
    QCOMPARE(status.texts, QStringList{QString()});
}

void TestExcel::clickCursorAfterFailure()
{
    QTemporaryDir dir;
    StatusLog status;
    CursorScope script;
    script->expectSaveFileName(QString());
    QCOMPARE(ExcelClick(smallSheet(), {nullptr, QStringLiteral("HAS010"), status.hook()}), QString());
    QCOMPARE(status.texts, (QStringList{QString(), kExcelNoFileName}));
    // The status is cleared before the hourglass is set, and the cancel message arrives while it
    // is still showing.
    QCOMPARE(status.cursors, (QList<int>{-1, Qt::WaitCursor}));

    script->expectSaveFileName(dir.filePath(QStringLiteral("none/x.xls")));
    script->expectError(kExcelWriteFailed);
    QCOMPARE(ExcelClick(smallSheet(), {}), QString());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Override cursors form a stack in Qt, so one missing restore on either failure path would
    // leave a cursor here.
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Override cursors need a GUI application object, so a main without GUI support would not do. The
// moc output is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestExcel)
#include "tst_excel.moc"
