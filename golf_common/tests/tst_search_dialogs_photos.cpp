// Member photos: the JFIF test and the placeholder, the masked identity
// numbers, the family photo dialog, and the demo's pictures.

#include "Demo.h"
#include "FormSupport.h"
#include "HZH010.h"
#include "HZH020.h"
#include "ResortDb.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTest>

namespace {

// One key serves three places: member() protects the identity numbers with it, familyFixture()
// stores it as the PROTECT_KEY setting, and demoPictures() hands it to the demo builder. The
// dialog tests compare readable numbers, so the key that writes a row and the key in the settings
// must stay the same.
const QString kKey = QStringLiteral("photo-test-key");

QByteArray picture(const char* format, const QColor& colour = Qt::darkCyan)
{
    // jfifTest() checks for exactly 60 by 64 on the label, so a change of size here has to be made
    // there too.
    QImage img(60, 64, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return bytes;
}

// QVERIFY returns only from this helper. After a failed insert the calling test is marked as
// failed but still runs on.
void insertPhoto(TestDb& db, const QString& memberNo, const QByteArray& bytes)
{
    QSqlQuery q(db.dm().connection());
    QVERIFY(q.prepare("INSERT INTO BX010MS (MEMBER_NO, MEMBER_PHOTO) VALUES (?, ?)"));
    q.addBindValue(memberNo);
    q.addBindValue(bytes);
    QVERIFY(q.exec());
}

// An empty main number makes the member a main member; any other value puts the row in that
// member's family. The identity number is given in plain digits and stored protected.
void member(TestDb& db, const QString& no, const QString& name, const QString& main, const QString& idNo,
            const QString& cancel = QString())
{
    db.insert("BB010MS", {{"MEMBER_NO", no},
                          {"MEMBER_NAME", name},
                          {"MAIN_MEMBER_NO", main},
                          {"GOLF_CODE", "03"},
                          {"GOLF_RATE_CODE", "00"},
                          {"ID_NO", resort_db::protectText(idNo, kKey)},
                          {"USE_DATE_TO", "20301231"},
                          {"CANCEL_DATE", cancel}});
}

// The family of 0010010001 has four rows besides its own, one of them cancelled, so the dialog
// should list three. The second family has just one row besides its main member and shows that the
// families are kept apart.
void familyFixture(TestDb& db)
{
    db.setSetting("PROTECT_KEY", kKey);
    // These two code rows supply the names the memo prints. Their DETAIL values must match the
    // GOLF_CODE "03" and GOLF_RATE_CODE "00" that member() writes.
    db.insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "03"}, {"DETAIL_NAME", "정회원"}});
    db.insert("ZX010MS", {{"HEAD", "B0021"}, {"DETAIL", "00"}, {"DETAIL_NAME", "할인없음"}});
    member(db, "0010010001", "김민준", "", "7203151234567");                 // the main member
    member(db, "0010010002", "김서연", "0010010001", "7508222345678");       // JPEG
    member(db, "0010010003", "김하준", "0010010001", "2208112345");          // bitmap; a business number
    member(db, "0010010004", "김지우", "0010010001", "12345");               // no photo; an odd identity
    member(db, "0010010005", "김예준", "0010010001", "0807213456789", "20260101");   // cancelled
    member(db, "1020030001", "박도현", "", "8011091234567");                 // another family's main member
    member(db, "1020030002", "박소윤", "1020030001", "8305052345678");
    insertPhoto(db, "0010010001", picture("JPEG"));
    insertPhoto(db, "0010010002", picture("JPEG", Qt::darkRed));
    insertPhoto(db, "0010010003", picture("BMP"));
}

}  // namespace

// The pure functions are tested from data tables. The dialog tests each build a fresh runtime and
// database, set MemberNo, show the form and then read its slots, so no test depends on rows left
// by another.
class TestMemberPhotos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }
    void maskResidentNo_data();
    void maskResidentNo();
    void idNoText_data();
    void idNoText();
    void jfifTest_data();
    void jfifTest();
    void familyPhotos();
    void familyOfAFamilyMember();
    void noFamilyShowsAnEmptyBox();
    void onlyTwentyOneSlots();
    void demoPictures();
};

