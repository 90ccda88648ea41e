// The room, voucher and signature routines of a card payment on a fresh
// database: what they read, what they give when nothing or something
// unreadable comes back, and the signature row written on its own.
#include "PaymentLookups.h"

#include "support/TestDb.h"

#include "DataModule.h"
#include "Errors.h"
#include "Runtime.h"
#include "rg/RgCodeCombo.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

namespace {

const QString kDay = QStringLiteral("20260506");
// The exact texts the routines hand to the cashier. The tests compare them in full, so a changed
// wording has to be changed here too.
const QString kNotInHouse = QStringLiteral("선택하신 객실은 재실중이 아닙니다");
const QString kNoTransfer =
    QStringLiteral("선택하신 객실은 재실중이나 이체설정이 되어있지 않습니다. 객실프론트에 문의하십시요");
// Bytes a text column would spoil: zeros, high bytes.
const QByteArray kPicture = QByteArray("BM") + QByteArray(3, '\0') + QByteArray("\xff\x80\x00\x7f", 4);

// Outlets and buildings go in out of order, 3002 before 3001 and B before A, so a list in code
// order shows that the routine sorts. Outlet 3001 has two buildings with rooms and may still
// appear once; 3003 has only a building without rooms and must not appear.
void addHotels(TestDb& db)
{
    db.insert("JA010MS", {{"UPJANG_CODE", "3002"}, {"UPJANG_NAME", "하늬콘도"}});
    db.insert("JA010MS", {{"UPJANG_CODE", "3001"}, {"UPJANG_NAME", "하늬호텔"}});
    db.insert("JA010MS", {{"UPJANG_CODE", "3003"}, {"UPJANG_NAME", "객실없음"}});
    db.insert("DZ021MS", {{"UPJANG_CODE", "3001"}, {"DONG_GUBUN", "B"}, {"EXIST_ROOM", "Y"}, {"DONG_NAME", "별관"}});
    db.insert("DZ021MS", {{"UPJANG_CODE", "3001"}, {"DONG_GUBUN", "A"}, {"EXIST_ROOM", "Y"}, {"DONG_NAME", "본관"}});
    db.insert("DZ021MS", {{"UPJANG_CODE", "3001"}, {"DONG_GUBUN", "C"}, {"EXIST_ROOM", "N"}, {"DONG_NAME", "연회장"}});
    db.insert("DZ021MS", {{"UPJANG_CODE", "3002"}, {"DONG_GUBUN", "1"}, {"EXIST_ROOM", "Y"}, {"DONG_NAME", "1동"}});
    db.insert("DZ021MS", {{"UPJANG_CODE", "3003"}, {"DONG_GUBUN", "X"}, {"EXIST_ROOM", "N"}, {"DONG_NAME", "창고"}});
}

// All stays belong to outlet 3001 with manage number 01. Only the reservation, room, checked-out
// flag and guest differ between calls.
void addStay(TestDb& db, const QString& rsvNo, const QString& room, const QString& out, const QString& guest)
{
    db.insert("DA010MS", {{"UPJANG_CODE", "3001"},
                          {"RSV_NO", rsvNo},
                          {"MANAGE_NO", "01"},
                          {"ROOM_NO", room},
                          {"OUT_YN", out},
                          {"MEMBER_NO", "1000012301"},
                          {"MEMBER_NAME", "김회원"},
                          {"GUEST_NAME", guest},
                          {"CHECKIN_DATE", "20260505"},
                          {"CHECKOUT_DATE", "20260507"},
                          {"MOBILE_TEL", "010-1234-5678"}});
}

// A full record, so that a test sees what a routine empties.
TRoomInfo filledRoom()
{
    TRoomInfo r;
    // With "old" in each of these, a field left alone reads "old" and an emptied one reads as an
    // empty string, so the two cases can be told apart.
    r.UpjangCode = r.RsvNo = r.ManageNo = r.MemberNo = r.MemberName = r.GuestName = r.CheckinDate =
        r.CheckoutDate = r.MobileTel = r.ToUpjangCode = r.ToRsvNo = r.ToManageNo = QStringLiteral("old");
    return r;
}

// Makes the look-ups' reads of one column fail for the scope.
struct ReadFault {
    // Installs the hook and keeps the one it replaces. The column name is captured by value
    // because the lambda outlives the constructor's argument. Other columns read normally, which
    // lets a record fail halfway through.
    explicit ReadFault(const QString& column)
        : previous(setLookupReadFault([column](const QString& c) {
              if (c.compare(column, Qt::CaseInsensitive) == 0)
                  throw DbError(QStringLiteral("읽기 실패"));
          }))
    {
    }
    // Puts the earlier hook back when the scope ends, also when an exception leaves it, so a fault
    // cannot reach later reads or tests.
    ~ReadFault() { setLookupReadFault(previous); }
    LookupReadFault previous;
};

// The payment row a signature belongs to. Its keys match those in insertSign(), and only the
// payment sequence is open, so a test can ask for a signature whose payment does not exist.
void addCardRow(TestDb& db, const QString& paySeq)
{
    db.insert("IA030MS", {{"SALE_DATE", kDay},
                          {"UPJANG_CODE", "2001"},
                          {"POS_NO", "01"},
                          {"BILL_NO", "1011D"},
                          {"PAY_SEQ", paySeq},
                          {"SALE_YN", "Y"},
                          {"AGREE_YN", "Y"},
                          {"SALE_AMT", "60000"},
                          {"AGREE_NO", "00000001"},
                          {"NORMAL_AGREE_YN", "Y"}});
}

QString writePicture(const QString& folder)
{
    // The name is appended directly, so the folder has to end with a separator for the file to lie
    // inside it.
    const QString path = folder + QStringLiteral("sign.bmp");
    QFile f(path);
    // A short write counts as a failure too. qFatal() ends the whole run, because a test with a
    // damaged picture would say nothing about the routine. The file is closed when f goes out of
    // scope, before the caller uses the path.
    if (!f.open(QIODevice::WriteOnly) || f.write(kPicture) != kPicture.size())
        qFatal("cannot write the picture");
    return path;
}

// Everything but the sequence and the file is fixed, so a refusal in a test comes from one of
// those two or from the state of the database.
bool insertSign(const QString& paySeq, const QString& file)
{
    return InsertCardSign(kDay, QStringLiteral("2001"), QStringLiteral("01"), QStringLiteral("1011D"),
                          QStringLiteral("Y"), paySeq, QStringLiteral("60000"), QStringLiteral("9999-99**-****-0001"),
                          QStringLiteral("00000001"), file);
}

} // namespace

