// The daily closing: a search prepares the day and shows its counts and its
// sales beside its deposits; the closing's refusals in their order, the
// unsettled teams counted again inside the closing; each procedure refusing
// and failing; the reopening after a person in charge has confirmed.
#include "Demo.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "GolfQueries.h"
#include "HBI010.h"
#include "HZH150.h"
#include "IniFile.h"
#include "PasswordScramble.h"
#include "ProcedureRegistry.h"
#include "ResortDb.h"
#include "OutsideWriters.h"
#include "Routines.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TabWalk.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace {

using Params = QHash<QString, QString>;

// The seed helpers and the tests outside the demo share this one day, so a row they insert is
// always found by the search that openScreen() prepares.
const QString kDate = QStringLiteral("20250305");   // a Wednesday
// Expected in the "mark" case, where the closing procedure has been called once and the day still
// stays open, so this refusal comes from the procedure and not from the screen's own checks.
const QString kMarkMsg = QStringLiteral("정산중인 락카가 존재합니다. 확인하시기 바랍니다.");
// Thrown as plain text by a failing procedure; the tests expect it on the screen wrapped by
// saveFailedText().
const QString kFailure = QStringLiteral("연결이 끊어졌습니다");

// The three day procedures of the stand-in, each call recorded. A procedure
// named in `refusing` does its work and then refuses with `refusal`; one in
// `failing` does its work and then fails: either way nothing may stay.
struct DayProcs {
    // Keyed by procedure name, with the input parameters in call order. A call is entered before
    // the body runs, so refused and failed calls count as well.
    QHash<QString, QList<Params>> calls;
    // Both are read when a procedure is called, not when it is wrapped, so a test may set them
    // after building Procs. Left unset they match no procedure and the work goes through.
    QString refusing, failing;
    QString refusal = QStringLiteral("지금은 처리할 수 없습니다");

    // Takes the definition from standins and puts a recording body around its own. The new body
    // keeps a pointer to this object, so a DayProcs must stay where it is for as long as the
    // returned definition can be called.
    ProcedureDef wrap(const QString& name)
    {
        ProcedureDef def = standins::procedure(name);
        // The old body is copied into the lambda before def.body is overwritten. Calling def.body
        // from inside instead would not reach the real work.
        def.body = [this, name, body = def.body](QSqlDatabase& db, const Params& in, Params& out) {
            calls[name].append(in);
            body(db, in, out);
            // The throw comes after the body has written its rows. A test can therefore see
            // whether the caller rolls them back; throwing first would leave nothing to undo.
            if (name == failing)
                throw std::runtime_error(kFailure.toStdString());
            // A refusal is no exception: the call returns normally with a text in AERR_MSG, and
            // the caller has to read it and undo the work. A name set in both fields fails rather
            // than refuses.
            if (name == refusing)
                out.insert(QStringLiteral("AERR_MSG"), refusal);
        };
        return def;
    }
    // value() gives an empty list for a procedure that was not called, so the count is 0 and no
    // entry is created.
    int count(const QString& name) const { return calls.value(name).size(); }
};

// Member order matters: day is built before the three overrides that wrap it and destroyed after
// them, so their bodies do not point at a dead object. A test creates this before the first
// search, because the search already calls PR_HBI010_03.
struct Procs {
    DayProcs day;
    ProcedureRegistry::Override prepare{day.wrap("PR_HBI010_03")};
    ProcedureRegistry::Override close{day.wrap("PR_HBI010_01")};
    ProcedureRegistry::Override reopen{day.wrap("PR_HBI010_02")};
};

// Supplies the names that the two grids print: sales kinds under J0001, payment kinds under Z0016,
// and outlet 2002 for point-of-sale bills. "125" has its own name because the preparation moves
// EasyCheck payments there from "120".
void seedCodes(TestDb& db)
{
    // The first row spells out std::tuple and the element type is deduced from it; the bare brace
    // rows convert to that type. Without one typed row the loop would not compile.
    for (auto [h, d, n] : {std::tuple{"J0001", "21", "입장료"}, {"J0001", "22", "카트료"}, {"Z0016", "110", "현금"},
                           {"Z0016", "120", "신용카드"}, {"Z0016", "125", "이지체크"}})
        db.insert("ZX010MS", {{"HEAD", h}, {"DETAIL", d}, {"DETAIL_NAME", n}});
    db.insert("JA010MS", {{"UPJANG_CODE", "2002"}, {"UPJANG_NAME", "그늘집"}});
}

// Visitors with the same course and tee time form one team. In seedDay lockers 101 and 102 share
// IC 0700 and 103 is alone at OC 0707, which gives 3 visitors in 2 teams.
void visit(TestDb& db, const QString& locker, const QString& course, const QString& time, const QString& paid)
{
    db.insert("HA010MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", course},
                          {"COME_TIME", time}, {"PAY_YN", paid}});
}

// Net equals the sale amount, so these lines carry no VAT. The caller numbers the lines: seq has
// to differ within a locker.
void line(TestDb& db, const QString& locker, const QString& seq, const QString& menu, const QString& amt)
{
    db.insert("HA020MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"LINE_SEQ", seq},
                          {"MENU_GUBUN", menu}, {"MENU_CODE", menu + "01"}, {"SALE_AMT", amt}, {"NET_AMT", amt}});
}

// The table decides the kind of deposit: HA040MS holds prepayments, HA050MS the settlement. A code
// "120" row whose remark is "이지체크" is the one that the preparation turns into "125".
void pay(TestDb& db, const QString& table, const QString& locker, const QString& seq, const QString& code,
         const QString& amt, const QString& remarks = QString())
{
    db.insert(table, {{"SALE_DATE", kDate}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"PAY_SEQ", seq},
                      {"PAY_CODE", code}, {"PAY_AMT", amt}, {"REMARKS", remarks}});
}

