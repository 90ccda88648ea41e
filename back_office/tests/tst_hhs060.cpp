// Visitors by team make-up: one row per calendar day, teams counted by
// members + non-members (other make-ups only in "이용팀수"), players by sex,
// no-shows and cancellations; the footer the columns' sums; the same per day
// kind for the period and the year to date; the date refusals, cancel, and
// the report of the period on the second report server.
#include "FormSupport.h"
#include "GolfIni.h"
#include "HHR060.h"
#include "HHS060.h"
#include "Runtime.h"
#include "report/ReportViewer.h"
#include "rg/DatasetModel.h"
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

// Same calendar day as the clock time that init() fixes; codes() stores it as the "TODAY" setting,
// so both sources of today agree. Changing one means changing the other, and the weekday expected
// in captionsAndColumns() as well.
const char kToday[] = "20250320";

// The order matters: row(), footers(), sums() and counts() all build their lists in it, so two
// results compare cell by cell, and captionsAndColumns() expects the lower grids to hold their
// columns in the same order.
const QStringList kCounts = {"MEMBER_COUNT_2",
                             "MEMBER_COUNT_3",
                             "MEMBER_COUNT_4",
                             "MEMBER_GUEST_COUNT_1_2",
                             "MEMBER_GUEST_COUNT_1_3",
                             "MEMBER_GUEST_COUNT_2_1",
                             "MEMBER_GUEST_COUNT_2_2",
                             "MEMBER_GUEST_COUNT_3_1",
                             "GUEST_COUNT_2",
                             "GUEST_COUNT_3",
                             "GUEST_COUNT_4",
                             "DAY_TOT_COUNT",
                             "MAN_COUNT",
                             "WOMAN_COUNT",
                             "NO_SHOW_COUNT",
                             "CANCEL_COUNT"};

// The calendar of 2025 (1 March a holiday), the day kinds of "C0021" with
// their one-character rows and a row without ITEM2.
void codes(TestDb& db)
{
    // Must be stored before a Screen is built, because a freshly created form already shows this
    // day in WorkDate and WorkDateTo.
    db.setSetting("TODAY", kToday);
    // Ends when adding a day reaches 2026, so the whole year gets a row. The main grid is expected
    // to show a row for a day without play, which needs that day in the calendar.
    for (QDate d(2025, 1, 1); d.year() == 2025; d = d.addDays(1))
        db.insert("ZX020MS", {{"CALN_DATE", d.toString("yyyyMMdd")}, {"HOLIDAY_YN", d == QDate(2025, 3, 1) ? "Y" : "N"}});
    // Several codes share one ITEM2, for example "01", "02" and "0" all give "0", yet the lower
    // grids must show one row for each ITEM2 value. The "99" row has an empty ITEM2 and must not
    // add a fourth row.
    const std::tuple<const char*, const char*, const char*> kinds[] = {
        {"01", "0", "주중"}, {"02", "0", "주중"}, {"11", "1", "주말"}, {"12", "1", "주말"},
        {"21", "2", "휴일"}, {"0", "0", "주중"},  {"2", "2", "휴일"},  {"99", "", ""},
    };
    for (const auto& [detail, item2, item3] : kinds)
        db.insert("ZX010MS", {{"HEAD", "C0021"}, {"DETAIL", detail}, {"DETAIL_NAME", detail}, {"ITEM2", item2}, {"ITEM3", item3}});
}

// The pair decides the column: {2, 1} would belong to MEMBER_GUEST_COUNT_2_1 and {0, 3} belongs to
// GUEST_COUNT_3. A pair without a column, such as {4, 1}, counts in DAY_TOT_COUNT alone.
struct Team {
    int members;
    int guests;
};

// A team of `t.members` members ("00…", "10…") and `t.guests` non-members
// (no number, a group account "41…"), sexes alternating from a man.
void team(TestDb& db, const QString& date, const QString& time, Team t, const QString& business, int* locker)
{
    // Members come first, then non-members, and the sex follows the index across the whole team.
    // An odd-sized team therefore has one man more than women: {4, 1} gives 3 men and 2 women.
    for (int i = 0; i < t.members + t.guests; ++i) {
        const bool member = i < t.members;
        // The prefix follows the index too. With the locker at 101, the first member gets
        // "0000000101" and the second "1000000102". A non-member at an even index has no number
        // and one at an odd index has the group account, so {2, 2} contains both kinds.
        const QString memberNo = member ? (i % 2 ? QStringLiteral("10%1") : QStringLiteral("00%1")).arg(*locker, 8, 10, QChar(u'0'))
                                 : (i % 2 ? QStringLiteral("4125030401") : QString());
        // The locker number goes up after its use here, so the member number computed above
        // carries the same locker. The caller's counter runs on across calls, which keeps lockers
        // distinct within a date. Date, course and time are what the players of one team share, so
        // two teams on one day need different times.
        db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", QString::number((*locker)++)}, {"LOCKER_SEQ", "1"},
                              {"COME_COURSE", "IC"}, {"COME_TIME", time}, {"MEMBER_NO", memberNo},
                              {"BUSINESS_GUBUN", business}, {"SEX_GUBUN", i % 2 ? "2" : "1"}, {"PAY_YN", "Y"}});
    }
}

