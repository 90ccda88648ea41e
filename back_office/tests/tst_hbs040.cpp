// The daily sales by course and tee time: the member classes counted, the
// fees and the two outlets' post-pay lines of each tee time, the day's
// totals in the footer; the date checks; the print only of a searched
// result, under the searched date, its "계" line the footer's.
#include "Errors.h"
#include "FormSupport.h"
#include "HBP040.h"
#include "HBS040.h"
#include "Runtime.h"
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

// The tests file their visits and sales on this day, one before kToday, so a screen still on its
// starting date finds no visits of theirs.
const char kDay[] = "20240107";     // a Sunday
const char kToday[] = "20240108";

// In the grid's column order. Tests compare cells and footers with lists by position, so moving a
// name here means moving the expected numbers too.
const QStringList kCountFields = {"MAIN_MEMBER_COUNT", "SUB_MEMBER_COUNT", "WEEK_MEMBER_COUNT", "ETC_MEMBER_COUNT",
                                  "GUEST_COUNT"};
// Kept apart from the counts because the two kinds behave differently: a count with nothing in it
// reads "0", while an amount with nothing in it is an empty cell in the row.
const QStringList kAmountFields = {"GREEN_FEE", "CART_FEE", "GOLF_ETCSALE_FEE", "GOLF_VIRTUALENTR_FEE"};

void codes(TestDb& db)
{
    // Has to run before a Screen is made: captionsAndColumns expects the new form's WorkDate to
    // equal this setting.
    db.setSetting("TODAY", kToday);
    // code order and name order differ
    for (auto [code, name] : {std::pair{"EC", "WEST"}, {"IC", "IN"}, {"OC", "OUT"}})
        db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", code}, {"DETAIL_NAME", name}});
}

void visit(TestDb& db, const QString& locker, int seq, const char* course, const char* time, const QString& charge,
           const QString& date = QLatin1String(kDay))
{
    // Date, locker and sequence together identify a visit. A locker used twice on one day is two
    // visits with sequences 1 and 2, and they may sit on different courses and times.
    db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", QString::number(seq)},
                          {"COME_COURSE", course}, {"COME_TIME", time}, {"COME_NAME", QStringLiteral("손님") + locker},
                          {"CHARGE_GUBUN", charge}, {"PAY_YN", "Y"}});
}

// A front-desk sales line of the visit, on the visit's slot.
void line(TestDb& db, const QString& locker, int seq, const char* course, const char* time, const char* menu, int amount,
          const QString& date = QLatin1String(kDay))
{
    // Numbering runs per day and locker, across the locker's visits. In postPayLines the line of
    // 101/1 gets 1 and that of 101/2 gets 2, although the visits differ; the same locker on
    // another day starts again at 1.
    const int lineSeq = db.count(QStringLiteral("HA020MS"), QStringLiteral("SALE_DATE = :D AND LOCKER_NO = :L"),
                                 {{"D", date}, {"L", locker}})
                        + 1;
    // Quantity 1, no VAT and net equal to gross, so whichever of the amounts is added up, the
    // expected total is simply the sum of the amounts passed in.
    db.insert("HA020MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", QString::number(seq)},
                          {"LINE_SEQ", QString::number(lineSeq)}, {"COME_COURSE", course}, {"COME_TIME", time},
                          {"MENU_GUBUN", menu}, {"MENU_CODE", QStringLiteral("2001%10100").arg(QLatin1String(menu))},
                          {"UNIT_AMT", QString::number(amount)}, {"SALE_QTY", "1"}, {"SALE_AMT", QString::number(amount)},
                          {"NET_AMT", QString::number(amount)}, {"VAT_AMT", "0"}});
}

