// The daily work report: the staff sums, the day before and the year up to
// it, visitors by member class, reserved teams and protocol guests by their
// reservation state, the byte-padded guest lines, the weather marks, the
// date checks, nothing printed when a query fails, print and preview alike.
#include "Cp949.h"
#include "Demo.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HBP030.h"
#include "HBS030.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// The two dates belong together: search() defaults to kWork, the report then takes its figures
// from kDay, and init() sets the clock to the same 8 January. Changing one alone breaks the
// expected sums and date texts.
const QString kWork = QStringLiteral("20240108");   // a Monday
const QString kDay = QStringLiteral("20240107");    // the day before

// Run before the Screen is built. It sets the business date and the four reservation states whose
// ITEM7 flag decides whether a reservation counts. Only the first entry of the loop's list spells
// out std::pair; the element type is deduced from it and the other braces convert to it.
void codes(TestDb& db)
{
    db.setSetting("TODAY", kWork);
    // live states count as reserved; no-show and cancelled do not
    for (auto [code, live] : {std::pair{"RS", "Y"}, {"WI", "Y"}, {"NS", "N"}, {"RC", "N"}})
        db.insert("ZX010MS", {{"HEAD", "C0103"}, {"DETAIL", code}, {"DETAIL_NAME", code}, {"ITEM7", live}});
}

// Ties a date, course and time to a day part. A reservation is counted under a part only through a
// slot with the same three values, so tests add the slot as well as the reservation.
void teeSlot(TestDb& db, const QString& date, const QString& course, const QString& time, const QString& part)
{
    db.insert("CX032MS", {{"USE_DATE", date}, {"COURSE_CODE", course}, {"TEE_TIME", time}, {"BU_CODE", part}});
}

// Filled by position, so trailing members may be left out: {date, "OC", "1300"} is a live "RS"
// reservation of kind "10", which is no protocol guest. A new member belongs at the end, or the
// existing braces shift.
struct Rsv {
    QString date, course, time, status = "RS", charge = "10", accept = "예약자", guest = "손님";
};

void reserve(TestDb& db, const Rsv& r)
{
    // The number comes from the row count, padded to five digits: the first reservation is R00001,
    // the second R00002. It stays unique as long as no test deletes reservations.
    const QString no = QStringLiteral("R%1").arg(db.count(QStringLiteral("CA020MS")) + 1, 5, 10, QLatin1Char('0'));
    db.insert("CA020MS", {{"RSV_NO", no}, {"COME_DATE", r.date}, {"COURSE_CODE", r.course}, {"COME_TIME", r.time},
                          {"STATUS_CODE", r.status}, {"CHARGE_GUBUN", r.charge}, {"ACCEPT_NAME", r.accept},
                          {"GUEST_NAME", r.guest}});
}

// A visit; returns its locker.
QString visit(TestDb& db, const QString& date, const QString& charge)
{
    // Counting up from 101 gives each visit its own locker, 101 then 102 and so on, so the fixed
    // LOCKER_SEQ of "1" never makes two visits share a key. Callers need the returned number to
    // hang sales lines on the visit.
    const QString locker = QString::number(db.count(QStringLiteral("HA010MS")) + 101);
    db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", "IC"},
                          {"COME_TIME", "0730"}, {"CHARGE_GUBUN", charge}, {"PAY_YN", "Y"}});
    return locker;
}

// A front-desk sales line on a visit of the date.
void menuLine(TestDb& db, const QString& date, const QString& locker, const QString& menu, qint64 amount)
{
    // LINE_SEQ runs over the whole table, not per visit, which still keeps lines of one locker
    // apart. The menu code is the group with "01" added, so group "21" gets "2101"; the tests vary
    // the group only.
    const int seq = db.count(QStringLiteral("HA020MS")) + 1;
    db.insert("HA020MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"},
                          {"LINE_SEQ", QString::number(seq)}, {"MENU_GUBUN", menu}, {"MENU_CODE", menu + "01"},
                          {"SALE_AMT", QString::number(amount)}, {"NET_AMT", QString::number(amount)}});
}

void outletSale(TestDb& db, const QString& date, const QString& outlet, qint64 amount, const QString& live = "Y")
{
    // Bills are numbered over all outlets and dates, "0001", "0002" and so on, so two sales of one
    // outlet on one day, as sales() adds them, do not collide. Passing "N" as live records a
    // voided bill.
    const QString bill = QString::number(db.count(QStringLiteral("IA010MS")) + 1).rightJustified(4, QLatin1Char('0'));
    db.insert("IA010MS", {{"SALE_DATE", date}, {"UPJANG_CODE", outlet}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"BILL_SEQ", "1"}, {"SALE_YN", live}, {"SALE_AMT", QString::number(amount)},
                          {"NET_AMT", QString::number(amount)}});
}

// Owns the form and drives it through its own widgets, as a user would. The tests fill the
// database first and build this afterwards, because the form shows its starting date as soon as it
// exists.
struct Screen {
    std::unique_ptr<TfrmHBS030> form{createForm<TfrmHBS030>()};

