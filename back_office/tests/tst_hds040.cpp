// The caddie profile inquiry: every caddie between two numbers (an empty
// bound open, numbers compared as texts), retired ones too; codes by their
// names, dates dashed, identity numbers masked after the seventh digit on
// screen, paper and worksheet alike; the print of the grid's rows under the
// searched numbers.
#include "FormSupport.h"
#include "HDP040.h"
#include "HDS040.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "front_desk/tests/support/printed_rows.h"
#include "rg/RgGrid.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One key serves both the PROTECT_KEY setting written by codes() and protect(), so the personal
// columns a test stores can be read back by the form.
const char kKey[] = "hds040-test-key";

// Call it before the form is created or searched: it stores the settings and the code names that
// turn a caddie row's codes into the texts shownRow() expects.
void codes(TestDb& db)
{
    db.setSetting("TODAY", "20240515");
    db.setSetting("PROTECT_KEY", kKey);
    // Each HEAD is one group of codes. A row from caddie() takes 선임 from H0010/01, 재직 or 퇴사 from
    // H0009, 기숙사 from H0024/01 and 상 from H0025/1. The other names are there so that a lookup by
    // the wrong DETAIL would give a different text.
    db.insert("ZX010MS", {{"HEAD", "H0010"}, {"DETAIL", "01"}, {"DETAIL_NAME", "선임"}});
    db.insert("ZX010MS", {{"HEAD", "H0010"}, {"DETAIL", "02"}, {"DETAIL_NAME", "일반"}});
    db.insert("ZX010MS", {{"HEAD", "H0009"}, {"DETAIL", "C"}, {"DETAIL_NAME", "재직"}});
    db.insert("ZX010MS", {{"HEAD", "H0009"}, {"DETAIL", "H"}, {"DETAIL_NAME", "퇴사"}});
    db.insert("ZX010MS", {{"HEAD", "H0024"}, {"DETAIL", "01"}, {"DETAIL_NAME", "기숙사"}});
    db.insert("ZX010MS", {{"HEAD", "H0024"}, {"DETAIL", "02"}, {"DETAIL_NAME", "자택"}});
    db.insert("ZX010MS", {{"HEAD", "H0025"}, {"DETAIL", "1"}, {"DETAIL_NAME", "상"}});
}

QString protect(const QString& text)
{
    return resort_db::protectText(text, QLatin1String(kKey));
}

// A caddie as the profile screen writes one: personal columns protected.
void caddie(TestDb& db, const QString& no, const QString& name, const QString& retired = QString(),
            const QString& idNo = QStringLiteral("9001012345678"))
{
    // The retirement date also decides the status: an empty one stores "C", any text stores "H".
    // So "20231231" gives a row shown as 퇴사 with 2023-12-31, and no caddie here can have a date
    // and still be in service.
    db.insert("HE010MS", {{"CADY_NO", no},
                          {"CADY_NAME", name},
                          {"CADY_GUBUN", "01"},
                          {"TEAM", "2조"},
                          {"ID_NO", protect(idNo)},
                          {"TEL_NO", protect(QStringLiteral("031-555-1234"))},
                          {"MOBILE_NO", protect(QStringLiteral("010-7777-8888"))},
                          {"JAEJIK_GUBUN", retired.isEmpty() ? "C" : "H"},
                          {"GISUK_GUBUN", "01"},
                          {"GISUK_HOSIL", "203"},
                          {"SKILL_GD", "1"},
                          {"IPSA_DATE", "20190302"},
                          {"TOISA_DATE", retired},
                          {"TEUKGI", "영어"}});
}

// Owns the form for one test. The tests declare it after TestDb and TestRuntime, so it is
// destroyed first, while the database and the runtime still exist.
struct Screen {
    std::unique_ptr<TfrmHDS040> form{createForm<TfrmHDS040>()};

