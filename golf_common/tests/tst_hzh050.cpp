// Fee change: pricing on every combo change, OK only after a successful
// pricing, the record written with the values before and after.
#include "support/StandIns.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "HZH050.h"
#include "IniFile.h"
#include "PasswordScramble.h"
#include "ProcedureRegistry.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "rg/RgCodeCombo.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace {

using Params = QHash<QString, QString>;

// The stand-in's procedure under its name, recording the inputs of each call.
// While *fail is set every call fails before it writes.
ProcedureDef resortProc(const QString& name, QList<Params>* calls = nullptr, const bool* fail = nullptr)
{
    ProcedureDef def = standins::procedure(name);
    // The two pointers are copied, not what they point to, so the list and the flag must outlive
    // the override. The flag is read at each call, which lets a test switch the failure off
    // between two attempts.
    def.body = [body = def.body, calls, fail](QSqlDatabase& db, const Params& in, Params& out) {
        // Recorded before the failure check, so a failed call is counted too.
        if (calls)
            calls->append(in);
        if (fail && *fail)
            throw std::runtime_error("연결이 끊어졌습니다");
        body(db, in, out);
    };
    return def;
}

const QString kDate = QStringLiteral("20250305");   // a Wednesday

// Fills the settings file and the tables that the dialog reads. Needs the TestRuntime first, since
// the settings file lies in its folder. A failed QVERIFY here leaves only this function, not the
// calling test.
void seed(TestRuntime& rt, TestDb& db)
{
    IniFile ini(rt.folder() + "GTUpdate.ini");
    // The pass key is stored encoded, and the employee's password below is encoded with that same
    // key. Both must agree, or the right password would be refused.
    QVERIFY(ini.writeString("PROGRAM", "EMP_PASS_KEY", EncodeText("GoLf", kDefaultPassKey)));
    db.insert("ZA010MS", {{"EMP_NO", "G1001"}, {"EMP_NAME", "김하늘"},
                          {"PASSWORD_CODE", resort_db::encodePassword("1234", "GoLf")}});
    // Each row is a code group, a code and its name. Charge code 77 can be chosen in the combo but
    // has no fee row below, which gives the refused pricing its case.
    for (auto [h, d, n] : {std::tuple{"B0003", "00", "정회원"}, {"B0003", "10", "비회원"}, {"B0003", "77", "미등록"},
                           {"B0021", "00", "해당없음"}, {"B0021", "01", "경로할인"}, {"H0002", "A2", "18홀"},
                           {"H0002", "A1", "9홀"}, {"Z0006", "100", "회원"}, {"Z0006", "200", "비회원"},
                           {"C0021", "01", "주중1"}, {"C0021", "02", "주중2"}, {"C0102", "1", "1부"},
                           {"C0102", "2", "2부"}})
        db.insert("ZX010MS", {{"HEAD", h}, {"DETAIL", d}, {"DETAIL_NAME", n}});
    db.setSetting("DEFAULT_CHARGE_GUBUN", "10");
    db.setSetting("DEFAULT_RATE_GUBUN", "00");
    db.insert("ZX020MS", {{"CALN_DATE", kDate}, {"HOLIDAY_YN", "N"}});
    db.insert("BB010MS", {{"MEMBER_NO", "0010010001"}, {"MEMBER_NAME", "김민준"}, {"GOLF_CODE", "00"},
                          {"GOLF_RATE_CODE", "00"}});
    int seq = 0;
    // A blank round applies where no row names the round. Charge 10 with round A2 costs 180000
    // from the blank row, while charge 10 with A1 finds its own row and costs 100000.
    for (auto [c, w, fee] : {std::tuple{"00", "", "30000"}, {"10", "", "180000"}, {"10", "A1", "100000"}})
        db.insert("HZ010MS", {{"TARIFF_SEQ", QString::number(++seq)}, {"CHARGE_GUBUN", c}, {"ROUND_GUBUN", w},
                              {"GREEN_FEE", fee}, {"EXCISE_AMT", "12000"}, {"EDU_AMT", "3600"},
                              {"VILLAGE_AMT", "3600"}, {"SPORTS_AMT", "3000"}});
}

