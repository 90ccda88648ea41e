// Usage sales by day and day part: the front desk's lines by menu kind with
// the day part of their tee time (date, time and course), the hotel's other
// sales ("1901") and the outlets' by the hour of their entry, void lines
// nowhere; footers the columns' sums; the same per day kind for the period
// and the year to date; HHS071 the same grid and footer without the lower
// grids; the report of the period at the main server's default port.
#include "FormSupport.h"
#include "GolfIni.h"
#include "HHR070.h"
#include "HHS070.h"
#include "HHS071.h"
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

const char kToday[] = "20250320";
// The order is shared by shown(), footers(), sums() and dayKinds(). The amounts build on each
// other: NET_AMT + TAX_AMT = SALE_AMT, and SALE_AMT + ETC_SALE_AMT + UPJANG_SALE_AMT =
// TOT_SALE_AMT, for example 130,000 + 30,000 + 13,000 = 173,000.
const QStringList kAmounts = {"GREEN_FEE", "CART_FEE",     "RENT_FEE",        "NET_AMT",     "TAX_AMT",
                              "SALE_AMT",  "ETC_SALE_AMT", "UPJANG_SALE_AMT", "TOT_SALE_AMT"};

// The calendar of 2025 (1 March a holiday) and the day kinds of "C0021".
void codes(TestDb& db)
{
    // Needed before a Screen is created, since the new form's two dates are expected to equal this
    // setting.
    db.setSetting("TODAY", kToday);
    for (QDate d(2025, 1, 1); d.year() == 2025; d = d.addDays(1))
        db.insert("ZX020MS", {{"CALN_DATE", d.toString("yyyyMMdd")}, {"HOLIDAY_YN", d == QDate(2025, 3, 1) ? "Y" : "N"}});
    // "01", "02" and "0" share ITEM2 "0", so their sales must come together in one "주중" row of the
    // lower grids.
    const std::tuple<const char*, const char*, const char*> kinds[] = {
        {"01", "0", "주중"}, {"02", "0", "주중"}, {"11", "1", "주말"}, {"21", "2", "휴일"}, {"0", "0", "주중"},
    };
    for (const auto& [detail, item2, item3] : kinds)
        db.insert("ZX010MS", {{"HEAD", "C0021"}, {"DETAIL", detail}, {"DETAIL_NAME", detail}, {"ITEM2", item2}, {"ITEM3", item3}});
}

void tee(TestDb& db, const QString& date, const QString& course, const QString& time, const QString& part)
{
    // A tee-sheet row ties date, course and time to a day part in BU_CODE; the front desk's lines
    // get their part through exactly these three values.
    db.insert("CX032MS", {{"USE_DATE", date}, {"COURSE_CODE", course}, {"TEE_TIME", time}, {"STATUS_CODE", "RV"},
                          {"BU_CODE", part}});
}

// A visit and its lines on the slot; a green fee carries `levy` as excise,
// the VAT split from the rest as the desk does.
struct Desk {
    // A reference, so the TestDb must outlive the Desk. The line counter next to it runs on across
    // visits, which keeps LINE_SEQ unique for everything one Desk writes.
    TestDb& db;
    int lines = 0;

    void visit(const QString& date, const QString& locker, const QString& course, const QString& time)
    {
        // Only the visit itself; the amounts come from line(), which must be given the same date,
        // locker, course and time to belong to it.
        db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", course},
                              {"COME_TIME", time}, {"PAY_YN", "Y"}});
    }
    void line(const QString& date, const QString& locker, const QString& course, const QString& time,
              const QString& menu, qint64 amount, const QString& business, qint64 levy = 0)
    {
        // The excise is taken off first and bears no VAT.
        const qint64 taxed = amount - levy;
        // Multiplies before dividing, and the integer division drops the fraction from the net, so
        // the odd won goes to the VAT: 20000 gives 18181 net and 1819 VAT. With a levy of 12000,
        // 100000 leaves 88000, split into 80000 and 8000. Net, VAT and levy add up to the amount
        // again.
        const qint64 vat = taxed - (10 * taxed) / 11;
        // The business kind goes into MENU_ITEM3, which decides the day kind of a front desk line.
        // NET_AMT leaves out both VAT and excise; the grid's TAX_AMT is the sum of those two.
        db.insert("HA020MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"},
                              {"LINE_SEQ", QString::number(++lines)}, {"COME_COURSE", course}, {"COME_TIME", time},
                              {"MENU_GUBUN", menu}, {"MENU_CODE", "2001" + menu + "0100"}, {"MENU_ITEM3", business},
                              {"SALE_QTY", "1"}, {"UNIT_AMT", QString::number(amount)}, {"SALE_AMT", QString::number(amount)},
                              {"NET_AMT", QString::number(taxed - vat)}, {"VAT_AMT", QString::number(vat)},
                              {"EXCISE_AMT", QString::number(levy)}});
    }
};

