// Receipts and card slips as printed pages: the masking of card numbers and
// identities, the card slips, the cash-receipt slip, the prepaid and the
// settlement receipt, the team amounts.
#include "FormSupport.h"
#include "HAP020.h"
#include "HAP031.h"
#include "HAP032.h"
#include "HAP038.h"
#include "HAR032.h"
#include "HAR033.h"
#include "HAR110.h"
#include "Interaction.h"
#include "ReceiptMask.h"
#include "ResortDb.h"
#include "report/ReportOutput.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"

#include <QBuffer>
#include <QTest>

#include <memory>

namespace {

const QString kDay = QStringLiteral("20260506");
// Both protects the stored identities and is set as PROTECT_KEY. The two uses must agree, or the
// slip could not read the numbers back.
const QString kKey = QStringLiteral("receipt-test-key");

// A small PNG, as the signature pad leaves it.
QByteArray signPicture()
{
    // The size of 60 x 20 is checked again on the printed page, and the single black pixel keeps
    // the picture from being blank.
    QImage img(60, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixel(5, 5, qRgb(0, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// The layout printed once through the message hook, as its callers print
// it; its first page.
Page printOnce(TfrmZZP010& layout, const QString& copy = QString())
{
    // A null copy leaves the label alone, while an empty string would blank it. The settlement
    // receipt has no such label, so findElement() may give nothing.
    if (ReportElement* e = layout.report().findElement(QStringLiteral("qrlSup")); e && !copy.isNull())
        static_cast<ReportLabel*>(e)->setText(copy);
    // Must be in place before print() is called: the scope catches the output in its script, from
    // which the page is then read.
    ScriptScope script;
    interaction().print(layout.prepare(), PrintOptions{});
    // The check macros return without a value when they fail, which a function returning a Page
    // cannot do. The lambda gives them a void body, and a failure leaves only the lambda.
    [&] {
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(script->previews().size(), 0);
        QCOMPARE(script->prints().size(), 1);
        QCOMPARE(script->prints()[0].pageCount(), 1);
    }();
    // Since a failed check does not stop this function, the empty cases are caught again here and
    // give an empty Page instead of an index out of range.
    return script->prints().isEmpty() || script->prints()[0].pageCount() == 0 ? Page() : script->prints()[0].page(0);
}

// Every printed text lies on the paper between the side margins.
void checkOnPaper(const Page& page)
{
    for (const PageItem& item : page.items()) {
        // A line has end points and no rectangle of its own. It may be drawn right to left or
        // upwards, so its box is normalised before the edges are compared.
        const QRectF box = item.kind == PageItem::Kind::Line ? QRectF(item.line.p1(), item.line.p2()).normalized() : item.rect;
        // Margins are 4 on each side: on paper 80 wide everything must lie between 4 and 76. The
        // 0.01 allows for rounding of positions.
        QVERIFY2(box.left() >= 4 - 0.01 && box.right() <= page.size().width() - 4 + 0.01, qPrintable(item.name));
        QVERIFY2(box.top() >= 0 && box.bottom() <= page.size().height() + 0.01, qPrintable(item.name));
    }
}

// A card slip filled as the payment frame and the fee settlement fill it.
template <class Slip>
void fillCardSlip(Slip& slip, const QString& cardNo)
{
    // The labels take the values as the callers hand them over, the card number unmasked. Hiding
    // its digits is left to the layout, which is what the tests below check.
    slip.label(QStringLiteral("qrlCEO")).setText(QStringLiteral("박정우  (주)하늬 골프앤리조트 사업자 123-45-67890"));
    slip.label(QStringLiteral("qrlComeCourse")).setText(QStringLiteral("OUT"));
    slip.label(QStringLiteral("qrlComeTime")).setText(QStringLiteral("07:12"));
    slip.label(QStringLiteral("qrlLockerNo")).setText(QStringLiteral("352"));
    slip.label(QStringLiteral("qrlComeName")).setText(QStringLiteral("홍길동"));
    slip.label(QStringLiteral("qrlCardCompanyName")).setText(QStringLiteral("하늬카드"));
    slip.label(QStringLiteral("qrlCardNo")).setText(cardNo);
    slip.label(QStringLiteral("qrlComeDate")).setText(QStringLiteral("2026-05-06"));
    slip.label(QStringLiteral("qrlHalbu")).setText(QStringLiteral("3"));
    slip.label(QStringLiteral("qrlValidThru")).setText(QStringLiteral("2812"));
    slip.label(QStringLiteral("qrlCardJoinNo")).setText(QStringLiteral("M1234567"));
    slip.label(QStringLiteral("qrlAgreeNo")).setText(QStringLiteral("30012345"));
    slip.label(QStringLiteral("qrlAgreeAmt")).setText(QStringLiteral("1,250,000"));
}

// The identity is stored protected with kKey, so the slip has to read it back before masking.
// PAY_SEQ tells the receipts of one bill apart.
void addCashReceipt(TestDb& db, const QString& bill, const QString& paySeq, const QString& agreeYn,
                    const QString& individual, const QString& id, const QString& amount, const QString& agreeNo)
{
    db.insert("IA035MS", {{"SALE_DATE", kDay},
                          {"UPJANG_CODE", "2001"},
                          {"POS_NO", "01"},
                          {"BILL_NO", bill},
                          {"PAY_SEQ", paySeq},
                          {"SALE_YN", "Y"},
                          {"AGREE_YN", agreeYn},
                          {"INDIVIDUAL_YN", individual},
                          {"CARD_NO", resort_db::protectText(id, kKey)},
                          {"AGREE_AMT", amount},
                          {"AGREE_NO", agreeNo},
                          {"AGREE_DATE", kDay}});
}

void fillCashReceipts(TestDb& db)
{
    db.setSetting("PROTECT_KEY", kKey);
    // ITEM2 holds the text printed as kind of issue, looked up by the receipt's INDIVIDUAL_YN: "Y"
    // gives the income deduction, "N" the proof of expense.
    db.insert("ZX010MS", {{"HEAD", "Z0017"}, {"DETAIL", "N"}, {"DETAIL_NAME", "사업자"}, {"ITEM2", "지출증빙"}, {"SORT_SEQ", "1"}});
    db.insert("ZX010MS", {{"HEAD", "Z0017"}, {"DETAIL", "Y"}, {"DETAIL_NAME", "개인"}, {"ITEM2", "소득공제"}, {"SORT_SEQ", "2"}});
    // Four receipts of bill 1011: a phone number, a resident number, the cancellation of the
    // second with AGREE_YN "N" and a negative amount, and a business number. Bill 1021 repeats
    // PAY_SEQ 1, so a query that forgot the bill would find two.
    addCashReceipt(db, "1011", "1", "Y", "Y", "0100001234", "30000", "C100");
    addCashReceipt(db, "1011", "2", "Y", "Y", "9001011234567", "20000", "C101");
    addCashReceipt(db, "1011", "3", "N", "Y", "9001011234567", "-20000", "C102");
    addCashReceipt(db, "1011", "4", "Y", "N", "1234567890", "1100000", "C103");
    addCashReceipt(db, "1021", "1", "Y", "Y", "01099998888", "5000", "C200");
}

// The cash-receipt slip of bill 1011 as PrintCashReceipt fills it.
std::unique_ptr<TfrmHAP032> cashSlip(const QString& bill, const QString& paySeq)
{
    // The caller owns the form. Only labels and parameters are set here; printOnce() then prints
    // it.
    std::unique_ptr<TfrmHAP032> slip(createForm<TfrmHAP032>());
    slip->label(QStringLiteral("qrlComeDate")).setText(QStringLiteral("2026-05-06"));
    slip->label(QStringLiteral("qrlComeName")).setText(QStringLiteral("김하나"));
    slip->label(QStringLiteral("qrlComeCourse")).setText(QStringLiteral("IN"));
    slip->label(QStringLiteral("qrlComeTime")).setText(QStringLiteral("07:12"));
    // The first three characters of the bill are the locker: "1011" prints as locker 101, "1021"
    // as 102.
    slip->label(QStringLiteral("qrlLockerNo")).setText(bill.left(3));
    slip->label(QStringLiteral("qrlCEO")).setText(QStringLiteral("하늬 골프앤리조트"));
    // Closed before the parameters are set, so the slip reads its rows for this bill and sequence
    // and not for earlier values.
    slip->qryQuery.close();
    slip->qryQuery.setParam(QStringLiteral("ASALE_DATE"), kDay);
    slip->qryQuery.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("2001"));
    slip->qryQuery.setParam(QStringLiteral("APOS_NO"), QStringLiteral("01"));
    slip->qryQuery.setParam(QStringLiteral("ABILL_NO"), bill);
    slip->qryQuery.setParam(QStringLiteral("ASALE_YN"), QStringLiteral("Y"));
    slip->qryQuery.setParam(QStringLiteral("APAY_SEQ"), paySeq);
    return slip;
}

// --- Visits and their lines ---------------------------------------------------

void addVisit(TestDb& db, const QString& locker, const QString& seq, const QString& name, const QString& kind,
              const QString& course = QStringLiteral("OC"), const QString& time = QStringLiteral("0717"),
              const QString& date = kDay)
{
    db.insert("HA010MS", {{"SALE_DATE", date},
                          {"LOCKER_NO", locker},
                          {"LOCKER_SEQ", seq},
                          {"COME_COURSE", course},
                          {"COME_TIME", time},
                          {"COME_NAME", name},
                          {"CHARGE_GUBUN", kind}});
}

// Filled by position, so the order of the members matters. Taxes, sequence and date come last with
// defaults, which lets {"301", "1", "21", "20", "P", 500000} stand for a line without taxes on the
// first visit of kDay.
struct Line {
    QString locker, lineSeq, menu, item1, prepay;
    qint64 net = 0, vat = 0, excise = 0, edu = 0, village = 0, sports = 0;
    QString seq = QStringLiteral("1");
    QString date = kDay;
};

void addLine(TestDb& db, const Line& l)
{
    // The sale amount is net plus all five taxes. The first line of fillPrepayment() gives 100,000
    // + 10,000 + 12,000 + 3,600 + 3,600 + 3,000 = 132,200. Receipts that print net and taxes apart
    // must not use this sum as the net.
    const qint64 sale = l.net + l.vat + l.excise + l.edu + l.village + l.sports;
    db.insert("HA020MS", {{"SALE_DATE", l.date},
                          {"LOCKER_NO", l.locker},
                          {"LOCKER_SEQ", l.seq},
                          {"LINE_SEQ", l.lineSeq},
                          {"MENU_GUBUN", l.menu},
                          {"MENU_CODE", "2001" + l.menu + "0100"},
                          {"MENU_ITEM1", l.item1},
                          {"PREPAY_GUBUN", l.prepay},
                          {"SALE_AMT", QString::number(sale)},
                          {"NET_AMT", QString::number(l.net)},
                          {"VAT_AMT", QString::number(l.vat)},
                          {"EXCISE_AMT", QString::number(l.excise)},
                          {"EDU_AMT", QString::number(l.edu)},
                          {"VILLAGE_AMT", QString::number(l.village)},
                          {"SPORTS_AMT", QString::number(l.sports)}});
}

// An outlet's bill line posted to a visit.
void addOutletLine(TestDb& db, const QString& upjang, const QString& bill, const QString& locker, const QString& amount,
                   const QString& saleYn = QStringLiteral("Y"), const QString& date = kDay)
{
    db.insert("HA030MS", {{"SALE_DATE", date},
                          {"UPJANG_CODE", upjang},
                          {"POS_NO", "01"},
                          {"BILL_NO", bill},
                          {"SEQ_NO", "1"},
                          {"SALE_YN", saleYn},
                          {"SALE_AMT", amount},
                          {"DECI_LOCKER_NO", locker},
                          {"DECI_LOCKER_SEQ", "1"}});
}

// The table decides the kind of payment: the prepaid receipt's rows go to HA040MS, the settlement
// receipt's to HA050MS.
void addPayment(TestDb& db, const QString& table, const QString& locker, const QString& seq, const QString& paySeq,
                const QString& code, const QString& amount, const QString& date = kDay)
{
    db.insert(table, {{"SALE_DATE", date},
                      {"LOCKER_NO", locker},
                      {"LOCKER_SEQ", seq},
                      {"PAY_SEQ", paySeq},
                      {"PAY_CODE", code},
                      {"PAY_AMT", amount}});
}

void addCode(TestDb& db, const QString& head, const QString& detail, const QString& name)
{
    db.insert("ZX010MS", {{"HEAD", head}, {"DETAIL", detail}, {"DETAIL_NAME", name}});
}

// The receipts print these names and not the codes: charge kinds from B0003, line kinds from
// J0001, ways to pay from Z0016 and outlets from JA010MS. A code missing here would leave a
// printed line without its name.
void fillNames(TestDb& db)
{
    addCode(db, "B0003", "10", "비회원");
    addCode(db, "B0003", "20", "단체");
    addCode(db, "B0003", "30", "패키지");
    addCode(db, "J0001", "21", "그린피");
    addCode(db, "J0001", "22", "카트비");
    addCode(db, "J0001", "23", "대여료");
    addCode(db, "Z0016", "110", "현금");
    addCode(db, "Z0016", "120", "신용카드");
    db.insert("JA010MS", {{"UPJANG_CODE", "1901"}, {"UPJANG_NAME", "하늬호텔(골프)"}});
    db.insert("JA010MS", {{"UPJANG_CODE", "7901"}, {"UPJANG_NAME", "입장료"}});
    db.insert("JA010MS", {{"UPJANG_CODE", "2002"}, {"UPJANG_NAME", "골프라운지"}});
}

void addPrepaid(TestDb& db, const QString& locker, const QString& payNo, const QString& date = kDay)
{
    db.insert("HA060MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"PAY_NO", payNo}});
}

// Prepayment 7 of four visits paid by 201: two of kind "20", one "10", and
// 204 of kind "30" without a green-fee line; prepayment 8 (visit 301) and
// another day's prepayment 7 stay out.
void fillPrepayment(TestDb& db)
{
    // The names come first only for reading; each test prints after the whole filling is done.
    fillNames(db);
    addVisit(db, "201", "1", "강단체", "20");
    addVisit(db, "202", "1", "조단체", "20");
    addVisit(db, "203", "1", "최단체", "10");
    addVisit(db, "204", "1", "신단체", "30");
    addVisit(db, "301", "1", "다른팀", "20");
    addVisit(db, "201", "1", "어제팀", "20", "OC", "0717", "20260505");
    for (const char* locker : {"201", "202", "203", "204"})
        addPrepaid(db, locker, "7");
    addPrepaid(db, "301", "8");
    addPrepaid(db, "201", "7", "20260505");

    // Green-fee lines carry the taxes that the receipt lists one by one. Kind "20" sums to 100,000
    // + 90,001 = 190,001 net, an odd amount on purpose for the test: divided by two visits it has
    // to be rounded.
    addLine(db, {"201", "1", "21", "20", "P", 100000, 10000, 12000, 3600, 3600, 3000});
    addLine(db, {"202", "1", "21", "20", "P", 90001, 9000, 12000, 3600, 3600, 3000});
    addLine(db, {"203", "1", "21", "10", "P", 80000, 8000, 0, 0, 0, 3000});
    // Cart and rental print with their tax included: 18,182 + 1,818 = 20,000 per cart, 13,637 +
    // 1,363 = 15,000 for the rental. Their tax must not appear in the tax line as well.
    addLine(db, {"201", "2", "22", "20", "P", 18182, 1818});
    addLine(db, {"204", "1", "22", "30", "P", 18182, 1818});
    addLine(db, {"202", "2", "23", "20", "P", 13637, 1363});
    // Large round amounts for the visits that stay out, so a wrong join shows at once in the
    // totals.
    addLine(db, {"301", "1", "21", "20", "P", 500000});
    addLine(db, {"201", "1", "21", "20", "P", 700000, 0, 0, 0, 0, 0, "1", "20260505"});

    addOutletLine(db, "1901", "B1", "202", "25000");
    addOutletLine(db, "7901", "B2", "203", "8000");
    addOutletLine(db, "1901", "B3", "201", "99999", "N");   // voided
    addOutletLine(db, "2002", "B4", "201", "42000");         // the lounge is no entrance
    addOutletLine(db, "1901", "B5", "301", "11111");         // another prepayment
    addOutletLine(db, "1901", "B6", "201", "22222", "Y", "20260505");

    addPayment(db, "HA040MS", "201", "1", "1", "120", "500000");
    addPayment(db, "HA040MS", "201", "1", "2", "110", "153000");
    // Two cash rows of the paying visit, which the receipt must add up to one line of 154,000.
    addPayment(db, "HA040MS", "201", "1", "3", "110", "1000");
    addPayment(db, "HA040MS", "202", "1", "1", "110", "7777");   // not the paying visit
}

std::unique_ptr<TfrmHAP020> prepaidReceipt(const QString& payNo = QStringLiteral("7"))
{
    std::unique_ptr<TfrmHAP020> r(createForm<TfrmHAP020>());
    r->label(QStringLiteral("qrlComeDate")).setText(kDay);
    r->label(QStringLiteral("qrlComeName")).setText(QStringLiteral("강단체"));
    r->label(QStringLiteral("qrlComeCourse")).setText(QStringLiteral("OUT"));
    r->label(QStringLiteral("qrlComeTime")).setText(QStringLiteral("07:17"));
    r->label(QStringLiteral("qrlLockerNo")).setText(QStringLiteral("201"));
    r->label(QStringLiteral("qrlCEO")).setText(QStringLiteral("하늬 골프앤리조트"));
    // The paying visit and the payment number are separate parameters: the fees are gathered over
    // all visits with this PAY_NO, while the payments are those of the one visit named here.
    r->qryQuery.setParam(QStringLiteral("SALE_DATE"), kDay);
    r->qryQuery.setParam(QStringLiteral("LOCKER_NO"), QStringLiteral("201"));
    r->qryQuery.setParam(QStringLiteral("LOCKER_SEQ"), QStringLiteral("1"));
    r->qryQuery.setParam(QStringLiteral("PAY_NO"), payNo);
    return r;
}

// The printed detail lines, each its labels' texts joined by "|".
QStringList detailLines(const Page& page, const QStringList& labels)
{
    QStringList lines;
    // The first label sets the number of lines. Cells are matched by their place in the count, so
    // each label has to be printed once in every detail line, empty or not; otherwise the cells of
    // different lines would be mixed.
    for (int i = 0; i < page.countOf(labels.first()); ++i) {
        QStringList cells;
        for (const QString& l : labels)
            cells << page.textOf(l, i);
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

// Receipt lines of visit 101/1 and 102/1; locker 101 used again later the
// same day (101/2), and a line of another day.
void fillReceiptLines(TestDb& db)
{
    fillNames(db);
    // Writes to the table of finished receipt lines, where quantity and amount stand ready. Only
    // the date has a default.
    const auto line = [&](const QString& locker, const QString& seq, const QString& div, const QString& name,
                          const QString& qty, const QString& amount, const QString& date = kDay) {
        db.insert("HA101MS", {{"SALE_DATE", date},
                              {"LOCKER_NO_PLUS", locker},
                              {"LOCKER_SEQ", seq},
                              {"ITEM_DIV", div},
                              {"ITEM_GUBUN", name},
                              {"TOTAL_QTY", qty},
                              {"TOTAL_AMT", amount}});
    };
    // For the green fee the quantity is the number of players: 3 is printed as a line of its own
    // before the amount.
    line("101", "1", "1", "그린피", "3", "240000");
    line("101", "1", "2", "카트피", "0", "100000");
    // An amount of zero. The expected receipt has no rental line, so it must be dropped and not
    // printed as 0.
    line("101", "1", "3", "대여료", "0", "0");
    // The name ends in a blank, yet the expected text has just one blank before the colon, so the
    // name has to be trimmed.
    line("101", "1", "4", "골프라운지 ", "0", "58000");
    line("101", "1", "9", "골프용품점", "0", "35000");
    // Neither this line nor its negative amount appears on the expected receipt.
    line("101", "1", "A", "기타매출", "0", "-500");
    line("101", "2", "1", "그린피", "1", "90000");
    line("101", "1", "1", "그린피", "4", "320000", "20260505");
    // Two players but no green fee: both the head count and the green fee stay off the receipt.
    line("102", "1", "1", "그린피", "2", "0");
    line("102", "1", "2", "카트피", "0", "30000");
    // Card 63,333 and cash 369,667 + 1,000 = 370,667 make the 434,000 printed as paid. The lines
    // of the visit add up to another amount, so a receipt that took the paid sum from them would
    // fail.
    addPayment(db, "HA050MS", "101", "1", "1", "120", "63333");
    addPayment(db, "HA050MS", "101", "1", "2", "110", "369667");
    addPayment(db, "HA050MS", "101", "1", "3", "110", "1000");
    addPayment(db, "HA050MS", "101", "2", "1", "110", "90000");
    addPayment(db, "HA050MS", "101", "1", "1", "110", "320000", "20260505");
}

// Team OC 07:17 of four visits; 301 plays at 07:24.
void fillTeam(TestDb& db)
{
    addVisit(db, "201", "1", "강단체", "20");
    addVisit(db, "202", "1", "조단체", "20");
    addVisit(db, "203", "1", "최단체", "20");
    // Added last but printed first, as the rows are expected in the order of the locker numbers.
    // It has no lines at all and must still appear, with zeros.
    addVisit(db, "046", "1", "신단체", "20");
    addVisit(db, "301", "1", "다른팀", "20", "OC", "0724");
    // Visit 201 has 130,000 to pay for the green fee. Together with the 20,000 of outlet 1901 this
    // is the 150,000 expected in its entrance column.
    addLine(db, {"201", "1", "21", "20", "D", 130000});
    addLine(db, {"201", "2", "21", "20", "P", 50000});   // prepaid: not to pay
    addLine(db, {"201", "3", "22", "20", "D", 25000});
    addLine(db, {"201", "4", "23", "20", "D", 10000});
    addLine(db, {"202", "1", "21", "20", "P", 130000});
    addLine(db, {"202", "2", "22", "20", "D", 25000});
    // Visit 203 has a green fee still to pay, so here the 5,000 of outlet 7901 does count: 130,000
    // + 5,000 = 135,000. Visit 202 is the opposite case.
    addLine(db, {"203", "1", "21", "20", "D", 130000});
    addLine(db, {"301", "1", "21", "20", "D", 99999});
    addOutletLine(db, "1901", "B1", "201", "20000");
    // Outlets other than 1901 and 7901 go into their own column: 42,000 for visit 201 and the
    // 12,000 of outlet 2004 for visit 202.
    addOutletLine(db, "2002", "B2", "201", "42000");
    addOutletLine(db, "2003", "B3", "201", "9999", "N");   // voided
    addOutletLine(db, "7901", "B4", "202", "8000");        // no green fee to pay: no entrance
    addOutletLine(db, "2004", "B5", "202", "12000");
    addOutletLine(db, "7901", "B6", "203", "5000");
    addOutletLine(db, "2002", "B7", "301", "7000");
}

} // namespace

// The tests share no members. Each builds its own form and, where the layout reads rows, its own
// TestRuntime and TestDb, so they can be run singly or in another order.
class TestReceiptLayouts : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots, so every layout is laid out with the substituted fonts and
    // the measured positions rest on them.
    void initTestCase() { installFontSubstitutions(); }
    void cardNumbers_data();
    void cardNumbers();
    void cashReceiptIds_data();
    void cashReceiptIds();
    void listedIds_data();
    void listedIds();

    void cardSlips_data();
    void cardSlips();
    void cardSlipMasksEveryCopy_data();
    void cardSlipMasksEveryCopy();
    void cardSlipSignature();
    void cancelSlipWithBlankCustomer();

    void cashReceiptSlip_data();
    void cashReceiptSlip();
    void cashReceiptTaxUrl_data();
    void cashReceiptTaxUrl();
    void cashReceiptOfAnotherBill();

    void everySlipMasksTheCardNumber_data();
    void everySlipMasksTheCardNumber();
    void prepaidReceiptLines();
    void prepaidReceiptGreyLines();
    void prepaidReceiptPaperAndCard();
    void prepaidReceiptOfAnotherPrepayment();
    void prepaymentCardSlip();
    void settlementReceipt_data();
    void settlementReceipt();
    void teamAmounts();
};

void TestReceiptLayouts::cardNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("masked");
    // The first six and the last four digits stay and the ones between become stars, so a 16-digit
    // number loses six.
    QTest::newRow("16 digits") << "4579721234567890" << "457972******7890";
    // Only digits are counted, and separators keep their place. The sixth digit here falls inside
    // the second block, hence "72**".
    QTest::newRow("dashes kept") << "4579-7212-3456-7890" << "4579-72**-****-7890";
    QTest::newRow("blanks kept") << "4579 7212 3456 7890" << "4579 72** **** 7890";
    QTest::newRow("15 digits") << "376012345678901" << "376012*****8901";
    // Eleven digits less the ten that stay leave one to hide. With ten or fewer nothing lies
    // between the two ends and the number stays whole.
    QTest::newRow("11 digits: one hidden") << "01012345678" << "010123*5678";
    QTest::newRow("10 digits whole") << "0100001234" << "0100001234";
    QTest::newRow("short whole") << "1234" << "1234";
    // Stars do not count as digits, so ten digits are left and the text stays as it is. Masking an
    // already masked number is therefore harmless, which matters when a label is printed more than
    // once.
    QTest::newRow("masked twice") << "457972******7890" << "457972******7890";
    // Twelve digits are counted and the closing stars are not: 457972 and 3456 stay, and the two
    // digits between are hidden.
    QTest::newRow("twelve and stars from a terminal") << "457972123456****" << "457972**3456****";
    QTest::newRow("empty") << "" << "";
}

void TestReceiptLayouts::cardNumbers()
{
    QFETCH(QString, number);
    QFETCH(QString, masked);
    QCOMPARE(MaskCardNo(number), masked);
}

void TestReceiptLayouts::cashReceiptIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("masked");
    // The last four characters are hidden, whatever the length, except for the 13 digits of a
    // resident number.
    QTest::newRow("phone") << "0100001234" << "010000****";
    QTest::newRow("mobile, 11") << "01012345678" << "0101234****";
    // Here the last six are hidden, so the birth date and the one digit after it stay readable.
    // The dash in the next row does not change how many are hidden.
    QTest::newRow("resident number") << "9001011234567" << "9001011******";
    QTest::newRow("resident number with its dash") << "900101-1234567" << "900101-1******";
    QTest::newRow("business number") << "1234567890" << "123456****";
    QTest::newRow("cash-receipt card") << "1234567812345678" << "123456781234****";
    QTest::newRow("four characters") << "1234" << "****";
    // Padded to four stars, so the print does not show how short the entry was. An empty identity
    // stays empty.
    QTest::newRow("shorter") << "12" << "****";
    QTest::newRow("empty") << "" << "";
}

void TestReceiptLayouts::cashReceiptIds()
{
    QFETCH(QString, id);
    QFETCH(QString, masked);
    QCOMPARE(MaskCashReceiptId(id), masked);
}

void TestReceiptLayouts::listedIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("masked");
    // Lists treat the 13 digits like the cash-receipt slip does and everything else like a card
    // number. That is why a ten-digit phone number stays whole here but loses four digits on the
    // slip.
    QTest::newRow("resident number") << "9001011234567" << "9001011******";
    QTest::newRow("phone whole") << "0100001234" << "0100001234";
    QTest::newRow("mobile") << "01012345678" << "010123*5678";
    QTest::newRow("cash-receipt card") << "1234567812345678" << "123456******5678";
    QTest::newRow("empty") << "" << "";
}

void TestReceiptLayouts::listedIds()
{
    QFETCH(QString, id);
    QFETCH(QString, masked);
    QCOMPARE(MaskListedId(id), masked);
}

// --- Card slips --------------------------------------------------------------

void TestReceiptLayouts::cardSlips_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("title");
    // Both slips are expected to have the same body; the title is the only text that differs
    // between the rows.
    QTest::newRow("approval") << false << "신용카드 승인전표";
    QTest::newRow("cancel") << true << "신용카드 취소전표";
}

void TestReceiptLayouts::cardSlips()
{
    QFETCH(bool, cancel);
    QFETCH(QString, title);
    // The two forms are different types, so each is cast to the common base to give the ?: one
    // type. The cast back below is valid only because it follows the same flag.
    std::unique_ptr<TfrmZZP010> slip(cancel ? static_cast<TfrmZZP010*>(createForm<TfrmHAR110>())
                                            : static_cast<TfrmZZP010*>(createForm<TfrmHAR033>()));
    if (cancel)
        fillCardSlip(static_cast<TfrmHAR110&>(*slip), QStringLiteral("4579721234567890"));
    else
        fillCardSlip(static_cast<TfrmHAR033&>(*slip), QStringLiteral("4579721234567890"));
    // The label is set to the customer's copy before printing. The desk's copy is covered by
    // cardSlipMasksEveryCopy().
    const Page page = printOnce(*slip, QStringLiteral("고객용"));
    QCOMPARE(page.size().width(), 80.0);
    checkOnPaper(page);
    QCOMPARE(page.textOf(QStringLiteral("qrlTitle")), title);
    QCOMPARE(page.textOf(QStringLiteral("qrlSup")), QStringLiteral("고객용"));
    // Looks for the full number as a printed text, next to the later check that the line shows the
    // masked one.
    QVERIFY(!page.contains(QStringLiteral("4579721234567890")));

    // header, customer line, title, copy label, then the body top to bottom
    const QStringList order = {"qrlCapCEO", "qrlCapCustomer", "qrlTitle", "qrlSup", "qrlCapItem", "qrlCapCardCompanyName",
                               "qrlCapCardNo", "qrlCapComeDate", "qrlCapHalbu", "qrlCapValidThru", "qrlCapCardJoinNo",
                               "qrlCapAgreeNo", "qrlCapAgreeAmt", "qrlCapSign"};
    // Starts above the paper, so the first caption passes. Each caption must then lie strictly
    // lower than the one before, and two on the same height fail.
    double top = -1;
    for (const QString& name : order) {
        const PageItem* item = page.find(name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY2(item->rect.top() > top, qPrintable(name));
        top = item->rect.top();
    }
    // Finds the caption and reads all texts at the height of its middle, so caption, value and
    // unit are compared as one line. The caption has to be on the page, as the result of find() is
    // used unchecked.
    const auto line = [&](const QString& caption) { return page.lineAt(page.find(caption)->rect.center().y()); };
    QCOMPARE(line("qrlCapCEO"), QStringLiteral("대표이사 : 박정우  (주)하늬 골프앤리조트 사업자 123-45-67890"));
    QCOMPARE(line("qrlCapCustomer"), QStringLiteral("고객정보 : OUT 07:12 352 홍길동"));
    QCOMPARE(line("qrlCapItem"), QStringLiteral("품      목 : 골프장 이용료"));
    QCOMPARE(line("qrlCapCardCompanyName"), QStringLiteral("카드종류 : 하늬카드"));
    QCOMPARE(line("qrlCapCardNo"), QStringLiteral("카드번호 : 457972******7890"));
    QCOMPARE(line("qrlCapComeDate"), QStringLiteral("승인일자 : 2026-05-06"));
    QCOMPARE(line("qrlCapHalbu"), QStringLiteral("할부기간 : 3"));
    // The expiry is printed as it was given, without a slash and unmasked.
    QCOMPARE(line("qrlCapValidThru"), QStringLiteral("유효기간 : 2812"));
    QCOMPARE(line("qrlCapCardJoinNo"), QStringLiteral("가맹번호 : M1234567"));
    QCOMPARE(line("qrlCapAgreeNo"), QStringLiteral("승인번호 : 30012345"));
    // The caption, the amount and the text about the tax are separate labels of the layout or part
    // of it; only the amount was set by the test.
    QCOMPARE(line("qrlCapAgreeAmt"), QStringLiteral("승인금액 : 1,250,000 원 (VAT포함)"));
    QVERIFY(!page.find(QStringLiteral("qriSign")));   // no signature given
}

void TestReceiptLayouts::cardSlipMasksEveryCopy_data()
{
    QTest::addColumn<QString>("cardNo");
    QTest::addColumn<QString>("printed");
    // The same form is printed twice in this test. Masking for the first copy must not spoil the
    // second, whether or not the label keeps the masked text.
    QTest::newRow("as read") << "4579721234567890" << "457972******7890";
    QTest::newRow("with dashes") << "4579-7212-3456-7890" << "4579-72**-****-7890";
    QTest::newRow("twelve and stars, as slips used to print") << "457972123456****" << "457972**3456****";
    QTest::newRow("none") << "" << "";
}

void TestReceiptLayouts::cardSlipMasksEveryCopy()
{
    QFETCH(QString, cardNo);
    QFETCH(QString, printed);
    std::unique_ptr<TfrmHAR110> slip(createForm<TfrmHAR110>());
    fillCardSlip(*slip, cardNo);
    // the card-cancel dialog prints the desk's copy, then the customer's
    for (const QString& copy : {QStringLiteral("제출용"), QStringLiteral("고객용")}) {
        const Page page = printOnce(*slip, copy);
        QCOMPARE(page.textOf(QStringLiteral("qrlSup")), copy);
        QCOMPARE(page.textOf(QStringLiteral("qrlCardNo")), printed);
    }
}

void TestReceiptLayouts::cardSlipSignature()
{
    std::unique_ptr<TfrmHAR033> slip(createForm<TfrmHAR033>());
    fillCardSlip(*slip, QStringLiteral("4579721234567890"));
    // The picture is handed over as encoded bytes, the way signPicture() makes them.
    slip->LoadSign(signPicture());
    Page page = printOnce(*slip, QStringLiteral("고객용"));
    const PageItem* sign = page.find(QStringLiteral("qriSign"));
    QVERIFY(sign && sign->kind == PageItem::Kind::Image);
    // The printed image keeps its own pixels. Fitting it into the box is done through the item's
    // rectangle, which is checked next.
    QCOMPARE(sign->image.size(), QSize(60, 20));
    // beside its caption, inside its box
    QVERIFY(sign->rect.top() >= page.find(QStringLiteral("qrlCapSign"))->rect.top());
    QVERIFY(page.find(QStringLiteral("qrsSignBox"))->rect.contains(sign->rect));

    // the next approval has an empty stream: no picture, not the last one's
    slip->LoadSign(QByteArray());
    page = printOnce(*slip, QStringLiteral("고객용"));
    QVERIFY(!page.find(QStringLiteral("qriSign")));
    // a stream that is no picture prints none either
    slip->LoadSign(QByteArray("not a picture"));
    page = printOnce(*slip, QStringLiteral("고객용"));
    QVERIFY(!page.find(QStringLiteral("qriSign")));
}

void TestReceiptLayouts::cancelSlipWithBlankCustomer()
{
    // the payment frame's customer copy: no visit fields, the customer line one blank
    std::unique_ptr<TfrmHAR110> slip(createForm<TfrmHAR110>());
    // The date is set without dashes and expected that way: the layout prints what it is given and
    // does not format.
    slip->label(QStringLiteral("qrlComeDate")).setText(QStringLiteral("20260506"));
    slip->label(QStringLiteral("qrlComeCourse")).setText(QStringLiteral(" "));
    slip->label(QStringLiteral("qrlCardNo")).setText(QStringLiteral("4579721234567890"));
    slip->label(QStringLiteral("qrlAgreeAmt")).setText(QStringLiteral("60,000"));
    const Page page = printOnce(*slip, QStringLiteral("고객용"));
    // Trimmed, because the blank set above may stand at the end of the line. What matters is that
    // no name, time or locker from another slip follows the caption.
    QCOMPARE(page.lineAt(page.find(QStringLiteral("qrlCapCustomer"))->rect.center().y()).trimmed(),
             QStringLiteral("고객정보 :"));
    QCOMPARE(page.textOf(QStringLiteral("qrlCardNo")), QStringLiteral("457972******7890"));
    QCOMPARE(page.textOf(QStringLiteral("qrlComeDate")), QStringLiteral("20260506"));
}

// --- Cash-receipt slip --------------------------------------------------------

void TestReceiptLayouts::cashReceiptSlip_data()
{
    QTest::addColumn<QString>("paySeq");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("agreeNo");
    // Title, kind and mask each follow from the stored row: AGREE_YN gives the title,
    // INDIVIDUAL_YN the kind, and the length of the identity the number of stars.
    QTest::newRow("phone") << "1" << "현금 승인 영수증" << "소득공제" << "010000****" << "30,000" << "C100";
    QTest::newRow("resident number") << "2" << "현금 승인 영수증" << "소득공제" << "9001011******" << "20,000" << "C101";
    // AGREE_YN "N" turns the title into the cancellation, and the amount keeps its minus sign.
    QTest::newRow("cancellation") << "3" << "현금 승인 취소 영수증" << "소득공제" << "9001011******" << "-20,000" << "C102";
    QTest::newRow("business number") << "4" << "현금 승인 영수증" << "지출증빙" << "123456****" << "1,100,000" << "C103";
}

void TestReceiptLayouts::cashReceiptSlip()
{
    QFETCH(QString, paySeq);
    QFETCH(QString, title);
    QFETCH(QString, kind);
    QFETCH(QString, id);
    QFETCH(QString, amount);
    QFETCH(QString, agreeNo);
    // Declared before the database in each test, so it is there first and goes last.
    TestRuntime rt;
    TestDb db;
    fillCashReceipts(db);
    const auto slip = cashSlip(QStringLiteral("1011"), paySeq);
    const Page page = printOnce(*slip, QStringLiteral("고객용"));
    checkOnPaper(page);
    // Exactly one title means exactly one receipt was found, although bill 1011 has four rows and
    // another bill has the same sequence.
    QCOMPARE(page.countOf(QStringLiteral("qrdMainTitle")), 1);
    QCOMPARE(page.textOf(QStringLiteral("qrdMainTitle")), title);
    const auto line = [&](const QString& caption) { return page.lineAt(page.find(caption)->rect.center().y()); };
    QCOMPARE(line("qrlCapIssueKind"), QStringLiteral("발 급 구 분 : ") + kind);
    QCOMPARE(line("qrlCapIdNo"), QStringLiteral("식 별 번 호 : ") + id);
    QCOMPARE(line("qrlCapAgreeAmt"), QStringLiteral("승 인 금 액 : ") + amount);
    QCOMPARE(line("qrlCapAgreeNo"), QStringLiteral("승 인 번 호 : ") + agreeNo);
    // The texts are joined with a bar, so digits of two neighbouring labels cannot run together
    // into a false match. All three numbers are tried in every row, which also catches an identity
    // taken from another receipt.
    for (const char* raw : {"0100001234", "9001011234567", "1234567890"})
        QVERIFY2(!page.texts().join(QLatin1Char('|')).contains(QLatin1String(raw)), raw);

    // visit block and copy label above, the fixed lines and the remark below
    QCOMPARE(line("qrlCapComeDate"), QStringLiteral("일      자 : 2026-05-06 고객용"));
    QCOMPARE(line("qrlCapComeName"), QStringLiteral("성      명 : 김하나 락카번호 : 101"));
    QCOMPARE(line("qrlCapComeCourse"), QStringLiteral("코      스 : IN 티업시간 : 07:12"));
    QVERIFY(page.contains(QStringLiteral("현금영수증 관련 국세청 문의안내")));
    QVERIFY(page.contains(QStringLiteral("전화번호 : 126")));
    QCOMPARE(line("qrlCapCEO"), QStringLiteral("대표이사 : 하늬 골프앤리조트"));
    QVERIFY(page.find(QStringLiteral("qrlTaxUrl"))->rect.top() > page.find(QStringLiteral("qrdAgreeNo"))->rect.top());
    // the current date and time
    const QString printed = page.textOf(QStringLiteral("qrlPrintTime"));
    // The time itself changes with each run, so only its form is checked: a text in any other
    // format gives an invalid date and fails.
    QVERIFY2(QDateTime::fromString(printed, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid(), qPrintable(printed));
}

void TestReceiptLayouts::cashReceiptTaxUrl_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("printed");
    // The address comes from golf.ini and is printed behind a fixed caption. Blanks around it are
    // dropped, as the next row shows.
    QTest::newRow("set") << QByteArray("[CASHRECEIPT]\nTAX_URL=https://www.hometax.go.kr\n")
                         << "홈페이지 : https://www.hometax.go.kr";
    QTest::newRow("blanks around") << QByteArray("[CASHRECEIPT]\nTAX_URL=  www.hometax.go.kr  \n")
                                   << "홈페이지 : www.hometax.go.kr";
    // An empty value, a missing key and a missing file must look the same on paper: the caption
    // stays and nothing follows it.
    QTest::newRow("empty") << QByteArray("[CASHRECEIPT]\nTAX_URL=\n") << "홈페이지 : ";
    QTest::newRow("no key") << QByteArray("[KSCAT]\nPORT=27016\n") << "홈페이지 : ";
    // A null array, unlike one with an empty value in it, tells the test to write no file at all.
    QTest::newRow("no file") << QByteArray() << "홈페이지 : ";
}

void TestReceiptLayouts::cashReceiptTaxUrl()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, printed);
    TestRuntime rt;
    // Written before the form is created, so the setting can be read at whatever point the layout
    // asks for it.
    if (!ini.isNull())
        rt.writeFile(QStringLiteral("golf.ini"), ini);
    TestDb db;
    fillCashReceipts(db);
    const auto slip = cashSlip(QStringLiteral("1011"), QStringLiteral("1"));
    QCOMPARE(printOnce(*slip, QStringLiteral("고객용")).textOf(QStringLiteral("qrlTaxUrl")), printed);
}

