// The fee test screen: the five input checks in order (no call), the inputs
// handed over as typed, every output shown and AMSG in the memo, the
// outputs emptied before each call so a failed call shows nothing of the
// last one, and the stand-in pricing through the screen.
#include "DataModule.h"
#include "FormSupport.h"
#include "HXS010.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>
#include <tuple>

namespace {

using Params = QHash<QString, QString>;

const QString kDate = QStringLiteral("20250305");   // a Wednesday
const QString kProc = QStringLiteral("PR_HZI010_01");

// The order matters: callShowsEveryOutput() compares these names one by one with the labels of
// outputTexts(), so both lists must change together. AMSG is left out because it goes to the memo.
const char* const kOutputs[] = {
    "ARETURN_CHARGE_GUBUN", "ARETURN_CHARGE_GUBUN_NAME", "ARETURN_RATE_GUBUN", "ARETURN_RATE_GUBUN_NAME",
    "AGUEST_TYPE",          "AGUEST_TYPE_NAME",          "ABUSINESS_GUBUN",    "ABUSINESS_GUBUN_NAME",
    "ADETAIL_GUBUN",        "ADETAIL_GUBUN_NAME",        "AGREEN_FEE",
};

// The codes the combos list and the pricing reads, one member, a tariff.
void seed(TestDb& db)
{
    // A2 is stored before A1 so that the combo's A1, A2 can be told from the order of insertion.
    // Only the first entry names std::tuple; that fixes the type for the plain braces after it.
    // Charge kind 77 gets a name here but no tariff below, which makes the refused case.
    for (auto [h, d, n] : {std::tuple{"H0002", "A2", "18홀"}, {"H0002", "A1", "9홀"}, {"C0101", "IC", "IN"},
                           {"C0101", "OC", "OUT"}, {"B0003", "00", "정회원"}, {"B0003", "10", "비회원"},
                           {"B0003", "77", "미등록"}, {"B0021", "00", "해당없음"}, {"Z0006", "100", "회원"},
                           {"Z0006", "200", "비회원"}, {"C0021", "01", "주중1"}, {"C0102", "1", "1부"},
                           {"C0102", "2", "2부"}})
        db.insert("ZX010MS", {{"HEAD", h}, {"DETAIL", d}, {"DETAIL_NAME", n}});
    // The kinds used when neither the member nor the field gives one: charge 10, discount 00.
    db.setSetting("DEFAULT_CHARGE_GUBUN", "10");
    db.setSetting("DEFAULT_RATE_GUBUN", "00");
    // An ordinary working day in the calendar; together with the weekday it leads to business kind
    // 01 in the pricing rows.
    db.insert("ZX020MS", {{"CALN_DATE", kDate}, {"HOLIDAY_YN", "N"}});
    // The member's own kinds, 00 and 00, price the visit when the charge field is left empty.
    db.insert("BB010MS", {{"MEMBER_NO", "0010010001"}, {"MEMBER_NAME", "김민준"}, {"GOLF_CODE", "00"},
                          {"GOLF_RATE_CODE", "00"}});
    int seq = 0;
    // Kind 00 costs 30000 and kind 10 costs 180000, so the fee alone tells which kind was used.
    for (auto [c, fee] : {std::pair{"00", "30000"}, {"10", "180000"}})
        db.insert("HZ010MS", {{"TARIFF_SEQ", QString::number(++seq)}, {"CHARGE_GUBUN", c}, {"GREEN_FEE", fee}});
}

// The procedure's declaration with a body of the test's own.
ProcedureDef stub(std::function<void(const Params& in, Params& out)> body)
{
    ProcedureDef def = standins::procedure(kProc);
    def.body = [body = std::move(body)](QSqlDatabase&, const Params& in, Params& out) { body(in, out); };
    return def;
}

// Answers every output with its own name (AMSG with `msg`), recording the inputs.
ProcedureDef echo(QList<Params>* calls, const QString* msg)
{
    // Both pointers are kept for the life of the definition, so the list and the message must
    // outlive the override. The message is read at each call, which lets a test change it between
    // calls.
    return stub([calls, msg](const Params& in, Params& out) {
        calls->append(in);
        // Drops the leading A and lowers the rest: AGREEN_FEE answers "green_fee". As each output
        // has its own text, two swapped labels would show.
        for (const char* name : kOutputs)
            out[QString::fromLatin1(name)] = QString::fromLatin1(name).mid(1).toLower();
        out[QStringLiteral("AMSG")] = *msg;
    });
}

// The runtime, the seeded database and any override must exist before this, since the combos are
// filled from the code table. The window is shown active because the tests look at the keyboard
// focus.
std::unique_ptr<TfrmHXS010> openScreen()
{
    std::unique_ptr<TfrmHXS010> f(createForm<TfrmHXS010>());
    showActive(f.get(), kScreenSize);
    return f;
}

// Inputs that pass every check: a member, today's kinds left to the member.
void typeGood(TfrmHXS010& f)
{
    f.mdtSaleDate->setValue(kDate);
    f.edtMemberNo->setText(QStringLiteral("0010010001"));
    // Charge and discount kinds are emptied, so the member's own are used: with the seeded data
    // that gives 00 and a fee of 30000.
    f.edtChargeGubun->clear();
    f.edtRateGubun->clear();
    // The value is the bare digits; the colon belongs to the mask.
    f.mdtComeTime->setValue(QStringLiteral("0730"));
}

// The labels in the same order as kOutputs, code before name and the fee last. The expected lists
// of standInPricing_data() follow it too.
QStringList outputTexts(const TfrmHXS010& f)
{
    QStringList texts;
    for (const QLabel* l : {f.wlbChargeGubun, f.wlbChargeGubunName, f.wlbRateGubun, f.wlbRateGubunName,
                            f.wlbGuestType, f.wlbGuestTypeName, f.wlbBusinessGubun, f.wlbBusinessGubunName,
                            f.wlbDetailGubun, f.wlbDetailGubunName, f.wlbGreenFee})
        texts << l->text();
    return texts;
}

bool allEmpty(const QStringList& texts)
{
    for (const QString& t : texts)
        if (!t.isEmpty())
            return false;
    return true;
}

// A mouse click as the user makes it, so the button has to be visible and enabled.
void call(TfrmHXS010& f)
{
    QTest::mouseClick(f.bbtCall, Qt::LeftButton);
}

} // namespace