// A point-of-sale bill of outlet 2002, which the sales grid lists under the outlet's name. With
// live "N" the bill is void and must not reach the total.
void postPay(TestDb& db, const QString& bill, const QString& amt, const QString& live)
{
    db.insert("HA030MS", {{"SALE_DATE", kDate}, {"UPJANG_CODE", "2002"}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"SEQ_NO", "1"}, {"SALE_YN", live}, {"SALE_AMT", amt}});
}

// Two teams, settled; sales 1,000 (green 800, cart 200), deposits 1,000 in
// cash: 300 prepaid, 700 at the settlement.
void seedDay(TestDb& db)
{
    seedCodes(db);
    visit(db, "101", "IC", "0700", "Y");
    visit(db, "102", "IC", "0700", "Y");
    // Locker 103 has no lines and no payments. It can be switched to unsettled, or be given extra
    // payments, without touching the 1,000 on either side.
    visit(db, "103", "OC", "0707", "Y");
    line(db, "101", "1", "21", "500");
    line(db, "101", "2", "22", "200");
    line(db, "102", "1", "21", "300");
    pay(db, "HA040MS", "102", "1", "110", "300");
    pay(db, "HA050MS", "101", "1", "110", "700");
}

// Prepares the person who confirms a reopening. The QVERIFY here leaves just this helper when the
// file cannot be written: the test is marked as failed, but it runs on without the employee row.
void seedEmployee(TestRuntime& rt, TestDb& db)
{
    IniFile ini(rt.folder() + "GTUpdate.ini");
    // The key in the ini file is itself encoded with kDefaultPassKey, and the employee's password
    // below is encoded with that same key. If the two differ, the dialog cannot match the typed
    // password.
    QVERIFY(ini.writeString("PROGRAM", "EMP_PASS_KEY", EncodeText("GoLf", kDefaultPassKey)));
    db.insert("ZA010MS", {{"EMP_NO", "G1002"}, {"EMP_NAME", "박지배"},
                          {"PASSWORD_CODE", resort_db::encodePassword("1234", "GoLf")}});
}

// The clerk at the desk (after TestRuntime, which resets the run-time values).
void signIn()
{
    // These two values come back as AU_EMP_NO and AU_IP in the recorded calls, and the number also
    // as CLOSE_EMP_NO in the closed row.
    gEmpNo = "G1001";
    gLocalIP = "10.0.0.7";
}

// Writes the closed state without running PR_HBI010_01, so the call counters stay at 0 and a test
// can start on a closed day.
void closeDirectly(TestDb& db)
{
    db.insert("HC010MS", {{"SALE_DATE", kDate}, {"CLOSE_YN", "Y"}, {"CLOSE_EMP_NO", "G1001"}});
}

// Shows the screen and sets the date but does not search. The test clicks search itself, after its
// rows, overrides and expected boxes are in place, because a search already writes to the
// database.
std::unique_ptr<TfrmHBI010> openScreen()
{
    std::unique_ptr<TfrmHBI010> f(createForm<TfrmHBI010>());
    showActive(f.get(), kScreenSize);
    f->mdtWorkDate->setValue(kDate);
    return f;
}

// The rows of a grid as "name amount" (order as shown).
QStringList rowsOf(RgGrid* g)
{
    // Cells come from the model, unformatted: cash of 1,000 reads "현금 1000" here, while
    // footerText() gives totals with a thousands separator such as "1,400".
    QStringList out;
    const MemGridModel* mem = g->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        out << mem->cell(r, 0) + u' ' + mem->cell(r, 1);
    return out;
}

// A reopened day keeps its row with "N", so this tells "reopened" apart from a day that has no
// closing row yet.
QString closeYn(TestDb& db)
{
    return db.scalar("SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = :D", {{"D", kDate}});
}

// The person in charge types number and password and confirms.
int confirmG1002(QDialog& dlg)
{
    // The cast is unchecked, so this handler may be registered for "frmHZH150" alone. edtExit() is
    // called by hand because setText() does not move the focus, and result() hands back what the
    // dialog decided instead of a fixed Accepted.
    auto& d = static_cast<TfrmHZH150&>(dlg);
    d.edtEmpNo->setText("G1002");
    d.edtExit(d.edtEmpNo);
    d.edtPassWork->setText("1234");
    guard([&] { d.bbtOKClick(); });
    return d.result();
}

// The demo of 2026-05-06 at ten in the morning, the demo's clerk signed on.
struct DemoDay {
    static QDate today() { return QDate(2026, 5, 6); }
    TestRuntime rt;
    // rt is a member and so is complete before this body runs; the clock is fixed after the
    // run-time values have been reset. On the way out the fixed time is dropped first and rt goes
    // last.
    DemoDay() { appclock::setFixed(QDateTime(today(), QTime(10, 0))); }
    ~DemoDay() { appclock::setFixed(QDateTime()); }
};

// Offsets count from the demo's fixed today: -2 gives "20260504" and -3 gives "20260503".
QString dayOf(int offset)
{
    return DemoDay::today().addDays(offset).toString("yyyyMMdd");
}

// A front-desk writer of the day's money (the settlement's receipt lines) on
// a settled visit of the date: empty when it went through, else its error.
QString receiptLinesError(TestDb& db, const QString& date)
{
    // MIN makes the choice repeatable when the date has several settled visits.
    const QString locker =
        db.scalar("SELECT MIN(LOCKER_NO) FROM HA010MS WHERE SALE_DATE = :D AND PAY_YN = 'Y'", {{"D", date}});
    StoredProc p;
    p.setProcName("PR_HAI030_05");
    p.setParam("ASALE_DATE", date);
    p.setParam("ALOCKER_NO", locker);
    p.setParam("ALOCKER_SEQ", "1");
    setAuditParams(p, true);
    // A DbError is turned into its text so that the caller can compare it with the closed-day
    // message. Other exceptions pass through and break the test.
    try {
        p.exec();
    } catch (const DbError& e) {
        return e.text();
    }
    return QString();
}

