// The check-in save: a walk-in team saved once, the same save failing at
// each of its calls (nothing written, the screen as before, one clean
// retry), a locker lost to another desk, the refusals shown after the
// rollback, and the lockers of stored visits moved or deleted.
#include "DataModule.h"
#include "support/Hai010Fixture.h"
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>

using namespace hai010;

namespace {

// What the screen holds of the team: the slot, the rows, the change log and the marks.
QString screenState(TfrmHAI010& f)
{
    QStringList out;
    const TRsvInfo& r = f.RsvInfo;
    out << QStringList{r.SaleDate, r.CourseCode, r.ComeTime, r.RsvNo, r.VipYn, r.RsvGubun}.join(u'|');
    const MemGridModel* rows = f.rgrGrid->memModel();
    for (int i = 0; i < rows->rowCount(); ++i)
        out << QString::number(rows->rowState(i)) + u':' + rows->rowCells(i).join(u'|');
    for (int i = 0; i < f.ChangeLog->rowCount(); ++i)
        out << QStringLiteral("log:") + f.ChangeLog->rowCells(i).join(u'|');
    out << QStringLiteral("marks:") + f.MemData_Lock.join(u',');
    return out.join(u'\n');
}

// What the database holds of the day's check-in writes.
QString dbState(TestDb& db)
{
    QStringList out;
    QSqlQuery q(db.dm().connection());
    const char* sqls[] = {
        "SELECT RSV_NO || '/' || STATUS_CODE FROM CA020MS ORDER BY RSV_NO",
        "SELECT LOCKER_NO || '/' || CAST(LOCKER_SEQ AS TEXT) || '/' || COALESCE(RSV_NO, '') || '/' || CAST(COME_SEQ AS TEXT)"
        " FROM HA010MS ORDER BY LOCKER_NO, LOCKER_SEQ",
        "SELECT LOCKER_NO || '/' || MENU_GUBUN || '/' || CAST(SALE_AMT AS TEXT) FROM HA020MS ORDER BY LOCKER_NO, MENU_GUBUN",
        "SELECT LOCKER_NO || '/' || LOCKER_STAT FROM HA200MS ORDER BY LOCKER_NO",
    };
    for (const char* sql : sqls) {
        if (!q.exec(QString::fromLatin1(sql)))
            return q.lastError().text();
        while (q.next())
            out << q.value(0).toString();
        out << QStringLiteral("--");
    }
    return out.join(u'\n');
}

// Each stored visit with the visit it pays to: "102/1>101/1".
QStringList payers(TestDb& db)
{
    QStringList out;
    QSqlQuery q(db.dm().connection());
    if (!q.exec(QStringLiteral("SELECT LOCKER_NO || '/' || CAST(LOCKER_SEQ AS TEXT) || '>' || JIBUL_LOCKER_NO || '/'"
                               " || CAST(JIBUL_LOCKER_SEQ AS TEXT) FROM HA010MS ORDER BY LOCKER_NO, LOCKER_SEQ")))
        return {q.lastError().text()};
    while (q.next())
        out << q.value(0).toString();
    return out;
}

const QString kCartSum = QStringLiteral(
    "SELECT CAST(SUM(SALE_AMT) AS TEXT) FROM HA020MS WHERE MENU_GUBUN = '22' AND COME_COURSE = 'IC' AND COME_TIME = '0700'");

QStringList texts(const ScriptedInteraction& s, const QString& kind)
{
    return s.texts(kind);
}

} // namespace

class TestHai010Save : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerStandIns();
    }
    void init();
    void cleanup();

    void walkInTeamOfFourSavedOnce();
    void declinedWalkInWritesNothing();
    void failedSaveChangesNothingAndRetriesOnce_data();
    void failedSaveChangesNothingAndRetriesOnce();
    void lostLockerRefusesNamingIt();
    void cartFeeRefusalShownAfterTheRollback();
    void duplicateLockersStopTheSave();
    void storedTeamKeepsItsCartFee_data();
    void storedTeamKeepsItsCartFee();
    void payersFollowAMovedLocker();
    void payLockerOfAVisitMovedAwayIsRefused();
    void deletedPayerLeavesItsPayersPayingForThemselves();
    void deletingTheOnlyRowEmptiesTheFields();
    void deletedVisitFreesItsLockerInTheSave_data();
    void deletedVisitFreesItsLockerInTheSave();
    void movedVisitFreesItsOldLockerInTheSave_data();
    void movedVisitFreesItsOldLockerInTheSave();

