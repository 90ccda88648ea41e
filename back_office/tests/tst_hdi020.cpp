// Caddie attendance of a day: the first search of a date without rows makes
// the roster behind the progress panel and keeps it, a second search makes
// nothing, a refused date loads nothing, a caddie gone from the master is
// not listed, a save sends the kind's code and the rank's name, a save
// failing at a call or at the commit and its retry, new and delete by key only.
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HDI020.h"
#include "ProcedureRegistry.h"
#include "Routines.h"
#include "Runtime.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include "support/editor_faults.h"
#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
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
using S = TfrmHDI020;

const QString kDate = QStringLiteral("20250305");
const QString kMaking = QStringLiteral("신규자료를 생성중입니다. . . . . ");

void addCode(TestDb& db, const QString& head, const QString& detail, const QString& name, int sort)
{
    db.insert("ZX010MS", {{"HEAD", head}, {"DETAIL", detail}, {"DETAIL_NAME", name}, {"SORT_SEQ", QString::number(sort)}});
}

void addCaddy(TestDb& db, const QString& no, const QString& name, const QString& team, const QString& rank,
              const QString& jaejik = QStringLiteral("C"), const QString& toisa = QString())
{
    db.insert("HE010MS", {{"CADY_NO", no}, {"CADY_NAME", name}, {"TEAM", team}, {"CADY_GUBUN", rank},
                          {"JAEJIK_GUBUN", jaejik}, {"TOISA_DATE", toisa}});
}

// Picked with the focus on the combo, as the clerk picks.
void chooseFocused(RgCodeCombo* c, const QString& code)
{
    c->setFocus(Qt::TabFocusReason);
    const int i = c->indexOfValue(code);
    c->setItemIndex(i);
    emit c->activated(i);
}

// The attendance rows as stored.
QStringList table(TestDb& db, const QString& date = kDate)
{
    QStringList out;
    QSqlQuery q(db.dm().connection());
    q.prepare(QStringLiteral("SELECT CADY_NO, WORK_GUBUN, REMARK FROM HE020MS WHERE WORK_DATE = ? ORDER BY CADY_NO"));
    q.addBindValue(date);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    while (q.next())
        out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
    return out;
}

// The grid as the clerk reads it: number, name, team, rank, kind (its name).
QStringList shownRows(const S& f)
{
    const MemGridModel* mem = f.rgrGrid->memModel();
    QStringList out;
    for (int r = 0; r < mem->rowCount(); ++r) {
        QStringList cells;
        for (int c = S::colCadyNo; c <= S::colRemark; ++c)
            cells << mem->column(c).displayText(mem->cell(r, c)).trimmed();
        out << cells.join(u'|');
    }
    return out;
}

QString tomorrow()
{
    return QDate::currentDate().addDays(1).toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

class TestHdi020 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void createdWithTheCodes();
    void firstSearchMakesTheRosterOnce();
    void refusedDateLoadsNothing();
    void caddyGoneFromTheMasterIsNotListed();
    void saveSendsTheCodeAndTheRankName();
    void newAndDeleteByKeyOnly();
    void failedSaveLeavesEverything_data();
    void failedSaveLeavesEverything();

private:
    std::unique_ptr<TestRuntime> m_rt;
    std::unique_ptr<TestDb> m_db;
    ProcRecorder m_create{QStringLiteral("PR_HDI020_01")};
    ProcRecorder m_save{QStringLiteral("PR_HDI020_02")};
    std::unique_ptr<ProcedureRegistry::Override> m_createOverride;
    std::unique_ptr<ProcedureRegistry::Override> m_saveOverride;
    TestDb& db() { return *m_db; }

    std::unique_ptr<S> open();
    // F3 on `date`: the boxes it showed, as "kind:text".
    QStringList search(S& f, const QString& date);
    // The day's roster as a desk made it before.
    void addRoster(const QString& date);
};

