// The caddie assignment by tee slot: the day's visits drive the rows (five
// players on screen), the caddie and cart places of the same slot beside
// them, a posting without visits left out; the date refusals; the print of
// four players under the searched date, every cell boxed.
#include "FormSupport.h"
#include "HDP060.h"
#include "HDS060.h"
#include "Runtime.h"
#include "front_desk/tests/support/date_refusal.h"
#include "front_desk/tests/support/printed_rows.h"
#include "report/ReportEngine.h"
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

// Seeds a test database with one day of visits, caddie postings and cart postings, runs the caddie
// assignment screen on it, and compares the grid's rows and the printed page with what was seeded.
// Visits and postings meet on date, course and time, with a sequence number as the place within
// the slot. Screen wraps the form: a test searches through it and reads rows back as cells joined
// by '|'. Tests create the database and runtime first, seed, and only then build the form, because
// the form takes its starting date on creation.
const char kDay[] = "20240505";     // a Sunday
// The day after kDay, so a search for kDay finds its rows only if the typed date is used and not
// the starting one.
const char kToday[] = "20240506";

void codes(TestDb& db)
{
    // The same date as the clock fixed in init(), so the setting and the clock agree on today.
    db.setSetting("TODAY", kToday);
    // code order and name order differ
    for (auto [code, name] : {std::pair{"EC", "WEST"}, {"IC", "IN"}, {"OC", "OUT"}})
        db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", code}, {"DETAIL_NAME", name}});
}

// One player. seq is the place in the slot and picks the columns: seq 3 is expected in COME_NAME3
// and LOCKER_NO3.
void visit(TestDb& db, const QString& date, const char* course, const char* time, int seq, const QString& locker,
           const QString& name)
{
    db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", course},
                          {"COME_TIME", time}, {"COME_SEQ", QString::number(seq)}, {"COME_NAME", name},
                          {"CHARGE_GUBUN", "10"}, {"PAY_YN", "N"}});
}

// One caddie place. Date, course and time must equal those of a visit for the caddie to stand
// beside its players.
void caddie(TestDb& db, const QString& date, const char* course, const char* time, int seq, const QString& no,
            const QString& name)
{
    db.insert("HA011MS", {{"POST_DATE", date}, {"POST_COURSE", course}, {"POST_TIME", time},
                          {"SEQ_NO", QString::number(seq)}, {"CADY_NO", no}, {"CADY_NAME", name}});
}

// The cart name is derived from the number, 01 giving 01호; the field lists below read the number
// alone.
void cart(TestDb& db, const QString& date, const char* course, const char* time, int seq, const QString& no)
{
    db.insert("HA012MS", {{"POST_DATE", date}, {"POST_COURSE", course}, {"POST_TIME", time},
                          {"SEQ_NO", QString::number(seq)}, {"CART_NO", no}, {"CART_NAME", no + QStringLiteral("호")}});
}

// IN 07:30: five players (entered out of place order), four caddies, four
// carts. OUT 06:50: two players, one caddie, no cart. WEST 08:00: one
// player, nothing posted. IN 09:00: posted without visits. The same slots
// the next day: not of this day.
void day(TestDb& db)
{
    codes(db);
    const QString d = QLatin1String(kDay);
    // Places come in as 3, 1, 5, 2, 4, so a row filled in order of insertion would show 박셋 first.
    const std::pair<int, const char*> team[] = {{3, "박셋"}, {1, "김하나"}, {5, "최다섯"}, {2, "이둘"}, {4, "정넷"}};
    for (const auto& [seq, name] : team)
        visit(db, d, "IC", "0730", seq, QString::number(100 + seq), QString::fromUtf8(name));
    // Locker numbers differ by slot and place (103 for place 3 at IN, 201 for place 1 at OUT), so
    // a locker put beside the wrong player shows.
    visit(db, d, "OC", "0650", 1, "201", "한일");
    visit(db, d, "OC", "0650", 2, "202", "한이");
    visit(db, d, "EC", "0800", 1, "301", "서일");
    // Stops at 4 because the screen has four caddie and four cart places; the fifth player adds no
    // posting.
    for (int seq = 1; seq <= 4; ++seq) {
        caddie(db, d, "IC", "0730", seq, QStringLiteral("0000%1").arg(seq), QStringLiteral("캐디%1").arg(seq));
        cart(db, d, "IC", "0730", seq, QStringLiteral("0%1").arg(seq));
    }
    caddie(db, d, "OC", "0650", 1, "00009", "구캐디");
    // Rows built from postings instead of visits would gain a fourth slot at 09:00.
    caddie(db, d, "IC", "0900", 1, "00008", "팔캐디");
    cart(db, d, "IC", "0900", 1, "08");
    // Same course, time and place as 김하나 and 캐디1 on kDay: a lookup that ignored the date would mix
    // these names into the 07:30 row.
    visit(db, "20240506", "IC", "0730", 1, "101", "다음날");
    caddie(db, "20240506", "IC", "0730", 1, "00007", "칠캐디");
}

