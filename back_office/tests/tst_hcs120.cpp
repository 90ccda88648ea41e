// The accidents of a date range: by sequence number alone (dates mixed),
// numbers and names in the grid, the rest of the record in read-only edits
// that follow the current row; postal codes "123-456", times "hh:mm",
// identity numbers masked after the seventh digit on screen, paper and
// worksheet alike; the date checks; the print; cancel.
#include "Errors.h"
#include "FormSupport.h"
#include "HCP120.h"
#include "HCS120.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Values = QList<std::pair<QString, QString>>;

// An accident through the editor's procedure (a new number of its date).
void accident(const QString& date, const QString& name, const Values& values = {})
{
    // PR_HCI060_01 must be registered first, which initTestCase() does. No sequence number is
    // passed: the tests expect the accidents of one date to be numbered 1, 2, 3 in the order of
    // the calls.
    StoredProc p;
    p.setProcName(QStringLiteral("PR_HCI060_01"));
    p.setParam(QStringLiteral("ATROB_DATE"), date);
    p.setParam(QStringLiteral("ATROB_NAME"), name);
    // Callers give the field names of the record and the prefix is added here: "TROB_TIME" becomes
    // the parameter ATROB_TIME. A field left out of the list sets no parameter at all.
    for (const auto& [field, value] : values)
        p.setParam(QLatin1Char('A') + field, value);
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    setAuditParams(p, true);
    // The text is logged and the error passed on, so a refused accident ends the test instead of
    // showing up later as a missing row.
    try {
        p.exec();
    } catch (const DbError& e) {
        qWarning("%s", qPrintable(e.text()));
        throw;
    }
}

// Settings and codes that the tests put in place before their first accident(). Today is the day
// of the fixed clock in init(). The two course codes give the names shown for a stored course: IC
// as IN, OC as OUT.
void codes(TestDb& db)
{
    db.setSetting("TODAY", "20240310");
    db.setSetting("PROTECT_KEY", "hcs120-test-key");
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "IC"}, {"DETAIL_NAME", "IN"}});
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "OC"}, {"DETAIL_NAME", "OUT"}});
}

// Every field of the record filled.
const Values kFull = {
    {"TROB_TIME", "1435"},
    {"TROB_COURSE", "OC"},
    {"TROB_HOLE", "7"},
    {"TROB_PLACE", "그린 옆 벙커"},
    {"CADY_NAME", "박캐디"},
    {"LOSS_NAME", "이피해"},
    {"LOSS_JOB", "회사원"},
    {"LOSS_TEL_NO", "010-1111-2222"},
    {"LOSS_ID_NO", "9001011234567"},
    {"LOSS_ZIP_CODE", "123456"},
    {"LOSS_ADDR1", "서울시 중구"},
    {"LOSS_ADDR2", "1번지"},
    {"OFFENSE_NAME", "김가해"},
    {"OFFENSE_JOB", "자영업"},
    {"OFFENSE_TEL_NO", "010-3333-4444"},
    {"OFFENSE_ID_NO", "8502152345678"},
    {"OFFENSE_ZIP_CODE", "654321"},
    {"OFFENSE_ADDR1", "부산시 해운대구"},
    {"OFFENSE_ADDR2", "2번지"},
    {"TROB_REMARK", "티샷이 옆 홀로 날아가 피해자의 어깨에 맞음"},
    {"TROB_INJURY", "왼쪽 어깨"},
    {"TROB_AFTER", "응급처치 후 병원 이송"},
    {"COME_NAME1", "동반1"},
    {"COME_NAME2", "동반2"},
    {"COME_NAME3", "동반3"},
};

// Owns the form and reads the query behind the grid, by field name, so fields in hidden columns
// can be checked as well. Create it after TestDb and TestRuntime, so that it goes before them.
struct Screen {
    std::unique_ptr<TfrmHCS120> form{createForm<TfrmHCS120>()};