private:
    std::unique_ptr<Clerk> m_clerk;
    Recorder m_walkIn{QStringLiteral("PR_CAI020_01")};
    Recorder m_visit{QStringLiteral("PR_HAI010_01")};
    Recorder m_cart{QStringLiteral("PR_HAI010_03")};
    std::vector<std::unique_ptr<ProcedureRegistry::Override>> m_overrides;
    TestDb& db() { return *m_clerk->db; }

    // Four visitors typed into the walk-in slot IN 0700, lockers 101 to 104.
    TfrmHAI010* teamOfFour(int visitors = 4);
    // Two of them saved, the screen on their stored rows.
    TfrmHAI010* savedTeamOfTwo();
    // The same, the first (101/1) paying for the second (102/1).
    TfrmHAI010* savedPayingTeam();
};

void TestHai010Save::init()
{
    m_clerk = std::make_unique<Clerk>();
    for (Recorder* r : {&m_walkIn, &m_visit, &m_cart}) {
        r->calls.clear();
        r->failAt = 0;
        r->refusal.clear();
        r->after = nullptr;
        m_overrides.push_back(std::make_unique<ProcedureRegistry::Override>(r->wrap()));
    }
}

void TestHai010Save::cleanup()
{
    m_overrides.clear();
    m_clerk.reset();
}

TfrmHAI010* TestHai010Save::teamOfFour(int visitors)
{
    TfrmHAI010* f = openScreen();
    chooseSlot(*f, "IC", "0700");
    if (QTest::currentTestFailed())
        return f;
    ScriptScope script;
    const QStringList names = {"손님하나", "손님둘", "손님셋", "손님넷"};
    for (int i = 0; i < visitors; ++i) {
        if (i > 0)
            f->bbtAdd->click();
        enterVisitor(*f, *script, names[i], QString::number(101 + i));
    }
    if (!script->verify())
        qWarning("%s", qPrintable(script->problems()));
    return f;
}

TfrmHAI010* TestHai010Save::savedTeamOfTwo()
{
    TfrmHAI010* f = teamOfFour(2);
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true).expectYesNo(kWalkInQuestion, true);
    f->bbtSave->click();
    if (!script->verify())
        qWarning("%s", qPrintable(script->problems()));
    m_walkIn.calls.clear();
    m_visit.calls.clear();
    m_cart.calls.clear();
    return f;
}

TfrmHAI010* TestHai010Save::savedPayingTeam()
{
    TfrmHAI010* f = savedTeamOfTwo();
    f->rgrGrid->setCurrentRow(1);
    typeInto(f->edtJibulLockerNo, QStringLiteral("101"));
    tabOut();
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true);
    f->bbtSave->click();
    if (!script->verify())
        qWarning("%s", qPrintable(script->problems()));
    if (payers(db()) != QStringList{"101/1>101/1", "102/1>101/1"})
        qWarning("%s", qPrintable(payers(db()).join(u' ')));
    m_visit.calls.clear();
    m_cart.calls.clear();
    return f;
}