// Same steps as confirmG1002(), but with the number and password that buildDemo() gives its second
// employee.
int confirmDemoG1002(QDialog& dlg)
{
    auto& d = static_cast<TfrmHZH150&>(dlg);
    d.edtEmpNo->setText(resort_db::demo::kEmpNo2);
    d.edtExit(d.edtEmpNo);
    d.edtPassWork->setText(resort_db::demo::kEmpPassword);
    guard([&] { d.bbtOKClick(); });
    return d.result();
}

}  // namespace

// Each test builds its own world from local variables: run-time values first, then the signed-on
// clerk, the database with its rows, the procedure overrides and last the screen. Being declared
// last, the screen is destroyed before the things it works on. No state passes from one test to
// the next.
class TestHbi010 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void screenAndSearch();
    void closing_data();
    void closing();
    void recountInsideTheClosing();
    void procedureRefusesOrFails_data();
    void procedureRefusesOrFails();
    void grids();
    void failedLoadStaysInTheSearchArea();
    void reopen();
    void reopenWithoutAConfirmedEmployee_data();
    void reopenWithoutAConfirmedEmployee();
    void reopenRefusedAfterAccountingClose();
    void cancelEmptiesTheScreen();
    void keysWorkAfterTheClosingButtonGoesOff();
    void closingButtonsFromTheKeyboard_data();
    void closingButtonsFromTheKeyboard();
    void demoRoundTrip();
};

void TestHbi010::screenAndSearch()
{
    TestRuntime rt;
    signIn();
    TestDb db;
    seedDay(db);
    Procs procs;
    // Created directly and not through openScreen(), which would set the date; the checks below
    // need the screen as it first appears, on today's date.
    std::unique_ptr<TfrmHBI010> f(createForm<TfrmHBI010>());
    showActive(f.get(), kScreenSize);
    QCOMPARE(f->objectName(), QStringLiteral("frmHBI010"));
    QCOMPARE(f->windowTitle(), QStringLiteral("일일영업 마감작업"));
    QCOMPARE(f->WorkDate, TodayText());
    QVERIFY(f->inSearchMode());
    // Until a search has read the day's state neither button may be pressed: the screen does not
    // know yet whether the day is open or closed.
    QVERIFY(!f->bbtSaleClose->isEnabled());
    QVERIFY(!f->bbtSaleCloseCancel->isEnabled());
    QVERIFY(!f->bbtSave->isVisible());
    // Enter in the date edit runs the search
    ScriptScope script;
    f->mdtWorkDate->setFocus();
    f->mdtWorkDate->setValue(kDate);
    // WorkDate follows the edit as soon as the value is set, before the search runs.
    QCOMPARE(f->WorkDate, kDate);
    QCOMPARE(f->wlbYoil->text(), GetDbDayName(kDate));
    QTest::keyClick(f->mdtWorkDate, Qt::Key_Return);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // One Enter has to give exactly one run of the preparation.
    QCOMPARE(procs.day.count("PR_HBI010_03"), 1);
    const Params in = procs.day.calls["PR_HBI010_03"][0];
    QCOMPARE(in.value("ASALE_DATE"), kDate);
    QCOMPARE(in.value("AU_EMP_NO"), QStringLiteral("G1001"));
    QCOMPARE(in.value("AU_IP"), QStringLiteral("10.0.0.7"));
    QVERIFY(!f->inSearchMode());
    // Lockers 101 and 102 play together at 0700 and 103 at 0707, hence 3 visitors, 2 teams and
    // both of them settled.
    QCOMPARE(f->wneComeCount->value(), 3);
    QCOMPARE(f->wneComeTeamCount->value(), 2);
    QCOMPARE(f->wnePayTeamCount->value(), 2);
    QCOMPARE(f->wneNoPayTeamCount->value(), 0);
    QVERIFY(f->bbtSaleClose->isEnabled());
    QVERIFY(!f->bbtSaleCloseCancel->isEnabled());
    // a closed day: the reverse
    closeDirectly(db);
    // The closed row was written behind the screen's back. Cancel leads back to the search area
    // and the second search reads the new state.
    f->bbtCancel->click();
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!f->bbtSaleClose->isEnabled());
    QVERIFY(f->bbtSaleCloseCancel->isEnabled());
    // an invalid date has no weekday
    f->mdtWorkDate->setValue("20250231");
    QCOMPARE(f->wlbYoil->text(), QString());
}

// closeCalls shows who refuses. 0 means the screen stopped before PR_HBI010_01; 1 with closed
// false means that the procedure ran and refused. The boxes are listed in the order in which they
// must appear.
void TestHbi010::closing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("closeCalls");
    QTest::addColumn<bool>("closed");

    const QString closedMsg = TfrmHBI010::kClosedMsg;
    QTest::newRow("accounting close of 2001") << "accounting" << QStringList{TfrmHBI010::kAccountingClosedMsg} << 0
                                              << false;
    // An accounting row of outlet 2002 does not block the closing; just the desk's own outlet,
    // 2001, counts.
    QTest::newRow("accounting rows of another outlet") << "other outlet" << QStringList{closedMsg} << 1 << true;
    QTest::newRow("one unsettled team") << "unsettled" << QStringList{TfrmHBI010::kUnpaidTeamsMsg} << 0 << false;
    // A difference warns but does not refuse: the prepaid 300 is cut to 200, so 200 + 700 = 900
    // stands against 1,000, and the day closes after the second box.
    QTest::newRow("sales 1,000 against deposits 900")
        << "short" << QStringList{TfrmHBI010::kTotalsDifferMsg, closedMsg} << 1 << true;
    QTest::newRow("open settlement mark") << "mark" << QStringList{kMarkMsg} << 1 << false;
    QTest::newRow("sales equal deposits") << "" << QStringList{closedMsg} << 1 << true;
    // The last line of the box is built from the card row that closing() inserts: bill 1011D, its
    // approval number and 230000 shown as 230,000. The refusal comes before the procedure, so it
    // counts 0 calls.
    QTest::newRow("a card cancel's answer lost")
        << "cancel unknown"
        << QStringList{QStringLiteral("취소 여부를 알 수 없는 신용카드 승인건이 존재하여 마감할수 없습니다.\r"
                                      "단말기의 거래 내역을 확인하고 신용카드 승인취소 화면에서 다시 취소하십시오.\r"
                                      "\r전표 1011D 승인번호 : 00000007 (230,000원)")}
        << 0 << false;
    // Counterpart of the case before: the same card row without the CANCEL_UNKNOWN_YN mark must
    // not hold up the closing.
    QTest::newRow("a live card approval, not in doubt") << "card live" << QStringList{closedMsg} << 1 << true;
}