// Only thirteen digits, with or without the hyphen, are masked: the first six and the seventh
// stay, and six stars follow. Any other text comes back exactly as given.
void TestMemberPhotos::maskResidentNo_data()
{
    QTest::addColumn<QString>("idNo");
    QTest::addColumn<QString>("shown");
    QTest::newRow("resident number") << "9001011234567" << "900101-1******";
    QTest::newRow("with its hyphen") << "900101-2345678" << "900101-2******";
    QTest::newRow("business number whole") << "2208112345" << "2208112345";
    QTest::newRow("business number with hyphens") << "220-81-12345" << "220-81-12345";
    QTest::newRow("twelve digits") << "900101123456" << "900101123456";
    // This text is thirteen characters long, so it shows that length alone doesn't trigger the
    // mask.
    QTest::newRow("not digits") << "90010112345ab" << "90010112345ab";
    QTest::newRow("empty") << "" << "";
}

void TestMemberPhotos::maskResidentNo()
{
    QFETCH(QString, idNo);
    QFETCH(QString, shown);
    QCOMPARE(MaskResidentNo(idNo), shown);
}

// Unlike MaskResidentNo, which returns ten digits untouched, this function sets them as 3-2-5, and
// it drops a number of any other length instead of passing it through.
void TestMemberPhotos::idNoText_data()
{
    QTest::addColumn<QString>("idNo");
    QTest::addColumn<QString>("shown");
    QTest::newRow("13: 6-7, masked") << "7203151234567" << "720315-1******";
    QTest::newRow("10: 3-2-5, whole") << "2208112345" << "220-81-12345";
    QTest::newRow("other length: empty") << "12345" << "";
    QTest::newRow("empty") << "" << "";
}

void TestMemberPhotos::idNoText()
{
    QFETCH(QString, idNo);
    QFETCH(QString, shown);
    QCOMPARE(TfrmHZH020::IdNoText(idNo), shown);
}

// There are two expectations per row because the mark and the picture are separate questions:
// bytes can carry the JFIF mark and still not decode.
void TestMemberPhotos::jfifTest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("jfif");
    QTest::addColumn<bool>("shown");
    const QByteArray jpeg = picture("JPEG");
    QByteArray exif = jpeg;
    // A JFIF file has two bytes of start marker, two of segment marker and two of length before
    // the identifier, so the letters stand at offset 6. Overwriting just those four leaves the
    // rest of the picture intact.
    exif.replace(6, 4, "Exif");
    // Twenty bytes hold the start marker and the JFIF header segment, but no image data.
    QByteArray broken = jpeg.left(20);
    QTest::newRow("JPEG written by Qt") << jpeg << true << true;
    QTest::newRow("bitmap") << picture("BMP") << false << false;
    QTest::newRow("PNG") << picture("PNG") << false << false;
    QTest::newRow("JPEG without JFIF mark") << exif << false << false;
    QTest::newRow("JFIF mark, no picture") << broken << true << false;
    // At offset 6 this array reads "IF--", so a search for the letters anywhere in the bytes would
    // wrongly accept it.
    QTest::newRow("JFIF at another place") << QByteArray("JFIFJFIF--") << false << false;
    // The mark needs bytes 6 to 9, ten bytes in all; here it is cut off after "JFI".
    QTest::newRow("nine bytes") << QByteArray("123456JFI") << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
}

void TestMemberPhotos::jfifTest()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, jfif);
    QFETCH(bool, shown);
    QCOMPARE(IsJfifPicture(bytes), jfif);
    QLabel placeholder;
    placeholder.setPixmap(NoPhotoPicture());
    QLabel target;
    QCOMPARE(ShowMemberPhoto(&target, &placeholder, bytes), shown);
    // A decoded photo keeps its own size. Otherwise the target, which started without a pixmap,
    // must now hold the placeholder; the two are compared as images, pixel by pixel.
    if (shown)
        QCOMPARE(target.pixmap().size(), QSize(60, 64));
    else
        QCOMPARE(target.pixmap().toImage(), placeholder.pixmap().toImage());
}

