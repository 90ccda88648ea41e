// The rentals of a range of days (TfrmHAS080) and the unsettled lockers of a
// day (TfrmHAS090): rows and subtotals as both engines give them, what an
// unsettled visit still owes, the date checks, and the prints as recorded
// pages (the grid's rows, the page numbers, the searched date's line, the
// frame alone after cancel and on an empty day).
#include "HAP080.h"
#include "HAP090.h"
#include "HAS080.h"
#include "HAS090.h"
#include "FormSupport.h"
#include "Runtime.h"
#include "StoredProc.h"
#include "support/StandIns.h"
#include "support/date_refusal.h"
#include "support/printed_rows.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

const QString kDay = QStringLiteral("20260506");

void codes(TestDb& db)
{
    db.setSetting("TODAY", kDay);
    const char* rows[][3] = {{"C0101", "IC", "IN"},     {"C0101", "OC", "OUT"},  {"B0003", "00", "정회원"},
                             {"B0003", "10", "비회원"}, {"H0002", "18", "18홀"}, {"H0002", "09", "9홀"}};
    for (const auto& r : rows)
        db.insert("ZX010MS", {{"HEAD", r[0]}, {"DETAIL", r[1]}, {"DETAIL_NAME", QString::fromUtf8(r[2])}});
    const char* menus[][3] = {{"2001230001", "골프채 대여", "50000"},
                              {"2001230002", "골프화 대여", "10000"},
                              {"2001230004", "우산 대여", "5000"}};
    for (const auto& m : menus)
        db.insert("JB010MS", {{"UPJANG_CODE", "2001"}, {"MENU_CODE", m[0]}, {"MENU_NAME", QString::fromUtf8(m[1])},
                              {"MENU_GUBUN", "23"}, {"UNIT_AMT", m[2]}});
}

struct Visit {
    QString date, locker, seq, course, time, name, member, charge, round, paid;
};

void visit(TestDb& db, const Visit& v)
{
    db.insert("HA010MS", {{"SALE_DATE", v.date}, {"LOCKER_NO", v.locker}, {"LOCKER_SEQ", v.seq},
                          {"COME_COURSE", v.course}, {"COME_TIME", v.time}, {"COME_NAME", v.name},
                          {"MEMBER_NO", v.member}, {"CHARGE_GUBUN", v.charge}, {"ROUND_GUBUN", v.round},
                          {"PAY_YN", v.paid}});
}

// A sales line of a visit; the whole amount as its net (the tax split is no
// concern of these lists).
void line(TestDb& db, const Visit& v, int lineSeq, const char* menuKind, const char* menuCode, qint64 unit, int qty,
          const char* prepay = "D")
{
    const QString amount = QString::number(unit * qty);
    db.insert("HA020MS", {{"SALE_DATE", v.date}, {"LOCKER_NO", v.locker}, {"LOCKER_SEQ", v.seq},
                          {"LINE_SEQ", QString::number(lineSeq)}, {"COME_COURSE", v.course},
                          {"COME_TIME", v.time}, {"MENU_GUBUN", menuKind}, {"MENU_CODE", menuCode},
                          {"PREPAY_GUBUN", prepay}, {"UNIT_AMT", QString::number(unit)},
                          {"SALE_QTY", QString::number(qty)}, {"SALE_AMT", amount}, {"NET_AMT", amount}});
}

void postPay(TestDb& db, const QString& date, const char* outlet, const char* bill, const char* valid, qint64 amount,
             const QString& locker, const QString& seq)
{
    db.insert("HA030MS", {{"SALE_DATE", date}, {"UPJANG_CODE", outlet}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"SEQ_NO", "0001"}, {"SALE_YN", valid}, {"SALE_AMT", QString::number(amount)},
                          {"TEMP_LOCKER_NO", locker}, {"TEMP_LOCKER_SEQ", seq},
                          {"DECI_LOCKER_NO", locker}, {"DECI_LOCKER_SEQ", seq}});
}

