// Units settled in parts: the settlement number of a merge, a 1/N or a
// payment (a visit paid already keeps its own and is never stored again),
// the open visits of a unit loaded afresh beside the paid ones shown as
// stored, outlet bills posted between two payments, the golf outlets'
// bills collected once, and the cancel of one settlement as the database
// holds it. Cards go through the stand-in terminal.
#include "DataModule.h"
#include "CashReceipt.h"
#include "Errors.h"
#include "GolfQueries.h"
#include "HZF000.h"
#include "HZH110.h"
#include "HZH120.h"
#include "HZH140.h"
#include "HZH180.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "payment/tests/support/CardTerminalFixture.h"
#include "payment/tests/support/PayFrame.h"
#include "support/StandIns.h"
#include "support/hai030_fixture.h"
#include <QCheckBox>
#include <QSqlQuery>
#include <QToolButton>

using namespace hai030;
using namespace cardtest;
using namespace paytest;

namespace {

using G = TfrmHAI030;

const QString kConfirm = QStringLiteral("정말 정산취소 하시겠습니까?");
const QString kReceiptLeft = QStringLiteral("현금영수증 발행된 금액이 존재합니다. 다시 시도하세요");
const QString kPostPay = QStringLiteral("정산 적용이 안된 락카후불 매출이 존재합니다. 확인하시기 바랍니다.");
const QString kPaidVisit = QStringLiteral("입금이 완료된 락카번호 입니다");

// The clerk's day with the pay codes and the card key; what it stored.
struct UnitsDay : PayClerk {
    QString at(const QString& sql, const QString& locker)
    {
        return db->scalar(sql, {{"D", kDay}, {"L", locker}});
    }
    QString payNo(const QString& locker)
    {
        return at("SELECT CAST(PAY_NO AS TEXT) FROM HA070MS WHERE SALE_DATE = :D AND LOCKER_NO = :L", locker);
    }
    QString paidFlag(const QString& locker)
    {
        return at("SELECT PAY_YN FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = :L", locker);
    }
    qint64 paidIn(const QString& locker)
    {
        return at("SELECT CAST(COALESCE(SUM(PAY_AMT), 0) AS BIGINT) FROM HA050MS WHERE SALE_DATE = :D"
                  " AND LOCKER_NO = :L",
                  locker)
            .toLongLong();
    }
};

QString cell(const TfrmHAI030& f, const QString& locker, int column)
{
    const int row = rowOf(f, locker);
    return row < 0 ? QStringLiteral("(no row)") : f.rgrGrid->memModel()->cell(row, column);
}

qint64 amount(const TfrmHAI030& f, const QString& locker, int column)
{
    return rgParseInt64(cell(f, locker, column));
}

void makeCurrent(TfrmHAI030& f, const QString& locker)
{
    f.rgrGrid->setCurrentCell(rowOf(f, locker), G::colLockerNo);
}

// What a payment in the dialog did: the card's approval number (empty for
// cash), the amount paid, the boxes nobody expected.
struct Paid {
    QString agreeNo;
    qint64 amount = 0;
    QString problems;
};

// The current row paid whole in the payment dialog: by a card at the
// stand-in terminal, or in cash with the cash receipt declined.
Paid payCurrent(TfrmHAI030& f, bool card)
{
    Paid out;
    out.amount = rgParseInt64(f.rgrGrid->memModel()->cell(f.rgrGrid->currentRow(), G::colPayTotAmt));
    ScriptScope script;
    script->allow(QStringLiteral("info"));
    script->onDialog(QStringLiteral("frmHZH120"), [&](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH120&>(dlg);
        d.show();
        TfamHZF000& fr = *d.famIpgum;
        if (card) {
            fr.sbtCard->click();
            out.agreeNo = approveCard(fr, out.amount);
        } else {
            fr.sbtCash->click();
            typeAmount(fr.wneCashAmt, out.amount);
        }
        d.bbtOK->click();
        return d.result();
    });
    if (!card)
        script->onDialog(QStringLiteral("frmHZH180"), [](QDialog&) { return int(QDialog::Rejected); });
    f.bbtIpgum->click();
    out.problems = script->problems();
    return out;
}

QString mergeOntoCurrent(TfrmHAI030& f)
{
    ScriptScope script;
    f.bbtHapsan->click();
    return script->problems();
}

// "정산취소" answered Yes; each card-cancel dialog runs its pass at the terminal.
QString cancelSettlement(TfrmHAI030& f, int cardDialogs, QStringList* billsCancelled = nullptr)
{
    ScriptScope script;
    script->allow(QStringLiteral("info"));
    script->expectYesNo(kConfirm, true);
    for (int i = 0; i < cardDialogs; ++i)
        script->onDialog(QStringLiteral("frmHZH110"), [billsCancelled](QDialog& d) {
            if (billsCancelled)
                *billsCancelled << static_cast<TfrmHZH110&>(d).BillNo();
            d.show();
            return int(QDialog::Accepted);
        });
    f.bbtPayCancel->click();
    return script->problems();
}

// The screen given back and the unit of `locker` loaded again.
void reload(TfrmHAI030& f, const QString& locker, int payUnit, const QString& current)
{
    f.bbtCancel->click();
    ScriptScope script;
    script->allow(QStringLiteral("info"));
    search(f, locker, payUnit);
    if (!f.HeldVisits().isEmpty())
        makeCurrent(f, current);
}

void call(const QString& name, const QList<std::pair<const char*, QString>>& params)
{
    StoredProc p;
    p.setProcName(name);
    for (const auto& [key, value] : params)
        p.setParam(QString::fromLatin1(key), value);
    setAuditParams(p, true);
    p.exec();
}

// The event's visit 150 unpaid, as a team-mate of 204 (which owes its cart fee).
void eventMemberUnpaid(TestDb& db)
{
    db.exec("DELETE FROM HA070MS WHERE LOCKER_NO = '150'");
    db.exec("UPDATE HA010MS SET PAY_YN = 'N' WHERE LOCKER_NO = '150'");
    addLine(db, {"204", "22", "2001220100", "D", 25000});
}

} // namespace

