// The reservation list of a date and its print, the food-and-beverage
// report windows it opens, and the expected-sales report screen: IN and OUT
// bookings at one tee time on one row, cancelled and no-show bookings
// absent, free tee times as empty rows, the print's line above the earliest
// tee time of the second part and its five counts of the searched date;
// the report addresses, parameter strings and viewer settings.
#include "Errors.h"
#include "FormSupport.h"
#include "GolfIni.h"
#include "HAP100.h"
#include "HAR100.h"
#include "HAS100.h"
#include "HAS130.h"
#include "HotkeyMenu.h"
#include "Routines.h"
#include "Runtime.h"
#include "report/ReportEngine.h"
#include "report/ReportViewer.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Four dates for four situations. kDay is also the date the fixed clock and the TODAY setting
// hold, so a form that starts on today's date starts on it. The yyyyMMdd text is what the date
// edits take and what the tables store.
const QString kDay = QStringLiteral("20260506");        // both parts
const QString kMorning = QStringLiteral("20260507");    // first part only
const QString kLongDay = QStringLiteral("20260508");    // two pages of tee times
const QString kNoSheet = QStringLiteral("20260510");    // no tee sheet

// Every tee time goes in with status OP, whether or not a booking is added at the same date,
// course and time later. The part, "1" or "2", belongs to the tee time; a booking row carries
// none.
void slot(TestDb& db, const QString& date, const char* course, const QString& time, const char* part)
{
    db.insert("CX032MS", {{"USE_DATE", date}, {"COURSE_CODE", course}, {"TEE_TIME", time}, {"STATUS_CODE", "OP"},
                          {"BU_CODE", part}});
}

// Date, course and time have to repeat those of a slot() row for the booking to stand at that tee
// time; nothing here checks it. A guest without membership gets an empty member number and charge
// code 10 in this fixture.
void booking(TestDb& db, const char* rsvNo, const QString& date, const char* course, const char* time,
             const char* status, const char* name, const char* member, const char* charge, const char* remarks = "")
{
    db.insert("CA020MS", {{"RSV_NO", rsvNo}, {"COME_DATE", date}, {"COURSE_CODE", course}, {"COME_TIME", time},
                          {"STATUS_CODE", status}, {"GUEST_NAME", name}, {"MEMBER_NO", member},
                          {"CHARGE_GUBUN", charge}, {"REMARKS", remarks}});
}

// kDay: the IN course's second part starts at 11:07, the OUT course's at
// 11:00 (the IN course's rows come first in the sheet's key order, so "the
// first part-2 row" would be 11:07). kMorning: the first part only.
void fixture(TestDb& db)
{
    // Ten tee times but six rows to expect: 0700, 0707 and 0714 exist on both courses, 1107 too,
    // while 1100 is on OC alone and 1114 on IC alone. The expected rows and counts below are
    // worked out from these inserts, so a slot or booking added here changes them.
    db.setSetting("TODAY", kDay);
    db.insert("ZX010MS", {{"HEAD", "C0102"}, {"DETAIL", "1"}, {"DETAIL_NAME", "1부"}});
    db.insert("ZX010MS", {{"HEAD", "C0102"}, {"DETAIL", "2"}, {"DETAIL_NAME", "2부"}});
    // Just the first element names std::pair; the others are bare braces that take its type, so
    // the list cannot be deduced without it. ITEM7 is "Y" for RV and WI, the two statuses whose
    // bookings the tests expect to see listed.
    for (auto [code, live] : {std::pair{"OP", "N"}, {"RV", "Y"}, {"WI", "Y"}, {"RC", "N"}, {"NS", "N"}})
        db.insert("ZX010MS", {{"HEAD", "C0103"}, {"DETAIL", code}, {"DETAIL_NAME", code}, {"ITEM7", live}});
    db.insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "00"}, {"DETAIL_NAME", "정회원"}});
    db.insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "02"}, {"DETAIL_NAME", "준회원"}});
    db.insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "10"}, {"DETAIL_NAME", "비회원"}});

    for (const char* course : {"IC", "OC"})
        for (const char* time : {"0700", "0707", "0714"})
            slot(db, kDay, course, time, "1");
    slot(db, kDay, "IC", "1107", "2");
    slot(db, kDay, "IC", "1114", "2");
    slot(db, kDay, "OC", "1100", "2");
    slot(db, kDay, "OC", "1107", "2");
    booking(db, "R1", kDay, "IC", "0700", "RV", "김민준", "0010010001", "00", "가족 동반");
    booking(db, "R2", kDay, "OC", "0700", "RV", "홍길동", "", "10");
    // R3 and R4 occupy 0707 on both courses with a no-show and a cancellation. The row must still
    // appear, with its time and part but no guest, just as 0714 does, which has no booking at all.
    booking(db, "R3", kDay, "IC", "0707", "NS", "윤서준", "0010080001", "00");
    booking(db, "R4", kDay, "OC", "0707", "RC", "이취소", "0010090001", "00");
    // Part 2 opens on OC with a booking at 1100, where IC has no tee time, so the IN half of that
    // row stays empty although the row exists.
    booking(db, "R5", kDay, "OC", "1100", "WI", "박워크", "", "10");
    booking(db, "R6", kDay, "IC", "1107", "RV", "김하준", "0010010003", "00");
    booking(db, "R7", kDay, "IC", "1114", "RV", "이도윤", "1020040001", "02");

    // A single booking under two slots gives one row at 08:00 with an empty OUT half. The
    // long-text test puts its own booking into that free half.
    slot(db, kMorning, "IC", "0800", "1");
    slot(db, kMorning, "OC", "0800", "1");
    booking(db, "R8", kMorning, "IC", "0800", "RV", "김민준", "0010010001", "00");
}

