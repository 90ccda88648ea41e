// The caddie turn-outs per day of a month: every active caddie listed with
// his postings counted per day (0 where none, day 31 of a 30-day month
// included), a retired one absent whatever his turn-outs; the month typed
// as "yyyy-mm"; the print under the searched month. And the demo's
// postings as these inquiries show them.
#include "FormSupport.h"
#include "HDP070.h"
#include "HDS060.h"
#include "HDS070.h"
#include "HDS080.h"
#include "Runtime.h"
#include "front_desk/tests/support/printed_rows.h"
#include "resort_db/Demo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

const char kToday[] = "20240515";

void caddy(TestDb& db, const QString& no, const QString& name, const QString& retired = {})
{
    db.insert("HE010MS", {{"CADY_NO", no}, {"CADY_NAME", name}, {"JAEJIK_GUBUN", retired.isEmpty() ? "C" : "H"},
                          {"TOISA_DATE", retired}});
}

// One turn-out: a caddie place of a slot on the date.
void post(TestDb& db, const QString& date, const QString& time, int seq, const QString& no, const QString& name)
{
    db.insert("HA011MS", {{"POST_DATE", date}, {"POST_COURSE", "IC"}, {"POST_TIME", time},
                          {"SEQ_NO", QString::number(seq)}, {"CADY_NO", no}, {"CADY_NAME", name}});
}

// April 2024 has 30 days. 00003 goes out twice on the 5th, once on the 30th
// and on days of the months around; 00001 never; 00002 left on the 20th
// after going out on the 10th. An empty place and a caddie missing from the
// master count for nobody listed.
void month(TestDb& db)
{
    db.setSetting("TODAY", kToday);
    caddy(db, "00003", "박캐디");
    caddy(db, "00001", "김캐디");
    caddy(db, "00002", "이캐디", "20240420");
    post(db, "20240405", "0700", 1, "00003", "박캐디");
    post(db, "20240405", "1300", 2, "00003", "박캐디");
    post(db, "20240430", "0700", 1, "00003", "박캐디");
    post(db, "20240331", "0700", 1, "00003", "박캐디");
    post(db, "20240501", "0700", 1, "00003", "박캐디");
    post(db, "20240410", "0800", 1, "00002", "이캐디");
    post(db, "20240405", "0700", 2, "", "");
    post(db, "20240405", "0800", 1, "00009", "없는캐디");
}

QStringList dayFields()
{
    QStringList f;
    for (int day = 1; day <= 31; ++day)
        f << QStringLiteral("POST_COUNT_%1").arg(day, 2, 10, QLatin1Char('0'));
    return f;
}

const QStringList kFields = QStringList{"CADY_NO", "CADY_NAME"} + dayFields();

// A row of counts: the given days, 0 on every other.
QString countsRow(const QString& head, const QMap<int, int>& days, int columns = 31)
{
    QStringList cells{head};
    for (int d = 1; d <= columns; ++d)
        cells << QString::number(days.value(d, 0));
    return cells.join(u'|');
}

template <class Form>
struct Screen {
    std::unique_ptr<Form> form{createForm<Form>()};

    Form* operator->() const { return form.get(); }
    void search(const QString& period)
    {
        form->mdtWorkDate->setValue(period);
        form->bbtSearch->click();
    }
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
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
    int rowOf(const QString& cadyNo) const
    {
        for (int r = 0; r < rows(); ++r)
            if (form->cdsQuery.value(r, QStringLiteral("CADY_NO")) == cadyNo)
                return r;
        return -1;
    }
};

} // namespace

class TestHDS070 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init() { appclock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndColumns();
    void turnOutsOfMonth();
    void printedMonth_data();
    void printedMonth();
    void demoPostings();
};

void TestHDS070::captionsAndColumns()
{
    TestDb db;
    TestRuntime rt;
    db.setSetting("TODAY", kToday);
    Screen<TfrmHDS070> s;
    QCOMPARE(s->windowTitle(), QStringLiteral("캐디 출역현황(월별) 조회"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("출역월별"));
    QCOMPARE(s->mdtWorkDate->editText(), QStringLiteral("2024-05"));
    QCOMPARE(s->WorkDate, QStringLiteral("202405"));
    QStringList titles;
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << c.title;
    QStringList expected{"캐디번호", "캐디명"};
    for (int day = 1; day <= 31; ++day)
        expected << QString::number(day);
    QCOMPARE(titles, expected);

    std::unique_ptr<TfrmHDP070> p(createForm<TfrmHDP070>());
    QCOMPARE(p->report().title(), QStringLiteral("캐디 출역현황(월별) 조회"));
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("캐디출역현황(월별)"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Landscape);
}

// Ordered by caddie number: 2 on the 5th and 1 on the 30th, 0 on day 31 of
// April; the idle caddie all zeros; the one who left this month absent.
void TestHDS070::turnOutsOfMonth()
{
    TestDb db;
    TestRuntime rt;
    month(db);
    Screen<TfrmHDS070> s;
    s.search(QStringLiteral("202404"));
    QCOMPARE(s.shown(kFields),
             (QStringList{countsRow("00001|김캐디", {}), countsRow("00003|박캐디", {{5, 2}, {30, 1}})}));
    s.search(QStringLiteral("202405"));
    QCOMPARE(s.shown(kFields), (QStringList{countsRow("00001|김캐디", {}), countsRow("00003|박캐디", {{1, 1}})}));
}

void TestHDS070::printedMonth_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("print") << false;
    QTest::newRow("preview") << true;
}

