// Course data: the holes of the chosen course, a par changed and the
// course's par read by the scorecards following it, a saved hole's number
// closed to typing, a new hole refused by the procedure, the course of the
// combo on every saved row, the empty-row rules, a deletion, a save failing
// at a call or at the commit and its retry.
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfQueries.h"
#include "HFI010.h"
#include "Interaction.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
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
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using namespace editor_faults;
using S = TfrmHFI010;

const QString kProc = QStringLiteral("PR_HFI010_01");


// The clerk's typing into a numeric edit (valueChanged comes from input only).
void typeNumber(RgNumEdit* e, qint64 value)
{
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    QTest::keyClicks(e, QString::number(value));
}

// The holes as stored: course, hole, par, length, two areas, a count; NULL as "-".
QStringList table(TestDb& db)
{
    return rowsOf(db, QStringLiteral("SELECT COURSE_GUBUN, HOLE, PAR, YDS, AREA1, TEE_YDS1, TONG_QTY FROM HF010MS"
                                     " ORDER BY COURSE_GUBUN, HOLE"), QStringLiteral("-"));
}

QStringList holesShown(const S& f)
{
    QStringList out;
    const MemGridModel* mem = f.rgrGrid->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        out << mem->cell(r, 0);
    return out;
}

const int kIcPars[] = {4, 5, 3, 4, 4, 3, 4, 5, 4};   // 36
const int kIcYards[] = {385, 520, 165, 402, 371, 188, 410, 545, 395};

} // namespace

class TestHfi010 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void createdWithTheCourses();
    void courseSwitchedAndSearched();
    void parChangedMovesTheCoursePar();
    void savedHoleNumberCannotBeTyped();
    void newHoleWithoutNumberStopsTheSave();
    void newHoleRefusedByTheProcedure_data();
    void newHoleRefusedByTheProcedure();
    void savedUnderTheCourseOfTheCombo();
    void emptyRowsNeverSent();
    void deletedHoleSentOnce();
    void failedSaveLeavesEverything_data();
    void failedSaveLeavesEverything();

private:
    EditorCase m_case;
    ProcRecorder m_rec{kProc};
    TestDb& db() { return *m_case.db; }

    std::unique_ptr<S> open(const QString& course = QStringLiteral("IC"));
    void search(S& f, const QString& course);
};

// "IC" with nine holes (par 36), "OC" with three, "NC" none yet.
void TestHfi010::init()
{
    m_case.start();
    db().insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "IC"}, {"DETAIL_NAME", "IN"}, {"SORT_SEQ", "1"}});
    db().insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "OC"}, {"DETAIL_NAME", "OUT"}, {"SORT_SEQ", "2"}});
    db().insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "NC"}, {"DETAIL_NAME", "NEW"}, {"SORT_SEQ", "3"}});
    for (int h = 1; h <= 9; ++h)
        db().insert("HF010MS", {{"COURSE_GUBUN", "IC"}, {"HOLE", QString::number(h)},
                                {"PAR", QString::number(kIcPars[h - 1])}, {"YDS", QString::number(kIcYards[h - 1])},
                                {"TEE_YDS1", QString::number(kIcYards[h - 1] + 20)}, {"TONG_QTY", "2"}});
    for (int h = 1; h <= 3; ++h)
        db().insert("HF010MS", {{"COURSE_GUBUN", "OC"}, {"HOLE", QString::number(h)}, {"PAR", "4"},
                                {"YDS", QString::number(360 + h)}});
    m_case.standIn(m_rec);
}

void TestHfi010::cleanup()
{
    m_case.cleanup();
}

std::unique_ptr<S> TestHfi010::open(const QString& course)
{
    std::unique_ptr<S> f = shownForm<S>();
    search(*f, course);
    return f;
}

void TestHfi010::search(S& f, const QString& course)
{
    searchFor(f, [&] { f.cboCourse->setValue(course); });
}

// ---- creation ---------------------------------------------------------------------