// An outlet's line entered at `hhmm` of the sale's date.
void outlet(TestDb& db, const QString& date, const QString& upjang, const QString& hhmm, qint64 amount,
            const QString& saleYn = "Y")
{
    // Numbers the bill from the rows already in the table, "000001" for the first, so each call
    // gets a bill of its own as long as no row is deleted in between.
    const QString bill = QString::number(db.count("IA010MS") + 1).rightJustified(6, u'0');
    // The entry stamp U_DATE has fourteen digits, date, hour and minute plus "00" seconds; the day
    // part of an outlet's sale comes from its hour.
    db.insert("IA010MS", {{"SALE_DATE", date}, {"UPJANG_CODE", upjang}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"BILL_SEQ", "1"}, {"SALE_YN", saleYn}, {"SALE_AMT", QString::number(amount)},
                          {"NET_AMT", QString::number(amount)}, {"U_DATE", date + hhmm + "00"}});
}

// Tuesday 4 March: the morning team on IC 07:00 (part 1) with cart and
// rental, OC 07:00 and IC 12:30 in part 2; Saturday 8 March a morning team;
// the outlets on both days, void and foreign lines too; a January line for
// the year.
void week(TestDb& db)
{
    codes(db);
    // IC and OC share 07:00 but differ in part, so a lookup by date and time alone could not tell
    // the two teams apart.
    tee(db, "20250304", "IC", "0700", "1");
    tee(db, "20250304", "OC", "0700", "2");
    tee(db, "20250304", "IC", "1230", "2");
    tee(db, "20250308", "IC", "0800", "1");
    // Lies outside the period of the default search and so shows up in the year's figures alone.
    tee(db, "20250115", "IC", "0700", "1");
    Desk desk{db};
    desk.visit("20250304", "101", "IC", "0700");
    // The levy of 12000 is passed for the green fees from March; cart, rental and the January
    // green fee go without it.
    desk.line("20250304", "101", "IC", "0700", "21", 100000, "01", 12000);
    desk.line("20250304", "101", "IC", "0700", "22", 20000, "01");
    desk.line("20250304", "101", "IC", "0700", "23", 10000, "01");
    desk.visit("20250304", "102", "OC", "0700");
    desk.line("20250304", "102", "OC", "0700", "21", 150000, "02", 12000);
    desk.visit("20250304", "103", "IC", "1230");
    desk.line("20250304", "103", "IC", "1230", "21", 90000, "02", 12000);
    desk.visit("20250308", "101", "IC", "0800");
    desk.line("20250308", "101", "IC", "0800", "21", 200000, "11", 12000);
    desk.visit("20250115", "101", "IC", "0700");
    desk.line("20250115", "101", "IC", "0700", "21", 50000, "01");
    // Two sales on either side of each limit: 06:00 and 11:59 fall in part 1 (6000 + 7000), 05:30
    // and 12:00 in part 2 (5000 + 8000). Both parts thus reach 13,000.
    outlet(db, "20250304", "2002", "0530", 5000);
    outlet(db, "20250304", "2002", "0600", 6000);
    outlet(db, "20250304", "2003", "1159", 7000);
    outlet(db, "20250304", "2005", "1200", 8000);
    outlet(db, "20250304", "1901", "0900", 30000);
    outlet(db, "20250304", "1901", "1500", 40000);
    // Void lines and the two codes that do not belong here get conspicuous amounts, so one of them
    // slipping into a total is easy to recognise.
    outlet(db, "20250304", "2004", "1000", 99999, "N");
    outlet(db, "20250304", "1901", "1000", 88888, "N");
    outlet(db, "20250304", "2001", "2300", 777777);
    outlet(db, "20250304", "7901", "1000", 66666);
    // Entered at ten, so it joins the Saturday team's part 1 row instead of starting a row of its
    // own.
    outlet(db, "20250308", "2006", "1000", 3000);
}

