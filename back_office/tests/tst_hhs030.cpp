// The monthly statistics by fee kind: the teams of HHS030 under the day part
// of their tee time, the players of HHS040, the days of a 30-day month, the
// month refused before a search or a summary report, the summary report
// windows of "집계출력", the one-line print with the day totals.
#include "Errors.h"
#include "GolfIni.h"
#include "HHP030.h"
#include "HHP040.h"
#include "HHP050.h"
#include "HHR030.h"
#include "HHR040.h"
#include "HHR050.h"
#include "HHS030.h"
#include "HHS040.h"
#include "HHS050.h"
#include "HHS051.h"
#include "Runtime.h"
#include "report/ReportViewer.h"
#include "support/ScriptedInteraction.h"
#include "support/TestUi.h"
#include "support/month_fixture.h"
#include <QLabel>
#include <QPointer>
#include <QtTest>

using namespace month_fixture;

namespace {

// May 2024: a team of four at 07:30 on the 5th (day part 1 on both
// courses), two players at 14:00 the same day (parts 2 and 3 on the two
// courses: the larger counts), three at 12:30 on the 20th, one on the 31st
// at a tee time the sheet does not know; teams in April and June around it.
void may(TestDb& db)
{
    db.setSetting("TODAY", kToday);
    codes(db);
    // Both courses carry the time of the one team of four, so counting by matching sheet rows
    // would give 2 teams; teamsByDayPart expects 1.
    teeTime(db, "20240505", "IC", "0730", "1");
    teeTime(db, "20240505", "OC", "0730", "1");
    teeTime(db, "20240505", "IC", "1400", "2");
    teeTime(db, "20240505", "OC", "1400", "3");
    teeTime(db, "20240520", "IC", "1230", "2");
    teeTime(db, "20240430", "IC", "0730", "1");
    team(db, "20240505", 101, 4, "0730", "00", "A2");
    team(db, "20240505", 111, 2, "1400", "10", "A1");
    team(db, "20240520", 121, 3, "1230", "00", "A1");
    // No tee time row has 0645, so this team has no day part. It must still be listed and counted:
    // teamsByDayPart expects a row with an empty part and 1 on day 31.
    visit(db, "20240531", "131", 1, "0645", "10", "B1");
    // This team and the next lie on the days right beside May, April 30 and June 1, so a month
    // range one day too wide would show up in the May figures. The June rows also feed
    // thirtyDayMonth.
    team(db, "20240430", 141, 2, "0730", "00", "A2");
    team(db, "20240601", 151, 2, "0730", "10", "A2");
    visit(db, "20240630", "161", 1, "0800", "00", "A2");
}

// Two leading cells stand before the day cells here and one in the list below; sumsOf takes that
// number as its head, 2 or 1.
const QStringList kTeamFields = fields({"CHARGE_GUBUN_NAME", "BU_CODE"}, monthstats::kCountTotal);
const QStringList kPlayerFields = fields({"CHARGE_GUBUN_NAME"}, monthstats::kCountTotal);

// The caller owns the form and reaches it through the common base. A code that matches none of the
// three comparisons falls through to HHS051, so a mistyped code gives that screen instead of a
// failure.
std::unique_ptr<TfrmMonthStats> screenOf(const QString& code)
{
    if (code == QLatin1String("HHS030"))
        return std::unique_ptr<TfrmMonthStats>(createForm<TfrmHHS030>());
    if (code == QLatin1String("HHS040"))
        return std::unique_ptr<TfrmMonthStats>(createForm<TfrmHHS040>());
    if (code == QLatin1String("HHS050"))
        return std::unique_ptr<TfrmMonthStats>(createForm<TfrmHHS050>());
    return std::unique_ptr<TfrmMonthStats>(createForm<TfrmHHS051>());
}

QStringList titlesOf(const RgGrid* grid)
{
    QStringList titles;
    for (const ColumnSpec& c : grid->columns())
        titles << c.title;
    return titles;
}

// Each column's sum over the rows, after the first `head` cells, amounts read without separators.
QString sumsOf(const QStringList& rows, int head)
{
    // 32 sums are 31 days and the month's total. With head 2, day 1 is cell 2 and the total is
    // cell 33, so each row needs at least head + 32 cells.
    QList<qint64> sums(32, 0);
    for (const QString& row : rows) {
        const QStringList c = row.split(u'|');
        // The separators must go first, because toLongLong gives 0 for text such as "1,296"
        // instead of failing. An empty cell adds 0 as well.
        for (int i = 0; i < 32; ++i)
            sums[i] += QString(c.at(head + i)).remove(u',').toLongLong();
    }
    QStringList out;
    for (qint64 s : sums)
        out << QString::number(s);
    return out.join(u'|');
}

// The text is taken by value because remove edits the string in place; the caller's string keeps
// its separators.
QString plain(QString text)
{
    return text.remove(u',');
}

} // namespace