// Rentals over five days; a search of 05-05 to 05-07 sees the middle three.
// On 05-06 locker 102 is used twice: its two visits are two groups.
void rentals(TestDb& db)
{
    const Visit before{"20260504", "110", "1", "IC", "0800", "정우성", "", "10", "18", "Y"};
    const Visit kim{"20260505", "101", "1", "IC", "0714", "김민준", "0010010001", "00", "18", "Y"};
    const Visit park1{"20260506", "102", "1", "OC", "0652", "박지호", "", "10", "18", "Y"};
    const Visit park2{"20260506", "102", "2", "IC", "1105", "최유리", "", "10", "09", "N"};
    const Visit lee{"20260506", "105", "1", "OC", "0930", "이서연", "0010020001", "00", "18", "N"};
    const Visit after{"20260508", "101", "1", "IC", "0700", "한가람", "", "10", "18", "N"};
    for (const Visit& v : {before, kim, park1, park2, lee, after}) {
        visit(db, v);
        line(db, v, 1, "21", "2001210100", 150000, 1);   // the green fee: no rental
    }
    line(db, before, 2, "23", "2001230002", 10000, 1);
    line(db, kim, 3, "23", "2001230002", 10000, 1);   // written after the clubs, listed after them
    line(db, kim, 2, "23", "2001230001", 50000, 1);
    line(db, park1, 2, "23", "2001230004", 5000, 2);
    line(db, park2, 2, "23", "2001230001", 50000, 1);
    line(db, park2, 3, "23", "2001230004", 5000, 1, "P");
    line(db, lee, 2, "23", "2001230002", 10000, 1);
    line(db, after, 2, "23", "2001230001", 50000, 1);
}

// What the rentals grid shows, one line per row, cells joined by "|".
QStringList gridRows(const TfrmHZS000& f)
{
    QStringList rows;
    const QAbstractItemModel* m = f.rgrGrid->model();
    if (!m || !f.cdsQuery.isOpen())
        return rows;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(r, c).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}

const QStringList kRentalRows = {
    "2026-05-05|||||||소계|2|60,000|60,000",
    "2026-05-05|101|김민준|0010010001|IC|07:14|2001230001|골프채 대여|1|50,000|50,000",
    "2026-05-05|101|김민준|0010010001|IC|07:14|2001230002|골프화 대여|1|10,000|10,000",
    "2026-05-06|||||||소계|2|5,000|10,000",
    "2026-05-06|102|박지호||OC|06:52|2001230004|우산 대여|2|5,000|10,000",
    "2026-05-06|||||||소계|2|55,000|55,000",
    "2026-05-06|102|최유리||IC|11:05|2001230001|골프채 대여|1|50,000|50,000",
    "2026-05-06|102|최유리||IC|11:05|2001230004|우산 대여|1|5,000|5,000",
    "2026-05-06|||||||소계|1|10,000|10,000",
    "2026-05-06|105|이서연|0010020001|OC|09:30|2001230002|골프화 대여|1|10,000|10,000",
};

// The unsettled day: deferred and prepaid lines, live and void post-pay
// lines, a locker's paid first visit and its open second one, a visit
// without lines, and visits of other days.
void unsettled(TestDb& db)
{
    const Visit kim{kDay, "201", "1", "IC", "0714", "김민준", "0010010001", "00", "18", "N"};
    const Visit parkPaid{kDay, "202", "1", "IC", "0652", "박지호", "", "10", "18", "Y"};
    const Visit choi{kDay, "202", "2", "IC", "0714", "최유리", "", "10", "18", "N"};
    const Visit lee{kDay, "203", "1", "OC", "0930", "이서연", "", "10", "09", "N"};
    const Visit yesterday{"20260505", "201", "1", "IC", "0800", "정우성", "", "10", "18", "N"};
    for (const Visit& v : {kim, parkPaid, choi, lee, yesterday})
        visit(db, v);
    line(db, kim, 1, "21", "2001210100", 150000, 1);
    line(db, kim, 2, "22", "2001220100", 20000, 1);
    line(db, kim, 3, "23", "2001230002", 10000, 1, "P");   // prepaid: not owed
    line(db, parkPaid, 1, "21", "2001210100", 120000, 1);
    line(db, choi, 1, "21", "2001210100", 100000, 1);
    line(db, yesterday, 1, "21", "2001210100", 90000, 1);
    postPay(db, kDay, "2002", "B001", "Y", 30000, "201", "1");
    postPay(db, kDay, "2003", "B002", "N", 12000, "201", "1");   // voided
    postPay(db, kDay, "2002", "B003", "Y", 8000, "202", "1");    // the paid visit's
    postPay(db, kDay, "2004", "B004", "Y", 5000, "202", "2");
    postPay(db, "20260505", "2002", "B005", "Y", 7000, "201", "1");
}

