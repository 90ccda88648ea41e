// Penalties of a caddie's month: the search's refusals, new penalties numbered
// per caddie and shown with the kind's name and value after the reload, one
// of another month saved and not listed, kinds and dates the procedure
// refuses, a save failing at a call or at the commit and its retry.
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HDI030.h"
#include "ProcedureRegistry.h"
#include "Routines.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

using namespace editor_faults;
using S = TfrmHDI030;

// Year and month only. The search takes six digits, while the penalties carry full dates of eight.
const QString kMonth = QStringLiteral("202503");
const QString kCady = QStringLiteral("00001");
const QString kProc = QStringLiteral("PR_HDI030_01");


// ITEM1 carries the kind's value, which the grid shows as the penalty: kind 02 with ITEM1 3 is
// listed as 02, its name, then 3.
void addCode(TestDb& db, const QString& detail, const QString& name, const QString& value, int sort)
{
    db.insert("ZX010MS", {{"HEAD", "H0022"}, {"DETAIL", detail}, {"DETAIL_NAME", name}, {"ITEM1", value},
                          {"SORT_SEQ", QString::number(sort)}});
}

// Every penalty as stored.
QStringList table(TestDb& db)
{
    // Sorted by caddie and number, so the expected lists don't depend on the order of insertion.
    return rowsOf(db, QStringLiteral("SELECT CADY_NO, SEQ_NO, WORK_DATE, PENALTY_GUBUN, REMARK FROM HE030MS"
                                     " ORDER BY CADY_NO, SEQ_NO"));
}

// The grid as the clerk reads it.
QStringList shownRows(const S& f)
{
    const MemGridModel* mem = f.rgrGrid->memModel();
    QStringList out;
    for (int r = 0; r < mem->rowCount(); ++r) {
        QStringList cells;
        // Walks the column constants from the date to the remark, so their order is the order of
        // the joined text. The cells go through displayText, which turns 20250303 into 2025-03-03.
        for (int c = S::colWorkDate; c <= S::colRemark; ++c)
            cells << mem->column(c).displayText(mem->cell(r, c));
        out << cells.join(u'|');
    }
    return out;
}

} // namespace

class TestHdi030 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void createdWithTheFields();
    void searchRefused_data();
    void searchRefused();
    void newPenaltiesNumberedAndNamed();
    void saveRefused_data();
    void saveRefused();
    void failedSaveLeavesEverything_data();
    void failedSaveLeavesEverything();

private:
    EditorCase m_case;
    // Sees the calls made by addPenalty as well as those of the form, since both go to the same
    // procedure.
    ProcRecorder m_rec{kProc};
    TestDb& db() { return *m_case.db; }

    // Returns the form after its search, ready for typing. With no penalty stored for that caddie
    // and month it stands on one blank row.
    std::unique_ptr<S> open(const QString& month = kMonth, const QString& cadyNo = kCady);
    void addPenalty(const QString& date, const QString& kind, const QString& remark, const QString& cadyNo = kCady);
    void fill(S& f, const QString& date, const QString& kind, const QString& remark);
};

void TestHdi030::init()
{
    m_case.start();
    addCode(db(), "01", "지각", "1", 1);
    addCode(db(), "02", "무단결근", "3", 2);
    // The recorder has to be in place before a test seeds or saves, because addPenalty already
    // calls the procedure through it.
    m_case.standIn(m_rec);
}

void TestHdi030::cleanup()
{
    m_case.cleanup();
}

std::unique_ptr<S> TestHdi030::open(const QString& month, const QString& cadyNo)
{
    std::unique_ptr<S> f = shownForm<S>();
    f->mdtWorkMonth->setValue(month);
    f->edtCadyNo->setText(cadyNo);
    ScriptScope script;
    QTest::keyClick(f.get(), Qt::Key_F3);
    // A problem is only logged here. QVERIFY returns without a value and so can't be used in a
    // function that returns the form; the caller's own checks have to catch the failure.
    if (!script->verify())
        qWarning("%s", qPrintable(script->problems()));
    return f;
}