    // The window has to be active, since QApplication::focusWidget() is null otherwise and the
    // Enter test compares it.
    Screen() { showActive(form.get(), kScreenSize); }
    TfrmHDS040* operator->() const { return form.get(); }
    // Sets both fields each time, so a bound left out of the call clears what stood there before.
    // The button is clicked rather than the query called, which keeps the form's own handler under
    // test.
    void search(const QString& from = QString(), const QString& to = QString())
    {
        form->edtCadyFrom->setText(from);
        form->edtCadyNoTo->setText(to);
        form->bbtSearch->click();
    }
    // A query not yet opened counts as no rows. Tests that expect an empty list must therefore
    // check isOpen() as well, or a search that never ran would pass.
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QStringList column(const char* field) const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r)
            out << form->cdsQuery.value(r, QLatin1String(field));
        return out;
    }
    // One text per row, its cells joined by a bar in the order of the fields. An empty cell stays
    // visible as two bars side by side, as in "2019-03-02||영어".
    QStringList shown(const QStringList& fields) const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r) {
            QStringList cells;
            for (const QString& f : fields)
                cells << form->cdsQuery.value(r, f);
            out << cells.join(u'|');
        }
        return out;
    }
};

// Compared in order with both the grid's columns and the print's headings, so moving a column in
// one place means changing this list and the other place too.
const QStringList kTitles = {"캐디번호", "캐디명",   "캐디구분", "조",     "주민번호", "전화번호", "핸드폰번호",
                             "제직여부", "기숙사",   "호실",     "숙련도", "입사일자", "퇴사일자", "특기"};

} // namespace

class TestHDS040 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    // Qt Test runs init() and cleanup() around each test function and again for each data row. The
    // day is the same as the TODAY setting in codes(); keep the two equal.
    void init() { appclock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndColumns();
    void numberBounds_data();
    void numberBounds();
    void enterInTheLastFieldSearches();
    void shownRow();
    void identityMasked_data();
    void identityMasked();
    void printedPages();
    void worksheetMasked();
};

void TestHDS040::captionsAndColumns()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("캐디 신상현황 조회"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHDS040"));
    QCOMPARE(s->lblCadyNo->text(), QStringLiteral("캐디번호"));
    QCOMPARE(s->edtCadyFrom->text(), QString());
    QCOMPARE(s->edtCadyNoTo->text(), QString());
    QStringList titles;
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << c.title;
    QCOMPARE(titles, kTitles);

    std::unique_ptr<TfrmHDP040> p(createForm<TfrmHDP040>());
    QCOMPARE(p->report().title(), QStringLiteral("캐디 신상현황 출력"));
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("캐디신상현황"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Landscape);
    QStringList headers;
    // The heading labels are found by name, "qrh" followed by the field name, so a renamed field
    // needs its label renamed with it.
    for (const QString& f : caddy::ProfilePrintFields())
        headers << p->label(QStringLiteral("qrh") + f).text();
    QCOMPARE(headers, kTitles);
    QStringList fields;
    for (const ColumnSpec& c : s->rgrGrid->columns())
        fields << c.field;
    // Grid and print must name the same fields in the same order. The later tests rely on it when
    // they read the query through ProfilePrintFields() and compare it with paper.
    QCOMPARE(caddy::ProfilePrintFields(), fields);
}

void TestHDS040::numberBounds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("numbers");
    // Listed in the order the query must return them, which is not the order in which
    // numberBounds() inserts them.
    const QStringList all{"00001", "00002", "00010", "00011", "10000"};
    QTest::newRow("both open") << "" << "" << all;
    QTest::newRow("from only") << "00010" << "" << QStringList{"00010", "00011", "10000"};
    QTest::newRow("to only") << "" << "00002" << QStringList{"00001", "00002"};
    // Both bounds are inclusive: 00002 and 00010 are themselves listed.
    QTest::newRow("both") << "00002" << "00010" << QStringList{"00002", "00010"};
    // As text "00011" sorts before "1", because "0" comes before "1", while "10000" sorts after it
    // as the longer text with the same start. A numeric comparison would list all five.
    QTest::newRow("as texts") << "1" << "" << QStringList{"10000"};
    // Falls into the gap between 00002 and 00010. The search still opens the query, with no rows
    // in it.
    QTest::newRow("none") << "00003" << "00009" << QStringList{};
}