const QStringList kUnsettledRows = {
    "IN|0714|김민준|0010010001|201|정회원|18홀|170,000|30,000",
    "IN|0714|최유리||202|비회원|18홀|100,000|5,000",
    "OUT|0930|이서연||203|비회원|9홀|0|0",
};

// n rental visits on one day, one line each: enough rows for several pages.
void manyRentals(TestDb& db, int n)
{
    for (int i = 0; i < n; ++i) {
        const Visit v{kDay, QStringLiteral("%1").arg(401 + i), "1", "IC", "0800", QStringLiteral("손님%1").arg(i), "",
                      "10", "18", "N"};
        visit(db, v);
        line(db, v, 1, "23", "2001230001", 50000, 1);
    }
}

template <class Screen>
std::unique_ptr<Screen> searched(const QString& from, const QString& to = QString())
{
    std::unique_ptr<Screen> s(createForm<Screen>());
    s->mdtWorkDate->setValue(from);
    if (s->mdtWorkDateTo)
        s->mdtWorkDateTo->setValue(to.isEmpty() ? from : to);
    s->bbtSearch->click();
    return s;
}

// The grid's rows from column `first` on.
QStringList gridRowsFrom(const TfrmHZS000& f, int first)
{
    QStringList rows;
    for (const QString& r : gridRows(f))
        rows << r.section(u'|', first);
    return rows;
}

const QStringList kRentalFields = {"DSP_LOCKER_NO", "COME_NAME", "MEMBER_NO", "COME_COURSE", "DSP_COME_TIME",
                                   "MENU_CODE",     "MENU_NAME", "SALE_QTY",  "UNIT_AMT",    "SALE_AMT"};
const QStringList kUnsettledFields = {"COME_COURSE_NAME", "COME_TIME",        "COME_NAME", "MEMBER_NO", "LOCKER_NO",
                                      "CHARGE_GUBUN_NAME", "ROUND_GUBUN_NAME", "ENTR_AMT",  "HUBL_AMT"};

// Every page's footer "n / total".
void checkPageNumbers(const PageModel& pages)
{
    const QString total = QString::number(pages.pageCount());
    for (int p = 0; p < pages.pageCount(); ++p) {
        const Page& page = pages.page(p);
        QCOMPARE(page.textOf(QStringLiteral("qrlPageCurrent")), QString::number(p + 1));
        QCOMPARE(page.textOf(QStringLiteral("qrlPageSlash")), QStringLiteral("/"));
        QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), total);
    }
}

} // namespace

class TestHAS080 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        standins::registerProcedures({QStringLiteral("PR_HAI040_01")});
    }
    void init() { appclock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(15, 0, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void rentalsWithSubtotalsFirst();
    void rentalsToDateAsItStands_data();
    void rentalsToDateAsItStands();
    void unsettledOwes();
    void unsettledDayWithoutVisits();
    void postPayLineGivenItsLockerAtTheDesk();
    void dateChecks_data();
    void dateChecks();
    void printsTheGrid_data();
    void printsTheGrid();
    void printAfterChangedDate_data();
    void printAfterChangedDate();
    void printFrameOnly_data();
    void printFrameOnly();
    void captionsAndJobTitles();
};

// Each visit's '소계' first, then its lines in the order written; the same
// list on both engines (the test runs on each).
void TestHAS080::rentalsWithSubtotalsFirst()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    rentals(db);
    ScriptScope script;
    auto s = searched<TfrmHAS080>(QStringLiteral("20260505"), QStringLiteral("20260507"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(gridRows(*s), kRentalRows);
}

void TestHAS080::rentalsToDateAsItStands_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("rows");
    QTest::newRow("one day") << "20260505" << "20260505" << 3;
    QTest::newRow("to-date empty: nothing between") << "20260505" << "" << 0;
    QTest::newRow("to-date before the from-date") << "20260506" << "20260505" << 0;
    QTest::newRow("no such to-date: compared as it stands") << "20260505" << "20261399" << 12;
    QTest::newRow("to-date incomplete") << "20260505" << "202605" << 0;
}

// The to-date is not checked: whatever it holds goes to the query, no box.
void TestHAS080::rentalsToDateAsItStands()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, rows);
    TestDb db;
    TestRuntime rt;
    codes(db);
    rentals(db);
    std::unique_ptr<TfrmHAS080> s(createForm<TfrmHAS080>());
    s->mdtWorkDate->setValue(from);
    s->mdtWorkDateTo->setValue(to);
    ScriptScope script;
    s->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s->cdsQuery.recordCount(), rows);
}