// 50 first-part and 20 second-part tee times on the IN course: two pages.
void longDay(TestDb& db)
{
    for (int i = 0; i < 70; ++i) {
        // Starts at 06:00 and steps by 7 minutes. For i = 50, the first tee time of part 2, that
        // is 360 + 350 = 710 minutes, or 1150; the last, i = 69, is 843 minutes, or 1403. Zero
        // filling keeps four digits, as in 0607.
        const int minutes = 6 * 60 + 7 * i;
        const QString time = QStringLiteral("%1%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10,
                                                                                                    QLatin1Char('0'));
        slot(db, kLongDay, "IC", time, i < 50 ? "1" : "2");
    }
}

// Runs parallel to kRowLabels: the same ten columns in the same order. The grid's rows and the
// page's rows are compared as joined strings, so a change of order in one list needs the same
// change in the other and in the kRow constants.
const QStringList kRowFields = {"DSP_TEE_TIME",  "BU_NAME",        "IN_GUEST_NAME", "IN_MEMBER_NO",
                                "IN_CHARGE_NAME", "IN_REMARKS",    "OUT_GUEST_NAME", "OUT_MEMBER_NO",
                                "OUT_CHARGE_NAME", "OUT_REMARKS"};
const QStringList kRowLabels = {"qrdTeeTime",   "qrdBuName",      "qrdInGuestName",  "qrdInMemberNo",
                                "qrdInChargeName", "qrdInRemarks", "qrdOutGuestName", "qrdOutMemberNo",
                                "qrdOutChargeName", "qrdOutRemarks"};

