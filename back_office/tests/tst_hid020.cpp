// The settlement-row correction: a pay-locker group by its payer's visit (a
// locker paying twice a day lists two groups), the demo's interrupted group
// cleared, paid settlements and a closed day refused with nothing deleted,
// and a save failing at a call or at the commit, then retried.
#include "DataModule.h"
#include "Demo.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HID020.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include "support/editor_faults.h"
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

using namespace editor_faults;
using S = TfrmHID020;

const QString kDate = QStringLiteral("20250304");
// The same day is set as a QDate in buildDemo() and written out in the SQL of group(); the three
// have to change together.
const QString kToday = QStringLiteral("20260506");

struct Recorder : ProcRecorder {
    Recorder() : ProcRecorder(QStringLiteral("PR_HID020_01")) {}
    // One line per recorded call, in the order of the calls, such as "20260506|076|1|3": date,
    // locker, sequence and edit status.
    QStringList sent() const
    {
        QStringList out;
        for (const Params& c : calls)
            out << QStringList{c.value("ASALE_DATE"), c.value("ALOCKER_NO"), c.value("ALOCKER_SEQ"), c.value("AEDITSTATUS")}
                       .join(u'|');
        return out;
    }
};

} // namespace

class TestHid020 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void groupOfThePayersUse_data();
    void groupOfThePayersUse();
    void interruptedGroupCleared();
    void refusedWithNothingDeleted_data();
    void refusedWithNothingDeleted();
    void failedSaveKeepsTheDeletes_data();
    void failedSaveKeepsTheDeletes();

private:
    EditorCase m_case;
    Recorder m_rec;
    // Dereferences the pointer held by the case, so it is for use after init() has started the
    // case.
    TestDb& db() { return *m_case.db; }

    void buildDemo();
    void visit(const QString& locker, const QString& seq, const QString& payer, const QString& payerSeq);
    std::unique_ptr<S> open(const QString& date);
    void search(S& f, const QString& locker, const QString& seq = QStringLiteral("1"));
    QStringList gridRows(S& f);
    void deleteAll(S& f);
    QStringList saveTexts(S& f);
    QStringList group();
};

// Runs before every data row. The demo is not built here, because groupOfThePayersUse() works on
// rows of its own; the other tests call buildDemo() themselves.
void TestHid020::init()
{
    m_case.start();
    m_case.standIn(m_rec);
}

void TestHid020::cleanup()
{
    m_case.cleanup();
}

// A failed check leaves this helper only, not the test that called it: the test is marked as
// failed but runs on. The same goes for search() and deleteAll().
void TestHid020::buildDemo()
{
    resort_db::DemoOptions options;
    options.today = QDate(2026, 5, 6);
    QSqlDatabase conn = db().dm().connection();
    QString error;
    QVERIFY2(resort_db::buildDemo(conn, options, &error), qPrintable(error));
}

// Adds one unpaid visit and its settlement row. The payer's locker is stored with the visit in
// HA010MS only; HA070MS gets just the payer's sequence, as PAY_NO. For example, visit("103", "1",
// "101", "2") is the visit named "103-1", paid for by the second use of locker 101.
void TestHid020::visit(const QString& locker, const QString& seq, const QString& payer, const QString& payerSeq)
{
    db().insert("HA010MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", seq}, {"COME_NAME", locker + "-" + seq},
                            {"JIBUL_LOCKER_NO", payer}, {"JIBUL_LOCKER_SEQ", payerSeq}, {"PAY_YN", "N"}});
    db().insert("HA070MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", seq}, {"PAY_NO", payerSeq},
                            {"COME_NAME", locker + "-" + seq}, {"SALE_TOT_AMT", "1234567"}, {"PAY_YN", "N"}});
}

std::unique_ptr<S> TestHid020::open(const QString& date)
{
    std::unique_ptr<S> f = shownForm<S>();
    f->mdtWorkDate->setValue(date);
    return f;
}

// Fills both fields and clicks the search with an empty script, so a search is expected to raise
// no dialog, even when it finds nothing.
void TestHid020::search(S& f, const QString& locker, const QString& seq)
{
    f.edtLockerNo->setText(locker);
    f.wlbLockerSeq->setText(seq);
    ScriptScope script;
    f.bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Reads the stored cell values, not the display texts, and joins them as locker/sequence, such as
// "101/2".
QStringList TestHid020::gridRows(S& f)
{
    const MemGridModel* m = f.rgrGrid->memModel();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->cell(r, S::colLockerNo) + u'/' + m->cell(r, S::colLockerSeq);
    return out;
}

// One click empties the whole grid without a question. The calls to the procedure come with the
// save, which is why a refused or failed save can leave the database as it was.
void TestHid020::deleteAll(S& f)
{
    ScriptScope script;   // no question
    f.bbtDelete->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f.rgrGrid->memModel()->rowCount(), 0);
}