class TestHHS030 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    // Runs before each data row too, so every case starts from the same day in May 2024.
    void init() { appclock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0))); }
    void cleanup()
    {
        appclock::setFixed(QDateTime());
        // The report windows have no parent, so no form deletes them. One left open would be
        // counted by the next case: summaryReport expects exactly two and refusedMonth none.
        for (TReportWindow* w : topLevelsOf<TReportWindow>())
            delete w;
    }

    void captionsAndColumns();
    void teamsByDayPart();
    void playersByFeeKind();
    void thirtyDayMonth();
    void refusedMonth_data();
    void refusedMonth();
    void summaryReport_data();
    void summaryReport();
    void printedMonth_data();
    void printedMonth();
};

void TestHHS030::captionsAndColumns()
{
    // The order of declaration matters: locals are destroyed in reverse, so forms go first, then
    // the runtime, and the database last.
    TestDb db;
    TestRuntime rt;
    may(db);
    const std::pair<const char*, const char*> captions[] = {{"HHS030", "요금구분별현황"},
                                                            {"HHS040", "요금구분별이용현황"},
                                                            {"HHS050", "요금구분별 매출현황"},
                                                            {"HHS051", "영업메뉴구분별 매출현황"}};
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days << QString::number(d);
    for (const auto& [code, caption] : captions) {
        const std::unique_ptr<TfrmMonthStats> s = screenOf(QLatin1String(code));
        QCOMPARE(s->objectName(), QStringLiteral("frm") + QLatin1String(code));
        QCOMPARE(s->windowTitle(), QString::fromUtf8(caption));
        QCOMPARE(s->lblWorkDate->text(), QStringLiteral("집계년월"));
        QCOMPARE(s->mdtWorkDate->editText(), QStringLiteral("2024-05"));
        QCOMPARE(s->WorkDate, QStringLiteral("202405"));
        QCOMPARE(s->bbtSumPrint->text(), QStringLiteral("집계출력"));
        const QStringList head = code == QLatin1String("HHS030") ? QStringList{"요금구분", "부구분"}
                                                                  : QStringList{"요금구분"};
        // The + binds before the <<, so the total's title is added to the joined temporary list
        // and days stays at 31 entries for the next screen. HHS030 has 2 + 31 + 1 = 34 columns,
        // the others 33.
        QCOMPARE(titlesOf(s->rgrGrid), head + days << QStringLiteral("합계"));
        const bool outletLines = code == QLatin1String("HHS051");
        // isHidden is asked because the form itself is never shown here: isVisible would be false
        // for every button, while isHidden tells which ones were hidden explicitly.
        QCOMPARE(s->bbtPrint->isHidden(), outletLines);
        QCOMPARE(s->bbtPreview->isHidden(), outletLines);
        QCOMPARE(s->bbtSumPrint->isHidden(), outletLines);
        QVERIFY(!s->bbtExcel->isHidden());
        // The tax box is a null pointer on HHS030 and HHS040, so code working through the base
        // class must test it before use.
        QCOMPARE(s->ChkInVat != nullptr, code == QLatin1String("HHS050") || outletLines);
    }

    const std::unique_ptr<TfrmHHP030> p030(createForm<TfrmHHP030>());
    const std::unique_ptr<TfrmHHP040> p040(createForm<TfrmHHP040>());
    const std::unique_ptr<TfrmHHP050> p050(createForm<TfrmHHP050>());
    QCOMPARE(p030->report().title(), QStringLiteral("요금구분별 팀현황"));
    QCOMPARE(p030->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("요금구분별 팀현황"));
    QCOMPARE(p040->report().title(), QStringLiteral("요금구분별 이동현황"));
    QCOMPARE(p040->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("요금구분별 이용현황"));
    QCOMPARE(p050->report().title(), QStringLiteral("요금구분별 매출현황"));
    QCOMPARE(p050->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("요금구분별 매출현황"));
    // The casts give the braced list one element type; three different pointer types would not
    // compile.
    for (TfrmMonthPrint* p : {static_cast<TfrmMonthPrint*>(p030.get()), static_cast<TfrmMonthPrint*>(p040.get()),
                                    static_cast<TfrmMonthPrint*>(p050.get())}) {
        QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Landscape);
        QCOMPARE(p->label(QStringLiteral("qrhTEAM_COUNT_31")).text(), QStringLiteral("31"));
        // The day part is a grid column only. Not even HHP030, the print of the team screen, has
        // an element for it.
        QVERIFY(!p->report().findElement(QStringLiteral("qrdBU_CODE")));
    }
    // The total's heading is named after its field, so the count prints and the sales print need
    // different label names.
    QCOMPARE(p030->label(QStringLiteral("qrh") + monthstats::kCountTotal).text(), QStringLiteral("합  계"));
    QCOMPARE(p050->label(QStringLiteral("qrh") + monthstats::kAmountTotal).text(), QStringLiteral("합  계"));
}

