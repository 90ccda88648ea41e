// The prepayment and the fee settlement of the same visits: a team prepaid
// in part and settled for the rest, its other rows prepaid later, a
// prepayment tried while a settlement screen holds the visits, and a
// settlement whose grid was loaded before a prepayment.
#include "DataModule.h"
#include "GolfQueries.h"
#include "HZF000.h"
#include "HZH090.h"
#include "HZH070.h"
#include "HZH120.h"
#include "payment/tests/support/CardTerminalFixture.h"
#include "payment/tests/support/PayFrame.h"
#include "rg/RgNumEdit.h"
#include "support/StandIns.h"
#include "support/demo_day.h"
#include "support/hai020_fixture.h"
#include <QApplication>
#include <QPushButton>

using namespace hai020;
using namespace paytest;

namespace {

using P = TfrmHAI020;
using S = TfrmHAI030;

const QString kHeld311 = QStringLiteral("311번 락카가 현재 정산중입니다.\r확인하시기 바랍니다.");

// The prepayment dialog paid in cash, as a clerk pays it.
void prepayInCash(ScriptedInteraction& script, qint64 cash)
{
    script.onDialog(QStringLiteral("frmHZH090"), [cash](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH090&>(dlg);
        d.show();
        d.famIpgum->sbtCash->click();
        typeAmount(d.famIpgum->wneCashAmt, cash);
        d.bbtOK->click();
        return d.result();
    });
}

// The row of `locker` paid in cash on the prepaid screen; false (with a
// warning) when the script saw anything unexpected.
bool payRowInCash(TfrmHAI020& p, const QString& locker, qint64 cash)
{
    ScriptScope script;
    p.rgrGrid->setCurrentCell(rowOf(p, locker), TfrmHAI020::colLockerNo);
    prepayInCash(*script, cash);
    p.bbtIpgum->click();
    if (script->verify())
        return true;
    qWarning("%s", qPrintable(script->problems()));
    return false;
}

// The settlement payment dialog paid in cash (its receipt declined).
void settleInCash(ScriptedInteraction& script, qint64 cash)
{
    script.onDialog(QStringLiteral("frmHZH120"), [cash](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH120&>(dlg);
        d.show();
        d.famIpgum->sbtCash->click();
        typeAmount(d.famIpgum->wneCashAmt, cash);
        d.bbtOK->click();
        return d.result();
    });
    script.onDialog(QStringLiteral("frmHZH180"), [](QDialog&) { return int(QDialog::Rejected); });
}

qint64 cellAmount(const S& f, const QString& locker, int column)
{
    return rgParseInt64(f.rgrGrid->memModel()->cell(rowOf(f, locker), column));
}

qint64 paidIn(TestDb& db, const char* table)
{
    return db.scalar(QStringLiteral("SELECT COALESCE(SUM(PAY_AMT), 0) FROM %1 WHERE SALE_DATE = :D")
                           .arg(QString::fromLatin1(table)),
                       {{"D", kDay}})
        .toLongLong();
}

} // namespace

class TestPrepaySettle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        standins::registerAll();
    }
    void init() { m_clerk = std::make_unique<Clerk>(); }
    void cleanup() { m_clerk.reset(); }

    void partlyPrepaidTeamIsSettledForTheRest();
    void restOfAPartlyPrepaidTeamIsPrepaidLater();
    void prepaymentRefusedWhileASettlementHoldsTheVisits();
    void settlementRefusesAPrepaymentMadeSinceItsLoad();
    void splitPrepaymentIsSettledOncePaidWhole();
    void cardDiscountIsLeftToTheSettlement();
    void demoTeamPrepaidInPartAndSettled();

private:
    std::unique_ptr<Clerk> m_clerk;
    TestDb& db() { return *m_clerk->db; }
};

