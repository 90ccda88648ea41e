// The monthly sales by fee kind (HHS050) and by outlet line (HHS051): with
// tax or as supply values, rows and footer alike; the round-kind options of
// HHS040 and HHS050 in rows, footer and print; the outlet lines as the
// menus and outlets classify them; the two-line print of HHP050.
#include "HHP050.h"
#include "HHS040.h"
#include "HHS050.h"
#include "HHS051.h"
#include "Runtime.h"
#include "report/ReportEngine.h"
#include "support/ScriptedInteraction.h"
#include "support/TestUi.h"
#include "support/month_fixture.h"
#include <QLabel>
#include <QtTest>

using namespace month_fixture;

namespace {

// May 2024 at the front desk: the players of HHS040's test and their sales
// lines (a green fee and a cart fee on the 5th for "00", 18 holes; one
// each for "10" on the 5th (9 holes) and the 31st (6 holes); "00" on the
// 20th, 9 holes), and lines of April and June around them.
void may(TestDb& db)
{
    db.setSetting("TODAY", kToday);
    codes(db);
    team(db, "20240505", 101, 4, "0730", "00", "A2");
    team(db, "20240505", 111, 2, "1400", "10", "A1");
    team(db, "20240520", 121, 3, "1230", "00", "A1");
    visit(db, "20240531", "131", 1, "0645", "10", "B1");
    visit(db, "20240430", "141", 1, "0730", "00", "A2");
    visit(db, "20240601", "151", 1, "0730", "10", "A2");
    salesLine(db, "20240505", "101", 1, "00", "A2", 110000, 100000);
    salesLine(db, "20240505", "101", 2, "00", "A2", 22000, 20000);
    salesLine(db, "20240505", "111", 1, "10", "A1", 55000, 50000);
    salesLine(db, "20240520", "121", 1, "00", "A1", 88000, 80000);
    salesLine(db, "20240531", "131", 1, "10", "B1", 33000, 30000);
    salesLine(db, "20240430", "141", 1, "00", "A2", 110000, 100000);
    salesLine(db, "20240601", "151", 1, "10", "A2", 110000, 100000);
}

// The golf outlets' points of sale in May: green fee (and a void one), cart
// fee, another menu of the front desk, the lounge, the golf shop; outlet
// "2007" and April's lounge around them.
void outlets(TestDb& db)
{
    db.setSetting("TODAY", kToday);
    outletLine(db, "20240505", "2001", "1011D", 1, "2001210100", 110000, 100000);
    outletLine(db, "20240505", "2001", "1011D", 2, "2001210100", 110000, 100000, "N");
    outletLine(db, "20240505", "2001", "1011D", 3, "2001220100", 22000, 20000);
    outletLine(db, "20240520", "2001", "1211D", 1, "2001990001", 11000, 10000);
    outletLine(db, "20240531", "2002", "B0001", 1, "2002110001", 33000, 30000);
    outletLine(db, "20240505", "2006", "B0002", 1, "2006310001", 5500, 5000);
    outletLine(db, "20240505", "2007", "B0003", 1, "2007110001", 99000, 90000);
    outletLine(db, "20240430", "2002", "B0004", 1, "2002110001", 33000, 30000);
}

const QStringList kSalesFields = fields({"CHARGE_GUBUN_NAME"}, monthstats::kAmountTotal);
const QStringList kPlayerFields = fields({"CHARGE_GUBUN_NAME"}, monthstats::kCountTotal);
const QStringList kLineFields = fields({"ORDER_SEQ", "GUBUN"}, monthstats::kAmountTotal);

// The options as a clerk sets them: "all", "all but 18" (홀별정산 and
// 17홀 이하 전체), a round kind's code (홀별정산 with that kind), "cleared"
// (both ticked, then 홀별정산 cleared).
void chooseRound(TfrmMonthRoundStats& s, const QString& option)
{
    if (option == QLatin1String("all"))
        return;
    s.CheckBox1->click();
    if (option == QLatin1String("all but 18") || option == QLatin1String("cleared"))
        s.CheckBox2->click();
    else
        s.cboRound->setItemIndex(s.cboRound->indexOfValue(option));
    if (option == QLatin1String("cleared"))
        s.CheckBox1->click();
}

struct Expected {
    QStringList rows;
    QString footer;
};

} // namespace

