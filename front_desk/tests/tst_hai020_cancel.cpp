// The prepaid screen's cancel ("정산취소"): the card approvals of every
// row's prepayment bill taken back at the stand-in terminal through the
// card-cancel dialog, then four calls per row in one transaction; refused
// before any card while a visit is settled or another prepayment holds the
// rows, and before any database change while an approval is left live.
#include "CardApproval.h"
#include "DataModule.h"
#include "Errors.h"
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "HZF000.h"
#include "HZH090.h"
#include "HZH110.h"
#include "KscatTelegram.h"
#include "HZH180.h"
#include "BillReceipts.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "payment/tests/support/CardTerminalFixture.h"
#include "payment/tests/support/PayFrame.h"
#include "rg/RgNumEdit.h"
#include "support/StandIns.h"
#include "support/hai020_fixture.h"
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlRecord>
#include <QToolButton>

using namespace hai020;
using namespace cardtest;
using namespace paytest;

namespace {

using G = TfrmHAI020;
using Rows = TfrmHAI020::Rows;

const QString kConfirm = QStringLiteral("정말 정산취소 하시겠습니까?");
const QString kSettled = QStringLiteral("정산이 완료된 락카번호가 존재합니다. 정산취소후 처리하십시요");
const QString kElsewhere = QStringLiteral("이미 선불정산된 락카번호입니다. 다시 조회하십시오.");
const QString kCardsLeft =
    QStringLiteral("301번 락카의 신용카드 승인건이 취소되지 않았습니다.\r승인을 취소한 후 다시 시도하십시요.");
const QString kSaveBox = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
const QString kFault = QStringLiteral("연결이 끊어졌습니다");
const QString kCardNo = QStringLiteral("4579721234567890");
const QStringList kRowOrder = {"PR_HAI020_01", "PR_HAI020_02", "PR_HAI020_03", "PR_HZI010_04"};

// The cancel procedures from the stand-in, every call logged
// "name:locker or bill or pay number:status[:kinds]"; the call numbered
// failAt (1-based) fails before it writes; `after` runs after each call.
struct Calls {
    QStringList log;
    int failAt = 0;
    std::function<void(QSqlDatabase&)> after;
    std::vector<std::unique_ptr<ProcedureRegistry::Override>> overrides;

    Calls()
    {
        for (const QString& name : kRowOrder) {
            ProcedureDef def = standins::procedure(name);
            def.body = [this, name, body = def.body](QSqlDatabase& db, const QHash<QString, QString>& in,
                                                     QHash<QString, QString>& out) {
                QString who;
                for (const char* key : {"ALOCKER_NO", "ABILL_NO", "APAY_NO"})
                    if (who.isEmpty())
                        who = in.value(QString::fromLatin1(key));
                QString line = name + u':' + who + u':' + in.value(QStringLiteral("AEDITSTATUS"));
                if (name == QLatin1String("PR_HAI020_01"))
                    line += u':' + in.value(QStringLiteral("APREPAY_ENTR_YN")) + in.value(QStringLiteral("APREPAY_CART_YN"))
                            + in.value(QStringLiteral("APREPAY_RENT_YN"));
                log << line;
                if (log.size() == failAt)
                    throw DbError(kFault);
                body(db, in, out);
                if (after)
                    after(db);
            };
            overrides.push_back(std::make_unique<ProcedureRegistry::Override>(def));
        }
    }
};

void call(const QString& name, const QList<std::pair<const char*, QString>>& values)
{
    StoredProc p;
    p.setProcName(name);
    for (const auto& [key, value] : values)
        p.setParam(QString::fromLatin1(key), value);
    setAuditParams(p);
    p.exec();
}

// A clerk's day with the stand-in terminal in the program folder.
struct CancelDay : Clerk, Till {
    explicit CancelDay(const QStringList& actions = {}) : Till(actions)
    {
        db->setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("cancel-key"));
        gReceiptRemark1 = QStringLiteral("하늬골프클럽 대표 홍길동");
    }
    ~CancelDay() { gReceiptRemark1.clear(); }

    // A card approved at the terminal on the visit's prepayment bill and
    // recorded as the frame records it; its approval number.
    QString approve(const QString& locker, qint64 amount)
    {
        TCardInfo c;
        c.SaleAmt = amount;
        c.HalbuMonth = 0;
        if (!ApproveCard(locker, QStringLiteral("1"), kDay, c))
            return QString();
        hai030::recordCardApproval(locker + "1P", c.AgreeNo, kCardNo, amount, c.AgreeDate);
        return c.AgreeNo;
    }

