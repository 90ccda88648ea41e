// Two desks making one day's caddie roster, the second desk a process of its
// own: whether it makes the roster after this screen found the date empty or
// while this screen's roster is still open, each caddie in service has one
// row and the screen lists each once.
#include "DataModule.h"
#include "FormSupport.h"
#include "HDI020.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/DeskProcess.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include "support/editor_faults.h"
#include <QDeadlineTimer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

namespace {

using editor_faults::deskProgram;
using editor_faults::otherDeskWaits;
using editor_faults::Params;

const QString kDate = QStringLiteral("20250305");

// The screen with a hook where its panel comes up: the date was found empty,
// the roster not made yet.
class RaceScreen : public TfrmHDI020 {
public:
    // Called each time the panel comes up and skipped while empty. The case where this desk's
    // roster is open never sets it.
    std::function<void()> onPanel;
    void ShowProgress(bool on) override
    {
        // The base goes first, so the hook runs with the panel already up and the roster procedure
        // still to be called.
        TfrmHDI020::ShowProgress(on);
        if (on && onPanel)
            onPanel();
    }
};

// One line per caddie as number, row count and lowest kind. A roster made twice would read
// 00001|2|01 where a single one reads 00001|1|01, so a double shows here even if the screen were
// to hide it.
QStringList rowsPerCaddy(TestDb& db)
{
    QStringList out;
    QSqlQuery q(db.dm().connection());
    // The date is written out in the statement and must stay equal to kDate, or the query finds no
    // rows.
    if (!q.exec(QStringLiteral("SELECT CADY_NO, COUNT(*), MIN(WORK_GUBUN) FROM HE020MS WHERE WORK_DATE = '20250305'"
                               " GROUP BY CADY_NO ORDER BY CADY_NO")))
        qFatal("%s", qPrintable(q.lastError().text()));
    while (q.next())
        out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
    return out;
}

} // namespace

class TestHdi020Desks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void oneRosterFromTwoDesks_data();
    void oneRosterFromTwoDesks();
};

void TestHdi020Desks::oneRosterFromTwoDesks_data()
{
    QTest::addColumn<bool>("whileOpen");
    QTest::newRow("after this desk found the date empty") << false;
    QTest::newRow("while this desk's roster is open") << true;
}

void TestHdi020Desks::oneRosterFromTwoDesks()
{
    QFETCH(bool, whileOpen);
    TestRuntime rt;
    gEmpNo = QStringLiteral("G1001");
    gLocalIP = QStringLiteral("10.1.2.3");
    TestDb db;
    db.insert("ZX010MS", {{"HEAD", "H0013"}, {"DETAIL", "01"}, {"DETAIL_NAME", "출근"}, {"SORT_SEQ", "1"}});
    db.insert("ZX010MS", {{"HEAD", "H0013"}, {"DETAIL", "02"}, {"DETAIL_NAME", "휴무"}, {"SORT_SEQ", "2"}});
    db.insert("ZX010MS", {{"HEAD", "H0010"}, {"DETAIL", "01"}, {"DETAIL_NAME", "선임"}, {"SORT_SEQ", "1"}});
    for (const char* no : {"00001", "00002", "00003"})
        db.insert("HE010MS", {{"CADY_NO", QString::fromLatin1(no)}, {"CADY_NAME", "캐디"}, {"CADY_GUBUN", "01"},
                              {"JAEJIK_GUBUN", "C"}});
    // Only the save procedure is registered here. PR_HDI020_01 gets its own definition below,
    // wrapped so that the other desk can be started from inside it.
    standins::registerProcedures({QStringLiteral("PR_HDI020_02")});

    // Declared after the database and therefore destroyed before it, so the other desk's handle
    // never outlives the data it was given.
    DeskProcess other(deskProgram(), db, "B");
    bool waited = false;
    int calls = 0;
    ProcedureDef proc = standins::procedure(QStringLiteral("PR_HDI020_01"));
    // The capture copies the original body before the assignment replaces it. Calling proc.body
    // from inside the lambda would not reach the original.
    proc.body = [&, body = proc.body](QSqlDatabase& d, const Params& in, Params& out) {
        ++calls;
        // This desk's rows are written before the other desk is started, so the other one runs
        // into a roster that is not committed yet, and waited records whether it was really held
        // up.
        body(d, in, out);
        if (whileOpen) {
            other.send(QStringLiteral("roster"), {kDate});
            waited = otherDeskWaits(d, other);
        }
    };
    // The override is created before the form and so outlives it. The search has to happen within
    // its lifetime to reach the wrapped body.
    ProcedureRegistry::Override create(proc);

    std::unique_ptr<RaceScreen> f(createForm<RaceScreen>());
    f->CreateWaitMs = 0;
    showActive(f.get(), kScreenSize);
    DeskProcess::Result otherResult;
    if (!whileOpen) {
        // the other desk's roster written, not committed: this desk still finds the date empty
        other.send(QStringLiteral("roster"), {kDate}, {QStringLiteral("written")});
        // The search must not start before the other desk has reported its rows as written, or the
        // two desks might not overlap.
        other.waitAt(QStringLiteral("written"));
        // Runs between finding the date empty and making the roster. The other desk is let go and
        // its result taken here, so this desk's procedure then meets a roster that is already
        // there.
        f->onPanel = [&] {
            other.release();
            otherResult = other.result();
        };
    }
    f->mdtWorkDate->setValue(kDate);
    {
        ScriptScope script;
        f->bbtSearch->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // One call in both orders: even when the other desk was first, this screen had found the date
    // empty and still calls the procedure, which has to cope with the rows present.
    QCOMPARE(calls, 1);
    if (whileOpen) {
        QVERIFY(waited);
        // Asked for only after the click has returned, because the other desk was waiting on this
        // desk's open roster.
        otherResult = other.result();
    }
    QVERIFY2(otherResult.saved, qPrintable(otherResult.text));
    QCOMPARE(otherResult.text, QStringLiteral("3"));
    QCOMPARE(rowsPerCaddy(db), (QStringList{"00001|1|01", "00002|1|01", "00003|1|01"}));
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 3);
    // Row 0 must be 00001, row 1 00002 and row 2 00003, which checks the order as well as the
    // absence of doubles.
    for (int r = 0; r < 3; ++r)
        QCOMPARE(mem->cell(r, TfrmHDI020::colCadyNo), QStringLiteral("0000%1").arg(r + 1));
    QVERIFY(!frmZZD000()->inTransaction());
}

QTEST_MAIN(TestHdi020Desks)
#include "tst_hdi020_desks.moc"