class TestHai030Units : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(standInProgram()), qPrintable(standInProgram() + QStringLiteral(" is not built")));
        installFontSubstitutions();
        standins::registerAll();
    }

    void paidVisitKeepsItsNumber_data();
    void paidVisitKeepsItsNumber();
    void cancelTakesItsWholeNumber();
    void openVisitsOfAPaidBookingLoadAfresh();
    void billBetweenTwoPaymentsIsCollected();
    void splitPaidInPartTakesLaterBills();
    void golfOutletBillIsCollectedOnce();
    void cancelAsksOnlyForItsOwnReceipts_data();
    void cancelAsksOnlyForItsOwnReceipts();
    void dayOfPartialSettlementsCloses();
};

// The event of 201 (201, 202, and 150 paid under number 1, alone or with a
// team-mate outside the event): merged or not, 201's payment draws a new
// number for the open rows; 150's settlement stays as it was.
void TestHai030Units::paidVisitKeepsItsNumber_data()
{
    QTest::addColumn<bool>("outsider");
    QTest::addColumn<bool>("merged");
    QTest::newRow("alone, paid at once") << false << false;
    QTest::newRow("alone, merged first") << false << true;
    QTest::newRow("with an outsider, paid at once") << true << false;
    QTest::newRow("with an outsider, merged first") << true << true;
}