    // The team of 301 (301 190,000, 302 175,000, 303 137,000, every kind)
    // prepaid under number 1 in the dialog's order: merged onto 301, or
    // (`onlyFirst`) 301 paying its own share with 302 and 303 still open.
    // 301 pays by the cards given, one EasyCheck of 50,000 (valid-thru
    // "2512") and the rest in cash. The approval numbers.
    QStringList prepayTeam(const QList<qint64>& cards, bool onlyFirst = false)
    {
        QStringList approvals;
        for (qint64 amount : cards)
            approvals << approve(QStringLiteral("301"), amount);
        const QList<std::pair<QString, qint64>> shares = {{"301", 190000}, {"302", 175000}, {"303", 137000}};
        const qint64 total = onlyFirst ? 190000 : 502000;
        for (const auto& [locker, share] : shares)
            call(QStringLiteral("PR_HAI020_01"),
                 {{"ASALE_DATE", kDay}, {"ALOCKER_NO", locker}, {"ALOCKER_SEQ", "1"}, {"APREPAY_ENTR_YN", "Y"},
                  {"APREPAY_CART_YN", "Y"}, {"APREPAY_RENT_YN", "Y"}, {"AEDITSTATUS", "1"}});
        for (const auto& [locker, share] : shares) {
            const bool first = locker == QLatin1String("301");
            const qint64 shown = first ? total : onlyFirst ? share : 0;
            call(QStringLiteral("PR_HAI020_02"),
                 {{"ASALE_DATE", kDay}, {"ALOCKER_NO", locker}, {"ALOCKER_SEQ", "1"},
                  {"ACOME_NAME", locker + QStringLiteral("번")}, {"APAY_UNIT", "A"},
                  {"ASALE_TOT_AMT", QString::number(share)}, {"APREPAY_TOT_AMT", QString::number(shown)},
                  {"APREPAY_ENTR", "Y"}, {"APREPAY_ENTR_AMT", QString::number(shown)}, {"APREPAY_CART", "Y"},
                  {"APREPAY_CART_AMT", "0"}, {"APREPAY_RENT", "Y"}, {"APREPAY_RENT_AMT", "0"},
                  {"APAY_YN", first || !onlyFirst ? "Y" : "N"}, {"APAY_NO", "1"}, {"AEDITSTATUS", "1"}});
        }
        qint64 cash = total - 50000;
        const auto payment = [&](const QString& code, qint64 amount, const QString& remarks) {
            call(QStringLiteral("PR_HAI020_03"),
                 {{"ASALE_DATE", kDay}, {"ALOCKER_NO", "301"}, {"ALOCKER_SEQ", "1"}, {"APAY_CODE", code},
                  {"APAY_AMT", QString::number(amount)}, {"AREMARKS", remarks}, {"AEDITSTATUS", "1"}});
        };
        for (qint64 amount : cards) {
            payment(QStringLiteral("120"), amount, QString());
            cash -= amount;
        }
        payment(QStringLiteral("120"), 50000, QStringLiteral("이지체크"));
        payment(QStringLiteral("110"), cash, QString());
        call(QStringLiteral("PR_HZI010_04"),
             {{"ASALE_DATE", kDay}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"}, {"ABILL_NO", "3011P"},
              {"ASALE_YN", "Y"}, {"AAGREE_YN", "Y"}, {"ASALE_AMT", "50000"}, {"ACARD_NO", "9410001234567890"},
              {"AVALID_THRU", "2512"}, {"AHALBU_MONTH", "0"}, {"AAGREE_NO", "E0001"}, {"AORG_AGREE_NO", ""},
              {"ACARD_COMPANY_CODE", ""}, {"ACARD_COMPANY_NAME", "이지체크"}, {"AISSUE_COMPANY_CODE", ""},
              {"AISSUE_COMPANY_NAME", ""}, {"ACARD_JOIN_NO", ""}, {"AAGREE_DATE", kDay},
              {"ANORMAL_AGREE_YN", "N"}, {"ATRACK_TWO", ""}, {"AEDITSTATUS", "1"}});
        return approvals;
    }