void TestHai010Save::walkInTeamOfFourSavedOnce()
{
    std::unique_ptr<TfrmHAI010> f(teamOfFour());
    const MemGridModel* rows = f->rgrGrid->memModel();
    QCOMPARE(rows->rowCount(), 4);
    QCOMPARE(f->MemData_Lock, (QStringList{"101", "102", "103", "104"}));
    for (const char* l : {"101", "102", "103", "104"})
        QCOMPARE(m_clerk->lockerStat(l), QStringLiteral("M"));
    QCOMPARE(rows->cell(3, TfrmHAI010::colJibulLockerNo), QStringLiteral("104"));
    QCOMPARE(rows->cell(3, TfrmHAI010::colJibulLockerSeq), QStringLiteral("1"));
    QCOMPARE(rows->cell(3, TfrmHAI010::colChargeGubun), QStringLiteral("10"));

    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true).expectYesNo(kWalkInQuestion, true);
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // asked before the transaction, not under the save's hourglass
    QVERIFY(!script->transcript()[0].underWaitCursor);

    // one walk-in, four new visits numbered 1 to 4, one cart fee
    QCOMPARE(m_walkIn.calls.size(), 1);
    QCOMPARE(m_walkIn.calls[0].value("APERSON_CNT"), QStringLiteral("4"));
    QCOMPARE(m_walkIn.calls[0].value("AGUEST_NAME"), QStringLiteral("손님하나"));
    QCOMPARE(m_walkIn.calls[0].value("AREMARKS"), QStringLiteral("W/I 내장"));
    QStringList visits;
    for (const auto& c : std::as_const(m_visit.calls))
        visits << c.value("AEDITSTATUS") + u':' + c.value("ACOME_SEQ") + u':' + c.value("ALOCKER_NO") + u':'
                      + c.value("AOLD_LOCKER_NO");
    QCOMPARE(visits, (QStringList{"2:1:101:", "2:2:102:", "2:3:103:", "2:4:104:"}));
    QCOMPARE(m_cart.calls.size(), 1);
    QCOMPARE(m_cart.calls[0].value("ACART_CNT"), QStringLiteral("1"));
    QCOMPARE(m_cart.calls[0].value("ACART_DC"), QStringLiteral("0"));
    QCOMPARE(m_cart.calls[0].value("AU_IP"), QStringLiteral("10.1.2.4"));

    const QString walkIn = db().scalar("SELECT RSV_NO FROM CA020MS WHERE STATUS_CODE = 'WI'");
    QVERIFY(!walkIn.isEmpty());
    QCOMPARE(db().count("CA020MS", "STATUS_CODE = 'WI'"), 1);
    QCOMPARE(db().count("HA010MS", "RSV_NO = :R AND COME_COURSE = 'IC' AND COME_TIME = '0700'", {{"R", walkIn}}), 4);
    QCOMPARE(db().scalar("SELECT CAST(SUM(SALE_AMT) AS TEXT) FROM HA020MS WHERE MENU_GUBUN = '22'"), QStringLiteral("100000"));
    for (const char* l : {"101", "102", "103", "104"})
        QCOMPARE(m_clerk->lockerStat(l), QStringLiteral("I"));
    QVERIFY(f->MemData_Lock.isEmpty());
    QCOMPARE(f->RsvInfo.RsvNo, walkIn);
    QCOMPARE(f->RsvInfo.RsvGubun, QStringLiteral("10"));

    // reloaded after the commit: stored rows, their charges, the walk-in on the tee sheet
    QCOMPARE(rows->rowCount(), 4);
    QVERIFY(!f->IsNewRow(0));
    QCOMPARE(f->rgrCharge->memModel()->rowCount(), 4);
    QCOMPARE(f->rgrCharge->memModel()->cell(0, 5), QStringLiteral("25000"));
    const int tee = teeRow(*f, "IC", "0700");
    QCOMPARE(f->rgrInCourse->memModel()->cell(tee, TfrmHAI010::teeRsvNo), walkIn);
    QCOMPARE(f->rgrInCourse->memModel()->cell(tee, TfrmHAI010::teeVisited), QStringLiteral("Y"));
    QCOMPARE(f->rgrInCourse->currentRow(), tee);
    QCOMPARE(f->statusMsg(), QStringLiteral("자료를 저장했습니다."));

    // the slot has its reservation now: the next save asks no walk-in question,
    // and with nothing changed it sends no cart fee
    ScriptScope again;
    again->expectYesNo(kSaveQuestion, true);
    m_visit.calls.clear();
    m_cart.calls.clear();
    f->bbtSave->click();
    QVERIFY2(again->verify(), qPrintable(again->problems()));
    QCOMPARE(m_walkIn.calls.size(), 1);
    QVERIFY(m_visit.calls.isEmpty());
    QVERIFY(m_cart.calls.isEmpty());
    QCOMPARE(db().count("HA010MS"), 4);
}

// No to the walk-in question: nothing written, no saved text, the rows and
// the marks as entered.
void TestHai010Save::declinedWalkInWritesNothing()
{
    std::unique_ptr<TfrmHAI010> f(teamOfFour());
    const QString before = screenState(*f);
    const QString dbBefore = dbState(db());
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true).expectYesNo(kWalkInQuestion, false);
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(m_walkIn.calls.isEmpty() && m_visit.calls.isEmpty() && m_cart.calls.isEmpty());
    QCOMPARE(screenState(*f), before);
    QCOMPARE(dbState(db()), dbBefore);
    QVERIFY(f->statusMsg().isEmpty());
    QVERIFY(!frmZZD000()->inTransaction());
}