// No state is shared between the tests: each builds its runtime, database, override and screen as
// locals in that order. They are destroyed in reverse, so the screen goes while the database and
// the procedure it uses are still there.
class TestHXS010 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }

    void screen();
    void checks_data();
    void checks();
    void callShowsEveryOutput();
    void inputsAsTyped_data();
    void inputsAsTyped();
    void failedCallAfterAGoodOne();
    void standInPricing_data();
    void standInPricing();
};

void TestHXS010::screen()
{
    TestRuntime rt;
    TestDb db;
    seed(db);
    std::unique_ptr<TfrmHXS010> f = openScreen();
    QCOMPARE(f->objectName(), QStringLiteral("frmHXS010"));
    QCOMPARE(f->windowTitle(), QStringLiteral("요금모듈테스트"));
    QCOMPARE(f->bbtCall->text(), QStringLiteral("호출"));
    for (QPushButton* b : {f->bbtSearch, f->bbtPrint, f->bbtPreview})
        QVERIFY(b->isHidden());
    QCOMPARE(f->mdtSaleDate->editMask(), QStringLiteral("9999-99-99;0; "));
    QCOMPARE(f->mdtComeTime->editMask(), QStringLiteral("99:99;0; "));
    // The limit is counted in bytes, not characters, and equals the length of the member number
    // 0010010001.
    for (QLineEdit* e : {f->edtMemberNo, f->edtChargeGubun, f->edtRateGubun})
        QCOMPARE(e->property("maxBytes").toInt(), 10);
    const QStringList captions = {"일자", "(Sale_Date)", "회원번호", "(Member_No)", "요금구분", "(Charge_Gubun)",
                                  "할인구분", "(Rate_Gubun)", "라운드구분", "(Round_Gubun)", "내장코스", "(Come_Course)",
                                  "내장시간", "(Come_Time)", "IN :", "OUT :", "우대구분", "영업구분", "세부구분",
                                  "입장료", "메세지"};
    QStringList shown;
    // The search goes through nested children too and takes whatever labels it finds; each caption
    // only has to be among them.
    for (const QLabel* l : f->findChildren<QLabel*>())
        shown << l->text();
    for (const QString& c : captions)
        QVERIFY2(shown.contains(c), qPrintable(c));
    // the combos from the code table, the first of each chosen
    QCOMPARE(f->cboRoundGubun->values(), (QStringList{"A1", "A2"}));   // the code table's order
    QCOMPARE(f->cboRoundGubun->itemIndex(), 0);
    QCOMPARE(f->cboRoundGubun->value(), QStringLiteral("A1"));
    QCOMPARE(f->cboCourseGubun->values(), (QStringList{"IC", "OC"}));
    QCOMPARE(f->cboCourseGubun->itemIndex(), 0);
    // Nothing is priced on opening: the outputs stay empty until the first call.
    QVERIFY(allEmpty(outputTexts(*f)));
    // a member number longer than its column is cut as typed
    f->edtMemberNo->setFocus();
    // Typed key by key: ten characters are taken and the eleventh, the 9, is refused.
    QTest::keyClicks(f->edtMemberNo, "00100100019");
    QCOMPARE(f->edtMemberNo->text(), QStringLiteral("0010010001"));
}