Q_DECLARE_METATYPE(Expected)

class TestHHS050 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init() { appclock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void roundControls();
    void taxIncluded_data();
    void taxIncluded();
    void roundKinds_data();
    void roundKinds();
    void outletLineNames_data();
    void outletLineNames();
    void outletLinesHaveNoPrint();
    void twoLinesPerRecord();
    void largeAmountsStayInTheirCells_data();
    void largeAmountsStayInTheirCells();
};

// Hidden until "홀별정산" is ticked, hidden again when it is cleared; the
// round kinds of "H0002" in their order, the first selected.
void TestHHS050::roundControls()
{
    TestDb db;
    TestRuntime rt;
    may(db);
    for (const bool sales : {false, true}) {
        const std::unique_ptr<TfrmMonthRoundStats> s(sales ? static_cast<TfrmMonthRoundStats*>(createForm<TfrmHHS050>())
                                                           : createForm<TfrmHHS040>());
        QCOMPARE(s->CheckBox1->text(), QStringLiteral("홀별정산"));
        QCOMPARE(s->CheckBox2->text(), QStringLiteral("17홀 이하 전체"));
        QCOMPARE(s->lblRound->text(), QStringLiteral("라운드구분"));
        QCOMPARE(s->cboRound->items(), (QStringList{"9홀 ", "18홀 ", "6홀 "}));
        QCOMPARE(s->cboRound->values(), (QStringList{"A1", "A2", "B1"}));
        QCOMPARE(s->cboRound->value(), QStringLiteral("A1"));
        const auto hidden = [&] {
            return QList<bool>{s->lblRound->isHidden(), s->cboRound->isHidden(), s->CheckBox2->isHidden()};
        };
        QCOMPARE(hidden(), (QList<bool>{true, true, true}));
        s->CheckBox1->click();
        QCOMPARE(hidden(), (QList<bool>{false, false, false}));
        if (sales) {
            QCOMPARE(s->ChkInVat->text(), QStringLiteral("세금포합"));
            s->ChkInVat->click();
            QCOMPARE(hidden(), (QList<bool>{false, false, false}));
        }
        s->CheckBox1->click();
        QCOMPARE(hidden(), (QList<bool>{true, true, true}));
    }
}

void TestHHS050::taxIncluded_data()
{
    QTest::addColumn<bool>("lines");
    QTest::addColumn<bool>("tax");
    QTest::addColumn<Expected>("expected");
    QTest::newRow("HHS050 supply values")
        << false << false
        << Expected{{cells("정회원", {{5, "120,000"}, {20, "80,000"}}, "200,000"),
                     cells("비회원", {{5, "50,000"}, {31, "30,000"}}, "80,000")},
                    footerOf({{5, "170,000"}, {20, "80,000"}, {31, "30,000"}}, "280,000")};
    QTest::newRow("HHS050 with tax")
        << false << true
        << Expected{{cells("정회원", {{5, "132,000"}, {20, "88,000"}}, "220,000"),
                     cells("비회원", {{5, "55,000"}, {31, "33,000"}}, "88,000")},
                    footerOf({{5, "187,000"}, {20, "88,000"}, {31, "33,000"}}, "308,000")};
    QTest::newRow("HHS051 supply values")
        << true << false
        << Expected{{cells("1|그린피", {{5, "100,000"}}, "100,000"), cells("2|카트피", {{5, "20,000"}}, "20,000"),
                     cells("4|골프라운지", {{31, "30,000"}}, "30,000"), cells("8|골프용품점", {{5, "5,000"}}, "5,000"),
                     cells("|", {{20, "10,000"}}, "10,000")},
                    footerOf({{5, "125,000"}, {20, "10,000"}, {31, "30,000"}}, "165,000")};
    QTest::newRow("HHS051 with tax")
        << true << true
        << Expected{{cells("1|그린피", {{5, "110,000"}}, "110,000"), cells("2|카트피", {{5, "22,000"}}, "22,000"),
                     cells("4|골프라운지", {{31, "33,000"}}, "33,000"), cells("8|골프용품점", {{5, "5,500"}}, "5,500"),
                     cells("|", {{20, "11,000"}}, "11,000")},
                    footerOf({{5, "137,500"}, {20, "11,000"}, {31, "33,000"}}, "181,500")};
}

