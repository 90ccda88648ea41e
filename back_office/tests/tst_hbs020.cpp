// The daily business inquiry: one day's counts, visitors, sales, deposits
// and totals; the prepaid-card credit apart; each search starting from an
// empty page; the closing report of a closed day only.
#include "Demo.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "GolfQueries.h"
#include "HBR020.h"
#include "HBS020.h"
#include "IniFile.h"
#include "ProcedureRegistry.h"
#include "ResortDb.h"
#include "Routines.h"
#include "Runtime.h"
#include "cardterm/CardTermSettings.h"
#include "report/ReportViewer.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

const QString kDate = QStringLiteral("20250305");    // a Wednesday
const QString kOther = QStringLiteral("20250304");   // the day searched before

// The grids show names, not codes, and the tests compare those names. A code used by a test
// therefore needs its row here before the search.
void seedCodes(TestDb& db)
{
    for (auto [h, d, n] : {std::tuple{"B0003", "01", "정회원"}, {"B0003", "02", "비회원"}, {"H0003", "1", "내국인"},
                           {"H0003", "2", "외국인"}, {"Z0008", "1", "남자"}, {"Z0008", "2", "여자"},
                           {"J0001", "21", "입장료"}, {"J0001", "22", "카트료"}, {"Z0016", "110", "현금"},
                           {"Z0016", "120", "신용카드"}, {"Z0016", "170", "외상"}})
        db.insert("ZX010MS", {{"HEAD", h}, {"DETAIL", d}, {"DETAIL_NAME", n}});
    for (auto [code, name] : {std::pair{"1901", "골프기타"}, {"7901", "가상입장"}, {"2001", "골프프론트"},
                              {"2002", "라운지"}, {"2003", "그늘집1T"}, {"2004", "그늘집5T"}, {"2005", "그늘집15T"},
                              {"2006", "골프샵"}})
        db.insert("JA010MS", {{"UPJANG_CODE", code}, {"UPJANG_NAME", name}});
}

// Filled by position in braces, so the order of the fields matters. Six values leave paid at "Y";
// a seventh, as in "N", makes the visit unpaid.
struct Visit {
    QString locker, course, time, charge, dome, sex, paid = "Y";
};

// LOCKER_SEQ is fixed at 1, so within a day the locker number alone tells visits apart.
void visit(TestDb& db, const QString& date, const Visit& v)
{
    db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", v.locker}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", v.course},
                          {"COME_TIME", v.time}, {"CHARGE_GUBUN", v.charge}, {"DOME_GUBUN", v.dome},
                          {"SEX_GUBUN", v.sex}, {"PAY_YN", v.paid}});
}

// Gives a tee time its part of the day. A visit belongs to the part whose slot has the same date,
// course and time.
void teeSlot(TestDb& db, const QString& date, const QString& course, const QString& time, const QString& part)
{
    db.insert("CX032MS", {{"USE_DATE", date}, {"COURSE_CODE", course}, {"TEE_TIME", time}, {"BU_CODE", part}});
}

// The menu code is built from the group, so group "21" gives "2101". Sale and net amount are
// equal, so these rows cannot show which of the two a sum uses.
void line(TestDb& db, const QString& date, const QString& locker, const QString& seq, const QString& menu,
          const QString& amt)
{
    db.insert("HA020MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"LINE_SEQ", seq},
                          {"MENU_GUBUN", menu}, {"MENU_CODE", menu + "01"}, {"SALE_AMT", amt}, {"NET_AMT", amt}});
}

// A live value of "N" makes the row void, and a void row must neither show nor count.
void postPay(TestDb& db, const QString& date, const QString& outlet, const QString& bill, const QString& amt,
             const QString& live = "Y")
{
    db.insert("HA030MS", {{"SALE_DATE", date}, {"UPJANG_CODE", outlet}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"SEQ_NO", "1"}, {"SALE_YN", live}, {"SALE_AMT", amt}});
}

// Takes the same arguments as postPay, so outletLines can send one case to either table.
void outletSale(TestDb& db, const QString& date, const QString& outlet, const QString& bill, const QString& amt,
                const QString& live = "Y")
{
    db.insert("IA010MS", {{"SALE_DATE", date}, {"UPJANG_CODE", outlet}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"BILL_SEQ", "1"}, {"SALE_YN", live}, {"SALE_AMT", amt}, {"NET_AMT", amt}});
}

