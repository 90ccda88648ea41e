// The prepayment dialog against the stand-in terminal service and a fresh
// database: only cash, card and EasyCheck offered (no prepaid-card part),
// the exact-payment check, the close button, Esc and the close box refused
// while a card is approved, the save's calls and rows in their order, a kept
// prepayment number, and a save that fails at any call or at the commit:
// nothing stored, the grid as it was, the cards taken back at the terminal
// and recorded.
#include "support/StandIns.h"
#include "HZF000.h"
#include "HZH090.h"

#include "support/CardTerminalFixture.h"
#include "support/PayFrame.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"

#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "ProcedureRegistry.h"
#include "Routines.h"
#include "Runtime.h"
#include "rg/ColumnSpec.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace cardtest;
using namespace paytest;
using PayKind = TfamHZF000::PayKind;
using G = TfrmHZH090;

namespace {

const QString kDay = QStringLiteral("20260506");
const QString kMember = QStringLiteral("1000012301");
const QString kSaveBox = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
const QString kCardsLive = QStringLiteral("신용카드 승인건이 존재합니다. 취소후 다시 시도하십시요");
const QString kPayNotExact = QStringLiteral("입금액이 정확하지 않습니다");

const QStringList kSaveProcs = {"PR_HAI020_01", "PR_HAI020_02", "PR_HAI020_03", "PR_HZI010_04"};

// The save's procedures, every call recorded (see PayFrame.h).
struct Recorder : SaveRecorder {
    Recorder() : SaveRecorder(kSaveProcs) {}
};

// A row of the prepaid grid: entrance and cart prepaid.
QStringList gridRow(const QString& locker, qint64 entr, qint64 cart)
{
    QStringList r(G::kGridColumns);
    r[G::colLockerNo] = locker;
    r[G::colComeName] = QStringLiteral("방문") + locker;
    r[G::colSaleTotAmt] = QString::number(entr + cart + 10000);
    r[G::colPrepayTotAmt] = QString::number(entr + cart);
    r[G::colPrepayEntrAmt] = QString::number(entr);
    r[G::colPrepayCartAmt] = QString::number(cart);
    r[G::colPrepayRentAmt] = QStringLiteral("0");
    r[G::colPayYn] = QStringLiteral("N");
    r[G::colLockerSeq] = QStringLiteral("1");
    r[G::colMemberNo] = kMember;
    return r;
}

// One desk: the program folder with the stand-in terminal, a database with
// a team of two visits (green, cart and rental lines), and the dialog for
// locker 101 paying the team's entrance and cart.
struct PayDesk : FreshDesk, Till {
    Recorder rec;
    std::unique_ptr<TfrmHZH090> d;
    QList<QStringList> grid;