// An outlet's post-pay line, charged to a definite visit or (empty locker) to none.
void postPay(TestDb& db, const QString& outlet, int amount, const QString& locker, int seq, const QString& saleYn = "Y")
{
    // The bill number is the table's row count plus one, padded to ten digits: the first line gets
    // 0000000001. Each line thus has a bill of its own, which lets SEQ_NO stay at 0001.
    const QString bill = QString::number(db.count(QStringLiteral("HA030MS")) + 1).rightJustified(10, QLatin1Char('0'));
    // Without a definite visit the temporary locker still holds 999 while both DECI columns stay
    // empty, so a line counts as unassigned by its DECI columns and not by a missing temporary
    // locker. The date is fixed to kDay.
    db.insert("HA030MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", outlet}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"SEQ_NO", "0001"}, {"SALE_YN", saleYn}, {"SALE_AMT", QString::number(amount)},
                          {"TEMP_LOCKER_NO", locker.isEmpty() ? QStringLiteral("999") : locker},
                          {"DECI_LOCKER_NO", locker}, {"DECI_LOCKER_SEQ", locker.isEmpty() ? QString() : QString::number(seq)}});
}

// Owns one form and reads it as text. The tests declare it after TestDb and TestRuntime, so the
// form is destroyed first, while both still exist.
struct Screen {
    std::unique_ptr<TfrmHBS040> form{createForm<TfrmHBS040>()};

    TfrmHBS040* operator->() const { return form.get(); }
    void search(const QString& date = QLatin1String(kDay))
    {
        // Sets the field and clicks the real button, so the date passes through the form's own
        // checks and search handler instead of a direct query call.
        form->mdtWorkDate->setValue(date);
        form->bbtSearch->click();
    }
    // A closed query also gives 0, so rows() alone cannot tell an empty day from no result. Tests
    // that care about the difference ask isOpen() themselves.
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QString cell(int row, const QString& field) const { return form->cdsQuery.value(row, field); }
    // The row of a course name and "hh:mm", -1 when none.
    int rowOf(const QString& course, const QString& time) const
    {
        // Compares the displayed name and the formatted time, so it wants "IN" and "07:30", not
        // the stored "IC" and "0730". The first match wins.
        for (int r = 0; r < rows(); ++r)
            if (cell(r, QStringLiteral("COME_COURSE_NAME")) == course && cell(r, QStringLiteral("COME_TIME")) == time)
                return r;
        return -1;
    }
    QStringList cells(int row, const QStringList& fields) const
    {
        QStringList out;
        for (const QString& f : fields)
            out << cell(row, f);
        return out;
    }
    // Finds the column by field name, so footer checks survive a reordering of the grid's columns.
    QString footer(const QString& field) const { return form->rgrGrid->footerText(form->rgrGrid->fieldColumn(field)); }
    QStringList footers(const QStringList& fields) const
    {
        QStringList out;
        for (const QString& f : fields)
            out << footer(f);
        return out;
    }
};

} // namespace