// "세금포합" sums SALE_AMT, else NET_AMT, in the rows and the footer; a void
// outlet line, outlet "2007" and other months count nowhere; the outlet
// lines in their places, the unnamed one last.
void TestHHS050::taxIncluded()
{
    QFETCH(bool, lines);
    QFETCH(bool, tax);
    QFETCH(Expected, expected);
    TestDb db;
    TestRuntime rt;
    may(db);
    outlets(db);
    if (lines) {
        Screen<TfrmHHS051> s;
        s->ChkInVat->setChecked(tax);
        s.search(QStringLiteral("202405"));
        QCOMPARE(s.shown(kLineFields), expected.rows);
        QCOMPARE(s.footer(), expected.footer);
    } else {
        Screen<TfrmHHS050> s;
        s->ChkInVat->setChecked(tax);
        s.search(QStringLiteral("202405"));
        QCOMPARE(s.shown(kSalesFields), expected.rows);
        QCOMPARE(s.footer(), expected.footer);
    }
}

void TestHHS050::roundKinds_data()
{
    QTest::addColumn<bool>("sales");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("query");   // 0 qryQueryNomal, 1 qryHoleAcctTot, 2 qryHoleAcct
    QTest::addColumn<Expected>("expected");
    const Expected allPlayers{{cells("정회원", {{5, "4"}, {20, "3"}}, "7"), cells("비회원", {{5, "2"}, {31, "1"}}, "3")},
                              footerOf({{5, "6"}, {20, "3"}, {31, "1"}}, "10")};
    QTest::newRow("HHS040 all") << false << "all" << 0 << allPlayers;
    QTest::newRow("HHS040 all but 18 holes")
        << false << "all but 18" << 1
        << Expected{{cells("정회원", {{20, "3"}}, "3"), cells("비회원", {{5, "2"}, {31, "1"}}, "3")},
                    footerOf({{5, "2"}, {20, "3"}, {31, "1"}}, "6")};
    QTest::newRow("HHS040 9 holes") << false << "A1" << 2
                                    << Expected{{cells("정회원", {{20, "3"}}, "3"), cells("비회원", {{5, "2"}}, "2")},
                                                footerOf({{5, "2"}, {20, "3"}}, "5")};
    QTest::newRow("HHS040 6 holes") << false << "B1" << 2
                                    << Expected{{cells("비회원", {{31, "1"}}, "1")}, footerOf({{31, "1"}}, "1")};
    QTest::newRow("HHS040 cleared") << false << "cleared" << 0 << allPlayers;
    const Expected allSales{{cells("정회원", {{5, "120,000"}, {20, "80,000"}}, "200,000"),
                             cells("비회원", {{5, "50,000"}, {31, "30,000"}}, "80,000")},
                            footerOf({{5, "170,000"}, {20, "80,000"}, {31, "30,000"}}, "280,000")};
    QTest::newRow("HHS050 all") << true << "all" << 0 << allSales;
    QTest::newRow("HHS050 all but 18 holes")
        << true << "all but 18" << 1
        << Expected{{cells("정회원", {{20, "80,000"}}, "80,000"), cells("비회원", {{5, "50,000"}, {31, "30,000"}}, "80,000")},
                    footerOf({{5, "50,000"}, {20, "80,000"}, {31, "30,000"}}, "160,000")};
    QTest::newRow("HHS050 9 holes")
        << true << "A1" << 2
        << Expected{{cells("정회원", {{20, "80,000"}}, "80,000"), cells("비회원", {{5, "50,000"}}, "50,000")},
                    footerOf({{5, "50,000"}, {20, "80,000"}}, "130,000")};
    QTest::newRow("HHS050 6 holes") << true << "B1" << 2
                                    << Expected{{cells("비회원", {{31, "30,000"}}, "30,000")},
                                                footerOf({{31, "30,000"}}, "30,000")};
    QTest::newRow("HHS050 cleared") << true << "cleared" << 0 << allSales;
}