void TestHbi010::closing()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, boxes);
    QFETCH(int, closeCalls);
    QFETCH(bool, closed);
    TestRuntime rt;
    signIn();
    TestDb db;
    seedDay(db);
    if (setup == "accounting") {
        // the accounting system took the desk's lines as outlet 2001
        QSqlDatabase sql = db.dm().connection();
        // The check on the returned count makes sure that accounting rows were really written;
        // with none the case would test an ordinary day.
        QVERIFY(resort_db::accountingCloseGolfDay(sql, kDate) > 0);
    } else if (setup == "other outlet") {
        db.insert("IA010MS", {{"SALE_DATE", kDate}, {"UPJANG_CODE", "2002"}, {"POS_NO", "01"}, {"BILL_NO", "0001"},
                              {"BILL_SEQ", "1"}, {"SALE_AMT", "400"}});
    } else if (setup == "unsettled") {
        // Locker 103 is the sole visitor at OC 0707, so this one change gives exactly one
        // unsettled team.
        db.exec("UPDATE HA010MS SET PAY_YN = 'N' WHERE LOCKER_NO = '103'");
    } else if (setup == "short") {
        // No WHERE is needed, as seedDay puts a single row, the 300 of locker 102, into this
        // table.
        db.exec("UPDATE HA040MS SET PAY_AMT = 200");
    } else if (setup == "mark") {
        db.insert("HA090MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"}});
    } else if (setup == "cancel unknown" || setup == "card live") {
        db.insert("IA030MS", {{"SALE_DATE", kDate}, {"UPJANG_CODE", "2001"}, {"POS_NO", "01"}, {"BILL_NO", "1011D"},
                              {"PAY_SEQ", "1"}, {"SALE_YN", "Y"}, {"AGREE_YN", "Y"}, {"SALE_AMT", "230000"},
                              {"AGREE_NO", "00000007"}, {"AGREE_DATE", kDate}, {"NORMAL_AGREE_YN", "Y"}});
        if (setup == "cancel unknown")
            db.exec("UPDATE IA030MS SET CANCEL_UNKNOWN_YN = 'Y'");
    }
    Procs procs;
    std::unique_ptr<TfrmHBI010> f = openScreen();
    {
        // A scope of its own for the search: it must show no box, and its transcript stays apart
        // from the one checked after the closing.
        ScriptScope script;
        f->bbtSearch->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // The button is on even in the cases that will be refused; the reasons are examined at the
    // click, not at the search.
    QVERIFY(f->bbtSaleClose->isEnabled());
    QCOMPARE(f->wneNoPayTeamCount->value(), setup == "unsettled" ? 1 : 0);
    ScriptScope script;
    for (const QString& b : boxes)
        script->expectInfo(b);
    f->bbtSaleClose->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // A box under the wait cursor would look as if the program were still busy, so the cursor has
    // to be restored before any message is shown.
    for (const auto& shown : script->transcript())
        QVERIFY2(!shown.underWaitCursor, qPrintable(shown.text));
    QCOMPARE(procs.day.count("PR_HBI010_01"), closeCalls);
    QCOMPARE(IsDayClosed(kDate), closed);
    if (closed) {
        QCOMPARE(closeYn(db), QStringLiteral("Y"));
        QCOMPARE(db.scalar("SELECT CLOSE_EMP_NO FROM HC010MS"), QStringLiteral("G1001"));
        QCOMPARE(procs.day.calls["PR_HBI010_01"][0].value("ASALE_DATE"), kDate);
        QCOMPARE(procs.day.calls["PR_HBI010_01"][0].value("AU_IP"), QStringLiteral("10.0.0.7"));
        QCOMPARE(f->gagPrcGauge->value(), 100);
        QVERIFY(!f->bbtSaleClose->isEnabled());
        QVERIFY(!f->bbtSaleCloseCancel->isEnabled());   // until the next search
    } else {
        // No row at all may remain, including in the "mark" case, where the procedure was entered
        // before it refused.
        QCOMPARE(db.count("HC010MS"), 0);
        QCOMPARE(f->gagPrcGauge->value(), 0);
        QVERIFY(f->bbtSaleClose->isEnabled());
    }
}