QStringList gridRows(const TfrmHAS100& f)
{
    // A closed query and an open one without records both give an empty list, so a caller that has
    // to tell them apart must ask isOpen() itself.
    QStringList rows;
    if (!f.cdsQuery.isOpen())
        return rows;
    for (int r = 0; r < f.cdsQuery.recordCount(); ++r) {
        QStringList cells;
        for (const QString& field : kRowFields)
            cells << f.cdsQuery.value(r, field);
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList pageRows(const PageModel& pages)
{
    QStringList rows;
    for (const Page& p : pages.pages())
        for (int n = 0; n < p.countOf(QStringLiteral("qrdTeeTime")); ++n) {
            // The nth item of each label is taken as part of the nth row on that page. This relies
            // on every label being found once per row, with empty text where there is nothing to
            // show; the tee time label sets the number of rows.
            QStringList cells;
            for (const QString& label : kRowLabels)
                cells << p.textOf(label, n);
            // the tee time again before the OUT course
            if (p.textOf(QStringLiteral("qrdOutTeeTime"), n) != cells.first())
                cells << QStringLiteral("OUT at ") + p.textOf(QStringLiteral("qrdOutTeeTime"), n);
            // A differing tee time in front of the OUT half adds an eleventh cell, so the
            // comparison with a ten-cell row fails and shows the wrong time.
            rows << cells.join(u'|');
        }
    return rows;
}

// The tee times printed right under a cut line.
QStringList cutRows(const PageModel& pages)
{
    // Three pixels at 96 per inch are 3 * 25.4 / 96 = 0.79 mm. Taking this off a label's top gives
    // the top of its band, which is where the line has to lie.
    const double offsetMm = 3 * 25.4 / 96;   // the row's labels stand 3 pixels below the band's top
    QStringList cut;
    for (const Page& p : pages.pages())
        for (int n = 0; n < p.countOf(QStringLiteral("qrlnLineCut")); ++n) {
            const PageItem* line = p.find(QStringLiteral("qrlnLineCut"), n);
            // The "?" stays if no row on the same page starts at the line's height, so a misplaced
            // line shows up in the result instead of being dropped.
            QString found = QStringLiteral("?");
            for (int r = 0; r < p.countOf(QStringLiteral("qrdTeeTime")); ++r) {
                const PageItem* t = p.find(QStringLiteral("qrdTeeTime"), r);
                // Both heights are computed in millimetres as floating-point numbers, hence the
                // tolerance of 0.01 mm instead of an exact match.
                if (std::abs(t->rect.top() - offsetMm - line->line.y1()) < 0.01)
                    found = t->text;
            }
            cut << found;
        }
    return cut;
}

QString countsText(const Page& last)
{
    // The order is fixed: tee times, part 1, part 2, all bookings, members. Five empty labels join
    // to four spaces, which is the text expected where nothing has been searched.
    QStringList t;
    for (const char* label : {"qrlRsvPasCount", "qrl1BuCount", "qrl2BuCount", "qrlRsvTotCount", "qrlNormalCount"})
        t << last.textOf(QString::fromLatin1(label));
    return t.join(u' ');
}

std::unique_ptr<TfrmHAS100> openList(const QString& date)
{
    // Sets the date edit and stops there. No search has run when the form is returned, so a caller
    // that needs rows must click bbtSearch first.
    std::unique_ptr<TfrmHAS100> f(createForm<TfrmHAS100>());
    f->mdtWorkDate->setValue(date);
    return f;
}

// Ten cells in the order of kRowFields, so nine bars even where cells are empty. Here 홍길동 has no
// member number, which leaves two bars together before the charge name, and no remarks, which
// leaves the bar at the end.
const QString kRow0700 = QStringLiteral("07:00|1부|김민준|0010010001|정회원|가족 동반|홍길동||비회원|");
const QString kRow0707 = QStringLiteral("07:07|1부||||||||");
const QString kRow0714 = QStringLiteral("07:14|1부||||||||");
const QString kRow1100 = QStringLiteral("11:00|2부|||||박워크||비회원|");
const QString kRow1107 = QStringLiteral("11:07|2부|김하준|0010010003|정회원|||||");
const QString kRow1114 = QStringLiteral("11:14|2부|이도윤|1020040001|준회원|||||");
const QStringList kDayRows = {kRow0700, kRow0707, kRow0714, kRow1100, kRow1107, kRow1114};

} // namespace

// QTest runs the private slots in the order declared and feeds each test from the slot of the same
// name ending in _data, once per row. The tests share no form or database: each builds its own, so
// any of them can run alone.
class TestHAS100 : public QObject {
    Q_OBJECT
private slots:
    // Runs once, ahead of all tests. Text widths and the sizes fitted to them depend on the font
    // in use, so the substitutions must be in place before any page is laid out.
    void initTestCase() { installFontSubstitutions(); }
    // Runs before every test and every data row. The forms' starting dates are compared with
    // 20260506, which holds on any day just because the clock stands still here.
    void init() { appclock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(10, 0))); }
    void cleanup()
    {
        appclock::setFixed(QDateTime());
        // The food report windows have no parent, so no form deletes them. Clearing them here also
        // covers a test that returned early on a failed check; one left over would upset the
        // window count in foodReportWindows.
        for (TfrmHAR100* w : topLevelsOf<TfrmHAR100>())
            delete w;
    }

    void screen();
    void rows_data();
    void rows();
    void dateChecks_data();
    void dateChecks();
    void lineAboveSecondPart_data();
    void lineAboveSecondPart();
    void counts_data();
    void counts();
    void printShowsTheSearch_data();
    void printShowsTheSearch();
    void printPagesAndFooters();
    void longTextsLegibleOnThePage_data();
    void longTextsLegibleOnThePage();
    void foodReportWindows();
    void foodReportSetsViewerFirst();

    void expectedSalesFiles_data();
    void expectedSalesFiles();
    void expectedSalesViewerAfterOpening();
    void expectedSalesTodayOnFirstShowOnly();
    void expectedSalesNoPrint();
};

void TestHAS100::screen()
{
    // Declared first in every test and therefore destroyed last: locals go in reverse order, so
    // the form is deleted while the database and the runtime still exist.
    TestRuntime rt;
    TestDb db;
    fixture(db);
    std::unique_ptr<TfrmHAS100> f(createForm<TfrmHAS100>());
    QCOMPARE(f->windowTitle(), QStringLiteral("예약지 현황 조회"));
    QCOMPARE(f->lblWorkDate->text(), QStringLiteral("예약일자"));
    // The clock and the TODAY setting give the same date, so this shows that the form starts on
    // today, not which of the two it reads.
    QCOMPARE(f->WorkDate, kDay);
    QCOMPARE(f->bbtRsvFood->text(), QStringLiteral("예약현황조회(식음용)"));
    QStringList titles;
    // Folds group, title and hidden state into one string per column, so a single comparison
    // covers order, grouping and visibility. Both remarks columns are hidden in the grid, yet the
    // print shows them.
    for (const ColumnSpec& c : f->rgrGrid->columns())
        titles << (c.group.isEmpty() ? QString() : c.group + QStringLiteral("/")) + c.title
                      + (c.hidden() ? QStringLiteral("(hidden)") : QString());
    QCOMPARE(titles, (QStringList{"티업시간", "세부구분", "IN COURSE/예약자명", "IN COURSE/회원번호",
                                  "IN COURSE/요금구분", "IN COURSE/참고사항(hidden)", "OUT COURSE/예약자명",
                                  "OUT COURSE/회원번호", "OUT COURSE/요금구분", "OUT COURSE/참고사항(hidden)"}));
}

void TestHAS100::rows_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("both parts: IN and OUT on one row, RC and NS absent, free times empty") << kDay << kDayRows;
    QTest::newRow("another date's booking not listed")
        << kMorning << QStringList{QStringLiteral("08:00|1부|김민준|0010010001|정회원|||||")};
    // A date without tee times is a valid search: no message is scripted for it, and the result is
    // simply empty.
    QTest::newRow("no tee sheet") << kNoSheet << QStringList{};
}