void reservation(TestDb& db, const QString& rsvNo, const QString& date, const QString& status)
{
    // Course and time are the same for every booking; the number tells them apart. The tests
    // expect "RC" under CANCEL_COUNT, "NS" under NO_SHOW_COUNT and "RV" in neither.
    db.insert("CA020MS", {{"RSV_NO", rsvNo}, {"COME_DATE", date}, {"COURSE_CODE", "OC"}, {"COME_TIME", "0800"},
                          {"STATUS_CODE", status}, {"GUEST_NAME", "예약자"}});
}

// 3 to 5 March (Monday to Wednesday): play on the 4th only, every make-up
// once; a cancellation on the 4th, a no-show on the idle 5th, a live booking.
void threeDays(TestDb& db)
{
    codes(db);
    int locker = 101;
    // The first five make-ups have a column of their own; {1, 0}, {1, 1} and {4, 1} have none.
    // Together they are 25 players: 14 men (1+2+2+2+2+1+1+3) and 11 women (1+2+2+2+1+0+1+2).
    const Team teams[] = {{2, 0}, {4, 0}, {2, 2}, {3, 1}, {0, 3}, {1, 0}, {1, 1}, {4, 1}};
    // Raised by 7 before each use, so the eight teams start at 0707, 0714 and so on up to 0756. A
    // ninth would get minute 63, which is no valid time.
    int minute = 0;
    for (const Team& t : teams)
        team(db, "20250304", QStringLiteral("07%1").arg(minute += 7, 2, 10, QChar(u'0')), t, "01", &locker);
    reservation(db, "R1", "20250304", "RC");
    reservation(db, "R2", "20250305", "NS");
    reservation(db, "R3", "20250305", "RV");
}

// Wraps the form under test: "s->" reaches the form's own members, "s." the helpers that read its
// grids as text. Declare it after TestDb and TestRuntime and after the fixture rows, so that the
// form starts on filled tables and is destroyed before both.
struct Screen {
    std::unique_ptr<TfrmHHS060> form{createForm<TfrmHHS060>()};

    TfrmHHS060* operator->() const { return form.get(); }
    // Goes through the edits and the button as a user would. The click runs the search before it
    // returns, so the tests read the grids straight afterwards.
    void search(const QString& from, const QString& to)
    {
        form->mdtWorkDate->setValue(from);
        form->mdtWorkDateTo->setValue(to);
        form->bbtSearch->click();
    }
    // A closed query also counts as 0 rows, so a test that must tell "searched, nothing found"
    // from "not searched" checks isOpen() as well.
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QStringList cells(const DatasetModel& model, int row, const QStringList& fields) const
    {
        QStringList out;
        for (const QString& f : fields)
            out << model.value(row, f);
        return out;
    }
    QStringList row(int r) const { return cells(form->cdsQuery, r, kCounts); }
    // Looks each column up by field name, so the result stays in kCounts order whatever place the
    // column has in the grid.
    QStringList footers(RgGrid* grid) const
    {
        QStringList out;
        for (const QString& f : kCounts)
            out << grid->footerText(grid->fieldColumn(f));
        return out;
    }
    QStringList footer() const { return footers(form->rgrGrid); }
    // Each count summed over the rows of `model`, an empty cell 0.
    static QStringList sums(const DatasetModel& model)
    {
        QStringList out;
        for (const QString& f : kCounts) {
            qint64 sum = 0;
            // The thousands separators have to go before the conversion, since toLongLong()
            // returns 0 for text such as "1,000". An empty cell converts to 0 as well, which lets
            // the idle days take part in the sum.
            for (int r = 0; r < model.recordCount(); ++r)
                sum += model.value(r, f).remove(u',').toLongLong();
            // Written without separators; it matches the footer text as long as the fixtures keep
            // each sum below 1,000.
            out << QString::number(sum);
        }
        return out;
    }
    // One string for each row, "name:c1,c2,…,c16", so a single comparison covers the number of
    // rows, their order and every count.
    QStringList dayKinds(const DatasetModel& model) const
    {
        QStringList out;
        for (int r = 0; r < model.recordCount(); ++r)
            out << model.value(r, QStringLiteral("BUSINESS_GUBUN_NAME")) + u':'
                       + cells(model, r, kCounts).join(u',');
        return out;
    }
};