void TestReceiptLayouts::cashReceiptOfAnotherBill()
{
    TestRuntime rt;
    TestDb db;
    fillCashReceipts(db);
    // the pay sequence is counted per bill: bill 1021's first receipt is its own
    auto slip = cashSlip(QStringLiteral("1021"), QStringLiteral("1"));
    Page page = printOnce(*slip, QStringLiteral("고객용"));
    // Bill 1011 also has a receipt with sequence 1. A count of 2, or C100 in the next check, would
    // mean the bill is ignored.
    QCOMPARE(page.countOf(QStringLiteral("qrdAgreeNo")), 1);
    QCOMPARE(page.textOf(QStringLiteral("qrdAgreeNo")), QStringLiteral("C200"));
    // Eleven digits, so only the last four are hidden and seven stay.
    QCOMPARE(page.textOf(QStringLiteral("qrdIdNo")), QStringLiteral("0109999****"));
    // a pay sequence the bill lacks: the frame without a receipt
    slip = cashSlip(QStringLiteral("1021"), QStringLiteral("2"));
    page = printOnce(*slip, QStringLiteral("고객용"));
    // printOnce() has already required one page, so a missing receipt gives a page without the
    // detail and not an empty print.
    QCOMPARE(page.countOf(QStringLiteral("qrdMainTitle")), 0);
    QCOMPARE(page.countOf(QStringLiteral("qrdIdNo")), 0);
}