void TestHAS100::rows()
{
    QFETCH(QString, date);
    QFETCH(QStringList, rows);
    TestRuntime rt;
    TestDb db;
    fixture(db);
    auto f = openList(date);
    ScriptScope script;
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(gridRows(*f), rows);
}

void TestHAS100::dateChecks_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    // The two messages separate an empty edit from one that is filled but holds no real date. The
    // last two rows have all eight digits and fail on the calendar alone: 30 February and month
    // 13.
    QTest::newRow("empty") << "" << "예약일자을(를) 먼저 입력하십시오.";
    QTest::newRow("incomplete") << "202605" << "예약일자을(를) 정확히 입력하십시오.";
    QTest::newRow("no such day") << "20260230" << "예약일자을(를) 정확히 입력하십시오.";
    QTest::newRow("no such month") << "20261301" << "예약일자을(를) 정확히 입력하십시오.";
}

void TestHAS100::dateChecks()
{
    QFETCH(QString, date);
    QFETCH(QString, message);
    TestRuntime rt;
    TestDb db;
    fixture(db);
    auto f = openList(kDay);
    showActive(f.get());
    f->bbtSearch->click();
    // Makes sure there is an earlier result; without it the last check, that the rows are
    // unchanged, would prove nothing.
    QCOMPARE(f->cdsQuery.recordCount(), 6);
    f->mdtWorkDate->setValue(date);
    // Moves the focus away from the date edit, so that finding it there afterwards must be the
    // work of the failed check.
    f->bbtSearch->setFocus();
    // Opened after the first, valid search, so the one expected message belongs to the key press
    // below.
    ScriptScope script;
    script->expectInfo(message);
    QTest::keyClick(f.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(QApplication::focusWidget(), f->mdtWorkDate);
    // nothing queried: the earlier result stands
    QCOMPARE(gridRows(*f), kDayRows);
}

void TestHAS100::lineAboveSecondPart_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("lineCut");   // LINE_CUT of each grid row
    QTest::addColumn<QStringList>("printed");   // the tee times printed under a line
    // LINE_CUT is filled in one row, the fourth, with that row's own tee time, and is empty in the
    // others. The print must turn it into one line directly above 11:00.
    QTest::newRow("earliest part-2 time of either course") << kDay << QStringList{"", "", "", "1100", "", ""}
                                                            << QStringList{"11:00"};
    // The two lists differ on purpose: one grid row whose LINE_CUT is empty, and no printed line
    // at all.
    QTest::newRow("no second part: no line") << kMorning << QStringList{""} << QStringList{};
}

void TestHAS100::lineAboveSecondPart()
{
    QFETCH(QString, date);
    QFETCH(QStringList, lineCut);
    QFETCH(QStringList, printed);
    TestRuntime rt;
    TestDb db;
    fixture(db);
    auto f = openList(date);
    ScriptScope script;
    f->bbtSearch->click();
    QStringList cuts;
    for (int r = 0; r < f->cdsQuery.recordCount(); ++r)
        cuts << f->cdsQuery.value(r, QStringLiteral("LINE_CUT"));
    QCOMPARE(cuts, lineCut);
    f->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->previews().size(), 1);
    QCOMPARE(cutRows(script->previews().first()), printed);
}

void TestHAS100::counts_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("count");
    // tee times of the sheet; live bookings in a part-1 / part-2 slot; all live; members not cancelled (a no-show counts)
    QTest::newRow("예약가능수") << kDay << "qrlRsvPasCount" << "10";
    // R1 and R2 make the two teams of part 1; the no-show R3 and the cancelled R4 stay out. Part 2
    // has R5, R6 and R7, and the total is 2 + 3 = 5.
    QTest::newRow("1부팀수") << kDay << "qrl1BuCount" << "2";
    QTest::newRow("2부팀수") << kDay << "qrl2BuCount" << "3";
    QTest::newRow("예약총팀수") << kDay << "qrlRsvTotCount" << "5";
    // With the no-show counted, the three are R1, R3 and R6. R7 has a member number too but charge
    // code 02, and is not among them.
    QTest::newRow("회원팀수") << kDay << "qrlNormalCount" << "3";
    QTest::newRow("morning: 예약가능수") << kMorning << "qrlRsvPasCount" << "2";
    QTest::newRow("morning: 1부팀수") << kMorning << "qrl1BuCount" << "1";
    QTest::newRow("morning: 2부팀수") << kMorning << "qrl2BuCount" << "0";
    QTest::newRow("morning: 예약총팀수") << kMorning << "qrlRsvTotCount" << "1";
    QTest::newRow("morning: 회원팀수") << kMorning << "qrlNormalCount" << "1";
    QTest::newRow("no sheet: 예약가능수") << kNoSheet << "qrlRsvPasCount" << "0";
}

