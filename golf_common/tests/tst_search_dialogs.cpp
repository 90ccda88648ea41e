// The grid search dialogs: member, visitor-member, locker and tournament,
// each searched on a stand-in database with only the rows it needs.

#include "FormSupport.h"
#include "HZH010.h"
#include "HZH011.h"
#include "HZH060.h"
#include "HZH170.h"
#include "ResortDb.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

namespace {

// memberFixture protects the identity and telephone numbers with this key and also stores it as
// the PROTECT_KEY setting; the two must agree or the dialog could not turn the values back into
// readable text.
const QString kKey = QStringLiteral("search-test-key");
// The message shared by the four dialogs when a search finds no row. Tests script it once for each
// empty search they provoke.
const QString kNothing = QStringLiteral("조회할 내용이 없습니다.");

// Returns one field of every row in dataset order. Tests that check the sorting compare the list
// directly; the others sort it first.
QStringList column(const DatasetModel& ds, const QString& field)
{
    QStringList values;
    for (int r = 0; r < ds.recordCount(); ++r)
        values << ds.value(r, field);
    return values;
}

// The column titles a user sees, in order.
QStringList visibleTitles(const RgGrid* grid)
{
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    return titles;
}

// Waits until what a show queued for later (the search of a filled text)
// has run: a marker queued after it.
void settle()
{
    bool done = false;
    QTimer::singleShot(0, qApp, [&done] { done = true; });
    // Keeps the event loop running until the marker has fired; without that neither the marker nor
    // the work queued before it would run.
    QTRY_VERIFY(done);
}

// Gives the first matching row, or -1 when there is none. Tests pick rows by value with this, so
// they do not depend on the order of the search result.
int rowOf(const DatasetModel& ds, const QString& field, const QString& value)
{
    for (int r = 0; r < ds.recordCount(); ++r)
        if (ds.value(r, field) == value)
            return r;
    return -1;
}

// Encodes a plain 40 by 40 image in the given format. memberPhotoFollowsTheRow checks that size to
// see that the stored picture is the one displayed.
QByteArray picture(const char* format)
{
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return bytes;
}

// Binds the picture as a value, so its raw bytes never become part of the SQL text. A failed
// QVERIFY here leaves just this helper: the test is marked as failed, but its own code carries on.
void insertPhoto(TestDb& db, const QString& memberNo, const QByteArray& bytes)
{
    QSqlQuery q(db.dm().connection());
    QVERIFY(q.prepare("INSERT INTO BX010MS (MEMBER_NO, MEMBER_PHOTO) VALUES (?, ?)"));
    q.addBindValue(memberNo);
    q.addBindValue(bytes);
    QVERIFY(q.exec());
}

void code(TestDb& db, const QString& head, const QString& detail, const QString& name)
{
    db.insert("ZX010MS", {{"HEAD", head}, {"DETAIL", detail}, {"DETAIL_NAME", name}});
}

// One line of the member table in readable form. idNo and homeTel are written plain here and
// protected when memberFixture inserts them; an empty string stands for a blank column.
struct MemberRow {
    QString no, name, main, group, sex, buying, check, idNo, useTo, cancel, homeTel, fax;
};

// Active members begin "00" or "10", stay valid after today (2026-05-06)
// and are not cancelled.
void memberFixture(TestDb& db)
{
    // Fixes the business day, so the comparisons with end dates give the same result whenever the
    // tests run.
    db.setSetting("TODAY", "20260506");
    db.setSetting("PROTECT_KEY", kKey);
    code(db, "B0001", "01", "정회원");
    code(db, "B0001", "02", "법인회원");
    code(db, "B0001", "03", "가족회원");
    code(db, "B0001", "07", "주중회원");
    code(db, "Z0008", "1", "남");
    code(db, "Z0008", "2", "여");
    // The first five rows are active. The other four each break one rule: 0010050001 ended
    // yesterday, 0010070001 ends today, which already counts as ended, 0010060001 has a cancel
    // date, and 2030010001 begins with 20. 1020040001 is the one row with codes C and U, which
    // bearerMemberNeedsTheRealName relies on.
    const MemberRow rows[] = {
        {"0010010001", "김민준", "", "01", "1", "", "", "7203151234567", "20301231", "", "0312345678", "1"},
        {"0010010002", "김서연", "0010010001", "03", "2", "", "", "7508222345678", "20301231", "", "", ""},
        {"1020030001", "김민준", "", "01", "1", "", "", "8011091234567", "20301231", "", "", ""},
        {"1020040001", "이도윤", "", "02", "1", "C", "U", "2208112345", "20301231", "", "", ""},
        {"0010010003", "김하준", "0010010001", "07", "1", "", "", "0503153456789", "20301231", "", "", ""},
        {"0010050001", "박지호", "", "01", "1", "", "", "7001011234567", "20260505", "", "", ""},
        {"0010070001", "정하은", "", "01", "2", "", "", "8503032345678", "20260506", "", "", ""},
        {"0010060001", "최예린", "", "01", "2", "", "", "7912122345678", "20301231", "20260301", "", ""},
        {"2030010001", "한지민", "", "01", "2", "", "", "9002022345678", "20301231", "", "", ""},
    };
    // The post code follows the telephone number: a member without a home number gets no post code
    // either. That leaves 0010010001 as the one row with both, and the others to show that the
    // detail fields are cleared.
    for (const MemberRow& m : rows)
        db.insert("BB010MS", {{"MEMBER_NO", m.no},
                              {"MEMBER_NAME", m.name},
                              {"MAIN_MEMBER_NO", m.main},
                              {"MEMBER_GROUP_CODE", m.group},
                              {"SEX_CODE", m.sex},
                              {"BUYING_CODE", m.buying},
                              {"HAVE_NAME_CHECK", m.check},
                              {"ID_NO", resort_db::protectText(m.idNo, kKey)},
                              {"HOME_TEL", resort_db::protectText(m.homeTel, kKey)},
                              {"HOME_POST", m.homeTel.isEmpty() ? "" : "13561"},
                              {"OFFICE_FAX", m.fax},
                              {"USE_DATE_TO", m.useTo},
                              {"CANCEL_DATE", m.cancel}});
    // Restrictions of the account 00100100: the latest end date still to come counts.
    db.insert("CC060MS", {{"MEMBER_NO", "0010010099"}, {"LIMIT_SEQ", "1"}, {"LIMIT_END_DATE", "20260601"}});
    // An account is the first eight digits of a member number, so 0010010099 and 0010010001 share
    // 00100100. Of the end dates 20260601, 20260510 and 20260101, the first is the latest and must
    // show for 0010010001, although it is stored under the other number.
    db.insert("CC060MS", {{"MEMBER_NO", "0010010001"}, {"LIMIT_SEQ", "2"}, {"LIMIT_END_DATE", "20260510"}});
    db.insert("CC060MS", {{"MEMBER_NO", "0010010001"}, {"LIMIT_SEQ", "3"}, {"LIMIT_END_DATE", "20260101"}});
    // Ended the day before TODAY, so this member must show no restriction at all.
    db.insert("CC060MS", {{"MEMBER_NO", "1020030001"}, {"LIMIT_SEQ", "1"}, {"LIMIT_END_DATE", "20260505"}});
    // Two formats on purpose: the dialog is expected to display the JPEG and to fall back to the
    // placeholder for the bitmap.
    insertPhoto(db, "0010010001", picture("JPEG"));
    insertPhoto(db, "1020030001", picture("BMP"));
}

// Visits of two business days: the locker search must never mix them.
void visitFixture(TestDb& db)
{
    code(db, "B0003", "10", "일반");
    code(db, "B0003", "03", "정회원");
    code(db, "C0101", "IC", "IN");
    code(db, "C0101", "OC", "OUT");
    db.insert("FA010MS", {{"EVENT_NO", "4126050601"}, {"EVENT_NAME", "하늬상사 친선"}});
    // Two deposits for one reservation, the second cancelled. The amount must come out as 100000,
    // not 150000.
    db.insert("DZ030MS", {{"RSV_NO", "20260506R001"}, {"DEPOSIT_SEQ", "1"}, {"DEPOSIT_AMT", "100000"}});
    db.insert("DZ030MS", {{"RSV_NO", "20260506R001"}, {"DEPOSIT_SEQ", "2"}, {"DEPOSIT_AMT", "50000"}, {"CANCEL_YN", "Y"}});
    // Locker 101 is used twice on 20260506, told apart by the sequence number, and once more the
    // day before, so a search that forgot the date would find three visits instead of two. Locker
    // 300 appears on the earlier day alone, and 이하늘 has neither a member nor an event number.
    const QStringList visits[] = {
        // date, locker, seq, name, member, event, charge, course, time, rsv, prepay, paid
        {"20260506", "101", "1", "김민준", "0010010001", "", "03", "IC", "0714", "20260506R001", "", "N"},
        {"20260506", "101", "2", "박서준", "", "4126050601", "10", "OC", "1121", "", "0930", "Y"},
        {"20260506", "102", "1", "김서연", "0010010002", "", "03", "IC", "0714", "", "", "N"},
        {"20260506", "205", "1", "이하늘", "", "", "10", "OC", "0807", "", "", "N"},
        {"20260505", "101", "1", "김민준", "0010010001", "", "03", "IC", "0650", "", "", "Y"},
        {"20260505", "300", "1", "김태오", "1020030001", "", "03", "OC", "0700", "", "", "Y"},
    };
    for (const QStringList& v : visits)
        db.insert("HA010MS", {{"SALE_DATE", v[0]},
                              {"LOCKER_NO", v[1]},
                              {"LOCKER_SEQ", v[2]},
                              {"COME_NAME", v[3]},
                              {"MEMBER_NO", v[4]},
                              {"EVENT_NO", v[5]},
                              {"CHARGE_GUBUN", v[6]},
                              {"COME_COURSE", v[7]},
                              {"COME_TIME", v[8]},
                              {"RSV_NO", v[9]},
                              {"PREPAY_TIME", v[10]},
                              {"PAY_YN", v[11]}});
}

}  // namespace

