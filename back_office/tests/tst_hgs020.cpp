// The cart runs: postings counted per cart number and name over a date
// range open where empty (a posting without a cart no run), the date
// refusals, and the print of the grid's lines under the searched dates.
#include "FormSupport.h"
#include "HGP020.h"
#include "HGS020.h"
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

// The same day stands in the TODAY setting and in the clock fixed by init(), so the two sources of
// "today" agree. The from-date is expected to show it once the form is shown.
const char kToday[] = "20250615";
// This order is shared by the lines built in Screen::shown() and the rows read back from the
// printed pages, so both can be compared as plain string lists.
const QStringList kFields = {"CART_NO", "CART_NAME", "RUN_COUNT"};

// The course is the same for each row, so date, time and seq are what tell the postings apart; two
// places of one tee time differ in seq alone.
void post(TestDb& db, const QString& date, const QString& time, int seq, const QString& cartNo, const QString& name)
{
    db.insert("HA012MS", {{"POST_DATE", date}, {"POST_COURSE", "IC"}, {"POST_TIME", time}, {"SEQ_NO", QString::number(seq)},
                          {"CART_NO", cartNo}, {"CART_NAME", name}});
}

// Cart 01 renamed on the 15th; a place left without a cart on the 2nd; one
// posting a year before.
void postings(TestDb& db)
{
    db.setSetting("TODAY", kToday);
    // Counted only when the from-date is open: it lifts cart 02 from one run to two.
    post(db, "20240510", "0700", 1, "02", "2호 카트");
    post(db, "20250601", "0700", 1, "01", "1호 카트");
    post(db, "20250601", "0700", 2, "02", "2호 카트");
    post(db, "20250602", "0800", 1, "01", "1호 카트");
    post(db, "20250602", "0800", 2, "", "");
    // Same number under another name, so cart 01 gives two lines instead of one line with three
    // runs.
    post(db, "20250615", "0900", 1, "01", "1호 카트(신)");
    post(db, "20250630", "1000", 1, "10", "10호 카트");
}

// Owns the form. Each test declares it after the TestDb and the TestRuntime, so the form is
// destroyed before both. The arrow reaches the form's own members, the dot the helpers below.
struct Screen {
    std::unique_ptr<TfrmHGS020> form{createForm<TfrmHGS020>()};

    TfrmHGS020* operator->() const { return form.get(); }
    // Both dates are set on each call, an empty string leaving that end open, so a from-date
    // filled when the form was shown does not narrow the search.
    void search(const QString& from, const QString& to)
    {
        form->mdtWorkDateFrom->setValue(from);
        form->mdtWorkDateTo->setValue(to);
        form->bbtSearch->click();
    }
    // A closed query also counts as 0 rows, so a test that expects no lines has to check isOpen()
    // itself to know that the search ran.
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QStringList shown() const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r) {
            QStringList cells;
            for (const QString& f : kFields)
                cells << form->cdsQuery.value(r, f);
            // One line per record, such as "01|1호 카트|2" for two runs of cart 01.
            out << cells.join(u'|');
        }
        return out;
    }
};

} // namespace

// Qt Test runs the private slots in order; init() and cleanup() surround each data row too, so
// each row starts with the clock fixed again.
class TestHGS020 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init() { appclock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndStart();
    void counts_data();
    void counts();
    void dateRefusals_data();
    void dateRefusals();
    void cancelClosesTheResult();
    void printedPages_data();
    void printedPages();
};

