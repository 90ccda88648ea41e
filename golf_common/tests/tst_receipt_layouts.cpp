// Receipts and card slips as printed pages: the masking of card numbers and
// identities, the card slips, the cash-receipt slip.
#include "FormSupport.h"
#include "HAP032.h"
#include "HAR033.h"
#include "HAR110.h"
#include "Interaction.h"
#include "ReceiptMask.h"
#include "ResortDb.h"
#include "report/ReportOutput.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"

#include <QBuffer>
#include <QtTest>

#include <memory>

namespace {

const QString kDay = QStringLiteral("20260506");
const QString kKey = QStringLiteral("receipt-test-key");

// A small PNG, as the signature pad leaves it.
QByteArray signPicture()
{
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
    if (ReportElement* e = layout.report().findElement(QStringLiteral("qrlSup")); e && !copy.isNull())
        static_cast<ReportLabel*>(e)->setText(copy);
    ScriptScope script;
    interaction().print(layout.prepare(), PrintOptions{});
    [&] {
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(script->previews().size(), 0);
        QCOMPARE(script->prints().size(), 1);
        QCOMPARE(script->prints()[0].pageCount(), 1);
    }();
    return script->prints().isEmpty() || script->prints()[0].pageCount() == 0 ? Page() : script->prints()[0].page(0);
}

// Every printed text lies on the paper between the side margins.
void checkOnPaper(const Page& page)
{
    for (const PageItem& item : page.items()) {
        const QRectF box = item.kind == PageItem::Kind::Line ? QRectF(item.line.p1(), item.line.p2()).normalized() : item.rect;
        QVERIFY2(box.left() >= 4 - 0.01 && box.right() <= page.size().width() - 4 + 0.01, qPrintable(item.name));
        QVERIFY2(box.top() >= 0 && box.bottom() <= page.size().height() + 0.01, qPrintable(item.name));
    }
}

// A card slip filled as the payment frame and the fee settlement fill it.
template <class Slip>
void fillCardSlip(Slip& slip, const QString& cardNo)
{
    slip.label(QStringLiteral("qrlCEO")).setText(QStringLiteral("하늬 골프앤리조트 대표이사 : 박정우 / 사업자 123-45-67890"));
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
    db.insert("ZX010MS", {{"HEAD", "Z0017"}, {"DETAIL", "N"}, {"DETAIL_NAME", "사업자"}, {"ITEM2", "지출증빙"}, {"SORT_SEQ", "1"}});
    db.insert("ZX010MS", {{"HEAD", "Z0017"}, {"DETAIL", "Y"}, {"DETAIL_NAME", "개인"}, {"ITEM2", "소득공제"}, {"SORT_SEQ", "2"}});
    addCashReceipt(db, "1011", "1", "Y", "Y", "0100001234", "30000", "C100");
    addCashReceipt(db, "1011", "2", "Y", "Y", "9001011234567", "20000", "C101");
    addCashReceipt(db, "1011", "3", "N", "Y", "9001011234567", "-20000", "C102");
    addCashReceipt(db, "1011", "4", "Y", "N", "1234567890", "1100000", "C103");
    addCashReceipt(db, "1021", "1", "Y", "Y", "01099998888", "5000", "C200");
}

// The cash-receipt slip of bill 1011 as PrintCashReceipt fills it.
std::unique_ptr<TfrmHAP032> cashSlip(const QString& bill, const QString& paySeq)
{
    std::unique_ptr<TfrmHAP032> slip(createForm<TfrmHAP032>());
    slip->label(QStringLiteral("qrlComeDate")).setText(QStringLiteral("2026-05-06"));
    slip->label(QStringLiteral("qrlComeName")).setText(QStringLiteral("김하나"));
    slip->label(QStringLiteral("qrlComeCourse")).setText(QStringLiteral("IN"));
    slip->label(QStringLiteral("qrlComeTime")).setText(QStringLiteral("07:12"));
    slip->label(QStringLiteral("qrlLockerNo")).setText(bill.left(3));
    slip->label(QStringLiteral("qrlCEO")).setText(QStringLiteral("하늬 골프앤리조트"));
    slip->qryQuery.close();
    slip->qryQuery.setParam(QStringLiteral("ASALE_DATE"), kDay);
    slip->qryQuery.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("2001"));
    slip->qryQuery.setParam(QStringLiteral("APOS_NO"), QStringLiteral("01"));
    slip->qryQuery.setParam(QStringLiteral("ABILL_NO"), bill);
    slip->qryQuery.setParam(QStringLiteral("ASALE_YN"), QStringLiteral("Y"));
    slip->qryQuery.setParam(QStringLiteral("APAY_SEQ"), paySeq);
    return slip;
}

} // namespace