    Screen() { showActive(form.get(), kScreenSize); }
    // Gives s->name for the form's own members, while s.name stays with the helpers of this
    // struct.
    TfrmHBS030* operator->() const { return form.get(); }
    MemGridModel* grid() const { return form->rgrGrid->memModel(); }
    void search(const QString& date = kWork)
    {
        form->mdtWorkDate->setValue(date);
        form->bbtSearch->click();
    }
    // Typed cell by cell, then left, as the clerk does.
    void typeRow(int row, const QStringList& cells)
    {
        // Entry c goes to column colRegular + c. An empty string is skipped, not typed, so {"1",
        // "", "", "3"} touches only the first and fourth cells and the two between stay blank.
        for (int c = 0; c < cells.size(); ++c)
            if (!cells.at(c).isEmpty())
                typeCell(form->rgrGrid, row, TfrmHBS030::colRegular + c, cells.at(c));
        // Moving to another cell closes the last editor, so the value typed there is in the grid
        // before anyone reads it. A failed check in this helper is recorded but returns only from
        // the helper; the calling test goes on.
        QVERIFY(form->rgrGrid->setCurrentCell(TfrmHBS030::rowCurrent, TfrmHBS030::colGubun));
    }
    // Five cells, the four staff kinds and their sum. The row's label and its remark lie outside
    // this range and are checked separately.
    QStringList row(int r) const
    {
        QStringList out;
        for (int c = TfrmHBS030::colRegular; c <= TfrmHBS030::colSum; ++c)
            out << grid()->cell(r, c);
        return out;
    }
    void choose(const QString& weather)
    {
        // The item must be found exactly once in the left list, so a weather already moved across
        // fails here instead of adding something else. Selecting comes before the click because
        // the add button acts on the current selection.
        const QList<QListWidgetItem*> found = form->lbxWeatherFrom->findItems(weather, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        form->lbxWeatherFrom->setCurrentItem(found.first());
        form->sbtAdd->click();
    }
    // The one page of a preview; a failed check leaves an empty page.
    Page preview()
    {
        // The scope captures what the click would show and ends with this function. It may be
        // opened inside a caller's own ScriptScope, as failedQuery() does.
        ScriptScope script;
        form->bbtPreview->click();
        // The order of the tests matters: first() is reached only once exactly one preview is
        // known to exist.
        if (!script->verify() || script->previews().size() != 1 || script->previews().first().pageCount() != 1) {
            qWarning("%s", qPrintable(script->problems()));
            return Page();
        }
        return script->previews().first().page(0);
    }
};

// Korean text into a grid cell's editor, as an input method commits it.
void typeText(RgGrid* grid, int row, int column, const QString& text)
{
    QVERIFY(grid->setCurrentCell(row, column));
    // Works only on a cell that opens an editor when it becomes current; for another cell the
    // pointer is null and the check below stops the helper.
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    QVERIFY2(editor, "no editor in the cell");
    // Selecting everything first makes the insert replace the old text instead of adding to it.
    // The text is then still in the open editor, so callers move to another cell before they read
    // the grid or cancel.
    editor->selectAll();
    editor->insert(text);
}

QStringList listItems(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Reads several report items by name, prefix plus key, in the order of the keys: "qrl0" with "1"
// to "5" reads qrl01 to qrl05. The caller's expected list has to follow the same order.
QStringList textsOf(const Page& page, const QString& prefix, const QStringList& keys)
{
    QStringList out;
    for (const QString& k : keys)
        out << page.textOf(prefix + k);
    return out;
}

// The order fixes the order of the expected lists in visitorClasses(). The keys are item name
// endings, not visit kinds: "02" also takes kinds 04 and 05, and "20" takes kinds such as 10 and
// A1.
const QStringList kVisitorKeys = {"00", "01", "02", "40", "20", "Tot"};
// The same endings serve the day's items and the year's. The key column of sales_data() must use
// these spellings, since sales() looks up the position of its figure here.
const QStringList kSaleKeys = {"GreenFee", "CartFee", "EtcSale", "VirtualEntr", "Lounge", "House1T", "House5T",
                               "House15T"};

// Every source filled on kDay and kWork, so a failed query leaves a gap.
void fullDay(TestDb& db)
{
    codes(db);
    // Both dates get one team in part 1 and one in part 2. The first is of kind "41" and so also
    // gives a protocol guest line; the second keeps the default kind and gives none.
    for (const QString& date : {kDay, kWork}) {
        teeSlot(db, date, "IC", "0730", "1");
        teeSlot(db, date, "OC", "1300", "2");
        reserve(db, {date, "IC", "0730", "RS", "41", "김의전", "박손님"});
        reserve(db, {date, "OC", "1300"});
    }
    // The sales lines need the locker of an existing visit, so the visit comes first. The two
    // visits make a day total of 2, and only the first carries the green fee and the cart fee.
    const QString locker = visit(db, kDay, "00");
    visit(db, kDay, "41");
    menuLine(db, kDay, locker, "21", 150000);
    menuLine(db, kDay, locker, "22", 25000);
    // One sale of 12,000 for each outlet figure of the report, so none of the eight sales items of
    // the day should print "0".
    for (const char* outlet : {"1901", "7901", "2002", "2003", "2004", "2005"})
        outletSale(db, kDay, QLatin1String(outlet), 12000);
}

} // namespace

// Each test fills a fresh database, builds a Screen, searches, and reads the previewed page by
// item name. Nearly all figures are therefore checked as printed text, with separators and blanks,
// and not as numbers. The _data() functions supply the rows that the test of the same name
// fetches.
class TestHBS030 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    // Runs before each data row and pins the clock to the morning of kWork. demoYesterday() sets
    // its own date over it, and cleanup() resets the clock even after a failed check, so that date
    // does not reach another test.
    void init() { appclock::setFixed(QDateTime(QDate(2024, 1, 8), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void searchPreparesTheEntries();
    void staffSums_data();
    void staffSums();
    void dayBeforeAndYear_data();
    void dayBeforeAndYear();
    void visitorClasses();
    void reservedTeams_data();
    void reservedTeams();
    void guestLines_data();
    void guestLines();
    void sales_data();
    void sales();
    void weather();
    void nothingSelected_data();
    void nothingSelected();
    void dateChecks_data();
    void dateChecks();
    void failedQuery_data();
    void failedQuery();
    void printAndPreviewAlike();
    void cancelEmptiesTheEntries();
    void demoYesterday();
};

// Today's date and weekday; Enter in the date searches, which lays out the
// staff rows and the weather choices and hands the grid the focus; nothing
// to save.
void TestHBS030::searchPreparesTheEntries()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("일일업무보고서 출력"));
    // Checked before anything is typed: the date is there from the start. Setting another date
    // below changes the weekday label at once, without a search, so 20240107 already reads as
    // Sunday.
    QCOMPARE(s->WorkDate, kWork);
    QCOMPARE(s->wlbYoil->text(), QStringLiteral("월요일"));
    QVERIFY(!s->bbtSave->isVisible());
    QCOMPARE(s->bbtPrint->text(), QStringLiteral("출력(F11)"));
    QCOMPARE(s->bbtPreview->text(), QStringLiteral("미리보기"));
    s->mdtWorkDate->setValue(QStringLiteral("20240107"));
    QCOMPARE(s->WorkDate, QStringLiteral("20240107"));
    QCOMPARE(s->wlbYoil->text(), QStringLiteral("일요일"));
    // Enter in the date searches
    s->mdtWorkDate->setFocus();
    QTest::keyClick(s->mdtWorkDate, Qt::Key_Return);
    QVERIFY(!s->inSearchMode());
    QCOMPARE(s.grid()->rowCount(), 3);
    QStringList rows;
    for (int r = 0; r < 3; ++r)
        rows << s.grid()->cell(r, TfrmHBS030::colGubun);
    QCOMPARE(rows, (QStringList{"총  원", "사  고", "현재원"}));
    QCOMPARE(listItems(s->lbxWeatherFrom), (QStringList{"맑음", "흐림", "비", "눈"}));
    QVERIFY(listItems(s->lbxWeatherTo).isEmpty());
    // the grid or the editor of its first staff cell
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus == s->rgrGrid || s->rgrGrid->isAncestorOf(focus));
    // QCOMPARE wants the same type on both sides, hence the casts of the enum values to int.
    QCOMPARE(s->rgrGrid->currentIndex().row(), int(TfrmHBS030::rowTotal));
    QCOMPARE(s->rgrGrid->currentIndex().column(), int(TfrmHBS030::colRegular));
}