// Seeds through the procedure and not by a plain insert, so the number is given the same way as
// for a penalty typed in the form. Two seeds for one caddie get 1 and 2.
void TestHdi030::addPenalty(const QString& date, const QString& kind, const QString& remark, const QString& cadyNo)
{
    StoredProc p(&db().dm());
    p.setProcName(kProc);
    p.setParam(QStringLiteral("AWORK_DATE"), date);
    p.setParam(QStringLiteral("ACADY_NO"), cadyNo);
    p.setParam(QStringLiteral("APENALTY_GUBUN"), kind);
    p.setParam(QStringLiteral("AREMARK"), remark);
    p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("SEED"));
    p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.0.0.1"));
    // The same status the form sends for a new row. A changed row goes out as 1.
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    p.exec();
    // Forgets the seeding call, so that later checks on the number and content of calls see the
    // form's only. For the same reason a test sets failAt after seeding.
    m_rec.calls.clear();
}

// Types into whichever row is current. The caller presses F4 first for a further row; the blank
// row left by an empty search takes the first one directly.
void TestHdi030::fill(S& f, const QString& date, const QString& kind, const QString& remark)
{
    type(f.mdtJobDate, date);
    type(f.edtPenaltyGubun, kind);
    type(f.edtRemark, remark);
}

// ---- creation ----------------------------------------------------------------------