// The sixteen counts as the grid shows them, `set` at their place, the
// others `blank`.
QStringList counts(const QHash<QString, QString>& set, const QString& blank = QString())
{
    // Looks up the names in kCounts alone, so a misspelt key in `set` has no effect and its count
    // shows up as `blank`. The default blank is a null QString, which compares equal to an empty
    // cell; pass "0" for footers and lower grids.
    QStringList out;
    for (const QString& f : kCounts)
        out << set.value(f, blank);
    return out;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls init() and cleanup()
// around each test function and each data row. A slot ending in "_data" supplies the rows for the
// slot of the same name.
class TestHHS060 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    // Keeps every test independent of the real date; the weekday and year texts expected below
    // rest on it.
    void init() { appclock::setFixed(QDateTime(QDate(2025, 3, 20), QTime(10, 0))); }
    // Runs after a failed check too, where QCOMPARE or QVERIFY has left the test early. The report
    // windows have no parent that would delete them, and one left open would upset the window
    // counts of a later test.
    void cleanup()
    {
        appclock::setFixed(QDateTime());
        for (TReportWindow* w : topLevelsOf<TReportWindow>())
            delete w;
    }

    void captionsAndColumns();
    void threeDaysOneWithPlay();
    void footerIsTheColumnsSums();
    void dayKindsOfThePeriodAndTheYear();
    void emptyDateMatchesNothing_data();
    void emptyDateMatchesNothing();
    void invalidDateRefused_data();
    void invalidDateRefused();
    void cancelClosesEveryGrid();
    void previewOpensTheReportOnTheSecondServer();
};

void TestHHS060::captionsAndColumns()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("이용객 현황"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHHS060"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("기준일자"));
    QCOMPARE(s->WorkDate, QLatin1String(kToday));
    QCOMPARE(s->WorkDateTo, QLatin1String(kToday));
    QCOMPARE(s->wlbYoil->text(), QStringLiteral("목요일"));
    // Setting the edit is enough to change the weekday label; no search is run here. 22 March 2025
    // is a Saturday.
    s->mdtWorkDateTo->setValue("20250322");
    QCOMPARE(s->wlbYoilTo->text(), QStringLiteral("토요일"));
    QStringList titles;
    // Puts the group heading in front of the title, so the comparison covers the two-level header
    // and the column order at once.
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << (c.group.isEmpty() ? c.title : c.group + u'/' + c.title);
    QCOMPARE(titles.join(u','), QStringLiteral("일자,요일,회원(팀)/2,회원(팀)/3,회원(팀)/4,회원+일반(팀)/1+2,회원+일반(팀)/1+3,"
                                               "회원+일반(팀)/2+1,회원+일반(팀)/2+2,회원+일반(팀)/3+1,일반(팀)/2,일반(팀)/3,"
                                               "일반(팀)/4,이용팀수,성별/남,성별/여,NoShow,CXL"));
    QCOMPARE(s->rgrGrid->footerText(0), QStringLiteral("합계"));
    // Both lower grids carry the same columns: the day kind's name and then the sixteen counts,
    // without date or weekday.
    for (RgGrid* lower : {s->rgrBusinessSum, s->rgrYearBusinessSum}) {
        QStringList fields;
        for (const ColumnSpec& c : lower->columns())
            fields << c.field;
        QCOMPARE(fields, QStringList{"BUSINESS_GUBUN_NAME"} + kCounts);
        QCOMPARE(lower->columns().first().title, QStringLiteral("항목"));
    }
    QCOMPARE(s->rgrYearBusinessSum->footerText(0), QStringLiteral("합계"));
    // The period's lower grid has no footer of its own on screen; footerIsTheColumnsSums()
    // compares the sums of its rows with the main grid's footer instead.
    QVERIFY(!s->rgrBusinessSum->footerVisible());
    // isHidden() is used because the form has not been shown: isVisible() would be false for all
    // three buttons, while isHidden() is true just for one that was hidden explicitly.
    QVERIFY(s->bbtPrint->isHidden());
    QVERIFY(!s->bbtPreview->isHidden());
    QVERIFY(!s->bbtExcel->isHidden());
}

