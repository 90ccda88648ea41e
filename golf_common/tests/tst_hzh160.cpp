// Post-pay details: the sales lines of the outlet bills posted to a
// settlement unit (team, pay-locker group, event group) through the outlets'
// own posting, the payments of the bill under the cursor, the footers, the
// print, and the opener.
#include "FormSupport.h"
#include "HZH160.h"
#include "HZP160.h"
#include "OutsideWriters.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

const QString kDay = QStringLiteral("20081002");
// Given to visits 101/2 and 201/1 only, which makes these two the event group of unit "C".
const QString kEvent = QStringLiteral("4100000007");

// Filled by position in braces, so the order of the members matters. Trailing members may be left
// out: a visit is then unpaid, in no event, and pays for itself.
struct Visit {
    QString locker, seq, course, time, jibul, jibulSeq, event, payYn = QStringLiteral("N");
};

// An empty pay locker falls back to the visit's own locker and sequence. 102 with "101", "2" is
// charged to visit 101/2, while 103 without them is charged to itself.
void addVisit(TestDb& db, const Visit& v)
{
    db.insert("HA010MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", v.locker}, {"LOCKER_SEQ", v.seq},
                          {"COME_COURSE", v.course}, {"COME_TIME", v.time}, {"COME_SEQ", "1"},
                          {"COME_NAME", v.locker + QStringLiteral("번")}, {"EVENT_NO", v.event},
                          {"JIBUL_LOCKER_NO", v.jibul.isEmpty() ? v.locker : v.jibul},
                          {"JIBUL_LOCKER_SEQ", v.jibulSeq.isEmpty() ? v.seq : v.jibulSeq}, {"PAY_YN", v.payYn}});
}

// The bill is posted to a locker number without a visit sequence, so which visit gets it depends
// on the visits in the table at that moment. That makes the order of the calls in fill important.
void post(TestDb& db, const char* outlet, const char* bill, const char* locker, const QList<resort_db::OutletLine>& lines)
{
    QSqlDatabase c = db.dm().connection();
    resort_db::postOutletBill(c, kDay, QString::fromLatin1(outlet), QStringLiteral("01"), QString::fromLatin1(bill),
                              lines, QString::fromLatin1(locker), kDay + QStringLiteral("093000"));
}

