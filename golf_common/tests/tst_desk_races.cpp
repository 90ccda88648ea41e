// Two desks are two processes on one database: what happens when both draw
// the next number of a kind, or write the same visit, at the same moment.
#include "DataModule.h"
#include "DbDialect.h"
#include "ProcedureRegistry.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "support/DeskProcess.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include <QTest>

namespace {
const QString kDesk = QStringLiteral(GOLF_TEST_DESK);
const QString kDay = QStringLiteral("20260105");
constexpr int kRounds = 20;

using Result = DeskProcess::Result;

QString shown(const Result& r)
{
    return (r.saved ? QStringLiteral("saved ") : QStringLiteral("refused: ")) + r.text;
}

// The clerk's failure box of a save, with the database's reason.
bool isRefusal(const Result& r)
{
    return !r.saved && r.text.startsWith(saveFailedText(QString())) && r.text.size() > saveFailedText(QString()).size();
}

bool isKeyViolation(const Result& r)
{
    return isRefusal(r)
           && (r.text.contains(QLatin1String("UNIQUE constraint failed"))
               || r.text.contains(QLatin1String("duplicate key value violates unique constraint")));
}

// The lockers a desk's action is about, and its line's arguments.
QStringList lockersOf(const QString& action, const QString& who)
{
    if (action == QLatin1String("prepay"))
        return who.startsWith(u'A') ? QStringList{who + u'a', who + u'b'} : QStringList{who + u'a'};
    return {QStringLiteral("L") + who.mid(1)};   // both desks on one locker
}

QStringList argsOf(const QString& action, const QString& who)
{
    if (action == QLatin1String("prepay"))
        return QStringList{kDay, who} + lockersOf(action, who);
    return {kDay, lockersOf(action, who).first(), who};
}

// The day's numbers before the race: prepayment 3 (a later one on another
// day), locker L0's visit 1. The visits the prepayments are for.
void seed(TestDb& db, const QString& action, const QStringList& whos)
{
    db.insert("HA010MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "P0"}, {"LOCKER_SEQ", "1"}});
    db.insert("HA060MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "P0"}, {"LOCKER_SEQ", "1"}, {"PAY_NO", "3"}});
    db.insert("HA060MS", {{"SALE_DATE", "20260106"}, {"LOCKER_NO", "P0"}, {"LOCKER_SEQ", "1"}, {"PAY_NO", "9"}});
    db.insert("HA010MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "L0"}, {"LOCKER_SEQ", "1"}});
    if (action != QLatin1String("prepay"))
        return;
    for (const QString& who : whos)
        for (const QString& locker : lockersOf(action, who))
            db.insert("HA010MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}});
}

// What a desk's save left: all of its rows when it saved, none when it was
// refused. Empty when right, else what is wrong.
QString checkRows(TestDb& db, const QString& action, const QString& who, const Result& r)
{
    const QStringList lockers = lockersOf(action, who);
    const int expected = r.saved ? int(lockers.size()) : 0;
    const auto mismatch = [&](const QString& what, int got) {
        return QStringLiteral("%1 (%2): %3 %4, expected %5").arg(who, shown(r), what).arg(got).arg(expected);
    };
    if (action == QLatin1String("prepay")) {
        const int rows = db.count("HA060MS", "I_EMP_NO = :W", {{"W", who}});
        if (rows != expected)
            return mismatch(QStringLiteral("prepayment rows"), rows);
        const int marked = db.count("HA010MS", "U_EMP_NO = :W AND PREPAY_TIME IS NOT NULL", {{"W", who}});
        if (marked != expected)
            return mismatch(QStringLiteral("visits marked"), marked);
        // nobody else's money under this number
        if (r.saved) {
            const int sharing = db.count("HA060MS", "SALE_DATE = :D AND PAY_NO = CAST(:N AS BIGINT)", {{"D", kDay}, {"N", r.text}});
            if (sharing != expected)
                return mismatch(QStringLiteral("rows under its number"), sharing);
        }
        return QString();
    }
    const int rows = db.count("HA010MS", "I_EMP_NO = :W", {{"W", who}});
    if (rows != expected)
        return mismatch(QStringLiteral("visits"), rows);
    if (r.saved) {
        const QString seq = db.scalar("SELECT LOCKER_SEQ FROM HA010MS WHERE I_EMP_NO = :W", {{"W", who}});
        if (seq != r.text)
            return QStringLiteral("%1 (%2): its visit is %3").arg(who, shown(r), seq);
    }
    return QString();
}

// Each desk goes first in every other round.
void releaseBoth(DeskProcess& a, DeskProcess& b, int round)
{
    DeskProcess& first = round % 2 ? a : b;
    DeskProcess& second = round % 2 ? b : a;
    first.release();
    second.release();
}

void numberActions()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("next");   // the day's next number before the race
    QTest::newRow("prepayment number") << QStringLiteral("prepay") << QStringLiteral("4");
    QTest::newRow("locker sequence") << QStringLiteral("check-in") << QStringLiteral("2");
}
} // namespace

class TestDeskRaces : public QObject {
    Q_OBJECT

private slots:
    void numberDrawnWhileAnotherSaveIsOpen_data() { numberActions(); }
    void numberDrawnWhileAnotherSaveIsOpen();
    void numbersDrawnAtTheSameMoment_data() { numberActions(); }
    void numbersDrawnAtTheSameMoment();
    void sameVisitWhileAnotherSaveIsOpen();
    void sameVisitAtTheSameMoment();
    void pricingAnswersWhileAnotherSaveIsOpen();
};

// A has drawn its number and not saved yet when B starts: B's save waits at
// its start until A's is committed, then draws the next number. On a file
// BEGIN IMMEDIATE queues B; on the server the writers' lock does.
void TestDeskRaces::numberDrawnWhileAnotherSaveIsOpen()
{
    QFETCH(QString, action);
    QFETCH(QString, next);
    TestDb db;
    seed(db, action, {"A0", "B0"});
    DeskProcess a(kDesk, db, "A"), b(kDesk, db, "B");

    a.send(action, argsOf(action, "A0"), {"drawn"});
    const QString first = a.waitAt("drawn");
    b.send(action, argsOf(action, "B0"), {"drawn"});
    const bool queued = b.waitQueuedOr("begun");
    a.release();
    const Result ra = a.result();
    const QString second = b.waitAt("drawn");
    b.release();
    const Result rb = b.result();

    QVERIFY2(queued, qPrintable(QStringLiteral("B began its save while A's was open: A drew %1 (%2), B drew %3 (%4)")
                                    .arg(first, shown(ra), second, shown(rb))));
    QVERIFY2(ra.saved, qPrintable(shown(ra)));
    QVERIFY2(rb.saved, qPrintable(shown(rb)));
    QCOMPARE(ra.text, next);
    QCOMPARE(rb.text, QString::number(next.toInt() + 1));
    for (const auto& [who, r] : {std::pair{QString("A0"), ra}, std::pair{QString("B0"), rb}}) {
        const QString wrong = checkRows(db, action, who, r);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

// Both desks are let go together, round after round: either both save with
// different numbers, or one saves and the other is refused in a box. Never
// one number twice, never part of a save.
void TestDeskRaces::numbersDrawnAtTheSameMoment()
{
    QFETCH(QString, action);
    QStringList whos;
    for (int round = 1; round <= kRounds; ++round)
        whos << QStringLiteral("A%1").arg(round) << QStringLiteral("B%1").arg(round);
    TestDb db;
    seed(db, action, whos);
    DeskProcess a(kDesk, db, "A"), b(kDesk, db, "B");
    int both = 0;
    for (int round = 1; round <= kRounds; ++round) {
        const QString whoA = QStringLiteral("A%1").arg(round), whoB = QStringLiteral("B%1").arg(round);
        a.send(action, argsOf(action, whoA), {"start"});
        b.send(action, argsOf(action, whoB), {"start"});
        a.waitAt("start");
        b.waitAt("start");
        releaseBoth(a, b, round);
        const Result ra = a.result(), rb = b.result();
        const QString outcome = QStringLiteral("round %1: A %2, B %3").arg(round).arg(shown(ra), shown(rb));
        QVERIFY2(ra.saved || rb.saved, qPrintable(outcome));
        QVERIFY2(ra.saved || isRefusal(ra), qPrintable(outcome));
        QVERIFY2(rb.saved || isRefusal(rb), qPrintable(outcome));
        QVERIFY2(!(ra.saved && rb.saved) || ra.text != rb.text, qPrintable(outcome));
        for (const auto& [who, r] : {std::pair{whoA, ra}, std::pair{whoB, rb}}) {
            const QString wrong = checkRows(db, action, who, r);
            QVERIFY2(wrong.isEmpty(), qPrintable(outcome + QStringLiteral("; ") + wrong));
        }
        both += ra.saved && rb.saved;
    }
    qInfo("both desks saved in %d of %d rounds", both, kRounds);
}

// A has written visit 301/1 and not committed when B writes the same visit:
// B waits (on a file at its start, on the server at its start or at the key)
// and is refused on the key once A's save is in; one visit, A's.
void TestDeskRaces::sameVisitWhileAnotherSaveIsOpen()
{
    TestDb db;
    DeskProcess a(kDesk, db, "A"), b(kDesk, db, "B");
    a.send("visit", {kDay, "301", "1", "A"}, {"written"});
    a.waitAt("written");
    b.send("visit", {kDay, "301", "1", "B"});
    const bool queued = b.waitQueuedOr("written");
    a.release();
    const Result ra = a.result(), rb = b.result();

    QVERIFY2(queued, qPrintable("B wrote the visit A's open save holds: " + shown(rb)));
    QVERIFY2(ra.saved, qPrintable(shown(ra)));
    QVERIFY2(isKeyViolation(rb), qPrintable(shown(rb)));
    QCOMPARE(db.count("HA010MS", "SALE_DATE = :D AND LOCKER_NO = '301'", {{"D", kDay}}), 1);
    QCOMPARE(db.scalar("SELECT I_EMP_NO FROM HA010MS WHERE LOCKER_NO = '301'"), QString("A"));
}

// Both desks write the same visit at once, round after round: exactly one
// saves, the other is refused on the key, and the visit is the winner's.
void TestDeskRaces::sameVisitAtTheSameMoment()
{
    TestDb db;
    DeskProcess a(kDesk, db, "A"), b(kDesk, db, "B");
    int aWon = 0;
    for (int round = 1; round <= kRounds; ++round) {
        const QString locker = QStringLiteral("K%1").arg(round);
        a.send("visit", {kDay, locker, "1", "A"}, {"start"});
        b.send("visit", {kDay, locker, "1", "B"}, {"start"});
        a.waitAt("start");
        b.waitAt("start");
        releaseBoth(a, b, round);
        const Result ra = a.result(), rb = b.result();
        const QString outcome = QStringLiteral("round %1: A %2, B %3").arg(round).arg(shown(ra), shown(rb));
        QVERIFY2(ra.saved != rb.saved, qPrintable(outcome));
        QVERIFY2(isKeyViolation(ra.saved ? rb : ra), qPrintable(outcome));
        QCOMPARE(db.count("HA010MS", "SALE_DATE = :D AND LOCKER_NO = :L", {{"D", kDay}, {"L", locker}}), 1);
        QCOMPARE(db.scalar("SELECT I_EMP_NO FROM HA010MS WHERE LOCKER_NO = :L", {{"L", locker}}),
                 QString(ra.saved ? "A" : "B"));
        aWon += ra.saved;
    }
    qInfo("A won %d of %d rounds", aWon, kRounds);
}

// Pricing writes nothing: it answers while another desk's save holds the
// writers' lock, where a writer would wait for it and give up.
void TestDeskRaces::pricingAnswersWhileAnotherSaveIsOpen()
{
    TestDb db;
    standins::registerProcedures({QStringLiteral("PR_HZI010_01")});
    QVERIFY(ProcedureRegistry::find(QStringLiteral("PR_HZI010_01"))->readOnly);
    DeskProcess a(kDesk, db, "A");
    a.send("visit", {kDay, "301", "1", "A"}, {"written"});
    a.waitAt("written");

    const int savedWait = DbDialect::busyTimeoutMs;
    DbDialect::busyTimeoutMs = 300;   // a desk that queued would give up at once
    auto desk = db.openAnotherDesk();
    DbDialect::busyTimeoutMs = savedWait;
    StoredProc price(desk.get());
    price.setProcName(QStringLiteral("PR_HZI010_01"));
    price.setParam(QStringLiteral("ASALE_DATE"), kDay);
    price.setParam(QStringLiteral("AMEMBER_NO"), QStringLiteral("M0001"));
    try {
        price.exec();
    } catch (const DbError& e) {
        a.release();
        QFAIL(qPrintable(QStringLiteral("pricing waited for the other desk: ") + e.text()));
    }
    QCOMPARE(price.out(QStringLiteral("AMSG")), QStringLiteral("회원정보가 없습니다"));   // it read the members
    QVERIFY(!desk->inTransaction());

    a.release();
    const Result ra = a.result();
    QVERIFY2(ra.saved, qPrintable(shown(ra)));
}

QTEST_MAIN(TestDeskRaces)
#include "tst_desk_races.moc"