// Three rows; the idle days' team and sex cells empty, the no-show on its
// day; every make-up in its column, the others in "이용팀수" only.
void TestHHS060::threeDaysOneWithPlay()
{
    TestDb db;
    TestRuntime rt;
    threeDays(db);
    Screen s;
    s.search("20250303", "20250305");
    QCOMPARE(s.rows(), 3);
    QStringList days;
    for (int r = 0; r < 3; ++r)
        days << s->cdsQuery.value(r, "CALN_DATE") + u' ' + s->cdsQuery.value(r, "YOIL");
    QCOMPARE(days, (QStringList{"2025-03-03 월", "2025-03-04 화", "2025-03-05 수"}));
    // Cells of a day without play are empty, not "0"; the zeros appear in the footers and lower
    // grids.
    QCOMPARE(s.row(0), counts({}));
    // Five of the eight teams fall into one column each; the other three appear in DAY_TOT_COUNT
    // alone, so the team columns add up to 5 and the total is 8.
    QCOMPARE(s.row(1), counts({{"MEMBER_COUNT_2", "1"},
                               {"MEMBER_COUNT_4", "1"},
                               {"MEMBER_GUEST_COUNT_2_2", "1"},
                               {"MEMBER_GUEST_COUNT_3_1", "1"},
                               {"GUEST_COUNT_3", "1"},
                               {"DAY_TOT_COUNT", "8"},
                               {"MAN_COUNT", "14"},
                               {"WOMAN_COUNT", "11"},
                               {"CANCEL_COUNT", "1"}}));
    // The "NS" booking fills its cell although nobody played that day, and the "RV" booking of the
    // same date leaves no trace.
    QCOMPARE(s.row(2), counts({{"NO_SHOW_COUNT", "1"}}));
    QCOMPARE(s->lblSumTitle->text(), QStringLiteral("2025년 누계"));
}

// The footer's cells are the sums of their columns, in the period's lower
// grid as well (every team of a day kind of "C0021").
void TestHHS060::footerIsTheColumnsSums()
{
    TestDb db;
    TestRuntime rt;
    threeDays(db);
    // Starts above the lockers 101 to 125 that threeDays() has used, so no visitor of the 4th, or
    // of a day added here, shares a number with another.
    int locker = 301;
    team(db, "20250303", "0900", {2, 0}, "02", &locker);
    team(db, "20250305", "0900", {2, 0}, "01", &locker);
    team(db, "20250305", "0907", {1, 2}, "01", &locker);
    // If the end of the period were not respected, MEMBER_COUNT_2 would be 4 and DAY_TOT_COUNT 12.
    team(db, "20250306", "0900", {2, 0}, "01", &locker);   // after the period
    Screen s;
    s.search("20250303", "20250305");
    QCOMPARE(s.rows(), 3);
    const QStringList footer = s.footer();
    // Checked against the rows first and then against fixed numbers, because rows and footer could
    // agree with each other and both be wrong.
    QCOMPARE(footer, Screen::sums(s->cdsQuery));
    // Eight teams of threeDays() and three more make 11. The additions bring 1+1+2 men and 1+1+1
    // women, hence 18 and 14.
    QCOMPARE(footer, counts({{"MEMBER_COUNT_2", "3"},
                             {"MEMBER_COUNT_4", "1"},
                             {"MEMBER_GUEST_COUNT_1_2", "1"},
                             {"MEMBER_GUEST_COUNT_2_2", "1"},
                             {"MEMBER_GUEST_COUNT_3_1", "1"},
                             {"GUEST_COUNT_3", "1"},
                             {"DAY_TOT_COUNT", "11"},
                             {"MAN_COUNT", "18"},
                             {"WOMAN_COUNT", "14"},
                             {"NO_SHOW_COUNT", "1"},
                             {"CANCEL_COUNT", "1"}},
                            "0"));
    // Holds because every team here has a business kind listed under "C0021"; the day kinds then
    // split the same teams without loss.
    QCOMPARE(Screen::sums(s->cdsBusinessSum), footer);
}