void TestHBS030::staffSums_data()
{
    QTest::addColumn<QStringList>("total");      // 정직, 계약직, A/B생, 캐디 as typed
    QTest::addColumn<QStringList>("accident");
    QTest::addColumn<QStringList>("totalRow");   // 정직 .. 합계 as shown
    QTest::addColumn<QStringList>("accidentRow");
    QTest::addColumn<QStringList>("current");
    // The present staff is the total less the accidents, column by column: 10 - 1 = 9, 40 - 3 =
    // 37, and 57 - 4 = 53 for the sum. Cells left blank count as zero but stay blank in their own
    // row.
    QTest::newRow("day of the sheet") << QStringList{"10", "5", "2", "40"} << QStringList{"1", "", "", "3"}
                                      << QStringList{"10", "5", "2", "40", "57"} << QStringList{"1", "", "", "3", "4"}
                                      << QStringList{"9", "5", "2", "37", "53"};
    // Negative results are shown as they are and not held at zero: 1 - 3 = -2, blank less 1 is -1,
    // and 3 - 11 = -8 for the sum. Blank less blank gives "0".
    QTest::newRow("accidents above the staff") << QStringList{"1", "", "", "2"} << QStringList{"3", "1", "", "7"}
                                               << QStringList{"1", "", "", "2", "3"}
                                               << QStringList{"3", "1", "", "7", "11"}
                                               << QStringList{"-2", "-1", "0", "-5", "-8"};
    // Three-digit entries may add up to a four-digit sum, 999 + 100 + 0 + 1 = 1100, shown without
    // a separator. A row with nothing typed still gets a "0" as its sum.
    QTest::newRow("three digits") << QStringList{"999", "100", "0", "1"} << QStringList{"", "", "", ""}
                                  << QStringList{"999", "100", "0", "1", "1100"} << QStringList{"", "", "", "", "0"}
                                  << QStringList{"999", "100", "0", "1", "1100"};
}

// The sums and the present staff as typed, and the sheet's 18 cells as shown.
void TestHBS030::staffSums()
{
    QFETCH(QStringList, total);
    QFETCH(QStringList, accident);
    QFETCH(QStringList, totalRow);
    QFETCH(QStringList, accidentRow);
    QFETCH(QStringList, current);
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    s.search();
    s.typeRow(TfrmHBS030::rowTotal, total);
    s.typeRow(TfrmHBS030::rowAccident, accident);
    typeText(s->rgrGrid, TfrmHBS030::rowAccident, TfrmHBS030::colRemark, QStringLiteral("캐디 교통사고"));
    // Leaves the remark cell, whose editor still holds the text, before the rows and the sheet are
    // read.
    QVERIFY(s->rgrGrid->setCurrentCell(TfrmHBS030::rowTotal, TfrmHBS030::colRegular));
    QCOMPARE(s.row(TfrmHBS030::rowTotal), totalRow);
    QCOMPARE(s.row(TfrmHBS030::rowAccident), accidentRow);
    QCOMPARE(s.row(TfrmHBS030::rowCurrent), current);

    const Page page = s.preview();
    // The sheet's names are built from row and column: qrl0 is the total, qrl1 the accidents, qrl2
    // the present staff. Column 6 is the remark, so the text typed in the accident row must appear
    // in qrl16 and leave qrl06 empty.
    const QStringList columns = {"1", "2", "3", "4", "5"};
    QCOMPARE(textsOf(page, "qrl0", columns), totalRow);
    QCOMPARE(textsOf(page, "qrl1", columns), accidentRow);
    QCOMPARE(textsOf(page, "qrl2", columns), current);
    QCOMPARE(page.textOf("qrl16"), QStringLiteral("캐디 교통사고"));
    QCOMPARE(page.textOf("qrl06"), QString());
}