// A team checked in after the search: the counter said 0, the closing
// counts again in its transaction and refuses before the procedure.
void TestHbi010::recountInsideTheClosing()
{
    TestRuntime rt;
    signIn();
    TestDb db;
    seedDay(db);
    Procs procs;
    std::unique_ptr<TfrmHBI010> f = openScreen();
    {
        ScriptScope script;
        f->bbtSearch->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(f->wneNoPayTeamCount->value(), 0);
    // Two different tee times make two teams, so the recount must come to 2. The screen is not
    // searched again and still shows 0.
    visit(db, "104", "IC", "0714", "N");
    visit(db, "105", "OC", "0721", "N");
    ScriptScope script;
    script->expectInfo(TfrmHBI010::kUnpaidTeamsMsg);
    f->bbtSaleClose->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(procs.day.count("PR_HBI010_01"), 0);
    // The refused closing also refreshes the counter, so the clerk sees the number that stopped
    // it.
    QCOMPARE(f->wneNoPayTeamCount->value(), 2);
    QCOMPARE(f->gagPrcGauge->value(), 0);
    QCOMPARE(db.count("HC010MS"), 0);
    QVERIFY(f->bbtSaleClose->isEnabled());
}

void TestHbi010::procedureRefusesOrFails_data()
{
    QTest::addColumn<QString>("proc");
    QTest::addColumn<bool>("fail");
    for (const char* p : {"PR_HBI010_03", "PR_HBI010_01", "PR_HBI010_02"}) {
        QTest::addRow("%s refuses", p) << QString::fromLatin1(p) << false;
        QTest::addRow("%s fails", p) << QString::fromLatin1(p) << true;
    }
}

// One body for three procedures: the preparation is judged right after the search, the reopening
// after the dialog, the closing after its button. In each case the database must look as if the
// procedure had not run.
void TestHbi010::procedureRefusesOrFails()
{
    QFETCH(QString, proc);
    QFETCH(bool, fail);
    TestRuntime rt;
    signIn();
    TestDb db;
    seedDay(db);
    seedEmployee(rt, db);
    // part of the settlement by EasyCheck, which the preparation rewrites
    db.exec("UPDATE HA050MS SET PAY_AMT = 650");
    // 650 + 50 keeps the settlement at 700 and the deposits at 1,000. Otherwise the closing would
    // also show the box about differing totals, which this test does not expect.
    pay(db, "HA050MS", "101", "2", "120", "50", "이지체크");
    const bool reopening = proc == "PR_HBI010_02";
    if (reopening)
        closeDirectly(db);
    Procs procs;
    (fail ? procs.day.failing : procs.day.refusing) = proc;
    const QString refusal = procs.day.refusal;
    std::unique_ptr<TfrmHBI010> f = openScreen();
    ScriptScope script;
    const bool preparing = proc == "PR_HBI010_03";
    if (preparing)
        fail ? script->expectError(saveFailedText(kFailure)) : script->expectInfo(refusal);
    // For the preparation the expected box has to be registered before this click, since the
    // search itself triggers it.
    f->bbtSearch->click();
    if (preparing) {
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        // The procedure's body had already changed this code to "125"; finding "120" again proves
        // the rollback.
        QCOMPARE(db.scalar("SELECT PAY_CODE FROM HA050MS WHERE PAY_SEQ = 2"), QStringLiteral("120"));
        // a refusal lets the search go on; a failure ends it
        QCOMPARE(f->inSearchMode(), fail);
        // After a failure the counts are not loaded and stay 0; after a refusal the search goes on
        // and shows the 3 visitors.
        QCOMPARE(f->wneComeCount->value(), fail ? 0 : 3);
        QCOMPARE(f->gagPrcGauge->value(), 0);
        return;
    }
    QVERIFY(!f->inSearchMode());
    if (reopening) {
        // The dialog comes first: the procedure is called after the person in charge has
        // confirmed, so its refusal or failure follows as the second event.
        script->onDialog("frmHZH150", confirmG1002);
        fail ? script->expectError(saveFailedText(kFailure)) : script->expectInfo(refusal);
        f->bbtSaleCloseCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(procs.day.count(proc), 1);
        QCOMPARE(closeYn(db), QStringLiteral("Y"));
        QCOMPARE(db.scalar("SELECT CANCEL_EMP_NO FROM HC010MS"), QString());
        QVERIFY(IsDayClosed(kDate));
        return;
    }
    fail ? script->expectError(saveFailedText(kFailure)) : script->expectInfo(refusal);
    f->bbtSaleClose->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(procs.day.count(proc), 1);
    // The procedure's body had written the closed row before it refused or failed, so an empty
    // table shows that it was taken back.
    QCOMPARE(db.count("HC010MS"), 0);
    QVERIFY(!IsDayClosed(kDate));
    QVERIFY(f->bbtSaleClose->isEnabled());
    // Checked after a refusal alone; for a failure this test makes no statement about the gauge.
    if (!fail)
        QCOMPARE(f->gagPrcGauge->value(), 0);
}

void TestHbi010::grids()
{
    TestRuntime rt;
    signIn();
    TestDb db;
    seedDay(db);
    postPay(db, "0001", "400", "Y");
    postPay(db, "0002", "5000", "N");   // voided: left out
    // Both rows have code "120" and differ in the remark: the 50 has to move to "125", the 80 has
    // to stay.
    pay(db, "HA050MS", "103", "1", "120", "50", "이지체크");
    pay(db, "HA050MS", "103", "2", "120", "80");
    Procs procs;
    std::unique_ptr<TfrmHBI010> f = openScreen();
    ScriptScope script;
    f->bbtSearch->click();
    QStringList sales = rowsOf(f->rgrSale);
    // Sorted here, so the order of the sales rows is left open. The deposit rows further down are
    // compared unsorted, which fixes their order as 110, 120, 125.
    sales.sort();
    QCOMPARE(sales, (QStringList{"그늘집 400", "입장료 800", "카트료 200"}));
    // 800 + 200 from the desk and 400 from the outlet; the void 5,000 would show up here at once.
    QCOMPARE(f->SaleTotal(), 1400);
    QCOMPARE(f->rgrSale->footerText(1), QStringLiteral("1,400"));
    // prepaid and settled cash in one row; EasyCheck under its own code
    QCOMPARE(rowsOf(f->rgrIpgum), (QStringList{"현금 1000", "신용카드 80", "이지체크 50"}));
    // 300 + 700 in cash, 80 by card and 50 by EasyCheck.
    QCOMPARE(f->IpgumTotal(), 1130);
    // a new EasyCheck payment counts under "125" at the next search too
    pay(db, "HA040MS", "101", "1", "120", "20", " 이지체크 ");
    f->bbtCancel->click();
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // 50 + 20 = 70: the remark of the new prepayment has blanks around it and still has to be
    // recognised.
    QCOMPARE(rowsOf(f->rgrIpgum), (QStringList{"현금 1000", "신용카드 80", "이지체크 70"}));
    // The new code is stored in the prepayment row itself, not merely worked out for the grid.
    QCOMPARE(db.count("HA040MS", "PAY_CODE = '125'"), 1);
}

void TestHbi010::failedLoadStaysInTheSearchArea()
{
    TestRuntime rt;
    signIn();
    TestDb db;
    seedDay(db);
    Procs procs;
    std::unique_ptr<TfrmHBI010> f = openScreen();
    {
        // A first search that works shows that the failure below is due to the renamed table and
        // not to the seeded day.
        ScriptScope script;
        f->bbtSearch->click();
        f->bbtCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // the sales query can no longer be opened
    db.exec("ALTER TABLE JA010MS RENAME TO JA010MS_GONE");
    // Added after the good search, so that 1005 in the deposit grid can come from nothing but a
    // fresh load; a leftover from before would still show 1000.
    pay(db, "HA050MS", "103", "1", "110", "5");
    ScriptScope script;
    script->expectInfo(TfrmHBI010::kLoadFailedMsg);
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f->inSearchMode());
    QCOMPARE(QApplication::focusWidget(), f->mdtWorkDate);
    QVERIFY(!f->bbtSaleClose->isEnabled());
    QCOMPARE(rowsOf(f->rgrIpgum), QStringList{"현금 1005"});   // the other grid loaded
}

void TestHbi010::reopen()
{
    TestRuntime rt;
    signIn();
    TestDb db;
    seedDay(db);
    seedEmployee(rt, db);
    Procs procs;
    std::unique_ptr<TfrmHBI010> f = openScreen();
    ScriptScope script;
    script->expectInfo(TfrmHBI010::kClosedMsg);
    f->bbtSearch->click();
    f->bbtSaleClose->click();
    QVERIFY(IsDayClosed(kDate));
    f->bbtCancel->click();
    // A second search is needed because closing switches both buttons off, and the reopening
    // button comes on when a closed day is loaded.
    f->bbtSearch->click();
    QVERIFY(f->bbtSaleCloseCancel->isEnabled());
    script->onDialog("frmHZH150", confirmG1002);
    script->expectInfo(TfrmHBI010::kReopenedMsg);
    f->bbtSaleCloseCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!IsDayClosed(kDate));
    QCOMPARE(closeYn(db), QStringLiteral("N"));
    QCOMPARE(db.scalar("SELECT CANCEL_EMP_NO FROM HC010MS"), QStringLiteral("G1002"));
    QCOMPARE(db.scalar("SELECT CANCEL_EMP_NAME FROM HC010MS"), QStringLiteral("박지배"));
    const Params in = procs.day.calls["PR_HBI010_02"][0];
    // Two people are on record: ACLOSE_EMP_NO is the one who confirmed in the dialog, AU_EMP_NO
    // the clerk signed on at the desk. Swapping them would credit the wrong person.
    QCOMPARE(in.value("ACLOSE_EMP_NO"), QStringLiteral("G1002"));
    QCOMPARE(in.value("AU_EMP_NO"), QStringLiteral("G1001"));
    // the buttons keep their state until the next search
    QVERIFY(f->bbtSaleCloseCancel->isEnabled());
    QVERIFY(!f->bbtSaleClose->isEnabled());
}