// Teams and players by the first character of their business kind, the
// reservations by the day kind of their date (1 March a Saturday and a
// holiday, the 2nd a Sunday); one row per day kind in ITEM2 order. The year
// grid from January 1, its footer its sums.
void TestHHS060::dayKindsOfThePeriodAndTheYear()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    int locker = 101;
    team(db, "20250115", "0700", {4, 0}, "01", &locker);   // the year only
    team(db, "20250301", "0700", {2, 2}, "21", &locker);
    team(db, "20250302", "0700", {0, 2}, "12", &locker);
    team(db, "20250303", "0700", {3, 1}, "02", &locker);
    // A reservation row carries no business kind, so its date decides: 1 March is both Saturday
    // and holiday and counts as "휴일", the 2nd as "주말", the 3rd as "주중".
    reservation(db, "R1", "20250301", "NS");
    reservation(db, "R2", "20250302", "RC");
    reservation(db, "R3", "20250303", "NS");
    reservation(db, "R4", "20250110", "RC");   // the year only
    Screen s;
    s.search("20250301", "20250303");
    const QString zero = QStringLiteral("0");
    // Counts that are nil show "0" here, unlike in the main grid, where an idle day's cells stay
    // empty.
    QCOMPARE(s.dayKinds(s->cdsBusinessSum),
             (QStringList{"주중:" + counts({{"MEMBER_GUEST_COUNT_3_1", "1"}, {"DAY_TOT_COUNT", "1"}, {"MAN_COUNT", "2"},
                                            {"WOMAN_COUNT", "2"}, {"NO_SHOW_COUNT", "1"}}, zero).join(u','),
                          "주말:" + counts({{"GUEST_COUNT_2", "1"}, {"DAY_TOT_COUNT", "1"}, {"MAN_COUNT", "1"},
                                            {"WOMAN_COUNT", "1"}, {"CANCEL_COUNT", "1"}}, zero).join(u','),
                          "휴일:" + counts({{"MEMBER_GUEST_COUNT_2_2", "1"}, {"DAY_TOT_COUNT", "1"}, {"MAN_COUNT", "2"},
                                            {"WOMAN_COUNT", "2"}, {"NO_SHOW_COUNT", "1"}}, zero).join(u',')}));
    QCOMPARE(Screen::sums(s->cdsBusinessSum), s.footer());
    // The January team {4, 0} adds 2 men and 2 women to the March team {3, 1}, which gives 2
    // teams, 4 men and 4 women. The cancellation is R4 of 10 January; the no-show is R3.
    QCOMPARE(s.dayKinds(s->cdsYearBusinessSum).first(),
             "주중:" + counts({{"MEMBER_COUNT_4", "1"}, {"MEMBER_GUEST_COUNT_3_1", "1"}, {"DAY_TOT_COUNT", "2"},
                               {"MAN_COUNT", "4"}, {"WOMAN_COUNT", "4"}, {"NO_SHOW_COUNT", "1"}, {"CANCEL_COUNT", "1"}},
                              zero).join(u','));
    QCOMPARE(s.footers(s->rgrYearBusinessSum), Screen::sums(s->cdsYearBusinessSum));
    // Two weekday teams, one weekend team and one holiday team.
    QCOMPARE(s.footers(s->rgrYearBusinessSum)[kCounts.indexOf("DAY_TOT_COUNT")], QStringLiteral("4"));
}

void TestHHS060::emptyDateMatchesNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("from empty") << "" << "20250305";
    QTest::newRow("to empty") << "20250303" << "";
    QTest::newRow("both empty") << "" << "";
}

// No box: no rows, "0" in every footer, no year rows either.
void TestHHS060::emptyDateMatchesNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    TestDb db;
    TestRuntime rt;
    threeDays(db);
    Screen s;
    // No box is scripted, so verify() confirms that the search went through without a message.
    ScriptScope script;
    s.search(from, to);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // An open query with no rows shows that the search did run; an invalid date, by contrast, is
    // refused before any query.
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s.rows(), 0);
    QCOMPARE(s.footer(), counts({}, "0"));
    QCOMPARE(Screen::sums(s->cdsYearBusinessSum), counts({}, "0"));
    QCOMPARE(s.footers(s->rgrYearBusinessSum), counts({}, "0"));
}

void TestHHS060::invalidDateRefused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("onFrom");
    // The three rows cover a day that does not exist, a date of six digits and a thirteenth month.
    // `onFrom` names the edit that must receive the focus.
    QTest::newRow("from no day") << "20250230" << "20250305" << true;
    QTest::newRow("from half typed") << "202503" << "20250305" << true;
    QTest::newRow("to no day") << "20250303" << "20251301" << false;
}