    explicit PayDesk(const QStringList& actions = {}) : Till(actions)
    {
        gEmpNo = QStringLiteral("E01");
        gLocalIP = QStringLiteral("10.0.0.7");
        db.setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("pay-key"));
        for (const char* locker : {"101", "102"}) {
            db.insert("HA010MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"},
                                  {"COME_COURSE", "IN"}, {"COME_TIME", "0730"},
                                  {"COME_NAME", QStringLiteral("방문") + QLatin1String(locker)},
                                  {"MEMBER_NO", kMember}, {"PAY_YN", "N"}});
            const struct {
                int seq;
                const char* kind;
                const char* menu;
                int amount;
            } lines[] = {{1, "21", "2001210100", 100000}, {2, "22", "2001220100", 25000},
                         {3, "23", "2001230100", 10000}};
            for (const auto& l : lines)
                db.insert("HA020MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"},
                                      {"LINE_SEQ", QString::number(l.seq)}, {"COME_COURSE", "IN"},
                                      {"COME_TIME", "0730"}, {"MENU_GUBUN", l.kind}, {"MENU_CODE", l.menu},
                                      {"PREPAY_GUBUN", "D"}, {"UNIT_AMT", QString::number(l.amount)},
                                      {"SALE_QTY", "1"}, {"SALE_AMT", QString::number(l.amount)},
                                      {"NET_AMT", QString::number(l.amount)}});
        }
        for (const char* code : {"110", "120", "130", "150", "160", "170", "440"})
            db.insert("ZX010MS", {{"HEAD", "Z0016"}, {"DETAIL", code}, {"DETAIL_NAME", code}});
        grid = {gridRow(QStringLiteral("101"), 200000, 50000), gridRow(QStringLiteral("102"), 0, 0)};
        open(250000);
    }
    ~PayDesk()
    {
        d.reset();
    }

    void open(qint64 total)
    {
        d.reset(createForm<TfrmHZH090>());
        d->SaleDate = kDay;
        d->LockerNo = QStringLiteral("101");
        d->LockerSeq = QStringLiteral("1");
        d->MemberNo = kMember;
        d->ComeName = QStringLiteral("방문101");
        d->PrepayEntrYn = QStringLiteral("Y");
        d->PrepayCartYn = QStringLiteral("Y");
        d->PrepayRentYn = QStringLiteral("N");
        d->PayUnit = QStringLiteral("A");
        d->wlbLockerNo->setText(d->LockerNo);
        d->wlbComeName->setText(d->ComeName);
        d->SetPayAmount(total);
        d->show();
    }
    TfamHZF000& f() { return *d->famIpgum; }

    QString approveCard(qint64 amount) { return paytest::approveCard(f(), amount); }
    void addEasyCheck(qint64 amount, const QString& validThru) { addEasyCheckRow(f(), kDay, amount, validThru); }
    void cash(qint64 amount)
    {
        f().sbtCash->click();
        typeAmount(f().wneCashAmt, amount);
    }

    // 250,000: cards 60,000 and 40,000, EasyCheck 30,000, cash 120,000.
    QStringList fullPayment()
    {
        const QStringList cards = {approveCard(60000), approveCard(40000)};
        addEasyCheck(30000, QStringLiteral("2512"));
        cash(120000);
        return cards;
    }
    void ok()
    {
        ScriptScope script;
        d->bbtOK->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    QStringList payRows() { return paytest::payRows(db, "HA040MS"); }
    // What the save writes, table by table.
    QString written()
    {
        QStringList out;
        for (const char* t : {"HA060MS", "HA040MS", "IA020MS"})
            out << QString::fromLatin1(t) + u'=' + QString::number(db.count(QString::fromLatin1(t)));
        out << u"EasyCheck="_qs + QString::number(db.count("IA030MS", "NORMAL_AGREE_YN = 'N'"));
        out << u"prepayTime="_qs + QString::number(db.count("HA010MS", "PREPAY_TIME IS NOT NULL"));
        out << u"linesP="_qs + QString::number(db.count("HA020MS", "PREPAY_GUBUN = 'P'"));
        return out.join(u' ');
    }
    int liveApprovals() { return GetCardApprovalCount(kDay, QStringLiteral("101"), QStringLiteral("1"), "P"); }
    QString journal() const { return journalPath(); }
};

} // namespace

class TestHzh090 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void showsCashCardAndEasyCheckOnly();
    void okNeedsTheExactAmount_data();
    void okNeedsTheExactAmount();
    void closeRefusedWhileACardIsApproved_data();
    void closeRefusedWhileACardIsApproved();
    void saveWritesInOrder();
    void storedPrepayNumberIsKeptForAllRows();
    void numberIsDrawnAtTheSave();
    void screenGridIsMarkedOnlyAfterTheCommit();
    void failedSaveStoresNothingAndTakesBackTheCards_data();
    void failedSaveStoresNothingAndTakesBackTheCards();
    void declinedTakeBackIsNamedAndLeftLive();
};

void TestHzh090::initTestCase()
{
    QVERIFY2(QFile::exists(standInProgram()), qPrintable(standInProgram() + QStringLiteral(" is not built")));
    installFontSubstitutions();
    standins::registerProcedures({QStringLiteral("PR_HZI010_03"), QStringLiteral("PR_HZI010_08")});
}