class TestReceiptLayouts : public QObject {
    Q_OBJECT

private slots:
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
};

void TestReceiptLayouts::cardNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("masked");
    QTest::newRow("16 digits") << "4579721234567890" << "457972******7890";
    QTest::newRow("dashes kept") << "4579-7212-3456-7890" << "4579-72**-****-7890";
    QTest::newRow("blanks kept") << "4579 7212 3456 7890" << "4579 72** **** 7890";
    QTest::newRow("15 digits") << "376012345678901" << "376012*****8901";
    QTest::newRow("11 digits: one hidden") << "01012345678" << "010123*5678";
    QTest::newRow("10 digits whole") << "0100001234" << "0100001234";
    QTest::newRow("short whole") << "1234" << "1234";
    QTest::newRow("masked twice") << "457972******7890" << "457972******7890";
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
    QTest::newRow("phone") << "0100001234" << "010000****";
    QTest::newRow("mobile, 11") << "01012345678" << "0101234****";
    QTest::newRow("resident number") << "9001011234567" << "9001011******";
    QTest::newRow("resident number with its dash") << "900101-1234567" << "900101-1******";
    QTest::newRow("business number") << "1234567890" << "123456****";
    QTest::newRow("cash-receipt card") << "1234567812345678" << "123456781234****";
    QTest::newRow("four characters") << "1234" << "****";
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
    QTest::newRow("approval") << false << "신용카드 승인전표";
    QTest::newRow("cancel") << true << "신용카드 취소전표";
}