class TestPaymentLookups : public QObject {
    Q_OBJECT
private slots:
    // Each test builds its own TestDb, so the slots do not depend on one another's rows. The read
    // hook is the exception: it is set outside the database object and stays until it is put back.
    void outletsWithRooms();
    void buildingsOfOneOutlet();
    void unreadableRowKeepsWhatCameBefore();
    void roomGuest_data();
    void roomGuest();
    void roomTransfer_data();
    void roomTransfer();
    void ticketInfo_data();
    void ticketInfo();
    void cardSignIsStoredAndCommitted();
    void cardSignRefused_data();
    void cardSignRefused();
};

void TestPaymentLookups::outletsWithRooms()
{
    TestDb db;
    addHotels(db);
    RgCodeCombo combo;
    // A leftover entry, which would show up in the comparison if the routine added to the list
    // without clearing it.
    combo.addItem(QStringLiteral("예전 "), QStringLiteral("9999"));
    QVERIFY(FillRoomOutletCombo(combo));
    // Emptied first; one entry per outlet with rooms, by code, name + a blank.
    QCOMPARE(combo.items(), QStringList({"하늬호텔 ", "하늬콘도 "}));
    QCOMPARE(combo.values(), QStringList({"3001", "3002"}));
}

void TestPaymentLookups::buildingsOfOneOutlet()
{
    TestDb db;
    addHotels(db);
    RgCodeCombo combo;
    combo.addItem(QStringLiteral("예전 "), QStringLiteral("Z"));
    QVERIFY(FillRoomBuildingCombo(QStringLiteral("3001"), combo));
    QCOMPARE(combo.items(), QStringList({"본관 ", "별관 "}));
    QCOMPARE(combo.values(), QStringList({"A", "B"}));
    // The only building of 3003 has no rooms. That is a successful look-up with an empty result,
    // so the call gives true and the two buildings from before are gone.
    QVERIFY(FillRoomBuildingCombo(QStringLiteral("3003"), combo));
    QCOMPARE(combo.count(), 0);
}