void TestHai010Save::failedSaveChangesNothingAndRetriesOnce_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("error");
    QTest::newRow("the locker marks") << "locker" << "락카 상태를 바꾸지 못했습니다";
    QTest::newRow("the walk-in") << "walk-in" << "연결이 끊어졌습니다";
    QTest::newRow("the third visit") << "visit" << "연결이 끊어졌습니다";
    QTest::newRow("the cart fee") << "cart" << "연결이 끊어졌습니다";
    QTest::newRow("the commit") << "commit" << "";
}

// Whichever call fails: one box after the rollback, the database and the
// screen exactly as before (no walk-in number kept, the lockers still this
// desk's marks); once the fault is gone one retry asks the walk-in question
// again and writes one reservation and four visits.
void TestHai010Save::failedSaveChangesNothingAndRetriesOnce()
{
    QFETCH(QString, fault);
    QFETCH(QString, error);
    std::unique_ptr<TfrmHAI010> f(teamOfFour());
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 4);
    const QString before = screenState(*f);
    const QString dbBefore = dbState(db());

    if (fault == QLatin1String("locker")) {
        // the third locker's change raises
        if (TestDb::isPg()) {
            db().exec("CREATE FUNCTION HAI010_FAULT() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                      " IF NEW.LOCKER_NO = '103' AND NEW.LOCKER_STAT = 'I' THEN"
                      " RAISE EXCEPTION '락카 상태를 바꾸지 못했습니다'; END IF; RETURN NEW; END $$");
            db().exec("CREATE TRIGGER HAI010_FAULT BEFORE UPDATE ON HA200MS FOR EACH ROW EXECUTE FUNCTION HAI010_FAULT()");
        } else {
            db().exec("CREATE TRIGGER HAI010_FAULT BEFORE UPDATE ON HA200MS"
                      " WHEN NEW.LOCKER_NO = '103' AND NEW.LOCKER_STAT = 'I'"
                      " BEGIN SELECT RAISE(ABORT, '락카 상태를 바꾸지 못했습니다'); END");
        }
    } else if (fault == QLatin1String("walk-in")) {
        m_walkIn.failAt = 1;
    } else if (fault == QLatin1String("visit")) {
        m_visit.failAt = 3;
    } else if (fault == QLatin1String("cart")) {
        m_cart.failAt = 1;
    } else {
        // a row only the commit checks, written beside the cart fee
        db().exec("CREATE TABLE HAI010_PARENT (ID TEXT PRIMARY KEY)");
        db().exec("CREATE TABLE HAI010_CHILD (PARENT_ID TEXT REFERENCES HAI010_PARENT (ID) DEFERRABLE INITIALLY DEFERRED)");
        m_cart.after = [](QSqlDatabase& conn) {
            QSqlQuery q(conn);
            if (!q.exec(QStringLiteral("INSERT INTO HAI010_CHILD (PARENT_ID) VALUES ('nobody')")))
                throw DbError(q.lastError().text());
        };
    }

    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true).expectYesNo(kWalkInQuestion, true).allow(QStringLiteral("error"));
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QStringList errors = texts(*script, QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r")), qPrintable(errors[0]));
    if (!error.isEmpty())
        QVERIFY2(errors[0].contains(error), qPrintable(errors[0]));
    QVERIFY(!script->transcript().last().underWaitCursor);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QVERIFY(!frmZZD000()->inTransaction());
    QCOMPARE(dbState(db()), dbBefore);
    QCOMPARE(screenState(*f), before);

    // the fault gone, one retry
    if (fault == QLatin1String("locker")) {
        db().exec("DROP TRIGGER HAI010_FAULT" + QString(TestDb::isPg() ? " ON HA200MS" : ""));
    }
    m_cart.after = nullptr;
    m_walkIn.failAt = m_visit.failAt = m_cart.failAt = 0;
    m_walkIn.calls.clear();
    m_visit.calls.clear();
    ScriptScope retry;
    retry->expectYesNo(kSaveQuestion, true).expectYesNo(kWalkInQuestion, true);
    f->bbtSave->click();
    QVERIFY2(retry->verify(), qPrintable(retry->problems()));
    QCOMPARE(m_walkIn.calls.size(), 1);
    QCOMPARE(m_visit.calls.size(), 4);
    QCOMPARE(db().count("CA020MS", "STATUS_CODE = 'WI'"), 1);
    QCOMPARE(db().count("HA010MS"), 4);
    QCOMPARE(db().count("HA010MS", "RSV_NO = :R", {{"R", f->RsvInfo.RsvNo}}), 4);
    for (const char* l : {"101", "102", "103", "104"})
        QCOMPARE(m_clerk->lockerStat(l), QStringLiteral("I"));
    QVERIFY(f->MemData_Lock.isEmpty());
}