// The team of four at 07:30 on the 5th counts once, under day part 1; the
// two at 14:00 under part 3; the tee time the sheet lacks under no part.
void TestHHS030::teamsByDayPart()
{
    TestDb db;
    TestRuntime rt;
    may(db);
    Screen<TfrmHHS030> s;
    s.search(QStringLiteral("202405"));
    // Rows are ordered by fee kind, then day part, with the empty part before "3". The cells hold
    // teams, not players: the team of four gives 1.
    QCOMPARE(s.shown(kTeamFields), (QStringList{cells("정회원|1", {{5, "1"}}, "1"), cells("정회원|2", {{20, "1"}}, "1"),
                                                cells("비회원|", {{31, "1"}}, "1"), cells("비회원|3", {{5, "1"}}, "1")}));
    // Day 5 is one team of each fee kind, 1 + 1 = 2, and the total is 2 + 1 + 1 = 4.
    QCOMPARE(s.footer(), footerOf({{5, "2"}, {20, "1"}, {31, "1"}}, "4"));
    QCOMPARE(s->rgrGrid->footerText(0), QStringLiteral("계"));
    // Checks the footer against the rows themselves, so the two cannot drift apart even if both
    // expectations above are edited.
    QCOMPARE(plain(s.footer()), sumsOf(s.shown(kTeamFields), 2));
}

// Every player counts: the four at 07:30 are 4 on the 5th.
void TestHHS030::playersByFeeKind()
{
    TestDb db;
    TestRuntime rt;
    may(db);
    Screen<TfrmHHS040> s;
    s.search(QStringLiteral("202405"));
    // Without the day part, both teams of the first fee kind fall into one row: 4 + 3 = 7.
    QCOMPARE(s.shown(kPlayerFields),
             (QStringList{cells("정회원", {{5, "4"}, {20, "3"}}, "7"), cells("비회원", {{5, "2"}, {31, "1"}}, "3")}));
    QCOMPARE(s.footer(), footerOf({{5, "6"}, {20, "3"}, {31, "1"}}, "10"));
    QCOMPARE(plain(s.footer()), sumsOf(s.shown(kPlayerFields), 1));
}