void TestHfi010::createdWithTheCourses()
{
    std::unique_ptr<S> f(createForm<S>());
    QCOMPARE(f->objectName(), QStringLiteral("frmHFI010"));
    QCOMPARE(f->windowTitle(), QStringLiteral("코스제원등록"));
    QCOMPARE(f->lblCourse->text(), QStringLiteral("코스"));
    QCOMPARE(f->cboCourse->values(), (QStringList{"IC", "OC", "NC"}));
    QCOMPARE(f->cboCourse->value(), QStringLiteral("IC"));
    QCOMPARE(f->pgcHole->count(), 1);
    QCOMPARE(f->pgcHole->tabText(0), QStringLiteral("제원"));

    // the grid shows the hole number; the other 39 fields are hidden and
    // each bound to its edit on the page
    const MemGridModel* mem = f->rgrGrid->memModel();
    QStringList shownTitles;
    QStringList hiddenFields;
    for (int c = 0; c < mem->columnCount(); ++c) {
        const ColumnSpec& col = mem->column(c);
        if (!col.hidden())
            shownTitles << col.title;
        else if (col.field != QLatin1String("TEMP"))
            hiddenFields << col.field;
    }
    QCOMPARE(shownTitles, QStringList{"홀번호"});
    QCOMPARE(hiddenFields.size(), 39);
    QVERIFY(mem->column(0).required());
    QCOMPARE(f->BoundColumn(f->edtHoll), 0);
    QCOMPARE(f->edtHoll->maxLength(), 1);
    for (int i = 0; i < hiddenFields.size(); ++i) {
        RgNumEdit* e = f->HoleEdit(hiddenFields[i]);
        QVERIFY2(e, qPrintable(hiddenFields[i]));
        QCOMPARE(f->BoundColumn(e), i + 1);
        QVERIFY(f->pgcHole->widget(0)->isAncestorOf(e));
    }
    QCOMPARE(f->HoleEdit("PAR")->maximum(), 99);
    QCOMPARE(f->HoleEdit("TEE_YDS4")->maximum(), 9999);
    QCOMPARE(f->HoleEdit("POND_TON")->maximum(), 9999999);
    QCOMPARE(f->HoleEdit("TONG_QTY")->maximum(), 99);
}

// ---- search -------------------------------------------------------------------------

// Each search shows the holes of the combo's course, in order; the course
// cannot change while its holes are being edited.
void TestHfi010::courseSwitchedAndSearched()
{
    const auto f = open();
    QCOMPARE(holesShown(*f), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    QCOMPARE(f->edtHoll->text(), QStringLiteral("1"));
    QCOMPARE(f->HoleEdit("PAR")->value(), 4);
    QCOMPARE(f->HoleEdit("YDS")->value(), 385);
    QCOMPARE(f->HoleEdit("TEE_YDS1")->value(), 405);
    QCOMPARE(f->HoleEdit("AREA1")->value(), 0);   // not stored: shown as 0
    f->sbtNext->click();
    QCOMPARE(f->HoleEdit("PAR")->value(), 5);
    QVERIFY(!f->cboCourse->isEnabled());

    search(*f, QStringLiteral("OC"));
    QCOMPARE(holesShown(*f), (QStringList{"1", "2", "3"}));
    QCOMPARE(f->HoleEdit("YDS")->value(), 361);
    QCOMPARE(f->HoleEdit("TONG_QTY")->value(), 0);

    // a course without holes: one blank row, its number open
    search(*f, QStringLiteral("NC"));
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 1);
    QVERIFY(f->IsBlankRow(0));
    QVERIFY(f->edtHoll->isEnabled());
    QCOMPARE(f->edtHoll->text(), QString());
}

// Hole 2 of "IC" from par 5 to 3: sent whole under its course and number,
// and the course par the scorecards read goes from 36 to 34.
void TestHfi010::parChangedMovesTheCoursePar()
{
    QCOMPARE(GetCoursePars(QStringLiteral("IC"))[kTotalPar], 36);
    const auto f = open();
    f->sbtNext->click();
    typeNumber(f->HoleEdit("PAR"), 3);
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.calls.size(), 1);
    const Params& call = m_rec.calls.first();
    QCOMPARE(call.value("AEDITSTATUS"), QStringLiteral("1"));
    QCOMPARE(call.value("ACOURSE_GUBUN"), QStringLiteral("IC"));
    QCOMPARE(call.value("AHOLE"), QStringLiteral("2"));
    QCOMPARE(call.value("APAR"), QStringLiteral("3"));
    QCOMPARE(call.value("AYDS"), QStringLiteral("520"));
    QCOMPARE(call.value("ATEE_YDS1"), QStringLiteral("540"));
    QCOMPARE(call.value("AU_IP"), QStringLiteral("10.1.2.3"));

    const CoursePars pars = GetCoursePars(QStringLiteral("IC"));
    QCOMPARE(pars[1], 3);
    QCOMPARE(pars[kTotalPar], 34);
    QCOMPARE(GetCoursePars(QStringLiteral("OC"))[kTotalPar], 12);
    // reloaded on the hole just saved
    QCOMPARE(f->edtHoll->text(), QStringLiteral("2"));
    QCOMPARE(f->HoleEdit("PAR")->value(), 3);
}