void TestHGS020::captionsAndStart()
{
    TestDb db;
    TestRuntime rt;
    postings(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("카트 운행이력 조회"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHGS020"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("운행일자"));
    QStringList titles;
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << c.title;
    QCOMPARE(titles, (QStringList{"카트번호", "카트명", "운행횟수"}));
    // the from-date once shown; the to-date empty, each with its own weekday
    QVERIFY(s->mdtWorkDateTo->isBlank());
    // The order matters: the blank to-date is checked before the form is shown, the from-date
    // after it, since showing the form is what fills it.
    showActive(s.form.get());
    QCOMPARE(s->mdtWorkDateFrom->value(), QLatin1String(kToday));
    QCOMPARE(s->wlbYoilFrom->text(), QStringLiteral("일요일"));
    QCOMPARE(s->wlbYoilTo->text(), QString());
    s->mdtWorkDateTo->setValue(QStringLiteral("20250630"));
    QCOMPARE(s->wlbYoilTo->text(), QStringLiteral("월요일"));
    // Six digits are no full date, so the from-date loses its weekday; the to-date's must stay.
    s->mdtWorkDateFrom->setValue(QStringLiteral("202506"));
    QCOMPARE(s->wlbYoilFrom->text(), QString());
    QCOMPARE(s->wlbYoilTo->text(), QStringLiteral("월요일"));

    std::unique_ptr<TfrmHGP020> p(createForm<TfrmHGP020>());
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("카트운행이력"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Portrait);
}

void TestHGS020::counts_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("lines");
    // Cart 02 has its two runs from 2024-05-10 and 2025-06-01; the posting without a cart adds no
    // line.
    QTest::newRow("open ends count everything")
        << "" << ""
        << QStringList{"01|1호 카트|2", "01|1호 카트(신)|1", "02|2호 카트|2", "10|10호 카트|1"};
    // Cart 02 drops out, its last posting being one day before the bound.
    QTest::newRow("from only") << "20250602" << "" << QStringList{"01|1호 카트|1", "01|1호 카트(신)|1", "10|10호 카트|1"};
    QTest::newRow("to only, inclusive") << "" << "20250601" << QStringList{"01|1호 카트|1", "02|2호 카트|2"};
    // the place without a cart that day is no run
    QTest::newRow("one day") << "20250602" << "20250602" << QStringList{"01|1호 카트|1"};
    // Both bounds are inclusive: the runs of the 1st and cart 10 on the 30th count, while cart 02
    // loses its run of 2024.
    QTest::newRow("both bounds") << "20250601" << "20250630"
                                 << QStringList{"01|1호 카트|2", "01|1호 카트(신)|1", "02|2호 카트|1", "10|10호 카트|1"};
    QTest::newRow("nothing in range") << "20250701" << "20250731" << QStringList{};
}

void TestHGS020::counts()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, lines);
    TestDb db;
    TestRuntime rt;
    postings(db);
    Screen s;
    ScriptScope script;
    s.search(from, to);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Tells an empty result from a search that never opened the query, which matters for the row
    // with nothing in range.
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s.shown(), lines);
}

void TestHGS020::dateRefusals_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("onFrom");   // the focus back on the from-date, else the to-date
    QTest::newRow("from month 13") << "20251301" << "20250630" << true;
    QTest::newRow("from incomplete") << "202506" << "" << true;
    // One message is expected although both dates are wrong, so the check has to stop at the
    // from-date.
    QTest::newRow("both bad: the from-date first") << "20251301" << "20250230" << true;
    QTest::newRow("to February 30") << "20250601" << "20250230" << false;
    QTest::newRow("to incomplete, from open") << "" << "2025063" << false;
}

// The text, the focus back on the date, nothing queried.
void TestHGS020::dateRefusals()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, onFrom);
    TestDb db;
    TestRuntime rt;
    postings(db);
    Screen s;
    showActive(s.form.get());
    s->mdtWorkDateFrom->setValue(from);
    s->mdtWorkDateTo->setValue(to);
    // The focus starts away from both dates, so finding it on one of them at the end shows that
    // the refusal moved it there.
    s->bbtSearch->setFocus();
    ScriptScope script;
    script->expectInfo(QStringLiteral("운행일자을(를) 정확히 입력하십시오."));
    QTest::keyClick(s.form.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!s->cdsQuery.isOpen());
    QCOMPARE(QApplication::focusWidget(), onFrom ? s->mdtWorkDateFrom : s->mdtWorkDateTo);
}