// The table picks the grid: HA040MS rows show among the prepayments, HA050MS rows among the
// settlement payments. The remarks carry the card number that the prepaid split looks at.
void pay(TestDb& db, const QString& table, const QString& date, const QString& locker, const QString& seq,
         const QString& code, const QString& amt, const QString& remarks = QString())
{
    db.insert(table, {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"PAY_SEQ", seq},
                      {"PAY_CODE", code}, {"PAY_AMT", amt}, {"REMARKS", remarks}});
}

// A day with a row in every grid; `scale` sets its amounts and visits, so
// two days seeded with different scales share no row.
void seedFullDay(TestDb& db, const QString& date, int scale)
{
    // With scale 2, amt(1000) gives "2000".
    const auto amt = [scale](int n) { return QString::number(n * scale); };
    teeSlot(db, date, "IC", "0700", "1");
    teeSlot(db, date, "OC", "1300", "2");
    // Adds one visit per course for each step of the scale. Scale 3 gives lockers 101 to 103 and
    // 11 to 13, six visits, but still two teams, since a team is one course and time.
    for (int i = 0; i < scale; ++i) {
        visit(db, date, {QString::number(101 + i), "IC", "0700", "01", "1", "1"});
        visit(db, date, {QString::number(11 + i), "OC", "1300", "02", "2", "2"});
    }
    // Desk sales come to 1000 + 200 + 30 + 40 = 1270 times the scale, and the payments below to
    // 300 + 970 = 1270, so nothing stays unpaid. The outlet sale of 50 is no part of that sum.
    // Changing one amount alone upsets the totals expected by several tests.
    line(db, date, "101", "1", "21", amt(1000));
    line(db, date, "101", "2", "22", amt(200));
    postPay(db, date, "1901", "0001", amt(30));
    postPay(db, date, "2002", "0002", amt(40));
    outletSale(db, date, "2003", "0001", amt(50));
    pay(db, "HA040MS", date, "101", "1", "110", amt(300));
    pay(db, "HA050MS", date, "101", "1", "120", amt(970));
}

void writePrefix(const QString& prefix)
{
    // A failing QVERIFY returns from this helper only. The test is marked as failed, yet its
    // caller runs on.
    IniFile ini(cardterm::settingsPath(gExePath));
    QVERIFY(ini.writeString(QStringLiteral("CASHRECEIPT"), QStringLiteral("PREPAID_PREFIX"), prefix));
}

// Returns the form shown and dated but not yet searched, so a test can still script boxes or
// change data first. The date is set after showing, because the opened form carries today's date.
std::unique_ptr<TfrmHBS020> openScreen(const QString& date = kDate)
{
    std::unique_ptr<TfrmHBS020> f(createForm<TfrmHBS020>());
    showActive(f.get(), kScreenSize);
    f->mdtWorkDate->setValue(date);
    return f;
}

// The rows of a grid, its cells joined by blanks (order as shown).
QStringList rowsOf(RgGrid* g)
{
    // Reads the model and not the painted text, so amounts come without separators: a cell gives
    // "2000" where a footer gives "2,460".
    QStringList out;
    const MemGridModel* mem = g->memModel();
    for (int r = 0; r < mem->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < mem->columnCount(); ++c)
            cells << mem->cell(r, c);
        out << cells.join(u' ');
    }
    return out;
}

// For grids whose row order is not part of the check. The list is taken by value, so the caller's
// own stays as it was.
QStringList sorted(QStringList rows)
{
    rows.sort();
    return rows;
}

// The order is a contract: failingQueryAfterAnotherDay matches index 0 to 7 here with its list of
// queries and with the names of its data rows. Reordering one means reordering all three.
QList<RgGrid*> gridsOf(const TfrmHBS020& f)
{
    return {f.rgrCharge,    f.rgrDome,       f.rgrSex,         f.rgrFrontSale,
            f.rgrHubulSale, f.rgrUpjangSale, f.rgrPrePayIpgum, f.rgrHubunIpgum};
}