// Rows with more than one wrong input fix the order of the checks: date, member number, charge
// kind, time. Each gives only the message of the first failure and the field it belongs to.
void TestHXS010::checks_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    const QString noDate = QStringLiteral("영업일자를 입력하십시요");
    const QString badDate = QStringLiteral("영업일자를 정확히 입력하십시요");
    const QString badMember = QStringLiteral("회원번호를 정확히 입력하십시요");
    const QString badCharge = QStringLiteral("요금구분을 정확히 입력하십시요");
    const QString noTime = QStringLiteral("내장시간을 입력하십시요");
    // Member, charge kind and time would each fail as well, yet only the missing date is reported.
    QTest::newRow("no date, everything else wrong too") << "" << "123" << "1" << "" << noDate << "mdtSaleDate";
    // Eight digits, but no such day; a check of the length alone would let it through.
    QTest::newRow("30 February") << "20250230" << "" << "" << "0730" << badDate << "mdtSaleDate";
    QTest::newRow("partly typed date") << "2025" << "" << "" << "0730" << badDate << "mdtSaleDate";
    QTest::newRow("bad date before the member") << "20251301" << "123" << "" << "0730" << badDate << "mdtSaleDate";
    // Nine characters where ten are needed. An empty member number is allowed, as the charge kind
    // rows below show.
    QTest::newRow("member of 9") << kDate << "001001000" << "" << "0730" << badMember << "edtMemberNo";
    QTest::newRow("member before the charge kind") << kDate << "1" << "1" << "" << badMember << "edtMemberNo";
    // A charge kind is empty or exactly two characters long: 1 and 3 are both refused.
    QTest::newRow("charge kind of 1") << kDate << "" << "1" << "0730" << badCharge << "edtChargeGubun";
    QTest::newRow("charge kind of 3") << kDate << "0010010001" << "100" << "0730" << badCharge << "edtChargeGubun";
    QTest::newRow("charge kind before the time") << kDate << "" << "1" << "" << badCharge << "edtChargeGubun";
    // All other inputs are good, so the time check is reached last.
    QTest::newRow("no time") << kDate << "0010010001" << "00" << "" << noTime << "mdtComeTime";
}

void TestHXS010::checks()
{
    QFETCH(QString, date);
    QFETCH(QString, member);
    QFETCH(QString, charge);
    QFETCH(QString, time);
    QFETCH(QString, message);
    QFETCH(QString, field);
    TestRuntime rt;
    TestDb db;
    seed(db);
    QList<Params> calls;
    // Declared before the override, which keeps a pointer to it.
    const QString msg;
    ProcedureRegistry::Override price(echo(&calls, &msg));
    std::unique_ptr<TfrmHXS010> f = openScreen();
    f->mdtSaleDate->setValue(date);
    f->edtMemberNo->setText(member);
    f->edtChargeGubun->setText(charge);
    f->mdtComeTime->setValue(time);
    // Puts the focus away from the inputs, so that finding it on the expected field afterwards
    // proves the screen moved it there.
    f->bbtCall->setFocus();
    ScriptScope script;
    script->expectInfo(message);
    call(*f);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The check stops before the procedure: the echo would have recorded a call.
    QVERIFY(calls.isEmpty());
    // Guards the next line, since focusWidget() is null when nothing has the focus.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), field);
}