// --- Every slip with a card -----------------------------------------------------

void TestReceiptLayouts::everySlipMasksTheCardNumber_data()
{
    QTest::addColumn<QString>("layout");
    // The row's name is also the value by which the test picks the form. A layout added here needs
    // its own branch there, as an unmatched name ends in the last one.
    for (const char* layout : {"TfrmHAP020", "TfrmHAP031", "TfrmHAR033", "TfrmHAR110"})
        QTest::newRow(layout) << layout;
}

void TestReceiptLayouts::everySlipMasksTheCardNumber()
{
    QFETCH(QString, layout);
    TestRuntime rt;
    TestDb db;   // the prepaid receipt reads its (here empty) lines
    // Held by the common base so that one body serves the four forms. The prepaid receipt comes as
    // a pointer to its own type and is released into this one.
    std::unique_ptr<TfrmZZP010> slip;
    if (layout == QLatin1String("TfrmHAP020"))
        slip.reset(prepaidReceipt().release());
    else if (layout == QLatin1String("TfrmHAP031"))
        slip.reset(createForm<TfrmHAP031>());
    else if (layout == QLatin1String("TfrmHAR033"))
        slip.reset(createForm<TfrmHAR033>());
    else
        slip.reset(createForm<TfrmHAR110>());
    // Set by its label name, which all four layouts share. No other label is filled, so the
    // masking cannot depend on them.
    slip->label(QStringLiteral("qrlCardNo")).setText(QStringLiteral("4579721234567890"));
    for (const QString& copy : {QStringLiteral("제출용"), QStringLiteral("고객용")}) {
        const Page page = printOnce(*slip, copy);
        QCOMPARE(page.textOf(QStringLiteral("qrlCardNo")), QStringLiteral("457972******7890"));
        // Looks for the last ten digits only, so a number printed in part would be noticed too.
        // The masked form ends in 7890 and does not contain them.
        QVERIFY(!page.texts().join(QLatin1Char('|')).contains(QLatin1String("1234567890")));
        checkOnPaper(page);
    }
}