// What each unsettled visit still owes: its deferred lines (not the prepaid
// one), the live post-pay lines of exactly that visit (not the voided one,
// not those of the locker's paid visit, not another day's); a paid visit is
// absent; a visit without lines owes 0 and 0.
void TestHAS080::unsettledOwes()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    unsettled(db);
    ScriptScope script;
    auto s = searched<TfrmHAS090>(kDay);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(gridRows(*s), kUnsettledRows);
    // voiding the live line drops it, as the settlement does
    db.exec("UPDATE HA030MS SET SALE_YN = 'N' WHERE BILL_NO = 'B001'");
    s->bbtSearch->click();
    QCOMPARE(gridRows(*s).first(), QStringLiteral("IN|0714|김민준|0010010001|201|정회원|18홀|170,000|0"));
}

void TestHAS080::unsettledDayWithoutVisits()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    unsettled(db);
    ScriptScope script;
    auto s = searched<TfrmHAS090>(QStringLiteral("20260507"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(s->cdsQuery.isOpen());
    QCOMPARE(s->cdsQuery.recordCount(), 0);
}

// A line the outlet could not place ("999") gets its definite locker at the
// desk through PR_HAI040_01: it counts for the locker's open visit (not the
// locker's paid first visit); voided the same way, it counts no more.
void TestHAS080::postPayLineGivenItsLockerAtTheDesk()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    unsettled(db);
    db.insert("JA010MS", {{"UPJANG_CODE", "2002"}, {"UPJANG_NAME", "클럽하우스"}});
    db.insert("HA030MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", "2002"}, {"POS_NO", "01"}, {"BILL_NO", "B010"},
                          {"SEQ_NO", "0001"}, {"SALE_YN", "Y"}, {"SALE_AMT", "15000"}, {"TEMP_LOCKER_NO", "999"}});
    ScriptScope script;
    auto s = searched<TfrmHAS090>(kDay);
    QCOMPARE(gridRows(*s).at(1), QStringLiteral("IN|0714|최유리||202|비회원|18홀|100,000|5,000"));

    auto save = [&](const char* valid) {
        StoredProc p(&db.dm());
        p.setProcName(QStringLiteral("PR_HAI040_01"));
        const std::pair<const char*, QString> values[] = {
            {"ASALE_DATE", kDay},     {"AUPJANG_CODE", "2002"},  {"APOS_NO", "01"},        {"ABILL_NO", "B010"},
            {"ASEQ_NO", "0001"},      {"ASALE_YN", valid},       {"ASALE_AMT", "15000"},   {"ATEMP_LOCKER_NO", "999"},
            {"ADECI_LOCKER_NO", "202"}, {"AU_EMP_NO", "G1001"},  {"AU_IP", "127.0.0.1"},   {"AEDITSTATUS", "1"}};
        for (const auto& [name, value] : values)
            p.setParam(QString::fromLatin1(name), value);
        p.exec();
        QCOMPARE(p.refusal(), QString());
    };
    save("Y");
    QCOMPARE(db.scalar("SELECT DECI_LOCKER_SEQ FROM HA030MS WHERE BILL_NO = 'B010'"), QStringLiteral("2"));
    s->bbtSearch->click();
    QCOMPARE(gridRows(*s).at(1), QStringLiteral("IN|0714|최유리||202|비회원|18홀|100,000|20,000"));
    save("N");
    s->bbtSearch->click();
    QCOMPARE(gridRows(*s), kUnsettledRows);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHAS080::dateChecks_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("message");
    for (const char* screen : {"HAS080", "HAS090"}) {
        const QString code = QString::fromLatin1(screen);
        QTest::addRow("%s from empty", screen) << code << "" << "영업일자을(를) 먼저 입력하십시오.";
        QTest::addRow("%s incomplete", screen) << code << "202605" << "영업일자을(를) 정확히 입력하십시오.";
        QTest::addRow("%s no such day", screen) << code << "20260230" << "영업일자을(를) 정확히 입력하십시오.";
        QTest::addRow("%s no such month", screen) << code << "20261301" << "영업일자을(를) 정확히 입력하십시오.";
    }
}

