// The settlement screen's cancels and card discount: the whole unit and one
// locker undone with seven calls per row after the cash receipts and card
// approvals are taken back, refused while either is left; the panel's two
// modes; the discount sent and shown only after its commit.
#include "DataModule.h"
#include "Errors.h"
#include "HZH110.h"
#include "HZH180.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "support/StandIns.h"
#include "support/hai030_fixture.h"
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QTabWidget>

using namespace hai030;

namespace {

using Rows = TfrmHAI030::Rows;
using G = TfrmHAI030;

// The whole-unit cancel asks this before it opens any dialog. The one-locker cancel does not ask
// it, because the panel with its YES button already stands for the question.
const QString kConfirm = QStringLiteral("정말 정산취소 하시겠습니까?");
const QString kReceiptLeft = QStringLiteral("현금영수증 발행된 금액이 존재합니다. 다시 시도하세요");
// The last part is the text of the DbError that Calls throws, so the two literals must change
// together. The discount's failure text below carries no such detail.
const QString kSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r연결이 끊어졌습니다");
const QString kDiscountFailed = QStringLiteral("자료를 저장하지 못했습니다");

// The procedures that install() wraps; their order here has no meaning. The sequence the tests
// check is the one in kRowOrder, which holds the same seven names.
const QStringList kCancelProcs = {"PR_HAI030_01", "PR_HZI010_04", "PR_HAI030_02", "PR_HZI010_07",
                                  "PR_HZI010_06", "PR_HZI010_05", "PR_HAI030_03"};
// The order of one row's calls.
const QStringList kRowOrder = {"PR_HAI030_01", "PR_HAI030_02", "PR_HZI010_04", "PR_HZI010_07",
                               "PR_HZI010_06", "PR_HZI010_05", "PR_HAI030_03"};

// The stand-in procedures, every call logged "name:locker:status" in one
// log; the call numbered failAt (1-based, over all of them) fails first.
struct Calls {
    // Grows with every wrapped call, including those made while a test sets up its data, so a test
    // clears it before the action whose calls it wants to count.
    QStringList log;
    // Compared with the log's size after the call is added, so clearing the log restarts the
    // count. At 0 nothing fails, since the log holds at least one entry by then.
    int failAt = 0;
    bool fakeDiscount = false;   // PR_HAI030_08 only recorded
    // The wrapped bodies capture this object's address, so the object must neither move nor die
    // while its overrides are in force. That is why the test class holds it through a pointer and
    // drops it as a whole.
    std::vector<std::unique_ptr<ProcedureRegistry::Override>> overrides;

    void install()
    {
        QStringList names = kCancelProcs;
        names << QStringLiteral("PR_HAI030_08");
        for (const QString& name : names) {
            ProcedureDef def = standins::procedure(name);
            def.body = [this, name, body = def.body](QSqlDatabase& db, const QHash<QString, QString>& in,
                                                     QHash<QString, QString>& out) {
                // Takes the first of the three keys that has a value, since the procedures name
                // their subject differently. A call with a bill number logs
                // "PR_HZI010_04:1011D:2"; one with none of the keys leaves the middle part empty,
                // as in "PR_HZI010_06::2".
                QString who;
                for (const char* key : {"ALOCKER_NO", "ABILL_NO", "AEVENT_NO"})
                    if (who.isEmpty())
                        who = in.value(QString::fromLatin1(key));
                // The fallback applies only when AEDITSTATUS was not passed at all. The discount
                // call passes ACARD_DC instead, which gives entries such as "PR_HAI030_08:102:E".
                const QString status = in.value(QStringLiteral("AEDITSTATUS"), in.value(QStringLiteral("ACARD_DC")));
                // Logged before the fault is raised, so a failing call is the log's last entry and
                // the tests can check which one it was.
                log << name + u':' + who + u':' + status;
                // Thrown before the body runs, so the failing call itself changes nothing. The
                // calls before it have already written their changes, and only a rollback can take
                // those away.
                if (log.size() == failAt)
                    throw DbError(QStringLiteral("연결이 끊어졌습니다"));
                if (fakeDiscount && name == QLatin1String("PR_HAI030_08"))
                    return;
                body(db, in, out);
            };
            overrides.push_back(std::make_unique<ProcedureRegistry::Override>(def));
        }
    }
};

// Runs one procedure directly, without the screen, to prepare stored data. The audit parameters
// are added here so that callers pass only the procedure's own.
void call(const QString& name, const QHash<QString, QString>& params)
{
    StoredProc p;
    p.setProcName(name);
    for (auto it = params.begin(); it != params.end(); ++it)
        p.setParam(it.key(), it.value());
    setAuditParams(p);
    p.exec();
}

// A live card approval of a settlement bill.
void addApproval(TestDb& db, const QString& bill, const QString& agreeNo, qint64 amount, int paySeq)
{
    // Live means SALE_YN and AGREE_YN are "Y" and no cancel row refers to AGREE_NO. The bill
    // number carries a trailing D: locker 101, visit 1 gives "1011D", while its cash receipts use
    // "1011".
    db.insert("IA030MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", "2001"}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"PAY_SEQ", QString::number(paySeq)}, {"SALE_YN", "Y"}, {"AGREE_YN", "Y"},
                          {"SALE_AMT", QString::number(amount)}, {"CARD_NO", "4579721234567890"},
                          {"VALID_THRU", "2912"}, {"HALBU_MONTH", "0"}, {"AGREE_NO", agreeNo},
                          {"CARD_COMPANY_NAME", "시험카드"}, {"AGREE_DATE", kDay}, {"NORMAL_AGREE_YN", "Y"}});
}