void TestHAS100::counts()
{
    QFETCH(QString, date);
    QFETCH(QString, label);
    QFETCH(QString, count);
    TestRuntime rt;
    TestDb db;
    fixture(db);
    auto f = openList(date);
    ScriptScope script;
    f->bbtSearch->click();
    f->bbtPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    const PageModel& pages = script->prints().first();
    // The counts are read from the last page. A date without a tee sheet must still produce a
    // page, or there would be none to index here.
    const Page& last = pages.page(pages.pageCount() - 1);
    QCOMPARE(last.textOf(label), count);
    QVERIFY(last.contains(QStringLiteral("예약가능수:")));
    QVERIFY(last.contains(QStringLiteral("회원팀수:")));
}

void TestHAS100::printShowsTheSearch_data()
{
    QTest::addColumn<QString>("step");   // what happens between the search of kDay and the print
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("counts");
    // The page shows the weekday along with the date, and 6 May 2026 is a Wednesday. The counts
    // follow the order of countsText.
    const QString day = QStringLiteral("예약일자 :  2026-05-06 수요일");
    const QString dayCounts = QStringLiteral("10 2 3 5 3");
    QTest::newRow("print") << "" << false << kDayRows << day << dayCounts;
    QTest::newRow("preview") << "" << true << kDayRows << day << dayCounts;
    // The edit holds kMorning when the print starts, but rows, heading and counts must all stay
    // those of kDay: the print follows the last search, not the edit.
    QTest::newRow("date changed after the search: the searched one") << "date" << false << kDayRows << day << dayCounts;
    // Cancelling must leave the print as it is before any search: titles and page number, but no
    // date and no counts. The empty day below differs in that it was searched, so it prints its
    // date and five zeros.
    QTest::newRow("after cancel: the frame") << "cancel" << false << QStringList{} << "" << "    ";
    QTest::newRow("before any search: the frame") << "none" << true << QStringList{} << "" << "    ";
    QTest::newRow("an empty day: no rows, its counts")
        << "empty" << false << QStringList{} << QStringLiteral("예약일자 :  2026-05-10 일요일") << "0 0 0 0 0";
}

void TestHAS100::printShowsTheSearch()
{
    QFETCH(QString, step);
    QFETCH(bool, preview);
    QFETCH(QStringList, rows);
    QFETCH(QString, condition);
    QFETCH(QString, counts);
    TestRuntime rt;
    TestDb db;
    fixture(db);
    // "empty" is settled here by the date the form is opened on; the other steps act after the
    // form exists, and "none" is the one that skips the search.
    auto f = openList(step == QLatin1String("empty") ? kNoSheet : kDay);
    ScriptScope script;
    if (step != QLatin1String("none"))
        f->bbtSearch->click();
    if (step == QLatin1String("date"))
        f->mdtWorkDate->setValue(kMorning);
    if (step == QLatin1String("cancel"))
        f->bbtCancel->click();
    (preview ? f->bbtPreview : f->bbtPrint)->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QList<PageModel>& got = preview ? script->previews() : script->prints();
    QCOMPARE(got.size(), 1);
    // The other list must stay empty: a preview may not send anything to the printer, nor a print
    // open a preview.
    QCOMPARE((preview ? script->prints() : script->previews()).size(), 0);
    const PageModel& pages = got.first();
    QCOMPARE(pages.pageCount(), 1);
    const Page& page = pages.page(0);
    QCOMPARE(pageRows(pages), rows);
    // Besides the fixed list, the page is compared with the grid as it stands now, so the two
    // cannot drift apart.
    if (f->cdsQuery.isOpen())
        QCOMPARE(pageRows(pages), gridRows(*f));
    QCOMPARE(page.textOf(QStringLiteral("qrlCondition")).trimmed(), condition);
    QCOMPARE(countsText(page), counts);
    QCOMPARE(page.textOf(QStringLiteral("qrlTitle")), QStringLiteral("예약자 현황"));
    QCOMPARE(pages.documentName(), QStringLiteral("예약지 현황 출력"));
    QCOMPARE(page.textOf(QStringLiteral("qrlPageCurrent")) + QStringLiteral(" / ")
                 + page.textOf(QStringLiteral("qrlPageTotal")),
             QStringLiteral("1 / 1"));
    // the two-line titles
    for (const char* t : {"티업", "시간", "세부", "구분", "IN COURSE", "OUT COURSE", "예약자명", "회원번호", "요금구분", "참고사항"})
        QVERIFY2(page.contains(QString::fromUtf8(t)), t);
    // Every case with rows prints kDay, which has a second part, so one line is right for all of
    // them.
    QCOMPARE(page.countOf(QStringLiteral("qrlnLineCut")), rows.isEmpty() ? 0 : 1);
}