void TestHBS030::dayBeforeAndYear_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("yearStart");
    QTest::addColumn<QString>("dateText");
    // On January 1 the day before lies in the old year, so the running year starts on 20230101 and
    // not on the first of the year on the sheet. The date text still shows the business day
    // itself.
    QTest::newRow("new year") << "20240101" << "20231231" << "20230101" << "2024년01월01일월요일";
    // March 1 looks back to February 29 here and to February 28 in the next row, so a fixed month
    // length would fail one of the two.
    QTest::newRow("leap year") << "20240301" << "20240229" << "20240101" << "2024년03월01일금요일";
    QTest::newRow("common year") << "20230301" << "20230228" << "20230101" << "2023년03월01일수요일";
}

// Visits and sales of the day before and of its year from January 1 on;
// the business day itself and the year before count nowhere; reserved
// teams of the day before and of the business day.
void TestHBS030::dayBeforeAndYear()
{
    QFETCH(QString, work);
    QFETCH(QString, day);
    QFETCH(QString, yearStart);
    QFETCH(QString, dateText);
    TestDb db;
    TestRuntime rt;
    codes(db);
    // The last day before the counted year: for 20230101 this is 20221231.
    const QString yearBefore = QDate::fromString(yearStart, "yyyyMMdd").addDays(-1).toString("yyyyMMdd");
    // Each date has an amount in a different decimal place, so a wrong sum tells which date
    // slipped in. The right year is 1,000 + 20,000 = 21,000; with the year before it would be
    // 321,000.
    const std::pair<QString, qint64> days[] = {{day, 1000}, {yearStart, 20000}, {yearBefore, 300000}, {work, 4000000}};
    for (const auto& [date, amount] : days) {
        menuLine(db, date, visit(db, date, "00"), "21", amount);
        outletSale(db, date, "2002", amount);
        // The business day gets part 2 and the other dates part 1, so the two team rows of the
        // sheet differ and a mix-up of the dates shows. The guest is named after the date for the
        // same reason: the memo must end with the day it belongs to.
        teeSlot(db, date, "IC", "0730", date == work ? "2" : "1");
        reserve(db, {date, "IC", "0730", "RS", "41", "신청", date});
    }
    Screen s;
    s.search(work);
    const Page page = s.preview();
    QCOMPARE(page.textOf("qrlDate"), dateText);
    QCOMPARE(page.textOf("qrlDaySumTot"), QStringLiteral("1"));
    QCOMPARE(page.textOf("qrlYearSumTot"), QStringLiteral("2"));
    QCOMPARE(page.textOf("qrlDayGreenFee"), QStringLiteral("1,000"));
    QCOMPARE(page.textOf("qrlYearGreenFee"), QStringLiteral("21,000"));
    QCOMPARE(page.textOf("qrlDayLounge"), QStringLiteral("1,000"));
    QCOMPARE(page.textOf("qrlYearLounge"), QStringLiteral("21,000"));
    // One team only, although the first day of the year and the day before it have a part 1
    // reservation too: teams are counted for a single day, not for the year.
    QCOMPARE(textsOf(page, "qrlBDRsvTeam", {"1", "2", "3"}), (QStringList{"1", "", ""}));
    QCOMPARE(textsOf(page, "qrlTDRsvTeam", {"1", "2", "3"}), (QStringList{"", "1", ""}));
    QVERIFY(page.textOf("qrmBDComeInfo").endsWith(day));
    QVERIFY(page.textOf("qrmTDComeInfo").endsWith(work));
}

// One visit of each kind: "02", "04" and "05" are 준회원, "4…" 의전, kinds
// beginning neither "0" nor "4" 일반, "03" nowhere, not even in "계".
void TestHBS030::visitorClasses()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    // Ten visits of which nine count. "02", "04" and "05" make 3, "40" and "4A" make 2, "10" and
    // "A1" make 2, "00" and "01" one each, and "03" is left out.
    for (const char* kind : {"00", "01", "02", "03", "04", "05", "40", "4A", "10", "A1"})
        visit(db, kDay, QLatin1String(kind));
    // Earlier in the same year, so these reach only the year's figures: "00" rises from 1 to 2 and
    // the total from 9 to 10. The "03" again adds nothing, and the visit on kWork leaves "01" at
    // 1.
    visit(db, QStringLiteral("20240103"), "00");
    visit(db, QStringLiteral("20240103"), "03");
    visit(db, kWork, "01");
    Screen s;
    s.search();
    const Page page = s.preview();
    QCOMPARE(textsOf(page, "qrlDaySum", kVisitorKeys), (QStringList{"1", "1", "3", "2", "2", "9"}));
    QCOMPARE(textsOf(page, "qrlYearSum", kVisitorKeys), (QStringList{"2", "1", "3", "2", "2", "10"}));
}

void TestHBS030::reservedTeams_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("counted");
    QTest::newRow("reserved") << "RS" << true;
    QTest::newRow("walk-in") << "WI" << true;
    QTest::newRow("no-show") << "NS" << false;
    QTest::newRow("cancelled") << "RC" << false;
}