// June has 30 days: "31" and its footer cell are 0; a new search resets
// the footer of the month before.
void TestHHS030::thirtyDayMonth()
{
    TestDb db;
    TestRuntime rt;
    may(db);
    Screen<TfrmHHS040> players;
    players.search(QStringLiteral("202405"));
    // The same form searches twice, so May's 6, 3 and 1 on days 5, 20 and 31 would remain in the
    // footer if it were not reset.
    players.search(QStringLiteral("202406"));
    QCOMPARE(players.shown(kPlayerFields),
             (QStringList{cells("정회원", {{30, "1"}}, "1"), cells("비회원", {{1, "2"}}, "2")}));
    QCOMPARE(players.footer(), footerOf({{1, "2"}, {30, "1"}}, "3"));
    Screen<TfrmHHS030> teams;
    teams.search(QStringLiteral("202406"));
    // The sheet has no June tee times, so both parts are empty. The two players of June 1 are one
    // team here but 2 in the players' grid above.
    QCOMPARE(teams.shown(kTeamFields), (QStringList{cells("정회원|", {{30, "1"}}, "1"), cells("비회원|", {{1, "1"}}, "1")}));
    QCOMPARE(teams.footer(), footerOf({{1, "1"}, {30, "1"}}, "2"));
}

void TestHHS030::refusedMonth_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("sumPrint");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // An empty month has its own message; a year alone, month 13 and month 00 share the other.
    const std::pair<const char*, const char*> months[] = {
        {"", "집계년월을(를) 먼저 입력하십시오."},
        {"2024", "집계년월을(를) 정확히 입력하십시오."},
        {"202413", "집계년월을(를) 정확히 입력하십시오."},
        {"202400", "집계년월을(를) 정확히 입력하십시오."},
    };
    for (const char* code : {"HHS030", "HHS040", "HHS050", "HHS051"})
        for (const bool sumPrint : {false, true}) {
            // HHS051 hides its summary button, so there is no such case. That leaves 7 pairs of
            // screen and button, times 4 inputs: 28 rows.
            if (sumPrint && QByteArray(code) == "HHS051")
                continue;
            for (const auto& [typed, message] : months)
                QTest::addRow("%s %s [%s]", code, sumPrint ? "집계출력" : "search", typed)
                    << QString::fromLatin1(code) << sumPrint << QString::fromLatin1(typed) << QString::fromUtf8(message);
        }
}

// Told in an information box, the focus back on the month, nothing run:
// the grid keeps the month it showed, no report window opens.
void TestHHS030::refusedMonth()
{
    QFETCH(QString, code);
    QFETCH(bool, sumPrint);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestDb db;
    TestRuntime rt;
    may(db);
    const std::unique_ptr<TfrmMonthStats> s = screenOf(code);
    // The window must be active, or focusWidget below could not report the month field.
    showActive(s.get());
    // A valid search comes first, so that there is a shown month and a record count for the
    // refusal to leave alone.
    s->mdtWorkDate->setValue(QStringLiteral("202405"));
    s->bbtSearch->click();
    const int rows = s->cdsQuery.recordCount();
    s->mdtWorkDate->setValue(typed);
    {
        ScriptScope script;
        // click() runs its handler before it returns, so the expected box must be scripted before
        // the press.
        script->expectInfo(message);
        (sumPrint ? s->bbtSumPrint : s->bbtSearch)->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->mdtWorkDate));
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s->cdsQuery.recordCount(), rows);
    // The searched month is kept apart from the edit, which now holds the refused text.
    QCOMPARE(s->SearchedMonth(), QStringLiteral("202405"));
    QVERIFY(topLevelsOf<TReportWindow>().isEmpty());
}

void TestHHS030::summaryReport_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("HHS030") << "HHS030" << "frmHHR030" << "요금구분별팀현황.mrd";
    QTest::newRow("HHS040") << "HHS040" << "frmHHR040" << "요금구분별이용객현황.mrd";
    QTest::newRow("HHS050") << "HHS050" << "frmHHR050" << "요금구분별매출현황.mrd";
}