void TestHAS100::printPagesAndFooters()
{
    TestRuntime rt;
    TestDb db;
    // The other dates' bookings are loaded as well. The four zeros at the end of the expected
    // counts then show that none of them is counted for this date.
    fixture(db);
    longDay(db);
    auto f = openList(kLongDay);
    ScriptScope script;
    f->bbtSearch->click();
    QCOMPARE(f->cdsQuery.recordCount(), 70);
    f->bbtPrint->click();
    f->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // value(0) gives an empty model if nothing was printed, so the page check below fails cleanly
    // instead of reading past the list. The reference keeps the returned copy alive to the end of
    // the test.
    const PageModel& printed = script->prints().value(0);
    QVERIFY(printed.pageCount() > 1);
    QCOMPARE(script->previews().value(0).pageCount(), printed.pageCount());
    for (int i = 0; i < printed.pageCount(); ++i) {
        const Page& p = printed.page(i);
        QCOMPARE(p.textOf(QStringLiteral("qrlPageCurrent")) + QStringLiteral(" / ")
                     + p.textOf(QStringLiteral("qrlPageTotal")),
                 QStringLiteral("%1 / %2").arg(i + 1).arg(printed.pageCount()));
    }
    // pageRows runs through the pages in order, so equality with the grid means that no row is
    // lost, repeated or moved at a page break.
    QCOMPARE(pageRows(printed), gridRows(*f));
    QCOMPARE(cutRows(printed), QStringList{QStringLiteral("11:50")});   // the 51st tee time
    QCOMPARE(countsText(printed.page(printed.pageCount() - 1)), QStringLiteral("70 0 0 0 0"));
}

void TestHAS100::longTextsLegibleOnThePage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<QString>("printedName");     // empty: cut with "…"
    QTest::addColumn<QString>("printedRemarks");
    // Does two jobs: it is the expected charge name, and when empty it makes the test book code
    // 77, whose long name has to be cut.
    QTest::addColumn<QString>("charge");          // its name printed whole, else cut
    QTest::addColumn<bool>("smaller");            // set smaller than the row's font
    QTest::newRow("short: whole at the row's size")
        << "강단체" << "카트 동반" << "강단체" << "카트 동반" << "비회원" << false;
    QTest::newRow("a little long: whole, set smaller")
        << "하늬산악회 총무" << "2번홀 단체사진 요청" << "하늬산악회 총무" << "2번홀 단체사진 요청" << "비회원" << true;
    // All three expected texts are empty, so each field takes the branch for cut texts. That
    // branch demands exactly 7 points and does not look at the last column.
    QTest::newRow("long: cut at the smallest legible size")
        << "하늬산악회 총무 강단체 외 세 명" << "생일 라운드 - 2번홀 단체사진 요청\r\n카트 1대 동반 이동" << "" << ""
        << "" << true;
    // A line break in the remarks prints as one space. "카트\r\n동반" becomes "카트 동반", which fits at
    // the normal size.
    QTest::newRow("two short lines: one line, whole")
        << "강단체" << "카트\r\n동반" << "강단체" << "카트 동반" << "비회원" << false;
}

// Long free texts stay legible on paper: set smaller to fit their column,
// never below 7 points; what does not fit then is cut with "…".
void TestHAS100::longTextsLegibleOnThePage()
{
    QFETCH(QString, name);
    QFETCH(QString, remarks);
    QFETCH(QString, printedName);
    QFETCH(QString, printedRemarks);
    QFETCH(QString, charge);
    QFETCH(bool, smaller);
    constexpr double kLegiblePoints = 7;
    TestRuntime rt;
    TestDb db;
    fixture(db);
    const QString longCharge = QStringLiteral("단체 비회원 (주중 특별요금)");
    db.insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "77"}, {"DETAIL_NAME", longCharge}});
    // booking takes plain char pointers, so these named arrays hold the UTF-8 bytes until the
    // insert is done.
    const QByteArray name8 = name.toUtf8();
    const QByteArray remarks8 = remarks.toUtf8();
    // Lands in the free OUT half of the 08:00 row, beside R8's short guest name. Both are printed
    // in one row, which lets the short name serve as the measure of the normal font size.
    booking(db, "R9", kMorning, "OC", "0800", "RV", name8.constData(), "4126121601", charge.isEmpty() ? "77" : "10",
            remarks8.constData());
    auto f = openList(kMorning);
    ScriptScope script;
    f->bbtSearch->click();
    f->bbtPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f->cdsQuery.value(0, QStringLiteral("OUT_REMARKS")), remarks);   // the grid holds it whole
    const PageModel printed = script->prints().value(0);
    const Page& page = printed.page(0);
    // Looks at all text on the page, titles and footers included, and skips blank items, whose
    // font size nobody sees.
    double smallest = 1e9;
    for (const PageItem& it : page.items())
        if (it.kind == PageItem::Kind::Text && !it.text.trimmed().isEmpty())
            smallest = std::min(smallest, it.font.pointSizeF());
    QVERIFY2(smallest >= kLegiblePoints - 0.01, qPrintable(QString::number(smallest)));
    const PageItem* shortName = page.find(QStringLiteral("qrdInGuestName"));
    QVERIFY(shortName);
    // Works on a copy, since the remarks were compared with the grid in their original form, line
    // break included. The page has to match this one-line form.
    const QString oneLineRemarks = QString(remarks).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // the label, its whole text, what it prints (empty: cut), set smaller
    const std::tuple<const char*, QString, QString, bool> fields[] = {
        {"qrdOutGuestName", name, printedName, smaller},
        {"qrdOutRemarks", oneLineRemarks, printedRemarks, smaller},
        {"qrdOutChargeName", longCharge, charge, false},
    };
    for (const auto& [label, whole, expected, setSmaller] : fields) {
        const PageItem* item = page.find(QString::fromLatin1(label));
        QVERIFY(item);
        // Measures the printed text in its own font against the label's width, so a text that runs
        // over its column fails whether it was cut or not.
        QVERIFY2(reportTextWidthMm(item->font, item->text) <= item->rect.width(), label);
        QVERIFY2(!item->text.contains(u'\n') && !item->text.contains(u'\r'), label);
        if (!expected.isEmpty()) {
            QCOMPARE(item->font.pointSizeF() < shortName->font.pointSizeF(), setSmaller);
            QCOMPARE(item->text, expected);
            continue;
        }
        // its beginning, as much as fits at the smallest size, and "…"
        QVERIFY2(item->text.endsWith(QChar(0x2026)), qPrintable(item->text));
        // Drops the ellipsis before comparing. The cut can fall right after a space, hence
        // trimmed(); the minimum of two characters rules out a bare "…".
        const QString kept = item->text.chopped(1);
        QVERIFY2(kept.size() >= 2 && whole.startsWith(kept.trimmed()), qPrintable(item->text));
        QCOMPARE(item->font.pointSizeF(), kLegiblePoints);
    }
    // short ones stay whole, at the row's size
    QCOMPARE(page.textOf(QStringLiteral("qrdInGuestName")), QStringLiteral("김민준"));
    QCOMPARE(page.textOf(QStringLiteral("qrdOutMemberNo")), QStringLiteral("4126121601"));
}