// Counts the calls of the closing's preparation, which an inquiry never makes.
struct PrepareCalls {
    // Declared before prepare, so it is already 0 when the override is built from wrap().
    int calls = 0;
    ProcedureRegistry::Override prepare{wrap()};
    ProcedureDef wrap()
    {
        ProcedureDef def = standins::procedure("PR_HBI010_03");
        def.body = [this, body = def.body](QSqlDatabase& db, const QHash<QString, QString>& in,
                                           QHash<QString, QString>& out) {
            ++calls;
            body(db, in, out);
        };
        return def;
    }
};

// Fixes the application clock at 10:00 on 6 May 2026 for the length of one test, so "today" and
// "yesterday" do not depend on the real date. The destructor passes a null QDateTime so that the
// fixed time does not carry over into later tests.
struct DemoDay {
    static QDate today() { return QDate(2026, 5, 6); }
    TestRuntime rt;
    DemoDay() { appclock::setFixed(QDateTime(today(), QTime(10, 0))); }
    ~DemoDay() { appclock::setFixed(QDateTime()); }
};

}  // namespace

// The tests share one course: seed the codes and a day, open the form with openScreen, script the
// expected boxes, click search, then compare grids and totals. Each builds its own runtime and
// database, so they do not depend on their order. A slot ending in _data supplies the rows for the
// test of the same name.
class TestHbs020 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    // Report windows have no parent and outlive the form, so they are deleted here, also after a
    // test that stopped at a failed check.
    void cleanup()
    {
        for (TReportWindow* w : topLevelsOf<TReportWindow>())
            delete w;
    }
    void screenAndSearch();
    void prepaidCard_data();
    void prepaidCard();
    void outletLines_data();
    void outletLines();
    void dayParts();
    void totals();
    void emptyDay();
    void failingQueryAfterAnotherDay_data();
    void failingQueryAfterAnotherDay();
    void closingReport_data();
    void closingReport();
    void demoYesterdayAndToday();
};

void TestHbs020::screenAndSearch()
{
    TestRuntime rt;
    TestDb db;
    seedCodes(db);
    seedFullDay(db, kDate, 2);
    // A fifth visit, unpaid and at a tee time of its own. It makes three teams, two paid and one
    // not, and raises the first charge group from 2 to 3.
    visit(db, kDate, {"105", "IC", "0707", "01", "1", "1", "N"});
    PrepareCalls prepare;
    std::unique_ptr<TfrmHBS020> f(createForm<TfrmHBS020>());
    showActive(f.get(), kScreenSize);
    QCOMPARE(f->objectName(), QStringLiteral("frmHBS020"));
    QCOMPARE(f->windowTitle(), QStringLiteral("일일영업현황 조회"));
    // Before a date is entered the form stands on today, in search mode, with printing disabled.
    QCOMPARE(f->WorkDate, TodayText());
    QVERIFY(f->inSearchMode());
    QVERIFY(!f->sbtBillPrint->isEnabled());
    QVERIFY(!f->bbtSave->isVisible());
    ScriptScope script;
    f->mdtWorkDate->setFocus();
    f->mdtWorkDate->setValue(kDate);
    QCOMPARE(f->WorkDate, kDate);
    QCOMPARE(f->wlbYoil->text(), GetDbDayName(kDate));
    // Return in the date field must start the search just as the button does; the other tests use
    // the button.
    QTest::keyClick(f->mdtWorkDate, Qt::Key_Return);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!f->inSearchMode());
    QVERIFY(f->sbtBillPrint->isEnabled());
    QCOMPARE(f->wneComeCount->value(), 5);
    QCOMPARE(f->wneComeTeamCount->value(), 3);
    QCOMPARE(f->wnePayTeamCount->value(), 2);
    QCOMPARE(f->wneNoPayTeamCount->value(), 1);
    QCOMPARE(rowsOf(f->rgrCharge), (QStringList{"정회원 3", "비회원 2"}));
    QCOMPARE(rowsOf(f->rgrDome), (QStringList{"내국인 3", "외국인 2"}));
    QCOMPARE(f->rgrCharge->footerText(1), QStringLiteral("5"));
    // The 60 is the post-pay sale of 30 at outlet 1901, doubled by the scale. It shows among the
    // front sales beside the desk's own lines.
    QCOMPARE(sorted(rowsOf(f->rgrFrontSale)), (QStringList{"골프기타 60", "입장료 2000", "카트료 400"}));
    QCOMPARE(f->rgrFrontSale->footerText(1), QStringLiteral("2,460"));
    QCOMPARE(rowsOf(f->rgrHubulSale), QStringList{"라운지 80"});
    QCOMPARE(rowsOf(f->rgrUpjangSale), QStringList{"그늘집1T 100"});
    QCOMPARE(rowsOf(f->rgrPrePayIpgum), QStringList{"현금 600"});
    QCOMPARE(rowsOf(f->rgrHubunIpgum), QStringList{"신용카드 1940"});
    // Front sales 2460 and post-pay sales 80 make 2540. The outlet's 100 shows in its own grid but
    // is left out of the total.
    QCOMPARE(f->wneTotSaleAmt->value(), 2540);
    // Prepayments 600 and settlement payments 1940 add up to the same 2540, hence 0 unpaid below.
    QCOMPARE(f->wneTotIpgumAmt->value(), 2540);
    QCOMPARE(f->wneNoIpgumAmt->value(), 0);
    QCOMPARE(f->wneTotSaleAmt->text(), QStringLiteral("2,540"));
    // it reads only
    QCOMPARE(prepare.calls, 0);
    QCOMPARE(db.count("HC010MS"), 0);
    // an invalid date has no weekday
    f->bbtCancel->click();
    f->mdtWorkDate->setValue("20250231");
    QCOMPARE(f->wlbYoil->text(), QString());
}

