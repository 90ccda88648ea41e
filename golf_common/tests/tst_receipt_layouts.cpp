// Receipts and card slips: the masking of card numbers and identities.
#include "ReceiptMask.h"

#include <QtTest>

class TestReceiptLayouts : public QObject {
    Q_OBJECT

private slots:
    void cardNumbers_data();
    void cardNumbers();
    void cashReceiptIds_data();
    void cashReceiptIds();
    void listedIds_data();
    void listedIds();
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

QTEST_MAIN(TestReceiptLayouts)
#include "tst_receipt_layouts.moc"