void TestHXS010::callShowsEveryOutput()
{
    TestRuntime rt;
    TestDb db;
    seed(db);
    QList<Params> calls;
    // Not const, because the echo reads it through a pointer: assigning it below changes what the
    // next call answers.
    QString msg = QStringLiteral("할인구분을 확인하십시오");
    ProcedureRegistry::Override price(echo(&calls, &msg));
    std::unique_ptr<TfrmHXS010> f = openScreen();
    typeGood(*f);
    ScriptScope script;
    call(*f);
    QCOMPARE(calls.size(), 1);
    QStringList expected;
    for (const char* name : kOutputs)
        expected << QString::fromLatin1(name).mid(1).toLower();
    QCOMPARE(outputTexts(*f), expected);
    QCOMPARE(f->memMsg->toPlainText(), msg);
    // One block means the message was set and not appended, as an append on each call would make
    // the memo grow.
    QCOMPARE(f->memMsg->document()->blockCount(), 1);
    // the next call's message replaces it
    msg = QStringLiteral("요금정보가 등록되어 있지 않습니다");
    call(*f);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(f->memMsg->toPlainText(), msg);
    QCOMPARE(f->memMsg->document()->blockCount(), 1);
    // a priced visitor: no message, nothing in the memo
    msg.clear();
    // With an empty AMSG the memo must lose the previous message while the outputs are filled
    // again.
    call(*f);
    QCOMPARE(outputTexts(*f), expected);
    QVERIFY(f->memMsg->toPlainText().isEmpty());
    QVERIFY2(script->verify(), qPrintable(script->problems()));   // no box for an answer
}

void TestHXS010::inputsAsTyped_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("sentTime");
    QTest::newRow("no member, no charge kind: empty") << "" << "" << "" << "0730" << "0730";
    QTest::newRow("member and charge kind") << "0010010001" << "10" << "00" << "1415" << "1415";
    // The discount kind has no check on the screen, so even an impossible code reaches the
    // procedure.
    QTest::newRow("rate kind unchecked") << "" << "" << "9Z!" << "0730" << "0730";
    // The blanks on both sides must arrive too: the field is not trimmed.
    QTest::newRow("rate kind with blanks as typed") << "" << "" << " 01 " << "0730" << "0730";
}

void TestHXS010::inputsAsTyped()
{
    QFETCH(QString, member);
    QFETCH(QString, charge);
    QFETCH(QString, rate);
    QFETCH(QString, time);
    QFETCH(QString, sentTime);
    TestRuntime rt;
    TestDb db;
    seed(db);
    QList<Params> calls;
    QString transaction;
    const QString msg;
    ProcedureDef recorded = echo(&calls, &msg);
    // Wraps the echo to note the transaction id while the procedure runs; afterwards it would be
    // too late to see. The old body is captured before the assignment replaces it, so the wrapper
    // does not call itself.
    recorded.body = [body = recorded.body, &transaction](QSqlDatabase& d, const Params& in, Params& out) {
        transaction = frmZZD000()->transactionId();
        body(d, in, out);
    };
    ProcedureRegistry::Override price(recorded);
    std::unique_ptr<TfrmHXS010> f = openScreen();
    f->mdtSaleDate->setValue(kDate);
    f->edtMemberNo->setText(member);
    f->edtChargeGubun->setText(charge);
    f->edtRateGubun->setText(rate);
    f->cboRoundGubun->setValue(QStringLiteral("A1"));
    // OC is not the combo's first entry, so this shows that the choice is sent and not the
    // default.
    f->cboCourseGubun->setValue(QStringLiteral("OC"));
    f->mdtComeTime->setValue(time);
    ScriptScope script;
    call(*f);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(calls.size(), 1);
    const Params& in = calls[0];
    QCOMPARE(in.value("ASALE_DATE"), kDate);
    QCOMPARE(in.value("AMEMBER_NO"), member);
    QCOMPARE(in.value("ACHARGE_GUBUN"), charge);
    QCOMPARE(in.value("ARATE_GUBUN"), rate);
    QCOMPARE(in.value("AROUND_GUBUN"), QStringLiteral("A1"));
    QCOMPARE(in.value("ACOME_COURSE"), QStringLiteral("OC"));
    QCOMPARE(in.value("ACOME_TIME"), sentTime);
    // a call of its own: the screen opens no transaction round it
    QCOMPARE(transaction, QStringLiteral("atomic"));
    // Nothing is left open once the call has returned.
    QVERIFY(!db.dm().inTransaction());
}