// The tests declare their locals in the order runtime, database, script, dialogs. C++ destroys
// them in reverse, so a dialog is gone before the database it queries; keep that order when adding
// a test.
class TestSearchDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void memberSearch_data();
    void memberSearch();
    void memberSearchShowsRowDetails();
    void memberPhotoFollowsTheRow();
    void memberNotFoundKeepsFocusInTheField();
    void bearerMemberNeedsTheRealName();
    void okWithoutRowsStaysOpen();
    void enterOnTheGridPressesOk();
    void activationSearchesAFilledText();
    void searchErrorKeepsTheDialogOpen();

    void visitorMemberSearch();

    void lockerSearch_data();
    void lockerSearch();
    void lockerOkFillsTheInfoByName();
    void lockerEnterMovesToTheSearch();

    void tournamentSearch();

    void dialogsShowCaptionColumnsAndRows();
};

// One typed text feeds two conditions: the name parameter matches it anywhere, the number
// parameter matches it at the start. The table lists both bound values next to the members they
// must find.
void TestSearchDialogs::memberSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("nameParam");
    QTest::addColumn<QString>("noParam");
    QTest::addColumn<QStringList>("members");
    // Order: group "03", "01", "02", others; then the identity number.
    QTest::newRow("empty text lists every active member")
        << "" << "%%" << "%"
        << QStringList{"0010010002", "0010010001", "1020030001", "1020040001", "0010010003"};
    // Two different members share this name. Both are in group 01, so the identity number decides:
    // the one starting 72 comes before the one starting 80.
    QTest::newRow("by name") << "김민준" << "%김민준%" << "김민준%" << QStringList{"0010010001", "1020030001"};
    QTest::newRow("part of a name") << "도윤" << "%도윤%" << "도윤%" << QStringList{"1020040001"};
    // A full member number widens to its account: 0010010001 is cut to 00100100%, which also finds
    // 0010010002 and 0010010003. The name parameter keeps all ten digits. The family member in
    // group 03 comes first, then group 01, then group 07.
    QTest::newRow("ten digits: the first eight") << "0010010001" << "%0010010001%" << "00100100%"
                                                  << QStringList{"0010010002", "0010010001", "0010010003"};
    // A shorter number is not cut, so 1020 becomes 1020% and finds members of two accounts.
    QTest::newRow("number prefix") << "1020" << "%1020%" << "1020%" << QStringList{"1020030001", "1020040001"};
}