// The save writes cash, card and EasyCheck only: the other kinds and the
// prepaid-card part of the cash are never offered, whichever way cash is
// reached.
void TestHzh090::showsCashCardAndEasyCheckOnly()
{
    PayDesk desk;
    showActive(desk.d.get());
    TfamHZF000& f = desk.f();
    QCOMPARE(desk.d->windowTitle(), QStringLiteral("입금처리"));
    QCOMPARE(desk.d->objectName(), QStringLiteral("frmHZH090"));
    QCOMPARE(f.objectName(), QStringLiteral("famIpgum"));
    QCOMPARE(f.BillNo(), QStringLiteral("1011P"));
    QCOMPARE(f.SaleDate, kDay);
    QCOMPARE(f.wnlPayTotAmt->value(), qint64(250000));
    QCOMPARE(f.wnlPayNoAmt->value(), qint64(250000));
    QCOMPARE(f.wnlRsvAmt->value(), qint64(0));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.wneCashAmt));
    for (PayKind k : {PayKind::Cash, PayKind::Card, PayKind::EasyCheck})
        QVERIFY(f.IsKindVisible(k));
    for (PayKind k : {PayKind::Room, PayKind::Event, PayKind::Tiket, PayKind::Credit})
        QVERIFY2(!f.IsKindVisible(k), qPrintable(QString::number(int(k))));
    QVERIFY(!f.gbxSunbulCard->isVisible());
    f.sbtCash->click();
    QVERIFY(!f.gbxSunbulCard->isVisible());
    // round the kinds by the arrow keys, back to cash
    f.edtCash->setFocus();
    for (int i = 0; i < 3; ++i) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at, Qt::Key_Down);
        QVERIFY(QApplication::focusWidget() != at);
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.edtCash));
    QVERIFY(!f.gbxSunbulCard->isVisible());
    QTest::keyClick(f.edtCash, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.wneCashAmt));
}

void TestHzh090::okNeedsTheExactAmount_data()
{
    QTest::addColumn<qint64>("cash");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1 won short") << qint64(249999) << false;
    QTest::newRow("1 won over") << qint64(250001) << false;
    QTest::newRow("exact") << qint64(250000) << true;
}

void TestHzh090::okNeedsTheExactAmount()
{
    QFETCH(qint64, cash);
    QFETCH(bool, accepted);
    PayDesk desk;
    desk.cash(cash);
    ScriptScope script;
    if (!accepted)
        script->expectInfo(kPayNotExact);
    desk.d->bbtOK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(desk.d->isVisible(), !accepted);
    if (accepted)
        QCOMPARE(desk.d->result(), int(QDialog::Accepted));
}

void TestHzh090::closeRefusedWhileACardIsApproved_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close button") << "button";
    QTest::newRow("F12") << "F12";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("window close box") << "box";
}

// Every way out has the close button's rule: an approved card keeps the
// dialog open; once it is cancelled the dialog closes with Cancel.
void TestHzh090::closeRefusedWhileACardIsApproved()
{
    QFETCH(QString, way);
    PayDesk desk;
    QVERIFY(desk.terminal->port() > 0);
    showActive(desk.d.get());
    QVERIFY(desk.d->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    const auto leave = [&] {
        if (way == QLatin1String("button")) {
            desk.d->bbtClose->click();
        } else if (way == QLatin1String("F12")) {
            QTest::keyClick(desk.d.get(), Qt::Key_F12);
        } else if (way == QLatin1String("Esc")) {
            desk.d->bbtOK->setFocus();
            QTest::keyClick(desk.d->bbtOK, Qt::Key_Escape);
        } else {
            desk.d->close();
        }
    };
    ScriptScope script;
    QVERIFY(!desk.approveCard(50000).isEmpty());
    script->expectError(kCardsLive);
    leave();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(desk.d->isVisible());
    QCOMPARE(desk.liveApprovals(), 1);

    script->expectYesNo(QStringLiteral("선택하신 신용카드건을 승인취소 하시겠습니까?"), true);
    script->allow(QStringLiteral("error"));   // the slips' boxes, if any
    desk.f().CancelCardRow(0);
    QCOMPARE(desk.liveApprovals(), 0);
    leave();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!desk.d->isVisible());
    QCOMPARE(desk.d->result(), int(QDialog::Rejected));
}

