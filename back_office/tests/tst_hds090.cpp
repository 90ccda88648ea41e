// The penalty inquiry: the month's penalties by caddie and sequence, the
// date dashed, the kind's name and value from the code table, this month at
// the start, and the print and preview of the grid's rows under the
// searched month.
#include "FormSupport.h"
#include "HDP090.h"
#include "HDS090.h"
#include "Runtime.h"
#include "front_desk/tests/support/printed_rows.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Checks the monthly penalty inquiry and its report. This function seeds the code table and the
// caddie master, penalties() adds penalties around May 2024, and Screen searches a month and reads
// the rows back as joined text. The expected rows show the three tables combined: the caddie's
// name from the master, the kind's name and value from the code table, the rest from the penalty
// itself. The form opens on the current month, so the seeding comes before a Screen is declared.
void codes(TestDb& db)
{
    db.setSetting("TODAY", "20240515");
    db.insert("ZX010MS", {{"HEAD", "H0022"}, {"DETAIL", "01"}, {"DETAIL_NAME", "지각"}, {"ITEM1", "1"}});
    db.insert("ZX010MS", {{"HEAD", "H0022"}, {"DETAIL", "02"}, {"DETAIL_NAME", "무단결근"}, {"ITEM1", "3"}});
    // another head's "03" is not a penalty kind
    db.insert("ZX010MS", {{"HEAD", "H0021"}, {"DETAIL", "03"}, {"DETAIL_NAME", "서울"}, {"ITEM1", "9"}});
    // 00099 is left out on purpose; penalties() gives that number a penalty all the same.
    for (const char* no : {"00001", "00002", "00010"})
        db.insert("HE010MS", {{"CADY_NO", no}, {"CADY_NAME", QStringLiteral("캐디") + QLatin1String(no)}});
}

// seq is passed as a number but inserted as text, which is why the order of 3 and 10 is worth
// testing.
void penalty(TestDb& db, const char* no, int seq, const char* date, const char* kind, const char* remark = "")
{
    db.insert("HE030MS", {{"CADY_NO", no},
                          {"SEQ_NO", QString::number(seq)},
                          {"WORK_DATE", date},
                          {"PENALTY_GUBUN", kind},
                          {"REMARK", QString::fromUtf8(remark)}});
}

// Inserted out of order; April's, June's and a caddie's missing from the
// master among May's.
void penalties(TestDb& db)
{
    codes(db);
    penalty(db, "00010", 1, "20240502", "01", "10분 지각");
    penalty(db, "00002", 3, "20240520", "02");
    // 30 April and 1 June stand right outside May, while 1 and 31 May below are its first and last
    // day; a month boundary off by one day changes the result.
    penalty(db, "00001", 2, "20240430", "01", "4월");
    penalty(db, "00002", 1, "20240503", "01");
    penalty(db, "00001", 10, "20240501", "02", "연락 없음");
    // Kind 03 exists only under head H0021, so a lookup by DETAIL alone would wrongly show 서울 and
    // 9.
    penalty(db, "00001", 3, "20240531", "03", "코드 없음");
    penalty(db, "00002", 2, "20240601", "01", "6월");
    // Dated in May, yet absent from the expected rows because the caddie is not in the master.
    penalty(db, "00099", 1, "20240510", "01", "명단 밖");
}

// Serves the grid's titles and the report's headers alike, in the order of TfrmHDP090::Fields().
const QStringList kTitles = {"캐디번호", "캐디명", "등록일자", "순번", "PENALTY코드", "PENALTY명", "PENALTY", "비고"};

struct Screen {
    std::unique_ptr<TfrmHDS090> form{createForm<TfrmHDS090>()};

    // The form member is initialized before this body runs. The window is shown and activated
    // here, ahead of the key presses that printAndPreview() sends to it.
    Screen() { showActive(form.get(), kScreenSize); }
    TfrmHDS090* operator->() const { return form.get(); }
    void search(const QString& month)
    {
        form->mdtWorkDate->setValue(month);
        form->bbtSearch->click();
    }
    // A closed query gives 0 as well, so 0 alone does not prove that a search ran.
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    // By default it reads the fields that the report prints, which makes grid and paper comparable
    // cell by cell.
    QStringList shown(const QStringList& fields = TfrmHDP090::Fields()) const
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

} // namespace

class TestHDS090 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init() { appclock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndStart();
    void monthByCaddieAndSequence();
    void otherMonths_data();
    void otherMonths();
    void printAndPreview_data();
    void printAndPreview();
};