void TestHai030Units::paidVisitKeepsItsNumber()
{
    QFETCH(bool, outsider);
    QFETCH(bool, merged);
    UnitsDay day;
    TestDb& db = *day.db;
    if (outsider) {
        addVisit(db, {"151", "OC", "0721", "1", "외부인", "", "10", "R6"}, 3);
        addLine(db, greenFee("151", "D", 130000));
        addSettlementRow(db, "151", "1", "Y", "A", 130000);
    }
    Till till;
    std::unique_ptr<TfrmHAI030> f = loadedUnit("201", "201", 2);
    QCOMPARE(gridLockers(*f), (QStringList{"201", "202", "150"}));
    QCOMPARE(cell(*f, "150", G::colPayYn), QStringLiteral("Y"));
    if (merged) {
        QCOMPARE(mergeOntoCurrent(*f), QString());
        QCOMPARE(amount(*f, "201", G::colPayTotAmt), qint64(305000));
        QCOMPARE(cell(*f, "201", G::colPayNo), QStringLiteral("2"));
    }
    const Paid paid = payCurrent(*f, true);
    QCOMPARE(paid.problems, QString());
    QCOMPARE(paid.amount, qint64(merged ? 305000 : 150000));
    QCOMPARE(till.journal().value(paid.agreeNo), QChar(u'L'));

    QCOMPARE(day.payNo("201"), QStringLiteral("2"));
    QCOMPARE(day.payNo("202"), QStringLiteral("2"));
    QCOMPARE(day.paidFlag("201"), QStringLiteral("Y"));
    QCOMPARE(day.paidFlag("202"), merged ? QStringLiteral("Y") : QStringLiteral("N"));
    QCOMPARE(day.paidIn("201"), paid.amount);
    // 150's settlement as it was stored
    for (const QString& locker : outsider ? QStringList{"150", "151"} : QStringList{"150"}) {
        QCOMPARE(day.payNo(locker), QStringLiteral("1"));
        QCOMPARE(day.at("SELECT PAY_YN || PAY_UNIT || COME_NAME FROM HA070MS WHERE SALE_DATE = :D AND LOCKER_NO = :L",
                        locker),
                 QString(QStringLiteral("YA") + locker + QStringLiteral("번")));
    }
    QCOMPARE(cell(*f, "150", G::colPayNo), QStringLiteral("1"));
    QCOMPARE(cell(*f, "201", G::colPayNo), QStringLiteral("2"));
    QCOMPARE(cell(*f, "201", G::colPayYn), QStringLiteral("Y"));
}

// A cancel undoes one settlement as the database holds it: the event's own
// (201, 202) leaves 150's alone; 150's takes back the cards of 150 and of
// its team-mate 204, which is not on the event's grid, and their payments.
void TestHai030Units::cancelTakesItsWholeNumber()
{
    UnitsDay day;
    TestDb& db = *day.db;
    eventMemberUnpaid(db);
    Till till;
    QStringList live;
    {
        // 150 and 204 paid one after the other, by card, under one number
        std::unique_ptr<TfrmHAI030> f = loadedUnit("150", "150");
        QCOMPARE(gridLockers(*f), (QStringList{"150", "204"}));
        const Paid a = payCurrent(*f, true);
        QCOMPARE(a.problems, QString());
        reload(*f, "204", 0, "204");
        QCOMPARE(cell(*f, "150", G::colPayYn), QStringLiteral("Y"));
        const Paid b = payCurrent(*f, true);
        QCOMPARE(b.problems, QString());
        QCOMPARE(b.amount, qint64(25000));
        live = {a.agreeNo, b.agreeNo};
        f->bbtCancel->click();
    }
    QCOMPARE(day.payNo("150"), QStringLiteral("1"));
    QCOMPARE(day.payNo("204"), QStringLiteral("1"));

    std::unique_ptr<TfrmHAI030> f = loadedUnit("201", "201", 2);
    QCOMPARE(gridLockers(*f), (QStringList{"201", "202", "150"}));
    QCOMPARE(mergeOntoCurrent(*f), QString());
    const Paid event = payCurrent(*f, true);
    QCOMPARE(event.problems, QString());
    QCOMPARE(day.payNo("201"), QStringLiteral("2"));

    // the event's settlement: its card back at the terminal, 150 and 204 untouched
    QStringList bills;
    QCOMPARE(cancelSettlement(*f, 1, &bills), QString());
    QCOMPARE(bills, QStringList{"2011D"});
    QCOMPARE(till.journal().value(event.agreeNo), QChar(u'C'));
    QCOMPARE(db.count("HA070MS", "LOCKER_NO IN ('201', '202')"), 0);
    QCOMPARE(day.paidIn("201"), qint64(0));
    for (const QString& no : live)
        QCOMPARE(till.journal().value(no), QChar(u'L'));
    QCOMPARE(day.paidIn("150"), qint64(130000));
    QCOMPARE(day.paidIn("204"), qint64(25000));
    QVERIFY(f->inSearchMode());

    // 150's settlement from the event's grid: 204 goes with it
    reload(*f, "201", 2, "150");
    QCOMPARE(gridLockers(*f), (QStringList{"201", "202", "150"}));
    bills.clear();
    QCOMPARE(cancelSettlement(*f, 2, &bills), QString());
    QCOMPARE(bills, (QStringList{"1501D", "2041D"}));
    for (const QString& no : live)
        QCOMPARE(till.journal().value(no), QChar(u'C'));
    for (const QString& locker : {"150", "204"}) {
        QCOMPARE(day.paidFlag(locker), QStringLiteral("N"));
        QCOMPARE(day.payNo(locker), QString());
        QCOMPARE(day.paidIn(locker), qint64(0));
        QCOMPARE(db.count("IA020MS", "BILL_NO = :B", {{"B", QString(locker + QStringLiteral("1D"))}}), 0);
        QCOMPARE(GetCardApprovalCount(kDay, locker, QStringLiteral("1"), QStringLiteral("D")), 0);
    }
}

