// The package mobile coupon dialog against the stand-in database.
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HAH011.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "resort_db/ResortDb.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QGuiApplication>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <stdexcept>

namespace {

// The date is used both as the default play date of a golf line and as the package check-in date,
// so a line added with the defaults falls on the check-in day.
const QString kToday = QStringLiteral("20250301");
const QString kPackage = QStringLiteral("P20250301001");
const QString kRsv = QStringLiteral("R0001");
const QString kPhone = QStringLiteral("010-2345-6789");
// The recorder throws this text, and the failure test looks for it at the end of the error box.
const QString kFault = QStringLiteral("쿠폰 발송 서버에 연결할 수 없습니다");

// The order matters: saveSendsEachChangedRowOnce pairs this list with its expected values by
// index, so both lists must keep the same thirteen positions.
const QStringList kParams = {"AUPJANG_CODE", "AGUBUN",    "ARSV_NO",  "ACHARGE_NAME", "ACOME_DATE",
                             "ACOME_TIME",   "AGUEST_NAME", "ATEL_NO", "ACOUPON_NO",   "AREMARKS",
                             "AU_EMP_NO",    "AU_IP",     "AEDITSTATUS"};

// PR_HAH011_01 of the stand-in, recording each call; the call numbered
// failAt (1-based) fails after it has written. breakCommit makes each call
// leave a row that the commit refuses.
struct Recorder {
    QList<QHash<QString, QString>> calls;
    // Compared with the number of calls so far, which is at least 1 by then, so 0 means that no
    // call fails.
    int failAt = 0;
    bool breakCommit = false;

    // Gives one entry per call, in call order. A parameter that a call did not pass shows as an
    // empty string, so the list keeps its length.
    QStringList column(const QString& param) const
    {
        QStringList out;
        for (const auto& c : calls)
            out << c.value(param);
        return out;
    }

    ProcedureDef wrap()
    {
        for (const resort_db::ProcedureDef& p : resort_db::procedures()) {
            if (p.name != QLatin1String("PR_HAH011_01"))
                continue;
            ProcedureDef def;
            def.name = p.name;
            for (const resort_db::ProcParam& param : p.params)
                def.params.append({param.name, ProcParamDir::In});
            def.body = [this, body = p.body](QSqlDatabase& db, const QHash<QString, QString>& in,
                                             QHash<QString, QString>& out) {
                calls.append(in);
                body(db, in, out);
                // The row names a parent that does not exist. The insert itself passes because
                // addCommitCheck defers the foreign key, and the violation comes up only at
                // COMMIT. T_CHILD must have been created before this flag is set.
                if (breakCommit) {
                    QSqlQuery orphan(db);
                    if (!orphan.exec(QStringLiteral("INSERT INTO T_CHILD (PARENT_ID) VALUES ('none')")))
                        throw DbError(orphan.lastError().text());
                }
                // Checked after the body has written, so the rows of this call and of the calls
                // before it are already in the open transaction and have to be rolled back. With
                // failAt 2, the first call succeeds and the second throws.
                if (calls.size() == failAt)
                    throw DbError(kFault);
            };
            return def;
        }
        throw std::runtime_error("no PR_HAH011_01");
    }
};

// A table whose foreign key is checked only at COMMIT (run unprepared:
// PostgreSQL prepares no CREATE).
void addCommitCheck(TestDb& db)
{
    // The parent table stays empty, so any row in T_CHILD with a parent id breaks the key.
    db.exec(QStringLiteral("CREATE TABLE T_PARENT (ID TEXT PRIMARY KEY)"));
    db.exec(QStringLiteral("CREATE TABLE T_CHILD (PARENT_ID TEXT REFERENCES T_PARENT (ID) DEFERRABLE INITIALLY DEFERRED)"));
}

// Pairs the row state with the cells, so that comparing two snapshots also catches a row whose
// text is unchanged but whose state is not.
QList<QPair<int, QStringList>> snapshot(const MemGridModel& m)
{
    QList<QPair<int, QStringList>> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out.append({m.rowState(r), m.rowCells(r)});
    return out;
}

QStringList column(const TfrmHAH011& d, int column)
{
    QStringList out;
    const MemGridModel* m = d.rgrGrid->memModel();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->cell(r, column);
    return out;
}

} // namespace