// F8 closes the result; a print then shows the frame only, without the
// cleared search's condition.
void TestHGS020::cancelClosesTheResult()
{
    TestDb db;
    TestRuntime rt;
    postings(db);
    Screen s;
    showActive(s.form.get());
    s.search("", "");
    QCOMPARE(s.rows(), 4);
    ScriptScope script;
    QTest::keyClick(s.form.get(), Qt::Key_F8);
    QVERIFY(!s->cdsQuery.isOpen());
    s->bbtPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(printedRows(script->prints().first(), kFields), QStringList());
    QCOMPARE(script->prints().first().page(0).textOf(QStringLiteral("qrlCondition")), QString());
}

void TestHGS020::printedPages_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("condition");
    // 64 lines are the 60 added carts plus the four of postings(): 01 under two names, 02 and 10.
    // With open ends the posting of 2024 only raises the count of cart 02, so the number of lines
    // stays the same.
    QTest::newRow("both bounds") << "20250601" << "20250630" << 64
                                 << "운행일자 :  2025-06-01 일요일 ~ 2025-06-30 월요일";
    QTest::newRow("open ends") << "" << "" << 64 << "운행일자 :    ~  ";
}

// The lines the grid shows, page after page, "n / total" alike in print and
// preview; the condition line of the search (dates typed after it do not
// change it).
void TestHGS020::printedPages()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, rows);
    QFETCH(QString, condition);
    TestDb db;
    TestRuntime rt;
    postings(db);
    // sixty carts more, each posted once or twice in June
    for (int c = 1; c <= 60; ++c) {
        // Cart 7 becomes "C007", named "107호 카트".
        const QString no = QStringLiteral("C%1").arg(c, 3, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("%1호 카트").arg(c + 100);
        // The days run from 02 to 28 and then from 01 again, never reaching the 29th. Carts 1 and
        // 29 both fall on the 2nd at 12:00, and only c as the sequence number keeps them apart.
        post(db, QStringLiteral("202506%1").arg(c % 28 + 1, 2, 10, QLatin1Char('0')), "1200", c, no, name);
        // Every third cart gets a second run on the 29th, so the counts differ between lines
        // without adding any.
        if (c % 3 == 0)
            post(db, "20250629", "1300", c, no, name);
    }
    Screen s;
    showActive(s.form.get());
    s.search(from, to);
    QCOMPARE(s.rows(), rows);
    // Typed without a new search: the pages must still carry the condition and the lines of the
    // search before.
    s->mdtWorkDateFrom->setValue(QStringLiteral("20240101"));
    s->mdtWorkDateTo->setValue(QString());

    ScriptScope script;
    QTest::keyClick(s.form.get(), Qt::Key_F11);
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    const PageModel& printed = script->prints().first();
    const PageModel& previewed = script->previews().first();
    QCOMPARE(printed.pageCount(), 2);
    QCOMPARE(previewed.pageCount(), printed.pageCount());
    for (const PageModel* pages : {&printed, &previewed}) {
        // The rows of all pages, read in page order, must equal the grid's lines, so a line lost
        // or repeated at the page break fails here.
        QCOMPARE(printedRows(*pages, kFields), s.shown());
        for (int p = 0; p < pages->pageCount(); ++p) {
            QCOMPARE(pages->page(p).textOf(QStringLiteral("qrlPageCurrent")), QString::number(p + 1));
            QCOMPARE(pages->page(p).textOf(QStringLiteral("qrlPageTotal")), QStringLiteral("2"));
        }
        const Page& first = pages->page(0);
        QCOMPARE(first.textOf(QStringLiteral("qrlTitle")), QStringLiteral("카트운행이력"));
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition")), condition);
        QCOMPARE(first.textOf(QStringLiteral("qrhCART_NO")), QStringLiteral("카트번호"));
        QCOMPARE(first.textOf(QStringLiteral("qrhCART_NAME")), QStringLiteral("카트명"));
        QCOMPARE(first.textOf(QStringLiteral("qrhRUN_COUNT")), QStringLiteral("운행횟수"));
    }
}

QTEST_MAIN(TestHGS020)
#include "tst_hgs020.moc"