// Pay-locker group B of 101 (101, 098) merged and paid: the team-mates left
// out (102, 103) and the other booking's visit (105, whose team shows 098)
// load their unit afresh with the paid visits as stored, and each pays
// what it owes.
void TestHai030Units::openVisitsOfAPaidBookingLoadAfresh()
{
    UnitsDay day;
    std::unique_ptr<TfrmHAI030> f = loadedUnit("101", "101", 1);
    QCOMPARE(gridLockers(*f), (QStringList{"101", "098"}));
    QCOMPARE(mergeOntoCurrent(*f), QString());
    QCOMPARE(payCurrent(*f, false).problems, QString());
    const QString groupNo = day.payNo("101");

    reload(*f, "103", 0, "103");
    QCOMPARE(gridLockers(*f), (QStringList{"101", "102", "103"}));
    QCOMPARE(cell(*f, "101", G::colPayYn), QStringLiteral("Y"));
    QCOMPARE(cell(*f, "101", G::colPayNo), groupNo);
    QCOMPARE(amount(*f, "101", G::colPayTotAmt), qint64(207000));
    QCOMPARE(cell(*f, "102", G::colPayYn), QStringLiteral("N"));
    QCOMPARE(amount(*f, "102", G::colPayTotAmt), qint64(57000));
    QCOMPARE(amount(*f, "103", G::colPayTotAmt), qint64(171500));
    QVERIFY(f->IsPostPayApplied());
    const Paid p103 = payCurrent(*f, false);
    QCOMPARE(p103.problems, QString());
    QVERIFY(day.payNo("103") != groupNo);

    reload(*f, "102", 0, "102");
    QCOMPARE(gridLockers(*f), (QStringList{"101", "102", "103"}));
    QCOMPARE(cell(*f, "103", G::colPayYn), QStringLiteral("Y"));
    QCOMPARE(cell(*f, "102", G::colPayYn), QStringLiteral("N"));
    const Paid p102 = payCurrent(*f, false);
    QCOMPARE(p102.problems, QString());
    QCOMPARE(day.payNo("102"), day.payNo("103"));

    reload(*f, "105", 0, "098");
    QCOMPARE(gridLockers(*f), QStringList{"098"});
    QCOMPARE(cell(*f, "098", G::colPayYn), QStringLiteral("Y"));
    f->bbtCancel->click();

    for (const QString& locker : {"101", "102", "103", "098"})
        QCOMPARE(day.paidFlag(locker), QStringLiteral("Y"));
    QCOMPARE(day.paidIn("101"), qint64(207000));
    QCOMPARE(day.paidIn("103"), qint64(171500));
    QCOMPARE(day.paidIn("102"), qint64(57000));
    QCOMPARE(day.paidIn("098"), qint64(0));
}