// QtTest runs init and cleanup around each data row as well as around each plain test, so a row
// starts with its own runtime, database and recorder and sees nothing that an earlier one stored.
class TestHah011 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();
    void listsThePackagesGolfLines();
    void couponRules_data();
    void couponRules();
    void unknownReservationListsNothing();
    void firstRowsPhoneFollowsTheCursor_data();
    void firstRowsPhoneFollowsTheCursor();
    void saveSendsEachChangedRowOnce();
    void failedSaveLeavesNothing_data();
    void failedSaveLeavesNothing();

private:
    std::unique_ptr<TestRuntime> m_rt;
    std::unique_ptr<TestDb> m_db;
    // Held by value and reset by assignment, never replaced, because the procedure in m_proc
    // points to this object.
    Recorder m_rec;
    std::unique_ptr<ProcedureRegistry::Override> m_proc;

    // Adds the package's own row, which carries the check-in date. A test that leaves it out gets
    // a package without a check-in date.
    void addPackage(const QString& pkg, const QString& checkin);
    void addLine(const QString& rsv, const QString& coupon, const QString& pkg, const QString& remark,
                 const QString& charge = QStringLiteral("22"), const QString& date = kToday,
                 const QString& time = QStringLiteral("0712"), const QString& upjang = QStringLiteral("2001"),
                 const QString& tel = QString());
    // The dialog as the check-in screen opens it, shown (it lists on its first show).
    std::unique_ptr<TfrmHAH011> openDialog(const QString& rsv = kRsv);
    // Phone typed into the first row, then the cursor down to the last row and back up.
    void typePhoneAndWalkDown(TfrmHAH011& d, const QString& phone);
    QStringList storedPhones();
};

// The runtime and the database come first, then the globals and the override that work on top of
// them. cleanup takes them down in the reverse order.
void TestHah011::init()
{
    m_rt = std::make_unique<TestRuntime>();
    m_db = std::make_unique<TestDb>();
    // The employee number and the address come back as AU_EMP_NO and AU_IP in the recorded calls,
    // so the expected values in the save test must match these two.
    gEmpNo = QStringLiteral("G1002");
    gLocalIP = QStringLiteral("10.1.2.4");
    m_rec = Recorder();
    m_proc = std::make_unique<ProcedureRegistry::Override>(m_rec.wrap());
    // Names for two charge codes. The name of 22 is what the charge name column and ACHARGE_NAME
    // are expected to hold.
    m_db->insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "22"}, {"DETAIL_NAME", "패키지"}});
    m_db->insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "42"}, {"DETAIL_NAME", "석식패키지"}});
}

void TestHah011::cleanup()
{
    m_proc.reset();
    m_db.reset();
    m_rt.reset();
}

void TestHah011::addPackage(const QString& pkg, const QString& checkin)
{
    m_db->insert("CA010MS", {{"RSV_NO", pkg}, {"CHECKIN_DATE", checkin}});
}

void TestHah011::addLine(const QString& rsv, const QString& coupon, const QString& pkg, const QString& remark,
                         const QString& charge, const QString& date, const QString& time, const QString& upjang,
                         const QString& tel)
{
    m_db->insert("CA022MS", {{"RSV_NO", rsv},
                             {"COUPON_NO", coupon},
                             {"PKG_RSV_NO", pkg},
                             {"UPJANG_CODE", upjang},
                             {"CHARGE_GUBUN", charge},
                             {"COME_DATE", date},
                             {"COME_TIME", time},
                             {"GUEST_NAME", "서패키지"},
                             {"TEL_NO", tel},
                             {"REMARKS", remark}});
}

std::unique_ptr<TfrmHAH011> TestHah011::openDialog(const QString& rsv)
{
    std::unique_ptr<TfrmHAH011> d(createForm<TfrmHAH011>());
    // Must be set before the dialog is shown, since the first show reads the list for this
    // reservation.
    d->RsvNo = rsv;
    [&] { showActive(d.get(), QSize(1010, 360)); }();
    return d;
}