// The day:
//   IN 0630  101/1, settled earlier, a hotel bill of its own
//   IN 0700  101/2 (the given visit, in the event): a lounge bill with a voided line, a hotel
//            bill, a "1901" bill; 102 (paid for by 101/2): a shop bill (kept under 6006/11), a
//            hotel bill; 103: a "7901" bill, a lounge bill voided whole
//   IN 0707  098 (paid for by 101/2): a shade-house bill; 105: a shade-house bill
//   OUT 0714 201 (in the event): a lounge bill
void fill(TestDb& db)
{
    // Only the first entry names std::pair; the entries after it take their type from it. The same
    // pattern is used for the tuples below.
    for (auto [code, name] : {std::pair{"2002", "골프라운지"}, {"2003", "그늘집1T"}, {"2006", "골프샵"},
                              {"1901", "하늬호텔(골프)"}, {"7901", "입장료"}, {"1001", "하늬호텔"}})
        db.insert("JA010MS", {{"UPJANG_CODE", code}, {"UPJANG_NAME", QString::fromUtf8(name)}});
    // Maps an outlet and its POS to the codes its sales are kept under. They are the same except
    // for the shop, where 2006/01 becomes 6006/11, so its lines show POS 11 and code 6006.
    for (auto [outlet, pos, multi, multiPos] : {std::tuple{"2002", "01", "2002", "01"}, {"2003", "01", "2003", "01"},
                                               {"2006", "01", "6006", "11"}, {"1901", "01", "1901", "01"},
                                               {"7901", "01", "7901", "01"}, {"1001", "01", "1001", "01"}})
        db.insert("JA020MS", {{"UPJANG_CODE", outlet}, {"POS_NO", pos}, {"MULTI_UPJANG_CODE", multi},
                              {"MULTI_POS_NO", multiPos}});
    for (auto [outlet, code, name] : {std::tuple{"2002", "2002100001", "아메리카노"}, {"2002", "2002100003", "해장국"},
                                     {"2006", "2006100002", "골프장갑"}, {"2003", "2003100001", "막걸리"},
                                     {"1001", "1001100001", "룸서비스"}, {"1901", "1901100001", "골프텔 조식"}})
        db.insert("JB010MS", {{"UPJANG_CODE", outlet}, {"MENU_CODE", code}, {"MENU_NAME", QString::fromUtf8(name)}});
    // Names for the two pay codes used here, 180 for post-pay and 110 for cash. The payment list
    // shows these names and not the codes.
    db.insert("ZX010MS", {{"HEAD", "Z0016"}, {"DETAIL", "180"}, {"DETAIL_NAME", "후불"}});
    db.insert("ZX010MS", {{"HEAD", "Z0016"}, {"DETAIL", "110"}, {"DETAIL_NAME", "현금"}});

    // The first visit of locker 101 gets its hotel bill and is marked paid before the second visit
    // exists. The bills posted to "101" later then belong to 101/2, and the 11000 of H0001 must
    // appear in no expected list.
    addVisit(db, {"101", "1", "IC", "0630"});
    post(db, "1001", "H0001", "101", {{"1001100001", 11000}});
    db.exec("UPDATE HA010MS SET PAY_YN = 'Y' WHERE LOCKER_NO = '101' AND LOCKER_SEQ = 1");

    addVisit(db, {"101", "2", "IC", "0700", "", "", kEvent});
    // 102 and 098 are both paid for by 101/2 but start at different times. Only 102 is in the 0700
    // team, so the team and the pay-locker group give different lists.
    addVisit(db, {"102", "1", "IC", "0700", "101", "2"});
    addVisit(db, {"103", "1", "IC", "0700"});
    addVisit(db, {"098", "1", "IC", "0707", "101", "2"});
    addVisit(db, {"105", "1", "IC", "0707"});
    addVisit(db, {"201", "1", "OC", "0714", "", "", kEvent});

    // After the menu code come unit price, quantity, discount rate, discount amount, voided and
    // caddie use. Here 2 x 15000 = 30000 stands, and the 7000 line is voided.
    post(db, "2002", "L0001", "101", {{"2002100003", 15000, 2}, {"2002100001", 7000, 1, 0, 0, true}});
    post(db, "1001", "H0002", "101", {{"1001100001", 20000}});
    post(db, "1901", "E0001", "101", {{"1901100001", 20000}});
    post(db, "2006", "G0001", "102", {{"2006100002", 25000, 1, 10, 2500, false, true}});
    post(db, "1001", "H0003", "102", {{"1001100001", 5000}});
    post(db, "7901", "V0001", "103", {{"1901100001", 3000}});
    // The only line is voided, so the whole bill has to stay out of the team's list, whereas the
    // voided line of L0001 is still shown beside a valid one.
    post(db, "2002", "L0002", "103", {{"2002100001", 7000, 1, 0, 0, true}});
    post(db, "2003", "S0001", "098", {{"2003100001", 8000}});
    // 105 pays for itself and is neither in the 0700 team nor in the event, so this bill must
    // appear in none of the lists.
    post(db, "2003", "S0002", "105", {{"2003100001", 8000, 3}});
    post(db, "2002", "L0003", "201", {{"2002100001", 7000, 2}});
    // a second way the lounge bill was paid
    db.insert("IA020MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", "2002"}, {"POS_NO", "01"}, {"BILL_NO", "L0001"},
                          {"LINE_SEQ", "2"}, {"PAY_CODE", "110"}, {"SALE_AMT", "1000"}});
    // Takes 1000 back from post-pay to balance the 1000 in cash. The bill still totals 30000, now
    // as 29000 post-pay and 1000 cash, which needs a sum per pay code to come out right.
    db.insert("IA020MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", "2002"}, {"POS_NO", "01"}, {"BILL_NO", "L0001"},
                          {"LINE_SEQ", "3"}, {"PAY_CODE", "180"}, {"SALE_AMT", "-1000"}});
}