// Three caddies in service in two ranks, one retired, one left though still
// marked in service; "00" sorts after "01" and "02".
void TestHdi020::init()
{
    m_rt = clerkRuntime();
    m_db = std::make_unique<TestDb>();
    addCode(db(), "H0010", "01", "선임", 1);
    addCode(db(), "H0010", "02", "일반", 2);
    addCode(db(), "H0013", "00", "대기", 9);
    addCode(db(), "H0013", "01", "출근", 1);
    addCode(db(), "H0013", "02", "휴무", 2);
    addCaddy(db(), "00001", "김유나", "1조", "01");
    addCaddy(db(), "00002", "이서아", "2조", "02");
    addCaddy(db(), "00003", "박하린", "1조", "02");
    addCaddy(db(), "00004", "최지안", "3조", "01", "H", "20250101");
    addCaddy(db(), "00005", "정소율", "2조", "02", "C", "20250201");
    m_create = ProcRecorder{QStringLiteral("PR_HDI020_01")};
    m_save = ProcRecorder{QStringLiteral("PR_HDI020_02")};
    m_createOverride = std::make_unique<ProcedureRegistry::Override>(m_create.wrap());
    m_saveOverride = std::make_unique<ProcedureRegistry::Override>(m_save.wrap());
}

void TestHdi020::cleanup()
{
    m_saveOverride.reset();
    m_createOverride.reset();
    m_db.reset();
    m_rt.reset();
}

std::unique_ptr<S> TestHdi020::open()
{
    std::unique_ptr<S> f(createForm<S>());
    f->CreateWaitMs = 0;
    showActive(f.get(), kScreenSize);
    return f;
}

QStringList TestHdi020::search(S& f, const QString& date)
{
    if (!f.inSearchMode()) {
        ScriptScope script;
        script->allow(QStringLiteral("yesno"));
        QTest::keyClick(&f, Qt::Key_F8);
    }
    f.mdtWorkDate->setValue(date);
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    script->allow(QStringLiteral("info"));
    QTest::keyClick(&f, Qt::Key_F3);
    QStringList out;
    for (const ScriptedInteraction::Shown& s : script->transcript())
        out << s.kind + u':' + s.text;
    return out;
}

void TestHdi020::addRoster(const QString& date)
{
    for (const char* no : {"00001", "00002", "00003"})
        db().insert("HE020MS", {{"WORK_DATE", date}, {"CADY_NO", QString::fromLatin1(no)}, {"WORK_GUBUN", "01"}});
}

// ---- creation ------------------------------------------------------------------------

void TestHdi020::createdWithTheCodes()
{
    const auto f = open();
    QCOMPARE(f->objectName(), QStringLiteral("frmHDI020"));
    QCOMPARE(f->windowTitle(), QStringLiteral("캐디근태 등록"));
    QCOMPARE(f->lblWorkDate->text(), QStringLiteral("근태일자"));
    QCOMPARE(f->WorkDate, TodayText());
    QCOMPARE(f->cboWork->values(), (QStringList{"01", "02", "00"}));
    QCOMPARE(f->cboWork->items(), (QStringList{"출근 ", "휴무 ", "대기 "}));   // the code names as the look-up gives them
    QCOMPARE(f->rgrGrid->memModel()->column(S::colWorkGubun).values, (QStringList{"01", "02", "00"}));
    QCOMPARE(f->BoundColumn(f->wlbCadyGubun), int(S::colCadyGubunName));
    QCOMPARE(f->BoundColumn(f->cboWork), int(S::colWorkGubun));
    QCOMPARE(f->BoundColumn(f->edtRemark), int(S::colRemark));
    QCOMPARE(f->edtRemark->maxLength(), 60);
    QVERIFY(!f->panInfo->isVisible());
    QCOMPARE(f->lblInfo->text(), kMaking);
    // the bar: save, cancel and close; new and delete outside it
    auto* bar = f->bbtSave->parentWidget();
    for (QPushButton* b : {f->bbtSave, f->bbtCancel, f->bbtClose})
        QVERIFY2(b->isVisible() && bar->rect().contains(b->geometry()), qPrintable(b->objectName()));
    for (QPushButton* b : {f->bbtAdd, f->bbtDelete})
        QVERIFY2(!b->isHidden() && !bar->rect().intersects(b->geometry()), qPrintable(b->objectName()));
}

// ---- the roster ----------------------------------------------------------------------