// Another desk took the third locker between the board and the save (the
// clerk there freed it on the board and took it again): the save is refused
// naming the locker once it is rolled back; the other marks stay this desk's.
void TestHai010Save::lostLockerRefusesNamingIt()
{
    std::unique_ptr<TfrmHAI010> f(teamOfFour());
    m_clerk->setLockerStat("103", "I");   // saved by the other desk
    const QString dbBefore = dbState(db());
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true)
        .expectYesNo(kWalkInQuestion, true)
        .expectInfo(QStringLiteral("락카번호 103\r\r등록중(락) 상태가 아닙니다(I). 다른 락카를 선택해주세요."));
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!script->transcript().last().underWaitCursor);
    QVERIFY(m_walkIn.calls.isEmpty() && m_visit.calls.isEmpty());
    QCOMPARE(dbState(db()), dbBefore);
    QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("M"));
    QCOMPARE(m_clerk->lockerStat("102"), QStringLiteral("M"));
    QVERIFY(f->RsvInfo.RsvNo.isEmpty());
    // the lost locker is not this desk's to give back any more
    QCOMPARE(f->MemData_Lock, (QStringList{"101", "102", "104"}));

    // saving again without another locker is refused the same way
    ScriptScope again;
    again->expectYesNo(kSaveQuestion, true)
        .expectYesNo(kWalkInQuestion, true)
        .expectInfo(QStringLiteral("락카번호 103\r\r등록중(락) 상태가 아닙니다(I). 다른 락카를 선택해주세요."));
    f->bbtSave->click();
    QVERIFY2(again->verify(), qPrintable(again->problems()));
    QCOMPARE(dbState(db()), dbBefore);
}

// The cart fee's refusal: its text in an information box once everything is
// rolled back, and no failure box.
void TestHai010Save::cartFeeRefusalShownAfterTheRollback()
{
    std::unique_ptr<TfrmHAI010> f(teamOfFour());
    m_cart.refusal = QStringLiteral("이미 정산된 카트비보다 적게 변경할 수 없습니다");
    const QString dbBefore = dbState(db());
    const QString before = screenState(*f);
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true)
        .expectYesNo(kWalkInQuestion, true)
        .expectInfo(QStringLiteral("이미 정산된 카트비보다 적게 변경할 수 없습니다"));
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(m_cart.calls.size(), 1);
    QVERIFY(!frmZZD000()->inTransaction());
    QCOMPARE(dbState(db()), dbBefore);
    QCOMPARE(screenState(*f), before);
}

void TestHai010Save::deletedVisitFreesItsLockerInTheSave_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("saved") << false;
    QTest::newRow("the save fails") << true;
}