// A saved hole keeps its number: the edit is closed, and even a text put
// into it does not reach the row; a new row's number is open.
void TestHfi010::savedHoleNumberCannotBeTyped()
{
    const auto f = open(QStringLiteral("OC"));
    QVERIFY(!f->edtHoll->isEnabled());
    typeNumber(f->HoleEdit("PAR"), 5);
    f->edtHoll->setText(QStringLiteral("7"));
    QCOMPARE(f->rgrGrid->memModel()->cell(0, 0), QStringLiteral("1"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    QVERIFY(f->edtHoll->isEnabled());
    typeText(f->edtHoll, QStringLiteral("4"));
    f->sbtFirst->click();
    QVERIFY(!f->edtHoll->isEnabled());
    QCOMPARE(f->edtHoll->text(), QStringLiteral("1"));
    f->sbtLast->click();
    QVERIFY(f->edtHoll->isEnabled());
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"1", "2"}));
    QCOMPARE(m_rec.sent("AHOLE"), (QStringList{"1", "4"}));
    // the holes not saved keep what they had (nothing: NULL)
    QCOMPARE(table(db()).mid(9), (QStringList{"OC|1|5|361|0|0|0", "OC|2|4|362|-|-|-", "OC|3|4|363|-|-|-",
                                              "OC|4|0|0|0|0|0"}));
}

// A new hole with a par but no number: the key's own words, the focus on the
// number, nothing sent.
void TestHfi010::newHoleWithoutNumberStopsTheSave()
{
    const auto f = open(QStringLiteral("OC"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    typeNumber(f->HoleEdit("PAR"), 4);
    QCOMPARE(save(*f), QStringList{QStringLiteral("info:홀번호을(를) 먼저 입력하십시오.")});
    QVERIFY(m_rec.calls.isEmpty());
    QCOMPARE(QApplication::focusWidget(), f->edtHoll);
    QCOMPARE(f->rgrGrid->currentRow(), 3);
}

void TestHfi010::newHoleRefusedByTheProcedure_data()
{
    QTest::addColumn<QString>("hole");
    QTest::newRow("a letter") << "A";
    QTest::newRow("zero") << "0";
}

// The procedure's words after the failure text; nothing written, the row
// left as typed.
void TestHfi010::newHoleRefusedByTheProcedure()
{
    QFETCH(QString, hole);
    const QStringList before = table(db());
    const auto f = open(QStringLiteral("OC"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    typeText(f->edtHoll, hole);
    typeNumber(f->HoleEdit("PAR"), 4);
    QCOMPARE(save(*f), QStringList{QStringLiteral("error:") + kSaveFailed + "홀번호을(를) 정확히 입력하십시오."});
    QCOMPARE(table(db()), before);
    QCOMPARE(holesShown(*f), (QStringList{"1", "2", "3", hole}));
    QVERIFY(f->edtHoll->isEnabled());
}

// Every call of a save carries the course the combo shows; the other
// course's holes stay as they were.
void TestHfi010::savedUnderTheCourseOfTheCombo()
{
    const auto f = open();
    search(*f, QStringLiteral("OC"));
    typeNumber(f->HoleEdit("AREA1"), 12500);
    QTest::keyClick(f.get(), Qt::Key_F4);
    typeText(f->edtHoll, QStringLiteral("4"));
    typeNumber(f->HoleEdit("PAR"), 5);
    typeNumber(f->HoleEdit("YDS"), 530);
    typeNumber(f->HoleEdit("TONG_QTY"), 3);
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("ACOURSE_GUBUN"), (QStringList{"OC", "OC"}));
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"1", "2"}));
    // the fields never typed are sent as 0
    QCOMPARE(m_rec.calls.last().value("ABUK_FW_AREA5"), QStringLiteral("0"));
    const QStringList rows = table(db());
    QCOMPARE(rows.mid(9), (QStringList{"OC|1|4|361|12500|0|0", "OC|2|4|362|-|-|-", "OC|3|4|363|-|-|-",
                                       "OC|4|5|530|0|0|3"}));
    QCOMPARE(rows.first(), QStringLiteral("IC|1|4|385|-|405|2"));
    QCOMPARE(holesShown(*f), (QStringList{"1", "2", "3", "4"}));
}