void TestHbs020::prepaidCard_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("rows");
    const QString card = TfrmHBS020::kPrepaidCardLabel;
    // "170" 100 and 200 with the card's number, 400 with another, 800 without
    // remarks; "110" 1,600 with the card's number
    QTest::newRow("prefix 123456") << "123456" << QStringList{"현금 1600", "외  상 (선불카드) 300", "외상 1200"};
    // Here the 400 moves to the prepaid row, and 100 + 200 + 800 = 1100 stay as ordinary credit.
    QTest::newRow("prefix of the other card") << "999999" << QStringList{"현금 1600", "외  상 (선불카드) 400", "외상 1100"};
    // An empty prefix must match no card, although in a plain "starts with" test it would match
    // all of them. The credit stays whole: 100 + 200 + 400 + 800 = 1500.
    QTest::newRow("no prefix set") << "" << QStringList{"현금 1600", "외상 1500"};
    // Seventeen digits cannot be the start of a sixteen-digit number, even though the first
    // sixteen agree.
    QTest::newRow("a longer prefix matches none") << "12345678901234567" << QStringList{"현금 1600", "외상 1500"};
}

void TestHbs020::prepaidCard()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, rows);
    TestRuntime rt;
    TestDb db;
    seedCodes(db);
    // Written before the form is created, so the setting is in place whenever the form reads it.
    writePrefix(prefix);
    pay(db, "HA050MS", kDate, "101", "1", "170", "100", "1234567890123456");
    pay(db, "HA050MS", kDate, "101", "2", "170", "200", "1234567890123456");
    pay(db, "HA050MS", kDate, "102", "1", "170", "400", "9999990000001111");
    pay(db, "HA050MS", kDate, "103", "1", "170", "800");
    // The card number alone does not make a payment prepaid credit: this one has code 110 and must
    // stay under cash.
    pay(db, "HA050MS", kDate, "104", "1", "110", "1600", "1234567890123456");
    std::unique_ptr<TfrmHBS020> f = openScreen();
    ScriptScope script;
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(sorted(rowsOf(f->rgrHubunIpgum)), sorted(rows));
    // The same 3,100 for each prefix, since the split moves amounts between rows and must neither
    // lose nor double one.
    QCOMPARE(f->rgrHubunIpgum->footerText(1), QStringLiteral("3,100"));
    QCOMPARE(f->wneTotIpgumAmt->value(), 3100);
    // Settlement payments must not turn up among the prepayments.
    QCOMPARE(f->rgrPrePayIpgum->memModel()->rowCount(), 0);
}