// The order here is the order of the joined cells: ten fields, so nine separators in a row's text.
const QStringList kPlayers = {"COME_NAME1", "LOCKER_NO1", "COME_NAME2", "LOCKER_NO2", "COME_NAME3",
                              "LOCKER_NO3", "COME_NAME4", "LOCKER_NO4", "COME_NAME5", "LOCKER_NO5"};
// Twelve fields, eleven separators; the expected texts for empty cells below depend on that count.
const QStringList kPosts = {"CADY_NO1", "CADY_NAME1", "CADY_NO2", "CADY_NAME2", "CADY_NO3", "CADY_NAME3",
                            "CADY_NO4", "CADY_NAME4", "CART_NO1", "CART_NO2", "CART_NO3", "CART_NO4"};
// Both query fields and the endings of the report's item names, such as "qrsCell" + "CART_NO1".
// The fifth player is left out because the paper has four.
const QStringList kPrinted = {"COME_COURSE", "COME_TIME",  "COME_NAME1", "LOCKER_NO1", "COME_NAME2", "LOCKER_NO2",
                              "COME_NAME3",  "LOCKER_NO3", "COME_NAME4", "LOCKER_NO4", "CADY_NO1",   "CADY_NAME1",
                              "CADY_NO2",    "CADY_NAME2", "CADY_NO3",   "CADY_NAME3", "CADY_NO4",   "CADY_NAME4",
                              "CART_NO1",    "CART_NO2",   "CART_NO3",   "CART_NO4"};

struct Screen {
    // Built as soon as a Screen is declared, so declare it after the runtime and the seeded
    // settings; as a later local it is also destroyed before them.
    std::unique_ptr<TfrmHDS060> form{createForm<TfrmHDS060>()};

    // Makes s->x reach the form, while s.x reaches the helpers of this struct.
    TfrmHDS060* operator->() const { return form.get(); }
    void search(const QString& date = QLatin1String(kDay))
    {
        // Set before the click, since the click handler searches for the date then in the field.
        // No check is made here whether the search was accepted.
        form->mdtWorkDate->setValue(date);
        form->bbtSearch->click();
    }
    // A query that was never opened counts as 0 rows, so shown() gives an empty list instead of
    // reading a closed data set.
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    // Empty cells keep their separators, so a value that slips into a neighbouring column changes
    // the text.
    QString cells(int row, const QStringList& fields) const
    {
        QStringList out;
        for (const QString& f : fields)
            out << form->cdsQuery.value(row, f);
        return out.join(u'|');
    }
    QStringList shown(const QStringList& fields) const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r)
            out << cells(r, fields);
        return out;
    }
};

} // namespace

class TestHDS060 : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, ahead of any measuring or printing of text.
    void initTestCase() { installFontSubstitutions(); }
    void init() { appclock::setFixed(QDateTime(QDate(2024, 5, 6), QTime(10, 0))); }
    // Qt Test calls this after a failed test as well, so the fixed time does not stay set for the
    // next one.
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndColumns();
    void slotsOfTheDay();
    // Not a test itself: Qt Test calls a _data slot first, then runs the slot of the same name
    // once for each row it added.
    void dateRefused_data();
    void dateRefused();
    void printedFourPlayers_data();
    void printedFourPlayers();
    void longNamesLegibleOnThePage();
};