// Moving the cursor off the first row is what carries its phone into the rows below. With three
// rows the cursor visits 1, 2 and then 0, which leaves all three changed and posted.
void TestHah011::typePhoneAndWalkDown(TfrmHAH011& d, const QString& phone)
{
    typeCell(d.rgrGrid, 0, TfrmHAH011::colTelNo, phone);
    for (int r = 1; r < d.rgrGrid->memModel()->rowCount(); ++r)
        QVERIFY(d.rgrGrid->setCurrentRow(r));
    // leaving the last row posts it too
    QVERIFY(d.rgrGrid->setCurrentRow(0));
}

// Gives entries such as "C01=010-2345-6789", sorted by coupon so that they compare in a fixed
// order. A NULL phone reads as "-", which keeps it apart from an empty one.
QStringList TestHah011::storedPhones()
{
    QSqlQuery q(m_db->dm().connection());
    if (!q.exec(QStringLiteral("SELECT COUPON_NO, COALESCE(TEL_NO, '-') FROM CA022MS ORDER BY COUPON_NO")))
        throw std::runtime_error(q.lastError().text().toStdString());
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + u'=' + q.value(1).toString();
    return out;
}

void TestHah011::listsThePackagesGolfLines()
{
    addPackage(kPackage, kToday);
    // C02 is stored before C01, so the expected order C01, C02, C03 shows that the list is sorted
    // and not in insertion order.
    addLine(kRsv, "C02", kPackage, "2R", "22", kToday, "0712", "2001", "01099998888");
    addLine(kRsv, "C01", kPackage, "1R");
    // a companion booking of the same package, a line of another outlet, another package
    addLine("R0002", "C03", kPackage, "1R", "22", kToday, "0740");
    addLine(kRsv, "C04", kPackage, "1R", "22", kToday, "0712", "3016");
    addLine("R0009", "C09", "P20250301009", "1R");

    const auto d = openDialog();
    QCOMPARE(d->objectName(), QStringLiteral("frmHAH011"));
    QCOMPARE(d->windowTitle(), QStringLiteral("frmHAH011"));
    QCOMPARE(column(*d, TfrmHAH011::colCouponNo), (QStringList{"C01", "C02", "C03"}));
    const MemGridModel* m = d->rgrGrid->memModel();
    // The outlet code and the meal are worked out, not read from the line: C02 is stored under
    // outlet 2001, but as a 2R line on the check-in day it shows 3016 and the dinner text. The
    // comparison stops at the saved phone column.
    QCOMPARE(m->rowCells(1).mid(0, TfrmHAH011::colSavedTelNo + 1),
             (QStringList{"3016", "가온한식당(석식)", kRsv, "패키지", kToday, "0712", "서패키지", " ", "C02", "2R",
                          "01099998888"}));
    // the typed phone starts blank; the stored one shows what was sent last, or a blank
    QCOMPARE(column(*d, TfrmHAH011::colTelNo), (QStringList{" ", " ", " "}));
    QCOMPARE(column(*d, TfrmHAH011::colSavedTelNo), (QStringList{" ", "01099998888", " "}));

    const QStringList titles = {"업장코드", "구분",     "골프예약번호",      "요금구분", "내장일자", "내장시간",
                                "고객명",   "쿠폰발송 핸드폰번호", "쿠폰번호", "Remarks",  "저장핸드폰번호"};
    for (int c = 0; c < titles.size(); ++c) {
        QCOMPARE(m->column(c).title, titles[c]);
        const bool hidden = c == TfrmHAH011::colChargeName || c == TfrmHAH011::colRemarks;
        QCOMPARE(d->rgrGrid->isColumnHidden(c), hidden);
        // only the phone is typed into
        QCOMPARE(bool(m->flags(m->index(0, c)) & Qt::ItemIsEditable), c == TfrmHAH011::colTelNo);
    }

    // only save and cancel of the base
    QVERIFY(d->bbtSave->isVisible() && d->bbtSave->isEnabled());
    QVERIFY(d->bbtCancel->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{d->bbtSearch, d->bbtClose, d->bbtAdd, d->bbtDelete,
                                                      d->sbtFirst, d->sbtPrior, d->sbtNext, d->sbtLast})
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));

    // read on the first show only: shown again, what was typed stays
    typeCell(d->rgrGrid, 2, TfrmHAH011::colTelNo, kPhone);
    // Posting moves the typed text into the model. Were the list read again at the second show,
    // this cell would be back to a blank.
    QVERIFY(d->rgrGrid->post());
    d->hide();
    showActive(d.get());
    QCOMPARE(m->cell(2, TfrmHAH011::colTelNo), kPhone);
}