// One team per reservation row of a live state, by the day part of its tee
// time; a part without one stays empty, not "0". The protocol guests follow
// the same states.
void TestHBS030::reservedTeams()
{
    QFETCH(QString, status);
    QFETCH(bool, counted);
    TestDb db;
    TestRuntime rt;
    codes(db);
    for (const QString& date : {kDay, kWork}) {
        teeSlot(db, date, "IC", "0700", "1");
        teeSlot(db, date, "OC", "0700", "1");
        teeSlot(db, date, "IC", "1200", "2");
        teeSlot(db, date, "IC", "1700", "3");
    }
    // Two live teams in part 1 on different courses, whatever the row under test, so part 1 always
    // reads "2". The state being tested is applied to the part 2 team below.
    reserve(db, {kDay, "IC", "0700"});
    reserve(db, {kDay, "OC", "0700", "WI"});
    reserve(db, {kDay, "IC", "1200", status, "41", "신청인", "의전손님"});
    // There is a 12:00 slot on IC but none on OC, so this live reservation has no day part. It
    // must not raise part 2, which shows that the course is matched along with the time.
    reserve(db, {kDay, "OC", "1200"});   // no such tee time
    // Two reservations on one slot. With a live state both count and part 3 reads "2", so rows are
    // counted and not slots; with a dead state only the second is left.
    reserve(db, {kWork, "IC", "1700", status});
    reserve(db, {kWork, "IC", "1700"});
    Screen s;
    s.search();
    const Page page = s.preview();
    const QStringList parts = {"1", "2", "3"};
    QCOMPARE(textsOf(page, "qrlBDRsvTeam", parts), (QStringList{"2", counted ? "1" : "", ""}));
    QCOMPARE(textsOf(page, "qrlTDRsvTeam", parts), (QStringList{"", "", counted ? "2" : "1"}));
    QCOMPARE(page.textOf("qrmBDComeInfo").contains(QStringLiteral("의전손님")), counted);
    // The business day's reservations keep the default kind "10", so they count as teams but give
    // no guest line.
    QCOMPARE(page.textOf("qrmTDComeInfo"), QString());
}

void TestHBS030::guestLines_data()
{
    QTest::addColumn<QString>("applicant");
    QTest::addColumn<int>("applicantBytes");   // its field
    // A Korean syllable takes two bytes, so twelve fill the 24 exactly. Thirteen need 26 and the
    // line grows by two, while 홍길동 needs 6 and gets 18 spaces in front.
    QTest::newRow("12 syllables fill the field") << "가나다라마바사아자차카타" << 24;
    QTest::newRow("13 syllables widen it") << "가나다라마바사아자차카타파" << 26;
    QTest::newRow("short name padded") << "홍길동" << 24;
}

// Course, "hh:mm", applicant and guest right-aligned in 3, 6, 24 and 23
// bytes of code page 949; nothing cut. Only "4…" kinds are protocol guests.
void TestHBS030::guestLines()
{
    QFETCH(QString, applicant);
    QFETCH(int, applicantBytes);
    TestDb db;
    TestRuntime rt;
    codes(db);
    teeSlot(db, kDay, "IC", "0730", "1");
    teeSlot(db, kDay, "OC", "0800", "1");
    reserve(db, {kDay, "IC", "0730", "RS", "40", applicant, "KIM"});
    // Has a slot and a live state just like the first, so only its kind "10" can keep it out of
    // the memo. The comparison with a single line below would fail if it appeared.
    reserve(db, {kDay, "OC", "0800", "RS", "10", "일반신청", "LEE"});
    Screen s;
    s.search();
    const Page page = s.preview();
    const QString line = page.textOf("qrmBDComeInfo");
    // The width is that of the field after any widening, so the difference is zero for both long
    // names and the padding is then an empty string.
    const QString padding(applicantBytes - cp949::byteLength(applicant), u' ');
    // The course takes 3 bytes with its leading space and the time 6. KIM has 3 bytes, which
    // leaves 20 spaces of the guest's 23.
    QCOMPARE(line, QStringLiteral(" IC 07:30") + padding + applicant + QString(20, u' ') + QStringLiteral("KIM"));
    // Counted in code page bytes, not characters: 56 for the first and last row, 58 for the
    // widened one.
    QCOMPARE(cp949::byteLength(line), 3 + 6 + applicantBytes + 23);
    QCOMPARE(TfrmHBS030::GuestLine("IC", "07:30", applicant, "KIM"), line);
    const PageItem* memo = page.find("qrmBDComeInfo");
    QVERIFY(memo);
    // Padding by bytes lines the columns up only in a font that gives a syllable twice the width
    // of a space, so the memo must use the font meant for these lines.
    QCOMPARE(memo->font.family(), TfrmHBP030::GuestLineFont().family);
}

void TestHBS030::sales_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("neighbour");   // a code of the same table counted nowhere
    // Each neighbour is a code close to the counted ones, such as 23 after 21 and 22, or 2001 and
    // 2006 around 2002 to 2005. A query by range or by prefix would pick it up and spoil the sum.
    QTest::newRow("green fee") << "GreenFee" << "HA020MS" << "21" << "23";
    QTest::newRow("cart fee") << "CartFee" << "HA020MS" << "22" << "23";
    QTest::newRow("other sales") << "EtcSale" << "IA010MS" << "1901" << "2001";
    QTest::newRow("entrance fee") << "VirtualEntr" << "IA010MS" << "7901" << "2001";
    QTest::newRow("lounge") << "Lounge" << "IA010MS" << "2002" << "2006";
    QTest::newRow("shade house 1T") << "House1T" << "IA010MS" << "2003" << "2006";
    QTest::newRow("shade house 5T") << "House5T" << "IA010MS" << "2004" << "2006";
    QTest::newRow("shade house 15T") << "House15T" << "IA010MS" << "2005" << "2006";
}