// Retired caddies (00002, 10000) among the rest, in number order.
void TestHDS040::numberBounds()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, numbers);
    TestDb db;
    TestRuntime rt;
    codes(db);
    // Inserted out of number order on purpose of the check: a query without its own sorting could
    // return 00011 first.
    caddie(db, "00011", "이서아");
    caddie(db, "10000", "박하린", "20240301");
    caddie(db, "00001", "김유나");
    caddie(db, "00010", "최지안");
    caddie(db, "00002", "정소율", "20231231");
    Screen s;
    s.search(from, to);
    // Needed for the row "none", where column() would give the same empty list for a query that
    // was never opened.
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s.column("CADY_NO"), numbers);
}

// The numbers typed and Enter pressed through both fields, as a clerk does.
void TestHDS040::enterInTheLastFieldSearches()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    caddie(db, "00001", "김유나");
    caddie(db, "00002", "정소율", "20231231");
    caddie(db, "00003", "박하린");
    Screen s;
    s->edtCadyFrom->setFocus();
    QTest::keyClicks(s->edtCadyFrom, QStringLiteral("00002"));
    // Enter in the first field only moves on to the second; the query must stay closed until the
    // last field is left the same way.
    QTest::keyClick(s->edtCadyFrom, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s->edtCadyNoTo);
    QVERIFY(!s->cdsQuery.isOpen());
    QTest::keyClicks(s->edtCadyNoTo, QStringLiteral("00003"));
    // Here Enter runs the search and passes the focus to the grid. 00001 lies below the range and
    // 00003 is its upper bound, so two rows remain, the retired 00002 among them.
    QTest::keyClick(s->edtCadyNoTo, Qt::Key_Return);
    QCOMPARE(s.column("CADY_NO"), (QStringList{"00002", "00003"}));
    QCOMPARE(QApplication::focusWidget(), s->rgrGrid);
}

// Codes by their names, telephones readable, dates dashed, no retirement
// date left empty.
void TestHDS040::shownRow()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    caddie(db, "00001", "김유나");
    caddie(db, "00002", "정소율", "20231231");
    Screen s;
    s.search();
    const QStringList fields = caddy::ProfilePrintFields();
    // The stored 9001012345678 becomes six digits, a hyphen, the seventh digit and six stars. The
    // second expected row is two adjacent literals that the compiler joins into one text.
    QCOMPARE(s.shown(fields),
             (QStringList{"00001|김유나|선임|2조|900101-2******|031-555-1234|010-7777-8888|재직|기숙사|203|상|2019-03-02||영어",
                          "00002|정소율|선임|2조|900101-2******|031-555-1234|010-7777-8888|퇴사|기숙사|203|상|2019-03-02|"
                          "2023-12-31|영어"}));
    // Reads the cell through the grid's model too, since the query value being masked does not by
    // itself prove what the grid displays. The column is looked up by field name, so its position
    // may change.
    const int id = s->rgrGrid->fieldColumn(QStringLiteral("ID_NO"));
    QCOMPARE(s->rgrGrid->model()->index(0, id).data().toString(), QStringLiteral("900101-2******"));
}

void TestHDS040::identityMasked_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("thirteen digits") << "9001012345678" << "900101-2******";
    // Fourteen characters instead of thirteen, yet the same result: a stored hyphen is neither
    // doubled nor counted as a digit.
    QTest::newRow("with its hyphen") << "900101-2345678" << "900101-2******";
    QTest::newRow("a man's") << "8502151234567" << "850215-1******";
    QTest::newRow("none") << "" << "";
}