void TestSearchDialogs::memberSearch()
{
    QFETCH(QString, text);
    QFETCH(QString, nameParam);
    QFETCH(QString, noParam);
    QFETCH(QStringList, members);
    TestRuntime rt;
    TestDb db;
    memberFixture(db);
    ScriptScope script;
    std::unique_ptr<TfrmHZH010> d(createForm<TfrmHZH010>());
    QCOMPARE(d->windowTitle(), QStringLiteral("회원검색"));
    d->edtMemberName->setText(text);
    d->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Read after the click, these are the values the search really bound, so a wrong pattern shows
    // up even where the rows happen to match.
    QCOMPARE(d->qryQuery.paramValue("MEMBER_NAME"), nameParam);
    QCOMPARE(d->qryQuery.paramValue("MEMBER_NO"), noParam);
    // The heads under which the group and sex names are stored in ZX010MS; memberFixture adds its
    // names under the same two.
    QCOMPARE(d->qryQuery.paramValue("GC_MEMBER_GROUP_CODE"), QStringLiteral("B0001"));
    QCOMPARE(d->qryQuery.paramValue("GC_SEX_CODE"), QStringLiteral("Z0008"));
    QCOMPARE(column(d->cdsQuery, "MEMBER_NO"), members);
}

void TestSearchDialogs::memberSearchShowsRowDetails()
{
    TestRuntime rt;
    TestDb db;
    memberFixture(db);
    ScriptScope script;
    std::unique_ptr<TfrmHZH010> d(createForm<TfrmHZH010>());
    d->bbtSearch->click();
    const DatasetModel& ds = d->cdsQuery;
    // 1020030001 has the same name as 0010010001, so the rows are looked up by member number.
    const int kim = rowOf(ds, "MEMBER_NO", "0010010001");
    const int lee = rowOf(ds, "MEMBER_NO", "1020040001");
    const int other = rowOf(ds, "MEMBER_NO", "1020030001");
    // A resident number is masked; a business number is shown whole.
    QCOMPARE(ds.value(kim, "ID_NO"), QStringLiteral("720315-1******"));
    // The ten-digit number stays as it is, while the thirteen-digit 7203151234567 keeps its first
    // seven digits, gains a dash after the sixth and ends in six stars.
    QCOMPARE(ds.value(lee, "ID_NO"), QStringLiteral("2208112345"));
    QCOMPARE(ds.value(kim, "MEMBER_GROUP_NAME"), QStringLiteral("정회원"));
    QCOMPARE(ds.value(kim, "SEX_NAME"), QStringLiteral("남"));
    QCOMPARE(ds.value(kim, "RESERVE_YN"), QStringLiteral("20260601"));   // over the account's numbers
    QCOMPARE(ds.value(other, "RESERVE_YN"), QString());                  // ended yesterday
    QCOMPARE(ds.value(kim, "HOME_TEL"), QStringLiteral("0312345678"));   // readable for the details
    // 0010010002 stores just the number of its main member, 0010010001; the name is looked up from
    // that member's own row.
    QCOMPARE(ds.value(rowOf(ds, "MEMBER_NO", "0010010002"), "MAIN_MEMBER_NAME"), QStringLiteral("김민준"));
    // The grid shows the masked number too.
    const int idColumn = d->rgrGrid->fieldColumn("ID_NO");
    QCOMPARE(d->cdsQuery.cellText(kim, idColumn), QStringLiteral("720315-1******"));
    QStringList titles;
    for (const ColumnSpec& c : d->rgrGrid->columns())
        titles << c.title;
    QCOMPARE(titles, (QStringList{"회원번호", "회원명", "주민/사업번호", "회원구분", "성별", "해약일자", "예약제한 만료일자"}));

    // Changing the current row is what fills the detail fields, so no click or double click is
    // needed here.
    d->rgrGrid->setCurrentRow(kim);
    QCOMPARE(d->findChild<QLineEdit*>("edtHomeTel")->text(), QStringLiteral("0312345678"));
    QCOMPARE(d->findChild<QLineEdit*>("edtHomePost")->text(), QStringLiteral("13561"));
    QVERIFY(d->findChild<QLineEdit*>("edtHomeTel")->isReadOnly());
    // Moves on to a member without a home number: the field must become empty and not keep the
    // number of the row before.
    d->rgrGrid->setCurrentRow(rowOf(ds, "MEMBER_NO", "0010010002"));
    QCOMPARE(d->findChild<QLineEdit*>("edtMainMemberName")->text(), QStringLiteral("김민준"));
    QCOMPARE(d->findChild<QLineEdit*>("edtHomeTel")->text(), QString());
}