void TestHbs020::outletLines_data()
{
    QTest::addColumn<QString>("table");   // HA030MS post-pay, IA010MS accounting
    QTest::addColumn<QString>("outlet");
    QTest::addColumn<QString>("live");
    QTest::addColumn<QString>("grid");    // where its row shows: front, hubul, upjang or none
    QTest::addColumn<int>("saleTotal");
    // The test adds a desk sale of 1000 to each case, so 1500 means the outlet's 500 counts as a
    // sale and 1000 means it does not.
    QTest::newRow("post-pay 1901") << "HA030MS" << "1901" << "Y" << "front" << 1500;
    QTest::newRow("post-pay 7901") << "HA030MS" << "7901" << "Y" << "front" << 1500;
    QTest::newRow("post-pay 2002") << "HA030MS" << "2002" << "Y" << "hubul" << 1500;
    QTest::newRow("post-pay 2006") << "HA030MS" << "2006" << "Y" << "hubul" << 1500;
    QTest::newRow("void post-pay 2002") << "HA030MS" << "2002" << "N" << "none" << 1000;
    QTest::newRow("void post-pay 1901") << "HA030MS" << "1901" << "N" << "none" << 1000;
    // Accounting lines of 2001 show in no grid and add nothing to the total.
    QTest::newRow("accounting 2001") << "IA010MS" << "2001" << "Y" << "none" << 1000;
    // These four outlets are listed with their accounting amounts, yet the total stays at 1000.
    // For 2002 the same outlet's post-pay sale does count, so the table decides and not the outlet
    // alone.
    for (const char* o : {"2002", "2003", "2004", "2005"})
        QTest::addRow("accounting %s", o) << "IA010MS" << o << "Y" << "upjang" << 1000;
    // Accounting lines of 2006 are not listed, while its post-pay sales are.
    QTest::newRow("accounting 2006") << "IA010MS" << "2006" << "Y" << "none" << 1000;
    // a line voided at the outlet's till is no sale
    QTest::newRow("void accounting 2002") << "IA010MS" << "2002" << "N" << "none" << 1000;
}

void TestHbs020::outletLines()
{
    QFETCH(QString, table);
    QFETCH(QString, outlet);
    QFETCH(QString, live);
    QFETCH(QString, grid);
    QFETCH(int, saleTotal);
    TestRuntime rt;
    TestDb db;
    seedCodes(db);
    visit(db, kDate, {"101", "IC", "0700", "01", "1", "1"});
    // The fixed desk sale keeps the front grid filled, so an outlet row missing there is not
    // mistaken for a search that loaded nothing.
    line(db, kDate, "101", "1", "21", "1000");
    if (table == "HA030MS")
        postPay(db, kDate, outlet, "0001", "500", live);
    else
        outletSale(db, kDate, outlet, "0001", "500", live);
    // The expected name is read from the seeded table, so the cases need to list codes only.
    const QString name = db.scalar("SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE = :C", {{"C", outlet}});
    std::unique_ptr<TfrmHBS020> f = openScreen();
    ScriptScope script;
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The outlet names used here sort before the desk's item, so this list is already in the order
    // that sorted() gives.
    const QStringList front = grid == "front" ? QStringList{name + " 500", "입장료 1000"} : QStringList{"입장료 1000"};
    QCOMPARE(sorted(rowsOf(f->rgrFrontSale)), front);
    QCOMPARE(rowsOf(f->rgrHubulSale), grid == "hubul" ? QStringList{name + " 500"} : QStringList());
    QCOMPARE(rowsOf(f->rgrUpjangSale), grid == "upjang" ? QStringList{name + " 500"} : QStringList());
    QCOMPARE(f->wneTotSaleAmt->value(), saleTotal);
}