// Two cards, one EasyCheck and cash: the calls and the rows in the save's
// order, what the stand-in made of them, and the grid showing paid under the
// number drawn only after the commit.
void TestHzh090::saveWritesInOrder()
{
    PayDesk desk;
    QVERIFY(desk.terminal->port() > 0);
    const QStringList cards = desk.fullPayment();
    QCOMPARE(desk.f().wnlPayNoAmt->value(), qint64(0));
    desk.ok();
    ScriptScope script;
    QVERIFY(desk.d->SavePrePayment(desk.grid, 0));
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    QCOMPARE(desk.rec.names(), (QStringList{"PR_HAI020_01", "PR_HAI020_01", "PR_HAI020_02", "PR_HAI020_02",
                                            "PR_HAI020_03", "PR_HAI020_03", "PR_HAI020_03", "PR_HAI020_03",
                                            "PR_HZI010_04"}));
    const auto marks = desk.rec.of("PR_HAI020_01");
    QCOMPARE(marks[1].value("ALOCKER_NO"), QStringLiteral("102"));
    QCOMPARE(marks[1].value("APREPAY_ENTR_YN"), QStringLiteral("Y"));
    QCOMPARE(marks[1].value("APREPAY_CART_YN"), QStringLiteral("Y"));
    QCOMPARE(marks[1].value("APREPAY_RENT_YN"), QStringLiteral("N"));
    QCOMPARE(marks[0].value("AU_EMP_NO"), QStringLiteral("E01"));
    const auto rows = desk.rec.of("PR_HAI020_02");
    for (const auto& r : rows) {
        QCOMPARE(r.value("APAY_NO"), QStringLiteral("1"));
        QCOMPARE(r.value("APAY_UNIT"), QStringLiteral("A"));
        QCOMPARE(r.value("APREPAY_ENTR"), QStringLiteral("Y"));
        QCOMPARE(r.value("APREPAY_RENT"), QStringLiteral("N"));
        QCOMPARE(r.value("AEDITSTATUS"), QStringLiteral("1"));
    }
    QCOMPARE(rows[0].value("APAY_YN"), QStringLiteral("Y"));
    QCOMPARE(rows[1].value("APAY_YN"), QStringLiteral("N"));
    QCOMPARE(rows[0].value("APREPAY_TOT_AMT"), QStringLiteral("250000"));
    QCOMPARE(rows[0].value("APREPAY_CART_AMT"), QStringLiteral("50000"));
    QCOMPARE(rows[0].value("ASALE_TOT_AMT"), QStringLiteral("260000"));
    QCOMPARE(rows[1].value("ACOME_NAME"), QStringLiteral("방문102"));
    QCOMPARE(rows[1].value("AMEMBER_NO"), kMember);
    const auto ipgum = desk.rec.of("PR_HAI020_03");
    for (const auto& p : ipgum) {
        QCOMPARE(p.value("ALOCKER_NO"), QStringLiteral("101"));
        QCOMPARE(p.value("AMEMBER_NAME"), QStringLiteral("방문101"));
        QVERIFY(p.value("AHOTEL_RSV_NO").isEmpty());
    }
    // each card line names its own approval; cash and EasyCheck none
    QCOMPARE(ipgum[1].value("AAGREE_NO"), cards[0]);
    QCOMPARE(ipgum[2].value("AAGREE_NO"), cards[1]);
    QCOMPARE(ipgum[0].value("AAGREE_NO"), QString());
    QCOMPARE(ipgum[3].value("AAGREE_NO"), QString());
    for (int i : {0, 1})
        QCOMPARE(desk.db.scalar("SELECT L.PAY_SEQ FROM IA020MS L WHERE L.BILL_NO = '1011P' AND L.LINE_SEQ = :S",
                                {{"S", QString::number(i + 2)}}),
                 desk.db.scalar("SELECT PAY_SEQ FROM IA030MS WHERE BILL_NO = '1011P' AND AGREE_NO = :N",
                                {{"N", cards[i]}}));
    const auto easy = desk.rec.of("PR_HZI010_04").first();
    QCOMPARE(easy.value("ABILL_NO"), QStringLiteral("1011P"));
    QCOMPARE(easy.value("AVALID_THRU"), QStringLiteral("2512"));
    QCOMPARE(easy.value("ATRACK_TWO"), QString());
    QCOMPARE(easy.value("ANORMAL_AGREE_YN"), QStringLiteral("N"));
    QCOMPARE(easy.value("AAGREE_NO"), QStringLiteral("E7001"));

    // what the stand-in made of it
    QCOMPARE(desk.payRows(), (QStringList{"110:120000", "120:60000", "120:40000", "120:30000:이지체크"}));
    QCOMPARE(desk.db.scalar("SELECT COUNT(*) FROM HA060MS WHERE PAY_NO = 1"), QStringLiteral("2"));
    QCOMPARE(desk.db.scalar("SELECT PAY_YN FROM HA060MS WHERE LOCKER_NO = '101'"), QStringLiteral("Y"));
    QCOMPARE(desk.db.count("HA010MS", "PREPAY_TIME IS NOT NULL"), 2);
    // the paid row's entrance and cart, not its rental; the unpaid row's lines stay to be settled
    QCOMPARE(desk.db.count("HA020MS", "PREPAY_GUBUN = 'P' AND LOCKER_NO = '101'"), 2);
    QCOMPARE(desk.db.count("HA020MS", "PREPAY_GUBUN = 'P'"), 2);
    QCOMPARE(desk.db.count("IA020MS", "BILL_NO = '1011P'"), 4);
    QCOMPARE(desk.db.scalar("SELECT VALID_THRU FROM IA030MS WHERE NORMAL_AGREE_YN = 'N' AND BILL_NO = '1011P'"),
             QStringLiteral("2512"));
    QCOMPARE(desk.db.scalar("SELECT COALESCE(TRACK_TWO, '') FROM IA030MS WHERE NORMAL_AGREE_YN = 'N'"), QString());
    // the grid after the commit
    QCOMPARE(desk.grid[0][G::colPayYn], QStringLiteral("Y"));
    QCOMPARE(desk.grid[1][G::colPayYn], QStringLiteral("N"));
    QCOMPARE(desk.grid[0][G::colPayNo], QStringLiteral("1"));
    QCOMPARE(desk.grid[1][G::colPayNo], QStringLiteral("1"));
    // nothing taken back
    QCOMPARE(desk.liveApprovals(), 2);
    QCOMPARE(journalStates(desk.journal()).value(cards[0]), QChar(u'L'));
    QVERIFY(desk.d->LiveLeft().isEmpty());
}