void TestHDS060::captionsAndColumns()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("캐디 배치현황 조회"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("배치일자"));
    // No search has run yet; this is the date the form gave itself.
    QCOMPARE(s->WorkDate, QLatin1String(kToday));
    QStringList titles;
    // Hidden columns are skipped, and a grouped one is written as group/title, which tells apart
    // equal titles: 내장객/락카1 has a group, 코스 has none.
    for (const ColumnSpec& c : s->rgrGrid->columns())
        if (!c.hidden())
            titles << (c.group.isEmpty() ? c.title : c.group + QLatin1Char('/') + c.title);
    QCOMPARE(titles.join(u','),
             QStringLiteral("코스,티업시간,내장객/내장객1,내장객/락카1,내장객/내장객2,내장객/락카2,내장객/내장객3,내장객/락카3,"
                            "내장객/내장객4,내장객/락카4,내장객/내장객5,내장객/락카5,"
                            "배치캐디/캐디번호,배치캐디/캐디명,배치캐디/캐디번호,배치캐디/캐디명,"
                            "배치캐디/캐디번호,배치캐디/캐디명,배치캐디/캐디번호,배치캐디/캐디명,"
                            "배치카트/카트번호,배치카트/카트번호,배치카트/카트번호,배치카트/카트번호"));

    // The report form alone, with no data given to it, is enough for its fixed captions.
    std::unique_ptr<TfrmHDP060> p(createForm<TfrmHDP060>());
    QCOMPARE(p->report().title(), QStringLiteral("캐디 배치현황 출력"));
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("캐디 배치현황"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Landscape);
}

// One row per visited slot, by course name then time: the five players in
// their places, the caddies and carts of places 1 to 4; a slot without
// posting shows empty cells; the posting without visits and the next day's
// rows are not there.
void TestHDS060::slotsOfTheDay()
{
    TestDb db;
    TestRuntime rt;
    day(db);
    Screen s;
    s.search();
    // By name IN, OUT, WEST the codes run IC, OC, EC. Ordering by code would start with EC, and by
    // time alone with OUT's 06:50. The stored 0730 reads as 07:30.
    QCOMPARE(s.shown({"COME_COURSE", "COME_COURSE_NAME", "COME_TIME"}),
             (QStringList{"IC|IN|07:30", "OC|OUT|06:50", "EC|WEST|08:00"}));
    QCOMPARE(s.cells(0, kPlayers), QStringLiteral("김하나|101|이둘|102|박셋|103|정넷|104|최다섯|105"));
    QCOMPARE(s.cells(0, kPosts),
             QStringLiteral("00001|캐디1|00002|캐디2|00003|캐디3|00004|캐디4|01|02|03|04"));
    // Ten cells need nine separators: three stand between the four filled cells and six remain for
    // the empty ones.
    QCOMPARE(s.cells(1, kPlayers), QStringLiteral("한일|201|한이|202") + QString(6, u'|'));
    // Twelve cells need eleven separators, one of them inside the text, which leaves ten.
    QCOMPARE(s.cells(1, kPosts), QStringLiteral("00009|구캐디") + QString(10, u'|'));
    // WEST has no posting: twelve empty cells, nothing but eleven separators.
    QCOMPARE(s.cells(2, kPosts), QString(11, u'|'));
}

void TestHDS060::dateRefused_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "배치일자을(를) 먼저 입력하십시오.";
    // An empty date and an incomplete one get different messages; six of the eight digits count as
    // incomplete.
    QTest::newRow("half typed") << "202405" << "배치일자을(를) 정확히 입력하십시오.";
    // All eight digits are there, but February 2024 ends on the 29th, so the calendar has to be
    // consulted.
    QTest::newRow("no such day") << "20240231" << "배치일자을(를) 정확히 입력하십시오.";
}

void TestHDS060::dateRefused()
{
    QFETCH(QString, date);
    QFETCH(QString, message);
    TestDb db;
    TestRuntime rt;
    day(db);
    Screen s;
    checkDateRefused(*s.form, date, message);
}

void TestHDS060::printedFourPlayers_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("print") << false;
    // Each row selects both the button to click and the list in which the pages must turn up.
    QTest::newRow("preview") << true;
}