void TestHDS090::captionsAndStart()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("캐디 PENALTY현황 조회"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHDS090"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("등록년별"));
    QCOMPARE(s->mdtWorkDate->editMask(), QStringLiteral("9999-99;0; "));
    // The dash belongs to the mask: the value is six digits, and only the edit text shows it.
    QCOMPARE(s->mdtWorkDate->value(), QStringLiteral("202405"));
    QCOMPARE(s->mdtWorkDate->editText(), QStringLiteral("2024-05"));
    QStringList titles, fields;
    for (const ColumnSpec& c : s->rgrGrid->columns()) {
        titles << c.title;
        fields << c.field;
    }
    QCOMPARE(titles, kTitles);
    // Titles and fields are compared separately, so a right title over the wrong field is noticed.
    QCOMPARE(fields, TfrmHDP090::Fields());

    std::unique_ptr<TfrmHDP090> p(createForm<TfrmHDP090>());
    QCOMPARE(p->report().title(), QStringLiteral("캐디 PENALTY현황 출력"));
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("캐디 PENALTY현황"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Landscape);
    QStringList headers;
    // Header items are found by "qrh" plus the field name, so a field without a matching header
    // fails here.
    for (const QString& f : TfrmHDP090::Fields())
        headers << p->label(QStringLiteral("qrh") + f).text();
    QCOMPARE(headers, kTitles);
}

// The month the screen opens with; sequence 10 after 3 (numbers, not
// texts); a kind the code table lacks listed without its name and value.
void TestHDS090::monthByCaddieAndSequence()
{
    TestDb db;
    TestRuntime rt;
    penalties(db);
    Screen s;
    // No month is typed, so the rows also prove that the starting month is used for the search.
    s->bbtSearch->click();
    // For 00001, number 3 of 31 May comes before number 10 of 1 May: the sequence decides, not the
    // date. Kind 03 leaves two empty cells, hence the three separators after it.
    QCOMPARE(s.shown(), (QStringList{"00001|캐디00001|2024-05-31|3|03|||코드 없음",
                                     "00001|캐디00001|2024-05-01|10|02|무단결근|3|연락 없음",
                                     "00002|캐디00002|2024-05-03|1|01|지각|1|",
                                     "00002|캐디00002|2024-05-20|3|02|무단결근|3|",
                                     "00010|캐디00010|2024-05-02|1|01|지각|1|10분 지각"}));
}

void TestHDS090::otherMonths_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QStringList>("rows");
    // Each expected text is caddie and sequence: 20240430 is number 2 of 00001, and 20240601 is
    // number 2 of 00002.
    QTest::newRow("April") << "202404" << QStringList{"00001|2"};
    QTest::newRow("June") << "202406" << QStringList{"00002|2"};
    QTest::newRow("none") << "202301" << QStringList{};
    // An empty month is not refused here: the query opens and has no rows.
    QTest::newRow("empty") << "" << QStringList{};
}

void TestHDS090::otherMonths()
{
    QFETCH(QString, month);
    QFETCH(QStringList, rows);
    TestDb db;
    TestRuntime rt;
    penalties(db);
    Screen s;
    s.search(month);
    // Needed beside the comparison, because shown() is empty for a closed query too.
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s.shown({"CADY_NO", "SEQ_NO"}), rows);
}

void TestHDS090::printAndPreview_data()
{
    // The same test runs through the buttons and through the keys, and must give the same pages.
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("buttons") << false;
    QTest::newRow("F11, Shift+F11") << true;
}

// Forty penalties: the grid's rows line for line on paper in print and in
// preview, one page total, the searched month in the condition line.
void TestHDS090::printAndPreview()
{
    QFETCH(bool, byKeys);
    TestDb db;
    TestRuntime rt;
    penalties(db);
    // Numbers 11 to 50 do not collide with number 1, which 00010 already has. Odd ones get kind
    // 01, even ones 02.
    for (int seq = 11; seq <= 50; ++seq)
        penalty(db, "00010", seq, "20240520", seq % 2 ? "01" : "02", "반복");
    Screen s;
    s.search(QStringLiteral("202405"));
    // Forty added here and five of May from penalties(); 00099 is not counted.
    QCOMPARE(s.rows(), 45);
    s->mdtWorkDate->setValue(QStringLiteral("202406"));   // typed after the search

    // Set up before the clicks or keys, since it collects the pages of both jobs.
    ScriptScope script;
    if (byKeys) {
        QTest::keyClick(s.form.get(), Qt::Key_F11);
        QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ShiftModifier);
    } else {
        s->bbtPrint->click();
        s->bbtPreview->click();
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // One of each: F11 must not also open a preview, nor Shift+F11 also print.
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    const int pages = script->prints().first().pageCount();
    // With a single page the check of the total on each page below would show little.
    QVERIFY(pages > 1);
    // Print and preview pass the same checks, the preview against the page count of the print.
    for (const PageModel& printed : {script->prints().first(), script->previews().first()}) {
        QCOMPARE(printed.pageCount(), pages);
        QCOMPARE(printedRows(printed, TfrmHDP090::Fields()), s.shown());
        for (const Page& page : printed.pages())
            QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), QString::number(pages));
        const Page& first = printed.page(0);
        QCOMPARE(first.textOf(QStringLiteral("qrlTitle")), QStringLiteral("캐디 PENALTY현황"));
        // Still May, although June was in the field when printing began.
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition")), QStringLiteral("등록년별 :  2024-05"));
    }
}

// The moc file comes last because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestHDS090)
#include "tst_hds090.moc"