void TestHXS010::failedCallAfterAGoodOne()
{
    TestRuntime rt;
    TestDb db;
    seed(db);
    bool fail = false;
    QStringList shownAtCall;
    QString memoAtCall;
    // The override is made before the form, so the body holds a reference to this pointer, which
    // is filled before the first call.
    TfrmHXS010* screen = nullptr;
    ProcedureDef real = standins::procedure(kProc);
    real.body = [body = real.body, &fail, &shownAtCall, &memoAtCall, &screen](QSqlDatabase& d, const Params& in,
                                                                             Params& out) {
        // Looks at the screen from inside the call, the one moment when the emptied outputs can be
        // seen before new ones arrive. Each call overwrites the last, so the checks at the end see
        // the failing one.
        shownAtCall = outputTexts(*screen);
        memoAtCall = screen->memMsg->toPlainText();
        // Thrown before the real body runs, so the failing call sets no output at all.
        if (fail)
            throw std::runtime_error("연결이 끊어졌습니다");
        body(d, in, out);
    };
    ProcedureRegistry::Override price(real);
    std::unique_ptr<TfrmHXS010> f = openScreen();
    screen = f.get();
    typeGood(*f);
    f->edtChargeGubun->setText(QStringLiteral("77"));   // refused: the memo gets the reason
    ScriptScope script;
    call(*f);
    QVERIFY(!f->memMsg->toPlainText().isEmpty());
    // With the field empty the member's kind 00 applies again and gives the 30000 checked below.
    // The outputs now hold values that the failing call could wrongly leave behind.
    f->edtChargeGubun->clear();
    call(*f);
    QCOMPARE(f->wlbGreenFee->text(), QStringLiteral("30000"));
    QVERIFY(f->memMsg->toPlainText().isEmpty());
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    fail = true;
    // A failed call is reported in an error box and not in the memo, which stays empty.
    script->expectError(QStringLiteral("연결이 끊어졌습니다"));
    call(*f);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY2(allEmpty(shownAtCall), qPrintable(shownAtCall.join(u'|')));   // emptied before the call
    QVERIFY(allEmpty(outputTexts(*f)));   // and nothing of the good call after it
    QVERIFY(f->memMsg->toPlainText().isEmpty());
    QVERIFY(!db.dm().inTransaction());
}

void TestHXS010::standInPricing_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QString>("msg");
    // The charge field is empty, so GOLF_CODE 00 and GOLF_RATE_CODE 00 of the member decide: guest
    // type 100, and the tariff of kind 00.
    QTest::newRow("member: the member's kinds")
        << "0010010001" << ""
        << QStringList{"00", "정회원", "00", "해당없음", "100", "회원", "01", "주중1", "1", "1부", "30000"} << "";
    // Without a member the two default settings apply: charge 10 and discount 00, guest type 200,
    // fee 180000.
    QTest::newRow("no member: the defaults")
        << "" << "" << QStringList{"10", "비회원", "00", "해당없음", "200", "비회원", "01", "주중1", "1", "1부", "180000"}
        << "";
    // Kind 77 is found in the code table but has no tariff. What was worked out before stays on
    // the screen, guest type and fee remain empty, and the message names the four keys of the
    // search. A1 is the round kind the combo starts with.
    QTest::newRow("no tariff: refused")
        << "" << "77" << QStringList{"77", "미등록", "00", "해당없음", "", "", "01", "주중1", "1", "1부", ""}
        << "요금정보가 등록되어 있지 않습니다(요금구분 77, 할인구분 00, 영업구분 01, 라운드구분 A1)";
}

void TestHXS010::standInPricing()
{
    QFETCH(QString, member);
    QFETCH(QString, charge);
    QFETCH(QStringList, outputs);
    QFETCH(QString, msg);
    TestRuntime rt;
    TestDb db;
    seed(db);
    ProcedureRegistry::Override price(standins::procedure(kProc));
    std::unique_ptr<TfrmHXS010> f = openScreen();
    typeGood(*f);
    // Replaces the member of typeGood(); date and time stay good, so every row passes the checks
    // and reaches the pricing.
    f->edtMemberNo->setText(member);
    f->edtChargeGubun->setText(charge);
    ScriptScope script;
    call(*f);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(outputTexts(*f), outputs);
    QCOMPARE(f->memMsg->toPlainText(), msg);
    QCOMPARE(db.count("HA010MS"), 0);   // nothing written
}

QTEST_MAIN(TestHXS010)
#include "tst_hxs010.moc"