// A stored visit deleted on the screen keeps its locker in use until the
// save that deletes the visit frees it, inside the same transaction.
void TestHai010Save::deletedVisitFreesItsLockerInTheSave()
{
    QFETCH(bool, fails);
    std::unique_ptr<TfrmHAI010> f(savedTeamOfTwo());
    QCOMPARE(db().count("HA010MS"), 2);
    // outlet lines of the golf outlets count into the first visitor's entrance amount
    // (a voided line counts nowhere)
    const char* lines[][4] = {
        {"1901", "1", "5000", "Y"}, {"7901", "2", "3000", "Y"}, {"2002", "3", "7000", "Y"}, {"1901", "4", "9000", "N"}};
    for (const auto& l : lines)
        db().insert("HA030MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", l[0]}, {"POS_NO", "01"}, {"BILL_NO", "B1"},
                                {"SEQ_NO", l[1]}, {"SALE_YN", l[3]}, {"SALE_AMT", l[2]}, {"DECI_LOCKER_NO", "101"},
                                {"DECI_LOCKER_SEQ", "1"}});
    chooseSlot(*f, "IC", "0714");
    chooseSlot(*f, "IC", "0700");
    const MemGridModel* charges = f->rgrCharge->memModel();
    const qint64 green = charges->cell(0, 1).toLongLong();
    QVERIFY(green > 0);
    QCOMPARE(charges->rowCells(0).mid(2, 3),
             (QStringList{"5000", "3000", QString::number(green + 8000)}));
    QCOMPARE(f->rgrCharge->footerText(4), rgFormatInt64(green + 8000 + charges->cell(1, 4).toLongLong()));
    f->rgrGrid->setCurrentRow(0);
    ScriptScope script;
    script->expectInfo(QStringLiteral("업장후불내역이 존재합니다. 확인하시기 바랍니다."));
    script->expectYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?"), true);
    f->bbtDelete->click();
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 1);
    QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("I"));   // not before the save
    m_cart.failAt = fails ? 1 : 0;
    script->expectYesNo(kSaveQuestion, true);
    if (fails)
        script->allow(QStringLiteral("error"));
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QStringList sent;
    for (const auto& c : std::as_const(m_visit.calls))
        sent << c.value("AEDITSTATUS") + u':' + c.value("AOLD_LOCKER_NO") + u':' + c.value("ACOME_SEQ");
    // the deleted visit, then the one below it numbered 1
    QCOMPARE(sent, (QStringList{"3:101:1", "1:102:1"}));
    if (fails) {
        QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("I"));
        QCOMPARE(db().count("HA010MS"), 2);
        QCOMPARE(f->rgrGrid->memModel()->rowCount(), 1);
        return;
    }
    QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("V"));
    QCOMPARE(m_clerk->lockerStat("102"), QStringLiteral("I"));
    QCOMPARE(db().count("HA010MS"), 1);
    QCOMPARE(db().scalar("SELECT CAST(COME_SEQ AS TEXT) FROM HA010MS WHERE LOCKER_NO = '102'"), QStringLiteral("1"));
}

void TestHai010Save::movedVisitFreesItsOldLockerInTheSave_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("saved") << false;
    QTest::newRow("the save fails") << true;
}

// A stored visit moved to another locker: the board leaves the old locker
// in use, the save moves the visit once (however often its row was
// changed) and frees the old locker inside its transaction.
void TestHai010Save::movedVisitFreesItsOldLockerInTheSave()
{
    QFETCH(bool, fails);
    std::unique_ptr<TfrmHAI010> f(savedTeamOfTwo());
    f->rgrGrid->setCurrentRow(0);
    ScriptScope script;
    onBoardTake(*script, QStringLiteral("105"));
    f->sbtLockerNo->click();
    QCOMPARE(f->edtLockerNo->text(), QStringLiteral("105"));
    QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("I"));
    QCOMPARE(m_clerk->lockerStat("105"), QStringLiteral("M"));
    QCOMPARE(f->MemData_Lock, QStringList{"105"});
    // changed, left, changed again: logged twice
    f->rgrGrid->setCurrentRow(1);
    f->rgrGrid->setCurrentRow(0);
    typeInto(f->edtComeName, QStringLiteral("손님하나다"));
    f->rgrGrid->setCurrentRow(1);
    QCOMPARE(f->ChangeLog->rowCount(), 2);

    m_visit.failAt = fails ? 1 : 0;
    script->expectYesNo(kSaveQuestion, true);
    if (fails)
        script->allow(QStringLiteral("error"));
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QStringList sent;
    for (const auto& c : std::as_const(m_visit.calls))
        sent << c.value("AEDITSTATUS") + u':' + c.value("ALOCKER_NO") + u'/' + c.value("AOLD_LOCKER_NO") + u':'
                    + c.value("ACOME_NAME");
    QCOMPARE(sent, QStringList{"1:105/101:손님하나다"});
    if (fails) {
        QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("I"));
        QCOMPARE(m_clerk->lockerStat("105"), QStringLiteral("M"));
        QCOMPARE(f->MemData_Lock, QStringList{"105"});
        QCOMPARE(f->ChangeLog->rowCount(), 2);
        QCOMPARE(db().count("HA010MS", "LOCKER_NO = '101'"), 1);
        return;
    }
    QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("V"));
    QCOMPARE(m_clerk->lockerStat("105"), QStringLiteral("I"));
    QVERIFY(f->MemData_Lock.isEmpty());
    QCOMPARE(db().count("HA010MS", "LOCKER_NO = '105' AND COME_NAME = '손님하나다'"), 1);
    QCOMPARE(db().count("HA010MS", "LOCKER_NO = '101'"), 0);
}