void TestHbi010::reopenWithoutAConfirmedEmployee_data()
{
    QTest::addColumn<int>("result");
    QTest::newRow("dialog cancelled") << int(QDialog::Rejected);
    QTest::newRow("OK without an employee number") << int(QDialog::Accepted);
}

// The Accepted case matters most: the handler returns OK without filling in the dialog, so the
// screen has to look at the employee number as well as at the result.
void TestHbi010::reopenWithoutAConfirmedEmployee()
{
    QFETCH(int, result);
    TestRuntime rt;
    signIn();
    TestDb db;
    seedDay(db);
    closeDirectly(db);
    Procs procs;
    std::unique_ptr<TfrmHBI010> f = openScreen();
    ScriptScope script;
    f->bbtSearch->click();
    script->onDialog("frmHZH150", [result](QDialog&) { return result; });
    f->bbtSaleCloseCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->transcript().size(), 1);   // the dialog, no box
    QCOMPARE(procs.day.count("PR_HBI010_02"), 0);
    QCOMPARE(closeYn(db), QStringLiteral("Y"));
}

void TestHbi010::reopenRefusedAfterAccountingClose()
{
    TestRuntime rt;
    signIn();
    TestDb db;
    seedDay(db);
    seedEmployee(rt, db);
    closeDirectly(db);
    QSqlDatabase sql = db.dm().connection();
    // The day is closed at the desk and taken over by accounting, which is the state that must
    // block a reopening.
    QVERIFY(resort_db::accountingCloseGolfDay(sql, kDate) > 0);
    Procs procs;
    std::unique_ptr<TfrmHBI010> f = openScreen();
    ScriptScope script;
    f->bbtSearch->click();
    // Expected in this order: the person in charge confirms first, and the refusal because of
    // accounting comes after that.
    script->onDialog("frmHZH150", confirmG1002);
    script->expectInfo(TfrmHBI010::kAccountingClosedMsg);
    f->bbtSaleCloseCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(IsDayClosed(kDate));
    QCOMPARE(db.scalar("SELECT CANCEL_EMP_NO FROM HC010MS"), QString());
}

