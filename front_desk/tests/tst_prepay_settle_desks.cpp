// The prepaid screen and the fee settlement on two desks, two processes on
// one database: while one desk's settlement screen holds a team, the other
// desk's prepayment of it is refused with the settlement's own words and
// stores nothing; once the settlement lets go, the prepayment goes through
// and the settlement loaded afresh shows it.
#include "HZF000.h"
#include "HZH090.h"
#include "payment/tests/support/PayFrame.h"
#include "rg/RgNumEdit.h"
#include "support/DeskProcess.h"
#include "support/StandIns.h"
#include "support/hai020_fixture.h"
#include <QApplication>
#include <QPushButton>

using namespace hai020;
using namespace paytest;

namespace {

const QString kPrepaidDesk = QStringLiteral(GOLF_HAI020_DESK);
const QString kSettlementDesk = QStringLiteral(GOLF_HAI030_DESK);
const QString kHeld311 = QStringLiteral("311번 락카가 현재 정산중입니다.\r확인하시기 바랍니다.");

// 311's row paid in cash on this desk's prepaid screen; the boxes shown.
QStringList payHere(TfrmHAI020& p, qint64 cash)
{
    ScriptScope script;
    for (const char* kind : {"info", "error"})
        script->allow(QString::fromLatin1(kind));
    script->onDialog(QStringLiteral("frmHZH090"), [cash](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH090&>(dlg);
        d.show();
        d.famIpgum->sbtCash->click();
        typeAmount(d.famIpgum->wneCashAmt, cash);
        d.bbtOK->click();
        return d.result();
    });
    p.rgrGrid->setCurrentCell(rowOf(p, QStringLiteral("311")), TfrmHAI020::colLockerNo);
    p.bbtIpgum->click();
    script->verify();
    return script->texts(QStringLiteral("error"));
}

} // namespace

class TestPrepaySettleDesks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        standins::registerAll();
    }
    void init() { m_clerk = std::make_unique<Clerk>(); }
    void cleanup() { m_clerk.reset(); }

    void settlementOnTheOtherDesk();
    void prepaymentOnTheOtherDesk();

private:
    std::unique_ptr<Clerk> m_clerk;
    TestDb& db() { return *m_clerk->db; }
};

void TestPrepaySettleDesks::settlementOnTheOtherDesk()
{
    DeskProcess other(kSettlementDesk, db(), QStringLiteral("settlement desk"));
    other.send(QStringLiteral("load"), {kDay, "311", "0"});
    DeskProcess::Result r = other.result();
    QVERIFY2(r.saved, qPrintable(r.text));

    std::unique_ptr<TfrmHAI020> p(openScreen());
    {
        ScriptScope script;
        search(*p, "311");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(payHere(*p, 140000), QStringList{kHeld311});
    QCOMPARE(db().count("HA060MS"), 0);
    QCOMPARE(db().count("HA040MS"), 0);
    QCOMPARE(db().count("HA020MS", "PREPAY_GUBUN = 'P'"), 0);

    other.send(QStringLiteral("cancel"), {});
    QVERIFY(other.result().saved);
    QCOMPARE(payHere(*p, 140000), QStringList{});
    QCOMPARE(db().count("HA060MS", "LOCKER_NO = '311' AND PAY_YN = 'Y'"), 1);
    QCOMPARE(db().count("HA020MS", "PREPAY_GUBUN = 'P'"), 2);   // 311's green fee and cart fee
    other.send(QStringLiteral("close"), {});
    QVERIFY(other.result().saved);
}

void TestPrepaySettleDesks::prepaymentOnTheOtherDesk()
{
    std::unique_ptr<TfrmHAI030> s(hai030::openScreen());
    {
        ScriptScope script;
        script->allow(QStringLiteral("info"));
        hai030::search(*s, "311");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(s->HeldVisits().size(), 3);

    DeskProcess other(kPrepaidDesk, db(), QStringLiteral("prepaid desk"));
    other.send(QStringLiteral("load"), {kDay, "311", "0"});
    DeskProcess::Result r = other.result();
    QVERIFY2(r.saved, qPrintable(r.text));
    other.send(QStringLiteral("pay"), {"0", "cash"});
    r = other.result();
    QVERIFY(!r.saved);
    QVERIFY2(r.text.split(u'\n').contains(kHeld311), qPrintable(r.text));
    QCOMPARE(db().count("HA060MS"), 0);
    QCOMPARE(db().count("HA040MS"), 0);

    // the settlement lets go: the prepayment goes through, and a new load shows it
    s->bbtCancel->click();
    other.send(QStringLiteral("pay"), {"0", "cash"});
    r = other.result();
    QVERIFY2(r.saved, qPrintable(r.text));
    s->activateWindow();
    QApplication::setActiveWindow(s.get());
    ScriptScope script;
    script->allow(QStringLiteral("info"));
    hai030::search(*s, "311");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const MemGridModel* mem = s->rgrGrid->memModel();
    QCOMPARE(mem->cell(rowOf(*s, "311"), TfrmHAI030::colPrepayTotAmt), QStringLiteral("140000"));
    QCOMPARE(rgParseInt64(s->rgrGrid->footerText(TfrmHAI030::colPayTotAmt)), qint64(210000));   // 312 and 314
    QVERIFY(s->IsPrepayApplied());
    other.send(QStringLiteral("close"), {});
    QVERIFY(other.result().saved);
}

QTEST_MAIN(TestPrepaySettleDesks)
#include "tst_prepay_settle_desks.moc"