// --- Prepaid receipt ------------------------------------------------------------

void TestReceiptLayouts::prepaidReceiptLines()
{
    TestRuntime rt;
    TestDb db;
    fillPrepayment(db);
    const auto receipt = prepaidReceipt();
    const Page page = printOnce(*receipt, QStringLiteral("제출용"));
    // The four labels are the columns name, count, unit price and amount. Lines without count and
    // price are expected as "name|||amount".
    const QStringList lines = detailLines(
        page, {"qrdChargeGubunName", "qrdChargeGubunCount", "qrdNetAmt", "qrdTotNetAmt"});
    // The first block adds up to 80,000 + 190,001 + 0 + 24,000 + 7,200 + 7,200 + 9,000 + 27,000 =
    // 344,401. The second is 40,000 + 15,000 + 25,000 + 8,000 = 88,000, and both make 432,401. The
    // paid amount is a sum of its own, 500,000 + 153,000 + 1,000, and need not equal that total.
    const QStringList expected = {
        // charge kinds: visits, green fee per line, green fees
        "비회원|1|80,000|80,000",
        "단체|2|95,001|190,001",   // 190,001 / 2 rounded
        "패키지|1|0|0",            // no green-fee line: no division
        "특소세|||24,000",
        "농특세|||7,200",
        "교육세|||7,200",
        "체육진흥기금|||9,000",
        "부가세|||27,000",
        "이용료계|||344,401",
        "카트비|||40,000",
        "대여료|||15,000",
        "하늬호텔(골프)|||25,000",
        "입장료|||8,000",
        "기타이용료계|||88,000",
        "총합계|||432,401",
        "결제금액|||654,000",
        "현금|||154,000",
        "신용카드|||500,000",
    };
    // Compared as a whole list, so the order counts as well: charge kinds, taxes, subtotal, other
    // fees, subtotal, total, then what was paid.
    QCOMPARE(lines, expected);
    QCOMPARE(page.textOf(QStringLiteral("qrlColName")), QStringLiteral("항목"));
    QCOMPARE(page.lineAt(page.find(QStringLiteral("qrlColName"))->rect.center().y()), QStringLiteral("항목 수량 단가 금액"));
}