// Visits in parts 1, 2 and 3 and one whose tee time is not on the sheet:
// only the first two parts are counted, every sex of the day has its row.
void TestHbs020::dayParts()
{
    TestRuntime rt;
    TestDb db;
    seedCodes(db);
    teeSlot(db, kDate, "IC", "0700", "1");
    // Joining on the time alone would match a 0700 visit with both slots and count it in parts 1
    // and 2.
    teeSlot(db, kDate, "OC", "0700", "2");   // same time, other course
    teeSlot(db, kDate, "IC", "1800", "3");
    teeSlot(db, kOther, "IC", "1300", "2");   // another day's sheet
    visit(db, kDate, {"101", "IC", "0700", "01", "1", "1"});
    visit(db, kDate, {"102", "IC", "0700", "01", "1", "1"});
    visit(db, kDate, {"103", "OC", "0700", "01", "1", "1"});
    visit(db, kDate, {"104", "IC", "1800", "01", "1", "1"});
    // On this day the sheet has no IC 1300 slot, only the other day's has. A join that left out
    // the date would count this visit in part 2.
    visit(db, kDate, {"105", "IC", "1300", "01", "1", "1"});
    visit(db, kDate, {"11", "OC", "0700", "02", "2", "2"});
    visit(db, kDate, {"12", "IC", "1800", "02", "2", "2"});
    visit(db, kOther, {"13", "IC", "1300", "02", "2", "2"});
    std::unique_ptr<TfrmHBS020> f = openScreen();
    ScriptScope script;
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Men: lockers 101 and 102 in part 1, 103 in part 2. Women: locker 11 in part 2 and none in
    // part 1, which shows as 0 and not as a missing row.
    QCOMPARE(rowsOf(f->rgrSex), (QStringList{"남자 2 1", "여자 0 1"}));
    QCOMPARE(f->rgrSex->footerText(1), QStringLiteral("2"));
    QCOMPARE(f->rgrSex->footerText(2), QStringLiteral("2"));
    // Charge groups do not look at the tee sheet, so all seven visits of the day count here,
    // against four in the grid by sex.
    QCOMPARE(rowsOf(f->rgrCharge), (QStringList{"정회원 5", "비회원 2"}));
    QCOMPARE(f->wneComeCount->value(), 7);
}

void TestHbs020::totals()
{
    TestRuntime rt;
    TestDb db;
    seedCodes(db);
    visit(db, kDate, {"101", "IC", "0700", "01", "1", "1"});
    line(db, kDate, "101", "1", "21", "4000");
    postPay(db, kDate, "2002", "0001", "600");
    postPay(db, kDate, "1901", "0002", "400");
    postPay(db, kDate, "2003", "0003", "9000", "N");   // void: not sold
    outletSale(db, kDate, "2002", "0001", "7000");      // accounting's, not the desk's
    pay(db, "HA040MS", kDate, "101", "1", "110", "1200");
    pay(db, "HA050MS", kDate, "101", "1", "120", "3000");
    std::unique_ptr<TfrmHBS020> f = openScreen();
    ScriptScope script;
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // 4000 from the desk plus 600 and 400 post-pay. The void 9000 and the accounting 7000 are
    // large enough that counting either would show at once.
    QCOMPARE(f->wneTotSaleAmt->value(), 5000);
    QCOMPARE(f->wneTotIpgumAmt->value(), 4200);
    // 5000 sold less 1200 prepaid and 3000 settled leaves 800.
    QCOMPARE(f->wneNoIpgumAmt->value(), 800);
    QCOMPARE(f->wneNoIpgumAmt->text(), QStringLiteral("800"));
    // overpaid: a negative amount not paid
    pay(db, "HA050MS", kDate, "101", "2", "110", "1000");
    // Cancel goes back to search mode, so the next click loads the day afresh with the added
    // payment.
    f->bbtCancel->click();
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Payments are now 4200 + 1000 = 5200 against sales of 5000. The difference keeps its sign and
    // is not cut off at 0.
    QCOMPARE(f->wneNoIpgumAmt->value(), -200);
}

void TestHbs020::emptyDay()
{
    TestRuntime rt;
    TestDb db;
    seedCodes(db);
    // Rows exist on the day before, so a query that ignored the date would fill the page here.
    seedFullDay(db, kOther, 1);
    std::unique_ptr<TfrmHBS020> f = openScreen();
    ScriptScope script;
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // A day without rows is still a successful search, unlike a failed load, which stays in search
    // mode.
    QVERIFY(!f->inSearchMode());
    for (RgNumLabel* n : {f->wneComeCount, f->wneComeTeamCount, f->wnePayTeamCount, f->wneNoPayTeamCount,
                          f->wneTotSaleAmt, f->wneTotIpgumAmt, f->wneNoIpgumAmt})
        QCOMPARE(n->value(), 0);
    for (RgGrid* g : gridsOf(*f)) {
        QCOMPARE(g->memModel()->rowCount(), 0);
        // An empty grid's footer reads "0", not blank.
        QCOMPARE(g->footerText(1), QStringLiteral("0"));
    }
}

void TestHbs020::failingQueryAfterAnotherDay_data()
{
    QTest::addColumn<int>("query");   // 0..7 the grids in their order, 8 the totals
    const char* names[] = {"charge", "domestic", "sex", "front sales", "post-pay sales", "outlet sales",
                           "prepayments", "settlement payments", "totals"};
    for (int i = 0; i < 9; ++i)
        QTest::newRow(names[i]) << i;
}