// 301 prepays its own 190,000 of the team's 514,000; 302's and 303's lines
// stay to be settled: the settlement takes the 324,000 still owed.
void TestPrepaySettle::partlyPrepaidTeamIsSettledForTheRest()
{
    std::unique_ptr<TfrmHAI020> p(openScreen());
    search(*p, "301");
    QVERIFY(payRowInCash(*p, "301", 190000));
    QCOMPARE(gridColumn(*p, P::colPayYn), QStringLiteral("Y,N,N"));
    QCOMPARE(db().count("HA020MS", "LOCKER_NO IN ('302', '303') AND PREPAY_GUBUN = 'P'"), 0);
    QCOMPARE(db().count("HA020MS", "LOCKER_NO = '301' AND PREPAY_GUBUN = 'D'"), 0);

    std::unique_ptr<TfrmHAI030> s(hai030::openScreen());
    {
        ScriptScope script;
        script->allow(QStringLiteral("info"));
        hai030::search(*s, "302");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(gridLockers(*s), (QStringList{"301", "302", "303"}));
    QCOMPARE(cellAmount(*s, "301", S::colPrepayTotAmt), qint64(190000));
    QCOMPARE(cellAmount(*s, "302", S::colPrepayTotAmt), qint64(0));
    QCOMPARE(cellAmount(*s, "303", S::colPrepayTotAmt), qint64(0));
    QCOMPARE(cellAmount(*s, "302", S::colPayTotAmt), qint64(175000));
    QCOMPARE(cellAmount(*s, "303", S::colPayTotAmt), qint64(137000));
    QCOMPARE(rgParseInt64(s->rgrGrid->footerText(S::colPayTotAmt)), qint64(324000));

    ScriptScope script;
    s->rgrGrid->setCurrentCell(rowOf(*s, "302"), S::colLockerNo);
    s->bbtHapsan->click();
    settleInCash(*script, 324000);
    s->bbtIpgum->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(paidIn(db(), "HA040MS") + paidIn(db(), "HA050MS"), qint64(514000));
    QCOMPARE(db().count("HA010MS", "LOCKER_NO IN ('301', '302', '303') AND PAY_YN = 'Y'"), 3);
}

// The stored prepayment shown again with a row still open: that row can be
// paid, and only its own lines turn prepaid.
void TestPrepaySettle::restOfAPartlyPrepaidTeamIsPrepaidLater()
{
    {
        std::unique_ptr<TfrmHAI020> p(openScreen());
        search(*p, "301");
        QVERIFY(payRowInCash(*p, "301", 190000));
    }
    std::unique_ptr<TfrmHAI020> p(openScreen());
    search(*p, "302", 0, "E");
    QCOMPARE(QStringList({p->EntrYn(), p->CartYn(), p->RentYn()}), QStringList({"Y", "Y", "Y"}));
    QCOMPARE(gridColumn(*p, P::colPayYn), QStringLiteral("Y,N,N"));
    QVERIFY(p->bbtIpgum->isEnabled());
    QVERIFY(!p->bbtHapsan->isEnabled() && !p->bbt1aN->isEnabled());
    QVERIFY(payRowInCash(*p, "302", 175000));
    QCOMPARE(gridColumn(*p, P::colPayYn), QStringLiteral("Y,Y,N"));
    QCOMPARE(db().scalar("SELECT COUNT(DISTINCT PAY_NO) FROM HA060MS").toInt(), 1);
    QCOMPARE(db().count("HA020MS", "LOCKER_NO = '302' AND PREPAY_GUBUN = 'D'"), 0);
    QCOMPARE(db().count("HA020MS", "LOCKER_NO = '303' AND PREPAY_GUBUN = 'P'"), 0);
    QCOMPARE(paidIn(db(), "HA040MS"), qint64(365000));
}

// The settlement screen holds 311's team: the prepayment is refused before
// its dialog opens, with the settlement's own words; nothing is stored.
void TestPrepaySettle::prepaymentRefusedWhileASettlementHoldsTheVisits()
{
    std::unique_ptr<TfrmHAI030> s(hai030::openScreen());
    {
        ScriptScope script;
        script->allow(QStringLiteral("info"));
        hai030::search(*s, "311");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(s->HeldVisits().size(), 3);

    std::unique_ptr<TfrmHAI020> p(openScreen());
    ScriptScope script;
    search(*p, "311", 0, "E");
    p->rgrGrid->setCurrentCell(rowOf(*p, "311"), P::colLockerNo);
    p->bbtHapsan->click();
    script->expectError(kHeld311);
    p->bbtIpgum->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(db().count("HA060MS"), 0);
    QCOMPARE(db().count("HA040MS"), 0);
    QCOMPARE(db().count("HA010MS", "PREPAY_TIME IS NOT NULL"), 0);
}

// The settlement's grid read before a prepayment of its visits was stored
// (its marks removed meanwhile, as the correction screen does): merge and
// payment refuse until the unit is loaded again, which shows the prepayment.
void TestPrepaySettle::settlementRefusesAPrepaymentMadeSinceItsLoad()
{
    std::unique_ptr<TfrmHAI030> s(hai030::openScreen());
    {
        ScriptScope script;
        script->allow(QStringLiteral("info"));
        hai030::search(*s, "311");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(cellAmount(*s, "314", S::colPayTotAmt), qint64(90000));
    db().exec("DELETE FROM HA090MS");
    {
        std::unique_ptr<TfrmHAI020> p(openScreen());
        ScriptScope script;
        search(*p, "311", 0, "E");
        p->rgrGrid->setCurrentCell(rowOf(*p, "311"), P::colLockerNo);
        p->bbtHapsan->click();
        prepayInCash(*script, 330000);
        p->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    {
        ScriptScope script;
        script->expectError(S::kPrepayNotAppliedMsg).expectError(S::kPrepayNotAppliedMsg);
        s->rgrGrid->setCurrentCell(rowOf(*s, "314"), S::colLockerNo);
        s->bbtIpgum->click();
        s->bbtHapsan->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(paidIn(db(), "HA050MS"), qint64(0));
    QCOMPARE(db().count("HA070MS", "LOCKER_NO IN ('311', '312', '314')"), 0);

    s->bbtCancel->click();
    // back on the settlement's window, as the clerk switches to it
    s->activateWindow();
    QApplication::setActiveWindow(s.get());
    ScriptScope script;
    script->allow(QStringLiteral("info"));
    hai030::search(*s, "311");
    QCOMPARE(cellAmount(*s, "314", S::colPrepayTotAmt), qint64(90000));
    QCOMPARE(cellAmount(*s, "314", S::colPayTotAmt), qint64(0));
    QCOMPARE(rgParseInt64(s->rgrGrid->footerText(S::colPayTotAmt)), qint64(20000));
    QVERIFY(s->IsPrepayApplied());
}

// The team split 1/N on the prepaid screen and 301's share paid: the lines
// of 301 say nothing of what 302 and 303 still owe, so the settlement
// refuses the team until its prepayment is paid whole; then it takes only
// what no prepayment took.
void TestPrepaySettle::splitPrepaymentIsSettledOncePaidWhole()
{
    const QList<std::pair<const char*, qint64>> shares = {{"301", 167334}, {"302", 167333}, {"303", 167333}};
    std::unique_ptr<TfrmHAI020> p(openScreen());
    {
        ScriptScope script;
        search(*p, "301");
        script->onDialog(QStringLiteral("frmHZH070"), [&shares](QDialog& dlg) {
            auto& d = static_cast<TfrmHZH070&>(dlg);
            split::Rows rows = d.Rows();
            for (int i = 0; i < rows.size(); ++i) {
                rows[i][split::pcEntrAmt] = QString::number(shares[i].second);
                rows[i][split::pcCartAmt] = rows[i][split::pcRentAmt] = QStringLiteral("0");
            }
            d.SetRows(rows);
            d.bbtOK->click();
            return d.result();
        });
        p->bbt1aN->click();
        p->rgrGrid->setCurrentCell(rowOf(*p, "301"), P::colLockerNo);
        prepayInCash(*script, 167334);
        p->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(gridColumn(*p, P::colPayYn), QStringLiteral("Y,N,N"));

    std::unique_ptr<TfrmHAI030> s(hai030::openScreen());
    {
        ScriptScope script;
        script->expectInfo(QStringLiteral("301번 락카의 선불정산이 진행중입니다.\r선불정산을 마친 후 정산하십시요."));
        hai030::search(*s, "303");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(s->rgrGrid->memModel()->rowCount(), 0);
        QVERIFY(s->HeldVisits().isEmpty());
    }

    p->activateWindow();
    QApplication::setActiveWindow(p.get());
    for (const char* locker : {"302", "303"})
        QVERIFY(payRowInCash(*p, QString::fromLatin1(locker), 167333));
    QCOMPARE(paidIn(db(), "HA040MS"), qint64(502000));

    s->activateWindow();
    QApplication::setActiveWindow(s.get());
    ScriptScope script;
    script->allow(QStringLiteral("info"));
    hai030::search(*s, "303");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(gridLockers(*s), (QStringList{"301", "302", "303"}));
    QCOMPARE(rgParseInt64(s->rgrGrid->footerText(S::colPrepayTotAmt)), qint64(502000));
    QCOMPARE(rgParseInt64(s->rgrGrid->footerText(S::colPayTotAmt)), qint64(12000));   // 301's lounge bill
}

// A card discount on 303's bill before the prepayment: the prepayment takes
// the rental without it, the settlement gives it; every line is taken once.
void TestPrepaySettle::cardDiscountIsLeftToTheSettlement()
{
    hai030::addLine(db(), {"303", "23", "2001210001", "D", -8000});
    std::unique_ptr<TfrmHAI020> p(openScreen());
    {
        ScriptScope script;
        search(*p, "301");
        QCOMPARE(rgParseInt64(p->rgrGrid->memModel()->cell(rowOf(*p, "303"), P::colPrepayRentAmt)), qint64(7000));
        p->rgrGrid->setCurrentCell(rowOf(*p, "301"), P::colLockerNo);
        p->bbtHapsan->click();
        prepayInCash(*script, 502000);
        p->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    std::unique_ptr<TfrmHAI030> s(hai030::openScreen());
    ScriptScope script;
    script->allow(QStringLiteral("info"));
    hai030::search(*s, "301");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(cellAmount(*s, "303", S::colPrepayRentAmt), qint64(7000));
    QCOMPARE(cellAmount(*s, "303", S::colPayRentAmt), qint64(-8000));
    QCOMPARE(paidIn(db(), "HA040MS") + rgParseInt64(s->rgrGrid->footerText(S::colPayTotAmt)),
             db().scalar("SELECT SUM(SALE_AMT) FROM HA020MS WHERE LOCKER_NO IN ('301', '302', '303')").toLongLong()
                 + 3000 + 2000 + 12000);   // 301's "1901", "7901" and lounge bills
}

// On the demo day: an unpaid team of three or more, its first visit
// prepaying its own amounts, the rest settled merged: what the two took is
// every line and every live outlet bill of the team, once.
void TestPrepaySettle::demoTeamPrepaidInPartAndSettled()
{
    m_clerk.reset();
    hai030::DemoDay demo(QTime(7, 0));
    QString error;
    QVERIFY2(demo.build(QStringLiteral("prepay-settle-key"), &error), qPrintable(error));
    const QString day = QStringLiteral("20260506");
    const QString team = demo.scalar(
        QStringLiteral("SELECT MIN(H.COME_COURSE || H.COME_TIME) FROM HA010MS H WHERE H.SALE_DATE = :D"
                       "   AND (SELECT COUNT(*) FROM HA010MS T WHERE T.SALE_DATE = H.SALE_DATE"
                       "          AND T.COME_COURSE = H.COME_COURSE AND T.COME_TIME = H.COME_TIME"
                       "          AND T.PAY_YN = 'N' AND T.PREPAY_TIME IS NULL"
                       "          AND (SELECT COUNT(*) FROM HA010MS O WHERE O.SALE_DATE = T.SALE_DATE"
                       "                 AND O.LOCKER_NO = T.LOCKER_NO) = 1) >= 3"
                       "   AND NOT EXISTS (SELECT 1 FROM HA010MS X WHERE X.SALE_DATE = H.SALE_DATE"
                       "          AND X.COME_COURSE = H.COME_COURSE AND X.COME_TIME = H.COME_TIME"
                       "          AND (X.PAY_YN = 'Y' OR X.PREPAY_TIME IS NOT NULL))"),
        {{"D", day}});
    QVERIFY(!team.isEmpty());
    const QString course = team.left(2), time = team.mid(2);
    // Every figure below is about this one team.
    const auto ofTeam = [&](const QString& sql) { return demo.scalar(sql, {{"D", day}, {"C", course}, {"T", time}}); };
    const qint64 owed =
        ofTeam("SELECT SUM(X.SALE_AMT) FROM HA020MS X JOIN HA010MS H"
               " ON H.SALE_DATE = X.SALE_DATE AND H.LOCKER_NO = X.LOCKER_NO"
               " WHERE X.SALE_DATE = :D AND H.COME_COURSE = :C AND H.COME_TIME = :T")
            .toLongLong()
        + ofTeam("SELECT COALESCE(SUM(X.SALE_AMT), 0) FROM HA030MS X JOIN HA010MS H"
                 " ON H.SALE_DATE = X.SALE_DATE AND H.LOCKER_NO = X.DECI_LOCKER_NO"
                 " WHERE X.SALE_DATE = :D AND X.SALE_YN = 'Y' AND H.COME_COURSE = :C AND H.COME_TIME = :T")
              .toLongLong();
    const QString first = ofTeam("SELECT MIN(LOCKER_NO) FROM HA010MS WHERE SALE_DATE = :D AND COME_COURSE = :C"
                                 " AND COME_TIME = :T");

    std::unique_ptr<TfrmHAI020> p(openScreen());
    p->mdtWorkDate->setValue(day);
    search(*p, first);
    const int row = rowOf(*p, first);
    QVERIFY(row >= 0 && p->rgrGrid->memModel()->rowCount() >= 3);
    const qint64 own = rgParseInt64(p->rgrGrid->memModel()->cell(row, P::colPrepayTotAmt));
    QVERIFY(own > 0);
    QVERIFY(payRowInCash(*p, first, own));

    std::unique_ptr<TfrmHAI030> s(hai030::openScreen());
    s->mdtWorkDate->setValue(day);
    ScriptScope script;
    script->allow(QStringLiteral("info"));
    hai030::search(*s, first);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(cellAmount(*s, first, S::colPrepayTotAmt), own);
    const qint64 rest = rgParseInt64(s->rgrGrid->footerText(S::colPayTotAmt));
    QCOMPARE(own + rest, owed);
    const int other = first == gridLockers(*s).first() ? 1 : 0;
    s->rgrGrid->setCurrentCell(other, S::colLockerNo);
    s->bbtHapsan->click();
    settleInCash(*script, rest);
    s->bbtIpgum->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // every payment row of the team's visits, prepaid or settled
    QCOMPARE(ofTeam("SELECT (SELECT COALESCE(SUM(X.PAY_AMT), 0) FROM HA040MS X JOIN HA010MS H"
                    "         ON H.SALE_DATE = X.SALE_DATE AND H.LOCKER_NO = X.LOCKER_NO"
                    "        WHERE X.SALE_DATE = :D AND H.COME_COURSE = :C AND H.COME_TIME = :T)"
                    "     + (SELECT COALESCE(SUM(X.PAY_AMT), 0) FROM HA050MS X JOIN HA010MS H"
                    "         ON H.SALE_DATE = X.SALE_DATE AND H.LOCKER_NO = X.LOCKER_NO"
                    "        WHERE X.SALE_DATE = :D AND H.COME_COURSE = :C AND H.COME_TIME = :T) FROM DUAL")
                 .toLongLong(),
             owed);
    QCOMPARE(ofTeam("SELECT COUNT(*) FROM HA010MS WHERE SALE_DATE = :D AND COME_COURSE = :C AND COME_TIME = :T"
                    " AND PAY_YN = 'N'")
                 .toInt(),
             0);
}

QTEST_MAIN(TestPrepaySettle)
#include "tst_prepay_settle.moc"