void TestHHS060::invalidDateRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, onFrom);
    TestDb db;
    TestRuntime rt;
    threeDays(db);
    Screen s;
    // Key presses and focus checks need a shown, active window.
    showActive(s.form.get());
    // A valid search first fills the grid, so the row count at the end can show that the refusal
    // left the earlier result in place.
    s.search("20250303", "20250305");
    QCOMPARE(s.rows(), 3);
    s->mdtWorkDate->setValue(from);
    s->mdtWorkDateTo->setValue(to);
    // Moves the focus away from both date edits; otherwise the later check could pass without the
    // form having moved it.
    s->bbtSearch->setFocus();
    ScriptScope script;
    // Has to be scripted before the key press, because the box opens and is answered while
    // keyClick() is still running.
    script->expectInfo(QStringLiteral("기준일자을(를) 정확히 입력하십시오."));
    QTest::keyClick(s.form.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(QApplication::focusWidget(), onFrom ? s->mdtWorkDate : s->mdtWorkDateTo);
    QCOMPARE(s.rows(), 3);   // the refused search queried nothing
}

void TestHHS060::cancelClosesEveryGrid()
{
    TestDb db;
    TestRuntime rt;
    threeDays(db);
    Screen s;
    showActive(s.form.get());
    s.search("20250303", "20250305");
    // Makes sure there is something to close; without data the checks after the cancel key would
    // prove little.
    QVERIFY(s->cdsBusinessSum.recordCount() > 0);
    QCOMPARE(s.footers(s->rgrYearBusinessSum)[kCounts.indexOf("DAY_TOT_COUNT")], QStringLiteral("8"));
    QTest::keyClick(s.form.get(), Qt::Key_F8);
    // The year grid's footer has a query of its own, so four datasets must be closed, not three.
    QVERIFY(!s->cdsQuery.isOpen());
    QVERIFY(!s->cdsBusinessSum.isOpen());
    QVERIFY(!s->cdsYearBusinessSum.isOpen());
    QVERIFY(!s->qryYearBusinessSumFooter.isOpen());
    // With the datasets closed the footers fall back to "0" rather than to blanks, and the "합계"
    // label stays.
    QCOMPARE(s.footer(), counts({}, "0"));
    QCOMPARE(s.footers(s->rgrYearBusinessSum), counts({}, "0"));
    QCOMPARE(s->rgrYearBusinessSum->footerText(0), QStringLiteral("합계"));
    QCOMPARE(QApplication::focusWidget(), s->mdtWorkDate);
}

// A new window per press, without owner, on the second server's default
// port, with the typed dates; the print key does nothing.
void TestHHS060::previewOpensTheReportOnTheSecondServer()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    // The two hosts differ so that the address checked below shows which of the two settings was
    // read.
    QVERIFY(WriteGolfIni("REPORT", "SERVER", "rpt.noru.local"));
    QVERIFY(WriteGolfIni("REPORT", "SERVER2", "rpt2.noru.local"));
    Screen s;
    showActive(s.form.get());
    // No search follows: the report takes its period from the edits, not from the query.
    s->mdtWorkDate->setValue("20250301");
    s->mdtWorkDateTo->setValue("20250331");
    ScriptScope script;
    // Checked before any preview is opened, so a window created by the plain key could not hide
    // among the expected ones.
    QTest::keyClick(s.form.get(), Qt::Key_F11);
    QVERIFY(topLevelsOf<TReportWindow>().isEmpty());
    // The button and Shift+F11 lead to the same action, and each opens its own window, hence the
    // two expected below.
    s->bbtPreview->click();
    QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ShiftModifier);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QList<TFrmHHR060*> windows = topLevelsOf<TFrmHHR060>();
    QCOMPARE(windows.size(), 2);
    for (TFrmHHR060* w : windows) {
        QCOMPARE(w->objectName(), QStringLiteral("FrmHHR060"));
        QCOMPARE(w->parent(), nullptr);
        QVERIFY(w->isVisible());
        QCOMPARE(w->Rdviewer401->address(), QStringLiteral("http://rpt2.noru.local/REPORT/골프관리/일자별이용객팀현황.mrd"));
        QCOMPARE(w->Rdviewer401->params(), QStringLiteral("/rp [20250301] [20250331]"));
        QCOMPARE(w->Rdviewer401->autoAdjust(), 0);
        QCOMPARE(w->Rdviewer401->zoomRatio(), 90);
    }
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestHHS060)
#include "tst_hhs060.moc"
