// Two settlement desks, two processes on one database, each with its own
// employee and address: a unit that shares a visit with the other desk's is
// refused naming it and leaves nothing marked; a desk's cancel gives back
// only its own marks; cancel and close of this desk leave none.
#include "support/DeskProcess.h"
#include "support/hai030_fixture.h"

using namespace hai030;

namespace {
const QString kDesk = QStringLiteral(GOLF_HAI030_DESK);
const QString kDesk2 = QStringLiteral("DESK2");
} // namespace

class TestHai030Desks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerStandIns();
    }
    void init() { m_clerk = std::make_unique<Clerk>(); }
    void cleanup() { m_clerk.reset(); }

    void sharedVisitRefusesTheOtherDesk();

private:
    std::unique_ptr<Clerk> m_clerk;
    TestDb& db() { return *m_clerk->db; }
};

void TestHai030Desks::sharedVisitRefusesTheOtherDesk()
{
    // this desk: the team OUT 0721 (the event's visit settled on its own and 204)
    std::unique_ptr<TfrmHAI030> f(openScreen());
    {
        ScriptScope script;
        search(*f, "204");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    const QStringList mine{"150:1:" + kEmp, "204:1:" + kEmp};
    QCOMPARE(marks(db()), mine);

    DeskProcess other(kDesk, db(), QStringLiteral("desk 2"));
    // its event unit: 201 and 202 marked first, then 150 is this desk's
    other.send(QStringLiteral("load"), {kDay, "201", "2"});
    DeskProcess::Result r = other.result();
    QVERIFY(!r.saved);
    QCOMPARE(r.text, QStringLiteral("150번 락카가 현재 정산중입니다.\r확인하시기 바랍니다."));
    QCOMPARE(marks(db()), mine);
    other.send(QStringLiteral("cancel"), {});
    r = other.result();
    QVERIFY(r.saved);
    QCOMPARE(r.text, QString());   // holds nothing
    QCOMPARE(marks(db()), mine);

    // its team OUT 0714, then its cancel: this desk's marks stay
    other.send(QStringLiteral("load"), {kDay, "202", "0"});
    r = other.result();
    QVERIFY2(r.saved, qPrintable(r.text));
    QCOMPARE(r.text, QStringLiteral("201:1,202:1"));
    QCOMPARE(marks(db()), (QStringList{"150:1:" + kEmp, "201:1:" + kDesk2, "202:1:" + kDesk2, "204:1:" + kEmp}));
    other.send(QStringLiteral("cancel"), {});
    QVERIFY(other.result().saved);
    QCOMPARE(marks(db()), mine);

    // the other desk holds its team again; this desk's cancel and close give back only this desk's
    other.send(QStringLiteral("load"), {kDay, "201", "0"});
    QVERIFY(other.result().saved);
    ScriptScope script;
    f->bbtCancel->click();
    QCOMPARE(marks(db()), (QStringList{"201:1:" + kDesk2, "202:1:" + kDesk2}));
    search(*f, "101");
    QCOMPARE(marks(db()).size(), 5);
    f->bbtClose->click();
    QCOMPARE(marks(db()), (QStringList{"201:1:" + kDesk2, "202:1:" + kDesk2}));
    other.send(QStringLiteral("close"), {});
    QVERIFY(other.result().saved);
    QCOMPARE(marks(db()), QStringList{});
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

QTEST_MAIN(TestHai030Desks)
#include "tst_hai030_desks.moc"