// Net sums of the day before and of its year with thousands separators;
// the business day, the year before and other codes count nowhere; every
// other figure "0".
void TestHBS030::sales()
{
    QFETCH(QString, key);
    QFETCH(QString, table);
    QFETCH(QString, code);
    QFETCH(QString, neighbour);
    TestDb db;
    TestRuntime rt;
    codes(db);
    // A menu line cannot stand alone, so for the front-desk table each amount gets a visit of its
    // own. Outlet sales need none.
    const auto add = [&](const QString& date, const QString& c, qint64 amount) {
        if (table == QLatin1String("HA020MS"))
            menuLine(db, date, visit(db, date, "10"), c, amount);
        else
            outletSale(db, date, c, amount);
    };
    // The day is 1,000,000 + 234,567 = 1,234,567, and January 1 brings the year to 1,244,567. The
    // 5,000 of the year before, the 7,000 of the business day and the neighbour's 999 must show in
    // neither.
    add(kDay, code, 1000000);
    add(kDay, code, 234567);
    add(QStringLiteral("20240101"), code, 10000);
    add(QStringLiteral("20231231"), code, 5000);
    add(kWork, code, 7000);
    add(kDay, neighbour, 999);
    if (table == QLatin1String("IA010MS"))
        outletSale(db, kDay, code, 50000, QStringLiteral("N"));   // voided at the till
    Screen s;
    s.search();
    const Page page = s.preview();
    // All eight figures start as "0" and only the one under test is replaced, so a sale booked
    // under a wrong heading fails as well. The year's list is copied before the day's figure goes
    // in.
    QStringList day(kSaleKeys.size(), QStringLiteral("0"));
    QStringList year = day;
    day[kSaleKeys.indexOf(key)] = QStringLiteral("1,234,567");
    year[kSaleKeys.indexOf(key)] = QStringLiteral("1,244,567");
    QCOMPARE(textsOf(page, "qrlDay", kSaleKeys), day);
    QCOMPARE(textsOf(page, "qrlYear", kSaleKeys), year);
}

// "흐림" then "비": moved in that order, marked on the sheet, the others
// empty; taken back, a choice goes to the end of the choices.
void TestHBS030::weather()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    s.search();
    s.choose(QStringLiteral("흐림"));
    s.choose(QStringLiteral("비"));
    QCOMPARE(listItems(s->lbxWeatherTo), (QStringList{"흐림", "비"}));
    QCOMPARE(listItems(s->lbxWeatherFrom), (QStringList{"맑음", "눈"}));
    const Page page = s.preview();
    // The marks stand at fixed places in the order of the choices, 맑음, 흐림, 비, 눈, and not in the
    // order of choosing. The second and the third are marked here.
    QCOMPARE(textsOf(page, "qrlWeather", {"1", "2", "3", "4"}), (QStringList{"", "⊙", "⊙", ""}));
    // The four words are printed whether chosen or not; only the mark beside them changes.
    for (const QString& word : TfrmHBP030::WeatherWords())
        QVERIFY2(page.contains(word), qPrintable(word));

    // Row 0 is 흐림, the first one moved. Taking it back leaves only the third mark, and the left
    // list gets it after 눈 instead of in its old place.
    s->lbxWeatherTo->setCurrentRow(0);
    s->sbtDelete->click();
    QCOMPARE(listItems(s->lbxWeatherTo), (QStringList{"비"}));
    QCOMPARE(listItems(s->lbxWeatherFrom), (QStringList{"맑음", "눈", "흐림"}));
    const Page again = s.preview();
    QCOMPARE(textsOf(again, "qrlWeather", {"1", "2", "3", "4"}), (QStringList{"", "", "⊙", ""}));
}

void TestHBS030::nothingSelected_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("chosenBefore");   // a choice moved (and its selection gone) first
    // The rows after a move matter because the lists are then not empty: 맑음 sits in the right
    // list, yet nothing is selected. The buttons must go by the selection and not by whether there
    // are items.
    QTest::newRow("add, nothing chosen yet") << "add" << false;
    QTest::newRow("add after a move") << "add" << true;
    QTest::newRow("delete, empty list") << "delete" << false;
    QTest::newRow("delete after a move") << "delete" << true;
}

// The box and both lists as they were.
void TestHBS030::nothingSelected()
{
    QFETCH(QString, button);
    QFETCH(bool, chosenBefore);
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    s.search();
    if (chosenBefore)
        s.choose(QStringLiteral("맑음"));
    // Taken after the optional move, so the comparison at the end is with the state just before
    // the click.
    const QStringList from = listItems(s->lbxWeatherFrom);
    const QStringList to = listItems(s->lbxWeatherTo);
    ScriptScope script;
    script->expectInfo(QStringLiteral("선택하신 항목이 없습니다"));
    (button == QLatin1String("add") ? s->sbtAdd : s->sbtDelete)->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(listItems(s->lbxWeatherFrom), from);
    QCOMPARE(listItems(s->lbxWeatherTo), to);
}

void TestHBS030::dateChecks_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    // An empty date has a message of its own. A date with missing digits and a complete one that
    // does not exist, such as February 29 of 2023, share the other.
    QTest::newRow("empty") << "" << "영업일자을(를) 먼저 입력하십시오.";
    QTest::newRow("incomplete") << "202401" << "영업일자을(를) 정확히 입력하십시오.";
    QTest::newRow("no such day") << "20230229" << "영업일자을(를) 정확히 입력하십시오.";
}