// Qt Test calls the slots by name: a slot ending in _data supplies the rows for the test it is
// named after, and init and cleanup run around each row. Every test builds its own TestDb, so the
// cases can run in any order or alone.
class TestHBS040 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    // The same day as kToday, so the application clock and the TODAY setting agree, whatever day
    // the tests are run on.
    void init() { appclock::setFixed(QDateTime(QDate(2024, 1, 8), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void captionsAndColumns();
    void memberClasses_data();
    void memberClasses();
    void memberClassesAtOneTeeTime();
    void postPayLines_data();
    void postPayLines();
    void feesPerTeeTime();
    void rowOrder();
    void dateChecks_data();
    void dateChecks();
    void printedPages_data();
    void printedPages();
    void nothingPrintedWithoutResult_data();
    void nothingPrintedWithoutResult();
};

void TestHBS040::captionsAndColumns()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("일일 매출현황 조회"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHBS040"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("영업일자"));
    QCOMPARE(s->WorkDate, QLatin1String(kToday));
    QStringList titles;
    // A column under a group header is written "group/title", so the joined text checks titles,
    // grouping and order in one comparison.
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << (c.group.isEmpty() ? c.title : c.group + QLatin1Char('/') + c.title);
    QCOMPARE(titles.join(u','), QStringLiteral("코스,티업시간,인 원/정회원,인 원/부회원,인 원/주중회원,인 원/준회원,"
                                               "인 원/비회원,매 출/그린피,매 출/카트료,매 출/하늬호텔(골프),매 출/입국료,비고"));
    const QList<ColumnSpec> columns = s->rgrGrid->columns();
    // The mask drops the vertical bits, so a column that is also centred vertically still passes.
    for (const ColumnSpec& c : columns) {
        if (kCountFields.contains(c.field))
            QCOMPARE(c.alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        if (kAmountFields.contains(c.field))
            QCOMPARE(c.alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
    // Column 0 is the course. The label is expected before any search has run.
    QCOMPARE(s->rgrGrid->footerText(0), QStringLiteral("계"));

    std::unique_ptr<TfrmHBP040> p(createForm<TfrmHBP040>());
    QCOMPARE(p->report().title(), QStringLiteral("일일 매출현황 출력"));
    QCOMPARE(p->label(QStringLiteral("qrlTitle")).text(), QStringLiteral("일일 매출현황"));
    QCOMPARE(p->report().orientation(), ReportDefinition::Orientation::Landscape);
}

void TestHBS040::memberClasses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("column");   // empty: counted in none
    // The classes do not follow the code order: 03 is the weekday class, while 02 shares its
    // column with 04 and 05. Codes such as 10, 41, 4A and A1 are guests, and 06 and 09 belong to
    // no column at all.
    const std::pair<const char*, const char*> cases[] = {
        {"00", "MAIN_MEMBER_COUNT"}, {"01", "SUB_MEMBER_COUNT"}, {"03", "WEEK_MEMBER_COUNT"}, {"02", "ETC_MEMBER_COUNT"},
        {"04", "ETC_MEMBER_COUNT"},  {"05", "ETC_MEMBER_COUNT"}, {"41", "GUEST_COUNT"},       {"4A", "GUEST_COUNT"},
        {"10", "GUEST_COUNT"},       {"A1", "GUEST_COUNT"},      {"06", ""},                  {"09", ""},
    };
    for (const auto& [kind, column] : cases)
        QTest::newRow(kind) << QString::fromLatin1(kind) << QString::fromLatin1(column);
}

// One visit of the kind: 1 in its column, 0 elsewhere, in its row and in
// the footer alike.
void TestHBS040::memberClasses()
{
    QFETCH(QString, kind);
    QFETCH(QString, column);
    TestDb db;
    TestRuntime rt;
    codes(db);
    visit(db, "101", 1, "IC", "0730", kind);
    Screen s;
    s.search();
    QCOMPARE(s.rows(), 1);
    QStringList expected;
    // For 06 and 09 the column is empty and matches no field, giving five zeros. The row itself is
    // still expected, as the recordCount check above shows: an uncounted visitor still makes the
    // tee time appear.
    for (const QString& f : kCountFields)
        expected << (f == column ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(s.cells(0, kCountFields), expected);
    QCOMPARE(s.footers(kCountFields), expected);
}

void TestHBS040::memberClassesAtOneTeeTime()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    // A new locker for each kind, 101 to 109, makes nine separate visits on one slot.
    int locker = 101;
    for (const char* kind : {"00", "01", "03", "02", "04", "05", "41", "10", "06"})
        visit(db, QString::number(locker++), 1, "IC", "0730", QLatin1String(kind));
    Screen s;
    s.search();
    QCOMPARE(s.rows(), 1);
    // 02, 04 and 05 add up to 3, 41 and 10 to 2, and 06 is left out, so the counts sum to 8 for
    // nine visits.
    const QStringList expected = {"1", "1", "1", "3", "2"};
    QCOMPARE(s.cells(0, kCountFields), expected);
    QCOMPARE(s.footers(kCountFields), expected);
}

void TestHBS040::postPayLines_data()
{
    QTest::addColumn<QString>("outlet");
    QTest::addColumn<QString>("locker");   // the definite visit, empty: none
    QTest::addColumn<int>("seq");
    QTest::addColumn<QString>("saleYn");
    // Course name and time with one space between; the test splits the text there to find the row.
    // Empty means that no row may show the amount.
    QTest::addColumn<QString>("row");      // "IN 07:30", "OUT 08:00" or none
    QTest::addColumn<QString>("field");    // where it shows in the row and the footer
    QTest::addColumn<bool>("inFooter");
    // Outlet 1901 feeds one column and 7901 the other. The cases 101/1 and 101/2 differ in the
    // sequence alone, so matching on the locker number by itself would put the amount in both
    // rows.
    QTest::newRow("1901 on 101/1") << "1901" << "101" << 1 << "Y" << "IN 07:30" << "GOLF_ETCSALE_FEE" << true;
    QTest::newRow("1901 on 101/2") << "1901" << "101" << 2 << "Y" << "OUT 08:00" << "GOLF_ETCSALE_FEE" << true;
    QTest::newRow("7901 on 101/1") << "7901" << "101" << 1 << "Y" << "IN 07:30" << "GOLF_VIRTUALENTR_FEE" << true;
    QTest::newRow("1901 on 102/1") << "1901" << "102" << 1 << "Y" << "IN 07:30" << "GOLF_ETCSALE_FEE" << true;
    // The row is empty but inFooter is true: the footer has to count lines that belong to no tee
    // time, so it can exceed the sum of the rows above it.
    QTest::newRow("1901 no definite visit") << "1901" << "" << 0 << "Y" << "" << "GOLF_ETCSALE_FEE" << true;
    QTest::newRow("7901 no definite visit") << "7901" << "" << 0 << "Y" << "" << "GOLF_VIRTUALENTR_FEE" << true;
    QTest::newRow("1901 void") << "1901" << "101" << 1 << "N" << "" << "" << false;
    QTest::newRow("7901 void") << "7901" << "101" << 2 << "N" << "" << "" << false;
    QTest::newRow("2002 on 101/1") << "2002" << "101" << 1 << "Y" << "" << "" << false;
    QTest::newRow("2006 on 101/2") << "2006" << "101" << 2 << "Y" << "" << "" << false;
}

// A line of 30,000 on a visit shows in the row of that visit's course and
// tee time only (the locker's other visit that day elsewhere), and in the
// footer; a line without a definite visit in the footer only; void and
// other outlets' lines nowhere.
void TestHBS040::postPayLines()
{
    QFETCH(QString, outlet);
    QFETCH(QString, locker);
    QFETCH(int, seq);
    QFETCH(QString, saleYn);
    QFETCH(QString, row);
    QFETCH(QString, field);
    QFETCH(bool, inFooter);
    TestDb db;
    TestRuntime rt;
    codes(db);
    // Two visits share IN 07:30 and the third stands alone at OUT 08:00, which gives two grid rows
    // for three visits.
    visit(db, "101", 1, "IC", "0730", "00");
    visit(db, "102", 1, "IC", "0730", "10");
    visit(db, "101", 2, "OC", "0800", "10");   // the same locker after its first round
    // One green fee of 100,000 for each visit, whose totals are checked below to show that the
    // added post-pay line leaves the sales sums alone.
    for (auto [l, q, c, t] : {std::tuple{"101", 1, "IC", "0730"}, {"102", 1, "IC", "0730"}, {"101", 2, "OC", "0800"}})
        line(db, QLatin1String(l), q, c, t, "21", 100000);
    postPay(db, outlet, 30000, locker, seq, saleYn);
    Screen s;
    s.search();
    QCOMPARE(s.rows(), 2);
    const QStringList postPayFields = {"GOLF_ETCSALE_FEE", "GOLF_VIRTUALENTR_FEE"};
    for (const QString& r : {QStringLiteral("IN 07:30"), QStringLiteral("OUT 08:00")}) {
        const int at = s.rowOf(r.section(u' ', 0, 0), r.section(u' ', 1));
        // rowOf gives -1 for a missing row, which must stop the test before it is used as a row
        // index.
        QVERIFY(at >= 0);
        QStringList expected;
        // An amount with nothing behind it is empty in the row, whereas the footer check further
        // down expects "0" for the same case.
        for (const QString& f : postPayFields)
            expected << (r == row && f == field ? QStringLiteral("30,000") : QString());
        QCOMPARE(s.cells(at, postPayFields), expected);
        // 101/1 and 102/1 make 200,000 at 07:30. If joining the post-pay line repeated sales
        // lines, this figure would grow while the post-pay cell could still look right.
        QCOMPARE(s.cell(at, QStringLiteral("GREEN_FEE")), r == QLatin1String("IN 07:30") ? QStringLiteral("200,000")
                                                                                        : QStringLiteral("100,000"));
    }
    QStringList footers;
    for (const QString& f : postPayFields)
        footers << (inFooter && f == field ? QStringLiteral("30,000") : QStringLiteral("0"));
    QCOMPARE(s.footers(postPayFields), footers);
    QCOMPARE(s.footer(QStringLiteral("GREEN_FEE")), QStringLiteral("300,000"));
}

// Green and cart fees per tee time; a time without cart fee or post-pay
// lines shows its counts with those amounts empty, one without any line
// all four empty; rentals and other days' lines count nowhere.
void TestHBS040::feesPerTeeTime()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    visit(db, "101", 1, "IC", "0700", "00");
    visit(db, "102", 1, "IC", "0700", "10");
    // The slot's green fee is 120,000 + 180,000 = 300,000 and its cart fee 22,500 twice = 45,000.
    // The 10,000 on menu 23 must not appear in either.
    line(db, "101", 1, "IC", "0700", "21", 120000);
    line(db, "101", 1, "IC", "0700", "22", 22500);
    line(db, "102", 1, "IC", "0700", "21", 180000);
    line(db, "102", 1, "IC", "0700", "22", 22500);
    line(db, "102", 1, "IC", "0700", "23", 10000);
    postPay(db, "1901", 1234567, "102", 1);
    visit(db, "103", 1, "IC", "0710", "01");   // green fee only
    line(db, "103", 1, "IC", "0710", "21", 90000);
    visit(db, "104", 1, "OC", "0710", "41");   // nothing paid yet
    // Same locker, sequence, course and time as the first visit, one day earlier. A join that
    // forgot the date would add 500,000 to the IN 07:00 row and a visitor to its count.
    visit(db, "101", 1, "IC", "0700", "00", QStringLiteral("20240106"));
    line(db, "101", 1, "IC", "0700", "21", 500000, QStringLiteral("20240106"));
    Screen s;
    s.search();
    // Joined with bars, empty cells remain visible: five bars after the last count of the OUT row
    // stand for four empty amounts and an empty remark.
    const QStringList fields = QStringList{"COME_COURSE_NAME", "COME_TIME"} + kCountFields + kAmountFields
                               + QStringList{"REMARK"};
    QStringList shown;
    for (int r = 0; r < s.rows(); ++r)
        shown << s.cells(r, fields).join(u'|');
    const QStringList expected = {
        "IN|07:00|1|0|0|0|1|300,000|45,000|1,234,567||",
        "IN|07:10|0|1|0|0|0|90,000||||",
        "OUT|07:10|0|0|0|0|1|||||",
    };
    QCOMPARE(shown, expected);
    // Guests are 102 and 104, hence 2. Green fees are 300,000 + 90,000 = 390,000. The last column
    // had no line all day and reads "0" here, though its cells are empty.
    QCOMPARE(s.footers(kCountFields + kAmountFields),
             (QStringList{"1", "1", "0", "0", "2", "390,000", "45,000", "1,234,567", "0"}));
}

// By course name (not code), then tee time, whatever the order of the rows.
void TestHBS040::rowOrder()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    int locker = 101;
    // Inserted out of order on purpose. Sorting by code would put EC, which is WEST, first;
    // sorting by name puts it last. None of these visits has a sales line, so the rows come from
    // the visits themselves.
    for (auto [course, time] : {std::pair{"OC", "0700"}, {"EC", "0650"}, {"IC", "1310"}, {"OC", "0630"}, {"IC", "0700"},
                                {"EC", "1200"}, {"IC", "0640"}})
        visit(db, QString::number(locker++), 1, course, time, "10");
    Screen s;
    s.search();
    QStringList shown;
    for (int r = 0; r < s.rows(); ++r)
        shown << s.cells(r, {QStringLiteral("COME_COURSE_NAME"), QStringLiteral("COME_TIME")}).join(u' ');
    QCOMPARE(shown, (QStringList{"IN 06:40", "IN 07:00", "IN 13:10", "OUT 06:30", "OUT 07:00", "WEST 06:50",
                                 "WEST 12:00"}));
    // the grid shows what the query gives
    QCOMPARE(s->rgrGrid->model()->index(0, 1).data().toString(), QStringLiteral("06:40"));
}

void TestHBS040::dateChecks_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    // An empty date has its own message. Six digits, and eight digits that name no real day, share
    // the other one; February 2024 ends on the 29th.
    QTest::newRow("empty") << "" << "영업일자을(를) 먼저 입력하십시오.";
    QTest::newRow("incomplete") << "202401" << "영업일자을(를) 정확히 입력하십시오.";
    QTest::newRow("no such day") << "20240230" << "영업일자을(를) 정확히 입력하십시오.";
}

// The text, the focus back on the date, nothing queried.
void TestHBS040::dateChecks()
{
    QFETCH(QString, date);
    QFETCH(QString, message);
    TestDb db;
    TestRuntime rt;
    codes(db);
    visit(db, "101", 1, "IC", "0730", "00");
    Screen s;
    // The focus check at the end needs an active window, since QApplication::focusWidget() reports
    // focus within the active one.
    showActive(s.form.get());
    s->mdtWorkDate->setValue(date);
    // Moves the focus away from the date first; otherwise finding it there afterwards would prove
    // nothing.
    s->bbtSearch->setFocus();
    ScriptScope script;
    // Registered before the key press, because the message comes up while the key is being
    // handled.
    script->expectInfo(message);
    QTest::keyClick(s.form.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Both the row query and the footer query must stay closed, so a refused date leaves neither
    // half of a result.
    QVERIFY(!s->cdsQuery.isOpen());
    QVERIFY(!s->qryFooter.isOpen());
    QCOMPARE(QApplication::focusWidget(), s->mdtWorkDate);
}

namespace {

// Forty tee times over two courses, more than one page.
void busyDay(TestDb& db)
{
    codes(db);
    int locker = 101;
    // Ten-minute steps from 06:00: t = 0 is 06:00 and t = 39 is 12:30. No two slots share a time,
    // so there are exactly 40 grid rows, alternating between the two courses.
    for (int t = 0; t < 40; ++t) {
        const char* course = t % 2 ? "OC" : "IC";
        // Held in a named QByteArray so that the pointers from constData() stay valid through the
        // calls below.
        const QByteArray time = QStringLiteral("%1%2")
                                    .arg(6 + t / 6, 2, 10, QLatin1Char('0'))
                                    .arg(t % 6 * 10, 2, 10, QLatin1Char('0'))
                                    .toLatin1();
        for (const char* kind : {"00", "10", "03"}) {
            const QString l = QString::number(locker++);
            visit(db, l, 1, course, time.constData(), QLatin1String(kind));
            // The fee rises with t, so rows differ and a swapped or repeated line shows. Over the
            // day it is 3 x (40 x 100,000 + 1,000 x 780) = 14,340,000; carts are paid in 26 of the
            // slots, 26 x 3 x 20,000 = 1,560,000.
            line(db, l, 1, course, time.constData(), "21", 100000 + t * 1000);
            if (t % 3)
                line(db, l, 1, course, time.constData(), "22", 20000);
        }
        // locker already points past the slot's three visits, so minus 1 is its "03" visitor and
        // minus 2 below its "10" visitor. Ten slots of 15,000 plus the unassigned 5,000 make
        // 155,000; eight slots of 8,000 make 64,000.
        if (t % 4 == 0)
            postPay(db, "1901", 15000, QString::number(locker - 1), 1);
        if (t % 5 == 0)
            postPay(db, "7901", 8000, QString::number(locker - 2), 1);
    }
    postPay(db, "1901", 5000, QString(), 0);   // footer only
}

// The first two entries name the tee time and the other nine are summed, which is why the test
// takes the footers with mid(2). Each name also serves as a page label with "qrd" in front.
const QStringList kPrintedFields = {"COME_COURSE_NAME",     "COME_TIME",        "MAIN_MEMBER_COUNT", "SUB_MEMBER_COUNT",
                                    "WEEK_MEMBER_COUNT",    "ETC_MEMBER_COUNT", "GUEST_COUNT",       "GREEN_FEE",
                                    "CART_FEE",             "GOLF_ETCSALE_FEE", "GOLF_VIRTUALENTR_FEE"};
// The "계" line's labels in the grid's column order.
const QStringList kSumLabels = {"qrlSum1", "qrlSum2", "qrlSum9", "qrlSum3", "qrlSum4",
                                "qrlSum5", "qrlSum6", "qrlSum7", "qrlSum8"};

} // namespace

void TestHBS040::printedPages_data()
{
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("keys");   // F11 and Shift+F11, else the buttons
    for (const char* after : {"search", "date changed", "empty day"})
        for (bool keys : {false, true})
            QTest::addRow("%s, %s", after, keys ? "keys" : "buttons") << QString::fromLatin1(after) << keys;
}

// Line for line the grid, "n / total" alike in print and preview, the
// searched date in the condition line (a date typed after the search does
// not change it), the "계" line the grid's footer; an empty day the header
// and an empty "계" line.
void TestHBS040::printedPages()
{
    QFETCH(QString, after);
    QFETCH(bool, keys);
    TestDb db;
    TestRuntime rt;
    busyDay(db);
    Screen s;
    showActive(s.form.get());
    const bool empty = after == QLatin1String("empty day");
    // busyDay puts nothing on 20240109, so this search succeeds with no rows, unlike the failed or
    // cancelled searches tested further down.
    s.search(empty ? QStringLiteral("20240109") : QLatin1String(kDay));
    // Typed but not searched: the condition line must still read Sunday the 7th, and the rows must
    // still be the 40 already found.
    if (after == QLatin1String("date changed"))
        s->mdtWorkDate->setValue(QStringLiteral("20240109"));
    QCOMPARE(s.rows(), empty ? 0 : 40);

    ScriptScope script;
    if (keys) {
        QTest::keyClick(s.form.get(), Qt::Key_F11);
        QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ShiftModifier);
    } else {
        s->bbtPrint->click();
        s->bbtPreview->click();
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // One of each, so the preview may not print as a side effect, nor the print open a preview.
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);

    QStringList shown;
    for (int r = 0; r < s.rows(); ++r)
        shown << s.cells(r, kPrintedFields).join(u'|');
    const QStringList footers = s.footers(kPrintedFields.mid(2));
    // These totals follow from the amounts in busyDay; changing a fee or a slot condition there
    // changes them. With no rows the nine footers are empty texts, not zeros.
    if (!empty)
        QCOMPARE(footers, (QStringList{"40", "0", "40", "0", "40", "14,340,000", "1,560,000", "155,000", "64,000"}));
    else
        QCOMPARE(footers, QStringList(9, QString()));

    const PageModel& printed = script->prints().first();
    const PageModel& previewed = script->previews().first();
    // An empty day still gives one page, since the header and the sum line are printed even
    // without rows.
    QCOMPARE(printed.pageCount(), empty ? 1 : 2);
    QCOMPARE(previewed.pageCount(), printed.pageCount());
    for (const PageModel* pages : {&printed, &previewed}) {
        QStringList lines;
        for (int p = 0; p < pages->pageCount(); ++p) {
            const Page& page = pages->page(p);
            QCOMPARE(page.textOf(QStringLiteral("qrlPageCurrent")), QString::number(p + 1));
            QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), QString::number(printed.pageCount()));
            // The number of time labels on a page is its number of printed lines; index i then
            // picks the same line from each of the other labels.
            for (int i = 0; i < page.countOf(QStringLiteral("qrdCOME_TIME")); ++i) {
                QStringList cells;
                for (const QString& f : kPrintedFields)
                    cells << page.textOf(QStringLiteral("qrd") + f, i);
                lines << cells.join(u'|');
            }
        }
        // Lines are collected across all pages before comparing, so a row lost or repeated at the
        // page break fails here, as does a changed order.
        QCOMPARE(lines, shown);
        const Page& first = pages->page(0);
        QCOMPARE(first.textOf(QStringLiteral("qrlTitle")), QStringLiteral("일일 매출현황"));
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition")),
                 empty ? QStringLiteral("영업일자 :  2024-01-09 화요일") : QStringLiteral("영업일자 :  2024-01-07 일요일"));
        QCOMPARE(first.textOf(QStringLiteral("qrhGroupPeople")), QStringLiteral("인 원"));
        QCOMPARE(first.textOf(QStringLiteral("qrhGroupSales")), QStringLiteral("매 출"));
        QCOMPARE(first.textOf(QStringLiteral("qrhGOLF_ETCSALE_FEE")), QStringLiteral("하늬호텔(골프)"));
        // The sum line belongs at the end of the last page, which for an empty day is also the
        // first.
        const Page& last = pages->page(pages->pageCount() - 1);
        QCOMPARE(last.countOf(QStringLiteral("qrlSumTitle")), 1);
        QCOMPARE(last.textOf(QStringLiteral("qrlSumTitle")), QStringLiteral("계"));
        QStringList sums;
        // The label numbers do not run with the columns: qrlSum9 is third, for WEEK_MEMBER_COUNT.
        // The list's order does the matching with the footers.
        for (const QString& label : kSumLabels)
            sums << last.textOf(label);
        QCOMPARE(sums, footers);
    }
}