    // What a prepayment writes: rows, visit times and paid flags, line
    // kinds, payments, receipt lines with their links, EasyCheck rows.
    QString prepaidState()
    {
        QStringList out;
        QSqlQuery q(db->dm().connection());
        const auto dump = [&](const char* tag, const char* sql) {
            if (!q.exec(QString::fromLatin1(sql)))
                qWarning("%s", qPrintable(q.lastError().text()));
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.value(i).toString();
                out << QString::fromLatin1(tag) + u' ' + cells.join(u' ');
            }
        };
        dump("060", "SELECT LOCKER_NO, PAY_NO, PAY_YN, PREPAY_TOT_AMT, U_EMP_NO FROM HA060MS ORDER BY LOCKER_NO");
        dump("010", "SELECT LOCKER_NO, PREPAY_TIME, PAY_YN FROM HA010MS ORDER BY LOCKER_NO");
        dump("020", "SELECT LOCKER_NO, MENU_GUBUN, PREPAY_GUBUN FROM HA020MS ORDER BY LOCKER_NO, LINE_SEQ");
        dump("040", "SELECT LOCKER_NO, PAY_SEQ, PAY_CODE, PAY_AMT FROM HA040MS ORDER BY LOCKER_NO, PAY_SEQ");
        dump("IA020", "SELECT BILL_NO, LINE_SEQ, PAY_CODE, SALE_AMT, PAY_SEQ FROM IA020MS ORDER BY BILL_NO, LINE_SEQ");
        dump("EC", "SELECT BILL_NO, PAY_SEQ, SALE_AMT, VALID_THRU FROM IA030MS WHERE NORMAL_AGREE_YN = 'N'"
                   " ORDER BY BILL_NO, PAY_SEQ");
        return out.join(u'\n');
    }
    int live(const QString& locker = QStringLiteral("301"))
    {
        return GetCardApprovalCount(kDay, locker, QStringLiteral("1"), QStringLiteral("P"));
    }
};

// The card-cancel dialog shown as the clerk sees it: its pass runs on the
// first show; closed with OK.
int runCardCancel(QDialog& d)
{
    d.show();
    return int(QDialog::Accepted);
}

std::unique_ptr<TfrmHAI020> loaded(const QString& locker)
{
    std::unique_ptr<TfrmHAI020> f(openScreen());
    ScriptScope script;
    search(*f, locker);
    if (!script->verify())
        qWarning("%s", qPrintable(script->problems()));
    return f;
}

// The four calls of every row, in grid order.
QStringList expectedCalls(const QStringList& lockers, const QString& payNo)
{
    QStringList out;
    for (const QString& l : lockers) {
        out << "PR_HAI020_01:" + l + ":2:YYY" << "PR_HAI020_02:" + payNo + ":2" << "PR_HAI020_03:" + l + ":2"
            << "PR_HZI010_04:" + l + "1P:2";
    }
    return out;
}

} // namespace

class TestHai020Cancel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(standInProgram()), qPrintable(standInProgram() + QStringLiteral(" is not built")));
        installFontSubstitutions();
        standins::registerAll();
    }

    void cancelUndoesThePrepayment_data();
    void cancelUndoesThePrepayment();
    void cancelRightAfterThePayment();
    void refusedBeforeAnyCard_data();
    void refusedBeforeAnyCard();
    void faultAtACallOrTheCommitUndoesNothing_data();
    void faultAtACallOrTheCommitUndoesNothing();
    void twoApprovalsTheSecondDeclined();
    void cancelAnswerLostIsNamedThenSettled();
    void changedDuringTheCardDialogUndoesNothing_data();
    void changedDuringTheCardDialogUndoesNothing();
    void liveApprovalWithoutPrepayment_data();
    void liveApprovalWithoutPrepayment();
    void cashReceiptsGoBeforeTheCash_data();
    void cashReceiptsGoBeforeTheCash();
    void refusedWhileASettlementHoldsAVisit();
};

void TestHai020Cancel::cancelUndoesThePrepayment_data()
{
    QTest::addColumn<bool>("onlyFirst");
    QTest::newRow("merged onto 301") << false;
    // stored rows paid and unpaid: the guard of F8 does not hold the cancel up
    QTest::newRow("301 paid, 302 and 303 open") << true;
}