// The four fields must be set before showActive, as the form reads its lists when it is first
// shown. The default visit is 101/2. The caller owns the returned form, and the tests hold it in a
// unique_ptr.
TfrmHZH160* openDetails(const QString& unit, const QString& locker = QStringLiteral("101"),
                        const QString& seq = QStringLiteral("2"))
{
    TfrmHZH160* d = createForm<TfrmHZH160>();
    d->PayUnit = unit;
    d->SaleDate = kDay;
    d->LockerNo = locker;
    d->LockerSeq = seq;
    showActive(d);
    return d;
}

// Each sales row as "locker|outlet|pos|bill|seq|flag|menu|unit|qty|rate|dc|amount|caddie|code".
QStringList saleRows(TfrmHZH160& d)
{
    // Joining the raw model cells into one string per row lets a test compare content and row
    // order in a single check. Empty cells show as nothing between two bars.
    QStringList out;
    const MemGridModel* m = d.rgrSale->memModel();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->rowCells(r).join(QLatin1Char('|'));
    return out;
}

QStringList payRows(TfrmHZH160& d)
{
    QStringList out;
    const MemGridModel* m = d.rgrIpgum->memModel();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->rowCells(r).join(QLatin1Char('|'));
    return out;
}

// The expected rows shared by several tests. The amount is unit price times quantity, here 15000 x
// 2 = 30000.
const QString kLoungeSoup = QStringLiteral("101|골프라운지|01|L0001|1|Y|해장국|15000|2|0|0|30000||2002");
// The flag "N" marks the voided line. It keeps its own amount of 7000 in the list, so the totals
// have to leave it out by the flag.
const QString kLoungeVoided = QStringLiteral("101|골프라운지|01|L0001|2|N|아메리카노|7000|1|0|0|7000||2002");
// In the team list a front-posted bill is one line with a fixed text and blank unit price,
// quantity and discount. The other two units list the same bill by its menu line, 룸서비스.
const QString kHotelOfGiven = QStringLiteral("101|하늬호텔|01|H0002|1|Y|락카후불|||||20000||1001");
// 25000 less 10 percent, that is 2500, gives 22500.
const QString kShop = QStringLiteral("102|골프샵|11|G0001|1|Y|골프장갑|25000|1|10|2500|22500|캐디이용|6006");

}  // namespace

// fill posts one fixed day of bills, openDetails shows the form for a unit, and saleRows and
// payRows read its two grids back. Each test has its own TestRuntime and TestDb, so tables dropped
// or rows deleted in one do not reach the next.
class TestHzh160 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void unitLines_data();
    void unitLines();
    void footersLeaveVoidedLinesOut();
    void paymentsFollowTheCurrentRow();
    void nothingCharged();
    void failedPaymentsReadShowNoBox();
    void printsTheListWithItsTotal();
    void failedPrintShowsTheErrorBox();
    void openerShowsTheUnit();
};

// One row per pay unit, all for visit 101/2 on the same day, so only the rule that picks the
// visits changes between them. The order of the lines is part of what is expected.
void TestHzh160::unitLines_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("rows");
    // the golf outlets "1901" and "7901" and a bill voided whole never show
    QTest::newRow("team: outlets, then the given visit's own front-posted bills")
        << "A" << QStringList{kLoungeSoup, kLoungeVoided, kShop, kHotelOfGiven};
    // Ordered by locker and then by outlet code. Hotel bills of others count here, so H0003 of 102
    // is included, and 098 is in the list although it plays at another time.
    QTest::newRow("pay-locker group: every outlet's lines of the visits it pays for")
        << "B"
        << QStringList{QStringLiteral("098|그늘집1T|01|S0001|1|Y|막걸리|8000|1|0|0|8000||2003"),
                       QStringLiteral("101|하늬호텔|01|H0002|1|Y|룸서비스|20000|1|0|0|20000||1001"), kLoungeSoup,
                       kLoungeVoided, QStringLiteral("102|하늬호텔|01|H0003|1|Y|룸서비스|5000|1|0|0|5000||1001"), kShop};
    // 201 joins through the event number in spite of its other course and time. 102 is left out,
    // because being paid for by 101/2 does not put it in the event.
    QTest::newRow("event group")
        << "C"
        << QStringList{QStringLiteral("101|하늬호텔|01|H0002|1|Y|룸서비스|20000|1|0|0|20000||1001"), kLoungeSoup,
                       kLoungeVoided, QStringLiteral("201|골프라운지|01|L0003|1|Y|아메리카노|7000|2|0|0|14000||2002")};
    QTest::newRow("another unit shows nothing") << "D" << QStringList{};
}

