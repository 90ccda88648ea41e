// What the back office's corrections give the fee settlement back: the
// demo's interrupted pay-locker group, its rows removed, loads afresh as
// an unpaid unit; a unit whose marks a lost desk left is refused until the
// marks of the date are removed, then loads.
#include "DataModule.h"
#include "StoredProc.h"
#include "support/demo_day.h"
#include "support/hai030_fixture.h"
#include "support/StandIns.h"
#include <QTest>

namespace {

using namespace hai030;

const QString kToday = QStringLiteral("20260506");

void callCorrection(const QString& proc, const QString& locker)
{
    TfrmZZD000* dm = frmZZD000();
    dm->startTransaction(QStringLiteral("correction"));
    StoredProc p;
    p.setProcName(proc);
    p.setParam(QStringLiteral("ASALE_DATE"), kToday);
    if (!locker.isEmpty()) {
        p.setParam(QStringLiteral("ALOCKER_NO"), locker);
        p.setParam(QStringLiteral("ALOCKER_SEQ"), QStringLiteral("1"));
    }
    p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("G1001"));
    p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.9"));
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("3"));
    p.exec();
    dm->commit();
}

} // namespace

class TestHai030Corrections : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void interruptedGroupLoadsAfresh();
    void leftMarksRefuseUntilRemoved();
};

void TestHai030Corrections::initTestCase()
{
    installFontSubstitutions();
    standins::registerProcedures({QStringLiteral("PR_HAI030_06"), QStringLiteral("PR_HID010_01"),
                                  QStringLiteral("PR_HID020_01")});
}

void TestHai030Corrections::interruptedGroupLoadsAfresh()
{
    DemoDay demo(QTime(14, 0));
    QString error;
    QVERIFY2(demo.build(QStringLiteral("corrections-key"), &error), qPrintable(error));
    std::unique_ptr<TfrmHAI030> f(openScreen());
    f->mdtWorkDate->setValue(kToday);
    {
        // before: the payer is open, so its unit loads afresh, each row under the merge's number
        ScriptScope script;
        script->allow(QStringLiteral("error"));
        search(*f, QStringLiteral("171"), 1);
        QCOMPARE(gridLockers(*f).size(), 3);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(f->rgrGrid->memModel()->cell(r, TfrmHAI030::colPayNo).trimmed(), QStringLiteral("3"));
        script->allow(QStringLiteral("yesno"));
        f->bbtCancel->click();
    }
    QCOMPARE(marks(demo), QStringList{});
    for (const char* locker : {"171", "172", "076"})
        callCorrection(QStringLiteral("PR_HID020_01"), QString::fromLatin1(locker));
    QCOMPARE(demo.count("HA070MS", "SALE_DATE = :D AND LOCKER_NO IN ('171', '172', '076')", {{"D", kToday}}), 0);
    {
        ScriptScope script;
        search(*f, QStringLiteral("171"), 1);   // the pay-locker unit
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(gridLockers(*f), (QStringList{"076", "171", "172"}));
    const MemGridModel& mem = *f->rgrGrid->memModel();
    for (int r = 0; r < mem.rowCount(); ++r) {
        QCOMPARE(mem.cell(r, TfrmHAI030::colPayYn), QStringLiteral("N"));
        QCOMPARE(mem.cell(r, TfrmHAI030::colPayNo).trimmed(), QString());
        // each visit owes its own green fee again
        QCOMPARE(mem.cell(r, TfrmHAI030::colPayTotAmt),
                 demo.scalar("SELECT SALE_AMT FROM HA020MS WHERE SALE_DATE = :D AND LOCKER_NO = :L AND MENU_GUBUN = '21'",
                             {{"D", kToday}, {"L", mem.cell(r, TfrmHAI030::colLockerNo)}}));
    }
    QCOMPARE(marks(demo), (QStringList{"076:1:" + kEmp, "171:1:" + kEmp, "172:1:" + kEmp}));
    ScriptScope script;
    script->allow(QStringLiteral("yesno"));
    f->bbtCancel->click();
}

// The members' team marked by a desk whose connection went: every desk is
// refused the unit; the marks of the date removed, the desk loads it.
void TestHai030Corrections::leftMarksRefuseUntilRemoved()
{
    DemoDay demo(QTime(14, 0));
    QString error;
    QVERIFY2(demo.build(QStringLiteral("corrections-key"), &error), qPrintable(error));
    for (const char* locker : {"101", "045", "102"})
        addMark(demo, QString::fromLatin1(locker), kOtherEmp, kOtherIp);

    std::unique_ptr<TfrmHAI030> f(openScreen());
    f->mdtWorkDate->setValue(kToday);
    {
        ScriptScope script;
        script->expectError(QStringLiteral("101번 락카가 현재 정산중입니다.\r확인하시기 바랍니다."));
        search(*f, QStringLiteral("101"));
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);

    callCorrection(QStringLiteral("PR_HID010_01"), QString());
    QCOMPARE(marks(demo), QStringList{});
    {
        ScriptScope script;
        f->bbtSearch->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(gridLockers(*f), (QStringList{"045", "101", "102"}));
    QCOMPARE(marks(demo), (QStringList{"045:1:" + kEmp, "101:1:" + kEmp, "102:1:" + kEmp}));
    ScriptScope script;
    script->allow(QStringLiteral("yesno"));
    f->bbtCancel->click();
}

QTEST_MAIN(TestHai030Corrections)
#include "tst_hai030_corrections.moc"