// Tomorrow: the panel over the screen while the procedure runs, one "출근"
// row per caddie in service, committed (kept after F8); searched again,
// nothing is made.
void TestHdi020::firstSearchMakesTheRosterOnce()
{
    const QString day = tomorrow();
    const auto f = open();
    bool panelShown = false, animating = false;
    QPoint panelAt;
    m_create.during = [&] {
        panelShown = f->panInfo->isVisible();
        animating = f->antProgress->active();
        panelAt = f->panInfo->pos();
    };
    f->CreateWaitMs = 30;
    QCOMPARE(search(*f, day), QStringList{});
    QCOMPARE(m_create.calls.size(), 1);
    QCOMPARE(m_create.sent("AWORK_DATE"), QStringList{day});
    QCOMPARE(m_create.sent("AU_EMP_NO"), QStringList{"G1001"});
    QCOMPARE(m_create.sent("AU_IP"), QStringList{"10.1.2.3"});
    QVERIFY(panelShown);
    QVERIFY(animating);
    QCOMPARE(panelAt, QPoint((f->width() - f->panInfo->width()) / 2, (f->height() - f->panInfo->height()) / 2 - 100));
    QVERIFY(!f->panInfo->isVisible());
    QVERIFY(!f->antProgress->active());
    QVERIFY(!frmZZD000()->inTransaction());

    QCOMPARE(shownRows(*f), (QStringList{"00001|김유나|1조|선임|출근|", "00002|이서아|2조|일반|출근|",
                                         "00003|박하린|1조|일반|출근|"}));
    QCOMPARE(f->wlbCadyName->text(), QStringLiteral("김유나"));
    QCOMPARE(f->wlbCadyGubun->text(), QStringLiteral("선임"));
    QCOMPARE(f->cboWork->currentText().trimmed(), QStringLiteral("출근"));

    // made on its own: the cancel keeps it
    {
        ScriptScope script;
        QTest::keyClick(f.get(), Qt::Key_F8);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QVERIFY(f->inSearchMode());
    QCOMPARE(table(db(), day), (QStringList{"00001|01|", "00002|01|", "00003|01|"}));

    m_create.during = nullptr;
    QCOMPARE(search(*f, day), QStringList{});
    QCOMPARE(m_create.calls.size(), 1);
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 3);
}

// A date the procedure refuses: its text in the failure box, no row made,
// nothing loaded, the panel gone.
void TestHdi020::refusedDateLoadsNothing()
{
    const auto f = open();
    QCOMPARE(search(*f, QStringLiteral("20240230")),
             QStringList{QStringLiteral("error:") + kSaveFailed + QStringLiteral("근태일자을(를) 정확히 입력하십시오.")});
    QCOMPARE(m_create.calls.size(), 1);
    QVERIFY(f->inSearchMode());
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QVERIFY(!f->panInfo->isVisible());
    QVERIFY(!f->antProgress->active());
    QVERIFY(!frmZZD000()->inTransaction());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QCOMPARE(db().count("HE020MS"), 0);
}

void TestHdi020::caddyGoneFromTheMasterIsNotListed()
{
    addRoster(kDate);
    db().insert("HE020MS", {{"WORK_DATE", kDate}, {"CADY_NO", "00009"}, {"WORK_GUBUN", "02"}});
    const auto f = open();
    QCOMPARE(search(*f, kDate), QStringList{});
    QVERIFY(m_create.calls.isEmpty());
    QCOMPARE(shownRows(*f), (QStringList{"00001|김유나|1조|선임|출근|", "00002|이서아|2조|일반|출근|",
                                         "00003|박하린|1조|일반|출근|"}));
}

// ---- saving ----------------------------------------------------------------------------