// What the card-cancel dialog records for a cancelled approval.
void addCardCancel(TestDb& db, const QString& bill, const QString& agreeNo, qint64 amount, int paySeq)
{
    // The approval's own row is left as it was. The cancel is a second row with the amount negated
    // and ORG_AGREE_NO pointing back: A0001 over 27,000 gives CA0001 over -27,000. Callers pass a
    // new PAY_SEQ for it.
    db.insert("IA030MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", "2001"}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"PAY_SEQ", QString::number(paySeq)}, {"SALE_YN", "N"}, {"AGREE_YN", "N"},
                          {"SALE_AMT", QString::number(-amount)}, {"CARD_NO", "4579721234567890"},
                          {"AGREE_NO", "C" + agreeNo}, {"ORG_AGREE_NO", agreeNo}, {"AGREE_DATE", kDay},
                          {"NORMAL_AGREE_YN", "Y"}});
}

// What a cancel must undo or keep: settlement rows, paid flags, payments,
// receipt lines, payment lines, discount lines, marks.
QString dbState(TestDb& db)
{
    // The snapshot is plain text, so two states compare with one QCOMPARE and a mismatch shows the
    // rows. IA030MS is left out on purpose of the comparison: a card cancel recorded by a dialog
    // stands even when the settlement's cancel is refused or rolled back.
    QStringList out;
    QSqlQuery q(db.dm().connection());
    // The tag in front of each line tells apart equal rows of different tables. Every query is
    // ordered, so the same data gives the same text each time.
    const auto dump = [&](const char* tag, const char* sql) {
        q.exec(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << QString::fromLatin1(tag) + u' ' + cells.join(u' ');
        }
    };
    dump("070", "SELECT LOCKER_NO, PAY_NO, PAY_YN, SALE_TOT_AMT, PAY_RENT_AMT, PAY_TOT_AMT FROM HA070MS"
                " ORDER BY LOCKER_NO");
    dump("010", "SELECT LOCKER_NO, PAY_YN FROM HA010MS ORDER BY LOCKER_NO");
    dump("050", "SELECT LOCKER_NO, PAY_SEQ, PAY_CODE, PAY_AMT FROM HA050MS ORDER BY LOCKER_NO, PAY_SEQ");
    dump("101", "SELECT LOCKER_NO, ITEM_DIV, TOTAL_AMT FROM HA101MS ORDER BY LOCKER_NO, ITEM_DIV");
    dump("IA020", "SELECT BILL_NO, LINE_SEQ, PAY_CODE, SALE_AMT FROM IA020MS ORDER BY BILL_NO, LINE_SEQ");
    // Only this menu code's lines count here as discount lines; other sales in HA020MS do not
    // enter the snapshot.
    dump("DC", "SELECT LOCKER_NO, SALE_AMT FROM HA020MS WHERE MENU_CODE = '2001210001' ORDER BY LOCKER_NO");
    dump("090", "SELECT LOCKER_NO FROM HA090MS ORDER BY LOCKER_NO");
    return out.join(u'\n');
}

// A blank cell counts as 0. So does text that is not a plain whole number, for instance one with
// thousands separators, because toLongLong gives 0 when it cannot convert.
qint64 num(const QString& cell)
{
    return cell.trimmed().isEmpty() ? 0 : cell.toLongLong();
}

// Passes each cell through num(), so an empty cell and "0" compare equal. That matters when a row
// changed in the grid is compared with one freshly loaded. A column beyond the row's end also
// gives "0".
QStringList cells(const QStringList& row, std::initializer_list<int> columns)
{
    QStringList out;
    for (int c : columns)
        out << QString::number(num(row.value(c)));
    return out;
}