// Rows, footer and print apply the same round kinds; the print reads the
// query in use and sums the footer's values.
void TestHHS050::roundKinds()
{
    QFETCH(bool, sales);
    QFETCH(QString, option);
    QFETCH(int, query);
    QFETCH(Expected, expected);
    TestDb db;
    TestRuntime rt;
    may(db);
    Screen<TfrmMonthRoundStats> s(sales ? static_cast<TfrmMonthRoundStats*>(createForm<TfrmHHS050>())
                                        : createForm<TfrmHHS040>());
    showActive(s.form.get());
    chooseRound(*s.form, option);
    s.search(QStringLiteral("202405"));
    const QStringList f = sales ? kSalesFields : kPlayerFields;
    QCOMPARE(s.shown(f), expected.rows);
    QCOMPARE(s.footer(), expected.footer);
    const SqlQuery* texts[] = {&s->qryQueryNomal, &s->qryHoleAcctTot, &s->qryHoleAcct};
    QCOMPARE(s->qryQuery.sql(), texts[query]->sql());

    ScriptScope script;
    s->bbtPreview->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const PageModel& pages = script->previews().first();
    QCOMPARE(printedRows(pages, f), expected.rows);
    QCOMPARE(printedSums(pages), expected.footer);
}

void TestHHS050::outletLineNames_data()
{
    QTest::addColumn<QString>("outlet");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("line");   // ORDER_SEQ|GUBUN; empty: no row
    QTest::newRow("2001 green fee") << "2001" << "2001210100" << "1|그린피";
    QTest::newRow("2001 cart fee") << "2001" << "2001220100" << "2|카트피";
    QTest::newRow("2001 rentals") << "2001" << "2001230003" << "3|대여료";
    QTest::newRow("2001 other menu") << "2001" << "2001990001" << "|";
    QTest::newRow("2002") << "2002" << "2002210001" << "4|골프라운지";
    QTest::newRow("2003") << "2003" << "2003110001" << "5|그늘집1T";
    QTest::newRow("2004") << "2004" << "2004110001" << "6|그늘집5T";
    QTest::newRow("2005") << "2005" << "2005110001" << "7|그늘집15T";
    QTest::newRow("2006") << "2006" << "2006310001" << "8|골프용품점";
    QTest::newRow("2007 absent") << "2007" << "2007210001" << "";
}

// A front-desk line by its menu kind, another outlet's by the outlet
// whatever its menu; an outlet beyond "2006" is not listed.
void TestHHS050::outletLineNames()
{
    QFETCH(QString, outlet);
    QFETCH(QString, menu);
    QFETCH(QString, line);
    TestDb db;
    TestRuntime rt;
    db.setSetting("TODAY", kToday);
    outletLine(db, "20240510", outlet, "B0001", 1, menu, 12100, 11000);
    Screen<TfrmHHS051> s;
    s.search(QStringLiteral("202405"));
    QCOMPARE(s.shown(kLineFields),
             line.isEmpty() ? QStringList() : QStringList{cells(line, {{10, "11,000"}}, "11,000")});
    QCOMPARE(s.footer(), line.isEmpty() ? footerOf({}, "0") : footerOf({{10, "11,000"}}, "11,000"));
}

// Print, preview and "집계출력" are hidden: their keys do nothing either.
void TestHHS050::outletLinesHaveNoPrint()
{
    TestDb db;
    TestRuntime rt;
    outlets(db);
    Screen<TfrmHHS051> s;
    showActive(s.form.get());
    s.search(QStringLiteral("202405"));
    QVERIFY(s.rows() > 0);
    ScriptScope script;
    QTest::keyClick(s.form.get(), Qt::Key_F11);
    QTest::keyClick(s.form.get(), Qt::Key_F11, Qt::ShiftModifier);
    s->bbtSumPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->prints().isEmpty());
    QVERIFY(script->previews().isEmpty());
    QVERIFY(topLevelsOf<TReportWindow>().isEmpty());
}