// The second caddie off with a remark: sent once as "1" with the kind's code
// and the rank's name, stored, shown after the reload on the same caddie.
void TestHdi020::saveSendsTheCodeAndTheRankName()
{
    addRoster(kDate);
    const auto f = open();
    search(*f, kDate);
    f->sbtNext->click();
    QCOMPARE(f->wlbCadyNo->text(), QStringLiteral("00002"));
    chooseFocused(f->cboWork, QStringLiteral("02"));
    type(f->edtRemark, QStringLiteral("가족 행사"));
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_save.calls.size(), 1);
    const Params& call = m_save.calls.first();
    QCOMPARE(call.value("AEDITSTATUS"), QStringLiteral("1"));
    QCOMPARE(call.value("AWORK_DATE"), kDate);
    QCOMPARE(call.value("ACADY_NO"), QStringLiteral("00002"));
    QCOMPARE(call.value("ACADY_NAME"), QStringLiteral("이서아"));
    QCOMPARE(call.value("ATEAM"), QStringLiteral("2조"));
    QCOMPARE(call.value("ACADY_GUBUN_NAME"), QStringLiteral("일반"));
    QCOMPARE(call.value("AWORK_GUBUN"), QStringLiteral("02"));
    QCOMPARE(call.value("AREMARK"), QStringLiteral("가족 행사"));
    QCOMPARE(call.value("AU_EMP_NO"), QStringLiteral("G1001"));
    QCOMPARE(table(db()), (QStringList{"00001|01|", "00002|02|가족 행사", "00003|01|"}));
    QCOMPARE(f->rgrGrid->currentRow(), 1);
    QCOMPARE(f->cboWork->currentText().trimmed(), QStringLiteral("휴무"));
    QCOMPARE(f->edtRemark->text(), QStringLiteral("가족 행사"));
    QVERIFY(!f->HasUnsavedChanges());
}

// F4 and F9 are the base's though their buttons are off the bar: F4 adds one
// row (none on it), F9 deletes the current caddie's row at the save.
void TestHdi020::newAndDeleteByKeyOnly()
{
    addRoster(kDate);
    const auto f = open();
    search(*f, kDate);
    const MemGridModel* mem = f->rgrGrid->memModel();
    QTest::keyClick(f.get(), Qt::Key_F4);
    QTest::keyClick(f.get(), Qt::Key_F4);
    QCOMPARE(mem->rowCount(), 4);
    f->sbtFirst->click();   // the untouched new row goes
    QCOMPARE(mem->rowCount(), 3);
    f->sbtLast->click();
    {
        ScriptScope script;
        script->expectYesNo(kDeleteQuestion, true);
        QTest::keyClick(f.get(), Qt::Key_F9);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(mem->rowCount(), 2);
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_save.sent("AEDITSTATUS"), QStringList{"3"});
    QCOMPARE(m_save.sent("ACADY_NO"), QStringList{"00003"});
    QCOMPARE(table(db()), (QStringList{"00001|01|", "00002|01|"}));
}

void TestHdi020::failedSaveLeavesEverything_data()
{
    addFailurePoints();
}

// Three caddies changed: nothing stored, the grid and the change log as they
// were, the box once after the rollback; the retry sends each row once.
void TestHdi020::failedSaveLeavesEverything()
{
    QFETCH(int, failAt);
    QFETCH(bool, atCommit);
    addRoster(kDate);
    if (atCommit) {
        const QString refused = addCommitCheck(db());
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    }
    const QStringList before = table(db());
    const auto f = open();
    search(*f, kDate);
    chooseFocused(f->cboWork, QStringLiteral("02"));
    f->sbtNext->click();
    type(f->edtRemark, QStringLiteral("오후 출근"));
    f->sbtNext->click();
    chooseFocused(f->cboWork, QStringLiteral("00"));
    f->sbtFirst->click();
    const auto rowsBefore = snapshot(*f->rgrGrid->memModel());
    const auto logBefore = snapshot(*f->ChangeLog);
    QCOMPARE(logBefore.size(), 3);

    m_save.failAt = failAt;
    if (atCommit)
        m_save.after = orphanAtCommit();
    const FailedSave run = failedSave(*f);
    checkFailureBox(run, atCommit);
    if (QTest::currentTestFailed())
        return;
    for (const ScriptedInteraction::Shown& s : run.transcript)
        QVERIFY(!s.underWaitCursor);
    QCOMPARE(m_save.calls.size(), atCommit ? 3 : failAt);
    QCOMPARE(table(db()), before);
    checkLeftAsTyped(*f, rowsBefore, logBefore);
    if (QTest::currentTestFailed())
        return;

    m_save.reset();
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_save.sent("AEDITSTATUS"), (QStringList{"1", "1", "1"}));
    QCOMPARE(m_save.sent("ACADY_NO"), (QStringList{"00001", "00002", "00003"}));
    QCOMPARE(table(db()), (QStringList{"00001|02|", "00002|01|오후 출근", "00003|00|"}));
    QVERIFY(!f->HasUnsavedChanges());
}

QTEST_MAIN(TestHdi020)
#include "tst_hdi020.moc"