// The grid's rows under "출역월별 :  2024-04", the month of the search (not
// one typed after it), the page total set.
void TestHDS070::printedMonth()
{
    QFETCH(bool, preview);
    TestDb db;
    TestRuntime rt;
    month(db);
    Screen<TfrmHDS070> s;
    showActive(s.form.get());
    s.search(QStringLiteral("202404"));
    s->mdtWorkDate->setValue(QStringLiteral("202403"));
    ScriptScope script;
    (preview ? s->bbtPreview : s->bbtPrint)->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QList<PageModel>& made = preview ? script->previews() : script->prints();
    QCOMPARE(made.size(), 1);
    const PageModel& pages = made.first();
    QCOMPARE(printedRows(pages, kFields), s.shown(kFields));
    const Page& page = pages.page(0);
    QCOMPARE(page.textOf(QStringLiteral("qrlTitle")), QStringLiteral("캐디출역현황(월별)"));
    QCOMPARE(page.textOf(QStringLiteral("qrlCondition")), QStringLiteral("출역월별 :  2024-04"));
    QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), QString::number(pages.pageCount()));
    QCOMPARE(page.textOf(QStringLiteral("qrhPOST_COUNT_31")), QStringLiteral("31"));
}

// The demo (today 2026-05-06): the caddie posted twice on the 1st shows 2
// there, each month's counts add up to its postings of active caddies (the
// places of every past day filled, caddies and carts alike), the
// caddie who left in March is not in the year though he went out in
// February, and yesterday's teams show their caddies and carts by slot.
void TestHDS070::demoPostings()
{
    TestDb db;
    TestRuntime rt;
    QSqlDatabase conn = db.dm().connection();
    QString error;
    resort_db::DemoOptions options;
    options.today = QDate(2026, 5, 6);
    options.protectKey = QStringLiteral("demo-test-key");
    QVERIFY2(resort_db::buildDemo(conn, options, &error), qPrintable(error));
    db.setSetting("TODAY", "20260506");

    Screen<TfrmHDS070> days;
    for (const char* monthText : {"202605", "202604", "202603"}) {
        const QString m = QLatin1String(monthText);
        days.search(m);
        int total = 0;
        for (int r = 0; r < days.rows(); ++r)
            for (const QString& f : dayFields())
                total += days->cdsQuery.value(r, f).toInt();
        QCOMPARE(QString::number(total),
                 db.scalar("SELECT COUNT(*) FROM HA011MS WHERE SUBSTR(POST_DATE, 1, 6) = :M"
                           " AND CADY_NO IN (SELECT CADY_NO FROM HE010MS WHERE TOISA_DATE IS NULL)",
                           {{"M", m}}));
        QVERIFY2(total > 0, monthText);
    }
    // every place of a past day was filled on the board, the carts' too
    QCOMPARE(db.count("HA011MS", "POST_DATE < '20260506' AND CADY_NO IS NULL"), 0);
    QCOMPARE(db.count("HA012MS", "POST_DATE < '20260506' AND CART_NO IS NULL"), 0);
    QVERIFY(db.count("HA012MS", "POST_DATE < '20260503'") > 0);
    days.search(QStringLiteral("202605"));
    QCOMPARE(days->cdsQuery.value(days.rowOf("00007"), "POST_COUNT_01"), QStringLiteral("2"));
    QCOMPARE(days.rows(), db.count("HE010MS", "TOISA_DATE IS NULL"));

    Screen<TfrmHDS080> year;
    year.search(QStringLiteral("2026"));
    QVERIFY(db.count("HA011MS", "CADY_NO = '00022' AND POST_DATE LIKE '2026%'") > 0);
    QCOMPARE(year.rowOf("00022"), -1);
    QCOMPARE(year.rows(), days.rows());

    Screen<TfrmHDS060> teams;
    teams.search(QStringLiteral("20260505"));
    QCOMPARE(teams.rows(), 6);
    for (int r = 0; r < teams.rows(); ++r) {
        QVERIFY(!teams->cdsQuery.value(r, "COME_NAME1").isEmpty());
        QVERIFY(!teams->cdsQuery.value(r, "CADY_NAME1").isEmpty());
    }
}

QTEST_MAIN(TestHDS070)
#include "tst_hds070.moc"