void TestHDS040::identityMasked()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    TestDb db;
    TestRuntime rt;
    codes(db);
    caddie(db, "00001", "김유나", QString(), stored);
    Screen s;
    s.search();
    // A list of exactly one text, so a caddie dropped from the result fails here just as an
    // unmasked number does.
    QCOMPARE(s.column("ID_NO"), QStringList{shown});
}

// Forty caddies, eight of them below the from number: the rest line for
// line on paper (identity masked there too), one page total in print (F11)
// and preview (Shift+F11), the searched numbers in the condition line.
void TestHDS040::printedPages()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    // Numbers are padded to five digits, 1 becoming "00001", so text order and number order agree.
    // Every seventh caddie is retired: 7, 14, 21, 28 and 35.
    for (int i = 1; i <= 40; ++i)
        caddie(db, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("캐디%1").arg(i),
               i % 7 ? QString() : QStringLiteral("20240105"));
    Screen s;
    s.search(QStringLiteral("00009"));
    // 00009 to 00040 inclusive is 32 rows.
    QCOMPARE(s.rows(), 32);
    // The print has to follow the search and not the field: the condition line below still expects
    // 00009, and the rows are still the 32 loaded.
    s->edtCadyFrom->setText(QStringLiteral("00030"));   // typed after the search

    ScriptScope script;
    QTest::keyClick(s.form.get(), Qt::Key_F11);
    QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ShiftModifier);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    const QStringList fields = caddy::ProfilePrintFields();
    // The printed count becomes the reference for the preview. It must exceed one page, or the
    // page total would not be tested across pages.
    const int pages = script->prints().first().pageCount();
    QVERIFY(pages > 1);
    for (const PageModel& printed : {script->prints().first(), script->previews().first()}) {
        QCOMPARE(printed.pageCount(), pages);
        // The rows of the pages are compared with the query's in order, so a row lost or repeated
        // at a page break fails.
        QCOMPARE(printedRows(printed, fields), s.shown(fields));
        for (const Page& page : printed.pages())
            QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), QString::number(pages));
        const Page& first = printed.page(0);
        QCOMPARE(first.textOf(QStringLiteral("qrlTitle")), QStringLiteral("캐디신상현황"));
        // With the upper bound open nothing follows the tilde, and the trailing space belongs to
        // the expected text.
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition")), QStringLiteral("캐디번호 :  00009 ~ "));
        QCOMPARE(first.textOf(QStringLiteral("qrdID_NO")), QStringLiteral("900101-2******"));
        QCOMPARE(first.textOf(QStringLiteral("qrhJAEJIK_GUBUN_NAME")), QStringLiteral("제직여부"));
    }
}

// The worksheet of the grid: the masked number, the readable one nowhere.
void TestHDS040::worksheetMasked()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    caddie(db, "00001", "김유나");
    caddie(db, "00002", "정소율", "20231231", QStringLiteral("8502151234567"));
    Screen s;
    s.search();
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/caddies.xls");
    ScriptScope script;
    // Two dialogs are scripted: the save dialog returns the path, then the question about opening
    // Excel is answered no, so no outside program is started. The question names the file without
    // its directory.
    script->expectSaveFileName(file).expectYesNo(QStringLiteral("저장한 파일(caddies.xls)을 Excel로 불러올까요?"), false);
    QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ControlModifier);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Declared after the temporary directory and so closed before the directory is removed.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.contains("900101-2******"));
    QVERIFY(bytes.contains("850215-1******"));
    QVERIFY(bytes.contains("010-7777-8888"));
    // The last seven digits of the first caddie's number. Searching for these finds the number
    // with or without its hyphen, whereas the masked form has stars after the 2. The next check
    // does the same for the second caddie.
    QVERIFY(!bytes.contains("2345678"));
    QVERIFY(!bytes.contains("1234567"));
    QVERIFY(!bytes.contains("E1:"));
}

// Q_OBJECT is used in a class defined in this source, so its moc output has to be included below
// the class.
QTEST_MAIN(TestHDS040)
#include "tst_hds040.moc"
