// The caddie turn-outs per month of a year: every active caddie with his
// postings counted per month (0 where none), a retired one absent whatever
// his turn-outs; the year typed alone; the print under the searched year.
#include "FormSupport.h"
#include "HDP080.h"
#include "HDS080.h"
#include "Runtime.h"
#include "front_desk/tests/support/printed_rows.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Checks the yearly count of caddie turn-outs, on the screen and on paper. year() seeds caddies
// and their postings, Screen searches a year and returns each row as joined cells, and countsRow()
// builds the expected text in the same form, so whole rows are compared at once. The form starts
// with the current year, so TODAY is seeded before a Screen is declared.
const char kToday[] = "20240515";

// A leaving date also switches JAEJIK_GUBUN from C to H, so the two columns cannot disagree.
void caddy(TestDb& db, const QString& no, const QString& name, const QString& retired = {})
{
    db.insert("HE010MS", {{"CADY_NO", no}, {"CADY_NAME", name}, {"JAEJIK_GUBUN", retired.isEmpty() ? "C" : "H"},
                          {"TOISA_DATE", retired}});
}

// One row is one turn-out. The course is fixed, so postings differ by date, time and place only.
void post(TestDb& db, const QString& date, const QString& time, int seq, const QString& no, const QString& name)
{
    db.insert("HA011MS", {{"POST_DATE", date}, {"POST_COURSE", "OC"}, {"POST_TIME", time},
                          {"SEQ_NO", QString::number(seq)}, {"CADY_NO", no}, {"CADY_NAME", name}});
}

// 00003: three turn-outs in April (two on one day), one in March and in May,
// one each in the years around; 00001 none; 00002 left this month after
// going out in January and May.
void year(TestDb& db)
{
    db.setSetting("TODAY", kToday);
    caddy(db, "00003", "박캐디");
    caddy(db, "00002", "이캐디", "20240510");
    caddy(db, "00001", "김캐디");
    // Dates at the edges of months and years: 20240331 belongs to March, 20240501 to May, 20231231
    // and 20250101 to other years.
    for (const char* date : {"20240405", "20240430", "20240331", "20240501", "20231231", "20250101"})
        post(db, QLatin1String(date), "0700", 1, "00003", "박캐디");
    // A second posting on 5 April at another time. April must give 3, since postings are counted
    // and not days.
    post(db, "20240405", "1300", 1, "00003", "박캐디");
    post(db, "20240115", "0800", 1, "00002", "이캐디");
    post(db, "20240503", "0800", 1, "00002", "이캐디");
    // A place with no caddie, which must add to nobody's count.
    post(db, "20240405", "0700", 2, "", "");
}

// Numbers are padded to two digits: month 3 gives POST_COUNT_03.
QStringList monthFields()
{
    QStringList f;
    for (int m = 1; m <= 12; ++m)
        f << QStringLiteral("POST_COUNT_%1").arg(m, 2, 10, QLatin1Char('0'));
    return f;
}

// Filled during static initialization from the two lists joined, in the column order that
// countsRow() follows.
const QStringList kFields = QStringList{"CADY_NO", "CADY_NAME"} + monthFields();

// head already holds number and name. With {{3, 1}} the text goes on as |0|0|1|0 and so on up to
// month 12.
QString countsRow(const QString& head, const QMap<int, int>& months)
{
    QStringList cells{head};
    for (int m = 1; m <= 12; ++m)
        cells << QString::number(months.value(m, 0));
    return cells.join(u'|');
}

struct Screen {
    // Creating the Screen creates the form, so the database, runtime and settings must be there
    // first.
    std::unique_ptr<TfrmHDS080> form{createForm<TfrmHDS080>()};

    TfrmHDS080* operator->() const { return form.get(); }
    void search(const QString& period)
    {
        form->mdtWorkDate->setValue(period);
        form->bbtSearch->click();
    }
    // Gives 0 for a query that is not open, which keeps shown() from reading it.
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QStringList shown() const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r) {
            QStringList cells;
            for (const QString& f : kFields)
                cells << form->cdsQuery.value(r, f);
            out << cells.join(u'|');
        }
        return out;
    }
};

} // namespace

class TestHDS080 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init() { appclock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndColumns();
    void turnOutsOfYear();
    void printedYear_data();
    void printedYear();
};

void TestHDS080::captionsAndColumns()
{
    TestDb db;
    TestRuntime rt;
    db.setSetting("TODAY", kToday);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("캐디 출역현황(년별) 조회"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("출역년별"));
    QCOMPARE(s->mdtWorkDate->editText(), QStringLiteral("2024"));
    // alignment() carries vertical flags too; the mask leaves only the horizontal part to compare.
    QCOMPARE(s->mdtWorkDate->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QStringList titles;
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << c.title;
    QStringList expected{"캐디번호", "캐디명"};
    for (int m = 1; m <= 12; ++m)
        expected << QString::number(m) + QStringLiteral("월");
    QCOMPARE(titles, expected);

    std::unique_ptr<TfrmHDP080> p(createForm<TfrmHDP080>());
    QCOMPARE(p->report().title(), QStringLiteral("캐디 출역현황(년별) 출력"));
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("캐디출역현황(년별)"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Landscape);
}

void TestHDS080::turnOutsOfYear()
{
    TestDb db;
    TestRuntime rt;
    year(db);
    Screen s;
    s.search(QStringLiteral("2024"));
    // 00001 is listed with twelve zeros; 00002 is absent despite going out in January and May. For
    // 00003, April adds up two postings on the 5th and one on the 30th.
    QCOMPARE(s.shown(), (QStringList{countsRow("00001|김캐디", {}), countsRow("00003|박캐디", {{3, 1}, {4, 3}, {5, 1}})}));
    // A second search on the same form must replace the first result; only 20231231 falls in this
    // year.
    s.search(QStringLiteral("2023"));
    QCOMPARE(s.shown(), (QStringList{countsRow("00001|김캐디", {}), countsRow("00003|박캐디", {{12, 1}})}));
}

void TestHDS080::printedYear_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("print") << false;
    QTest::newRow("preview") << true;
}

void TestHDS080::printedYear()
{
    QFETCH(bool, preview);
    TestDb db;
    TestRuntime rt;
    year(db);
    Screen s;
    showActive(s.form.get());
    s.search(QStringLiteral("2024"));
    // Typed but not searched: the rows and the condition line below must stay with 2024.
    s->mdtWorkDate->setValue(QStringLiteral("2023"));
    ScriptScope script;
    (preview ? s->bbtPreview : s->bbtPrint)->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QList<PageModel>& made = preview ? script->previews() : script->prints();
    // Checked before first(), which needs a list that is not empty.
    QCOMPARE(made.size(), 1);
    const PageModel& pages = made.first();
    // Compares the paper with the grid's rows, whose values turnOutsOfYear() checks.
    QCOMPARE(printedRows(pages, kFields), s.shown());
    const Page& page = pages.page(0);
    QCOMPARE(page.textOf(QStringLiteral("qrlTitle")), QStringLiteral("캐디출역현황(년별)"));
    QCOMPARE(page.textOf(QStringLiteral("qrlCondition")), QStringLiteral("출역년별 :  2024"));
    QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), QString::number(pages.pageCount()));
    QCOMPARE(page.textOf(QStringLiteral("qrhPOST_COUNT_12")), QStringLiteral("12월"));
}

// The moc output follows because the test class is declared in this .cpp.
QTEST_MAIN(TestHDS080)
#include "tst_hds080.moc"