// Answers the question with yes and returns the error texts, so an empty list stands for a save
// without errors.
QStringList TestHid020::saveTexts(S& f)
{
    ScriptScope script;
    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
    // Errors are allowed but not required, which lets the same helper serve the saves that work
    // and those that fail; the caller compares the texts.
    script->allow(QStringLiteral("error"));
    f.bbtSave->click();
    // QVERIFY2 returns without a value and so can't be used in a function that returns a list. A
    // script problem is therefore only logged as a warning here.
    if (!script->verify())
        qWarning("%s", qPrintable(script->problems()));
    return script->texts(QStringLiteral("error"));
}

// The demo's interrupted group (payer 171) with its visits' paid flags and receipt lines.
QStringList TestHid020::group()
{
    QStringList out;
    QSqlQuery q(db().dm().connection());
    // The left join keeps visits whose settlement row is gone and shows them with "-" as the
    // number. So "076|Y|3|0" is a paid visit on settlement 3 without receipt lines, and
    // "076|N|-|0" the same visit after clearing. The fixed order lets the lists be compared
    // directly.
    q.exec(QStringLiteral("SELECT V.LOCKER_NO, V.PAY_YN, COALESCE(CAST(S.PAY_NO AS TEXT), '-'),"
                          " (SELECT COUNT(*) FROM HA101MS R WHERE R.SALE_DATE = V.SALE_DATE AND R.LOCKER_NO_PLUS = V.LOCKER_NO)"
                          " FROM HA010MS V LEFT JOIN HA070MS S ON S.SALE_DATE = V.SALE_DATE AND S.LOCKER_NO = V.LOCKER_NO"
                          " AND S.LOCKER_SEQ = V.LOCKER_SEQ WHERE V.SALE_DATE = '20260506' AND V.JIBUL_LOCKER_NO = '171'"
                          " ORDER BY V.LOCKER_NO"));
    while (q.next())
        out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}.join(u'|');
    return out;
}

// ---- the group ------------------------------------------------------------------------

void TestHid020::groupOfThePayersUse_data()
{
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QStringList>("rows");
    // The rows come in pairs: searching for a companion and searching for the payer must list the
    // same group.
    QTest::newRow("a companion of the first use") << "102" << "1" << QStringList{"101/1", "102/1"};
    QTest::newRow("the first use itself") << "101" << "1" << QStringList{"101/1", "102/1"};
    QTest::newRow("a companion of the second use") << "103" << "1" << QStringList{"101/2", "103/1"};
    QTest::newRow("the second use itself") << "101" << "2" << QStringList{"101/2", "103/1"};
    // An empty sequence matches no use at all; it must not fall back to the first use or list
    // both.
    QTest::newRow("no sequence chosen") << "101" << "" << QStringList{};
}

// Locker 101 pays as its first and as its second use of the day.
void TestHid020::groupOfThePayersUse()
{
    QFETCH(QString, locker);
    QFETCH(QString, seq);
    QFETCH(QStringList, rows);
    // Two groups on one date with the same paying locker, told apart by the payer's sequence
    // alone: 101/1 with 102/1, and 101/2 with 103/1. A search that matched the payer's locker only
    // would list all four rows.
    visit("101", "1", "101", "1");
    visit("102", "1", "101", "1");
    visit("101", "2", "101", "2");
    visit("103", "1", "101", "2");
    const auto f = open(kDate);
    QCOMPARE(f->windowTitle(), QStringLiteral("frmHID020"));
    search(*f, locker, seq);
    QCOMPARE(gridRows(*f), rows);
    // The row without a sequence ends here, as the format checks below read the first grid row.
    if (rows.isEmpty()) {
        QCOMPARE(f->statusMsg(), QStringLiteral("조회할 내용이 없습니다."));
        return;
    }
    const MemGridModel* m = f->rgrGrid->memModel();
    QCOMPARE(m->column(S::colSaleTotAmt).displayText(m->cell(0, S::colSaleTotAmt)), QStringLiteral("1,234,567"));
    QCOMPARE(m->column(S::colSaleDate).displayText(m->cell(0, S::colSaleDate)), QStringLiteral("2025-03-04"));
}

// The demo's group interrupted after its merge: all three rows deleted and
// saved, one call each; no row left, every visit unpaid without receipt lines.
void TestHid020::interruptedGroupCleared()
{
    buildDemo();
    // Pins down the demo's starting state: the two companions are already marked as paid, the
    // payer 171 is not, and all three share settlement 3.
    QCOMPARE(group(), (QStringList{"076|Y|3|0", "171|N|3|0", "172|Y|3|0"}));
    const auto f = open(kToday);
    // Searches for a companion and not for the payer, so the whole group has to be found through
    // the visit's payer.
    search(*f, "172");
    QCOMPARE(gridRows(*f), (QStringList{"076/1", "171/1", "172/1"}));
    deleteAll(*f);
    QCOMPARE(saveTexts(*f), QStringList{});
    // Every row is sent with its own locker and sequence and with edit status 3, in the order in
    // which the grid listed them.
    QCOMPARE(m_rec.sent(), (QStringList{kToday + "|076|1|3", kToday + "|171|1|3", kToday + "|172|1|3"}));
    QCOMPARE(m_rec.calls.first().value("AU_EMP_NO"), QStringLiteral("G1001"));
    // The visits themselves remain; their settlement rows are gone and the paid flags are back to
    // N.
    QCOMPARE(group(), (QStringList{"076|N|-|0", "171|N|-|0", "172|N|-|0"}));
    QCOMPARE(f->statusMsg(), QStringLiteral("자료를 저장했습니다."));
}