// Created and filled as the check-in screen does: combos preset, then connected.
std::unique_ptr<TfrmHZH050> openDialog()
{
    std::unique_ptr<TfrmHZH050> d(createForm<TfrmHZH050>());
    d->SaleDate = kDate;
    d->ComeCourse = "IC";
    d->ComeTime = "0730";
    d->LockerNo = "101";
    d->LockerSeq = "1";
    d->ComeName = "김민준";
    d->MemberNo = "0010010001";
    d->GuestType = "100";
    // The values before the change equal what the combos are preset to below, so a later
    // difference comes from the test's own choice.
    d->BeforeBusinessGubun = "01";
    d->BeforeChargeGubun = "00";
    d->BeforeRateGubun = "00";
    d->BeforeRoundGubun = "A2";
    d->BeforeDetailGubun = "1";
    FillComboFromCode(*d->cboCharge, "B0003");
    FillComboFromCode(*d->cboRate, "B0021");
    FillComboFromCode(*d->cboRound, "H0002");
    d->cboCharge->setValue("00");
    d->cboRate->setValue("00");
    d->cboRound->setValue("A2");
    d->wlbMemberNo->setText(d->MemberNo);
    d->wlbComeName->setText(d->ComeName);
    // Connected last: setting the combos above would otherwise already call the pricing.
    d->ConnectComboChanges();
    return d;
}

// Sends F10 to the widget that has focus, as the keyboard would, and to the dialog itself if none
// has.
void pressOk(TfrmHZH050& d)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_F10);
}

}  // namespace

class TestHzh050 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init()
    {
        // Set again before each test, because the dialog takes the employee number from this
        // global.
        gEmpNo = "G1001";
        gLocalIP = "10.0.0.7";
    }
    void okOnlyAfterPricing();
    void changeSaved();
    void refusedPricing();
    void pricingCallFails();
    void everyParameterOnEveryCall();
    void employeeChecks_data();
    void employeeChecks();
    void saveFailureKeepsTheDialog();
};

void TestHzh050::okOnlyAfterPricing()
{
    TestRuntime rt;
    gEmpNo = "G1001";
    TestDb db;
    seed(rt, db);
    QList<Params> calls;
    ProcedureRegistry::Override price(resortProc("PR_HZI010_01", &calls));
    ProcedureRegistry::Override save(resortProc("PR_HAI010_06"));
    std::unique_ptr<TfrmHZH050> d = openDialog();
    QVERIFY(calls.isEmpty());   // presetting prices nothing
    showActive(d.get());
    QCOMPARE(d->windowTitle(), QStringLiteral("요금변경"));
    // The number is preset from gEmpNo, and the name comes from the employee row that seed()
    // wrote.
    QCOMPARE(d->edtEmpNo->text(), QStringLiteral("G1001"));
    QCOMPARE(d->wlbEmpName->text(), QStringLiteral("김하늘"));
    QVERIFY(!d->bbtOK->isEnabled());
    // set on the first show only: a re-show keeps the number typed
    d->edtEmpNo->setText("G9999");
    d->hide();
    showActive(d.get());
    QCOMPARE(d->edtEmpNo->text(), QStringLiteral("G9999"));
    d->edtEmpNo->setText("G1001");
    // Number and password are now valid, so the disabled button is the only thing left that can
    // stop the save.
    d->edtPassWork->setFocus();
    QTest::keyClicks(d->edtPassWork, "1234");
    ScriptScope script;
    pressOk(*d);   // the hot key does not get round the disabled button
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(d->isVisible());
    QCOMPARE(d->result(), 0);
    QCOMPARE(db.count("HA080MS"), 0);
}