void TestHAS100::foodReportWindows()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    QVERIFY(WriteGolfIni("REPORT", "SERVER", "rpt.noru.local"));
    auto f = openList(kDay);
    ScriptScope script;
    f->bbtRsvFood->click();
    f->mdtWorkDate->setValue(kMorning);   // not searched: the edit's date counts
    f->bbtRsvFood->click();
    f->mdtWorkDate->setValue(QString());   // no checks: an empty edit as it stands
    f->bbtRsvFood->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Three clicks must give three windows: each click opens a new one and does not reuse the
    // last.
    QList<TfrmHAR100*> windows = topLevelsOf<TfrmHAR100>();
    QCOMPARE(windows.size(), 3);
    QStringList params;
    for (TfrmHAR100* w : windows) {
        QCOMPARE(w->objectName(), QStringLiteral("frmHAR100"));
        QCOMPARE(w->parent(), nullptr);
        QVERIFY(w->isVisible());
        QCOMPARE(w->Rdviewer401->address(), QStringLiteral("http://rpt.noru.local:8080/REPORT/골프관리/골프예약현황조회.mrd"));
        QCOMPARE(w->Rdviewer401->params(), w->ReportParams);
        QCOMPARE(w->Rdviewer401->autoAdjust(), 0);
        QCOMPARE(w->Rdviewer401->zoomRatio(), 90);
        params << w->ReportParams;
    }
    // The order in which the windows are listed is not relied on. Sorted, the empty date comes
    // last, because "]" ranks after the digit "2".
    params.sort();
    QCOMPARE(params, (QStringList{"/rp [20260506]", "/rp [20260507]", "/rp []"}));
    // one closed, the other stays
    QPointer<TfrmHAR100> first(windows.first());
    first->close();
    QTRY_VERIFY(first.isNull());
    QCOMPARE(topLevelsOf<TfrmHAR100>().size(), 2);
}

void TestHAS100::foodReportSetsViewerFirst()
{
    TestRuntime rt;
    auto* w = new TfrmHAR100();
    w->ReportParams = QStringLiteral("/rp [20260506]");
    // Starts from values other than the expected 0 and 90, so that finding those two can only come
    // from ShowReportWindow.
    w->Rdviewer401->setAutoAdjust(2);
    w->Rdviewer401->setZoomRatio(100);
    // Stays at -1 if the viewer never reports opening. No event loop runs between the call and the
    // checks, so the signal has to come during ShowReportWindow itself.
    int atOpen[2] = {-1, -1};
    connect(w->Rdviewer401, &ReportViewer::opened, w, [&] {
        atOpen[0] = w->Rdviewer401->autoAdjust();
        atOpen[1] = w->Rdviewer401->zoomRatio();
    });
    ShowReportWindow(w);
    QCOMPARE(atOpen[0], 0);
    QCOMPARE(atOpen[1], 90);
    QCOMPARE(w->Rdviewer401->params(), QStringLiteral("/rp [20260506]"));
}

void TestHAS100::expectedSalesFiles_data()
{
    QTest::addColumn<bool>("vat");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("params");
    const QString plain = QStringLiteral("골프예약팀별예상매출현황.mrd");
    const QString withVat = QStringLiteral("골프예약팀별예상매출현황_세금포함.mrd");
    QTest::newRow("taxes not included") << false << "20260506" << "20260531" << plain << "/rp [20260506] [20260531]";
    QTest::newRow("taxes included") << true << "20260506" << "20260531" << withVat << "/rp [20260506] [20260531]";
    // The dates are passed on unchecked, in the order of the edits: a reversed or empty range is
    // neither swapped, filled in nor refused.
    QTest::newRow("reversed, as they stand") << false << "20260531" << "20260506" << plain << "/rp [20260531] [20260506]";
    QTest::newRow("empty fields") << true << "" << "" << withVat << "/rp [] []";
    QTest::newRow("one empty") << false << "20260506" << "" << plain << "/rp [20260506] []";
}