    // Shown and active from the start: the tests ask for visible edits and for the focus widget,
    // and neither holds for a form that was never shown.
    Screen() { showActive(form.get(), kScreenSize); }
    TfrmHCS120* operator->() const { return form.get(); }
    // Called without arguments it clears both bounds, which matters because the lower one opens on
    // today, 10 March 2024, and would hide the accidents of the days before.
    void search(const QString& from = QString(), const QString& to = QString())
    {
        form->mdtWorkDate->setValue(from);
        form->mdtWorkDateTo->setValue(to);
        form->bbtSearch->click();
    }
    // A closed query counts as no rows, so column() gives an empty list for it and never asks for
    // a cell. Tests that must tell closed from empty check isOpen() themselves.
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QString cell(int row, const char* field) const { return form->cdsQuery.value(row, QLatin1String(field)); }
    QStringList column(const char* field) const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r)
            out << cell(r, field);
        return out;
    }
};

} // namespace

// Qt Test takes the private slots in their order and pairs each test with the slot of its name
// ending in _data. The clock is fixed before every data row and reset after it, also when the row
// fails.
class TestHCS120 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        // Needed before any accident() and done once, although every test has a database of its
        // own.
        standins::registerProcedures({"PR_HCI060_01"});
    }
    void init() { appclock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndColumns();
    void shownFormats_data();
    void shownFormats();
    void editsFollowTheRow();
    void datesMixedBySequence();
    void dateBounds_data();
    void dateBounds();
    void dateChecks_data();
    void dateChecks();
    void printedPages();
    void worksheetMasked();
    void cancelEmptiesTheEdits();
};

// Checks the form as it opens, before any search: the texts, the lower bound on today's date, and
// which fields are columns, edits or both.
void TestHCS120::captionsAndColumns()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("골프사고 기록현황 조회"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHCS120"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("사고일자"));
    QCOMPARE(s->mdtWorkDate->value(), QStringLiteral("20240310"));
    QStringList visible;
    // The grid has more columns than it shows. The hidden ones carry the rest of the record and
    // are left out of this comparison.
    for (const ColumnSpec& c : s->rgrGrid->columns())
        if (!c.hidden())
            visible << c.title;
    QCOMPARE(visible, (QStringList{"순번", "사고명"}));
    // Each detail field must have both a grid column and an edit. The column is hidden except for
    // TROB_NAME, which therefore appears twice on the screen, in the grid and in its edit.
    for (const QString& field : TfrmHCS120::DetailFields()) {
        const int column = s->rgrGrid->fieldColumn(field);
        QVERIFY2(column >= 0, qPrintable(field));
        QCOMPARE(s->rgrGrid->isColumnHidden(column), field != QLatin1String("TROB_NAME"));
        QWidget* edit = s->detailEdit(field);
        QVERIFY2(edit && edit->isVisible(), qPrintable(field));
        // Long texts sit in a QPlainTextEdit, which is no QLineEdit, so the first cast gives null
        // and the other branch checks it. Both kinds must refuse typing.
        if (auto* line = qobject_cast<QLineEdit*>(edit))
            QVERIFY(line->isReadOnly());
        else
            QVERIFY(qobject_cast<QPlainTextEdit*>(edit)->isReadOnly());
    }

    std::unique_ptr<TfrmHCP120> p(createForm<TfrmHCP120>());
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("골프사고기록현황"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Landscape);
}