void TestPaymentLookups::unreadableRowKeepsWhatCameBefore()
{
    TestDb db;
    addHotels(db);
    RgCodeCombo combo;
    // Counts reads of the name column only: the column test comes first, and ++reads is not
    // evaluated for other columns. Rows come sorted, so read 1 is building A and read 2, the one
    // that fails, is B.
    int reads = 0;
    const LookupReadFault previous = setLookupReadFault([&reads](const QString& column) {
        // the second row's name
        if (column == QStringLiteral("DONG_NAME") && ++reads == 2)
            throw DbError(QStringLiteral("읽기 실패"));
    });
    const bool ok = FillRoomBuildingCombo(QStringLiteral("3001"), combo);
    // Must come before the checks. A failing QVERIFY returns at once and would leave a hook
    // installed that refers to the local counter.
    setLookupReadFault(previous);
    QVERIFY(!ok);
    // The entry read before the failure stays in the list, so the caller has to go by the returned
    // false and not by the list being empty.
    QCOMPARE(combo.values(), QStringList({"A"}));
    // The query belongs to the shared form, so it has to be closed on the failing path as well.
    QVERIFY(!frmZZD000()->qryQuery.isOpen());
}

void TestPaymentLookups::roomGuest_data()
{
    QTest::addColumn<QString>("hotel");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("fault");   // a column whose read fails
    QTest::addColumn<QString>("rsvNo");   // empty: no stay
    // Qt Test turns plain literals into QString values here, so they fit the columns. Room A101 is
    // the only stay in house; the other rows change one thing each.
    QTest::newRow("in house") << "3001" << "A101" << "" << "R0001";
    QTest::newRow("checked out") << "3001" << "A102" << "" << "";
    QTest::newRow("other outlet") << "3002" << "A101" << "" << "";
    QTest::newRow("no such room") << "3001" << "A999" << "" << "";
    // The stay exists, but its guest name cannot be read. The caller gets the same answer as for
    // an empty room.
    QTest::newRow("unreadable stay") << "3001" << "A101" << "GUEST_NAME" << "";
}