// The stored prepayment shown with cancel on; Yes: 301's card cancelled at
// the terminal in the card-cancel dialog (the only bill with one), then the
// four calls with "2" for every row; nothing of the prepayment is left, the
// screen is empty and back in search mode.
void TestHai020Cancel::cancelUndoesThePrepayment()
{
    QFETCH(bool, onlyFirst);
    CancelDay day;
    QVERIFY(day.terminal->port() > 0);
    const QString before = day.prepaidState();
    const QStringList cards = day.prepayTeam({300000}, onlyFirst);
    QCOMPARE(day.live(), 1);
    std::unique_ptr<TfrmHAI020> f = loaded("302");
    QCOMPARE(gridLockers(*f), (QStringList{"301", "302", "303"}));
    QCOMPARE(gridColumn(*f, G::colPayNo), QStringLiteral("1,1,1"));
    QVERIFY(f->bbtPayCancel->isEnabled());

    Calls calls;
    QString bill, name, date;
    ScriptScope script;
    script->expectYesNo(kConfirm, true).onDialog("frmHZH110", [&](QDialog& d) {
        auto& c = static_cast<TfrmHZH110&>(d);
        bill = c.BillNo();
        name = c.wlbComeName->text();
        date = c.SaleDate;
        return runCardCancel(d);
    });
    f->bbtPayCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(bill, QStringLiteral("3011P"));
    QCOMPARE(name, QStringLiteral("301번"));
    QCOMPARE(date, kDay);
    QCOMPARE(script->prints().size(), 2);   // the cancel slip, both copies
    QCOMPARE(day.journal().value(cards[0]), QChar(u'C'));
    QCOMPARE(day.live(), 0);

    QCOMPARE(calls.log, expectedCalls({"301", "302", "303"}, "1"));
    QCOMPARE(day.prepaidState(), before);
    QCOMPARE(day.db->count("HA020MS", "PREPAY_GUBUN = 'P'"), 0);
    QVERIFY(!IsPrepaid(kDay, "301", "1"));
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QVERIFY(f->inSearchMode());
    QVERIFY(!f->bbtPayCancel->isEnabled());
}

// On one screen: the team merged onto 301 and paid by card in the
// prepayment dialog, then cancelled at once: the grid the save left holds
// what the cancel needs (the number in every row), nothing stays behind.
void TestHai020Cancel::cancelRightAfterThePayment()
{
    CancelDay day;
    const QString nothing = day.prepaidState();
    std::unique_ptr<TfrmHAI020> f = loaded("301");
    QString approval;
    {
        ScriptScope script;
        script->onDialog("frmHZH090", [&](QDialog& dlg) { return payWholeByCard(dlg, approval); });
        f->rgrGrid->setCurrentCell(0, G::colLockerNo);
        f->bbtHapsan->click();
        f->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(gridColumn(*f, G::colPayYn), QStringLiteral("Y,Y,Y"));
    QCOMPARE(gridColumn(*f, G::colPayNo), QStringLiteral("1,1,1"));
    QCOMPARE(day.db->count("HA040MS", "PAY_CODE = '120' AND PAY_AMT = 502000"), 1);
    QVERIFY(f->bbtPayCancel->isEnabled());

    Calls calls;
    ScriptScope script;
    script->expectYesNo(kConfirm, true).onDialog("frmHZH110", runCardCancel);
    f->bbtPayCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(calls.log, expectedCalls({"301", "302", "303"}, "1"));
    QCOMPARE(day.journal().value(approval), QChar(u'C'));
    QCOMPARE(day.live(), 0);
    QCOMPARE(day.prepaidState(), nothing);
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
}

void TestHai020Cancel::refusedBeforeAnyCard_data()
{
    QTest::addColumn<QString>("change");   // what happened after the load
    QTest::addColumn<QString>("box");      // empty: the question answered No
    QTest::newRow("question answered No") << "" << "";
    QTest::newRow("302 settled") << "settle 302" << kSettled;
    QTest::newRow("302 prepaid again under 2") << "prepay 302 again" << kElsewhere;
    QTest::newRow("number 1 drawn again for 311") << "number to 311" << kElsewhere;
}

// Nothing touched: no card dialog, the terminal not asked, no call, the
// rows and the grid as they were.
void TestHai020Cancel::refusedBeforeAnyCard()
{
    QFETCH(QString, change);
    QFETCH(QString, box);
    CancelDay day;
    const QStringList cards = day.prepayTeam({300000});
    std::unique_ptr<TfrmHAI020> f = loaded("301");
    const Rows grid = f->GridRows();
    if (change == QLatin1String("settle 302")) {
        addSettlementRow(*day.db, "302", "5", "Y", "A", 175000);
    } else if (change == QLatin1String("prepay 302 again")) {
        // cancelled at another desk, 302 prepaid there on its own
        day.db->exec("DELETE FROM HA060MS");
        day.db->insert("HA060MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "302"}, {"LOCKER_SEQ", "1"}, {"PAY_NO", "2"},
                                   {"PAY_UNIT", "A"}, {"PAY_YN", "Y"}});
    } else if (change == QLatin1String("number to 311")) {
        day.db->exec("DELETE FROM HA060MS");
        day.db->insert("HA060MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "311"}, {"LOCKER_SEQ", "1"}, {"PAY_NO", "1"},
                                   {"PAY_UNIT", "A"}, {"PAY_YN", "Y"}});
    }
    const QString state = day.prepaidState();
    Calls calls;
    ScriptScope script;
    script->expectYesNo(kConfirm, !box.isEmpty());
    if (!box.isEmpty())
        script->expectInfo(box);
    f->bbtPayCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY2(calls.log.isEmpty(), qPrintable(calls.log.join(u' ')));
    QCOMPARE(day.prepaidState(), state);
    QCOMPARE(day.journal().value(cards[0]), QChar(u'L'));
    QCOMPARE(day.live(), 1);
    QCOMPARE(f->GridRows(), grid);
    QVERIFY(f->bbtPayCancel->isEnabled());
}