void TestMemberPhotos::familyPhotos()
{
    TestRuntime rt;
    TestDb db;
    familyFixture(db);
    ScriptScope script;
    // Declared last, the form is destroyed first, while the script, database and runtime still
    // exist.
    std::unique_ptr<TfrmHZH020> d(createForm<TfrmHZH020>());
    QCOMPARE(d->windowTitle(), QStringLiteral("화상조회"));
    QCOMPARE(d->imgPhotos.size(), 21);
    QCOMPARE(d->memInfos.size(), 21);
    // The number must be set before show(), because the first show is what reads the family.
    d->MemberNo = "0010010001";
    d->show();
    // Five rows carry this family, but the main member and the cancelled one are left out, which
    // leaves 3.
    QCOMPARE(d->RowCount(), 3);
    QStringList numbers;
    // Each memo starts with an empty line, so the member number is on the line with index 1.
    for (int i = 0; i < 3; ++i)
        numbers << d->memInfos[i]->toPlainText().split('\n').value(1);
    // No order is asked for: find each member's slot by its memo.
    const auto slotOf = [&](const QString& no) { return numbers.indexOf("회원번호: " + no); };
    const int seo = slotOf("0010010002");
    const int ha = slotOf("0010010003");
    const int ji = slotOf("0010010004");
    // indexOf gives -1 for a member not found, which would be a bad index in the checks below.
    QVERIFY(seo >= 0 && ha >= 0 && ji >= 0);
    QCOMPARE(d->memInfos[seo]->toPlainText(),
             QStringLiteral("\n회원번호: 0010010002\n회원명  : 김서연\n요금구분: 정회원\n제약할인: 할인없음\n"
                            "주민번호: 750822-2******"));
    QVERIFY(d->memInfos[ha]->toPlainText().endsWith("주민번호: 220-81-12345"));
    // The stored "12345" has neither 13 nor 10 digits, so the label stands with nothing after it.
    QVERIFY(d->memInfos[ji]->toPlainText().endsWith("주민번호: "));
    // Only the JPEG counts as a photo shown. The bitmap and the missing photo both fall back to
    // the placeholder.
    QVERIFY(d->imgPhotos[seo]->property("photoShown").toBool());
    QVERIFY(!d->imgPhotos[ha]->property("photoShown").toBool());
    QVERIFY(!d->imgPhotos[ji]->property("photoShown").toBool());
    QCOMPARE(d->imgPhotos[ha]->pixmap().toImage(), d->imgNoPhoto->pixmap().toImage());
    for (int i = 0; i < 3; ++i) {
        // Slots repeat every 136 pixels, 128 of picture and 8 of gap, so the third one starts at 8
        // + 272 = 280.
        QCOMPARE(d->imgPhotos[i]->geometry(), QRect(8, 8 + 136 * i, 120, 128));
        QCOMPARE(d->memInfos[i]->geometry(), QRect(134, 8 + 136 * i, 180, 128));
        QVERIFY(d->imgPhotos[i]->isVisible());
        QVERIFY(d->memInfos[i]->isReadOnly());
        QCOMPARE(d->memInfos[i]->frameShape(), QFrame::NoFrame);
    }
    QVERIFY(!d->imgPhotos[3]->isVisible());
    QVERIFY(!d->imgNoPhoto->isVisible());
    // The scrolled content must hold all three slots, at least 8 + 408 = 416 pixels, or the last
    // one couldn't be scrolled into view.
    QVERIFY(d->scbMain->widget()->height() >= 8 + 136 * 3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestMemberPhotos::familyOfAFamilyMember()
{
    TestRuntime rt;
    TestDb db;
    familyFixture(db);
    ScriptScope script;
    std::unique_ptr<TfrmHZH020> d(createForm<TfrmHZH020>());
    d->MemberNo = "1020030002";   // a family member: its main member's family, itself included
    d->show();
    QCOMPARE(d->RowCount(), 1);
    QVERIFY(d->memInfos[0]->toPlainText().contains("회원번호: 1020030002"));
    QVERIFY(d->memInfos[0]->toPlainText().contains("주민번호: 830505-2******"));
}

void TestMemberPhotos::noFamilyShowsAnEmptyBox()
{
    TestRuntime rt;
    TestDb db;
    familyFixture(db);
    // A main member whose number no other row names as its main, so the query finds nobody.
    member(db, "1020050001", "최유나", "", "9002022345678");
    ScriptScope script;
    std::unique_ptr<TfrmHZH020> d(createForm<TfrmHZH020>());
    d->MemberNo = "1020050001";
    d->show();
    QCOMPARE(d->RowCount(), 0);
    for (QLabel* img : d->imgPhotos)
        QVERIFY(!img->isVisible());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestMemberPhotos::onlyTwentyOneSlots()
{
    TestRuntime rt;
    TestDb db;
    familyFixture(db);
    // Adds 25 numbers, 0010010010 to 0010010034, clear of those in the fixture. With the three
    // already listed, 28 members compete for 21 slots.
    for (int i = 10; i < 35; ++i)
        member(db, QString("00100100%1").arg(i), "가족", "0010010001", "");
    ScriptScope script;
    std::unique_ptr<TfrmHZH020> d(createForm<TfrmHZH020>());
    d->MemberNo = "0010010001";
    d->show();
    QCOMPARE(d->RowCount(), 21);
    QVERIFY(d->imgPhotos[20]->isVisible());
    d->hide();
    d->MemberNo = "1020030001";
    d->show();   // read on the first show only: shown again, it keeps what it read
    QCOMPARE(d->RowCount(), 21);
    d->FormShow();   // read again for another member: the slots are filled anew
    QCOMPARE(d->RowCount(), 1);
    // The earlier read had filled this slot, so this checks that leftovers are hidden when the new
    // family is smaller.
    QVERIFY(!d->imgPhotos[1]->isVisible());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestMemberPhotos::demoPictures()
{
    TestDb db;
    QSqlDatabase conn = db.dm().connection();
    resort_db::DemoOptions options;
    // A fixed day keeps the demo data from depending on when the test runs.
    options.today = QDate(2026, 5, 6);
    options.protectKey = kKey;
    QString error;
    QVERIFY2(resort_db::buildDemo(conn, options, &error), qPrintable(error));
    // Qt's JPEG writer marks its pictures JFIF; the bitmap is the one to refuse.
    for (const char* no : {"0010010001", "0010010002"}) {
        const QByteArray jpeg = ReadMemberPhoto(no);
        QVERIFY2(IsJfifPicture(jpeg), no);
        // Naming the format makes Qt use its JPEG decoder, so the bytes must be a real JPEG and
        // not just carry the mark.
        QVERIFY(!QImage::fromData(jpeg, "JPEG").isNull());
    }
    QVERIFY(!IsJfifPicture(ReadMemberPhoto("0010010003")));
    // Together with the line above, this shows the picture is refused for its format and not
    // because it is missing.
    QVERIFY(!ReadMemberPhoto("0010010003").isEmpty());
    QVERIFY(ReadMemberPhoto("0010010004").isEmpty());
    // The demo family the photo dialog shows.
    ScriptScope script;
    TestRuntime rt;
    std::unique_ptr<TfrmHZH020> d(createForm<TfrmHZH020>());
    d->MemberNo = "0010010001";
    d->show();
    QCOMPARE(d->RowCount(), 3);
}

// Widgets and pixmaps need an application object, which this macro creates. The moc include below
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMemberPhotos)
#include "tst_search_dialogs_photos.moc"