// The current row's number is the prepayment's: every row is written under
// it and the grid keeps its text.
void TestHzh090::storedPrepayNumberIsKeptForAllRows()
{
    PayDesk desk;
    desk.grid[0][G::colPayNo] = QStringLiteral(" 7 ");
    desk.grid[1][G::colPayNo] = QStringLiteral("7");
    desk.grid[1][G::colPayYn] = QStringLiteral("Y");
    desk.cash(250000);
    desk.ok();
    ScriptScope script;
    QVERIFY(desk.d->SavePrePayment(desk.grid, 0));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const auto rows = desk.rec.of("PR_HAI020_02");
    QCOMPARE(rows.size(), 2);
    for (const auto& r : rows)
        QCOMPARE(r.value("APAY_NO"), QStringLiteral("7"));
    QCOMPARE(rows[1].value("APAY_YN"), QStringLiteral("Y"));
    QCOMPARE(desk.db.scalar("SELECT COUNT(*) FROM HA060MS WHERE PAY_NO = 7"), QStringLiteral("2"));
    QCOMPARE(desk.grid[0][G::colPayNo], QStringLiteral(" 7 "));
    QCOMPARE(desk.grid[1][G::colPayNo], QStringLiteral("7"));
    QCOMPARE(desk.grid[0][G::colPayYn], QStringLiteral("Y"));
}