void TestHai020Cancel::faultAtACallOrTheCommitUndoesNothing_data()
{
    QTest::addColumn<int>("failAt");   // 0: the commit
    const QStringList lockers = {"301", "302", "303"};
    for (int i = 0; i < 12; ++i)
        QTest::newRow(qPrintable(kRowOrder[i % 4] + QStringLiteral(" of ") + lockers[i / 4])) << i + 1;
    QTest::newRow("the commit") << 0;
}

// Whichever call fails, or the commit: one save box, the prepayment and
// the grid as they were; the card the dialog cancelled stays cancelled, so
// the retry goes through without the terminal.
void TestHai020Cancel::faultAtACallOrTheCommitUndoesNothing()
{
    QFETCH(int, failAt);
    CancelDay day;
    const QString nothing = day.prepaidState();
    const QStringList cards = day.prepayTeam({300000});
    std::unique_ptr<TfrmHAI020> f = loaded("301");
    const Rows grid = f->GridRows();
    const QString state = day.prepaidState();
    Calls calls;
    if (failAt > 0) {
        calls.failAt = failAt;
    } else {
        // a row only the commit checks, written after the last call
        day.db->exec("CREATE TABLE PAY_PARENT (ID TEXT PRIMARY KEY)");
        day.db->exec("CREATE TABLE PAY_CHILD (PARENT_ID TEXT REFERENCES PAY_PARENT (ID) DEFERRABLE INITIALLY DEFERRED)");
        calls.after = [&calls](QSqlDatabase& conn) {
            if (calls.log.size() != 12)
                return;
            QSqlQuery q(conn);
            if (!q.exec(QStringLiteral("INSERT INTO PAY_CHILD (PARENT_ID) VALUES ('nobody')")))
                throw DbError(q.lastError().text());
        };
    }
    {
        ScriptScope script;
        script->expectYesNo(kConfirm, true).onDialog("frmHZH110", runCardCancel);
        script->allow(QStringLiteral("error"));
        f->bbtPayCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        const QStringList errors = script->texts(QStringLiteral("error"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(kSaveBox), qPrintable(errors[0]));
        if (failAt > 0)
            QCOMPARE(errors[0], kSaveBox + kFault);
    }
    QCOMPARE(calls.log.size(), failAt > 0 ? failAt : 12);
    QVERIFY(!frmZZD000()->inTransaction());
    QCOMPARE(day.prepaidState(), state);
    QCOMPARE(f->GridRows(), grid);
    QCOMPARE(day.journal().value(cards[0]), QChar(u'C'));
    QCOMPARE(day.live(), 0);

    calls.failAt = 0;
    calls.after = nullptr;
    calls.log.clear();
    {
        ScriptScope script;   // no card-cancel dialog this time
        script->expectYesNo(kConfirm, true);
        f->bbtPayCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(calls.log, expectedCalls({"301", "302", "303"}, "1"));
    QCOMPARE(day.prepaidState(), nothing);
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
}

// Two cards on 301's bill, the terminal declines the second cancellation:
// the refusal names 301, nothing is undone; once it goes through the
// prepayment is gone, every line 'D', no approval live.
void TestHai020Cancel::twoApprovalsTheSecondDeclined()
{
    CancelDay day({QStringLiteral("approve"), QStringLiteral("approve"), QStringLiteral("approve"),
                   QStringLiteral("decline 7001 취소 거절|원승인 없음")});
    const QString nothing = day.prepaidState();
    const QStringList cards = day.prepayTeam({200000, 100000});
    QCOMPARE(day.live(), 2);
    std::unique_ptr<TfrmHAI020> f = loaded("301");
    const Rows grid = f->GridRows();
    const QString state = day.prepaidState();
    Calls calls;
    {
        ScriptScope script;
        script->expectYesNo(kConfirm, true)
            .onDialog("frmHZH110", runCardCancel)
            .expectInfo(QStringLiteral("457972******7890 카드를 준비해 주세요."))
            .expectInfo(QStringLiteral("457972******7890 카드를 준비해 주세요."))
            .expectError(QStringLiteral("7001\r취소 거절\r원승인 없음"))
            .expectError(kCardsLeft);
        f->bbtPayCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QVERIFY2(calls.log.isEmpty(), qPrintable(calls.log.join(u' ')));
    QCOMPARE(day.prepaidState(), state);
    QCOMPARE(f->GridRows(), grid);
    QCOMPARE(day.journal().value(cards[0]), QChar(u'C'));
    QCOMPARE(day.journal().value(cards[1]), QChar(u'L'));
    QCOMPARE(day.live(), 1);

    {
        ScriptScope script;   // the terminal takes the second now
        script->expectYesNo(kConfirm, true).onDialog("frmHZH110", runCardCancel);
        f->bbtPayCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(day.journal().value(cards[1]), QChar(u'C'));
    QCOMPARE(day.live(), 0);
    QCOMPARE(calls.log.size(), 12);
    QCOMPARE(day.prepaidState(), nothing);
    QCOMPARE(day.db->count("HA020MS", "PREPAY_GUBUN <> 'D'"), 0);
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
}

// The card-cancel dialog's cancellation reaches the terminal (it refunds)
// and the answer is dropped: the approval is recorded as unknown and the
// cancel refuses naming it. The next cancel asks again ("7002"), records it
// and undoes the prepayment; records and journal agree.
void TestHai020Cancel::cancelAnswerLostIsNamedThenSettled()
{
    CancelDay day({QStringLiteral("approve"), QStringLiteral("drop 60"), QStringLiteral("auto")});
    const QString nothing = day.prepaidState();
    const QStringList cards = day.prepayTeam({200000});
    std::unique_ptr<TfrmHAI020> f = loaded("301");
    const QString state = day.prepaidState();
    Calls calls;
    const QString unknownOf = QStringLiteral("SELECT CANCEL_UNKNOWN_YN FROM IA030MS WHERE AGREE_NO = :N AND SALE_AMT > 0");
    {
        ScriptScope script;
        script->expectYesNo(kConfirm, true)
            .onDialog("frmHZH110", runCardCancel)
            .expectError(u"eUNK\r"_qs + kKscatUnknownCancelMessage)
            .expectError(QStringLiteral("301번 락카의 신용카드 승인건 중 취소 여부를 알 수 없는 승인이 있습니다.\r"
                                        "단말기의 거래 내역을 확인하고 신용카드 승인취소 화면에서 다시 취소하십시오.\r"
                                        "\r신용카드 승인번호 : %1 (200,000원, 취소 여부 알 수 없음)")
                             .arg(cards[0]));
        f->bbtPayCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QVERIFY2(calls.log.isEmpty(), qPrintable(calls.log.join(u' ')));
    QCOMPARE(day.prepaidState(), state);
    QCOMPARE(day.journal().value(cards[0]), QChar(u'C'));
    QCOMPARE(day.live(), 1);
    QCOMPARE(day.db->scalar(unknownOf, {{"N", cards[0]}}), QStringLiteral("Y"));

    {
        ScriptScope script;
        script->allow(QStringLiteral("info"));
        script->expectYesNo(kConfirm, true).onDialog("frmHZH110", runCardCancel);
        f->bbtPayCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(day.journal().value(cards[0]), QChar(u'C'));
    QCOMPARE(day.live(), 0);
    QCOMPARE(day.db->scalar(unknownOf, {{"N", cards[0]}}), QString());
    QCOMPARE(day.prepaidState(), nothing);
}

void TestHai020Cancel::changedDuringTheCardDialogUndoesNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("box");
    QTest::newRow("302 settled") << "settle 302" << kSaveBox + kSettled;
    QTest::newRow("302 prepaid again under 2") << "prepay 302 again" << kSaveBox + kElsewhere;
}

// Another desk acts while the card-cancel dialog is open: the transaction
// asks again and undoes nothing, the other desk's rows stay whole.
void TestHai020Cancel::changedDuringTheCardDialogUndoesNothing()
{
    QFETCH(QString, change);
    QFETCH(QString, box);
    CancelDay day;
    day.prepayTeam({300000});
    std::unique_ptr<TfrmHAI020> f = loaded("301");
    const Rows grid = f->GridRows();
    QString state;
    Calls calls;
    ScriptScope script;
    script->expectYesNo(kConfirm, true)
        .onDialog("frmHZH110",
                  [&](QDialog& d) {
                      const int result = runCardCancel(d);
                      if (change == QLatin1String("settle 302")) {
                          addSettlementRow(*day.db, "302", "5", "Y", "A", 175000);
                      } else {
                          day.db->exec("DELETE FROM HA060MS");
                          day.db->insert("HA060MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "302"}, {"LOCKER_SEQ", "1"},
                                                     {"PAY_NO", "2"}, {"PAY_UNIT", "A"}, {"PAY_YN", "Y"}});
                      }
                      state = day.prepaidState();
                      return result;
                  })
        .expectError(box);
    f->bbtPayCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY2(calls.log.isEmpty(), qPrintable(calls.log.join(u' ')));
    QCOMPARE(day.prepaidState(), state);
    QVERIFY(IsPrepaid(kDay, "302", "1"));
    QCOMPARE(f->GridRows(), grid);
}

void TestHai020Cancel::liveApprovalWithoutPrepayment_data()
{
    QTest::addColumn<bool>("prepaidElsewhere");
    QTest::newRow("cancelled here") << false;
    QTest::newRow("the team prepaid at another desk since") << true;
}

// The prepayment's save fails and the terminal declines taking the card
// back: the row stays unpaid without a number, the approval live, cancel
// on. The cancel takes the card back and undoes nothing that is not there;
// when another desk has prepaid the team since, it is refused before the
// card and that prepayment stays whole.
void TestHai020Cancel::liveApprovalWithoutPrepayment()
{
    QFETCH(bool, prepaidElsewhere);
    CancelDay day({QStringLiteral("approve"), QStringLiteral("decline 7001 취소불가|다시시도")});
    std::unique_ptr<TfrmHAI020> f = loaded("301");
    const Rows grid = f->GridRows();
    QCOMPARE(gridColumn(*f, G::colPayNo), QStringLiteral(",,"));
    QVERIFY(!f->bbtPayCancel->isEnabled());
    QString approval;
    {
        ProcedureDef def = standins::procedure(QStringLiteral("PR_HAI020_02"));
        def.body = [](QSqlDatabase&, const QHash<QString, QString>&, QHash<QString, QString>&) {
            throw DbError(kFault);
        };
        ProcedureRegistry::Override failing(def);
        ScriptScope script;
        script->allow(QStringLiteral("error"));
        script->allow(QStringLiteral("info"));
        script->onDialog("frmHZH090", [&](QDialog& dlg) { return payWholeByCard(dlg, approval); });
        f->rgrGrid->setCurrentCell(0, G::colLockerNo);
        f->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QVERIFY2(script->texts("error").value(0).startsWith(kSaveBox + kFault), qPrintable(script->texts("error").join(u'|')));
    }
    QVERIFY(!approval.isEmpty());
    QCOMPARE(day.journal().value(approval), QChar(u'L'));
    QCOMPARE(day.live(), 1);
    QCOMPARE(f->GridRows(), grid);
    QVERIFY(f->bbtPayCancel->isEnabled());
    QCOMPARE(day.db->count("HA060MS"), 0);

    QStringList others;
    if (prepaidElsewhere)
        others = day.prepayTeam({});
    const QString state = day.prepaidState();
    Calls calls;
    ScriptScope script;
    script->expectYesNo(kConfirm, true);
    if (prepaidElsewhere)
        script->expectInfo(kElsewhere);
    else
        script->onDialog("frmHZH110", runCardCancel);
    f->bbtPayCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(day.prepaidState(), state);
    if (prepaidElsewhere) {
        QVERIFY(calls.log.isEmpty());
        QCOMPARE(day.journal().value(approval), QChar(u'L'));
        QCOMPARE(f->GridRows(), grid);
        return;
    }
    QCOMPARE(day.journal().value(approval), QChar(u'C'));
    QCOMPARE(day.live(), 0);
    QCOMPARE(calls.log, expectedCalls({"301", "302", "303"}, ""));
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QVERIFY(f->inSearchMode());
}

void TestHai020Cancel::cashReceiptsGoBeforeTheCash_data()
{
    QTest::addColumn<bool>("cancelledInDialog");
    QTest::addColumn<bool>("settlementReceipt");
    QTest::newRow("cancelled in the dialog") << true << false;
    QTest::newRow("kept in the dialog") << false << false;
    // a receipt the settlement's cash line holds is not the prepayment's
    QTest::newRow("the settlement's receipt stays") << true << true;
}

// The team's cash prepaid (merged onto 301) and a receipt issued for it
// afterwards: the cancel offers that receipt on the receipt dialog's cancel
// page first; one left issued refuses before any card or row is touched.
void TestHai020Cancel::cashReceiptsGoBeforeTheCash()
{
    QFETCH(bool, cancelledInDialog);
    QFETCH(bool, settlementReceipt);
    CancelDay day;
    const QString before = day.prepaidState();
    day.prepayTeam({});
    hai030::addReceipt(*day.db, "3011", 452000, 1);
    if (settlementReceipt) {
        // the settlement's cash line on the visit's settlement bill holds its own receipt
        hai030::addReceipt(*day.db, "3011", 7000, 2);
        day.db->insert("IA020MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", "2001"}, {"POS_NO", "01"},
                                   {"BILL_NO", "3011D"}, {"LINE_SEQ", "1"}, {"PAY_CODE", "110"},
                                   {"SALE_AMT", "7000"}, {"PAY_SEQ", "2"}});
    }
    const QString prepaid = day.prepaidState();
    std::unique_ptr<TfrmHAI020> f = loaded("301");
    QVERIFY(f->bbtPayCancel->isEnabled());

    QString bill, page;
    ScriptScope script;
    script->expectYesNo(kConfirm, true).onDialog("frmHZH180", [&](QDialog& d) {
        auto& r = static_cast<TfrmHZH180&>(d);
        bill = r.BillNo;
        page = r.PageControl->currentWidget() == r.tbs_Agree_Cancel ? QStringLiteral("cancel") : QStringLiteral("approve");
        if (cancelledInDialog)
            hai030::addReceipt(*day.db, "3011", -452000, 3);   // the clerk cancels it
        return int(QDialog::Rejected);
    });
    if (!cancelledInDialog)
        script->expectInfo(kCashReceiptLeftMsg);
    f->bbtPayCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(bill, QStringLiteral("3011"));
    QCOMPARE(page, QStringLiteral("cancel"));
    if (!cancelledInDialog) {
        QCOMPARE(day.prepaidState(), prepaid);
        QCOMPARE(f->rgrGrid->memModel()->rowCount(), 3);
        return;
    }
    QCOMPARE(day.db->scalar("SELECT SUM(AGREE_AMT) FROM IA035MS WHERE BILL_NO = '3011'").toLongLong(),
             settlementReceipt ? 7000 : 0);
    QCOMPARE(day.db->count("HA060MS"), 0);
    QCOMPARE(day.db->count("HA040MS"), 0);
    if (!settlementReceipt)
        QCOMPARE(day.prepaidState(), before);
}

// A settlement screen holds a visit of the prepayment: refused before any
// card is touched, with the settlement's own words.
void TestHai020Cancel::refusedWhileASettlementHoldsAVisit()
{
    CancelDay day;
    const QStringList cards = day.prepayTeam({300000});
    const QString prepaid = day.prepaidState();
    std::unique_ptr<TfrmHAI020> f = loaded("301");
    hai030::addMark(*day.db, "303", hai030::kOtherEmp, hai030::kOtherIp);
    ScriptScope script;
    script->expectYesNo(kConfirm, true).expectInfo(QStringLiteral("303번 락카가 현재 정산중입니다.\r확인하시기 바랍니다."));
    f->bbtPayCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(day.journal().value(cards[0]), QChar(u'L'));
    QCOMPARE(day.prepaidState(), prepaid);
}

QTEST_MAIN(TestHai020Cancel)
#include "tst_hai020_cancel.moc"