// 103 paid on its own, then a lounge bill of 7,000 on 101: the loaded grid
// refuses the payment, a new search loads the bill and 101 pays it. The
// outlet lines of the paid visit are no longer changed.
void TestHai030Units::billBetweenTwoPaymentsIsCollected()
{
    UnitsDay day;
    TestDb& db = *day.db;
    std::unique_ptr<TfrmHAI030> f = loadedUnit("101", "103");
    QCOMPARE(payCurrent(*f, false).problems, QString());
    makeCurrent(*f, "101");
    addPostPay(db, "2002", "L0093", "101", 7000);
    QVERIFY(!f->IsPostPayApplied());
    {
        ScriptScope script;
        script->expectError(kPostPay);
        f->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    reload(*f, "101", 0, "101");
    QCOMPARE(cell(*f, "103", G::colPayYn), QStringLiteral("Y"));
    QCOMPARE(amount(*f, "101", G::colPayHublAmt), qint64(24000));
    QVERIFY(f->IsPostPayApplied());
    const Paid paid = payCurrent(*f, false);
    QCOMPARE(paid.problems, QString());
    QCOMPARE(day.paidIn("101"), qint64(84000));
    QCOMPARE(day.payNo("101"), day.payNo("103"));

    // a line of a paid visit is refused like a closed day's; an open visit's is not
    const QString seq103 = db.scalar("SELECT SEQ_NO FROM HA030MS WHERE BILL_NO = 'E0002'");
    const auto line = [&](const char* bill, const QString& seq, const char* locker, const char* status) {
        call(QStringLiteral("PR_HAI040_01"),
             {{"ASALE_DATE", kDay}, {"AUPJANG_CODE", "1901"}, {"APOS_NO", "01"}, {"ABILL_NO", bill},
              {"ASALE_YN", "Y"}, {"ASEQ_NO", seq}, {"ASALE_AMT", "9000"}, {"ATEMP_LOCKER_NO", locker},
              {"ADECI_LOCKER_NO", locker}, {"AEDITSTATUS", status}});
    };
    for (const char* status : {"1", "3"}) {
        try {
            line("E0002", seq103, "103", status);
            QFAIL("a paid visit's line was changed");
        } catch (const std::exception& e) {
            QCOMPARE(exceptionText(e), kPaidVisit);
        }
    }
    QCOMPARE(db.scalar("SELECT SALE_AMT FROM HA030MS WHERE BILL_NO = 'E0002'"), QStringLiteral("1000"));
    f->bbtCancel->click();
    call(QStringLiteral("PR_HAI030_01"), {{"ASALE_DATE", kDay}, {"ALOCKER_NO", "103"}, {"ALOCKER_SEQ", "1"},
                                          {"AEDITSTATUS", "3"}});
    line("E0002", seq103, "103", "1");
    QCOMPARE(db.scalar("SELECT SALE_AMT FROM HA030MS WHERE BILL_NO = 'E0002'"), QStringLiteral("9000"));
}

// The team split 1/N over every amount and 101's share paid; a lounge bill
// of 7,000 on 102 afterwards: the next search keeps the shares and puts the
// bill onto 102's, the guard lets it pay, and the team pays what it owes.
void TestHai030Units::splitPaidInPartTakesLaterBills()
{
    UnitsDay day;
    TestDb& db = *day.db;
    std::unique_ptr<TfrmHAI030> f = loadedUnit("101", "101");
    qint64 owed = 0;
    for (const QString& l : {"101", "102", "103"})
        owed += amount(*f, l, G::colPayTotAmt);
    {
        ScriptScope script;
        script->onDialog(QStringLiteral("frmHZH140"), [](QDialog& d) {
            auto& dlg = static_cast<TfrmHZH140&>(d);
            for (QCheckBox* box : {dlg.chkEntrAmt, dlg.chkCartAmt, dlg.chkRentAmt, dlg.chkLoungeAmt, dlg.chkShade1TAmt,
                                   dlg.chkShade5TAmt, dlg.chkShade15TAmt, dlg.chkEtcAmt, dlg.chkGolfShopAmt})
                box->setChecked(true);
            dlg.SetUnitItem(0);
            dlg.bbt1aNExec->click();
            dlg.bbtOK->click();
            return dlg.result();
        });
        f->bbt1aN->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    const qint64 share102 = amount(*f, "102", G::colPayTotAmt);
    const qint64 share103 = amount(*f, "103", G::colPayTotAmt);
    QVERIFY(share102 != 57000);   // a share, not its own
    makeCurrent(*f, "101");
    const Paid first = payCurrent(*f, false);
    QCOMPARE(first.problems, QString());
    QCOMPARE(first.amount + share102 + share103, owed);

    addPostPay(db, "2002", "L0095", "102", 7000);
    reload(*f, "102", 0, "102");
    QCOMPARE(gridLockers(*f), (QStringList{"101", "102", "103"}));
    QCOMPARE(cell(*f, "101", G::colPayYn), QStringLiteral("Y"));
    QCOMPARE(amount(*f, "102", G::colPayTotAmt), share102 + 7000);
    QCOMPARE(amount(*f, "103", G::colPayTotAmt), share103);
    QVERIFY(f->IsPostPayApplied());
    QCOMPARE(payCurrent(*f, false).problems, QString());
    reload(*f, "103", 0, "103");
    QCOMPARE(amount(*f, "103", G::colPayTotAmt), share103);
    QCOMPARE(payCurrent(*f, false).problems, QString());
    f->bbtCancel->click();

    qint64 paid = 0;
    for (const QString& l : {"101", "102", "103"}) {
        QCOMPARE(day.paidFlag(l), QStringLiteral("Y"));
        paid += day.paidIn(l);
    }
    QCOMPARE(paid, owed + 7000);
    QCOMPARE(day.payNo("102"), day.payNo("101"));
}

// A "1901"/"7901" bill counts into the prepaid entrance only when the
// prepayment was there to collect it; later ones are settled, and the guard
// sees them.
void TestHai030Units::golfOutletBillIsCollectedOnce()
{
    UnitsDay day;
    TestDb& db = *day.db;
    std::unique_ptr<TfrmHAI030> f = loadedUnit("101", "101");
    // 102's green fee prepaid, its "7901" bill of 2,000 never collected by a prepayment
    QCOMPARE(amount(*f, "102", G::colPrepayEntrAmt), qint64(150000));
    QCOMPARE(amount(*f, "102", G::colPayEntrAmt), qint64(2000));
    QCOMPARE(amount(*f, "102", G::colVirtualentrFee), qint64(2000));
    QCOMPARE(amount(*f, "102", G::colPayTotAmt), qint64(57000));

    // 103 prepaid with its "1901" and "7901" bills; a "7901" bill after it
    f->bbtCancel->click();
    const QList<std::pair<const char*, QString>> prepay = {
        {"ASALE_DATE", kDay},      {"ALOCKER_NO", "103"},     {"ALOCKER_SEQ", "1"},     {"APREPAY_ENTR_YN", "Y"},
        {"APREPAY_CART_YN", "N"}, {"APREPAY_RENT_YN", "N"}, {"AEDITSTATUS", "1"}};
    call(QStringLiteral("PR_HAI020_01"), prepay);
    // its lines go with its own row stored paid
    call(QStringLiteral("PR_HAI020_02"),
         {{"ASALE_DATE", kDay},       {"ALOCKER_NO", "103"},       {"ALOCKER_SEQ", "1"},   {"APAY_UNIT", "A"},
          {"APREPAY_ENTR", "Y"},      {"APREPAY_ENTR_AMT", "171500"}, {"APREPAY_CART", "N"}, {"APREPAY_RENT", "N"},
          {"APREPAY_TOT_AMT", "171500"}, {"APAY_YN", "Y"},         {"APAY_NO", "7"},       {"AEDITSTATUS", "1"}});
    addPostPay(db, "7901", "V0003", "103", 2000);
    reload(*f, "101", 0, "103");
    QCOMPARE(amount(*f, "103", G::colPrepayEntrAmt), qint64(171500));
    QCOMPARE(amount(*f, "103", G::colPayEntrAmt), qint64(2000));
    QCOMPARE(amount(*f, "103", G::colEtcsaleFee), qint64(0));
    QCOMPARE(amount(*f, "103", G::colVirtualentrFee), qint64(2000));
    QCOMPARE(amount(*f, "103", G::colPayTotAmt), qint64(2000));
    QCOMPARE(amount(*f, "103", G::colSaleTotAmt), qint64(173500));
    QVERIFY(f->IsPostPayApplied());
    addPostPay(db, "1901", "E0093", "103", 300);
    QVERIFY(!f->IsPostPayApplied());

    // the prepayment cancelled: every bill back to the settlement
    f->bbtCancel->click();
    auto undo = prepay;
    undo.back().second = QStringLiteral("2");
    call(QStringLiteral("PR_HAI020_01"), undo);
    reload(*f, "101", 0, "103");
    QCOMPARE(amount(*f, "103", G::colPrepayEntrAmt), qint64(0));
    QCOMPARE(amount(*f, "103", G::colPayEntrAmt), qint64(173800));
    QVERIFY(f->IsPostPayApplied());
}

// 102 prepaid in cash with a cash receipt on its bill (locker + sequence):
// the team's settlement cancel asks only about the settlement's own receipt.
void TestHai030Units::cancelAsksOnlyForItsOwnReceipts_data()
{
    QTest::addColumn<bool>("settlementReceipt");
    QTest::addColumn<bool>("cancelledInDialog");
    QTest::newRow("the prepayment's only") << false << false;
    QTest::newRow("the settlement's cancelled") << true << true;
    QTest::newRow("the settlement's kept") << true << false;
}

void TestHai030Units::cancelAsksOnlyForItsOwnReceipts()
{
    QFETCH(bool, settlementReceipt);
    QFETCH(bool, cancelledInDialog);
    UnitsDay day;
    TestDb& db = *day.db;
    const QList<std::pair<const char*, QString>> visit102 = {
        {"ASALE_DATE", kDay}, {"ALOCKER_NO", "102"}, {"ALOCKER_SEQ", "1"}, {"AEDITSTATUS", "1"}};
    addReceipt(db, "1021", 50000, 1);
    auto prepay = visit102;
    prepay.append(std::pair<const char*, QString>("APAY_CODE", QStringLiteral("110")));
    prepay.append(std::pair<const char*, QString>("APAY_AMT", QStringLiteral("50000")));
    call(QStringLiteral("PR_HAI020_03"), prepay);
    {
        std::unique_ptr<TfrmHAI030> f = loadedUnit("101", "101");
        TfrmHAI030::Rows rows = f->GridRows();
        for (QStringList& r : rows)
            r[G::colPayYn] = QStringLiteral("Y");
        ScriptScope script;
        f->SaveSettlementGrid(rows);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        f->bbtCancel->click();
    }
    if (settlementReceipt)
        addReceipt(db, "1021", 30000, 2);
    auto cash = visit102;
    cash.append(std::pair<const char*, QString>("APAY_CODE", QStringLiteral("110")));
    cash.append(std::pair<const char*, QString>("APAY_AMT", QStringLiteral("30000")));
    call(QStringLiteral("PR_HAI030_03"), cash);

    std::unique_ptr<TfrmHAI030> f = loadedUnit("101", "101");
    QCOMPARE(gridLockers(*f), (QStringList{"101", "102", "103"}));
    ScriptScope script;
    script->expectYesNo(kConfirm, true);
    if (settlementReceipt)
        script->onDialog(QStringLiteral("frmHZH180"), [&](QDialog&) {
            if (cancelledInDialog)
                addReceipt(db, "1021", -30000, 3);
            return int(QDialog::Accepted);
        });
    if (settlementReceipt && !cancelledInDialog)
        script->expectInfo(kReceiptLeft);
    f->bbtPayCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    const bool undone = !settlementReceipt || cancelledInDialog;
    QCOMPARE(db.count("HA070MS", "LOCKER_NO IN ('101', '102', '103')"), undone ? 0 : 3);
    QCOMPARE(day.paidIn("102"), qint64(undone ? 0 : 30000));
    // the prepayment keeps its payment, its line and its receipt
    QCOMPARE(db.count("HA040MS", "LOCKER_NO = '102'"), 1);
    QCOMPARE(db.count("IA020MS", "BILL_NO = '1021P'"), 1);
    QCOMPARE(GetCashReceiptAmt(kDay, "2001", "01", "1021"), settlementReceipt && !cancelledInDialog ? 80000 : 50000);
}

// The day as a desk walks it with the stand-in terminal: pay-locker group
// B of 101 settled, its left-out team-mates afterwards with an outlet bill
// posted between the two payments, 098's team-mate, the event's member 150
// and its team-mate paid in parts, then the event settled, cancelled (its
// card back at the terminal) and settled again; nothing is paid twice, every
// visit is paid and the day closes.
void TestHai030Units::dayOfPartialSettlementsCloses()
{
    UnitsDay day;
    TestDb& db = *day.db;
    eventMemberUnpaid(db);
    addLine(db, greenFee("105", "D", 130000));
    Till till;
    QStringList live, cancelled;
    const auto pay = [&](TfrmHAI030& f) {
        const Paid p = payCurrent(f, true);
        if (!p.problems.isEmpty() || p.agreeNo.isEmpty())
            qWarning("payment: %s", qPrintable(p.problems));
        live << p.agreeNo;
        return p;
    };

    std::unique_ptr<TfrmHAI030> f = loadedUnit("101", "101", 1);
    QCOMPARE(mergeOntoCurrent(*f), QString());
    QCOMPARE(pay(*f).amount, qint64(207000));

    reload(*f, "103", 0, "103");
    QCOMPARE(pay(*f).amount, qint64(171500));
    addPostPay(db, "2002", "L0094", "102", 7000);
    reload(*f, "102", 0, "102");
    QCOMPARE(pay(*f).amount, qint64(64000));

    reload(*f, "105", 0, "105");
    QCOMPARE(gridLockers(*f), (QStringList{"098", "105"}));
    QCOMPARE(pay(*f).amount, qint64(130000));

    reload(*f, "150", 0, "150");
    QCOMPARE(pay(*f).amount, qint64(130000));
    reload(*f, "204", 0, "204");
    QCOMPARE(pay(*f).amount, qint64(25000));

    reload(*f, "201", 2, "201");
    QCOMPARE(gridLockers(*f), (QStringList{"201", "202", "150"}));
    QCOMPARE(mergeOntoCurrent(*f), QString());
    const Paid event = pay(*f);
    QCOMPARE(event.amount, qint64(305000));
    QCOMPARE(cancelSettlement(*f, 1), QString());
    live.removeAll(event.agreeNo);
    cancelled << event.agreeNo;
    reload(*f, "201", 2, "201");
    QCOMPARE(cell(*f, "201", G::colPayYn), QStringLiteral("N"));
    QCOMPARE(mergeOntoCurrent(*f), QString());
    QCOMPARE(pay(*f).amount, qint64(305000));
    f->bbtCancel->click();

    // every card at the terminal as the database has it, nothing paid twice
    const QHash<QString, QChar> journal = till.journal();
    for (const QString& no : live)
        QCOMPARE(journal.value(no), QChar(u'L'));
    for (const QString& no : cancelled)
        QCOMPARE(journal.value(no), QChar(u'C'));
    const qint64 owed = 207000 + 171500 + 64000 + 130000 + 130000 + 25000 + 305000;
    QCOMPARE(db.scalar("SELECT CAST(SUM(PAY_AMT) AS BIGINT) FROM HA050MS WHERE PAY_CODE = '120'").toLongLong(), owed);
    QCOMPARE(db.scalar("SELECT CAST(SUM(SALE_AMT) AS BIGINT) FROM IA030MS").toLongLong(), owed);
    QCOMPARE(db.count("HA010MS", "PAY_YN = 'N'"), 0);
    QCOMPARE(db.count("HA090MS"), 0);

    StoredProc close;
    close.setProcName(QStringLiteral("PR_HBI010_01"));
    close.setParam(QStringLiteral("ASALE_DATE"), kDay);
    setAuditParams(close, true);
    close.exec();
    QCOMPARE(close.out(QStringLiteral("AERR_MSG")), QString());
    QCOMPARE(db.scalar("SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = :D", {{"D", kDay}}), QStringLiteral("Y"));
}

QTEST_MAIN(TestHai030Units)
#include "tst_hai030_units.moc"