// One stored value and the field it is read back from. These mostly agree, but a course code is
// read back as its name, and a postal code as part of the address line.
void TestHCS120::shownFormats_data()
{
    QTest::addColumn<QString>("field");   // as stored through the procedure
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownField");
    QTest::addColumn<QString>("shown");
    QTest::newRow("victim's postal code") << "LOSS_ZIP_CODE" << "123456" << "LOSS_ZIP_CODE" << "123-456";
    QTest::newRow("offender's postal code") << "OFFENSE_ZIP_CODE" << "123456" << "OFFENSE_ZIP_CODE" << "123-456";
    // The dash belongs to six-digit codes, 123456 to 123-456. A code of five digits stays as it
    // is.
    QTest::newRow("five-digit postal code") << "LOSS_ZIP_CODE" << "04524" << "LOSS_ZIP_CODE" << "04524";
    QTest::newRow("victim's identity") << "LOSS_ID_NO" << "9001011234567" << "LOSS_ID_NO" << "900101-1******";
    QTest::newRow("offender's identity") << "OFFENSE_ID_NO" << "9001011234567" << "OFFENSE_ID_NO"
                                         << "900101-1******";
    // Stored with or without its hyphen, the number must come out alike: six digits, a hyphen, the
    // seventh digit and six asterisks.
    QTest::newRow("identity with its hyphen") << "LOSS_ID_NO" << "900101-1234567" << "LOSS_ID_NO"
                                              << "900101-1******";
    // An empty number stays empty, rather than becoming a hyphen and a row of asterisks.
    QTest::newRow("no identity") << "OFFENSE_ID_NO" << "" << "OFFENSE_ID_NO" << "";
    QTest::newRow("time") << "TROB_TIME" << "0905" << "TROB_TIME" << "09:05";
    QTest::newRow("course") << "TROB_COURSE" << "IC" << "TROB_COURSE_NAME" << "IN";
    QTest::newRow("address line") << "LOSS_ZIP_CODE" << "123456" << "LOSS_ADDRESS" << "123-456 서울시 중구 1번지";
}

// The query's text, in the hidden column and in the edit of the current row.
void TestHCS120::shownFormats()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QString, shownField);
    QFETCH(QString, shown);
    TestDb db;
    TestRuntime rt;
    codes(db);
    // The address parts are stored in every case, so the address line has all three pieces: code,
    // first part and second part, joined by single spaces.
    accident("20240305", "카트 전복",
             {{field, stored}, {"LOSS_ADDR1", "서울시 중구"}, {"LOSS_ADDR2", "1번지"}});
    Screen s;
    // Both bounds open: the accident of 5 March lies before the date the form starts with.
    s.search();
    QCOMPARE(s.rows(), 1);
    // The query is the one place checked for every field. An edit or a grid column is compared
    // below where the field has one.
    QCOMPARE(s->cdsQuery.value(0, shownField), shown);
    if (s->detailEdit(shownField))
        QCOMPARE(s->detailText(shownField), shown);
    const int column = s->rgrGrid->fieldColumn(shownField);
    if (column >= 0)
        QCOMPARE(s->rgrGrid->model()->index(0, column).data().toString(), shown);
}