void TestHbi010::cancelEmptiesTheScreen()
{
    TestRuntime rt;
    signIn();
    TestDb db;
    seedDay(db);
    Procs procs;
    std::unique_ptr<TfrmHBI010> f = openScreen();
    ScriptScope script;
    script->expectInfo(TfrmHBI010::kClosedMsg);
    f->bbtSearch->click();
    f->bbtSaleClose->click();
    QCOMPARE(f->gagPrcGauge->value(), 100);
    // F8 has to do the same as the cancel button: empty counts, grids and gauge and return to the
    // search area.
    QTest::keyClick(f.get(), Qt::Key_F8);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f->inSearchMode());
    QCOMPARE(f->gagPrcGauge->value(), 0);
    QCOMPARE(f->wneComeCount->value(), 0);
    QCOMPARE(f->wneComeTeamCount->value(), 0);
    QCOMPARE(f->rgrSale->memModel()->rowCount(), 0);
    QCOMPARE(f->rgrIpgum->memModel()->rowCount(), 0);
    QCOMPARE(f->SaleTotal(), 0);
    QVERIFY(!f->bbtSaleClose->isEnabled());
    QVERIFY(!f->bbtSaleCloseCancel->isEnabled());
    // a day without sales or deposits: footers 0, and it closes
    db.exec("DELETE FROM HC010MS");
    // With the closing row gone the day is open again; the tables emptied from here on leave it
    // without visits, sales and deposits.
    db.exec("DELETE FROM HA020MS");
    db.exec("DELETE FROM HA040MS");
    db.exec("DELETE FROM HA050MS");
    db.exec("DELETE FROM HA010MS");
    script->expectInfo(TfrmHBI010::kClosedMsg);
    f->bbtSearch->click();
    // An empty grid must show "0" in its footer, not a blank. Since 0 equals 0, the closing then
    // raises no box about differing totals.
    QCOMPARE(f->rgrSale->footerText(1), QStringLiteral("0"));
    QCOMPARE(f->rgrIpgum->footerText(1), QStringLiteral("0"));
    QCOMPARE(f->wneComeTeamCount->value(), 0);
    f->bbtSaleClose->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(closeYn(db), QStringLiteral("Y"));
}

// The closing button that the clerk pressed goes off with the closing: the
// focus moves on within the screen, F3 and F8 work at once (no click).
void TestHbi010::keysWorkAfterTheClosingButtonGoesOff()
{
    TestRuntime rt;
    signIn();
    TestDb db;
    seedDay(db);
    Procs procs;
    std::unique_ptr<TfrmHBI010> f = openScreen();
    DeskTab tab(f.get());
    f->mdtWorkDate->setFocus();
    ScriptScope script;
    script->expectInfo(TfrmHBI010::kClosedMsg);
    // Keys go to whatever widget has the focus, as they would for a clerk. Sending them to the
    // form would hide a focus that got lost.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QVERIFY(f->bbtSaleClose->isEnabled());
    f->bbtSaleClose->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(f->bbtSaleClose, Qt::Key_Space);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!f->bbtSaleClose->isEnabled());
    // Lets pending events run, so that the focus has settled before it is examined.
    QApplication::processEvents();
    QVERIFY2(focusIn(f.get()), focusName());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    QVERIFY(f->inSearchMode());
    QCOMPARE(f->rgrSale->memModel()->rowCount(), 0);
    QVERIFY2(focusIn(f.get()), focusName());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QVERIFY(!f->inSearchMode());
    QVERIFY(f->rgrSale->memModel()->rowCount() > 0);
}

void TestHbi010::closingButtonsFromTheKeyboard_data()
{
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("key");
    // The key is stored as int in the data table and turned back into Qt::Key where it is pressed.
    QTest::newRow("마감 Space") << false << int(Qt::Key_Space);
    QTest::newRow("마감 Enter") << false << int(Qt::Key_Return);
    QTest::newRow("마감취소 Space") << true << int(Qt::Key_Space);
    QTest::newRow("마감취소 Enter") << true << int(Qt::Key_Return);
}

// The day searched from the date with Enter; Tab reaches the closing (or, on
// a closed day, its reopening) and Space or Enter presses it. The buttons
// come in the screen's order: the date first, the bar's buttons from left to
// right.
void TestHbi010::closingButtonsFromTheKeyboard()
{
    QFETCH(bool, closed);
    QFETCH(int, key);
    TestRuntime rt;
    signIn();
    TestDb db;
    seedDay(db);
    if (closed)
        closeDirectly(db);
    Procs procs;
    std::unique_ptr<TfrmHBI010> f = openScreen();
    DeskTab tab(f.get());
    ScriptScope script;
    // The closing raises a box and the reopening a dialog. They are let through here because this
    // test counts presses and does not call verify().
    tabwalk::allowBoxes(*script);
    f->mdtWorkDate->setFocus();
    QTest::keyClick(f->mdtWorkDate, Qt::Key_Return);
    QPushButton* b = closed ? f->bbtSaleCloseCancel : f->bbtSaleClose;
    QVERIFY(b->isEnabled());
    // Walks once through the tab chain and collects the widgets met; this shows that the button
    // can be reached before the order is compared.
    const QList<QWidget*> met = tabwalk::round(f.get());
    QVERIFY2(met.contains(b), focusName());
    // An empty text means that the three buttons were met in their order on the screen; otherwise
    // the text says what was out of order.
    QCOMPARE(tabwalk::againstReadingOrder(met, {f->bbtSaleClose, f->bbtSaleCloseCancel, f->bbtCancel}),
             QString());
    QVERIFY2(tabwalk::tabTo(f.get(), b), focusName());
    // Exactly one click: 0 would mean that the key does nothing, 2 that both the button and the
    // form react to it.
    QCOMPARE(tabwalk::clicksBy(b, Qt::Key(key)), 1);
    if (!closed)
        QCOMPARE(procs.day.count("PR_HBI010_01"), 1);   // the closing ran
    else
        QCOMPARE(script->texts(QStringLiteral("dialog")).size(), 1);   // the person in charge is asked
}