// A 1R line gets outlet 2002, with dinner for charges 42 and 43 and the lounge otherwise, whatever
// the day. For a 2R line the charge does not matter: on the check-in day it gets 3016 and dinner,
// on another day 2002 and the lounge. Other remarks leave both cells empty.
void TestHah011::couponRules_data()
{
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("charge");
    // When false, the package checks in on 20250228 while the line keeps its play date of
    // 20250301.
    QTest::addColumn<bool>("checkinDay");
    QTest::addColumn<bool>("packageRow");   // the package's CA010MS row exists
    QTest::addColumn<QString>("upjang");
    QTest::addColumn<QString>("gubun");

    const QString lounge = QStringLiteral("골프라운지(조식)");
    const QString dinner = QStringLiteral("가온한식당(석식)");
    QTest::newRow("1R breakfast") << "1R" << "22" << true << true << "2002" << lounge;
    QTest::newRow("1R charge 42") << "1R" << "42" << true << true << "2002" << dinner;
    QTest::newRow("1R charge 43") << "1R" << "43" << false << true << "2002" << dinner;
    QTest::newRow("1R charge 41") << "1R" << "41" << true << true << "2002" << lounge;
    QTest::newRow("1R on another day") << "1R" << "22" << false << true << "2002" << lounge;
    QTest::newRow("2R check-in day") << "2R" << "22" << true << true << "3016" << dinner;
    QTest::newRow("2R charge 42 check-in day") << "2R" << "42" << true << true << "3016" << dinner;
    QTest::newRow("2R another day") << "2R" << "42" << false << true << "2002" << lounge;
    // With no package row there is no check-in date to match, so the line is treated as one on
    // another day. The checkinDay value has no effect here.
    QTest::newRow("2R without package row") << "2R" << "22" << true << false << "2002" << lounge;
    QTest::newRow("other remark") << "3R" << "42" << true << true << "" << "";
    QTest::newRow("no remark") << "" << "22" << true << true << "" << "";
}

void TestHah011::couponRules()
{
    QFETCH(QString, remark);
    QFETCH(QString, charge);
    QFETCH(bool, checkinDay);
    QFETCH(bool, packageRow);
    QFETCH(QString, upjang);
    QFETCH(QString, gubun);
    if (packageRow)
        addPackage(kPackage, checkinDay ? kToday : QStringLiteral("20250228"));
    addLine(kRsv, "C01", kPackage, remark, charge);

    const auto d = openDialog();
    const MemGridModel* m = d->rgrGrid->memModel();
    // Holds for the case without a package row too: the line must still be listed.
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(m->cell(0, TfrmHAH011::colUpjangCode), upjang);
    QCOMPARE(m->cell(0, TfrmHAH011::colGubun), gubun);
    QCOMPARE(m->cell(0, TfrmHAH011::colRemarks), remark);
}

void TestHah011::unknownReservationListsNothing()
{
    addPackage(kPackage, kToday);
    addLine(kRsv, "C01", kPackage, "1R");
    // The package and its line exist, but no line carries this reservation number, so the list is
    // empty and the status text says so.
    const auto d = openDialog(QStringLiteral("R9999"));
    QCOMPARE(d->rgrGrid->memModel()->rowCount(), 0);
    QCOMPARE(d->statusMsg(), QStringLiteral("조회할 내용이 없습니다."));
}