void TestReceiptLayouts::prepaidReceiptGreyLines()
{
    TestRuntime rt;
    TestDb db;
    fillPrepayment(db);
    const auto receipt = prepaidReceipt();
    const Page page = printOnce(*receipt);
    // the lines under a grey fill
    QStringList grey;
    // Each grey box is matched with the names whose middle lies inside it. The width asked for is
    // the paper's 80 less the two margins of 4, that is 72.
    for (int i = 0; i < page.countOf(QStringLiteral("qrsLineFill")); ++i) {
        const PageItem* fill = page.find(QStringLiteral("qrsLineFill"), i);
        QCOMPARE(fill->brush.color(), QColor(0xAF, 0xAF, 0xAF));
        QCOMPARE(fill->brush.style(), Qt::SolidPattern);
        for (int n = 0; n < page.countOf(QStringLiteral("qrdChargeGubunName")); ++n) {
            const PageItem* name = page.find(QStringLiteral("qrdChargeGubunName"), n);
            if (fill->rect.contains(name->rect.center()))
                grey << name->text;
        }
        // across the paper, under the texts
        QCOMPARE(fill->rect.width(), 72.0);
    }
    // The list holds the subtotals, the total and the amount paid. A box under any other line, or
    // one box that covers two lines, would add a name and fail.
    QCOMPARE(grey, (QStringList{"이용료계", "기타이용료계", "총합계", "결제금액"}));
    // painted before the texts of its line
    int fillIndex = -1, textIndex = -1;
    // The order of the items is taken as the order of painting. The first fill belongs to the
    // first subtotal, and its text must come later or the grey would cover it.
    for (int i = 0; i < page.items().size(); ++i) {
        if (page.items()[i].name == QLatin1String("qrsLineFill") && fillIndex < 0)
            fillIndex = i;
        if (page.items()[i].text == QStringLiteral("이용료계"))
            textIndex = i;
    }
    QVERIFY2(fillIndex >= 0 && fillIndex < textIndex, qPrintable(QStringLiteral("%1 %2").arg(fillIndex).arg(textIndex)));
}