void TestPaymentLookups::roomGuest()
{
    QFETCH(QString, hotel);
    QFETCH(QString, room);
    QFETCH(QString, fault);
    QFETCH(QString, rsvNo);
    TestDb db;
    addStay(db, "R0001", "A101", "N", "이투숙");
    addStay(db, "R0002", "A102", "Y", "박퇴실");

    TRoomInfo info = filledRoom();
    // Starts with a text, so that a stay found has to clear it.
    QString message = QStringLiteral("old");
    {
        // An empty column name leaves the pointer null and no hook is set. The block ends right
        // after the call, so the comparisons below run with normal reads.
        std::unique_ptr<ReadFault> f(fault.isEmpty() ? nullptr : new ReadFault(fault));
        GetRoomGuest(hotel, room, info, message);
    }
    QCOMPARE(info.RsvNo, rsvNo);
    // The transfer target is no part of the stay.
    QCOMPARE(info.ToUpjangCode, QStringLiteral("old"));
    if (rsvNo.isEmpty()) {
        QCOMPARE(message, kNotInHouse);
        // Without a stay the other eight fields must be empty too. For the unreadable row this
        // shows that fields read before the guest name are not kept as half a record.
        for (const QString& v : {info.UpjangCode, info.ManageNo, info.MemberNo, info.MemberName, info.GuestName,
                                 info.CheckinDate, info.CheckoutDate, info.MobileTel})
            QCOMPARE(v, QString());
        return;
    }
    QCOMPARE(message, QString());
    QCOMPARE(info.UpjangCode, QStringLiteral("3001"));
    QCOMPARE(info.ManageNo, QStringLiteral("01"));
    QCOMPARE(info.MemberNo, QStringLiteral("1000012301"));
    QCOMPARE(info.MemberName, QStringLiteral("김회원"));
    QCOMPARE(info.GuestName, QStringLiteral("이투숙"));
    QCOMPARE(info.CheckinDate, QStringLiteral("20260505"));
    QCOMPARE(info.CheckoutDate, QStringLiteral("20260507"));
    QCOMPARE(info.MobileTel, QStringLiteral("010-1234-5678"));
}

// Empty in the last column means that no transfer is expected. An unreadable row counts as no
// transfer, although the reservation to charge could have been read.
void TestPaymentLookups::roomTransfer_data()
{
    QTest::addColumn<QString>("rsvNo");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("toRsvNo");   // empty: no transfer
    QTest::newRow("golf desk transfer") << "R0001" << "" << "R9001";
    QTest::newRow("only another outlet's") << "R0002" << "" << "";
    QTest::newRow("none") << "R0003" << "" << "";
    QTest::newRow("unreadable") << "R0001" << "TO_MANAGE_NO" << "";
}

void TestPaymentLookups::roomTransfer()
{
    QFETCH(QString, rsvNo);
    QFETCH(QString, fault);
    QFETCH(QString, toRsvNo);
    TestDb db;
    // The two rows differ in the menu code, 2001 and 3016, and only the first may be found. The
    // call passes no menu code, so the routine chooses it itself; R0003 has no row at all.
    db.insert("DA050DT", {{"UPJANG_CODE", "3001"}, {"RSV_NO", "R0001"}, {"MANAGE_NO", "01"}, {"MENU_CODE", "2001"},
                          {"TO_UPJANG_CODE", "3002"}, {"TO_RSV_NO", "R9001"}, {"TO_MANAGE_NO", "02"}});
    db.insert("DA050DT", {{"UPJANG_CODE", "3001"}, {"RSV_NO", "R0002"}, {"MANAGE_NO", "01"}, {"MENU_CODE", "3016"},
                          {"TO_UPJANG_CODE", "3002"}, {"TO_RSV_NO", "R9002"}, {"TO_MANAGE_NO", "02"}});

    TRoomInfo info = filledRoom();
    QString message;
    {
        std::unique_ptr<ReadFault> f(fault.isEmpty() ? nullptr : new ReadFault(fault));
        GetRoomTransfer(QStringLiteral("3001"), rsvNo, QStringLiteral("01"), info, message);
    }
    // The stay itself stays as it was.
    QCOMPARE(info.RsvNo, QStringLiteral("old"));
    QCOMPARE(info.ToRsvNo, toRsvNo);
    // The three target fields are filled or emptied together. A reservation without its outlet or
    // manage number could not be charged correctly.
    if (toRsvNo.isEmpty()) {
        QCOMPARE(message, kNoTransfer);
        QCOMPARE(info.ToUpjangCode, QString());
        QCOMPARE(info.ToManageNo, QString());
    } else {
        QCOMPARE(message, QString());
        QCOMPARE(info.ToUpjangCode, QStringLiteral("3002"));
        QCOMPARE(info.ToManageNo, QStringLiteral("02"));
    }
}