// Two rows on one locker are refused before anything is written, new rows too.
void TestHai010Save::duplicateLockersStopTheSave()
{
    std::unique_ptr<TfrmHAI010> f(teamOfFour(2));
    MemGridModel* rows = f->rgrGrid->memModel();
    rows->setCell(0, TfrmHAI010::colLockerNo, QStringLiteral("102"));
    const QString dbBefore = dbState(db());
    ScriptScope script;
    script->expectInfo(QStringLiteral("입력하신 정보중 중복락카번호가 발견되었습니다"));
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(dbState(db()), dbBefore);
    QVERIFY(m_walkIn.calls.isEmpty() && m_visit.calls.isEmpty());
}

void TestHai010Save::storedTeamKeepsItsCartFee_data()
{
    QTest::addColumn<bool>("otherTeamFirst");
    QTest::newRow("a new screen") << false;
    QTest::newRow("after another team's save") << true;
}

// A team saved with 2 carts and 10 %: chosen again, its panel shows its own
// terms, whatever the panel held before; a name corrected and saved sends no
// cart fee and its lines stay; a count the clerk changes is sent with the
// team's discount.
void TestHai010Save::storedTeamKeepsItsCartFee()
{
    QFETCH(bool, otherTeamFirst);
    {
        std::unique_ptr<TfrmHAI010> first(teamOfFour(2));
        first->wnePostCart->setValue(2);
        first->wneCartDC->setValue(10);
        ScriptScope script;
        script->expectYesNo(kSaveQuestion, true).expectYesNo(kWalkInQuestion, true);
        first->bbtSave->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(db().scalar(kCartSum), QStringLiteral("180000"));
    m_cart.calls.clear();

    std::unique_ptr<TfrmHAI010> f(openScreen());
    ScriptScope script;
    if (otherTeamFirst) {
        chooseSlot(*f, "IC", "0714");
        enterVisitor(*f, *script, QStringLiteral("홍길동"), QStringLiteral("105"));
        script->expectYesNo(kSaveQuestion, true);
        f->bbtSave->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(m_cart.calls.size(), 1);   // a new team
        m_cart.calls.clear();
        // what that team's save left in the panel
        QCOMPARE(f->wnePostCart->value(), qint64(1));
        QCOMPARE(f->wneCartDC->value(), qint64(0));
    }
    chooseSlot(*f, "IC", "0700");
    QCOMPARE(f->wnePostCady->value(), qint64(1));
    QCOMPARE(f->wnePostCart->value(), qint64(2));
    QCOMPARE(f->wneCartDC->value(), qint64(10));

    f->rgrGrid->setCurrentRow(0);
    typeInto(f->edtComeName, QStringLiteral("손님하나다"));
    script->expectYesNo(kSaveQuestion, true);
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f->statusMsg(), QStringLiteral("자료를 저장했습니다."));
    QCOMPARE(db().count("HA010MS", "COME_NAME = '손님하나다'"), 1);
    QVERIFY(m_cart.calls.isEmpty());
    QCOMPARE(db().scalar(kCartSum), QStringLiteral("180000"));
    QCOMPARE(f->wnePostCart->value(), qint64(2));
    QCOMPARE(f->wneCartDC->value(), qint64(10));

    f->wnePostCart->setValue(3);
    script->expectYesNo(kSaveQuestion, true);
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(m_cart.calls.size(), 1);
    QCOMPARE(m_cart.calls[0].value("ACART_CNT"), QStringLiteral("3"));
    QCOMPARE(m_cart.calls[0].value("ACART_DC"), QStringLiteral("10"));
    QCOMPARE(db().scalar(kCartSum), QStringLiteral("270000"));
}