// Every edit shows its field of the current row, also after a move.
void TestHCS120::editsFollowTheRow()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    // The first record fills every edit and the second only a few. Moving from the full one to the
    // sparse one shows whether old text stays behind.
    accident("20240305", "타구 사고", kFull);
    accident("20240305", "낙상", {{"TROB_TIME", "0810"}, {"LOSS_NAME", "최낙상"}, {"LOSS_ZIP_CODE", "777888"}});
    Screen s;
    s.search();
    QCOMPARE(s.column("TROB_NAME"), (QStringList{"타구 사고", "낙상"}));
    // In the order of DetailFields(), as displayed rather than as stored: OC as OUT, 1435 as
    // 14:35, 123456 as 123-456, identity numbers masked.
    const QStringList expected = {
        "타구 사고", "OUT",    "그린 옆 벙커", "박캐디",   "14:35",   "7",         "이피해",
        "회사원",   "900101-1******", "010-1111-2222", "123-456", "서울시 중구", "1번지",     "김가해",
        "자영업",   "850215-2******", "010-3333-4444", "654-321", "부산시 해운대구", "2번지",
        "티샷이 옆 홀로 날아가 피해자의 어깨에 맞음", "왼쪽 어깨", "응급처치 후 병원 이송", "동반1", "동반2", "동반3"};
    // A function, not a list, so that each comparison reads the edits anew after the current row
    // has moved.
    const auto edits = [&] {
        QStringList out;
        for (const QString& f : TfrmHCS120::DetailFields())
            out << s->detailText(f);
        return out;
    };
    // The expected texts are matched by position, so a field added to DetailFields() fails here
    // first, with two plain numbers.
    QCOMPARE(TfrmHCS120::DetailFields().size(), expected.size());
    QCOMPARE(edits(), expected);

    QVERIFY(s->rgrGrid->setCurrentRow(1));
    // Starts as empty texts for all fields; the four positions set below are the name, time,
    // victim's name and postal code. Everything else of the first record must have been cleared.
    QStringList second(expected.size());
    second[0] = QStringLiteral("낙상");
    second[4] = QStringLiteral("08:10");
    second[6] = QStringLiteral("최낙상");
    second[10] = QStringLiteral("777-888");
    QCOMPARE(edits(), second);
    // The way back goes through the keyboard, so the edits are shown to follow a user's move as
    // well as setCurrentRow().
    s->rgrGrid->setFocus();
    QTest::keyClick(s->rgrGrid, Qt::Key_Up);
    QCOMPARE(edits(), expected);
}

// Two accidents on the 5th, three on the 1st: numbers 1, 1, 2, 2, 3, the
// 1st's third last although its date is the earlier.
void TestHCS120::datesMixedBySequence()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    // The two dates alternate at first, so the numbers have to be counted per date: the third call
    // gets number 2 of the 5th, not number 3.
    accident("20240305", "5일 첫째");
    accident("20240301", "1일 첫째");
    accident("20240305", "5일 둘째");
    accident("20240301", "1일 둘째");
    accident("20240301", "1일 셋째");
    Screen s;
    s.search();
    QCOMPARE(s.column("SEQ_NO"), (QStringList{"1", "1", "2", "2", "3"}));
    // Where two accidents share a number, their order is left open. Only the last place is
    // certain, as number 3 occurs once, so it is checked before the names are sorted.
    QStringList names = s.column("TROB_NAME");
    QCOMPARE(names.last(), QStringLiteral("1일 셋째"));
    QCOMPARE(s.column("TROB_DATE").last(), QStringLiteral("2024-03-01"));
    // Sorting removes the open order of equal numbers and still shows that none of the five is
    // missing or doubled.
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (QStringList{"1일 둘째", "1일 셋째", "1일 첫째", "5일 둘째", "5일 첫째"}));
}

// Both bounds belong to the range: "to" 1 March keeps the accident of that day, while "from" 2
// March drops it. The names are listed in sorted order, as dateBounds() sorts what it finds.
void TestHCS120::dateBounds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("both open") << "" << "" << QStringList{"2월", "3월", "4월"};
    QTest::newRow("from open") << "" << "20240301" << QStringList{"2월", "3월"};
    QTest::newRow("to open") << "20240302" << "" << QStringList{"4월"};
    QTest::newRow("one day") << "20240301" << "20240301" << QStringList{"3월"};
    QTest::newRow("none") << "20240501" << "20240531" << QStringList{};
}

void TestHCS120::dateBounds()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, names);
    TestDb db;
    TestRuntime rt;
    codes(db);
    accident("20240229", "2월");
    accident("20240301", "3월");
    accident("20240401", "4월");
    Screen s;
    s.search(from, to);
    // A range without accidents must still open the query. An empty list of names alone would look
    // the same after a refused search.
    QVERIFY(s->cdsQuery.isOpen());
    // Each accident is the first of its date, so all carry number 1 and the query's order among
    // them is not fixed.
    QStringList shown = s.column("TROB_NAME");
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, names);
}