// Another desk's prepayment stored while this dialog was open takes the
// next number: ours is drawn when the rows are written, not before.
void TestHzh090::numberIsDrawnAtTheSave()
{
    PayDesk desk;
    desk.cash(250000);
    desk.ok();
    desk.db.insert("HA060MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "201"}, {"LOCKER_SEQ", "1"}, {"PAY_UNIT", "A"},
                               {"PAY_NO", "1"}, {"PAY_YN", "Y"}});
    ScriptScope script;
    QVERIFY(desk.d->SavePrePayment(desk.grid, 0));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    for (const auto& r : desk.rec.of("PR_HAI020_02"))
        QCOMPARE(r.value("APAY_NO"), QStringLiteral("2"));
    QCOMPARE(desk.grid[1][G::colPayNo], QStringLiteral("2"));
}

// The prepaid screen's own grid model: unchanged by a failed save, paid
// under the new number after a stored one.
void TestHzh090::screenGridIsMarkedOnlyAfterTheCommit()
{
    PayDesk desk;
    QList<ColumnSpec> columns;
    for (int c = 0; c < G::kGridColumns; ++c)
        columns << ColumnSpec::hiddenColumn(QStringLiteral("C%1").arg(c));
    MemGridModel model(columns);
    for (const QStringList& r : std::as_const(desk.grid))
        model.appendRow(r, MemGridModel::RowLoaded);
    desk.cash(250000);
    desk.ok();
    desk.rec.failAt = 3;
    {
        ScriptScope script;
        script->expectError(kSaveBox + QStringLiteral("연결이 끊어졌습니다"));
        QVERIFY_THROWS_EXCEPTION(SilentAbort, desk.d->SavePrePayment(model, 0));
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(model.rowCells(0), desk.grid[0]);
    QCOMPARE(model.rowCells(1), desk.grid[1]);
    desk.rec.failAt = 0;
    ScriptScope script;
    QVERIFY(desk.d->SavePrePayment(model, 0));
    QCOMPARE(model.cell(0, G::colPayYn), QStringLiteral("Y"));
    QCOMPARE(model.cell(1, G::colPayYn), QStringLiteral("N"));
    QCOMPARE(model.cell(0, G::colPayNo), QStringLiteral("1"));
    QCOMPARE(model.cell(1, G::colPayNo), QStringLiteral("1"));
    QCOMPARE(model.cell(0, G::colPrepayTotAmt), QStringLiteral("250000"));
    QCOMPARE(desk.payRows(), QStringList{QStringLiteral("110:250000")});
}

void TestHzh090::failedSaveStoresNothingAndTakesBackTheCards_data()
{
    QTest::addColumn<int>("failAt");   // 0: the commit
    const char* names[] = {"PR_HAI020_01 of row 1", "PR_HAI020_01 of row 2", "PR_HAI020_02 of row 1",
                           "PR_HAI020_02 of row 2", "PR_HAI020_03 110",      "PR_HAI020_03 120 card 1",
                           "PR_HAI020_03 120 card 2", "PR_HAI020_03 120 EasyCheck", "PR_HZI010_04"};
    for (int i = 0; i < int(std::size(names)); ++i)
        QTest::newRow(names[i]) << i + 1;
    QTest::newRow("the commit") << 0;
}

// Whichever call fails, or the commit: one save box, nothing stored, the
// grid as it was (not paid, no number); both cards cancelled at the
// stand-in and recorded, their refund slips printed. A retry then writes one
// prepayment.
void TestHzh090::failedSaveStoresNothingAndTakesBackTheCards()
{
    QFETCH(int, failAt);
    PayDesk desk;
    QVERIFY(desk.terminal->port() > 0);
    const QStringList cards = desk.fullPayment();
    desk.ok();
    QCOMPARE(desk.liveApprovals(), 2);
    const QList<QStringList> before = desk.grid;
    const QString nothing = desk.written();

    if (failAt > 0) {
        desk.rec.failAt = failAt;
    } else {
        // a row only the commit checks, written by the last call
        failAtTheCommit(desk.db, desk.rec, 9);
    }
    {
        ScriptScope script;
        script->allow(QStringLiteral("error"));
        QVERIFY_THROWS_EXCEPTION(SilentAbort, desk.d->SavePrePayment(desk.grid, 0));
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        const QStringList errors = script->texts(QStringLiteral("error"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(kSaveBox), qPrintable(errors[0]));
        QCOMPARE(desk.rec.calls.size(), failAt > 0 ? failAt : 9);
        QVERIFY(!frmZZD000()->inTransaction());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        QCOMPARE(desk.written(), nothing);
        QCOMPARE(desk.grid, before);

        // the terminal took both cards back, and it is recorded
        const QHash<QString, QChar> states = journalStates(desk.journal());
        QCOMPARE(states.value(cards[0]), QChar(u'C'));
        QCOMPARE(states.value(cards[1]), QChar(u'C'));
        QCOMPARE(desk.liveApprovals(), 0);
        QCOMPARE(desk.db.count("IA030MS", "SALE_AMT < 0 AND BILL_NO = '1011P'"), 2);
        QVERIFY(desk.d->LiveLeft().isEmpty());
        QVERIFY(!desk.f().HasApprovedCards());
        // the customer's refund slip of each card, last card first
        QCOMPARE(script->prints().size(), 2);
        const QStringList refunds = {QStringLiteral("40,000"), QStringLiteral("60,000")};
        for (int i : {0, 1}) {
            const auto& page = script->prints().at(i).page(0);
            QCOMPARE(page.textOf(QStringLiteral("qrlSup")), QStringLiteral("고객용"));
            QCOMPARE(page.textOf(QStringLiteral("qrlAgreeAmt")), refunds[i]);
        }
    }

    // one retry, the cards' part now in cash: one prepayment
    desk.rec.failAt = 0;
    desk.rec.after = nullptr;
    QCOMPARE(desk.f().wnlPayNoAmt->value(), qint64(100000));
    typeAmount(desk.f().wneCashAmt, 220000);
    desk.ok();
    ScriptScope script;
    QVERIFY(desk.d->SavePrePayment(desk.grid, 0));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(desk.db.scalar("SELECT COUNT(DISTINCT PAY_NO) FROM HA060MS"), QStringLiteral("1"));
    QCOMPARE(desk.db.count("HA060MS"), 2);
    QCOMPARE(desk.payRows(), (QStringList{"110:220000", "120:30000:이지체크"}));
    QCOMPARE(desk.db.count("IA030MS", "NORMAL_AGREE_YN = 'N'"), 1);
    QCOMPARE(desk.grid[0][G::colPayYn], QStringLiteral("Y"));
}

// The terminal declines one take-back: one box names it, it stays live for
// the card-cancel dialog; the other card is cancelled.
void TestHzh090::declinedTakeBackIsNamedAndLeftLive()
{
    // approve, approve, then the first take-back (the last card) declined
    PayDesk desk({QStringLiteral("approve"), QStringLiteral("approve"),
                  QStringLiteral("decline 7001 취소불가|다시시도")});
    QVERIFY(desk.terminal->port() > 0);
    const QString first = desk.approveCard(60000);
    const QString second = desk.approveCard(40000);
    QVERIFY(!first.isEmpty() && !second.isEmpty() && first != second);
    desk.cash(150000);
    desk.ok();
    desk.rec.failAt = 5;
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    QVERIFY_THROWS_EXCEPTION(SilentAbort, desk.d->SavePrePayment(desk.grid, 0));
    const QStringList errors = script->texts(QStringLiteral("error"));
    // the save box, the terminal's refusal, one box naming what is left
    QCOMPARE(errors.size(), 3);
    QVERIFY(errors[0].startsWith(kSaveBox));
    QVERIFY2(errors[2].contains(second) && !errors[2].contains(first), qPrintable(errors[2]));
    QCOMPARE(desk.d->LiveLeft(), QStringList{second});
    const QHash<QString, QChar> states = journalStates(desk.journal());
    QCOMPARE(states.value(first), QChar(u'C'));
    QCOMPARE(states.value(second), QChar(u'L'));
    QCOMPARE(desk.liveApprovals(), 1);
    QCOMPARE(desk.f().rgrCard->memModel()->rowCount(), 1);
    QCOMPARE(desk.f().rgrCard->memModel()->cell(0, TfamHZF000::colAgreeNo), second);
    QCOMPARE(desk.db.count("HA060MS"), 0);
    QCOMPARE(desk.db.count("HA040MS"), 0);
}

QTEST_MAIN(TestHzh090)
#include "tst_hzh090.moc"