// Opens the panel the way a clerk does. The position is taken from the name column's cell and
// clicked on the viewport, because visualRect() answers in the viewport's coordinates.
void doubleClickRow(TfrmHAI030& f, int row)
{
    f.rgrGrid->setCurrentRow(row);
    const QModelIndex index = f.rgrGrid->model()->index(row, G::colComeName);
    const QRect rect = f.rgrGrid->visualRect(index);
    // a double-click is a press, a release, then the second press
    QTest::mouseClick(f.rgrGrid->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(f.rgrGrid->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

// Each test gets a fresh database and fresh call log from init(), then loads 101's team either
// unpaid through loaded() or paid through paidTeam(). It scripts the expected boxes and dialogs,
// presses a button, and compares the call log, the stored rows and the grid with what they were.
class TestHai030Cancel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        standins::registerAll();
    }
    // Qt Test runs init() and cleanup() around every test function and around every data row, so
    // no fault setting or log entry carries over to the next.
    void init();
    void cleanup();

    void wholeUnitCancelUndoesThePayment();
    void receiptLeftOnRow2StopsBeforeAnyCall();
    void cardLeftLiveRefusesAndUndoesNothing();
    void cancelUnknownCardRefusesNamingIt();
    void faultAtACallOfRow2UndoesNothing_data();
    void faultAtACallOfRow2UndoesNothing();
    void declinedQuestionDoesNothing();
    void oneLockerCancelOfADiscountedRow();
    void failedOneLockerCancelChangesNothing();
    void panelModes_data();
    void panelModes();
    void discountAppliedAndWithdrawn();
    void closingOnAPaidDiscountedRowRecordsIt();
    void failedDiscountChangesNothing_data();
    void failedDiscountChangesNothing();

private:
    // Must exist before db() is used, since db() dereferences it without a check. It is declared
    // before m_calls, so it also outlives m_calls if the members are destroyed without cleanup().
    std::unique_ptr<Clerk> m_clerk;
    std::unique_ptr<Calls> m_calls;
    TestDb& db() { return *m_clerk->db; }
    // The team of 101 (101, 102, 103) settled and paid under pay number 2:
    // 101 in cash and by card, its receipt lines; loaded afresh.
    std::unique_ptr<TfrmHAI030> paidTeam();
    std::unique_ptr<TfrmHAI030> loaded(const QString& locker);
};

void TestHai030Cancel::init()
{
    // The clerk comes first because the two addCode calls below write to its database. They
    // provide the codes 110 and 120 that paidTeam() uses for the cash and card payments.
    m_clerk = std::make_unique<Clerk>();
    addCode(db(), "Z0016", "110", "현금", 1);
    addCode(db(), "Z0016", "120", "카드", 2);
    m_calls = std::make_unique<Calls>();
    m_calls->install();
}

void TestHai030Cancel::cleanup()
{
    // Reverse order of init(): the wrapped procedures go before the clerk whose database their
    // bodies work on.
    m_calls.reset();
    m_clerk.reset();
}

std::unique_ptr<TfrmHAI030> TestHai030Cancel::loaded(const QString& locker)
{
    std::unique_ptr<TfrmHAI030> f(openScreen());
    ScriptScope script;
    search(*f, locker);
    // Only a warning, because QVERIFY cannot be used in a function that returns a value. The test
    // that called goes on with whatever was loaded.
    if (!script->verify())
        qWarning("%s", qPrintable(script->problems()));
    return f;
}

std::unique_ptr<TfrmHAI030> TestHai030Cancel::paidTeam()
{
    {
        // The first screen lives only in this block. It settles the team and is destroyed, so the
        // screen the tests receive has read the paid state from the database instead of keeping it
        // from the save.
        std::unique_ptr<TfrmHAI030> f = loaded("101");
        Rows rows = f->GridRows();
        // Every row is marked paid before the save, so all three lockers share one settlement
        // although the payments below are booked on 101 alone.
        for (QStringList& r : rows)
            r[G::colPayYn] = QStringLiteral("Y");
        ScriptScope script;
        f->SaveSettlementGrid(rows);
        const QString payNo = f->GridRows().value(0).value(G::colPayNo);
        // A different number means the fixture's data is not what the tests were written for. It
        // is reported as a warning, since this function cannot fail the test itself.
        if (payNo != QLatin1String("2"))
            qWarning("pay number %s", qPrintable(payNo));
        f->bbtCancelClick();
    }
    // The keys that both payments share. Status "1" marks these setup calls; the whole-unit cancel
    // sends "2" and the one-locker cancel "3", so the log tells them apart.
    const QHash<QString, QString> visit{{"ASALE_DATE", kDay}, {"ALOCKER_NO", "101"}, {"ALOCKER_SEQ", "1"},
                                        {"AEDITSTATUS", "1"}};
    QHash<QString, QString> cash = visit;
    cash.insert("APAY_CODE", "110");
    // 50,000 in cash and 27,000 by card. The tests that add a receipt or an approval for 101 use
    // the same two amounts.
    cash.insert("APAY_AMT", "50000");
    call("PR_HAI030_03", cash);
    QHash<QString, QString> card = visit;
    card.insert("APAY_CODE", "120");
    card.insert("APAY_AMT", "27000");
    call("PR_HAI030_03", card);
    call("PR_HAI030_05", {{"ASALE_DATE", kDay}, {"ALOCKER_NO", "101"}, {"ALOCKER_SEQ", "1"}, {"ASALE_QTY", "1"},
                          {"ACART_AMT", "25000"}, {"AETCSALE_FEE", "3000"}, {"AVIRTUALENTR_FEE", "0"},
                          {"AGOLF_LOUNGE_AMT", "12000"}, {"ASHADE_HOUSE1T_AMT", "5000"}});
    // Drops the entries of the save and of the setup calls, so the tests can expect an empty log
    // when a cancel is refused and can number its calls from 1.
    m_calls->log.clear();
    return loaded("101");
}

// ---- whole unit ---------------------------------------------------------------

// Receipts and cards taken back first; then seven calls per row with "2" in
// order; the visits unpaid, the payment gone, the marks released, the screen
// empty and ready for a search.
void TestHai030Cancel::wholeUnitCancelUndoesThePayment()
{
    std::unique_ptr<TfrmHAI030> f = paidTeam();
    QCOMPARE(gridLockers(*f), (QStringList{"101", "102", "103"}));
    // One live approval and one issued receipt on 101, so both dialogs have to open before the
    // first procedure runs.
    addApproval(db(), "1011D", "A0001", 27000, 1);
    addReceipt(db(), "1011", 50000, 1);
    // Checked beforehand so that the zeros at the end prove a change: three marks and two payments
    // exist now.
    QCOMPARE(db().count("HA090MS"), 3);
    QCOMPARE(db().count("HA050MS"), 2);

    // Filled inside the dialog handlers and compared after the click, because QCOMPARE cannot be
    // used in a lambda that returns the dialog's result.
    QString receiptPage, receiptBill, cardBill, cardName;
    ScriptScope script;
    script->expectYesNo(kConfirm, true)
        .onDialog("frmHZH180",
                  [&](QDialog& d) {
                      auto& r = static_cast<TfrmHZH180&>(d);
                      receiptPage = r.PageControl->currentWidget()->objectName();
                      receiptBill = r.BillNo;
                      // The negative line offsets the 50,000 issued, so nothing is left on the
                      // bill when the screen looks again.
                      addReceipt(db(), "1011", -50000, 2);   // the clerk cancels it
                      return int(QDialog::Accepted);
                  })
        .onDialog("frmHZH110", [&](QDialog& d) {
            auto& c = static_cast<TfrmHZH110&>(d);
            cardBill = c.BillNo();
            cardName = c.wlbComeName->text();
            addCardCancel(db(), "1011D", "A0001", 27000, 2);
            return int(QDialog::Accepted);
        });
    // click() returns only when the whole cancel is over; the handlers above answer the dialogs
    // while it runs. The script must therefore be complete before this line.
    f->bbtPayCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(receiptPage, QStringLiteral("tbs_Agree_Cancel"));
    QCOMPARE(receiptBill, QStringLiteral("1011"));
    QCOMPARE(cardBill, QStringLiteral("1011D"));
    QCOMPARE(cardName, QStringLiteral("김민준"));
    // The same value reaches the procedures as their status, which is why the logged calls end in
    // ":2".
    QCOMPARE(f->CancelKind, QStringLiteral("2"));

    // Three lockers with seven calls each give 21 entries. For 101 they begin PR_HAI030_01:101:2,
    // PR_HAI030_02:101:2, PR_HZI010_04:1011D:2. PR_HZI010_06 passes none of the logged keys, so
    // its middle part is empty.
    QStringList expected;
    for (const QString& locker : {"101", "102", "103"})
        for (const QString& p : kRowOrder) {
            const QString who = p == QLatin1String("PR_HZI010_04") || p == QLatin1String("PR_HZI010_05")
                                    ? locker + QStringLiteral("1D")
                                    : p == QLatin1String("PR_HZI010_06") ? QString() : locker;
            expected << p + u':' + who + QStringLiteral(":2");
        }
    QStringList cancelCalls = m_calls->log.filter(QRegularExpression(QStringLiteral(":2$")));
    QCOMPARE(cancelCalls, expected);

    QCOMPARE(db().count("HA070MS", "LOCKER_NO IN ('101', '102', '103')"), 0);
    // Locker 150 does not belong to this team, so its paid flag is left out of the count.
    QCOMPARE(db().count("HA010MS", "PAY_YN = 'Y' AND LOCKER_NO <> '150'"), 0);
    QCOMPARE(db().count("HA050MS"), 0);
    QCOMPARE(db().count("HA101MS"), 0);
    QCOMPARE(db().count("IA020MS"), 0);
    QCOMPARE(db().count("HA090MS"), 0);   // marks released
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QVERIFY(f->inSearchMode());
    QVERIFY(f->HeldVisits().isEmpty());
}

void TestHai030Cancel::receiptLeftOnRow2StopsBeforeAnyCall()
{
    std::unique_ptr<TfrmHAI030> f = paidTeam();
    addReceipt(db(), "1011", 50000, 1);
    addReceipt(db(), "1021", 10000, 1);
    const QString before = dbState(db());
    QStringList opened;
    // Used for both dialogs and told apart by the bill number. It returns Rejected even for 101,
    // whose receipt it has just cancelled, and the screen still goes on to 102: what remains
    // issued decides, not how the dialog was closed.
    const auto receiptDialog = [&](QDialog& d) {
        auto& r = static_cast<TfrmHZH180&>(d);
        opened << r.BillNo + u'/' + QString::number(r.PageControl->currentIndex());
        if (r.BillNo == QLatin1String("1011"))
            addReceipt(db(), "1011", -50000, 2);
        return int(QDialog::Rejected);   // row 2's stays issued
    };
    ScriptScope script;
    script->expectYesNo(kConfirm, true)
        .onDialog("frmHZH180", receiptDialog)
        .onDialog("frmHZH180", receiptDialog)
        .expectInfo(kReceiptLeft);
    f->bbtPayCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Both bills were visited, in row order, and each dialog opened on the page with index 1.
    QCOMPARE(opened, (QStringList{"1011/1", "1021/1"}));
    QVERIFY2(m_calls->log.isEmpty(), qPrintable(m_calls->log.join(u' ')));
    // 101's receipt stays cancelled, but the settlement is untouched: the check of every row comes
    // before the first procedure call of any row.
    QCOMPARE(dbState(db()), before);
    QCOMPARE(f->GridRows().size(), 3);
    QCOMPARE(db().count("HA090MS"), 3);
}

// The card-cancel dialog leaves an approval live (declined, or closed before
// its pass): the cancel is refused naming the locker, nothing is undone.
void TestHai030Cancel::cardLeftLiveRefusesAndUndoesNothing()
{
    std::unique_ptr<TfrmHAI030> f = paidTeam();
    addApproval(db(), "1011D", "A0001", 27000, 1);
    addApproval(db(), "1021D", "A0002", 10000, 1);
    const QString before = dbState(db());
    QStringList opened;
    // Returns Accepted for both bills although 102's approval stays live. The screen must look at
    // the stored approvals again and not rely on the dialog's result.
    const auto cardDialog = [&](QDialog& d) {
        auto& c = static_cast<TfrmHZH110&>(d);
        opened << c.BillNo();
        if (c.BillNo() == QLatin1String("1011D"))
            addCardCancel(db(), "1011D", "A0001", 27000, 2);
        return int(QDialog::Accepted);   // 102's declined at the terminal
    };
    ScriptScope script;
    script->expectYesNo(kConfirm, true)
        .onDialog("frmHZH110", cardDialog)
        .onDialog("frmHZH110", cardDialog)
        .expectError(QStringLiteral("102") + G::kCardsLeftMsg);
    f->bbtPayCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(opened, (QStringList{"1011D", "1021D"}));
    // 101's card was taken back without trouble, yet even its calls have not started, because
    // 102's approval stopped the whole cancel.
    QVERIFY2(m_calls->log.isEmpty(), qPrintable(m_calls->log.join(u' ')));
    QCOMPARE(dbState(db()), before);
    QCOMPARE(f->GridRows().value(1).value(G::colPayYn), QStringLiteral("Y"));

    // the one-locker cancel refuses the same way
    doubleClickRow(*f, 1);
    // The panel now belongs to 102, whose approval A0002 is still live from the first attempt.
    // 101's is already cancelled and plays no part.
    QVERIFY(f->panCancel->isVisible());
    ScriptScope again;
    again->onDialog("frmHZH110", [](QDialog&) { return int(QDialog::Accepted); })
        .expectError(QStringLiteral("102") + G::kCardsLeftMsg);
    f->bbtYesCancel->click();
    QVERIFY2(again->verify(), qPrintable(again->problems()));
    QVERIFY(m_calls->log.isEmpty());
    QCOMPARE(dbState(db()), before);
    QCOMPARE(f->GridRows().value(1).value(G::colPayYn), QStringLiteral("Y"));
}

// An approval whose cancellation's answer was lost (the terminal may have
// refunded it) still left after the card-cancel dialog: the cancel refuses,
// naming it, and undoes nothing.
void TestHai030Cancel::cancelUnknownCardRefusesNamingIt()
{
    std::unique_ptr<TfrmHAI030> f = paidTeam();
    addApproval(db(), "1011D", "A0001", 27000, 1);
    QSqlQuery q(db().dm().connection());
    // The flag is set on the approval row itself, and no cancel row is added. The approval thus
    // still counts as left, but gets its own message with number and amount in place of the
    // general one.
    QVERIFY(q.exec(QStringLiteral("UPDATE IA030MS SET CANCEL_UNKNOWN_YN = 'Y' WHERE AGREE_NO = 'A0001'")));
    const QString before = dbState(db());
    ScriptScope script;
    script->expectYesNo(kConfirm, true)
        .onDialog("frmHZH110", [](QDialog&) { return int(QDialog::Accepted); })   // lost again
        .expectError(QStringLiteral("101번 락카의 신용카드 승인건 중 취소 여부를 알 수 없는 승인이 있습니다.\r"
                                    "단말기의 거래 내역을 확인하고 신용카드 승인취소 화면에서 다시 취소하십시오.\r"
                                    "\r신용카드 승인번호 : A0001 (27,000원, 취소 여부 알 수 없음)"));
    f->bbtPayCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY2(m_calls->log.isEmpty(), qPrintable(m_calls->log.join(u' ')));
    QCOMPARE(dbState(db()), before);
    QCOMPARE(f->GridRows().value(0).value(G::colPayYn), QStringLiteral("Y"));
}

void TestHai030Cancel::faultAtACallOfRow2UndoesNothing_data()
{
    QTest::addColumn<int>("call");
    // Row 1 takes calls 1 to 7, so row 2's are 8 to 14. For i = 0 the value is 7 + 0 + 1 = 8,
    // which is PR_HAI030_01 of locker 102.
    for (int i = 0; i < kRowOrder.size(); ++i)
        QTest::newRow(qPrintable(kRowOrder[i])) << 7 + i + 1;
}

// A fault at any call of row 2 rolls the whole cancel back; the card taken
// back stays cancelled, so the retry finishes without the terminal.
void TestHai030Cancel::faultAtACallOfRow2UndoesNothing()
{
    QFETCH(int, call);
    std::unique_ptr<TfrmHAI030> f = paidTeam();
    addApproval(db(), "1011D", "A0001", 27000, 1);
    // Taken before the dialog runs. The card cancel goes to IA030MS, which dbState() does not
    // read, so the comparison after the fault still holds.
    const QString before = dbState(db());
    const Rows grid = f->GridRows();
    m_calls->failAt = call;
    {
        ScriptScope script;
        script->expectYesNo(kConfirm, true)
            .onDialog("frmHZH110",
                      [&](QDialog&) {
                          addCardCancel(db(), "1011D", "A0001", 27000, 2);
                          return int(QDialog::Accepted);
                      })
            .expectError(kSaveFailed);
        f->bbtPayCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // Equal sizes show that nothing was called after the fault, neither the rest of row 2 nor row
    // 3. The next line maps the number back to a name: call 8 is kRowOrder[0].
    QCOMPARE(m_calls->log.size(), call);
    QVERIFY(m_calls->log.last().startsWith(kRowOrder[call - 8]));
    // Row 1's seven calls had already run in full, so this holds only if they share one
    // transaction with row 2's.
    QCOMPARE(dbState(db()), before);
    QCOMPARE(f->GridRows(), grid);
    QCOMPARE(f->HeldVisits().size(), 3);

    // Both must be reset. With the log cleared but failAt kept, the retry would fail again at the
    // same call.
    m_calls->failAt = 0;
    m_calls->log.clear();
    {
        ScriptScope script;   // no card-cancel dialog this time
        script->expectYesNo(kConfirm, true);
        f->bbtPayCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // Three rows of seven calls: the retry starts again from row 1 and does not resume at the call
    // that failed.
    QCOMPARE(m_calls->log.size(), 21);
    QCOMPARE(db().count("HA070MS", "LOCKER_NO IN ('101', '102', '103')"), 0);
    QCOMPARE(db().count("HA050MS"), 0);
    QCOMPARE(db().count("HA090MS"), 0);
}

void TestHai030Cancel::declinedQuestionDoesNothing()
{
    std::unique_ptr<TfrmHAI030> f = paidTeam();
    // An issued receipt is there on purpose: had the screen gone on after the "no", the receipt
    // dialog would have opened and the script would have reported it.
    addReceipt(db(), "1011", 50000, 1);
    const QString before = dbState(db());
    ScriptScope script;
    script->expectYesNo(kConfirm, false);   // no receipt dialog either
    f->bbtPayCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(m_calls->log.isEmpty());
    QCOMPARE(dbState(db()), before);
    QCOMPARE(f->GridRows().size(), 3);
}

// ---- one locker -----------------------------------------------------------------

// 101 carries the card discount: "3" for it alone, the row unpaid with the
// 8,000 back on columns 2, 9 and 11 and no discount flag; a reload agrees;
// the other rows and the marks stay.
void TestHai030Cancel::oneLockerCancelOfADiscountedRow()
{
    std::unique_ptr<TfrmHAI030> f = paidTeam();
    const Rows before = f->GridRows();
    // The test depends on the fixture giving 101 the discount. Without it there would be no 8,000
    // to come back.
    QCOMPARE(before[0][G::colDcYn], QStringLiteral("Y"));
    doubleClickRow(*f, 0);
    QVERIFY(f->panCancel->isVisible());
    QVERIFY(!f->rgrGrid->isEnabled());
    QCOMPARE(f->lbl_DcCancelGubun->text(), QStringLiteral("정산취소"));
    {
        // The empty script is a check of its own: no question, and no dialog either, since 101 has
        // no receipt or approval here.
        ScriptScope script;
        f->bbtYesCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QVERIFY(!f->panCancel->isVisible());
    QVERIFY(f->rgrGrid->isEnabled());
    QCOMPARE(f->CancelKind, QStringLiteral("3"));
    QCOMPARE(m_calls->log.size(), 7);
    // The same seven procedures in the same order as for the whole unit; only the status differs.
    for (int i = 0; i < 7; ++i) {
        QVERIFY2(m_calls->log[i].startsWith(kRowOrder[i]), qPrintable(m_calls->log[i]));
        QVERIFY(m_calls->log[i].endsWith(QStringLiteral(":3")));
    }
    QVERIFY(m_calls->log[0].contains(QStringLiteral(":101:")));

    const Rows after = f->GridRows();
    QCOMPARE(after[0][G::colPayYn], QStringLiteral("N"));
    QCOMPARE(after[0][G::colDcYn], QString());
    // The discount had lowered all three amounts, so each must rise by the full 8,000 when it
    // goes.
    for (int c : {G::colSaleTotAmt, G::colPayRentAmt, G::colPayTotAmt})
        QCOMPARE(num(after[0][c]), num(before[0][c]) + 8000);
    QCOMPARE(after[1], before[1]);
    QCOMPARE(after[2], before[2]);
    QCOMPARE(db().scalar("SELECT PAY_YN FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = '101'", {{"D", kDay}}),
             QStringLiteral("N"));
    // Zero for the whole table, because paidTeam() booked both payments on 101.
    QCOMPARE(db().count("HA050MS"), 0);
    QCOMPARE(db().count("HA090MS"), 3);   // the marks stay

    // what a reload of the stored rows shows
    const Rows reload = f->LoadSettledRows();
    QCOMPARE(reload.size(), 3);
    const std::initializer_list<int> shown = {G::colSaleTotAmt, G::colPayRentAmt, G::colPayTotAmt};
    QCOMPARE(cells(reload[0], shown), cells(after[0], shown));
    QCOMPARE(reload[0][G::colPayYn], QStringLiteral("N"));
    QCOMPARE(reload[0][G::colDcYn], QString());
}

// A fault inside the one-locker cancel: its box, the grid and the database
// as they were; the retry goes through.
void TestHai030Cancel::failedOneLockerCancelChangesNothing()
{
    std::unique_ptr<TfrmHAI030> f = paidTeam();
    const Rows before = f->GridRows();
    const QString state = dbState(db());
    // Call 5 is in the middle of the seven, so four procedures have already written when the fault
    // comes.
    m_calls->failAt = 5;   // PR_HZI010_06
    doubleClickRow(*f, 0);
    {
        ScriptScope script;
        script->expectError(kSaveFailed);
        f->bbtYesCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(f->GridRows(), before);
    QCOMPARE(dbState(db()), state);
    QVERIFY(f->rgrGrid->isEnabled());

    m_calls->failAt = 0;
    // The failed attempt closed the panel and enabled the grid, so the retry has to open it again
    // from the row.
    doubleClickRow(*f, 0);
    {
        ScriptScope script;
        f->bbtYesCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(f->GridRows().value(0).value(G::colPayYn), QStringLiteral("N"));
}

// ---- the panel and the card discount -------------------------------------------

void TestHai030Cancel::panelModes_data()
{
    QTest::addColumn<QString>("payYn");
    QTest::addColumn<QString>("dcYn");
    QTest::addColumn<qint64>("rent");
    QTest::addColumn<QString>("button");   // clicked: yes, no, close
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("yesOn");
    QTest::addColumn<bool>("noOn");
    QTest::addColumn<QString>("sent");     // ACARD_DC, empty for none
    QTest::addColumn<QString>("dcAfter");
    QTest::addColumn<qint64>("shift");     // on columns 2, 9, 11

    // 10,000 becomes 2,000 in the rental column, and the two totals fall by the same 8,000. With
    // no flag set, only the apply button is enabled.
    QTest::newRow("apply") << "N" << "" << qint64(10000) << "yes" << "카드할인" << true << false << "Y" << "Y"
                           << qint64(-8000);
    QTest::newRow("withdraw") << "N" << "Y" << qint64(2000) << "no" << "카드할인" << false << true << "N" << ""
                              << qint64(8000);
    // The same rental as in the next case, but unpaid: closing the panel sends nothing, so the
    // amount alone is not enough.
    QTest::newRow("unpaid close") << "N" << "" << qint64(-8000) << "close" << "카드할인" << true << false << ""
                                  << "" << qint64(0);
    // Closing records "E" and sets the flag, but the amounts do not move: the -8,000 already
    // contains the discount.
    QTest::newRow("paid -8000 close") << "Y" << "" << qint64(-8000) << "close" << "정산취소" << true << true << "E"
                                      << "Y" << qint64(0);
    // One won short of the discount: it does not count as a carried discount, and nothing is sent.
    QTest::newRow("paid -7999 close") << "Y" << "" << qint64(-7999) << "close" << "정산취소" << true << true << ""
                                      << "" << qint64(0);
    // The flag is already there, so closing must not record the discount a second time.
    QTest::newRow("paid flagged close") << "Y" << "Y" << qint64(-8000) << "close" << "정산취소" << true << true
                                        << "" << "Y" << qint64(0);
    // In the paid mode the no button just leaves the panel. Recording "E" belongs to the close
    // button alone.
    QTest::newRow("paid no") << "Y" << "" << qint64(-8000) << "no" << "정산취소" << true << true << "" << ""
                             << qint64(0);
}

// Column 12, 35 and 9 of the row choose the mode, the buttons and what is sent.
void TestHai030Cancel::panelModes()
{
    QFETCH(QString, payYn);
    QFETCH(QString, dcYn);
    QFETCH(qint64, rent);
    QFETCH(QString, button);
    QFETCH(QString, mode);
    QFETCH(bool, yesOn);
    QFETCH(bool, noOn);
    QFETCH(QString, sent);
    QFETCH(QString, dcAfter);
    QFETCH(qint64, shift);
    // The row's values are written into the grid by hand below and the database knows nothing of
    // them, so the procedure is only logged and does not act on stored data.
    m_calls->fakeDiscount = true;
    std::unique_ptr<TfrmHAI030> f = loaded("101");
    Rows rows = f->GridRows();
    rows[1][G::colPayYn] = payYn;
    rows[1][G::colDcYn] = dcYn;
    rows[1][G::colPayRentAmt] = QString::number(rent);
    f->SetGridRows(rows);
    // The log must hold only what the panel's button sends, since it is compared as a whole
    // further down.
    m_calls->log.clear();

    doubleClickRow(*f, 1);
    QVERIFY(f->panCancel->isVisible());
    QVERIFY(!f->rgrGrid->isEnabled());
    QCOMPARE(f->lbl_DcCancelGubun->text(), mode);
    QCOMPARE(f->Panel2->text(), mode == QStringLiteral("정산취소") ? QStringLiteral("락카번호 정산을 취소 하시겠습니까?")
                                                              : QStringLiteral("카드할인을 적용하시겠습니까?"));
    QCOMPARE(f->bbtYesCancel->text(), mode == QStringLiteral("정산취소") ? QStringLiteral("YES") : QStringLiteral("할인적용"));
    QCOMPARE(f->bbtYesCancel->isEnabled(), yesOn);
    QCOMPARE(f->bbtNoCancel->isEnabled(), noOn);

    ScriptScope script;
    QPushButton* b = button == QLatin1String("yes") ? f->bbtYesCancel
                     : button == QLatin1String("no") ? f->bbtNoCancel
                                                      : f->bbt_Close2;
    b->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!f->panCancel->isVisible());
    QVERIFY(f->rgrGrid->isEnabled());
    // Comparing the full list also proves that there was no second call, and that the cancel
    // procedures did not run in the paid mode's cases.
    QCOMPARE(m_calls->log, sent.isEmpty() ? QStringList() : QStringList{"PR_HAI030_08:102:" + sent});
    const Rows after = f->GridRows();
    QCOMPARE(after[1][G::colDcYn], dcAfter);
    // The shift is measured against the rows as set by hand, not as loaded.
    for (int c : {G::colSaleTotAmt, G::colPayRentAmt, G::colPayTotAmt})
        QCOMPARE(num(after[1][c]), num(rows[1][c]) + shift);
    QCOMPARE(after[0], rows[0]);
}

// On the stand-in: applied, a reload shows the discount and 8,000 less;
// withdrawn, as before.
void TestHai030Cancel::discountAppliedAndWithdrawn()
{
    std::unique_ptr<TfrmHAI030> f = loaded("101");
    const Rows before = f->GridRows();
    QCOMPARE(before[2][G::colDcYn], QString());
    const std::initializer_list<int> shown = {G::colSaleTotAmt, G::colPayRentAmt, G::colPayTotAmt};
    {
        doubleClickRow(*f, 2);
        ScriptScope script;
        f->bbtYesCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    const Rows applied = f->GridRows();
    QCOMPARE(applied[2][G::colDcYn], QStringLiteral("Y"));
    const Rows reload = f->LoadPayUnitSums(QStringLiteral("A"));
    QCOMPARE(reload[2][G::colDcYn], QStringLiteral("Y"));
    QCOMPARE(cells(reload[2], shown), cells(applied[2], shown));
    QCOMPARE(num(applied[2][G::colPayTotAmt]), num(before[2][G::colPayTotAmt]) - 8000);
    {
        doubleClickRow(*f, 2);
        // With the flag set, applying is blocked, so the discount cannot be taken off the same
        // visit twice.
        QVERIFY(!f->bbtYesCancel->isEnabled());
        ScriptScope script;
        f->bbtNoCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // The entire grid is compared, not just the three amounts, so withdrawing must leave no trace
    // in any other column or row.
    QCOMPARE(f->GridRows(), before);
    QCOMPARE(f->LoadPayUnitSums(QStringLiteral("A")), f->GridRows());
}

// A paid row showing the rental at -8,000 without the flag (a merge carried
// the discount onto it): closing the panel records "E", the stand-in moves
// the settlement's discount line onto that visit, the row shows the flag.
void TestHai030Cancel::closingOnAPaidDiscountedRowRecordsIt()
{
    std::unique_ptr<TfrmHAI030> f = paidTeam();
    Rows rows = f->GridRows();
    // Set in the grid only. The stored discount line still belongs to another visit of the
    // settlement, and closing the panel has to bring it over to 102.
    rows[1][G::colPayRentAmt] = QStringLiteral("-8000");
    f->SetGridRows(rows);
    doubleClickRow(*f, 1);
    QCOMPARE(f->lbl_DcCancelGubun->text(), QStringLiteral("정산취소"));
    {
        ScriptScope script;
        f->bbt_Close2->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(m_calls->log, QStringList{"PR_HAI030_08:102:E"});
    QCOMPARE(f->GridRows()[1][G::colDcYn], QStringLiteral("Y"));
    // One line on 102 and one in total: the line was moved, not copied.
    QCOMPARE(db().count("HA020MS", "MENU_CODE = '2001210001' AND LOCKER_NO = '102'"), 1);
    QCOMPARE(db().count("HA020MS", "MENU_CODE = '2001210001'"), 1);
}

void TestHai030Cancel::failedDiscountChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    // Row 2 is 103, which has no discount yet, and row 0 is 101, which has one. Each button is
    // enabled only on a row of its kind.
    QTest::newRow("apply") << "yes" << 2;
    QTest::newRow("withdraw") << "no" << 0;
}

// A failed discount: one box, the grid and the database as they were.
void TestHai030Cancel::failedDiscountChangesNothing()
{
    QFETCH(QString, button);
    QFETCH(int, row);
    std::unique_ptr<TfrmHAI030> f = loaded("101");
    const Rows before = f->GridRows();
    const QString state = dbState(db());
    m_calls->log.clear();
    // The discount is a single call, so the first one logged after the clear is the one that
    // fails.
    m_calls->failAt = 1;
    doubleClickRow(*f, row);
    ScriptScope script;
    // The discount's failure comes as an information box without the database's text, unlike the
    // cancel's, which is an error box with it.
    script->expectInfo(kDiscountFailed);
    (button == QLatin1String("yes") ? f->bbtYesCancel : f->bbtNoCancel)->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // One entry: the screen does not try again by itself after the failure.
    QCOMPARE(m_calls->log.size(), 1);
    QCOMPARE(f->GridRows(), before);
    QCOMPARE(dbState(db()), state);
    QVERIFY(f->rgrGrid->isEnabled());
}

QTEST_MAIN(TestHai030Cancel)
#include "tst_hai030_cancel.moc"