// The print lists the grid's rows with players 1 to 4 only, under the
// searched date and its weekday; every printed cell has its box.
void TestHDS060::printedFourPlayers()
{
    QFETCH(bool, preview);
    TestDb db;
    TestRuntime rt;
    day(db);
    Screen s;
    showActive(s.form.get());
    s.search();
    s->mdtWorkDate->setValue(QStringLiteral("20240506"));   // typed after the search: not the printed date
    // Has to exist before the click, because the pages that the click produces are read from it.
    ScriptScope script;
    (preview ? s->bbtPreview : s->bbtPrint)->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QList<PageModel>& made = preview ? script->previews() : script->prints();
    // Exactly one job; a failure returns here, before first() is called on an empty list.
    QCOMPARE(made.size(), 1);
    const PageModel& pages = made.first();
    // The later typed date has not been searched, so shown() still holds the rows of kDay.
    QCOMPARE(printedRows(pages, kPrinted), s.shown(kPrinted));
    const Page& page = pages.page(0);
    QCOMPARE(page.textOf(QStringLiteral("qrlCondition")), QStringLiteral("배치일자 :  2024-05-05 일요일"));
    QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), QString::number(pages.pageCount()));
    // 최다섯 is on the screen in place 5 but has no item on the paper.
    QCOMPARE(page.countOf(QStringLiteral("qrdCOME_NAME5")), 0);
    QCOMPARE(page.countOf(QStringLiteral("qrdLOCKER_NO5")), 0);
    QCOMPARE(page.textOf(QStringLiteral("qrhCOME_NAME4")), QStringLiteral("내장객명4"));
    QCOMPARE(page.textOf(QStringLiteral("qrhLOCKER_NO4")), QStringLiteral("락카번호4"));
    QCOMPARE(page.textOf(QStringLiteral("qrhCADY_NAME1")), QStringLiteral("캐디명1"));
    QCOMPARE(page.textOf(QStringLiteral("qrhCART_NO4")), QStringLiteral("카트번호4"));
    QCOMPARE(page.textOf(QStringLiteral("qrhGroup1")) + u',' + page.textOf(QStringLiteral("qrhGroup2")) + u','
                 + page.textOf(QStringLiteral("qrhGroup3")),
             QStringLiteral("내장객,배치캐디,배치카트"));
    // Three slots give three boxes for each field, WEST's empty caddie and cart cells included.
    for (const QString& f : kPrinted)
        QVERIFY2(page.countOf(QStringLiteral("qrsCell") + f) == 3, qPrintable(f));
}

// A player's or a caddie's name too long for its cell at a legible size
// prints its beginning at 7 points, cut with "…"; short names, numbers
// and captions print whole.
void TestHDS060::longNamesLegibleOnThePage()
{
    constexpr double kLegiblePoints = 7;
    TestDb db;
    TestRuntime rt;
    codes(db);
    const QString d = QLatin1String(kDay);
    // Each long name takes place 1 and a short one place 2, so cut and whole names stand on the
    // same line of the page.
    const QString longName = QStringLiteral("하늬산악회 총무 강단체");
    const QString longCaddie = QStringLiteral("김수한무거북이와두루미");
    visit(db, d, "IC", "0730", 1, "101", longName);
    visit(db, d, "IC", "0730", 2, "102", QStringLiteral("이둘"));
    caddie(db, d, "IC", "0730", 1, "00001", longCaddie);
    caddie(db, d, "IC", "0730", 2, "00002", QStringLiteral("캐디2"));
    Screen s;
    s.search();
    ScriptScope script;
    s->bbtPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // value(0) gives an empty model if nothing was printed, where first() would assert. The copy
    // is kept in a local because page refers into it.
    const PageModel printed = script->prints().value(0);
    const Page& page = printed.page(0);
    const std::pair<const char*, QString> cut[] = {{"qrdCOME_NAME1", longName}, {"qrdCADY_NAME1", longCaddie}};
    for (const auto& [label, whole] : cut) {
        const PageItem* item = page.find(QString::fromLatin1(label));
        QVERIFY(item);
        // The small allowance absorbs rounding in the floating-point font size.
        QVERIFY2(item->font.pointSizeF() >= kLegiblePoints - 0.01, label);
        // Measured with the item's own font, in the same unit as its cell, so the shortened text
        // must really fit.
        QVERIFY2(reportTextWidthMm(item->font, item->text) <= item->rect.width(), label);
        // Without its last character, the "…", the text must be a beginning of the full name; a
        // size over 2 asks for at least two characters before the mark.
        QVERIFY2(item->text.endsWith(QChar(0x2026)) && whole.startsWith(item->text.chopped(1))
                     && item->text.size() > 2,
                 qPrintable(item->text));
    }
    QCOMPARE(page.textOf(QStringLiteral("qrdCOME_NAME2")), QStringLiteral("이둘"));
    QCOMPARE(page.textOf(QStringLiteral("qrdCADY_NAME2")), QStringLiteral("캐디2"));
    QCOMPARE(page.textOf(QStringLiteral("qrdLOCKER_NO1")), QStringLiteral("101"));
    QCOMPARE(page.textOf(QStringLiteral("qrdCADY_NO1")), QStringLiteral("00001"));
    QCOMPARE(page.textOf(QStringLiteral("qrhLOCKER_NO4")), QStringLiteral("락카번호4"));
}

// Supplies main(). The moc file is included after it because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestHDS060)
#include "tst_hds060.moc"