void TestHah011::firstRowsPhoneFollowsTheCursor_data()
{
    QTest::addColumn<bool>("type");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("copied");   // what the rows below show
    QTest::newRow("nothing typed") << false << "" << " ";
    QTest::newRow("erased") << true << "" << " ";
    // The limit lies between one and two characters: "0" stays in the first row alone, while "01"
    // is copied down.
    QTest::newRow("one character") << true << "0" << " ";
    QTest::newRow("two characters") << true << "01" << "01";
    QTest::newRow("a number") << true << kPhone << kPhone;
}

void TestHah011::firstRowsPhoneFollowsTheCursor()
{
    QFETCH(bool, type);
    QFETCH(QString, phone);
    QFETCH(QString, copied);
    addPackage(kPackage, kToday);
    for (const char* c : {"C01", "C02", "C03"})
        addLine(kRsv, QString::fromLatin1(c), kPackage, "1R");
    const auto d = openDialog();
    if (type)
        typeCell(d->rgrGrid, 0, TfrmHAH011::colTelNo, phone);
    QVERIFY(d->rgrGrid->setCurrentRow(1));
    QVERIFY(d->rgrGrid->setCurrentRow(2));
    const QStringList phones = column(*d, TfrmHAH011::colTelNo);
    QCOMPARE(phones.mid(1), (QStringList{copied, copied}));
    // a row the number was copied into counts as changed
    QVERIFY(d->rgrGrid->post());
    // The first row counts once it has been typed into, even if erased, and the two rows below
    // count only when a number was copied. "a number" gives 1 + 2 = 3, "one character" 1 + 0 = 1
    // and "nothing typed" 0. A blank has size 1, hence the test for more than 1.
    QCOMPARE(d->changeGridOf(d->rgrGrid)->rowCount(), (type ? 1 : 0) + (copied.size() > 1 ? 2 : 0));
}

void TestHah011::saveSendsEachChangedRowOnce()
{
    addPackage(kPackage, kToday);
    addLine(kRsv, "C01", kPackage, "1R");
    // This line already has a stored phone, which the save must replace with the typed one.
    addLine(kRsv, "C02", kPackage, "2R", "22", kToday, "0712", "2001", "01011112222");
    // Played the day after check-in, so this 2R line is sent with outlet 2002, while C02 goes out
    // with 3016.
    addLine(kRsv, "C03", kPackage, "2R", "22", "20250302");
    const auto d = openDialog();
    typePhoneAndWalkDown(*d, kPhone);

    ScriptScope script;
    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
    script->expectInfo(QStringLiteral("쿠폰발송이 완료되었습니다."));
    d->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    QCOMPARE(m_rec.calls.size(), 3);
    QHash<QString, QString> first;
    const QStringList values = {"2002", "골프라운지(조식)", kRsv, "패키지", kToday, "0712", "서패키지", kPhone,
                                "C01", "1R", "G1002", "10.1.2.4", "1"};
    for (int i = 0; i < kParams.size(); ++i)
        first.insert(kParams[i], values[i]);
    // Compares the whole hash, so a missing parameter or an extra one fails as well as a wrong
    // value.
    QCOMPARE(m_rec.calls[0], first);
    QCOMPARE(m_rec.column("ACOUPON_NO"), (QStringList{"C01", "C02", "C03"}));
    QCOMPARE(m_rec.column("AUPJANG_CODE"), (QStringList{"2002", "3016", "2002"}));
    QCOMPARE(m_rec.column("ATEL_NO"), (QStringList{kPhone, kPhone, kPhone}));
    QCOMPARE(m_rec.column("AEDITSTATUS"), (QStringList{"1", "1", "1"}));
    QCOMPARE(storedPhones(), (QStringList{"C01=" + kPhone, "C02=" + kPhone, "C03=" + kPhone}));
    QCOMPARE(m_db->count("CA023MS"), 3);

    // the list read again: the stored number shows, the typed one is blank again
    QCOMPARE(column(*d, TfrmHAH011::colSavedTelNo), (QStringList{kPhone, kPhone, kPhone}));
    QCOMPARE(column(*d, TfrmHAH011::colTelNo), (QStringList{" ", " ", " "}));
    QVERIFY(!d->HasUnsavedChanges());
    QVERIFY(!frmZZD000()->inTransaction());
}