// One bound is wrong in each case, so the message and the focus can be traced to it: month 13, six
// digits without a day, and 30 February. The upper bound has a text of its own.
void TestHCS120::dateChecks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("onFrom");
    QTest::newRow("from month 13") << "20241301" << "" << "사고일자을(를) 먼저 입력하십시오." << true;
    QTest::newRow("from incomplete") << "202403" << "20240310" << "사고일자을(를) 먼저 입력하십시오." << true;
    QTest::newRow("to February 30") << "" << "20240230" << "사고일자을(를) 정확히 입력하십시오." << false;
}

// The text, the focus back on the date, nothing queried, the edits empty.
void TestHCS120::dateChecks()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(bool, onFrom);
    TestDb db;
    TestRuntime rt;
    codes(db);
    // Gives the search something to find, so empty edits afterwards come from the refusal and not
    // from an empty table.
    accident("20240305", "타구 사고", kFull);
    Screen s;
    s->mdtWorkDate->setValue(from);
    s->mdtWorkDateTo->setValue(to);
    ScriptScope script;
    // Scripted before the key is sent, as the message opens and is answered within that call.
    script->expectInfo(message);
    // Taken off the dates first, so that finding the focus on one of them later shows the refusal
    // put it there.
    s->bbtSearch->setFocus();
    QTest::keyClick(s.form.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!s->cdsQuery.isOpen());
    QCOMPARE(QApplication::focusWidget(), onFrom ? s->mdtWorkDate : s->mdtWorkDateTo);
    QCOMPARE(s->detailText(QStringLiteral("TROB_NAME")), QString());
}

// Twelve accidents: line for line the query's rows on paper, identity
// numbers masked there too, one page total in print and preview, the
// searched dates in the condition line.
void TestHCS120::printedPages()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    // i % 3 + 1 padded to two digits spreads the accidents over three days: i = 0 gives 20240301,
    // i = 4 gives 20240302. Four fall on each day, so the numbers 1 to 4 each occur three times.
    for (int i = 0; i < 12; ++i)
        accident(QStringLiteral("202403%1").arg(i % 3 + 1, 2, 10, QLatin1Char('0')), QStringLiteral("사고 %1").arg(i + 1),
                 kFull);
    Screen s;
    s.search(QStringLiteral("20240301"), QStringLiteral("20240331"));
    QCOMPARE(s.rows(), 12);
    // The paper must keep the searched end, 31 March, and its twelve rows, not this new date.
    s->mdtWorkDateTo->setValue(QStringLiteral("20240302"));   // typed after the search

    ScriptScope script;
    s->bbtPrint->click();
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);

    // One list of fields builds both the expected lines and the printed ones, so the two differ
    // only if a value or the order of the rows does.
    const QStringList fields = TfrmHCP120::Fields();
    QStringList shown;
    for (int r = 0; r < s.rows(); ++r) {
        QStringList cells;
        for (const QString& f : fields)
            cells << s->cdsQuery.value(r, f);
        shown << cells.join(u'|');
    }
    // The number of pages is taken from the print, not fixed, and the preview must agree with it.
    // More than one is required, or neither the page total nor the rows after a page break would
    // be put to the test.
    const int pages = script->prints().first().pageCount();
    QVERIFY(pages > 1);
    for (const PageModel& printed : {script->prints().first(), script->previews().first()}) {
        QCOMPARE(printed.pageCount(), pages);
        QStringList lines;
        for (int p = 0; p < printed.pageCount(); ++p) {
            const Page& page = printed.page(p);
            QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), QString::number(pages));
            // The sequence number is printed once per accident, so its count gives the rows of
            // this page, and index i picks the fields of one accident.
            for (int i = 0; i < page.countOf(QStringLiteral("qrdSEQ_NO")); ++i) {
                QStringList cells;
                for (const QString& f : fields)
                    cells << page.textOf(QStringLiteral("qrd") + f, i);
                lines << cells.join(u'|');
            }
        }
        QCOMPARE(lines, shown);
        const Page& first = printed.page(0);
        // Fixed texts are needed as well: the comparison above would also hold if query and paper
        // both showed the full number. Every accident has the same record, so the first one on the
        // page will do.
        QCOMPARE(first.textOf(QStringLiteral("qrdLOSS_ID_NO")), QStringLiteral("900101-1******"));
        QCOMPARE(first.textOf(QStringLiteral("qrdOFFENSE_ID_NO")), QStringLiteral("850215-2******"));
        QCOMPARE(first.textOf(QStringLiteral("qrdLOSS_ADDRESS")), QStringLiteral("123-456 서울시 중구 1번지"));
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition")),
                 QStringLiteral("사고일자") + " " + ": " + " " + "2024-03-01 금요일 ~ 2024-03-31 일요일");
        QCOMPARE(first.textOf(QStringLiteral("qrhTROB_NAME")), QStringLiteral("사 고 명"));
        QCOMPARE(first.textOf(QStringLiteral("qrhGroupLoss")), QStringLiteral("피 해 자"));
        QCOMPARE(first.textOf(QStringLiteral("qrhGroupOffense")), QStringLiteral("가 해 자"));
        QCOMPARE(first.textOf(QStringLiteral("qrhLOSS_ADDRESS")), QStringLiteral("주    소"));
    }
}