void TestReceiptLayouts::prepaidReceiptPaperAndCard()
{
    TestRuntime rt;
    TestDb db;
    fillPrepayment(db);
    // One receipt is used for both prints: first without card values, then with them. The first
    // print must leave the form fit to be filled and printed again.
    auto receipt = prepaidReceipt();
    // without approvals: empty card block, no picture
    Page page = printOnce(*receipt, QStringLiteral("제출용"));
    // The width is fixed to the roll. The height follows the content, which the distance to the
    // signature box checks below.
    QCOMPARE(page.size().width(), 80.0);
    checkOnPaper(page);
    QCOMPARE(page.textOf(QStringLiteral("qrlSup")), QStringLiteral("제출용"));
    QVERIFY(!page.find(QStringLiteral("qriSign")));
    QCOMPARE(page.textOf(QStringLiteral("qrlCardNo")), QString());
    // the paper ends under the signature box, whatever the number of lines
    const double boxBottom = page.find(QStringLiteral("qrsSignBox"))->rect.bottom();
    // A range and not a number: more than 3 leaves room under the box, less than 10 shows that no
    // fixed length of paper is left over.
    QVERIFY2(page.size().height() - boxBottom > 3 && page.size().height() - boxBottom < 10,
             qPrintable(QString::number(page.size().height() - boxBottom)));
    // The last detail line is found by its count less one, so the check holds however many lines
    // are printed.
    const PageItem* lastLine = page.find(QStringLiteral("qrdTotNetAmt"), page.countOf(QStringLiteral("qrdTotNetAmt")) - 1);
    QVERIFY(lastLine->rect.bottom() < page.find(QStringLiteral("qrlCapCardCompanyName"))->rect.top());

    // the first card of the bill
    receipt->label(QStringLiteral("qrlCardCompanyName")).setText(QStringLiteral("하늬카드"));
    receipt->label(QStringLiteral("qrlCardNo")).setText(QStringLiteral("9410123412341234"));
    receipt->label(QStringLiteral("qrlAgreeNo")).setText(QStringLiteral("30012345"));
    receipt->LoadSign(signPicture());
    // Besides the card, the signature is there now, so the same block is seen both empty and
    // filled.
    page = printOnce(*receipt, QStringLiteral("고객용"));
    QCOMPARE(page.lineAt(page.find(QStringLiteral("qrlCapCardNo"))->rect.center().y()),
             QStringLiteral("카드번호: 941012******1234"));
    QVERIFY(page.find(QStringLiteral("qriSign")));
    QCOMPARE(page.lineAt(page.find(QStringLiteral("qrlCapComeName"))->rect.center().y()),
             QStringLiteral("성      명 : 강단체 락카번호 : 201"));
}