// The other day searched first, then this day with one query failing: the
// failing grid (or the totals) shows nothing, every other grid this day's
// rows, and not one row of the other day is left anywhere.
void TestHbs020::failingQueryAfterAnotherDay()
{
    QFETCH(int, query);
    TestRuntime rt;
    TestDb db;
    seedCodes(db);
    // Scales 1 and 3 make the days tell apart: the same item is 1000 on one and 3000 on the other,
    // so a leftover row cannot pass for a right one.
    seedFullDay(db, kDate, 1);
    seedFullDay(db, kOther, 3);
    std::unique_ptr<TfrmHBS020> f = openScreen();
    ScriptScope script;
    // this day as it loads without a fault
    f->bbtSearch->click();
    // The expected rows come from a faultless load of the same data, so the later comparison shows
    // just the effect of the broken query.
    QList<QStringList> expected;
    for (RgGrid* g : gridsOf(*f))
        expected << rowsOf(g);
    const qint64 sales = f->wneTotSaleAmt->value(), deposits = f->wneTotIpgumAmt->value();
    // Without sales the zero expected when the totals query fails would prove nothing.
    QVERIFY(sales > 0);
    // the other day
    f->bbtCancel->click();
    f->mdtWorkDate->setValue(kOther);
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Each grid must hold rows of the other day now, or there would be nothing for the next search
    // to clear.
    for (RgGrid* g : gridsOf(*f))
        QVERIFY2(!rowsOf(g).isEmpty(), qPrintable(g->objectName()));
    // this day again, one query failing
    SqlQuery* queries[] = {&f->qryCharge,      &f->qryDome,        &f->qrySex,
                           &f->qryFrontSale,   &f->qryHubulSale,   &f->qryUpjangSale,
                           &f->qryPrePayIpgum, &f->qryHubunIpgum,  &f->qryQuery};
    SqlQuery* broken = queries[query];
    // The original statement stays inside as a subquery with its parameters, and the unknown
    // column makes the database reject the whole. The change is confined to this form's query
    // object, and each data row opens a new form.
    broken->setSql("SELECT * FROM (" + broken->sql() + ") T WHERE NO_SUCH_COLUMN = 1");
    f->bbtCancel->click();
    f->mdtWorkDate->setValue(kDate);
    f->mdtWorkDate->setFocus();
    // Focus is moved to the button, so finding it on the date field afterwards shows that the
    // failed search put it there.
    f->bbtSearch->setFocus();
    script->expectInfo(TfrmHBS020::kLoadFailedMsg);
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // After a failed load the form is not treated as searched, so the date can be corrected or the
    // search repeated at once.
    QVERIFY(f->inSearchMode());
    QCOMPARE(QApplication::focusWidget(), f->mdtWorkDate);
    // Scale 1 has two visits. This count is expected whichever of the nine queries fails, the
    // totals included.
    QCOMPARE(f->wneComeCount->value(), 2);
    const QList<RgGrid*> grids = gridsOf(*f);
    // For query 8 no grid index is equal, so all eight grids must show their rows.
    for (int i = 0; i < grids.size(); ++i)
        QCOMPARE(rowsOf(grids[i]), i == query ? QStringList() : expected[i]);
    QCOMPARE(f->wneTotSaleAmt->value(), query == 8 ? 0 : sales);
    QCOMPARE(f->wneTotIpgumAmt->value(), query == 8 ? 0 : deposits);
    // Zero in both cases: the seeded day is fully paid, 1270 against 1270, and a failed totals
    // query leaves 0.
    QCOMPARE(f->wneNoIpgumAmt->value(), 0);
}

void TestHbs020::closingReport_data()
{
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("closedAfterSearch");
    QTest::newRow("closed day") << true << false;
    // The search sees an open day and the click a closed one, so the state must be read again when
    // printing.
    QTest::newRow("closed after the search") << true << true;
    QTest::newRow("open day") << false << false;
}