// A new row left untouched is removed when left; F4 on it adds none; a save
// then sends nothing.
void TestHfi010::emptyRowsNeverSent()
{
    const auto f = open(QStringLiteral("OC"));
    const MemGridModel* mem = f->rgrGrid->memModel();
    QTest::keyClick(f.get(), Qt::Key_F4);
    QCOMPARE(mem->rowCount(), 4);
    QTest::keyClick(f.get(), Qt::Key_F4);
    QCOMPARE(mem->rowCount(), 4);
    QCOMPARE(f->HoleEdit("PAR")->value(), 0);
    f->sbtPrior->click();
    QCOMPARE(mem->rowCount(), 3);
    QCOMPARE(f->ChangeLog->rowCount(), 0);
    QCOMPARE(f->edtHoll->text(), QStringLiteral("3"));
    QVERIFY(!f->HasUnsavedChanges());
    QCOMPARE(save(*f), QStringList{});
    QVERIFY(m_rec.calls.isEmpty());

    // a course without holes: its blank row is no hole either
    search(*f, QStringLiteral("NC"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    QCOMPARE(mem->rowCount(), 1);
    QCOMPARE(save(*f), QStringList{});
    QVERIFY(m_rec.calls.isEmpty());
    QCOMPARE(mem->rowCount(), 1);
    QVERIFY(f->IsBlankRow(0));
}

// The last hole of "OC" deleted: one "3" under its course, then the course's
// first hole typed on the blank row offered.
void TestHfi010::deletedHoleSentOnce()
{
    db().exec("DELETE FROM HF010MS WHERE COURSE_GUBUN = 'OC' AND HOLE <> '2'");
    const auto f = open(QStringLiteral("OC"));
    {
        ScriptScope script;
        script->expectYesNo(kDeleteQuestion, true);
        QTest::keyClick(f.get(), Qt::Key_F9);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), QStringList{"3"});
    QCOMPARE(m_rec.sent("AHOLE"), QStringList{"2"});
    QCOMPARE(m_rec.sent("ACOURSE_GUBUN"), QStringList{"OC"});
    QCOMPARE(db().count("HF010MS", "COURSE_GUBUN = 'OC'"), 0);
    QCOMPARE(db().count("HF010MS"), 9);
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 1);
    QVERIFY(f->IsBlankRow(0));
    QVERIFY(f->edtHoll->isEnabled());
    typeText(f->edtHoll, QStringLiteral("1"));
    typeNumber(f->HoleEdit("PAR"), 4);
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"3", "2"}));
    QCOMPARE(db().scalar("SELECT PAR FROM HF010MS WHERE COURSE_GUBUN = 'OC' AND HOLE = '1'"), QStringLiteral("4"));
}

// ---- a failed save ------------------------------------------------------------------

void TestHfi010::failedSaveLeavesEverything_data()
{
    addFailurePoints();
}

// One changed hole and two new ones: nothing stored, one error box after
// the rollback, the grid and the change log as typed; the retry writes each
// row once.
void TestHfi010::failedSaveLeavesEverything()
{
    QFETCH(int, failAt);
    QFETCH(bool, atCommit);
    if (atCommit) {
        const QString refused = addCommitCheck(db());
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    }
    const QStringList before = table(db());
    const auto f = open(QStringLiteral("OC"));
    typeNumber(f->HoleEdit("YDS"), 371);
    for (const char* hole : {"4", "5"}) {
        QTest::keyClick(f.get(), Qt::Key_F4);
        typeText(f->edtHoll, QLatin1String(hole));
        typeNumber(f->HoleEdit("PAR"), 3);
    }
    f->sbtFirst->click();   // the last new row posted
    const auto rowsBefore = snapshot(*f->rgrGrid->memModel());
    const auto logBefore = snapshot(*f->ChangeLog);
    QCOMPARE(rowsBefore.size(), 5);
    QCOMPARE(logBefore.size(), 1);

    m_rec.failAt = failAt;
    if (atCommit)
        m_rec.after = orphanAtCommit();
    const FailedSave run = failedSave(*f);
    checkFailureBox(run, atCommit);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(run.openAtError, QList<bool>{false});
    QCOMPARE(m_rec.calls.size(), atCommit ? 3 : failAt);
    QCOMPARE(table(db()), before);
    checkLeftAsTyped(*f, rowsBefore, logBefore);
    if (QTest::currentTestFailed())
        return;

    m_rec.reset();
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"1", "2", "2"}));
    QCOMPARE(m_rec.sent("AHOLE"), (QStringList{"1", "4", "5"}));
    QCOMPARE(table(db()).mid(9), (QStringList{"OC|1|4|371|0|0|0", "OC|2|4|362|-|-|-", "OC|3|4|363|-|-|-",
                                              "OC|4|3|0|0|0|0", "OC|5|3|0|0|0|0"}));
    QVERIFY(!f->HasUnsavedChanges());
}

QTEST_MAIN(TestHfi010)
#include "tst_hfi010.moc"