void TestHzh050::changeSaved()
{
    TestRuntime rt;
    gEmpNo = "G1001";
    gLocalIP = "10.0.0.7";
    TestDb db;
    seed(rt, db);
    QList<Params> saves;
    ProcedureRegistry::Override price(resortProc("PR_HZI010_01"));
    // Only the saves are recorded here; the pricing runs unrecorded.
    ProcedureRegistry::Override save(resortProc("PR_HAI010_06", &saves));
    std::unique_ptr<TfrmHZH050> d = openDialog();
    showActive(d.get());
    ScriptScope script;
    // Changing one combo prices at once, inside setValue(), so the button and ChargeInfo can be
    // checked on the next lines.
    d->cboCharge->setValue("10");
    QVERIFY(d->bbtOK->isEnabled());
    QCOMPARE(d->ChargeInfo.GreenFee, QStringLiteral("180000"));
    // The second change prices again and replaces the first answer: 180000 becomes 100000.
    d->cboRound->setValue("A1");
    QCOMPARE(d->ChargeInfo.ChargeGubun, QStringLiteral("10"));
    QCOMPARE(d->ChargeInfo.ChargeGubunName, QStringLiteral("비회원"));
    QCOMPARE(d->ChargeInfo.RateGubun, QStringLiteral("00"));
    // The dialog was opened with guest type 100; the pricing answers 200 for charge code 10.
    QCOMPARE(d->ChargeInfo.GuestType, QStringLiteral("200"));
    QCOMPARE(d->ChargeInfo.BusinessGubun, QStringLiteral("01"));
    QCOMPARE(d->ChargeInfo.DetailGubun, QStringLiteral("1"));
    QCOMPARE(d->ChargeInfo.GreenFee, QStringLiteral("100000"));
    // An empty Msg marks a pricing that succeeded; a refusal or a failed call puts its text there.
    QVERIFY(d->ChargeInfo.Msg.isEmpty());
    d->memRemark->setPlainText("동반자 요청\n9홀로 변경");
    d->edtPassWork->setFocus();
    QTest::keyClicks(d->edtPassWork, "1234");
    pressOk(*d);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(saves.size(), 1);
    const Params& in = saves[0];
    // The number of inputs is checked as well, because the lines below look at only some of them.
    QCOMPARE(in.size(), 23);
    QCOMPARE(in.value("ABEFORE_CHARGE_GUBUN"), QStringLiteral("00"));
    // value() gives an empty string for an unknown key, so the names must match the procedure's
    // spelling letter for letter, GUGUN included.
    QCOMPARE(in.value("ABEFORE_ROUND_GUGUN"), QStringLiteral("A2"));
    QCOMPARE(in.value("AAFTER_CHARGE_GUBUN"), QStringLiteral("10"));
    QCOMPARE(in.value("AAFTER_ROUND_GUGUN"), QStringLiteral("A1"));
    QCOMPARE(in.value("AAFTER_BUSINESS_GUBUN"), QStringLiteral("01"));
    QCOMPARE(in.value("ACHANGE_EMP_NO"), QStringLiteral("G1001"));
    QCOMPARE(in.value("ACHANGE_EMP_NAME"), QStringLiteral("김하늘"));
    QCOMPARE(in.value("AU_IP"), QStringLiteral("10.0.0.7"));
    // the record, committed
    QCOMPARE(db.count("HA080MS"), 1);
    QCOMPARE(db.scalar("SELECT AFTER_RATE_GUBUN FROM HA080MS"), QStringLiteral("00"));
    // The line break typed as "\n" is stored as CR LF.
    QCOMPARE(db.scalar("SELECT CHANGE_REMARK FROM HA080MS"), QStringLiteral("동반자 요청\r\n9홀로 변경"));
    QVERIFY(!db.dm().inTransaction());
}