// A payer moved to another locker on the board: the row he pays for follows
// him on the screen, and a later edit of that row stores the new pair.
void TestHai010Save::payersFollowAMovedLocker()
{
    std::unique_ptr<TfrmHAI010> f(savedPayingTeam());
    const MemGridModel* rows = f->rgrGrid->memModel();
    const auto payer = [rows](int r) {
        return rows->cell(r, TfrmHAI010::colJibulLockerNo) + u'/' + rows->cell(r, TfrmHAI010::colJibulLockerSeq);
    };
    f->rgrGrid->setCurrentRow(0);
    ScriptScope script;
    onBoardTake(*script, QStringLiteral("105"));
    f->sbtLockerNo->click();
    QCOMPARE(f->edtLockerNo->text(), QStringLiteral("105"));
    QCOMPARE(payer(0), QStringLiteral("105/1"));
    QCOMPARE(payer(1), QStringLiteral("105/1"));

    f->rgrGrid->setCurrentRow(1);
    QCOMPARE(f->edtJibulLockerNo->text(), QStringLiteral("105"));
    typeInto(f->edtComeName, QStringLiteral("손님둘다"));
    script->expectYesNo(kSaveQuestion, true);
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(payers(db()), (QStringList{"102/1>105/1", "105/1>105/1"}));
}

// After the move, a new visitor given the pair the payer left (still stored
// until the save) would pay to a visit the save removes: refused, nothing
// written, the screen as before.
void TestHai010Save::payLockerOfAVisitMovedAwayIsRefused()
{
    std::unique_ptr<TfrmHAI010> f(savedPayingTeam());
    f->rgrGrid->setCurrentRow(0);
    ScriptScope script;
    onBoardTake(*script, QStringLiteral("105"));
    f->sbtLockerNo->click();
    f->bbtAdd->click();
    enterVisitor(*f, *script, QStringLiteral("손님셋"), QStringLiteral("106"));
    typeInto(f->edtJibulLockerNo, QStringLiteral("101"));
    tabOut();
    QCOMPARE(f->edtJibulLockerSeq->text(), QStringLiteral("1"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QString dbBefore = dbState(db());
    const QString before = screenState(*f);

    script->expectYesNo(kSaveQuestion, true).expectInfo(QStringLiteral("지불락카번호을(를) 정확히 입력하십시오."));
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!frmZZD000()->inTransaction());
    QCOMPARE(dbState(db()), dbBefore);
    QCOMPARE(screenState(*f), before);
    QCOMPARE(payers(db()), (QStringList{"101/1>101/1", "102/1>101/1"}));
}

// A payer deleted: who he paid for pays for himself again, on the screen
// before the save and in the database after it.
void TestHai010Save::deletedPayerLeavesItsPayersPayingForThemselves()
{
    std::unique_ptr<TfrmHAI010> f(savedPayingTeam());
    f->rgrGrid->setCurrentRow(0);
    ScriptScope script;
    script->expectYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?"), true);
    f->bbtDelete->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const MemGridModel* rows = f->rgrGrid->memModel();
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(rows->cell(0, TfrmHAI010::colJibulLockerNo), QStringLiteral("102"));
    QCOMPARE(rows->cell(0, TfrmHAI010::colJibulLockerSeq), QStringLiteral("1"));
    QCOMPARE(f->edtJibulLockerNo->text(), QStringLiteral("102"));

    script->expectYesNo(kSaveQuestion, true);
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(payers(db()), QStringList{"102/1>102/1"});
}

// The only visitor deleted: the fields are emptied as after a save, so the
// fee change has no visitor to open for.
void TestHai010Save::deletingTheOnlyRowEmptiesTheFields()
{
    std::unique_ptr<TfrmHAI010> f(teamOfFour(1));
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true).expectYesNo(kWalkInQuestion, true);
    f->bbtSave->click();
    QCOMPARE(db().count("HA010MS"), 1);
    QCOMPARE(f->edtComeName->text(), QStringLiteral("손님하나"));

    script->expectYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?"), true);
    f->bbtDelete->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    for (QLineEdit* e : {f->edtComeName, f->edtMemberNo, f->edtLockerNo, f->edtLockerSeq, f->edtJibulLockerNo,
                         f->edtChargeCode, f->edtRateCode, f->edtGuestType})
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName() + u'=' + e->text()));
    QVERIFY(f->wlbChargeCodeName->text().isEmpty());
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 1);
    QVERIFY(f->IsBlankRow(0));

    script->expectInfo(QStringLiteral("내장객명 등록후 처리하십시요"));   // and no dialog
    f->sbtChargeChange->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    script->expectYesNo(kSaveQuestion, true);
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(db().count("HA010MS"), 0);
}

QTEST_MAIN(TestHai010Save)
#include "tst_hai010_save.moc"