void TestHbs020::closingReport()
{
    QFETCH(bool, closed);
    QFETCH(bool, closedAfterSearch);
    TestRuntime rt;
    gEmpName = QStringLiteral("김하늘");
    TestDb db;
    seedCodes(db);
    seedFullDay(db, kDate, 1);
    // Kept as a lambda because the same row is written either before the form opens or between the
    // search and the print click.
    const auto closeDay = [&db] { db.insert("HC010MS", {{"SALE_DATE", kDate}, {"CLOSE_YN", "Y"}}); };
    if (closed && !closedAfterSearch)
        closeDay();
    db.insert("HC010MS", {{"SALE_DATE", kOther}, {"CLOSE_YN", "Y"}});   // not the day searched
    std::unique_ptr<TfrmHBS020> f = openScreen();
    ScriptScope script;
    f->bbtSearch->click();
    if (closedAfterSearch)
        closeDay();
    if (!closed)
        script->expectError(TfrmHBS020::kNotClosedMsg);
    f->sbtBillPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    if (!closed) {
        QVERIFY(topLevelsOf<TReportWindow>().isEmpty());
        // An open day ends here, since the remaining checks need a report window.
        return;
    }
    const QList<TReportWindow*> shown = topLevelsOf<TReportWindow>();
    QCOMPARE(shown.size(), 1);
    // The list holds the base type. The cast shows that the window opened is the closing report
    // itself.
    auto* w = qobject_cast<TfrmHBR020*>(shown.first());
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->parent(), nullptr);
    QCOMPARE(w->ReportParams, QStringLiteral("/rp [20250305] [김하늘]"));
    // This test writes no report server setting, so only the path at the end of the address is
    // checked.
    QVERIFY(w->Rdviewer401->address().endsWith(QStringLiteral("/REPORT/골프관리/프론트정산마감.mrd")));
    // a new window per click
    f->sbtBillPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The first window is still open, so a second click makes two and does not reuse the first.
    QCOMPARE(topLevelsOf<TReportWindow>().size(), 2);
}

// The demo: yesterday is closed and settled, today is open.
void TestHbs020::demoYesterdayAndToday()
{
    // Comes first, so the clock is already fixed when the demo data is built and the form opens.
    DemoDay demo;
    TestDb db;
    QSqlDatabase conn = db.dm().connection();
    resort_db::DemoOptions options;
    // The builder is given the same date as the fixed clock; otherwise its closed and open days
    // would not be the yesterday and today asked for below.
    options.today = DemoDay::today();
    QString error;
    QVERIFY2(resort_db::buildDemo(conn, options, &error), qPrintable(error));
    gEmpNo = resort_db::demo::kEmpNo;
    gEmpName = resort_db::demo::kEmpName;
    const QString yesterday = DemoDay::today().addDays(-1).toString("yyyyMMdd");
    const QString today = DemoDay::today().toString("yyyyMMdd");
    std::unique_ptr<TfrmHBS020> f = openScreen(yesterday);
    ScriptScope script;
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!f->inSearchMode());
    QVERIFY(f->wneComeCount->value() > 0);
    QCOMPARE(f->wneNoPayTeamCount->value(), 0);
    QVERIFY(f->wneTotSaleAmt->value() > 0);
    // The demo amounts are not fixed here, so the three totals are checked against each other.
    QCOMPARE(f->wneNoIpgumAmt->value(), f->wneTotSaleAmt->value() - f->wneTotIpgumAmt->value());
    for (RgGrid* g : gridsOf(*f))
        QVERIFY2(g->memModel()->rowCount() > 0, qPrintable(g->objectName()));
    f->sbtBillPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(topLevelsOf<TReportWindow>().size(), 1);
    QCOMPARE(topLevelsOf<TReportWindow>().first()->ReportParams, "/rp [" + yesterday + "] [김하늘]");
    // Called by hand to remove yesterday's report, so the last check sees only what today's click
    // opened. It runs again after the test, which does no harm.
    cleanup();
    // today is open: the box and no window
    f->bbtCancel->click();
    f->mdtWorkDate->setValue(today);
    f->bbtSearch->click();
    // An unpaid team is expected on the open day, in contrast to the 0 of yesterday.
    QVERIFY(f->wneNoPayTeamCount->value() > 0);
    script->expectError(TfrmHBS020::kNotClosedMsg);
    f->sbtBillPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(topLevelsOf<TReportWindow>().isEmpty());
}

// The class with Q_OBJECT is defined in this source and not in a header, so its moc output has to
// be included after it.
QTEST_MAIN(TestHbs020)
#include "tst_hbs020.moc"