void TestHzh050::refusedPricing()
{
    TestRuntime rt;
    gEmpNo = "G1001";
    TestDb db;
    seed(rt, db);
    ProcedureRegistry::Override price(resortProc("PR_HZI010_01"));
    ProcedureRegistry::Override save(resortProc("PR_HAI010_06"));
    std::unique_ptr<TfrmHZH050> d = openDialog();
    showActive(d.get());
    ScriptScope script;
    // A good pricing comes first, so the refusal has to switch off a button that was on.
    d->cboCharge->setValue("10");   // priced: OK possible
    QVERIFY(d->bbtOK->isEnabled());
    // The text names the four values that found no fee: the new charge 77 with the preset rate 00,
    // business 01 and round A2.
    const QString refusal =
        QStringLiteral("요금정보가 등록되어 있지 않습니다(요금구분 77, 할인구분 00, 영업구분 01, 라운드구분 A2)");
    // Set before the change, because the box appears while setValue() is still running.
    script->expectInfo(refusal);
    d->cboCharge->setValue("77");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(d->cboCharge->value(), QStringLiteral("77"));   // the combo keeps the choice
    QCOMPARE(d->ChargeInfo.Msg, refusal);
    // A refused answer still carries the charge code that was asked for, but no fee.
    QCOMPARE(d->ChargeInfo.ChargeGubun, QStringLiteral("77"));
    QVERIFY(d->ChargeInfo.GreenFee.isEmpty());
    QVERIFY(!d->bbtOK->isEnabled());   // the refused answer is never saved
    d->edtPassWork->setFocus();
    QTest::keyClicks(d->edtPassWork, "1234");
    // The password is right, so nothing but the refused pricing keeps this from being saved.
    pressOk(*d);
    QCOMPARE(d->result(), 0);
    QCOMPARE(db.count("HA080MS"), 0);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHzh050::pricingCallFails()
{
    TestRuntime rt;
    TestDb db;
    seed(rt, db);
    // Stays true for the whole test, so the one pricing call below fails.
    const bool fail = true;
    ProcedureRegistry::Override price(resortProc("PR_HZI010_01", nullptr, &fail));
    std::unique_ptr<TfrmHZH050> d = openDialog();
    ScriptScope script;
    script->expectInfo("골프요금 정보를 가져오지 못했습니다");
    d->cboRate->setValue("01");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(d->ChargeInfo.Msg, QStringLiteral("골프요금 정보를 가져오지 못했습니다"));
    // Unlike a refusal, a failed call gives no answer at all, so the charge code is empty too.
    QVERIFY(d->ChargeInfo.ChargeGubun.isEmpty());
    QVERIFY(!d->bbtOK->isEnabled());
}

void TestHzh050::everyParameterOnEveryCall()
{
    TestRuntime rt;
    TestDb db;
    seed(rt, db);
    QList<Params> calls;
    ProcedureRegistry::Override price(resortProc("PR_HZI010_01", &calls));
    std::unique_ptr<TfrmHZH050> d = openDialog();
    ScriptScope script;
    d->cboRate->setValue("01");
    d->cboRate->setItemIndex(-1);   // no discount chosen: the earlier "01" must not stay
    // Clearing the selection counts as a change and prices once more.
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[0].value("ARATE_GUBUN"), QStringLiteral("01"));
    // QString compares a null and an empty string as equal, so either one passes here.
    QCOMPARE(calls[1].value("ARATE_GUBUN"), QString());
    // Only the rate was touched, yet both calls carry the date, member, charge, round, course and
    // time as well.
    for (const Params& in : calls) {
        QCOMPARE(in.value("ASALE_DATE"), kDate);
        QCOMPARE(in.value("AMEMBER_NO"), QStringLiteral("0010010001"));
        QCOMPARE(in.value("ACHARGE_GUBUN"), QStringLiteral("00"));
        QCOMPARE(in.value("AROUND_GUBUN"), QStringLiteral("A2"));
        QCOMPARE(in.value("ACOME_COURSE"), QStringLiteral("IC"));
        QCOMPARE(in.value("ACOME_TIME"), QStringLiteral("0730"));
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHzh050::employeeChecks_data()
{
    QTest::addColumn<QString>("empNo");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("refusal");
    // The object name of the field that must have focus after the refusal, the one the clerk has
    // to correct.
    QTest::addColumn<QString>("focus");
    QTest::newRow("wrong password") << "G1001" << "4321" << "비밀번호가 일치하지 않습니다" << "edtPassWork";
    // The password would fit G1001, but no employee row has this number.
    QTest::newRow("not an employee") << "G9999" << "1234" << "변경자ID을(를) 정확히 입력하십시오." << "edtEmpNo";
    QTest::newRow("no number") << "" << "1234" << "변경자ID을(를) 먼저 입력하십시오." << "edtEmpNo";
    QTest::newRow("no password") << "G1001" << "" << "비밀번호을(를) 먼저 입력하십시오." << "edtPassWork";
}

void TestHzh050::employeeChecks()
{
    QFETCH(QString, empNo);
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    QFETCH(QString, focus);
    TestRuntime rt;
    gEmpNo = "G1001";
    TestDb db;
    seed(rt, db);
    ProcedureRegistry::Override price(resortProc("PR_HZI010_01"));
    ProcedureRegistry::Override save(resortProc("PR_HAI010_06"));
    std::unique_ptr<TfrmHZH050> d = openDialog();
    showActive(d.get());
    ScriptScope script;
    // Without a pricing the button stays disabled and F10 would not reach the employee checks.
    d->cboCharge->setValue("10");
    d->edtEmpNo->setText(empNo);
    d->edtPassWork->setText(password);
    // Focus starts in the password field, so in the rows that expect edtEmpNo the dialog must have
    // moved it.
    d->edtPassWork->setFocus();
    script->expectInfo(refusal);
    pressOk(*d);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(d->result(), 0);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(db.count("HA080MS"), 0);
}

// The record fails once: one box with the normal cursor, nothing written,
// the dialog as it was; OK again writes the record once.
void TestHzh050::saveFailureKeepsTheDialog()
{
    TestRuntime rt;
    gEmpNo = "G1001";
    TestDb db;
    seed(rt, db);
    QList<Params> saves;
    // The override holds the address of this flag; it is cleared further down for the second
    // attempt.
    bool fail = true;
    ProcedureRegistry::Override price(resortProc("PR_HZI010_01"));
    ProcedureRegistry::Override save(resortProc("PR_HAI010_06", &saves, &fail));
    std::unique_ptr<TfrmHZH050> d = openDialog();
    showActive(d.get());
    ScriptScope script;
    d->cboCharge->setValue("10");
    d->memRemark->setPlainText("동반자 요청");
    d->edtPassWork->setText("1234");
    d->edtPassWork->setFocus();
    script->expectError(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r연결이 끊어졌습니다"));
    pressOk(*d);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // One box in total, so the failure is not reported twice.
    QCOMPARE(script->transcript().size(), 1);
    QVERIFY2(!script->transcript().at(0).underWaitCursor, "the box came under the hourglass");
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(d->isVisible());
    QCOMPARE(d->result(), 0);
    QVERIFY(!db.dm().inTransaction());
    QCOMPARE(db.count("HA080MS"), 0);
    // The save was attempted once and not repeated by the dialog itself.
    QCOMPARE(saves.size(), 1);
    // what the clerk entered is still there
    QCOMPARE(d->edtEmpNo->text(), QStringLiteral("G1001"));
    QCOMPARE(d->edtPassWork->text(), QStringLiteral("1234"));
    QCOMPARE(d->memRemark->toPlainText(), QStringLiteral("동반자 요청"));
    QCOMPARE(d->cboCharge->value(), QStringLiteral("10"));
    QCOMPARE(d->ChargeInfo.GreenFee, QStringLiteral("180000"));
    // The pricing still holds after a failed save, so OK can be pressed again without touching a
    // combo.
    QVERIFY(d->bbtOK->isEnabled());

    fail = false;
    // Nothing is typed again: the second attempt works with what stayed in the dialog.
    pressOk(*d);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(saves.size(), 2);
    // Both attempts send the same inputs, so the failure altered none of them.
    QCOMPARE(saves[1], saves[0]);
    // The failed attempt left no record behind, so the retry's record is the only one.
    QCOMPARE(db.count("HA080MS"), 1);
}

QTEST_MAIN(TestHzh050)
#include "tst_hzh050.moc"