void TestPaymentLookups::ticketInfo_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("mainNo");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("known") << "201" << "" << "2010000000" << qint64(100000);
    // Blanks around the code are ignored, so " 201 " finds the same voucher as "201".
    QTest::newRow("code with blanks") << " 201 " << "" << "2010000000" << qint64(100000);
    // A missing amount is read as 0 and the main number is kept, whereas an amount that is no
    // number, as in the next row, empties both.
    QTest::newRow("no amount") << "202" << "" << "2020000000" << qint64(0);
    QTest::newRow("amount not a number") << "203" << "" << "" << qint64(0);
    QTest::newRow("unknown") << "999" << "" << "" << qint64(0);
    QTest::newRow("unreadable") << "201" << "ITEM6" << "" << qint64(0);
    // The code exists with an amount of 5000, but under head B0003. Only codes under K0006 are
    // vouchers, so it must not be found.
    QTest::newRow("another head's code") << "101" << "" << "" << qint64(0);
}

void TestPaymentLookups::ticketInfo()
{
    QFETCH(QString, code);
    QFETCH(QString, fault);
    QFETCH(QString, mainNo);
    QFETCH(qint64, amount);
    TestDb db;
    db.insert("ZX010MS", {{"HEAD", "K0006"}, {"DETAIL", "201"}, {"DETAIL_NAME", "제휴 골프상품권"},
                          {"ITEM1", "Y"}, {"ITEM2", "N"}, {"ITEM6", "100000"}, {"ITEM7", "2010000000"}});
    db.insert("ZX010MS", {{"HEAD", "K0006"}, {"DETAIL", "202"}, {"DETAIL_NAME", "금액없음"},
                          {"ITEM1", "Y"}, {"ITEM2", "N"}, {"ITEM7", "2020000000"}});
    db.insert("ZX010MS", {{"HEAD", "K0006"}, {"DETAIL", "203"}, {"DETAIL_NAME", "금액오류"},
                          {"ITEM1", "Y"}, {"ITEM2", "N"}, {"ITEM6", "10만원"}, {"ITEM7", "2030000000"}});
    db.insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "101"}, {"DETAIL_NAME", "다른 코드"},
                          {"ITEM6", "5000"}, {"ITEM7", "1010000000"}});

    TTiketInfo info;
    // Values no row expects, so a routine that returned early without resetting the record would
    // be noticed.
    info.TicketMainNo = QStringLiteral("old");
    info.TicketPubAmt = 7;
    {
        std::unique_ptr<ReadFault> f(fault.isEmpty() ? nullptr : new ReadFault(fault));
        GetTicketInfo(code, info);
    }
    QCOMPARE(info.TicketMainNo, mainNo);
    QCOMPARE(info.TicketPubAmt, amount);
}