// A refused date: its text in an information box, the focus back on the
// date, nothing queried (the grid keeps the search before).
void TestHAS080::dateChecks()
{
    QFETCH(QString, screen);
    QFETCH(QString, from);
    QFETCH(QString, message);
    TestDb db;
    TestRuntime rt;
    codes(db);
    unsettled(db);
    std::unique_ptr<TfrmHZS000> s;
    if (screen == QLatin1String("HAS080"))
        s.reset(createForm<TfrmHAS080>());
    else
        s.reset(createForm<TfrmHAS090>());
    checkDateRefused(*s, from, message);
    QVERIFY(s->qryQuery.sql().isEmpty());
}

void TestHAS080::printsTheGrid_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("many");   // 0: the fixture day
    QTest::addColumn<int>("pages");
    QTest::newRow("HAS080 a range") << "HAS080" << 0 << 1;
    QTest::newRow("HAS080 three pages") << "HAS080" << 40 << 3;
    QTest::newRow("HAS090 a day") << "HAS090" << 0 << 1;
    QTest::newRow("HAS090 two pages") << "HAS090" << 50 << 2;
}

// Print and preview: line for line the grid's rows (the rentals without the
// date), every page "n / total", the from-date's line (never the to-date).
void TestHAS080::printsTheGrid()
{
    QFETCH(QString, screen);
    QFETCH(int, many);
    QFETCH(int, pages);
    TestDb db;
    TestRuntime rt;
    const bool rentalsScreen = screen == QLatin1String("HAS080");
    codes(db);
    if (many)
        manyRentals(db, many);
    else if (rentalsScreen)
        rentals(db);
    else
        unsettled(db);
    std::unique_ptr<TfrmHZS000> s;
    if (rentalsScreen)
        s = many ? searched<TfrmHAS080>(kDay, kDay) : searched<TfrmHAS080>(QStringLiteral("20260505"), QStringLiteral("20260507"));
    else
        s = searched<TfrmHAS090>(kDay);
    QVERIFY(s->cdsQuery.recordCount() > 0);
    ScriptScope script;
    s->bbtPrint->click();
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);
    QCOMPARE(script->previews().size(), 1);

    const QString condition = many || !rentalsScreen ? QStringLiteral("영업일자 :  2026-05-06 수요일")
                                                    : QStringLiteral("영업일자 :  2026-05-05 화요일");
    for (const PageModel* printed : {&script->prints().first(), &script->previews().first()}) {
        QCOMPARE(printed->pageCount(), pages);
        checkPageNumbers(*printed);
        if (rentalsScreen)
            QCOMPARE(printedRows(*printed, kRentalFields), gridRowsFrom(*s, 1));
        else
            QCOMPARE(printedRows(*printed, kUnsettledFields), gridRows(*s));
        const Page& first = printed->page(0);
        QCOMPARE(first.textOf(QStringLiteral("qrlCondition")), condition);
        QCOMPARE(first.textOf(QStringLiteral("qrlTitle")),
                 rentalsScreen ? QStringLiteral("물품대여현황 조회") : QStringLiteral("미정산 락카현황"));
        QCOMPARE(first.textOf(QStringLiteral("qrlProgramID")), rentalsScreen ? QStringLiteral("HAP080") : QStringLiteral("HAP090"));
        // landscape rentals, portrait lockers
        QCOMPARE(first.size().width() > first.size().height(), rentalsScreen);
    }
}

void TestHAS080::printAfterChangedDate_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("HAS080") << "HAS080";
    QTest::newRow("HAS090") << "HAS090";
}

// A date typed after the search: the page still lists the searched rows
// under the searched date.
void TestHAS080::printAfterChangedDate()
{
    QFETCH(QString, screen);
    TestDb db;
    TestRuntime rt;
    codes(db);
    rentals(db);
    unsettled(db);
    std::unique_ptr<TfrmHZS000> s;
    const bool rentalsScreen = screen == QLatin1String("HAS080");
    if (rentalsScreen)
        s = searched<TfrmHAS080>(QStringLiteral("20260505"), QStringLiteral("20260507"));
    else
        s = searched<TfrmHAS090>(kDay);
    const QStringList shown = rentalsScreen ? gridRowsFrom(*s, 1) : gridRows(*s);
    QVERIFY(!shown.isEmpty());
    s->mdtWorkDate->setValue(QStringLiteral("20260508"));
    if (s->mdtWorkDateTo)
        s->mdtWorkDateTo->setValue(QStringLiteral("20260508"));
    ScriptScope script;
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->previews().size(), 1);
    const PageModel& printed = script->previews().first();
    QCOMPARE(printedRows(printed, rentalsScreen ? kRentalFields : kUnsettledFields), shown);
    QCOMPARE(printed.page(0).textOf(QStringLiteral("qrlCondition")),
             rentalsScreen ? QStringLiteral("영업일자 :  2026-05-05 화요일") : QStringLiteral("영업일자 :  2026-05-06 수요일"));
}