void TestHBS040::nothingPrintedWithoutResult_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("keys");
    for (const char* state : {"never searched", "cancelled", "cancelled by F8", "search failed"})
        for (bool keys : {false, true})
            QTest::addRow("%s, %s", state, keys ? "keys" : "buttons") << QString::fromLatin1(state) << keys;
}

// Before the first search, after cancel and after a failed search neither
// print nor preview gives a page, not even the frame.
void TestHBS040::nothingPrintedWithoutResult()
{
    QFETCH(QString, state);
    QFETCH(bool, keys);
    TestDb db;
    TestRuntime rt;
    busyDay(db);
    Screen s;
    showActive(s.form.get());
    // Set up before the searches, because the failing one reports its error while the click is
    // being handled.
    ScriptScope script;
    if (state != QLatin1String("never searched")) {
        s.search();
        // Proves that a full result was there first, so the closed query below is the work of the
        // cancel or the failure.
        QCOMPARE(s.rows(), 40);
        if (state == QLatin1String("cancelled"))
            s->bbtCancel->click();
        else if (state == QLatin1String("cancelled by F8"))
            QTest::keyClick(s.form.get(), Qt::Key_F8);
        else {
            // Without the post-pay table the second search cannot succeed. The first search's 40
            // rows must then be gone as well, or the print would show an outdated result under a
            // failed search.
            db.exec(QStringLiteral("DROP TABLE HA030MS"));
            script->allow(QStringLiteral("error"));
            s.search();
        }
    }
    QVERIFY(!s->cdsQuery.isOpen());
    if (keys) {
        QTest::keyClick(s.form.get(), Qt::Key_F11);
        QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ShiftModifier);
    } else {
        s->bbtPrint->click();
        s->bbtPreview->click();
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 0);
    QCOMPARE(script->previews().size(), 0);
    // With no result there is no searched date either, so the condition text is empty even though
    // the label is passed in.
    QCOMPARE(s->SearchedCondition(s->lblWorkDate->text()), QString());
}

// Supplies the main function with a QApplication, which the widgets need. The moc include after it
// is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestHBS040)
#include "tst_hbs040.moc"