void TestHid020::refusedWithNothingDeleted_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("text");
    const QString paid = QStringLiteral("입금이 완료된 내장객이 존재하여 처리할수 없습니다.");
    QTest::newRow("the paying visit of a paid team") << kToday << "047" << paid;
    QTest::newRow("only a merged-away visit of a paid team") << kToday << "106" << paid;
    QTest::newRow("a closed day") << "20260505" << "101" << QStringLiteral("선택하신 영업일자는 마감이 완료되었습니다");
}

void TestHid020::refusedWithNothingDeleted()
{
    QFETCH(QString, date);
    QFETCH(QString, locker);
    QFETCH(QString, text);
    buildDemo();
    // Both counts cover the whole tables and not just the group, so a change to any other visit's
    // row count or number of paid flags would show as well.
    const QString rowsBefore = db().scalar("SELECT COUNT(*) FROM HA070MS");
    const QString paidBefore = db().scalar("SELECT COUNT(*) FROM HA010MS WHERE PAY_YN = 'Y'");
    const auto f = open(date);
    search(*f, locker);
    // The search itself is not refused and lists just the one visit. The refusal comes with the
    // save.
    QCOMPARE(gridRows(*f), QStringList{locker + "/1"});
    deleteAll(*f);
    const QStringList errors = saveTexts(*f);
    // Exactly one error is expected, made up of the general failure text and the reason.
    QCOMPARE(errors, QStringList{kSaveFailed + text});
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM HA070MS"), rowsBefore);
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM HA010MS WHERE PAY_YN = 'Y'"), paidBefore);
    // The deletion is still pending after the refusal, so the screen must go on reporting unsaved
    // changes.
    QVERIFY(f->HasUnsavedChanges());
}

// ---- a failed save -------------------------------------------------------------------------

void TestHid020::failedSaveKeepsTheDeletes_data()
{
    // The rows come from the shared editor helpers and supply the failAt and atCommit columns
    // fetched below.
    addFailurePoints();
}

void TestHid020::failedSaveKeepsTheDeletes()
{
    QFETCH(int, failAt);
    QFETCH(bool, atCommit);
    buildDemo();
    if (atCommit) {
        // Put in place before the save that has to trip over it. An empty text means that the
        // check could be added.
        const QString refused = addCommitCheck(db());
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    }
    const QStringList before = group();
    const auto f = open(kToday);
    search(*f, "171");
    deleteAll(*f);
    const int changes = f->ChangeGrid.rowCount();
    QCOMPARE(changes, 3);

    m_rec.failAt = failAt;
    if (atCommit)
        m_rec.after = orphanAtCommit();
    const QStringList errors = saveTexts(*f);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(kSaveFailed), qPrintable(errors[0]));
    // The recorder's own failure text is only expected when a call fails; an error at the commit
    // has another text, so just the opening is checked for it.
    if (!atCommit)
        QVERIFY2(errors[0].endsWith(kFailText), qPrintable(errors[0]));
    // A failing call ends the save: with failAt 2 the third row is never sent. A failure at the
    // commit comes after all three calls.
    QCOMPARE(m_rec.calls.size(), atCommit ? 3 : failAt);
    // The calls that went through before the failure must be undone too, so the group has to look
    // just as it did before the save.
    QCOMPARE(group(), before);
    QVERIFY(!frmZZD000()->inTransaction());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // The pending deletes survive while the grid stays empty, and this is what makes a second save
    // possible without searching and deleting again.
    QCOMPARE(f->ChangeGrid.rowCount(), changes);
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QVERIFY(f->HasUnsavedChanges());

    // Clears the first attempt from the recorder, so that the retry meets no planned failure and
    // sent() lists its three calls only.
    m_rec.reset();
    QCOMPARE(saveTexts(*f), QStringList{});
    QCOMPARE(m_rec.sent(), (QStringList{kToday + "|076|1|3", kToday + "|171|1|3", kToday + "|172|1|3"}));
    QCOMPARE(group(), (QStringList{"076|N|-|0", "171|N|-|0", "172|N|-|0"}));
    QVERIFY(!f->HasUnsavedChanges());
}

QTEST_MAIN(TestHid020)
#include "tst_hid020.moc"