void TestHah011::failedSaveLeavesNothing_data()
{
    QTest::addColumn<int>("failAt");
    QTest::addColumn<bool>("atCommit");
    QTest::newRow("first call") << 1 << false;
    QTest::newRow("second call") << 2 << false;
    QTest::newRow("third call") << 3 << false;
    // No call fails here. All three succeed and the orphan rows make the commit itself fail.
    QTest::newRow("commit") << 0 << true;
}

// Whichever step fails: one box with the normal cursor, nothing stored or
// recorded, the rows and their changes as before; the retry sends each row once.
void TestHah011::failedSaveLeavesNothing()
{
    QFETCH(int, failAt);
    QFETCH(bool, atCommit);
    addPackage(kPackage, kToday);
    for (const char* c : {"C01", "C02", "C03"})
        addLine(kRsv, QString::fromLatin1(c), kPackage, "1R");
    if (atCommit)
        addCommitCheck(*m_db);
    // Read before the dialog opens, as the state the database must be back in after the failed
    // save.
    const QStringList phonesBefore = storedPhones();
    const auto d = openDialog();
    typePhoneAndWalkDown(*d, kPhone);
    const auto rowsBefore = snapshot(*d->rgrGrid->memModel());
    const auto changesBefore = snapshot(*d->changeGridOf(d->rgrGrid));
    // One typed row and two copied ones. Without three pending changes, the case that fails at the
    // third call would never reach its failure.
    QCOMPARE(changesBefore.size(), 3);

    m_rec.failAt = failAt;
    m_rec.breakCommit = atCommit;
    {
        ScriptScope script;
        script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
        // The error is allowed rather than expected with a fixed text, because at commit the
        // wording comes from the database. The number of boxes and the start of the text are
        // checked below instead.
        script->allow(QStringLiteral("error"));
        d->bbtSave->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        const QStringList errors = script->texts(QStringLiteral("error"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r")), qPrintable(errors[0]));
        if (!atCommit)
            QVERIFY(errors[0].endsWith(kFault));
        for (const ScriptedInteraction::Shown& s : script->transcript())
            QVERIFY2(!s.underWaitCursor, qPrintable(s.text));
        QVERIFY(script->texts(QStringLiteral("info")).isEmpty());
    }
    // The save stops at the first call that fails, so failAt 2 leaves two recorded calls. A
    // failure at commit comes after all three.
    QCOMPARE(m_rec.calls.size(), atCommit ? 3 : failAt);
    QCOMPARE(storedPhones(), phonesBefore);
    QCOMPARE(m_db->count("CA023MS"), 0);
    QVERIFY(!frmZZD000()->inTransaction());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // Both the grid and its list of changes must survive the failure, since the retry below saves
    // from them without typing anything again.
    QCOMPARE(snapshot(*d->rgrGrid->memModel()), rowsBefore);
    QCOMPARE(snapshot(*d->changeGridOf(d->rgrGrid)), changesBefore);
    QVERIFY(d->HasUnsavedChanges());

    // Clears the recorded calls and both failure switches in place, so the override from init goes
    // on recording into the same object. In the commit case the extra tables remain, but no orphan
    // row is written any more.
    m_rec = Recorder();
    {
        ScriptScope script;
        script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
        script->expectInfo(QStringLiteral("쿠폰발송이 완료되었습니다."));
        d->bbtSave->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // Three entries, not more, show that the failed attempt left no row to be sent twice.
    QCOMPARE(m_rec.column("ACOUPON_NO"), (QStringList{"C01", "C02", "C03"}));
    QCOMPARE(storedPhones(), (QStringList{"C01=" + kPhone, "C02=" + kPhone, "C03=" + kPhone}));
    QCOMPARE(m_db->count("CA023MS"), 3);
}

QTEST_MAIN(TestHah011)
#include "tst_hah011.moc"