void TestPaymentLookups::cardSignIsStoredAndCommitted()
{
    TestDb db;
    TestRuntime runtime;
    addCardRow(db, "1");
    const QString file = writePicture(runtime.folder());

    QVERIFY(insertSign(QStringLiteral("1"), file));
    // Committed on its own: another desk reads it.
    auto other = db.openAnotherDesk();
    // Declared after the connection and therefore destroyed before it. A second connection does
    // not see rows that are still uncommitted, which is what makes this read a proof of the
    // commit.
    SqlQuery q(other.get());
    // Neither the sale flag nor the payment sequence is part of the condition. Any second
    // signature row for the bill would therefore raise the record count above 1.
    q.setSql(QStringLiteral("SELECT SALE_YN, PAY_SEQ, SALE_AMT, CARD_NO, AGREE_NO, SIGN_IMAGE, U_EMP_NO, U_IP,"
                            " U_DATE FROM IA030DT WHERE SALE_DATE = :D AND UPJANG_CODE = :U AND POS_NO = :P"
                            " AND BILL_NO = :B"));
    q.setParam(QStringLiteral("D"), kDay);
    q.setParam(QStringLiteral("U"), QStringLiteral("2001"));
    q.setParam(QStringLiteral("P"), QStringLiteral("01"));
    q.setParam(QStringLiteral("B"), QStringLiteral("1011D"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.field(QStringLiteral("SALE_YN")), QStringLiteral("Y"));
    QCOMPARE(q.field(QStringLiteral("PAY_SEQ")), QStringLiteral("1"));
    QCOMPARE(q.field(QStringLiteral("SALE_AMT")), QStringLiteral("60000"));
    QCOMPARE(q.field(QStringLiteral("CARD_NO")), QStringLiteral("9999-99**-****-0001"));
    QCOMPARE(q.field(QStringLiteral("AGREE_NO")), QStringLiteral("00000001"));
    // Compared as raw bytes, since the zeros in the picture would end a C string and the high
    // bytes could be changed by a text conversion.
    QCOMPARE(q.fieldBytes(QStringLiteral("SIGN_IMAGE")), kPicture);
    QCOMPARE(q.field(QStringLiteral("U_EMP_NO")), gEmpNo);
    QCOMPARE(q.field(QStringLiteral("U_IP")), gLocalIP);
    // The time depends on the clock, so only its 14-character length is checked.
    QCOMPARE(q.field(QStringLiteral("U_DATE")).size(), 14);
    q.close();
    // The caller deletes the file; the routine leaves it.
    QVERIFY(QFile::exists(file));
}

// Each row names one obstacle, and cardSignRefused() sets it up by that name. A new row needs a
// matching branch there, otherwise the insert succeeds and the test fails.
void TestPaymentLookups::cardSignRefused_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("no file named") << "unnamed";
    QTest::newRow("inside a transaction") << "transaction";
    QTest::newRow("no card row") << "orphan";
    QTest::newRow("same key twice") << "twice";
}

void TestPaymentLookups::cardSignRefused()
{
    QFETCH(QString, why);
    TestDb db;
    TestRuntime runtime;
    addCardRow(db, "1");
    QString file = writePicture(runtime.folder());
    QString paySeq = QStringLiteral("1");
    int before = 0;
    // Only the file goes; its name is still passed on. The unnamed case further down is the
    // reverse, with the file in place and an empty name.
    if (why == QStringLiteral("missing")) {
        QVERIFY(QFile::remove(file));
    } else if (why == QStringLiteral("empty")) {
        QFile f(file);
        // Reopening with Truncate leaves a file of 0 bytes, which can be opened but holds no
        // picture.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else if (why == QStringLiteral("unnamed")) {
        file.clear();
    } else if (why == QStringLiteral("orphan")) {
        // The only card row has sequence 1, so sequence 2 points to no payment.
        paySeq = QStringLiteral("2");
    } else if (why == QStringLiteral("twice")) {
        QVERIFY(insertSign(paySeq, file));
        // The first insert is meant to succeed and its row must survive the refused second one, so
        // one row is expected afterwards and not none.
        before = 1;
    }

    bool ok = true;
    if (why == QStringLiteral("transaction")) {
        // The routine commits on its own, which inside a running transaction would also commit the
        // caller's unfinished work. So it has to refuse, and the test ends the transaction it
        // opened.
        db.dm().startTransaction(QStringLiteral("test"));
        ok = insertSign(paySeq, file);
        db.dm().rollback();
    } else {
        ok = insertSign(paySeq, file);
    }
    QVERIFY(!ok);
    QCOMPARE(db.count(QStringLiteral("IA030DT")), before);
    // A refusal leaves the connection usable.
    QVERIFY(!db.dm().inTransaction());
    // The payment must not be lost together with its signature: the card row is still there after
    // each refusal, and the count shows that the connection still answers queries.
    QCOMPARE(db.count(QStringLiteral("IA030MS")), 1);
}

// Unlike the guiless variant, this starts a GUI or widgets application when the test is built with
// those Qt modules.
QTEST_MAIN(TestPaymentLookups)
#include "tst_payment_lookups.moc"