void TestReceiptLayouts::prepaidReceiptOfAnotherPrepayment()
{
    TestRuntime rt;
    TestDb db;
    fillPrepayment(db);
    // prepayment 8 (visit 301) paid by nobody: its own lines, nothing of 7
    const auto receipt = prepaidReceipt(QStringLiteral("8"));
    // Replaces the 201 set by the helper. The payment number alone would give the right fees, but
    // the payments are looked up by visit.
    receipt->qryQuery.setParam(QStringLiteral("LOCKER_NO"), QStringLiteral("301"));
    const Page page = printOnce(*receipt);
    const QStringList lines = detailLines(page, {"qrdChargeGubunName", "qrdChargeGubunCount", "qrdNetAmt", "qrdTotNetAmt"});
    // Taxes are printed even when they are 0, while the cart and rental lines, which this
    // prepayment lacks, are left out. The total is 500,000 + 11,111 = 511,111, and with no payment
    // the list ends at 0.
    QCOMPARE(lines, (QStringList{"단체|1|500,000|500,000", "특소세|||0", "농특세|||0", "교육세|||0", "체육진흥기금|||0",
                                 "부가세|||0", "이용료계|||500,000", "하늬호텔(골프)|||11,111", "기타이용료계|||11,111",
                                 "총합계|||511,111", "결제금액|||0"}));
}

// --- Prepayment card slip --------------------------------------------------------

void TestReceiptLayouts::prepaymentCardSlip()
{
    std::unique_ptr<TfrmHAP031> slip(createForm<TfrmHAP031>());
    fillCardSlip(*slip, QStringLiteral("4579721234567890"));
    // The values set from here on replace those of fillCardSlip(). The course is left as it was,
    // so the slip prints OUT with the new time.
    slip->label(QStringLiteral("qrlComeDate")).setText(kDay);
    slip->label(QStringLiteral("qrlComeName")).setText(QStringLiteral("강단체"));
    slip->label(QStringLiteral("qrlComeTime")).setText(QStringLiteral("07:17"));
    slip->label(QStringLiteral("qrlLockerNo")).setText(QStringLiteral("201"));
    slip->label(QStringLiteral("qrlHalbu")).setText(QStringLiteral("0"));
    // Given without separators and expected the same way below: like the date, the amount is not
    // formatted by this layout.
    slip->label(QStringLiteral("qrlAgreeAmt")).setText(QStringLiteral("200000"));
    const Page page = printOnce(*slip, QStringLiteral("제출용"));
    checkOnPaper(page);
    const auto line = [&](const QString& caption) { return page.lineAt(page.find(caption)->rect.center().y()); };
    QCOMPARE(line("qrlCapComeDate"), QStringLiteral("일      자 : 20260506 제출용"));
    QCOMPARE(line("qrlCapComeName"), QStringLiteral("성      명 : 강단체 락카번호 : 201"));
    QCOMPARE(line("qrlCapComeCourse"), QStringLiteral("코      스 : OUT 티업시간 : 07:17"));
    // Only the card number is changed on its way to the paper.
    QCOMPARE(line("qrlCapCardNo"), QStringLiteral("카드번호: 457972******7890"));
    QCOMPARE(line("qrlCapHalbu"), QStringLiteral("할부개월: 0"));
    QCOMPARE(line("qrlCapAgreeAmt"), QStringLiteral("승인금액: 200000"));
    QCOMPARE(line("qrlCapCEO"), QStringLiteral("대표이사 : 박정우  (주)하늬 골프앤리조트 사업자 123-45-67890"));
    // the card block above the remark line, the signature last
    QVERIFY(page.find(QStringLiteral("qrlCapAgreeAmt"))->rect.bottom() <= page.find(QStringLiteral("qrlCapCEO"))->rect.top());
    // Edges may touch but not overlap: the lower edge of one block is at most the upper edge of
    // the next.
    QVERIFY(page.find(QStringLiteral("qrlCEO"))->rect.bottom() <= page.find(QStringLiteral("qrlCapSign"))->rect.top());
    QVERIFY(!page.find(QStringLiteral("qriSign")));
}

// --- Settlement receipt ------------------------------------------------------------