void TestReceiptLayouts::cardSlips()
{
    QFETCH(bool, cancel);
    QFETCH(QString, title);
    std::unique_ptr<TfrmZZP010> slip(cancel ? static_cast<TfrmZZP010*>(createForm<TfrmHAR110>())
                                            : static_cast<TfrmZZP010*>(createForm<TfrmHAR033>()));
    if (cancel)
        fillCardSlip(static_cast<TfrmHAR110&>(*slip), QStringLiteral("4579721234567890"));
    else
        fillCardSlip(static_cast<TfrmHAR033&>(*slip), QStringLiteral("4579721234567890"));
    const Page page = printOnce(*slip, QStringLiteral("고객용"));
    QCOMPARE(page.size().width(), 80.0);
    checkOnPaper(page);
    QCOMPARE(page.textOf(QStringLiteral("qrlTitle")), title);
    QCOMPARE(page.textOf(QStringLiteral("qrlSup")), QStringLiteral("고객용"));
    QVERIFY(!page.contains(QStringLiteral("4579721234567890")));

    // header, customer line, title, copy label, then the body top to bottom
    const QStringList order = {"qrlCapCEO", "qrlCapCustomer", "qrlTitle", "qrlSup", "qrlCapItem", "qrlCapCardCompanyName",
                               "qrlCapCardNo", "qrlCapComeDate", "qrlCapHalbu", "qrlCapValidThru", "qrlCapCardJoinNo",
                               "qrlCapAgreeNo", "qrlCapAgreeAmt", "qrlCapSign"};
    double top = -1;
    for (const QString& name : order) {
        const PageItem* item = page.find(name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY2(item->rect.top() > top, qPrintable(name));
        top = item->rect.top();
    }
    const auto line = [&](const QString& caption) { return page.lineAt(page.find(caption)->rect.center().y()); };
    QCOMPARE(line("qrlCapCEO"), QStringLiteral("대표이사 : 하늬 골프앤리조트 대표이사 : 박정우 / 사업자 123-45-67890"));
    QCOMPARE(line("qrlCapCustomer"), QStringLiteral("고객정보 : OUT 07:12 352 홍길동"));
    QCOMPARE(line("qrlCapItem"), QStringLiteral("품      목 : 골프장 이용료"));
    QCOMPARE(line("qrlCapCardCompanyName"), QStringLiteral("카드종류 : 하늬카드"));
    QCOMPARE(line("qrlCapCardNo"), QStringLiteral("카드번호 : 457972******7890"));
    QCOMPARE(line("qrlCapComeDate"), QStringLiteral("승인일자 : 2026-05-06"));
    QCOMPARE(line("qrlCapHalbu"), QStringLiteral("할부기간 : 3"));
    QCOMPARE(line("qrlCapValidThru"), QStringLiteral("유효기간 : 2812"));
    QCOMPARE(line("qrlCapCardJoinNo"), QStringLiteral("가맹번호 : M1234567"));
    QCOMPARE(line("qrlCapAgreeNo"), QStringLiteral("승인번호 : 30012345"));
    QCOMPARE(line("qrlCapAgreeAmt"), QStringLiteral("승인금액 : 1,250,000 원 (VAT포함)"));
    QVERIFY(!page.find(QStringLiteral("qriSign")));   // no signature given
}

void TestReceiptLayouts::cardSlipMasksEveryCopy_data()
{
    QTest::addColumn<QString>("cardNo");
    QTest::addColumn<QString>("printed");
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
    slip->LoadSign(signPicture());
    Page page = printOnce(*slip, QStringLiteral("고객용"));
    const PageItem* sign = page.find(QStringLiteral("qriSign"));
    QVERIFY(sign && sign->kind == PageItem::Kind::Image);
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
    slip->label(QStringLiteral("qrlComeDate")).setText(QStringLiteral("20260506"));
    slip->label(QStringLiteral("qrlComeCourse")).setText(QStringLiteral(" "));
    slip->label(QStringLiteral("qrlCardNo")).setText(QStringLiteral("4579721234567890"));
    slip->label(QStringLiteral("qrlAgreeAmt")).setText(QStringLiteral("60,000"));
    const Page page = printOnce(*slip, QStringLiteral("고객용"));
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
    QTest::newRow("phone") << "1" << "현금 승인 영수증" << "소득공제" << "010000****" << "30,000" << "C100";
    QTest::newRow("resident number") << "2" << "현금 승인 영수증" << "소득공제" << "9001011******" << "20,000" << "C101";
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
    TestRuntime rt;
    TestDb db;
    fillCashReceipts(db);
    const auto slip = cashSlip(QStringLiteral("1011"), paySeq);
    const Page page = printOnce(*slip, QStringLiteral("고객용"));
    checkOnPaper(page);
    QCOMPARE(page.countOf(QStringLiteral("qrdMainTitle")), 1);
    QCOMPARE(page.textOf(QStringLiteral("qrdMainTitle")), title);
    const auto line = [&](const QString& caption) { return page.lineAt(page.find(caption)->rect.center().y()); };
    QCOMPARE(line("qrlCapIssueKind"), QStringLiteral("발 급 구 분 : ") + kind);
    QCOMPARE(line("qrlCapIdNo"), QStringLiteral("식 별 번 호 : ") + id);
    QCOMPARE(line("qrlCapAgreeAmt"), QStringLiteral("승 인 금 액 : ") + amount);
    QCOMPARE(line("qrlCapAgreeNo"), QStringLiteral("승 인 번 호 : ") + agreeNo);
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
    QVERIFY2(QDateTime::fromString(printed, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid(), qPrintable(printed));
}

void TestReceiptLayouts::cashReceiptTaxUrl_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("printed");
    QTest::newRow("set") << QByteArray("[CASHRECEIPT]\nTAX_URL=https://www.hometax.go.kr\n")
                         << "홈페이지 : https://www.hometax.go.kr";
    QTest::newRow("blanks around") << QByteArray("[CASHRECEIPT]\nTAX_URL=  www.hometax.go.kr  \n")
                                   << "홈페이지 : www.hometax.go.kr";
    QTest::newRow("empty") << QByteArray("[CASHRECEIPT]\nTAX_URL=\n") << "홈페이지 : ";
    QTest::newRow("no key") << QByteArray("[KSCAT]\nPORT=27016\n") << "홈페이지 : ";
    QTest::newRow("no file") << QByteArray() << "홈페이지 : ";
}

void TestReceiptLayouts::cashReceiptTaxUrl()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, printed);
    TestRuntime rt;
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
    QCOMPARE(page.countOf(QStringLiteral("qrdAgreeNo")), 1);
    QCOMPARE(page.textOf(QStringLiteral("qrdAgreeNo")), QStringLiteral("C200"));
    QCOMPARE(page.textOf(QStringLiteral("qrdIdNo")), QStringLiteral("0109999****"));
    // a pay sequence the bill lacks: the frame without a receipt
    slip = cashSlip(QStringLiteral("1021"), QStringLiteral("2"));
    page = printOnce(*slip, QStringLiteral("고객용"));
    QCOMPARE(page.countOf(QStringLiteral("qrdMainTitle")), 0);
    QCOMPARE(page.countOf(QStringLiteral("qrdIdNo")), 0);
}

QTEST_MAIN(TestReceiptLayouts)
#include "tst_receipt_layouts.moc"