// A new window per press, for the month typed (no search needed), on the
// main report server's report port.
void TestHHS030::summaryReport()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, file);
    TestDb db;
    TestRuntime rt;
    may(db);
    QVERIFY(WriteGolfIni("REPORT", "SERVER", "rpt.noru.local"));
    const std::unique_ptr<TfrmMonthStats> s = screenOf(code);
    // The first press uses the month the screen opened with, 202405; the second uses the one typed
    // after it.
    s->bbtSumPrint->click();
    s->mdtWorkDate->setValue(QStringLiteral("202404"));
    s->bbtSumPrint->click();
    const QList<TReportWindow*> windows = topLevelsOf<TReportWindow>();
    QCOMPARE(windows.size(), 2);
    QStringList params;
    for (TReportWindow* w : windows) {
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->parent(), nullptr);
        QVERIFY(w->isVisible());
        QCOMPARE(w->Rdviewer401->address(), QStringLiteral("http://rpt.noru.local:8080/REPORT/골프관리/") + file);
        QCOMPARE(w->Rdviewer401->autoAdjust(), 0);
        QCOMPARE(w->Rdviewer401->zoomRatio(), 90);
        QCOMPARE(w->Rdviewer401->params(), w->ReportParams);
        params << w->ReportParams;
    }
    // Top-level windows come in no promised order, so the parameters are sorted before the
    // comparison.
    params.sort();
    QCOMPARE(params, (QStringList{"/rp [202404]", "/rp [202405]"}));
    QPointer<TReportWindow> alive(windows.first());
    windows.first()->close();
    // The closed window must delete itself. The check keeps events running while it waits, since
    // the deletion may come only after close() returns. The second window is left to cleanup().
    QTRY_VERIFY(alive.isNull());
}

void TestHHS030::printedMonth_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("print") << false;
    QTest::newRow("preview") << true;
}

// The grid's rows without the day part, under the searched month (not one
// typed after it); the footer's values in the summary; after cancel the frame only.
void TestHHS030::printedMonth()
{
    QFETCH(bool, preview);
    TestDb db;
    TestRuntime rt;
    may(db);
    Screen<TfrmHHS030> s;
    showActive(s.form.get());
    s.search(QStringLiteral("202405"));
    // Typed but not searched: the printed condition below must still read 2024-05.
    s->mdtWorkDate->setValue(QStringLiteral("202404"));
    // Leaving out the day part does not merge rows: the four grid rows print as four, each fee
    // kind twice.
    const QStringList printFields = fields({"CHARGE_GUBUN_NAME"}, monthstats::kCountTotal);
    {
        ScriptScope script;
        (preview ? s->bbtPreview : s->bbtPrint)->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        const QList<PageModel>& made = preview ? script->previews() : script->prints();
        QCOMPARE(made.size(), 1);
        const PageModel& pages = made.first();
        QCOMPARE(printedRows(pages, printFields), s.shown(printFields));
        QCOMPARE(printedSums(pages), s.footer());
        const Page& page = pages.page(0);
        QCOMPARE(page.countOf(QStringLiteral("qrdBU_CODE")), 0);
        QCOMPARE(page.textOf(QStringLiteral("qrlTitle")), QStringLiteral("요금구분별 팀현황"));
        QCOMPARE(page.textOf(QStringLiteral("qrlCondition")), QStringLiteral("집계년월 :  2024-05"));
        QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), QString::number(pages.pageCount()));
    }
    // Cancel empties the screen, yet a preview still makes a page, with no rows, no month and no
    // total.
    s->bbtCancel->click();
    ScriptScope script;
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const PageModel& empty = script->previews().first();
    QCOMPARE(printedRows(empty, printFields), QStringList());
    QCOMPARE(empty.page(0).textOf(QStringLiteral("qrlCondition")), QString());
    QCOMPARE(empty.page(0).textOf(QStringLiteral("qrlSumTot")), QString());
}

// The class is declared in this source file, so its moc output has to be included here for the
// test to link.
QTEST_MAIN(TestHHS030)
#include "tst_hhs030.moc"