template <class Form>
struct Screen {
    // The template works for both HHS070 and HHS071 because the helpers use just the member names
    // the two forms have in common. Create it after TestDb and TestRuntime.
    std::unique_ptr<Form> form{createForm<Form>()};

    Form* operator->() const { return form.get(); }
    // The default period takes in both March days of week() and leaves out the January line.
    void search(const QString& from = "20250301", const QString& to = "20250310")
    {
        form->mdtWorkDate->setValue(from);
        form->mdtWorkDateTo->setValue(to);
        form->bbtSearch->click();
    }
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    // "date part|amounts…" of each row.
    QStringList shown() const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r) {
            // A line without a day part keeps the space after the weekday, giving "2025-03-04 화
            // |…", which frontDeskPartByTeeTime() relies on.
            QStringList cells{form->cdsQuery.value(r, "CALN_DATE") + u' ' + form->cdsQuery.value(r, "YOIL") + u' '
                              + form->cdsQuery.value(r, "BU_CODE")};
            for (const QString& f : kAmounts)
                cells << form->cdsQuery.value(r, f);
            out << cells.join(u'|');
        }
        return out;
    }
    static QStringList footers(RgGrid* grid)
    {
        QStringList out;
        for (const QString& f : kAmounts)
            out << grid->footerText(grid->fieldColumn(f));
        return out;
    }
    QStringList footer() const { return footers(form->rgrGrid); }
    // Each amount summed over the rows of `model`, formatted as the database does.
    static QStringList sums(const DatasetModel& model)
    {
        QStringList out;
        for (const QString& f : kAmounts) {
            qint64 sum = 0;
            // Separators are removed before the conversion, because toLongLong() yields 0 for
            // "100,000".
            for (int r = 0; r < model.recordCount(); ++r)
                sum += model.value(r, f).remove(u',').toLongLong();
            // The English locale puts the commas back, 540000 becoming "540,000", so the text can
            // be compared with the footers directly.
            out << QLocale(QLocale::English).toString(sum);
        }
        return out;
    }
    // "name|amounts…" for each row; comparing the whole list also checks how many day kinds there
    // are and in which order.
    static QStringList dayKinds(const DatasetModel& model)
    {
        QStringList out;
        for (int r = 0; r < model.recordCount(); ++r) {
            QStringList cells{model.value(r, "BUSINESS_GUBUN_NAME")};
            for (const QString& f : kAmounts)
                cells << model.value(r, f);
            out << cells.join(u'|');
        }
        return out;
    }
};

// What the week's grid shows.
const QStringList kWeekRows = {
    // 100000 (levy 12000, VAT 8000) + cart 20000 (VAT 1819) + rental 10000 (VAT 910)
    "2025-03-04 화 1|100,000|20,000|10,000|107,271|22,729|130,000|30,000|13,000|173,000",
    // 150000 (VAT 12546) + 90000 (VAT 7091), each with 12000 levy
    "2025-03-04 화 2|240,000|0|0|196,363|43,637|240,000|40,000|13,000|293,000",
    "2025-03-08 토 1|200,000|0|0|170,909|29,091|200,000|0|3,000|203,000",
};
// Column sums of kWeekRows, for instance 107,271 + 196,363 + 170,909 = 474,543 net. Any change to
// week() has to be carried through the rows, this footer and the day kind figures.
const QStringList kWeekFooter = {"540,000", "20,000", "10,000", "474,543", "95,457",
                                 "570,000", "70,000", "29,000", "669,000"};

} // namespace