void TestHzh160::unitLines()
{
    QFETCH(QString, unit);
    QFETCH(QStringList, rows);
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    std::unique_ptr<TfrmHZH160> d(openDetails(unit));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(d->windowTitle(), QStringLiteral("업장후불 상세내역"));
    QCOMPARE(saleRows(*d), rows);
    // The form opens with the focus in the sales list, whose current row decides which payments
    // are shown.
    QCOMPARE(QApplication::focusWidget(), d->rgrSale);
}

void TestHzh160::footersLeaveVoidedLinesOut()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    std::unique_ptr<TfrmHZH160> d(openDetails("A"));
    QCOMPARE(d->rgrSale->footerText(TfrmHZH160::colLockerNo), QStringLiteral("SUM"));
    // 30000 + 22500 + 20000 = 72500. With the voided line it would be 79500.
    QCOMPARE(d->rgrSale->footerText(TfrmHZH160::colSaleAmt), QStringLiteral("72,500"));
    QCOMPARE(d->rgrSale->footerText(TfrmHZH160::colDcAmt), QStringLiteral("2,500"));
    QCOMPARE(d->rgrSale->footerText(TfrmHZH160::colSaleQty), QStringLiteral("3"));
    // A plain sum of the unit prices, 15000 + 25000, not multiplied by quantity.
    QCOMPARE(d->rgrSale->footerText(TfrmHZH160::colUnitAmt), QStringLiteral("40,000"));
    // The total offered to code must agree with the text in the footer.
    QCOMPARE(d->saleAmtTotal(), 72500);
}

void TestHzh160::paymentsFollowTheCurrentRow()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    // No row is selected by the test here, so the payments checked next belong to the first row,
    // which is current on opening.
    std::unique_ptr<TfrmHZH160> d(openDetails("A"));
    // the lounge bill: summed by pay code
    QCOMPARE(payRows(*d), (QStringList{"현금|1000", "후불|29000"}));
    QCOMPARE(d->rgrIpgum->footerText(0), QStringLiteral("SUM"));
    QCOMPARE(d->rgrIpgum->footerText(1), QStringLiteral("30,000"));
    // the shop's bill is paid under the sales system's codes
    d->rgrSale->setCurrentRow(2);
    // The row shows POS 11 and outlet 6006, the codes the sale is kept under, and the payment must
    // still be found for it.
    QCOMPARE(payRows(*d), QStringList{"후불|22500"});
    d->rgrSale->setCurrentRow(3);
    QCOMPARE(payRows(*d), QStringList{"후불|20000"});
    // a bill not paid at the outlet
    db.exec("DELETE FROM IA020MS WHERE BILL_NO = 'L0001'");
    // Coming back from another row makes the list be read again. The payments are gone from the
    // table by now, so rows left over from an earlier read would show here.
    d->rgrSale->setCurrentRow(0);
    QCOMPARE(payRows(*d), QStringList{});
    QCOMPARE(d->rgrIpgum->footerText(1), QStringLiteral("0"));
}

void TestHzh160::nothingCharged()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    // A visit on its own course and time with no bills, no event and no other payer. 102 and 098
    // have bills and no event either, so unit "C" must not treat visits without an event as one
    // group.
    addVisit(db, {"150", "1", "OC", "0721"});
    for (const char* unit : {"A", "B", "C"}) {
        std::unique_ptr<TfrmHZH160> d(openDetails(QString::fromLatin1(unit), "150", "1"));
        QCOMPARE(d->rgrSale->memModel()->rowCount(), 0);
        // With no sales row there is no current bill, so the payment grid must stay empty and its
        // footer must read "0" and not be blank.
        QCOMPARE(d->rgrIpgum->memModel()->rowCount(), 0);
        QCOMPARE(d->rgrSale->footerText(TfrmHZH160::colSaleAmt), QStringLiteral("0"));
        QCOMPARE(d->rgrIpgum->footerText(1), QStringLiteral("0"));
    }
}