// The demo: today's unsettled teams refuse the closing; the day before
// yesterday closes (its sales equal its deposits), the desk's writers refuse
// it, the person in charge opens it again; three days back the accounting
// system has closed the desk, so that day cannot be reopened.
void TestHbi010::demoRoundTrip()
{
    // Has to come first: the demo data and the screen both depend on the date, and options.today
    // below must agree with the fixed clock.
    DemoDay demo;
    TestDb db;
    QSqlDatabase conn = db.dm().connection();
    resort_db::DemoOptions options;
    options.today = DemoDay::today();
    QString error;
    QVERIFY2(resort_db::buildDemo(conn, options, &error), qPrintable(error));
    IniFile ini(demo.rt.folder() + "GTUpdate.ini");
    // The demo's passwords are encoded with options.passwordKey, so the ini file must carry that
    // same key or confirmDemoG1002() could not confirm.
    QVERIFY(ini.writeString("PROGRAM", "EMP_PASS_KEY", EncodeText(options.passwordKey, kDefaultPassKey)));
    gEmpNo = resort_db::demo::kEmpNo;
    gLocalIP = "10.0.0.7";
    Procs procs;
    // Needed by receiptLinesError(); Procs covers just the three day procedures.
    standins::registerProcedures({"PR_HAI030_05"});
    const QString dayBefore = dayOf(-2), accounted = dayOf(-3);
    // Guards the last part of the test: without accounting rows three days back, the refusal
    // expected there would have no cause.
    QCOMPARE(db.count("IA010MS", "SALE_DATE = :D AND UPJANG_CODE = '2001'", {{"D", accounted}}) > 0, true);

    std::unique_ptr<TfrmHBI010> f(createForm<TfrmHBI010>());
    showActive(f.get(), kScreenSize);
    ScriptScope script;
    f->mdtWorkDate->setValue(dayOf(0));
    f->bbtSearch->click();
    QVERIFY(f->wneNoPayTeamCount->value() > 0);
    script->expectInfo(TfrmHBI010::kUnpaidTeamsMsg);
    f->bbtSaleClose->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!IsDayClosed(dayOf(0)));

    // the day before yesterday: played, settled and paid
    f->bbtCancel->click();
    f->mdtWorkDate->setValue(dayBefore);
    f->bbtSearch->click();
    QVERIFY(!IsDayClosed(dayBefore));
    QVERIFY(f->bbtSaleClose->isEnabled());
    QVERIFY(f->wneComeTeamCount->value() > 0);
    QCOMPARE(f->wneNoPayTeamCount->value(), 0);
    QVERIFY(f->SaleTotal() > 0);
    // Equal totals are a precondition for the closing below, which expects the success box alone.
    QCOMPARE(f->SaleTotal(), f->IpgumTotal());
    const QString closedDayMsg = QStringLiteral("선택하신 영업일자는 마감이 완료되었습니다");
    // The same desk writer is tried before the closing, after it and after the reopening. The
    // first and last tries merely rule out the closed-day message; the middle one must return
    // exactly that.
    QVERIFY(receiptLinesError(db, dayBefore) != closedDayMsg);
    script->expectInfo(TfrmHBI010::kClosedMsg);
    f->bbtSaleClose->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(IsDayClosed(dayBefore));
    QCOMPARE(receiptLinesError(db, dayBefore), closedDayMsg);

    // a cancelled dialog writes nothing and shows nothing
    f->bbtCancel->click();
    f->bbtSearch->click();
    // Rejected is returned without any input, and no box is registered, so a message after the
    // cancelled dialog would make verify() fail.
    script->onDialog("frmHZH150", [](QDialog&) { return int(QDialog::Rejected); });
    f->bbtSaleCloseCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(IsDayClosed(dayBefore));
    // the person in charge reopens it
    script->onDialog("frmHZH150", confirmDemoG1002);
    script->expectInfo(TfrmHBI010::kReopenedMsg);
    // The button is still on after the cancelled dialog, so the second attempt needs no new
    // search.
    f->bbtSaleCloseCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!IsDayClosed(dayBefore));
    QCOMPARE(db.scalar("SELECT CANCEL_EMP_NO FROM HC010MS WHERE SALE_DATE = :D", {{"D", dayBefore}}),
             resort_db::demo::kEmpNo2);
    QCOMPARE(db.scalar("SELECT CANCEL_EMP_NAME FROM HC010MS WHERE SALE_DATE = :D", {{"D", dayBefore}}),
             resort_db::demo::kEmpName2);
    QVERIFY(receiptLinesError(db, dayBefore) != closedDayMsg);

    // closed for good by the accounting system
    f->bbtCancel->click();
    f->mdtWorkDate->setValue(accounted);
    f->bbtSearch->click();
    // The demo already has this day closed, so the reopening button is on; the refusal comes after
    // the dialog, as in reopenRefusedAfterAccountingClose().
    QVERIFY(IsDayClosed(accounted));
    QVERIFY(f->bbtSaleCloseCancel->isEnabled());
    script->onDialog("frmHZH150", confirmDemoG1002);
    script->expectInfo(TfrmHBI010::kAccountingClosedMsg);
    f->bbtSaleCloseCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(IsDayClosed(accounted));
}

// Supplies main() with a QApplication. The .moc include after it is required because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestHbi010)
#include "tst_hbi010.moc"