// The text, the focus back on the date, the screen still in its search area.
void TestHBS030::dateChecks()
{
    QFETCH(QString, date);
    QFETCH(QString, message);
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    s->mdtWorkDate->setValue(date);
    // Puts the focus elsewhere first; without this the date could simply have kept it, and the
    // focus check below would prove nothing.
    s->bbtSearch->setFocus();
    ScriptScope script;
    script->expectInfo(message);
    QTest::keyClick(s.form.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(QApplication::focusWidget(), s->mdtWorkDate);
    QVERIFY(s->inSearchMode());
    // Staff rows and weather choices are laid out only by a successful search, so both being empty
    // shows that the refused search stopped before that.
    QCOMPARE(s.grid()->rowCount(), 0);
    QCOMPARE(s->lbxWeatherFrom->count(), 0);
}

void TestHBS030::failedQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("businessDay");   // its run for the business date, else the day before
    QTest::addColumn<bool>("print");
    // The first, ninth and last of the fourteen query runs of a sheet. qryChargeSpecial runs for
    // both dates, so the flag picks its second run, when all the other data has already been read.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"first", "qryQuery", false}, {"middle", "qryLounge", false}, {"last", "qryChargeSpecial", true}};
    for (const auto& [which, query, businessDay] : cases)
        for (bool print : {true, false})
            QTest::addRow("%s, %s", which, print ? "print" : "preview")
                << QString::fromLatin1(query) << businessDay << print;
}

// The box, no page printed or previewed, every entry still there.
void TestHBS030::failedQuery()
{
    QFETCH(QString, query);
    QFETCH(bool, businessDay);
    QFETCH(bool, print);
    TestDb db;
    TestRuntime rt;
    fullDay(db);
    Screen s;
    s.search();
    s.typeRow(TfrmHBS030::rowTotal, {"10", "5", "2", "40"});
    s.choose(QStringLiteral("흐림"));
    s->memRemark->setPlainText(QStringLiteral("2번 홀 배수 공사"));
    const QString failing = businessDay ? kWork : kDay;
    QStringList ran;
    // The hook sees each report query's name and date, and throwing from it stands in for a
    // database failure in that one run. It returns the hook set before, which is needed to put
    // things back.
    const TfrmHBS030::ReportQueryHook previous =
        TfrmHBS030::setReportQueryHook([&](const QString& name, const QString& date) {
            ran << name;
            if (name == query && date == failing)
                throw DbError(QStringLiteral("connection reset"));
        });
    ScriptScope script;
    script->expectInfo(QStringLiteral("영업정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요"));
    (print ? s->bbtPrint : s->bbtPreview)->click();
    // Put back before the checks, since a failed check returns at once and the hook refers to
    // local variables of this test.
    TfrmHBS030::setReportQueryHook(previous);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Shows that the query under test was reached, so the message comes from the planned failure.
    QVERIFY(ran.contains(query));
    QCOMPARE(script->prints().size(), 0);
    QCOMPARE(script->previews().size(), 0);
    // The typed figures, their sum, the weather and the remarks must survive, so the clerk can
    // print again without typing them anew.
    QCOMPARE(s.row(TfrmHBS030::rowTotal), (QStringList{"10", "5", "2", "40", "57"}));
    QCOMPARE(listItems(s->lbxWeatherTo), QStringList{"흐림"});
    QCOMPARE(s->memRemark->toPlainText(), QStringLiteral("2번 홀 배수 공사"));
    QVERIFY(!s->inSearchMode());

    // nothing failing the next time: the sheet comes
    const Page page = s.preview();
    QCOMPARE(page.textOf("qrlDayLounge"), QStringLiteral("12,000"));
    QCOMPARE(page.textOf("qrmRemark"), QStringLiteral("2번 홀 배수 공사"));
}

// The same page both ways, every query run once per sheet and in order; no
// key prints or previews.
void TestHBS030::printAndPreviewAlike()
{
    TestDb db;
    TestRuntime rt;
    fullDay(db);
    Screen s;
    s.search();
    s.typeRow(TfrmHBS030::rowTotal, {"10", "5", "2", "40"});
    s.choose(QStringLiteral("맑음"));
    s->memRemark->setPlainText(QStringLiteral("첫 줄\n둘째 줄"));
    QStringList ran;
    const TfrmHBS030::ReportQueryHook previous = TfrmHBS030::setReportQueryHook(
        [&](const QString& name, const QString& date) { ran << name + QLatin1Char(' ') + date; });
    ScriptScope script;
    // Neither F11 nor Shift+F11 may start a sheet, although the print button's caption names F11.
    // An empty query list shows that no report was even begun.
    QTest::keyClick(s.form.get(), Qt::Key_F11);
    QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ShiftModifier);
    QCOMPARE(script->prints().size() + script->previews().size(), 0);
    QVERIFY(ran.isEmpty());
    s->bbtPrint->click();
    // A copy of the list after printing alone. Comparing the final list with this one twice over
    // proves that the preview runs all the queries again instead of using the printed data.
    const QStringList once = ran;
    s->bbtPreview->click();
    TfrmHBS030::setReportQueryHook(previous);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);
    const QString d = QLatin1Char(' ') + kDay;
    const QString w = QLatin1Char(' ') + kWork;
    // Only qryQuery and qryChargeSpecial run for both dates; the others run for the day before
    // alone. The order is part of the check, and failedQuery() relies on which runs come first and
    // last.
    QCOMPARE(once, (QStringList{"qryQuery" + d, "qryQuery" + w, "qryComeCountDay" + d, "qryComeCountTot" + d,
                                "qryGreenFee" + d, "qryCartFee" + d, "qryEtcSale" + d, "qryVirtualEntr" + d,
                                "qryLounge" + d, "qryHouse1T" + d, "qryHouse5T" + d, "qryHouse15T" + d,
                                "qryChargeSpecial" + d, "qryChargeSpecial" + w}));
    QCOMPARE(ran, once + once);

    const PageModel& printed = script->prints().first();
    const PageModel& previewed = script->previews().first();
    QCOMPARE(printed.pageCount(), 1);
    QCOMPARE(previewed.pageCount(), 1);
    QCOMPARE(previewed.page(0).texts(), printed.page(0).texts());
    const Page& page = printed.page(0);
    // A4 upright, in millimetres, like the margins below.
    QCOMPARE(page.size(), QSizeF(210, 297));
    for (const char* text : {"일일 업무보고서", "골프운영팀", "결", "재", "담 당", "팀 장", "부 장", "인원현황", "업무현황",
                             "이용객수", "매출현황(제세금 제외)", "전일 특이사항", "이용시간", "신청인명", "이용객명"})
        QVERIFY2(page.contains(QString::fromUtf8(text)), text);
    QCOMPARE(page.texts().count(QStringLiteral("의전현황")), 2);
    QCOMPARE(page.textOf("qrlDate"), QStringLiteral("2024년01월08일월요일"));
    QCOMPARE(page.textOf("qrmRemark"), QStringLiteral("첫 줄\n둘째 줄"));
    QCOMPARE(textsOf(page, "qrlWeather", {"1", "2", "3", "4"}), (QStringList{"⊙", "", "", ""}));
    // From fullDay(): the 07:30 slot is part 1, the 13:00 slot part 2, and part 3 has no slot, so
    // it stays blank.
    QCOMPARE(textsOf(page, "qrlBDRsvTeam", {"1", "2", "3"}), (QStringList{"1", "1", ""}));
    QCOMPARE(page.textOf("qrlDayGreenFee"), QStringLiteral("150,000"));
    QCOMPARE(page.textOf("qrlDaySumTot"), QStringLiteral("2"));
    QVERIFY(page.textOf("qrmTDComeInfo").endsWith(QStringLiteral("박손님")));
    // inside the margins: left 10, top 15, right 15, bottom 10
    const QRectF printable(10, 15, 185, 272);
    for (const PageItem& item : page.items()) {
        // A hundredth of a millimetre on each side, so an item lying right on the margin does not
        // fail through rounding.
        const QRectF inside = printable.adjusted(-0.01, -0.01, 0.01, 0.01);
        // A line is tested by its two end points, other items by their whole rectangle.
        const bool in = item.kind == PageItem::Kind::Line
                            ? inside.contains(item.line.p1()) && inside.contains(item.line.p2())
                            : inside.contains(item.rect);
        QVERIFY2(in, qPrintable(item.name));
    }
}