void TestSearchDialogs::memberPhotoFollowsTheRow()
{
    TestRuntime rt;
    TestDb db;
    memberFixture(db);
    ScriptScope script;
    std::unique_ptr<TfrmHZH010> d(createForm<TfrmHZH010>());
    QVERIFY(!d->imgNoPhoto->isVisible());
    // imgNoPhoto carries the placeholder picture, which imgMemberPhoto takes over for rows without
    // a displayable photo.
    QVERIFY(!d->imgNoPhoto->pixmap().isNull());
    d->bbtSearch->click();
    // The dialog records in the photoShown property whether a real photo is on display, so the
    // test need not tell the two cases apart by their pixels.
    const auto shown = [&] { return d->imgMemberPhoto->property("photoShown").toBool(); };
    d->rgrGrid->setCurrentRow(rowOf(d->cdsQuery, "MEMBER_NO", "0010010001"));   // JPEG
    QVERIFY(shown());
    QCOMPARE(d->imgMemberPhoto->pixmap().size(), QSize(40, 40));
    d->rgrGrid->setCurrentRow(rowOf(d->cdsQuery, "MEMBER_NO", "1020030001"));   // bitmap
    QVERIFY(!shown());
    // Both sides are turned into QImage, which can be compared by content.
    QCOMPARE(d->imgMemberPhoto->pixmap().toImage(), d->imgNoPhoto->pixmap().toImage());
    // Goes back to the JPEG first, so that the next step really has to replace a photo; coming
    // straight from the bitmap row, the placeholder would already be there.
    d->rgrGrid->setCurrentRow(rowOf(d->cdsQuery, "MEMBER_NO", "0010010001"));
    QVERIFY(shown());
    d->rgrGrid->setCurrentRow(rowOf(d->cdsQuery, "MEMBER_NO", "1020040001"));   // no photo row
    QVERIFY(!shown());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestSearchDialogs::memberNotFoundKeepsFocusInTheField()
{
    TestRuntime rt;
    TestDb db;
    memberFixture(db);
    ScriptScope script;
    // One message for each of the three names tried below.
    script->expectInfo(kNothing).expectInfo(kNothing).expectInfo(kNothing);
    std::unique_ptr<TfrmHZH010> d(createForm<TfrmHZH010>());
    showActive(d.get());
    for (const char* name : {"정하은", "최예린", "한지민"}) {   // ends today, cancelled, no active kind
        d->edtMemberName->setText(QString::fromUtf8(name));
        // Moves the focus away first; otherwise the field might simply have kept it, and the check
        // after the search would prove nothing.
        d->rgrGrid->setFocus();
        d->bbtSearch->click();
        QCOMPARE(d->cdsQuery.recordCount(), 0);
        QCOMPARE(QApplication::focusWidget(), d->edtMemberName);
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // A text of its rows: the focus goes to the grid.
    d->edtMemberName->setText("김");
    // This text has rows, so no further message is scripted.
    d->bbtSearch->click();
    QCOMPARE(QApplication::focusWidget(), d->rgrGrid);
}

void TestSearchDialogs::bearerMemberNeedsTheRealName()
{
    TestRuntime rt;
    TestDb db;
    memberFixture(db);
    ScriptScope script;
    // The message is built around the caption of the name field, which is checked two lines
    // further down.
    script->expectInfo(QStringLiteral("무기명법인회원의 실명을(를) 먼저 입력하십시오."));
    std::unique_ptr<TfrmHZH010> d(createForm<TfrmHZH010>());
    QCOMPARE(d->lblBuyingRealName->text(), QStringLiteral("무기명법인회원의 실명"));
    QCOMPARE(d->edtBuyingRealName->maxLength(), 30);
    QVERIFY(d->panButtons->isAncestorOf(d->edtBuyingRealName));
    showActive(d.get());
    d->edtMemberName->setText("이도윤");
    d->bbtSearch->click();
    QCOMPARE(d->cdsQuery.recordCount(), 1);
    // The first OK comes with the real name still empty. The dialog must stay open, put the focus
    // in that field and leave MemberNo empty, so a caller never sees a half-finished choice.
    d->bbtOK->click();
    QVERIFY(d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(QApplication::focusWidget(), d->edtBuyingRealName);
    QCOMPARE(d->MemberNo, QString());
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    d->edtBuyingRealName->setText("홍길동");   // typed Korean is beyond QTest
    d->edtBuyingRealName->setFocus();
    QTest::keyClick(d->edtBuyingRealName, Qt::Key_Return);   // Enter presses OK
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(d->MemberNo, QStringLiteral("1020040001"));
    QCOMPARE(d->MemberName, QStringLiteral("이도윤"));
    QCOMPARE(d->BearerName, QStringLiteral("홍길동"));

    // Any other member: no name asked, none given back.
    std::unique_ptr<TfrmHZH010> e(createForm<TfrmHZH010>());
    e->edtMemberName->setText("김서연");
    // A name typed for an ordinary member is dropped: BearerName is filled just for the bearer
    // kind, whatever stands in the field.
    e->edtBuyingRealName->setText("홍길동");
    e->bbtSearch->click();
    e->bbtOK->click();
    QCOMPARE(e->result(), int(QDialog::Accepted));
    QCOMPARE(e->MemberNo, QStringLiteral("0010010002"));
    QCOMPARE(e->BearerName, QString());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestSearchDialogs::okWithoutRowsStaysOpen()
{
    TestRuntime rt;
    TestDb db;
    memberFixture(db);
    visitFixture(db);
    ScriptScope script;
    // One message is enough, because the locker dialog is the only one that searches here. The
    // other three are tested in the state before any search.
    script->expectInfo(kNothing);
    std::unique_ptr<TfrmHZH010> a(createForm<TfrmHZH010>());
    std::unique_ptr<TfrmHZH011> b(createForm<TfrmHZH011>());
    std::unique_ptr<TfrmHZH060> c(createForm<TfrmHZH060>());
    std::unique_ptr<TfrmHZH170> t(createForm<TfrmHZH170>());
    // visitFixture has visits on the 5th and 6th only, so this search opens a dataset without
    // rows. Together with the unsearched dialogs, both ways of having no row are covered.
    c->SaleDate = "20260507";
    c->bbtSearch->click();   // a day without visits
    // The four dialogs share the base class TfrmZZH020, so one loop can press OK and Close on each
    // through it.
    for (TfrmZZH020* d : std::initializer_list<TfrmZZH020*>{a.get(), b.get(), c.get(), t.get()}) {
        d->show();
        d->bbtOK->click();
        QVERIFY(d->isVisible());
        // Rejected is also the result of a dialog that has not finished, so it is the visibility
        // check before it that shows OK did not close anything.
        QCOMPARE(d->result(), int(QDialog::Rejected));
        d->bbtClose->click();   // close answers Rejected and hides
        QVERIFY(!d->isVisible());
    }
    QCOMPARE(a->MemberNo, QString());
    QCOMPARE(c->LockerInfo.LockerNo, QString());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestSearchDialogs::enterOnTheGridPressesOk()
{
    TestRuntime rt;
    TestDb db;
    memberFixture(db);
    ScriptScope script;
    std::unique_ptr<TfrmHZH010> d(createForm<TfrmHZH010>());
    // Key presses and focus checks need the active window, so showing the dialog alone would not
    // do.
    showActive(d.get());
    d->edtMemberName->setText("김민준");
    d->edtMemberName->setFocus();
    QTest::keyClick(d->edtMemberName, Qt::Key_Return);   // on to the search button, which searches
    QCOMPARE(d->cdsQuery.recordCount(), 2);
    QCOMPARE(QApplication::focusWidget(), d->rgrGrid);
    // The search leaves the first row current. Down moves to the second 김민준, so the Enter that
    // follows must return 1020030001 and not 0010010001.
    QTest::keyClick(d->rgrGrid, Qt::Key_Down);
    QTest::keyClick(d->rgrGrid, Qt::Key_Return);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(d->MemberNo, QStringLiteral("1020030001"));

    std::unique_ptr<TfrmHZH010> e(createForm<TfrmHZH010>());
    e->edtMemberName->setText("김민준");
    e->bbtSearch->click();
    const QModelIndex cell = e->cdsQuery.index(0, 1);
    // Emits the grid's signal directly, so the test does not depend on mouse positions or on the
    // dialog being visible. The cell lies in the first row, which is 0010010001.
    e->rgrGrid->doubleClicked(cell);
    QCOMPARE(e->result(), int(QDialog::Accepted));
    QCOMPARE(e->MemberNo, QStringLiteral("0010010001"));
    QCOMPARE(e->MemberName, QStringLiteral("김민준"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestSearchDialogs::activationSearchesAFilledText()
{
    TestRuntime rt;
    TestDb db;
    memberFixture(db);
    visitFixture(db);
    db.insert("HD030MS", {{"GAME_NAME", "하늬배 친선대회"}, {"GAME_DATE", "20260503"}});
    ScriptScope script;
    {
        std::unique_ptr<TfrmHZH010> d(createForm<TfrmHZH010>());
        d->show();
        // The search of a filled text is queued by the show and runs later. Checking at once would
        // pass even if a search were on its way.
        settle();
        QVERIFY(!d->cdsQuery.isOpen());   // nothing typed: nothing searched
    }
    std::unique_ptr<TfrmHZH010> a(createForm<TfrmHZH010>());
    a->edtMemberName->setText("김서연");
    a->show();
    // Nothing is clicked: the show alone must lead to the search, and the check waits because it
    // runs from the event loop.
    QTRY_COMPARE(a->cdsQuery.recordCount(), 1);
    std::unique_ptr<TfrmHZH011> b(createForm<TfrmHZH011>());
    b->mdtWorkDate->setValue("20260506");
    b->edtMemberName->setText("김");
    b->show();
    // 김민준 and 김서연 visited that day with a member number; 김태오 came the day before.
    QTRY_COMPARE(b->cdsQuery.recordCount(), 2);
    std::unique_ptr<TfrmHZH060> c(createForm<TfrmHZH060>());
    c->SaleDate = "20260506";
    c->edtLockerNo->setText("101");   // the locker number alone is enough
    c->show();
    // Both visits of locker 101 on the 6th, sequence 1 and 2.
    QTRY_COMPARE(c->cdsQuery.recordCount(), 2);
    std::unique_ptr<TfrmHZH170> t(createForm<TfrmHZH170>());
    t->edtGameName->setText("친선");
    t->show();
    QTRY_COMPARE(t->cdsQuery.recordCount(), 1);
    // Restored after minimising or shown again, a dialog does not search again.
    db.insert("HD030MS", {{"GAME_NAME", "하늬배 친선대회"}, {"GAME_DATE", "20251004"}});
    // The row inserted just now also matches 친선, so a second search would raise the count to 2.
    // Minimising and hiding are both tried, as each brings the window back in its own way.
    t->showMinimized();
    t->showNormal();
    t->hide();
    t->show();
    // Gives a wrongly queued search the time to run before the count is checked.
    settle();
    QCOMPARE(t->cdsQuery.recordCount(), 1);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestSearchDialogs::searchErrorKeepsTheDialogOpen()
{
    TestRuntime rt;
    TestDb db;
    memberFixture(db);
    // The member search reads this view, so dropping it makes the query fail inside the database
    // and not for lack of rows.
    QVERIFY(QSqlQuery(db.dm().connection()).exec("DROP VIEW BB010VE"));   // DDL: nothing to prepare
    ScriptScope script;
    // The error text comes from the database and is not worth fixing in a test, so errors are let
    // through here and counted afterwards: exactly one must have been shown.
    script->allow("error");
    std::unique_ptr<TfrmHZH010> d(createForm<TfrmHZH010>());
    d->show();
    d->bbtSearch->click();
    QCOMPARE(script->texts("error").size(), 1);
    QVERIFY(d->isVisible());
    QVERIFY(!d->qryQuery.isOpen());
    // After a failed search OK has no row to return and must leave the dialog unaccepted.
    d->bbtOK->click();
    QCOMPARE(d->result(), int(QDialog::Rejected));
}

void TestSearchDialogs::visitorMemberSearch()
{
    TestRuntime rt;
    TestDb db;
    visitFixture(db);
    ScriptScope script;
    std::unique_ptr<TfrmHZH011> d(createForm<TfrmHZH011>());
    QCOMPARE(d->windowTitle(), QStringLiteral("내장객회원검색"));
    // The mask displays dashes, yet the date is set and bound as eight plain digits, as the
    // SALE_DATE check below shows.
    QCOMPARE(d->mdtWorkDate->editMask(), QStringLiteral("9999-99-99;0; "));
    QCOMPARE(d->edtMemberName->maxLength(), 30);
    d->mdtWorkDate->setValue("20260506");
    d->edtMemberName->setText("김");
    d->bbtSearch->click();
    QCOMPARE(d->qryQuery.paramValue("SALE_DATE"), QStringLiteral("20260506"));
    QCOMPARE(d->qryQuery.paramValue("COME_NAME"), QStringLiteral("%김%"));
    // Visitors of that day with a member number only.
    QStringList found = column(d->cdsQuery, "MEMBER_NO");
    // The test makes no claim about the order of the visitors, so the list is sorted before the
    // comparison.
    found.sort();
    QCOMPARE(found, (QStringList{"0010010001", "0010010002"}));
    // The titles of this grid are the plain field names, unlike the Korean ones of the other
    // dialogs.
    QCOMPARE(d->rgrGrid->columns().at(0).title, QStringLiteral("MEMBER_NO"));
    QCOMPARE(d->rgrGrid->columns().at(1).title, QStringLiteral("COME_NAME"));
    d->rgrGrid->setCurrentRow(rowOf(d->cdsQuery, "MEMBER_NO", "0010010002"));
    d->bbtOK->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(d->MemberNo, QStringLiteral("0010010002"));
    QCOMPARE(d->ComeName, QStringLiteral("김서연"));

    // Scripted only now, because the search above finds rows and must not bring up the message.
    script->expectInfo(kNothing);
    std::unique_ptr<TfrmHZH011> e(createForm<TfrmHZH011>());
    e->mdtWorkDate->setValue("20260506");
    e->edtMemberName->setText("이하늘");   // a visitor, but no member
    e->bbtSearch->click();
    QCOMPARE(e->cdsQuery.recordCount(), 0);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Name and locker number widen each other: a visit counts when either one matches, while the day
// always has to match.
void TestSearchDialogs::lockerSearch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QStringList>("visits");   // locker/seq, sorted
    QTest::newRow("neither: the whole day") << "" << "" << QStringList{"101/1", "101/2", "102/1", "205/1"};
    // 김태오 on locker 300 also matches the name, but his visit was on the 5th.
    QTest::newRow("name alone") << "김" << "" << QStringList{"101/1", "102/1"};
    QTest::newRow("locker alone") << "" << "101" << QStringList{"101/1", "101/2"};
    // 이하 finds 이하늘 on locker 205 and 101 finds its two visits, three rows together. If both
    // conditions had to hold, there would be none.
    QTest::newRow("name or locker, that day only") << "이하" << "101" << QStringList{"101/1", "101/2", "205/1"};
    QTest::newRow("a locker of another day") << "" << "300" << QStringList{};
}

void TestSearchDialogs::lockerSearch()
{
    QFETCH(QString, name);
    QFETCH(QString, locker);
    QFETCH(QStringList, visits);
    TestRuntime rt;
    TestDb db;
    visitFixture(db);
    ScriptScope script;
    if (visits.isEmpty())
        script->expectInfo(kNothing);
    std::unique_ptr<TfrmHZH060> d(createForm<TfrmHZH060>());
    QCOMPARE(d->windowTitle(), QStringLiteral("락카번호"));
    QCOMPARE(d->edtLockerNo->maxLength(), 3);
    QCOMPARE(d->edtComeName->maxLength(), 30);
    // The day is a member the caller sets and not a field the user fills in, so it has to be given
    // before the search.
    d->SaleDate = "20260506";
    d->edtComeName->setText(name);
    d->edtLockerNo->setText(locker);
    d->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(d->qryQuery.paramValue("SALE_DATE"), QStringLiteral("20260506"));
    if (!name.isEmpty())
        QCOMPARE(d->qryQuery.paramValue("COME_NAME"), "%" + name + "%");
    // An empty field adds no parameter, so the condition is left out altogether and is not bound
    // as a pattern that matches everything.
    QCOMPARE(d->qryQuery.hasParam("COME_NAME"), !name.isEmpty());
    QCOMPARE(d->qryQuery.hasParam("LOCKER_NO"), !locker.isEmpty());
    QStringList found;
    for (int r = 0; r < d->cdsQuery.recordCount(); ++r)
        found << d->cdsQuery.value(r, "LOCKER_NO") + "/" + d->cdsQuery.value(r, "LOCKER_SEQ");
    // Sorted as text to match the table above, which says nothing about the order in the grid.
    found.sort();
    QCOMPARE(found, visits);
}

void TestSearchDialogs::lockerOkFillsTheInfoByName()
{
    TestRuntime rt;
    TestDb db;
    visitFixture(db);
    ScriptScope script;
    std::unique_ptr<TfrmHZH060> d(createForm<TfrmHZH060>());
    QStringList titles;
    for (const ColumnSpec& c : d->rgrGrid->columns())
        titles << c.title;
    QCOMPARE(titles, (QStringList{"락카번호", "내장객명", "회원번호", "단체번호", "단체명", "요금구분", "내장코스",
                                  "티업시간", "선불정산시간", "정산여부"}));
    d->SaleDate = "20260506";
    d->edtLockerNo->setText("101");
    d->bbtSearch->click();

    // Locker 101 has two rows that day, so the sequence number is needed to choose the visit.
    d->rgrGrid->setCurrentRow(rowOf(d->cdsQuery, "LOCKER_SEQ", "1"));
    d->bbtOK->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // A reference into the dialog, valid for as long as d lives; it is read after OK has filled
    // it.
    const TLockerInfo& a = d->LockerInfo;
    QCOMPARE(a.LockerNo, QStringLiteral("101"));
    QCOMPARE(a.LockerSeq, QStringLiteral("1"));
    QCOMPARE(a.ComeCourse, QStringLiteral("IC"));
    QCOMPARE(a.ComeCourseName, QStringLiteral("IN"));
    // The time is handed back twice: 0714 as stored and 07:14 for display. Course and charge
    // likewise come as a code and as a name.
    QCOMPARE(a.ComeTime, QStringLiteral("0714"));
    QCOMPARE(a.DspComeTime, QStringLiteral("07:14"));
    QCOMPARE(a.ComeName, QStringLiteral("김민준"));
    QCOMPARE(a.MemberNo, QStringLiteral("0010010001"));
    QCOMPARE(a.ChargeGubun, QStringLiteral("03"));
    QCOMPARE(a.ChargeGubunName, QStringLiteral("정회원"));
    QCOMPARE(a.RsvNo, QStringLiteral("20260506R001"));
    QCOMPARE(a.RsvAmt, qint64(100000));   // the cancelled deposit does not count
    QCOMPARE(a.PayYn, QStringLiteral("N"));

    // The second visit covers what the first leaves empty: an event with its name, a prepayment
    // time and a settled bill.
    std::unique_ptr<TfrmHZH060> e(createForm<TfrmHZH060>());
    e->SaleDate = "20260506";
    e->edtLockerNo->setText("101");
    e->bbtSearch->click();
    e->rgrGrid->setCurrentRow(rowOf(e->cdsQuery, "LOCKER_SEQ", "2"));
    e->bbtOK->click();
    const TLockerInfo& b = e->LockerInfo;
    QCOMPARE(b.LockerSeq, QStringLiteral("2"));
    QCOMPARE(b.EventNo, QStringLiteral("4126050601"));
    QCOMPARE(b.EventName, QStringLiteral("하늬상사 친선"));
    QCOMPARE(b.ChargeGubunName, QStringLiteral("일반"));
    // Without a reservation there is no deposit to add up, and the amount must be 0.
    QCOMPARE(b.RsvNo, QString());
    QCOMPARE(b.RsvAmt, qint64(0));
    QCOMPARE(b.PrepayTime, QStringLiteral("0930"));
    QCOMPARE(b.PayYn, QStringLiteral("Y"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestSearchDialogs::lockerEnterMovesToTheSearch()
{
    TestRuntime rt;
    TestDb db;
    visitFixture(db);
    ScriptScope script;
    std::unique_ptr<TfrmHZH060> d(createForm<TfrmHZH060>());
    d->SaleDate = "20260506";
    showActive(d.get());
    d->edtComeName->setFocus();
    d->edtComeName->setText("김서");
    // Enter in the name field only moves on to the locker number; the dataset must still be closed
    // at that point.
    QTest::keyClick(d->edtComeName, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d->edtLockerNo);
    QVERIFY(!d->cdsQuery.isOpen());
    // Enter in the last field goes on to the search button and searches. 김서 matches 김서연 on locker
    // 102, and the dialog stays open for the user to choose.
    QTest::keyClick(d->edtLockerNo, Qt::Key_Return);
    QCOMPARE(d->cdsQuery.recordCount(), 1);
    QCOMPARE(d->cdsQuery.value(0, "LOCKER_NO"), QStringLiteral("102"));
    QVERIFY(d->isVisible());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestSearchDialogs::tournamentSearch()
{
    TestRuntime rt;
    TestDb db;
    // Two tournaments share a name and differ in their date, so the name alone cannot identify
    // one; the date has to come back with it.
    db.insert("HD030MS", {{"GAME_NAME", "하늬배 친선대회"}, {"GAME_DATE", "20260503"}});
    db.insert("HD030MS", {{"GAME_NAME", "하늬배 친선대회"}, {"GAME_DATE", "20251004"}});
    db.insert("HD030MS", {{"GAME_NAME", "봄맞이 부부대회"}, {"GAME_DATE", "20260420"}});
    ScriptScope script;
    std::unique_ptr<TfrmHZH170> d(createForm<TfrmHZH170>());
    QCOMPARE(d->windowTitle(), QStringLiteral("대회검색"));
    QCOMPARE(d->edtGameName->maxLength(), 30);
    const QList<ColumnSpec> cols = d->rgrGrid->columns();
    QCOMPARE(cols.size(), 3);
    QCOMPARE(cols[1].title, QStringLiteral("대회일자"));
    QCOMPARE(cols[2].field, QStringLiteral("GAME_DATE"));
    // The hidden third column carries the raw date that the dialog returns, next to the visible
    // one with dashes.
    QVERIFY(cols[2].hidden());
    d->edtGameName->setText("친선");
    d->bbtSearch->click();
    QCOMPARE(d->qryQuery.paramValue("GAME_NAME"), QStringLiteral("%친선%"));
    // DSP_GAME_DATE is the display form: 20251004 reads 2025-10-04. Sorting as text also sorts
    // such dates by time.
    QStringList dates = column(d->cdsQuery, "DSP_GAME_DATE");
    dates.sort();
    QCOMPARE(dates, (QStringList{"2025-10-04", "2026-05-03"}));
    // Picks the older of the two by its raw date; GameDate must then return 20251004 without
    // dashes.
    d->rgrGrid->setCurrentRow(rowOf(d->cdsQuery, "GAME_DATE", "20251004"));
    d->bbtOK->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(d->GameName, QStringLiteral("하늬배 친선대회"));
    QCOMPARE(d->GameDate, QStringLiteral("20251004"));

    script->expectInfo(kNothing);
    std::unique_ptr<TfrmHZH170> e(createForm<TfrmHZH170>());
    e->edtGameName->setText("가을");
    e->bbtSearch->click();
    QCOMPARE(e->cdsQuery.recordCount(), 0);
    std::unique_ptr<TfrmHZH170> all(createForm<TfrmHZH170>());
    // An empty name is no error here: it lists all three tournaments.
    all->bbtSearch->click();
    QCOMPARE(all->cdsQuery.recordCount(), 3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// What a user sees of each dialog after a search with nothing typed: its
// caption, the visible column titles and one line per found row.
void TestSearchDialogs::dialogsShowCaptionColumnsAndRows()
{
    TestRuntime rt;
    TestDb db;
    memberFixture(db);
    visitFixture(db);
    db.insert("HD030MS", {{"GAME_NAME", "하늬배 친선대회"}, {"GAME_DATE", "20260503"}});
    db.insert("HD030MS", {{"GAME_NAME", "봄맞이 부부대회"}, {"GAME_DATE", "20260420"}});
    ScriptScope script;
    std::unique_ptr<TfrmHZH010> a(createForm<TfrmHZH010>());
    std::unique_ptr<TfrmHZH011> b(createForm<TfrmHZH011>());
    b->mdtWorkDate->setValue("20260506");
    std::unique_ptr<TfrmHZH060> c(createForm<TfrmHZH060>());
    c->SaleDate = "20260506";
    std::unique_ptr<TfrmHZH170> t(createForm<TfrmHZH170>());
    // The expected picture of each dialog, reached through the common base TfrmHZH000. The row
    // counts follow from the fixtures: five active members, two visitors with a member number on
    // the 6th, four visits that day and two tournaments.
    const struct {
        TfrmHZH000* dialog;
        QString caption;
        QStringList titles;
        int rows;
    } seen[] = {
        {a.get(), "회원검색", {"회원번호", "회원명", "주민/사업번호", "회원구분", "성별", "해약일자", "예약제한 만료일자"}, 5},
        {b.get(), "내장객회원검색", {"MEMBER_NO", "COME_NAME"}, 2},
        {c.get(), "락카번호",
         {"락카번호", "내장객명", "회원번호", "단체번호", "단체명", "요금구분", "내장코스", "티업시간", "선불정산시간", "정산여부"},
         4},
        {t.get(), "대회검색", {"대회명", "대회일자"}, 2},
    };
    for (const auto& s : seen) {
        // Each dialog is made active in turn, because the focus check at the end of the loop only
        // works for the active window.
        showActive(s.dialog);
        s.dialog->bbtSearch->click();
        QCOMPARE(s.dialog->windowTitle(), s.caption);
        // Hidden columns are left out, so the tournament grid shows two titles although it has
        // three columns.
        QCOMPARE(visibleTitles(s.dialog->rgrGrid), s.titles);
        // Counts the rows of the model behind the grid, which is what the user sees, instead of
        // asking the dataset.
        QCOMPARE(s.dialog->rgrGrid->model()->rowCount(), s.rows);
        QCOMPARE(QApplication::focusWidget(), s.dialog->rgrGrid);
    }
    // the member's number is shown masked after the seventh digit
    QCOMPARE(a->rgrGrid->model()->index(rowOf(a->cdsQuery, "MEMBER_NO", "0010010001"), 2).data().toString(),
             QStringLiteral("720315-1******"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

QTEST_MAIN(TestSearchDialogs)
#include "tst_search_dialogs.moc"