void TestHzh160::failedPaymentsReadShowNoBox()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    // Dropped after the bills are posted and before the form opens, so the sales can be read but
    // the payments cannot.
    db.exec("DROP TABLE IA020MS");
    ScriptScope script;
    std::unique_ptr<TfrmHZH160> d(openDetails("A"));
    // Changing the row asks for the payments a second time, so the quiet failure is checked on a
    // row change as well as on opening.
    d->rgrSale->setCurrentRow(2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The sales list must remain complete when only the payments fail.
    QCOMPARE(saleRows(*d).size(), 4);
    QCOMPARE(d->rgrIpgum->memModel()->rowCount(), 0);
}

void TestHzh160::printsTheListWithItsTotal()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    std::unique_ptr<TfrmHZH160> d(openDetails("A"));
    ScriptScope script;
    d->bbtPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 1);   // straight to the printer
    QVERIFY(script->previews().isEmpty());
    // Rows on the page are counted from 0 in the order of the grid: soup, voided line, shop, hotel
    // bill.
    const Page& page = script->prints()[0].page(0);
    QVERIFY(page.contains(QStringLiteral("업장후불 상세내역")));
    // The voided line is printed as well, while the total further down, 72,500, leaves it out just
    // as the footer does.
    QCOMPARE(page.countOf("qrdSALE_AMT"), 4);
    QCOMPARE(page.textOf("qrdMENU_NAME", 3), QStringLiteral("락카후불"));
    QCOMPARE(page.textOf("qrdSALE_AMT", 2), QStringLiteral("22,500"));
    QCOMPARE(page.textOf("qrdCADY_MENU_YN", 2), QStringLiteral("캐디이용"));
    // whole numbers "#,###": a zero prints as nothing
    QCOMPARE(page.textOf("qrdDC_AMT", 0), QString());
    QCOMPARE(page.textOf("qrdDC_RATE", 2), QStringLiteral("10"));
    // The unit price of the hotel bill is blank in the list and has to print blank too.
    QCOMPARE(page.textOf("qrdUNIT_AMT", 3), QString());
    QCOMPARE(page.textOf("qrlSaleAmtTot"), QStringLiteral("72,500"));
    QVERIFY(page.contains(QStringLiteral("합계:")));
}

void TestHzh160::failedPrintShowsTheErrorBox()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    std::unique_ptr<TfrmHZH160> d(openDetails("A"));
    // The form has already loaded its list at this point, so only the reading done for the print
    // can fail.
    db.exec("DROP TABLE JA020MS");
    ScriptScope script;
    // Error boxes are allowed and not expected by text, so the number of boxes is checked
    // separately below. A failed print must show exactly one.
    script->allow("error");
    d->bbtPrint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->texts("error").size(), 1);
    QVERIFY(script->prints().isEmpty());
    QVERIFY(d->isVisible());
}

void TestHzh160::openerShowsTheUnit()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    QStringList shown;
    // The opener creates the form itself, so the test can reach it only through this handler.
    // Copies are stored in shown, because the form is not used after the handler returns.
    script->onDialog("frmHZH160", [&](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH160&>(dlg);
        d.show();   // it reads its lists when first shown
        // Unit, day, locker and sequence joined into one string: "A" + "20081002" + "101" + "2".
        // Two arguments passed on in the wrong order would change it.
        shown << d.PayUnit + d.SaleDate + d.LockerNo + d.LockerSeq;
        shown << saleRows(d);
        return QDialog::Accepted;
    });
    ShowPostPayDetails("A", kDay, "101", "2");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The rows equal those of the team case in unitLines, so the opener leads to the same list as
    // setting the fields by hand.
    QCOMPARE(shown, (QStringList{"A200810021012", kLoungeSoup, kLoungeVoided, kShop, kHotelOfGiven}));
}

QTEST_MAIN(TestHzh160)
#include "tst_hzh160.moc"
