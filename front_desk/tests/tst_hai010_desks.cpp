// Two check-in desks, two processes on one database, saving teams that
// claim the same locker (each believes it holds the locker's "M": another
// desk freed it on the board and took it meanwhile): one save goes through,
// the other is refused naming the locker and writes nothing.
#include "DataModule.h"
#include "support/DeskProcess.h"
#include "support/Hai010Fixture.h"
#include <QSqlQuery>

using namespace hai010;

namespace {
const QString kDesk = QStringLiteral(GOLF_HAI010_DESK);
const QString kLost = QStringLiteral("락카번호 101\r\r등록중(락) 상태가 아닙니다(I). 다른 락카를 선택해주세요.");

// Who holds what: each visit's locker, name and slot.
QStringList visits(TestDb& db)
{
    QStringList out;
    QSqlQuery q(db.dm().connection());
    q.exec(QStringLiteral("SELECT LOCKER_NO || ':' || COME_NAME || ':' || COME_TIME FROM HA010MS ORDER BY LOCKER_NO"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}
} // namespace

class TestHai010Desks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerStandIns();
    }
    void init();
    void cleanup();

    void otherDeskSavedFirst();
    void thisDeskSavedFirst();
    void bothSaveAtOnce();

private:
    std::unique_ptr<Clerk> m_clerk;
    Recorder m_cart{QStringLiteral("PR_HAI010_03")};
    std::unique_ptr<ProcedureRegistry::Override> m_override;
    TestDb& db() { return *m_clerk->db; }

    // This desk's team on the walk-in tee time IN 0700, lockers 101 and 102 taken on the board.
    TfrmHAI010* myTeam();
    void saveMine(TfrmHAI010& f, bool refused);
    void checkOneTeamEach(bool mineSaved);
};

void TestHai010Desks::init()
{
    m_clerk = std::make_unique<Clerk>();
    m_cart.calls.clear();
    m_cart.after = nullptr;
    m_override = std::make_unique<ProcedureRegistry::Override>(m_cart.wrap());
}

void TestHai010Desks::cleanup()
{
    m_override.reset();
    m_clerk.reset();
}

TfrmHAI010* TestHai010Desks::myTeam()
{
    TfrmHAI010* f = openScreen();
    chooseSlot(*f, "IC", "0700");
    ScriptScope script;
    enterVisitor(*f, *script, QStringLiteral("이쪽하나"), QStringLiteral("101"));
    f->bbtAdd->click();
    enterVisitor(*f, *script, QStringLiteral("이쪽둘"), QStringLiteral("102"));
    if (!script->verify())
        qWarning("%s", qPrintable(script->problems()));
    return f;
}

void TestHai010Desks::saveMine(TfrmHAI010& f, bool refused)
{
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true).expectYesNo(kWalkInQuestion, true);
    if (refused)
        script->expectInfo(kLost);
    f.bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// One team holds locker 101, the other wrote nothing: no walk-in, no
// visit, its other locker back as it was.
void TestHai010Desks::checkOneTeamEach(bool mineSaved)
{
    if (mineSaved) {
        QCOMPARE(visits(db()), (QStringList{"101:이쪽하나:0700", "102:이쪽둘:0700"}));
        QCOMPARE(db().count("CA020MS", "STATUS_CODE = 'WI'"), 1);
        QCOMPARE(m_clerk->lockerStat("103"), QStringLiteral("V"));
    } else {
        QCOMPARE(visits(db()), (QStringList{"101:둘째데스크1:0714", "103:둘째데스크2:0714"}));
        QCOMPARE(db().count("CA020MS", "STATUS_CODE = 'WI'"), 0);
        QCOMPARE(m_clerk->lockerStat("102"), QStringLiteral("M"));   // still this desk's mark
        QCOMPARE(m_clerk->lockerStat("103"), QStringLiteral("I"));
    }
    QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("I"));
    QCOMPARE(db().count("HA020MS", "LOCKER_NO = '101' AND MENU_GUBUN = '21'"), 1);
}

void TestHai010Desks::otherDeskSavedFirst()
{
    std::unique_ptr<TfrmHAI010> f(myTeam());
    DeskProcess other(kDesk, db(), QStringLiteral("B"));
    other.send(QStringLiteral("team"), {kDay, "IC", "0714", "101", "103"});
    const DeskProcess::Result r = other.result();
    QVERIFY2(r.saved, qPrintable(r.text));
    saveMine(*f, true);
    checkOneTeamEach(false);
    QCOMPARE(f->MemData_Lock, QStringList{"102"});
}

void TestHai010Desks::thisDeskSavedFirst()
{
    std::unique_ptr<TfrmHAI010> f(myTeam());
    saveMine(*f, false);
    DeskProcess other(kDesk, db(), QStringLiteral("B"));
    other.send(QStringLiteral("team"), {kDay, "IC", "0714", "101", "103"});
    const DeskProcess::Result r = other.result();
    QVERIFY(!r.saved);
    QVERIFY2(r.text.endsWith(kLost), qPrintable(r.text));
    checkOneTeamEach(true);
}

// The other desk starts its save while this one's is open (held inside its
// cart-fee call until the other waits for its lock): this one commits, the
// other is refused once it gets the locker's row.
void TestHai010Desks::bothSaveAtOnce()
{
    std::unique_ptr<TfrmHAI010> f(myTeam());
    DeskProcess other(kDesk, db(), QStringLiteral("B"));
    bool queued = false;
    m_cart.after = [&](QSqlDatabase&) {
        other.send(QStringLiteral("team"), {kDay, "IC", "0714", "101", "103"});
        queued = other.waitQueuedOr(QStringLiteral("written"));
    };
    saveMine(*f, false);
    m_cart.after = nullptr;
    QVERIFY2(queued, "the other desk did not wait for this one's save");
    const DeskProcess::Result r = other.result();
    QVERIFY(!r.saved);
    QVERIFY2(r.text.endsWith(kLost), qPrintable(r.text));
    checkOneTeamEach(true);
}

QTEST_MAIN(TestHai010Desks)
#include "tst_hai010_desks.moc"