void TestHdi030::createdWithTheFields()
{
    std::unique_ptr<S> f(createForm<S>());
    QCOMPARE(f->objectName(), QStringLiteral("frmHDI030"));
    QCOMPARE(f->windowTitle(), QStringLiteral("캐디PENALTY 등록"));
    QCOMPARE(f->lblWorkMonth->text(), QStringLiteral("등록년월"));
    QCOMPARE(f->lblCadyNo->text(), QStringLiteral("캐디번호"));
    // The month starts as the first six characters of today's date, as 202503 from 20250305.
    QCOMPARE(f->mdtWorkMonth->value(), TodayText().left(6));
    QCOMPARE(f->edtCadyNo->maxLength(), 6);
    QCOMPARE(f->edtPenaltyGubun->maxLength(), 2);
    QCOMPARE(f->edtRemark->maxLength(), 60);
    // Name and value follow from the code and are not typed, so both fields are locked.
    QVERIFY(f->edtPenaltyName->isReadOnly());
    QVERIFY(f->edtPenalty->isReadOnly());
    const MemGridModel* mem = f->rgrGrid->memModel();
    // The position in this list is the column number, so moving a column in the grid means moving
    // its title here.
    const QStringList titles{"등록일자", "순번", "PENALTY코드", "PENALTY명", "PENALTY", "비고"};
    for (int c = 0; c < titles.size(); ++c)
        QCOMPARE(mem->column(c).title, titles[c]);
    QCOMPARE(mem->column(S::colSeqNo).alignment, Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(mem->column(S::colPenaltyName).alignment, Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(f->BoundColumn(f->mdtJobDate), int(S::colWorkDate));
    QCOMPARE(f->BoundColumn(f->wlbSeq), int(S::colSeqNo));
    QCOMPARE(f->BoundColumn(f->edtPenalty), int(S::colPenalty));
}

// ---- the search --------------------------------------------------------------------

void TestHdi030::searchRefused_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("cadyNo");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no month") << "" << "00001" << "등록년월을(를) 먼저 입력하십시오." << "mdtWorkMonth";
    QTest::newRow("no caddie") << "202503" << "" << "캐디번호을(를) 먼저 입력하십시오." << "edtCadyNo";
    // With both fields empty the month is asked for first, and only that one box appears.
    QTest::newRow("neither") << "" << "" << "등록년월을(를) 먼저 입력하십시오." << "mdtWorkMonth";
}

// The box, the focus back on the field, nothing loaded, still searching.
void TestHdi030::searchRefused()
{
    QFETCH(QString, month);
    QFETCH(QString, cadyNo);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // Matches the month and the caddie used below, so an empty grid afterwards comes from the
    // refusal and not from a lack of rows.
    addPenalty("20250304", "01", "지각");
    std::unique_ptr<S> f = shownForm<S>();
    f->mdtWorkMonth->setValue(month);
    f->edtCadyNo->setText(cadyNo);
    ScriptScope script;
    script->expectInfo(message);
    QTest::keyClick(f.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f->inSearchMode());
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    // Checked before the next line dereferences it; without a focused widget the test would crash
    // instead of failing.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

// ---- saving ------------------------------------------------------------------------

// Two new penalties and one of April: numbered after the caddie's stored one,
// the month's listed with the kind's name and value, April's stored only.
void TestHdi030::newPenaltiesNumberedAndNamed()
{
    // Takes number 1 for caddie 00001 although it lies in February. The first penalty typed below
    // therefore gets 2, which shows that numbering runs on across months.
    addPenalty("20250228", "01", "지난달 지각");
    // In the right month but of another caddie: it must neither be listed nor move the numbers of
    // 00001.
    addPenalty("20250305", "02", "무단결근", "00002");
    const auto f = open();
    const MemGridModel* mem = f->rgrGrid->memModel();
    // Neither seeded penalty fits both month and caddie, so the single row is the blank one for
    // typing.
    QCOMPARE(mem->rowCount(), 1);
    QVERIFY(f->IsBlankRow(0));
    fill(*f, "20250303", "01", "첫 조 지각");
    QCOMPARE(f->edtPenaltyName->text(), QString());   // not looked up while typing
    QTest::keyClick(f.get(), Qt::Key_F4);
    fill(*f, "20250310", "02", "연락 없이 결근");
    QTest::keyClick(f.get(), Qt::Key_F4);
    fill(*f, "20250401", "01", "다음달");

    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"2", "2", "2"}));
    // New rows go out without a number. The procedure assigns 2, 3 and 4, as the stored rows show.
    QCOMPARE(m_rec.sent("ASEQ_NO"), (QStringList{"", "", ""}));
    QCOMPARE(m_rec.sent("ACADY_NO"), (QStringList{kCady, kCady, kCady}));
    QCOMPARE(m_rec.sent("AWORK_DATE"), (QStringList{"20250303", "20250310", "20250401"}));
    QCOMPARE(m_rec.sent("APENALTY_GUBUN"), (QStringList{"01", "02", "01"}));
    QCOMPARE(m_rec.sent("AU_EMP_NO"), (QStringList{"G1001", "G1001", "G1001"}));
    QCOMPARE(table(db()), (QStringList{"00001|1|20250228|01|지난달 지각", "00001|2|20250303|01|첫 조 지각",
                                       "00001|3|20250310|02|연락 없이 결근", "00001|4|20250401|01|다음달",
                                       "00002|1|20250305|02|무단결근"}));
    // The numbers and names appear only through the reload after the save. April's penalty holds
    // number 4 in the table but falls outside the searched month, so two rows remain.
    QCOMPARE(shownRows(*f), (QStringList{"2025-03-03|2|01|지각|1|첫 조 지각", "2025-03-10|3|02|무단결근|3|연락 없이 결근"}));
    // Moving to the second row fills the fields from it, including the name and value that stayed
    // empty during typing.
    QVERIFY(f->rgrGrid->setCurrentRow(1));
    QCOMPARE(f->wlbSeq->text(), QStringLiteral("3"));
    QCOMPARE(f->edtPenaltyName->text(), QStringLiteral("무단결근"));
    QCOMPARE(f->edtPenalty->text(), QStringLiteral("3"));
    QCOMPARE(f->mdtJobDate->editText(), QStringLiteral("2025-03-10"));
    QVERIFY(!f->HasUnsavedChanges());
}