void TestHAS100::expectedSalesFiles()
{
    QFETCH(bool, vat);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, file);
    QFETCH(QString, params);
    TestRuntime rt;
    QVERIFY(WriteGolfIni("REPORT", "SERVER", "rpt.noru.local"));
    std::unique_ptr<TfrmHAS130> f(createForm<TfrmHAS130>());
    // Comes before the dates are set, because the first show fills both edits with today. It also
    // makes the window active for the F3 key press.
    showActive(f.get());
    f->medMonthDate->setValue(from);
    f->medMonthDateTo->setValue(to);
    f->chkVatInclude->setChecked(vat);
    ScriptScope script;
    QTest::keyClick(f.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f->Rdviewer401->address(), QStringLiteral("http://rpt.noru.local:8080/REPORT/골프관리/") + file);
    QCOMPARE(f->Rdviewer401->params(), params);
    QCOMPARE(f->ReportParams, params);
}

void TestHAS100::expectedSalesViewerAfterOpening()
{
    TestRuntime rt;
    std::unique_ptr<TfrmHAS130> f(createForm<TfrmHAS130>());
    QCOMPARE(f->Rdviewer401->parentWidget() && f->isAncestorOf(f->Rdviewer401), true);   // embedded
    f->show();
    // A value other than 0 makes the moment of the change visible. This form's viewer still has 2
    // when it opens and gets 0 afterwards, the opposite order to the food report window, which
    // sets it first.
    f->Rdviewer401->setAutoAdjust(2);
    int atOpen = -1;
    int opened = 0;
    connect(f->Rdviewer401, &ReportViewer::opened, f.get(), [&] {
        atOpen = f->Rdviewer401->autoAdjust();
        ++opened;
    });
    f->bbtSearch->click();
    QCOMPARE(opened, 1);
    QCOMPARE(atOpen, 2);
    QCOMPARE(f->Rdviewer401->autoAdjust(), 0);
    // a hidden search button opens nothing
    f->bbtSearch->hide();
    // The handler is called directly, past the hidden button. guard has to report false and the
    // count of openings must stay at 1.
    QVERIFY(!guard([&] { f->bbtSearchClick(); }));
    QCOMPARE(opened, 1);
}

void TestHAS100::expectedSalesTodayOnFirstShowOnly()
{
    TestRuntime rt;
    std::unique_ptr<TfrmHAS130> f(createForm<TfrmHAS130>());
    QCOMPARE(f->windowTitle(), QStringLiteral("골프 예약팀별 예상매출현황"));
    QCOMPARE(f->lblWorkDate->text(), QStringLiteral("예약일자"));
    QCOMPARE(f->chkVatInclude->text(), QStringLiteral("세금포함"));
    // The edits are blank after creation; the date comes with the first show. No database is set
    // up in this test, and the date expected is that of the fixed clock.
    QVERIFY(f->medMonthDate->isBlank());
    f->show();
    QCOMPARE(f->medMonthDate->value(), QStringLiteral("20260506"));
    QCOMPARE(f->medMonthDateTo->value(), QStringLiteral("20260506"));
    QCOMPARE(f->medMonthDate->editText(), QStringLiteral("2026-05-06"));
    f->medMonthDate->setValue(QStringLiteral("20260601"));
    // One edit is changed and the other emptied before the form is hidden. After the second show
    // the empty one must still be empty, so the fill depends on the first show and not on a blank
    // edit.
    f->medMonthDateTo->setValue(QString());
    f->hide();   // another tab, then back
    f->show();
    QCOMPARE(f->medMonthDate->value(), QStringLiteral("20260601"));
    QVERIFY(f->medMonthDateTo->isBlank());
}

void TestHAS100::expectedSalesNoPrint()
{
    TestRuntime rt;
    std::unique_ptr<TfrmHAS130> f(createForm<TfrmHAS130>());
    // Without showing the form, isVisible() would be false for every button on it and the two
    // checks below would pass for the wrong reason.
    showActive(f.get());
    QVERIFY(!f->bbtPrint->isVisible());
    QVERIFY(!f->bbtPreview->isVisible());
    ScriptScope script;
    // The buttons are hidden, but a key could still reach what they do. F11 with and without Shift
    // must print nothing, preview nothing and leave the viewer without an address.
    QTest::keyClick(f.get(), Qt::Key_F11);
    QTest::keyClick(f.get(), Qt::Key_F11, Qt::ShiftModifier);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->prints().isEmpty());
    QVERIFY(script->previews().isEmpty());
    QVERIFY(f->Rdviewer401->address().isEmpty());
}

// Supplies main() with the application object the widgets need. The moc file is included by hand
// because the Q_OBJECT class stands in a .cpp file, and it has to follow the class definition.
QTEST_MAIN(TestHAS100)
#include "tst_has100.moc"