// The worksheet holds the hidden columns too: identity numbers masked,
// postal codes dashed, the readable number nowhere.
void TestHCS120::worksheetMasked()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    accident("20240305", "타구 사고", kFull);
    Screen s;
    s.search();
    // The directory and the worksheet in it are removed when the test ends, passed or failed.
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/accidents.xls");
    ScriptScope script;
    // Two questions come in turn: the file name, then whether to open the saved file in Excel. The
    // answer is no, so the test starts no other program. The second text names the file without
    // its directory.
    script->expectSaveFileName(file).expectYesNo(QStringLiteral("저장한 파일(accidents.xls)을 Excel로 불러올까요?"), false);
    QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ControlModifier);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is searched as raw bytes, so each text must stand in it unbroken and in a plain
    // single-byte form.
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.contains("900101-1******"));
    QVERIFY(bytes.contains("850215-2******"));
    QVERIFY(bytes.contains("123-456"));
    QVERIFY(bytes.contains("654-321"));
    // The last seven digits of both stored numbers, 9001011234567 and 8502152345678. Looking for
    // the tail finds a readable number with or without its hyphen, and no other value of the
    // record contains it.
    QVERIFY(!bytes.contains("1234567"));
    QVERIFY(!bytes.contains("2345678"));
}

// Cancel (F8) closes the accidents and empties the edits; print and preview
// then give nothing.
void TestHCS120::cancelEmptiesTheEdits()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    accident("20240305", "타구 사고", kFull);
    Screen s;
    s.search();
    // Makes sure the edits were filled, or finding them empty after F8 would prove nothing.
    QCOMPARE(s->detailText(QStringLiteral("LOSS_ID_NO")), QStringLiteral("900101-1******"));
    QTest::keyClick(s.form.get(), Qt::Key_F8);
    QVERIFY(!s->cdsQuery.isOpen());
    QCOMPARE(s->rgrGrid->model()->rowCount(), 0);
    // Closing the query is not enough: the edits are separate widgets and would otherwise go on
    // showing the last accident's personal data.
    for (const QString& f : TfrmHCS120::DetailFields())
        QCOMPARE(s->detailText(f), QString());
    QCOMPARE(QApplication::focusWidget(), s->mdtWorkDate);
    // Nothing is scripted, so printing with no open query must ask and report nothing.
    ScriptScope script;
    s->bbtPrint->click();
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->prints().isEmpty());
    QVERIFY(script->previews().isEmpty());
}

// Brings main() and a QApplication, which the widgets need. The moc output included below belongs
// to the class declared in this source file.
QTEST_MAIN(TestHCS120)
#include "tst_hcs120.moc"