void TestHdi030::saveRefused_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // Only 01 and 02 were added as kinds in init, so ZZ has no code behind it.
    QTest::newRow("kind not a code") << "20250303" << "ZZ" << "PENALTY코드을(를) 정확히 입력하십시오.";
    // February 2024 has 29 days. Being outside the searched month is not the reason for the
    // refusal, since an April date is accepted above.
    QTest::newRow("no such day") << "20240230" << "01" << "등록일자을(를) 정확히 입력하십시오.";
}

// The procedure's refusal after the failure text, once; nothing stored, the
// typed row kept.
void TestHdi030::saveRefused()
{
    QFETCH(QString, date);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const auto f = open();
    fill(*f, date, kind, "비고");
    // A list of exactly one entry: a second box, or none, fails the comparison.
    QCOMPARE(save(*f), QStringList{QStringLiteral("error:") + kSaveFailed + message});
    QCOMPARE(db().count("HE030MS"), 0);
    QVERIFY(!frmZZD000()->inTransaction());
    // The one row is still the typed one. A reload would have dropped it, as nothing was stored.
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 1);
    QCOMPARE(f->edtPenaltyGubun->text(), kind);
    QVERIFY(f->HasUnsavedChanges());
}

void TestHdi030::failedSaveLeavesEverything_data()
{
    addFailurePoints();
}

// A changed penalty and two new ones: nothing stored, the grid and the log
// as they were, the box once; the retry sends each row once.
void TestHdi030::failedSaveLeavesEverything()
{
    QFETCH(int, failAt);
    QFETCH(bool, atCommit);
    // Seeded before any failure is arranged, so this call goes through and gets number 1.
    addPenalty("20250302", "01", "지각");
    if (atCommit) {
        // Returns an empty text when the check could be set up, otherwise the reason it could not.
        const QString refused = addCommitCheck(db());
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    }
    const QStringList before = table(db());
    const auto f = open();
    // The search leaves the stored penalty current, so this edits it and makes it the one changed
    // row among the three.
    type(f->edtRemark, QStringLiteral("지각 20분"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    fill(*f, "20250303", "02", "결근");
    QTest::keyClick(f.get(), Qt::Key_F4);
    fill(*f, "20250304", "01", "지각");
    // Leaves the last typed row before the snapshots are taken, so they are compared later with
    // the form standing on the first row.
    f->sbtFirst->click();
    const auto rowsBefore = snapshot(*f->rgrGrid->memModel());
    const auto logBefore = snapshot(*f->ChangeLog);
    QCOMPARE(rowsBefore.size(), 3);

    m_rec.failAt = failAt;
    if (atCommit)
        m_rec.after = orphanAtCommit();
    const FailedSave run = failedSave(*f);
    checkFailureBox(run, atCommit);
    // A failed check inside a helper returns from the helper only. Without this question the test
    // would run on after the failure.
    if (QTest::currentTestFailed())
        return;
    for (const ScriptedInteraction::Shown& s : run.transcript)
        QVERIFY(!s.underWaitCursor);
    // Saving stops at the failing call: with failAt 2 the third row is never sent. A failure at
    // the commit comes after all three.
    QCOMPARE(m_rec.calls.size(), atCommit ? 3 : failAt);
    QCOMPARE(table(db()), before);
    checkLeftAsTyped(*f, rowsBefore, logBefore);
    if (QTest::currentTestFailed())
        return;

    // Clears the calls of the failed run and the arranged failure, so the lists below hold the
    // retry alone.
    m_rec.reset();
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"1", "2", "2"}));
    // The changed row names its stored number, the new ones are still without. They get 2 and 3,
    // so the failed attempt has used up no numbers.
    QCOMPARE(m_rec.sent("ASEQ_NO"), (QStringList{"1", "", ""}));
    QCOMPARE(table(db()), (QStringList{"00001|1|20250302|01|지각 20분", "00001|2|20250303|02|결근",
                                       "00001|3|20250304|01|지각"}));
    // All three dates lie in March 2025, so the reload lists every stored row.
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 3);
    QVERIFY(!f->HasUnsavedChanges());
}

QTEST_MAIN(TestHdi030)
#include "tst_hdi030.moc"