void TestReceiptLayouts::settlementReceipt_data()
{
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QStringList>("lines");
    // The paid amount is expected after the item lines and before the ways it was paid, cash
    // before card although the card row was stored first.
    QTest::newRow("paid visit") << "101" << "1"
                                << QStringList{"인       원 :|3명",    "그  린  피 :|240,000원", "카  트  피 :|100,000원",
                                               "골프라운지 :|58,000원", "골프용품점 :|35,000원", "결제금액 :|434,000원",
                                               "현금 :|370,667원",      "신용카드 :|63,333원"};
    // The second visit at locker 101 on the same day. It must not pick up lines or payments of the
    // first, so the sequence has to be part of both look-ups.
    QTest::newRow("locker used again") << "101" << "2"
                                       << QStringList{"인       원 :|1명", "그  린  피 :|90,000원", "결제금액 :|90,000원",
                                                      "현금 :|90,000원"};
    // Without payments the paid line still appears, with 0, and no way to pay follows it.
    QTest::newRow("no green fee, no payment") << "102" << "1"
                                              << QStringList{"카  트  피 :|30,000원", "결제금액 :|0원"};
    // The visit has no rows at all. The receipt still prints, with the paid line alone.
    QTest::newRow("no lines") << "103" << "1" << QStringList{"결제금액 :|0원"};
}

void TestReceiptLayouts::settlementReceipt()
{
    QFETCH(QString, locker);
    QFETCH(QString, seq);
    QFETCH(QStringList, lines);
    TestRuntime rt;
    TestDb db;
    fillReceiptLines(db);
    std::unique_ptr<TfrmHAR032> r(createForm<TfrmHAR032>());
    r->label(QStringLiteral("qrlCEO")).setText(QStringLiteral("하늬 골프앤리조트"));
    r->label(QStringLiteral("qrlComeDate")).setText(QStringLiteral("2026-05-06"));
    r->label(QStringLiteral("qrlComeCourse")).setText(QStringLiteral("IN"));
    r->label(QStringLiteral("qrlComeName")).setText(QStringLiteral("김민준"));
    r->label(QStringLiteral("qrlComeTime")).setText(QStringLiteral("07:03"));
    r->label(QStringLiteral("qrlLockerNo")).setText(locker);
    r->qryQuery.setParam(QStringLiteral("SALE_DATE"), kDay);
    r->qryQuery.setParam(QStringLiteral("LOCKER_NO"), locker);
    r->qryQuery.setParam(QStringLiteral("LOCKER_SEQ"), seq);
    // Called without a copy text, as this receipt has no label for it.
    const Page page = printOnce(*r);
    // Checked first, because the paper's height is later measured at the line numbered by the size
    // of this list.
    QCOMPARE(detailLines(page, {"qrdItemName", "qrdSaleAmt"}), lines);
    checkOnPaper(page);
    // no copy label on this one
    QVERIFY(!r->report().findElement(QStringLiteral("qrlSup")));
    QCOMPARE(page.textOf(QStringLiteral("qrlTitle")), QStringLiteral("영    수    증"));
    const auto line = [&](const QString& caption) { return page.lineAt(page.find(caption)->rect.center().y()); };
    QCOMPARE(line("qrlCapCEO"), QStringLiteral("대표이사 : 하늬 골프앤리조트"));
    const QStringList header = {line("qrlCapComeDate"), line("qrlCapComeCourse"), line("qrlCapComeName"),
                                line("qrlCapComeTime"), line("qrlCapLockerNo")};
    QCOMPARE(header, (QStringList{"일      자 : 2026-05-06", "코      스 : IN", "성      명 : 김민준", "티업시간 : 07:03",
                                  "락카번호 : " + locker}));
    // the paper grows with the lines
    const double last = page.find(QStringLiteral("qrdSaleAmt"), int(lines.size()) - 1)->rect.bottom();
    // The gap below the last line stays under 15 for eight lines as for one, so the height must
    // follow the number of lines.
    QVERIFY(page.size().height() > last && page.size().height() - last < 15);
}

// --- Team amounts ----------------------------------------------------------------------

void TestReceiptLayouts::teamAmounts()
{
    TestRuntime rt;
    TestDb db;
    fillTeam(db);
    std::unique_ptr<TfrmHAP038> r(createForm<TfrmHAP038>());
    r->label(QStringLiteral("qrlCondition")).setText(QStringLiteral("영업일자 : 2026-05-06 수요일"));
    r->qryQuery.setParam(QStringLiteral("sale_date"), kDay);
    // Names a single visit, yet the report is expected to list its whole team: the four visits
    // with the same course and time. Visit 301 at 07:24 stays out.
    r->qryQuery.setParam(QStringLiteral("Locker_No"), QStringLiteral("202"));
    r->qryQuery.setParam(QStringLiteral("locker_seq"), QStringLiteral("1"));
    // The sums are put in by the caller and not worked out by the layout. They match the four
    // rows, for example 150,000 + 0 + 135,000 = 285,000 for the entrance and 227,000 + 37,000 +
    // 135,000 = 399,000 in all.
    const QStringList sums = {"285,000", "50,000", "10,000", "54,000", "399,000"};
    for (int i = 0; i < 5; ++i)
        r->label(QStringLiteral("qrlSum") + QString::number(i + 1)).setText(sums[i]);
    ScriptScope script;
    // Goes to the preview and not to the printer, so printOnce() is of no use here and the page is
    // read from the script's previews.
    interaction().preview(r->prepare());
    QCOMPARE(script->previews().size(), 1);
    QCOMPARE(script->previews()[0].pageCount(), 1);
    const Page page = script->previews()[0].page(0);
    // An A4 sheet in millimetres, unlike the 80 wide roll of the slips.
    QCOMPARE(page.size(), QSizeF(210, 297));
    QCOMPARE(page.textOf(QStringLiteral("qrlTitle")), QStringLiteral("팀 정산금액내역"));
    QCOMPARE(page.textOf(QStringLiteral("qrlPageTotal")), QStringLiteral("1"));
    // The second argument picks the n-th item of that name, which is how one helper reads both the
    // single captions and each row of the table.
    const auto line = [&](const QString& name, int n = 0) { return page.lineAt(page.find(name, n)->rect.center().y()); };
    QCOMPARE(line("qrlCondition"), QStringLiteral("영업일자 : 2026-05-06 수요일"));
    QCOMPARE(line("qrhLOCKER_NO"), QStringLiteral("락카번호 내장객명 그린피 카트료 대여료 그늘집 합계금액"));
    QStringList rows;
    for (int i = 0; i < page.countOf(QStringLiteral("qrdLOCKER_NO")); ++i)
        rows << line("qrdLOCKER_NO", i);
    QCOMPARE(rows, (QStringList{"046 신단체 0 0 0 0 0",
                                "201 강단체 150,000 25,000 10,000 42,000 227,000",   // 1901 into the entrance
                                "202 조단체 0 25,000 0 12,000 37,000",               // no green fee: no 7901
                                "203 최단체 135,000 0 0 0 135,000"}));
    QCOMPARE(line("qrlSumTitle"), QStringLiteral("합      계 285,000 50,000 10,000 54,000 399,000"));
    // the sums under the last line, each under its column
    QVERIFY(page.find(QStringLiteral("qrlSumTitle"))->rect.top() >= page.find(QStringLiteral("qrdLOCKER_NO"), 3)->rect.bottom());
    for (int i = 1; i <= 5; ++i) {
        const QString column = QStringList{"D_ENTR_FEE", "D_CART_FEE", "D_RENT_FEE", "D_HUBL_FEE", "PAY_TOT_AMT"}[i - 1];
        // Right edges are compared because the amounts are set flush right: equal edges put the
        // digits of a sum under those of its column. The order of the names must follow the order
        // of the sums above.
        QCOMPARE(page.find(QStringLiteral("qrlSum") + QString::number(i))->rect.right(),
                 page.find(QStringLiteral("qrd") + column)->rect.right());
    }
}

// Laying out pages needs fonts and images, so this program starts a GUI application, unlike a test
// that only reads the database.
QTEST_MAIN(TestReceiptLayouts)
#include "tst_receipt_layouts.moc"