// Each record on two lines: days 1 to 15 above 16 to 31, the name and the
// total beside both; the summary the same with the footer's values.
void TestHHS050::twoLinesPerRecord()
{
    TestDb db;
    TestRuntime rt;
    may(db);
    Screen<TfrmHHS050> s;
    showActive(s.form.get());
    s.search(QStringLiteral("202405"));
    ScriptScope script;
    s->bbtPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const PageModel& pages = script->prints().first();
    QCOMPARE(printedRows(pages, kSalesFields), s.shown(kSalesFields));
    QCOMPARE(printedSums(pages), s.footer());
    const Page& page = pages.page(0);
    QCOMPARE(page.textOf(QStringLiteral("qrlTitle")), QStringLiteral("요금구분별 매출현황"));
    QCOMPARE(page.textOf(QStringLiteral("qrlCondition")), QStringLiteral("집계년월 :  2024-05"));
    const auto rect = [&](const QString& name, int n) { return page.find(QStringLiteral("qrd") + name, n)->rect; };
    for (int n = 0; n < 2; ++n) {
        const QRectF day1 = rect(monthstats::DayField(1), n), day15 = rect(monthstats::DayField(15), n);
        const QRectF day16 = rect(monthstats::DayField(16), n), day31 = rect(monthstats::DayField(31), n);
        QCOMPARE(day15.top(), day1.top());
        QCOMPARE(day31.top(), day16.top());
        QVERIFY(day16.top() >= day1.bottom() - 0.01);
        QCOMPARE(day16.left(), day1.left());
        QVERIFY(day15.left() < day31.left());
        const QRectF name = rect(QStringLiteral("CHARGE_GUBUN_NAME"), n);
        const QRectF total = rect(monthstats::kAmountTotal, n);
        for (const QRectF& side : {name, total}) {
            QVERIFY(side.top() <= day1.top() + 0.01);
            QVERIFY(side.bottom() >= day16.bottom() - 0.01);
        }
        QVERIFY(name.right() <= day1.left());
        QVERIFY(total.left() >= day31.right());
    }
    const Page& last = pages.page(pages.pageCount() - 1);
    QVERIFY(last.find(QStringLiteral("qrlSum16"))->rect.top() >= last.find(QStringLiteral("qrlSum01"))->rect.bottom() - 0.01);
    QCOMPARE(last.find(QStringLiteral("qrlSum16"))->rect.left(), last.find(QStringLiteral("qrlSum01"))->rect.left());
}

void TestHHS050::largeAmountsStayInTheirCells_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("amount");
    QTest::newRow("seven digits") << "qrlSum05" << QStringLiteral("qrsSum") + monthstats::DayField(5) << "1,296,000";
    QTest::newRow("eight digits") << "qrlSum20" << QStringLiteral("qrsSum") + monthstats::DayField(20) << "12,345,678";
    QTest::newRow("nine digits in the total") << "qrlSumTot" << "qrsSumTotal" << "123,456,789";
}

// A day's or the month's sum keeps clear of its cell's border; one too
// long for it is set smaller, never over the border.
void TestHHS050::largeAmountsStayInTheirCells()
{
    QFETCH(QString, label);
    QFETCH(QString, cell);
    QFETCH(QString, amount);
    TestDb db;
    TestRuntime rt;
    const std::unique_ptr<TfrmHHP050> p(createForm<TfrmHHP050>());
    p->label(label).setText(amount);
    const PageModel pages = p->prepare();
    const Page& page = pages.page(pages.pageCount() - 1);
    const PageItem* text = page.find(label);
    const PageItem* box = page.find(cell);
    QVERIFY(text && box);
    QCOMPARE(text->text, amount);
    const double clearMm = 3 * 25.4 / 96;   // three pixels
    QVERIFY(text->rect.left() >= box->rect.left() + clearMm - 0.01);
    QVERIFY(text->rect.right() <= box->rect.right() - clearMm + 0.01);
    QVERIFY(reportTextWidthMm(text->font, text->text) <= text->rect.width());
}

QTEST_MAIN(TestHHS050)
#include "tst_hhs050.moc"