// Cells, remarks and both weather lists emptied, back in the search area
// where nothing prints; the next search starts afresh.
void TestHBS030::cancelEmptiesTheEntries()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    s.search();
    s.typeRow(TfrmHBS030::rowTotal, {"10", "5", "2", "40"});
    s.typeRow(TfrmHBS030::rowAccident, {"1", "", "", "3"});
    typeText(s->rgrGrid, TfrmHBS030::rowAccident, TfrmHBS030::colRemark, QStringLiteral("발목 부상"));
    // Closes the editor holding the remark, so the text is in the grid before the cancel and the
    // emptied cell below proves something.
    QVERIFY(s->rgrGrid->setCurrentCell(TfrmHBS030::rowTotal, TfrmHBS030::colRegular));
    s.choose(QStringLiteral("비"));
    s->memRemark->setPlainText(QStringLiteral("특이사항 없음"));
    s->bbtCancel->click();
    QVERIFY(s->inSearchMode());
    // Begins after the label column, so the row names are not required to vanish; the sums and the
    // remark are included.
    for (int r = 0; r < 3; ++r)
        for (int c = TfrmHBS030::colRegular; c <= TfrmHBS030::colRemark; ++c)
            QVERIFY2(s.grid()->cell(r, c).isEmpty(), qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
    QCOMPARE(s->memRemark->toPlainText(), QString());
    QCOMPARE(s->lbxWeatherFrom->count(), 0);
    QCOMPARE(s->lbxWeatherTo->count(), 0);
    {
        // back in the search area nothing prints
        ScriptScope script;
        s->bbtPrint->click();
        s->bbtPreview->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(script->prints().size() + script->previews().size(), 0);
    }
    s.search();
    // The full list in its first order: 비 is back in third place, not at the end where the delete
    // button would have put it.
    QCOMPARE(listItems(s->lbxWeatherFrom), (QStringList{"맑음", "흐림", "비", "눈"}));
    QCOMPARE(s->lbxWeatherTo->count(), 0);
}

// The demo's today: yesterday's teams, visitors, sales and protocol guests
// on the sheet.
void TestHBS030::demoYesterday()
{
    const QDate today(2026, 5, 6);
    // Replaces the date set by init(). It has to come before the Screen, which takes its starting
    // date when it is built.
    appclock::setFixed(QDateTime(today, QTime(10, 0)));
    TestDb db;
    TestRuntime rt;
    QSqlDatabase conn = db.dm().connection();
    resort_db::DemoOptions options;
    // The same date as the clock, so the day before on the sheet is the demo's yesterday. codes()
    // is not called here; the demo data has to bring its own reservation states.
    options.today = today;
    QString error;
    QVERIFY2(resort_db::buildDemo(conn, options, &error), qPrintable(error));
    Screen s;
    QCOMPARE(s->WorkDate, today.toString("yyyyMMdd"));
    s.search(s->WorkDate);
    const Page page = s.preview();
    QStringList teams = textsOf(page, "qrlBDRsvTeam", {"1", "2", "3"});
    // A part without teams prints as empty text, so this asks for at least one team in each of the
    // three parts.
    QVERIFY2(!teams.contains(QString()), qPrintable(teams.join(u',')));
    QVERIFY(page.textOf("qrlDaySumTot").toInt() > 0);
    // Sales that are missing print as "0", not as blank, so the test is against "0". The demo's
    // exact amounts are left open.
    QVERIFY(page.textOf("qrlDayGreenFee") != QLatin1String("0"));
    QVERIFY(page.textOf("qrlDayLounge") != QLatin1String("0"));
    QVERIFY(!page.textOf("qrmBDComeInfo").isEmpty());
}

QTEST_MAIN(TestHBS030)
#include "tst_hbs030.moc"