class TestHHS070 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init() { appclock::setFixed(QDateTime(QDate(2025, 3, 20), QTime(10, 0))); }
    // Also runs when a check has ended the test early, so parentless report windows do not reach
    // the next test.
    void cleanup()
    {
        appclock::setFixed(QDateTime());
        for (TReportWindow* w : topLevelsOf<TReportWindow>())
            delete w;
    }

    void captionsAndColumns();
    void rowsByDayAndPart();
    void footersAreTheColumnsSums();
    void outletPartByEntryHour_data();
    void outletPartByEntryHour();
    void frontDeskPartByTeeTime_data();
    void frontDeskPartByTeeTime();
    void menuKinds_data();
    void menuKinds();
    void dayKindsOfThePeriodAndTheYear();
    void withoutDayKinds();
    void invalidDateRefused();
    void emptyDateMatchesNothing();
    void cancelClosesEveryGrid();
    void previewOpensTheReportAtTheDefaultPort();
};

void TestHHS070::captionsAndColumns()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    Screen<TfrmHHS070> s;
    QCOMPARE(s->windowTitle(), QStringLiteral("이용매출 현황"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHHS070"));
    QCOMPARE(s->lblWorkDate->text(), QStringLiteral("기준일자"));
    QCOMPARE(s->WorkDate, QLatin1String(kToday));
    QCOMPARE(s->WorkDateTo, QLatin1String(kToday));
    QStringList titles;
    // Columns under a common heading are written "group/title"; the expected text therefore fixes
    // the header's grouping together with the order.
    for (const ColumnSpec& c : s->rgrGrid->columns())
        titles << (c.group.isEmpty() ? c.title : c.group + u'/' + c.title);
    QCOMPARE(titles.join(u','), QStringLiteral("일자,요일,부구분,프론트 분류별 매출/입장료,프론트 분류별 매출/카트료,"
                                               "프론트 분류별 매출/대여료,프론트 합계 매출/매출,프론트 합계 매출/제세금,"
                                               "프론트 합계 매출/계,하늬호텔(기타),업장매출,총매출"));
    QCOMPARE(s->rgrGrid->footerText(0), QStringLiteral("합계"));
    QCOMPARE(s->rgrYearBusinessSum->footerText(0), QStringLiteral("합계"));
    QCOMPARE(s->rgrBusinessSum->columns().first().title, QStringLiteral("항목"));
    // The form is not shown in this test, so isHidden() is the useful question: it tells an
    // explicitly hidden button from one that is merely not on screen yet.
    QVERIFY(s->bbtPrint->isHidden());
    QVERIFY(s->bbtExcel->isHidden());
    QVERIFY(!s->bbtPreview->isHidden());

    // A second form over the same database: HHS071 shares the window title with HHS070 and differs
    // in its object name.
    Screen<TfrmHHS071> other;
    QCOMPARE(other->windowTitle(), QStringLiteral("이용매출 현황"));
    QCOMPARE(other->objectName(), QStringLiteral("frmHHS071"));
    QVERIFY(other->bbtPrint->isHidden());
    QVERIFY(other->bbtExcel->isHidden());
}

// Two parts of one day two rows; "하늬호텔(기타)" from "1901" per day and
// part and in "총매출"; void lines, the desk's "2001" and "7901" nowhere.
void TestHHS070::rowsByDayAndPart()
{
    TestDb db;
    TestRuntime rt;
    week(db);
    Screen<TfrmHHS070> s;
    s.search();
    // A day and part without sales gets no row: ten days are searched and three rows come back.
    QCOMPARE(s.shown(), kWeekRows);
    QCOMPARE(s->lblSumTitle->text(), QStringLiteral("2025년 누계"));
}

// The nine footers are the sums of their columns ("하늬호텔(기타)" too).
void TestHHS070::footersAreTheColumnsSums()
{
    TestDb db;
    TestRuntime rt;
    week(db);
    Screen<TfrmHHS070> s;
    s.search();
    QCOMPARE(s.footer(), kWeekFooter);
    QCOMPARE(s.footer(), s.sums(s->cdsQuery));
    // a day of the period alone
    s.search("20250308", "20250308");
    QCOMPARE(s.footer(), s.sums(s->cdsQuery));
    // The Saturday green fee of 200000 less 12000 levy leaves 188000, split into 170909 net and
    // 17091 VAT; with the levy the tax is 29,091. The outlet's 3,000 completes the 203,000.
    QCOMPARE(s.footer(), (QStringList{"200,000", "0", "0", "170,909", "29,091", "200,000", "0", "3,000", "203,000"}));
}

void TestHHS070::outletPartByEntryHour_data()
{
    QTest::addColumn<QString>("hhmm");
    QTest::addColumn<QString>("part");
    // Hours 06 to 11 make part 1, and the early morning counts as part 2 like the afternoon. The
    // four times sit right at the two limits.
    QTest::newRow("05:30") << "0530" << "2";
    QTest::newRow("06:00") << "0600" << "1";
    QTest::newRow("11:59") << "1159" << "1";
    QTest::newRow("12:00") << "1200" << "2";
}

// An outlet sale and a "1901" sale of the same entry: one row in that part.
void TestHHS070::outletPartByEntryHour()
{
    QFETCH(QString, hhmm);
    QFETCH(QString, part);
    TestDb db;
    TestRuntime rt;
    codes(db);
    // No tee-sheet row is inserted, so the part can come from nowhere but the entry time.
    outlet(db, "20250304", "2002", hhmm, 5000);
    outlet(db, "20250304", "1901", hhmm, 30000);
    Screen<TfrmHHS070> s;
    s.search();
    // The front desk's columns show "0" in a row made up of outlet sales alone, not an empty cell.
    QCOMPARE(s.shown(), QStringList{"2025-03-04 화 " + part + "|0|0|0|0|0|0|30,000|5,000|35,000"});
    QCOMPARE(s.footer(), (QStringList{"0", "0", "0", "0", "0", "0", "30,000", "5,000", "35,000"}));
}

void TestHHS070::frontDeskPartByTeeTime_data()
{
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("part");   // empty: no tee-sheet row
    QTest::newRow("IC 07:00") << "IC" << "0700" << "1";
    // Part 3 at the same time as the IC row's part 1, so ignoring the course would give a wrong
    // part.
    QTest::newRow("OC 07:00") << "OC" << "0700" << "3";
    QTest::newRow("IC 13:00") << "IC" << "1300" << "2";
    // This slot is on the sheet of the 5th only; the line of the 4th must not borrow its part "2".
    QTest::newRow("IC 07:07 not on the sheet") << "IC" << "0707" << "";
}

// The part of the tee-sheet row of the line's date, course and tee time.
void TestHHS070::frontDeskPartByTeeTime()
{
    QFETCH(QString, course);
    QFETCH(QString, time);
    QFETCH(QString, part);
    TestDb db;
    TestRuntime rt;
    codes(db);
    tee(db, "20250304", "IC", "0700", "1");
    tee(db, "20250304", "OC", "0700", "3");
    tee(db, "20250304", "IC", "1300", "2");
    tee(db, "20250305", "IC", "0707", "2");   // another day's sheet
    Desk desk{db};
    desk.visit("20250304", "101", course, time);
    // Without levy 110000 splits evenly into 100000 net and 10000 VAT.
    desk.line("20250304", "101", course, time, "21", 110000, "01");
    Screen<TfrmHHS070> s;
    s.search();
    // For the slot that is not on the sheet `part` is empty, and the row is still expected with
    // its full amount: the sale must not vanish for want of a part.
    QCOMPARE(s.shown(), QStringList{"2025-03-04 화 " + part + "|110,000|0|0|100,000|10,000|110,000|0|0|110,000"});
}

void TestHHS070::menuKinds_data()
{
    QTest::addColumn<QString>("menu");
    // Index into the first three amounts of kAmounts: green fee, cart fee, rental.
    QTest::addColumn<int>("column");
    QTest::newRow("21 green fee") << "21" << 0;
    QTest::newRow("22 cart fee") << "22" << 1;
    QTest::newRow("23 rental") << "23" << 2;
    // Shares the rental column with "23".
    QTest::newRow("20 deferred rental") << "20" << 2;
}

void TestHHS070::menuKinds()
{
    QFETCH(QString, menu);
    QFETCH(int, column);
    TestDb db;
    TestRuntime rt;
    codes(db);
    tee(db, "20250304", "IC", "0700", "1");
    Desk desk{db};
    desk.visit("20250304", "101", "IC", "0700");
    desk.line("20250304", "101", "IC", "0700", menu, 22000, "01");
    Screen<TfrmHHS070> s;
    s.search();
    QStringList fees = {"0", "0", "0"};
    // The amount must appear in one fee column and leave the other two at "0". The 22000 split
    // into 20000 net and 2000 VAT.
    fees[column] = QStringLiteral("22,000");
    QCOMPARE(s.shown(), QStringList{"2025-03-04 화 1|" + fees.join(u'|') + "|20,000|2,000|22,000|0|0|22,000"});
    QCOMPARE(s.footer(), s.sums(s->cdsQuery));
}

// The front desk's lines by their business kind, the outlets' by the day kind
// of their date; the year from January 1 with its footer.
void TestHHS070::dayKindsOfThePeriodAndTheYear()
{
    TestDb db;
    TestRuntime rt;
    week(db);
    Screen<TfrmHHS070> s;
    s.search();
    // The weekday row combines both parts of 4 March, so the green fees are 100,000 + 150,000 +
    // 90,000 = 340,000 and the outlets 13,000 + 13,000 = 26,000. The holiday row stays, filled
    // with zeros, although nothing was sold on such a day.
    const QStringList period = {
        "주중|340,000|20,000|10,000|303,634|66,366|370,000|70,000|26,000|466,000",
        "주말|200,000|0|0|170,909|29,091|200,000|0|3,000|203,000",
        "휴일|0|0|0|0|0|0|0|0|0",
    };
    QCOMPARE(s.dayKinds(s->cdsBusinessSum), period);
    // Each line of week() that counts has a known day kind, so splitting by kind loses nothing
    // against the main footer.
    QCOMPARE(s.sums(s->cdsBusinessSum), s.footer());
    QStringList year = period;
    // The January green fee of 50000 is the whole difference to the period: 45,454 more net and
    // 4,546 more tax, 516,000 in total instead of 466,000.
    year[0] = QStringLiteral("주중|390,000|20,000|10,000|349,088|70,912|420,000|70,000|26,000|516,000");
    QCOMPARE(s.dayKinds(s->cdsYearBusinessSum), year);
    QCOMPARE(s.footers(s->rgrYearBusinessSum), s.sums(s->cdsYearBusinessSum));
}

// HHS071: the same rows and footer, both lower grids empty.
void TestHHS070::withoutDayKinds()
{
    TestDb db;
    TestRuntime rt;
    week(db);
    Screen<TfrmHHS071> s;
    s.search();
    QCOMPARE(s.shown(), kWeekRows);
    QCOMPARE(s.footer(), kWeekFooter);
    // Looks at the record count alone and so makes no statement on whether the lower datasets are
    // open.
    QCOMPARE(s->cdsBusinessSum.recordCount(), 0);
    QCOMPARE(s->cdsYearBusinessSum.recordCount(), 0);
    QCOMPARE(s.footers(s->rgrYearBusinessSum), QStringList(kAmounts.size(), QStringLiteral("0")));
    QCOMPARE(s->lblSumTitle->text(), QStringLiteral("2025년 누계"));
}

void TestHHS070::invalidDateRefused()
{
    TestDb db;
    TestRuntime rt;
    week(db);
    Screen<TfrmHHS070> s;
    showActive(s.form.get());
    s->mdtWorkDate->setValue("20250301");
    // 2025 is no leap year, so 29 February does not exist. The from date is valid, which is why
    // the focus must go to the second edit.
    s->mdtWorkDateTo->setValue("20250229");
    // Starts the focus on the button, so that finding it on the date edit later shows the form
    // moved it there.
    s->bbtSearch->setFocus();
    ScriptScope script;
    // Scripted beforehand, since the box appears while the key press is still being handled.
    script->expectInfo(QStringLiteral("기준일자을(를) 정확히 입력하십시오."));
    QTest::keyClick(s.form.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(QApplication::focusWidget(), s->mdtWorkDateTo);
    // No search came before, so a closed query shows that the refusal happened ahead of any query.
    QVERIFY(!s->cdsQuery.isOpen());
    QVERIFY(!s->cdsBusinessSum.isOpen());
}

void TestHHS070::emptyDateMatchesNothing()
{
    TestDb db;
    TestRuntime rt;
    week(db);
    Screen<TfrmHHS070> s;
    // An empty script: verify() then confirms that an empty date brings up no message, unlike an
    // invalid one.
    ScriptScope script;
    s.search("", "20250310");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(s.rows(), 0);
    QCOMPARE(s.footer(), QStringList(kAmounts.size(), QStringLiteral("0")));
    QCOMPARE(s.sums(s->cdsYearBusinessSum), QStringList(kAmounts.size(), QStringLiteral("0")));
}

void TestHHS070::cancelClosesEveryGrid()
{
    TestDb db;
    TestRuntime rt;
    week(db);
    Screen<TfrmHHS070> s;
    showActive(s.form.get());
    s.search();
    // 516,000 for weekdays and 203,000 for the weekend. It shows the year grid was filled before
    // the cancel key empties it.
    QCOMPARE(s.footers(s->rgrYearBusinessSum).last(), QStringLiteral("719,000"));
    QTest::keyClick(s.form.get(), Qt::Key_F8);
    QVERIFY(!s->cdsQuery.isOpen());
    QVERIFY(!s->cdsBusinessSum.isOpen());
    QVERIFY(!s->cdsYearBusinessSum.isOpen());
    // The year grid's footer has its own query, which must be closed along with the three
    // datasets.
    QVERIFY(!s->qryYearBusinessSumFooter.isOpen());
    QCOMPARE(s.footer(), QStringList(kAmounts.size(), QStringLiteral("0")));
    QCOMPARE(s.footers(s->rgrYearBusinessSum), QStringList(kAmounts.size(), QStringLiteral("0")));
}

// A new window per press on the main server without its report port; the
// print and worksheet keys do nothing.
void TestHHS070::previewOpensTheReportAtTheDefaultPort()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    QVERIFY(WriteGolfIni("REPORT", "SERVER", "rpt.noru.local"));
    // A report port and a second host are set on purpose: the address expected below contains
    // neither.
    QVERIFY(WriteGolfIni("REPORT", "PORT", "9090"));
    QVERIFY(WriteGolfIni("REPORT", "SERVER2", "rpt2.noru.local"));
    // The preview is tested through HHS071 here, without a search; the period comes straight from
    // the two edits.
    Screen<TfrmHHS071> s;
    showActive(s.form.get());
    s->mdtWorkDate->setValue("20250301");
    s->mdtWorkDateTo->setValue("20250315");
    ScriptScope script;
    // Both keys are tried before the preview is used, so the empty window list can be put down to
    // them.
    QTest::keyClick(s.form.get(), Qt::Key_F11);
    QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ControlModifier);
    QVERIFY(topLevelsOf<TReportWindow>().isEmpty());
    // The second press must open another window instead of reusing the first.
    s->bbtPreview->click();
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QList<TfrmHHR070*> windows = topLevelsOf<TfrmHHR070>();
    QCOMPARE(windows.size(), 2);
    for (TfrmHHR070* w : windows) {
        QCOMPARE(w->parent(), nullptr);
        QVERIFY(w->isVisible());
        QCOMPARE(w->Rdviewer401->address(), QStringLiteral("http://rpt.noru.local/REPORT/골프관리/일자별골프매출현황.mrd"));
        QCOMPARE(w->Rdviewer401->params(), QStringLiteral("/rp [20250301] [20250315]"));
        QCOMPARE(w->Rdviewer401->autoAdjust(), 0);
        QCOMPARE(w->Rdviewer401->zoomRatio(), 90);
    }
}

// Provides main() and the QApplication the forms need; the moc include below belongs to the
// Q_OBJECT class defined in this source.
QTEST_MAIN(TestHHS070)
#include "tst_hhs070.moc"