void TestHAS080::printFrameOnly_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("condition");
    for (const char* screen : {"HAS080", "HAS090"}) {
        const QString code = QString::fromLatin1(screen);
        QTest::addRow("%s cancelled", screen) << code << "cancel" << "";
        QTest::addRow("%s never searched", screen) << code << "nothing" << "";
        QTest::addRow("%s empty day", screen) << code << "empty" << "영업일자 :  2026-05-07 목요일";
    }
}

// After cancel, before any search and on a day without rows: one page with
// the frame, no rows.
void TestHAS080::printFrameOnly()
{
    QFETCH(QString, screen);
    QFETCH(QString, after);
    QFETCH(QString, condition);
    TestDb db;
    TestRuntime rt;
    codes(db);
    rentals(db);
    unsettled(db);
    const bool rentalsScreen = screen == QLatin1String("HAS080");
    std::unique_ptr<TfrmHZS000> s;
    const QString from = after == QLatin1String("empty") ? QStringLiteral("20260507") : kDay;
    if (after == QLatin1String("nothing"))
        s.reset(rentalsScreen ? static_cast<TfrmHZS000*>(createForm<TfrmHAS080>()) : createForm<TfrmHAS090>());
    else if (rentalsScreen)
        s = searched<TfrmHAS080>(from, from);
    else
        s = searched<TfrmHAS090>(from);
    if (after == QLatin1String("cancel")) {
        QVERIFY(s->cdsQuery.recordCount() > 0);
        s->bbtCancel->click();
    }
    ScriptScope script;
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->previews().size(), 1);
    const PageModel& printed = script->previews().first();
    QCOMPARE(printed.pageCount(), 1);
    checkPageNumbers(printed);
    QVERIFY(printedRows(printed, rentalsScreen ? kRentalFields : kUnsettledFields).isEmpty());
    const Page& page = printed.page(0);
    QCOMPARE(page.textOf(QStringLiteral("qrlCondition")).trimmed(), condition);
    QVERIFY(page.contains(rentalsScreen ? QStringLiteral("대여메뉴명") : QStringLiteral("미정산 금액")));   // the column titles
}

// The captions, today's dates at creation, the layouts' job titles.
void TestHAS080::captionsAndJobTitles()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    std::unique_ptr<TfrmHAS080> rentalsScreen(createForm<TfrmHAS080>());
    std::unique_ptr<TfrmHAS090> lockers(createForm<TfrmHAS090>());
    QCOMPARE(rentalsScreen->windowTitle(), QStringLiteral("물품대여현황 조회"));
    QCOMPARE(rentalsScreen->objectName(), QStringLiteral("frmHAS080"));
    QCOMPARE(lockers->windowTitle(), QStringLiteral("미정산 락카현황 조회"));
    QCOMPARE(lockers->objectName(), QStringLiteral("frmHAS090"));
    QCOMPARE(rentalsScreen->lblWorkDate->text(), QStringLiteral("영업일자"));
    QCOMPARE(rentalsScreen->WorkDate, kDay);
    QCOMPARE(rentalsScreen->WorkDateTo, kDay);
    QCOMPARE(rentalsScreen->wlbYoilTo->text(), QStringLiteral("수요일"));
    ScriptScope script;
    rentalsScreen->bbtSearch->click();
    rentalsScreen->bbtPreview->click();
    lockers->bbtSearch->click();
    lockers->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->previews().size(), 2);
    QCOMPARE(script->previews()[0].documentName(), QStringLiteral("물품대여현황 조회"));
    QCOMPARE(script->previews()[1].documentName(), QStringLiteral("미정산 락카현황 출력"));
}

QTEST_MAIN(TestHAS080)
#include "tst_has080.moc"
