// Golf records of a day: the blank row of an empty date, new records numbered
// under the date with their masked numbers handed over as bare digits, a
// record kind missing from the codes kept, the last record deleted, a save
// failing at a call or at the commit and its retry, the grid's masked number.
#include "FormSupport.h"
#include "HCI030.h"
#include "RecordRows.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "DataModule.h"
#include "Errors.h"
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
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTest>

namespace {

using namespace editor_faults;
using S = TfrmHCI030;

const QString kDate = QStringLiteral("20250305");
const QString kProc = QStringLiteral("PR_HCI030_01");


// Adds one entry to a code list: head names the list, detail is the stored code and sort sets its
// place in the combos.
void addCode(TestDb& db, const QString& head, const QString& detail, const QString& name, int sort)
{
    db.insert("ZX010MS", {{"HEAD", head}, {"DETAIL", detail}, {"DETAIL_NAME", name}, {"SORT_SEQ", QString::number(sort)}});
}

// Every record as stored, the number read decoded.
QStringList table(TestDb& db)
{
    // FN_ZA010MS_04 turns the stored number back into digits, so expected rows can be written in
    // plain form. The order by date and number makes the result comparable as a list.
    return rowsOf(db, QStringLiteral("SELECT GAME_DATE, SEQ_NO, MEMBER_NAME, RECORD_GUBUN, RECORD_COURSE, RECORD_TIME,"
                                     " FN_ZA010MS_04(ID_NO), ZIP_CODE, RECORD_WEATHER, ISSUE_YN FROM HD020MS"
                                     " ORDER BY GAME_DATE, SEQ_NO"));
}

} // namespace

// Each test opens its own form on a fresh database, works it with keys and typed text, saves, and
// then compares the calls recorded in m_rec with the rows table() reads. The form is held by a
// local pointer, so it is gone before cleanup() takes the database away.
class TestHci030 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void createdWithTheCodes();
    void emptyDateGivesOneBlankRow();
    void blankRowLeftIsDropped();
    void newRecordsNumberedUnderTheDate();
    void loadedRecordShownAndSentWhole();
    void kindMissingFromTheCodesComesBackUnchanged();
    void onlyRecordDeletedLeavesABlankRow();
    void failedSaveLeavesEverything_data();
    void failedSaveLeavesEverything();
    void numberMaskedAfterTheSeventhDigit_data();
    void numberMaskedAfterTheSeventhDigit();

private:
    // Holds the database that db() returns, so db() may be used just after start() has run.
    EditorCase m_case;
    ProcRecorder m_rec{kProc};
    TestDb& db() { return *m_case.db; }

    std::unique_ptr<S> open(const QString& date = kDate);
    void search(S& f, const QString& date);
    // A stored record through the procedure itself.
    void addRecord(const QString& name, const Params& more = {});
    // The clerk types a record into the current row.
    void fill(S& f, const QString& name, const QString& idNo, const QString& zip, const QString& time);
};

void TestHci030::init()
{
    // start() comes first, since the setting and the codes below are written to its database.
    m_case.start();
    db().setSetting("PROTECT_KEY", "golf-test-key");
    // Two record kinds and two courses. Code "99" is left out of the kinds, which
    // kindMissingFromTheCodesComesBackUnchanged relies on.
    addCode(db(), "H0005", "01", "홀인원", 1);
    addCode(db(), "H0005", "02", "앨버트로스", 2);
    addCode(db(), "C0101", "1", "IN", 1);
    addCode(db(), "C0101", "2", "OUT", 2);
    // From here on calls of the procedure go through m_rec, those made by addRecord included.
    m_case.standIn(m_rec);
}

void TestHci030::cleanup()
{
    m_case.cleanup();
}

std::unique_ptr<S> TestHci030::open(const QString& date)
{
    std::unique_ptr<S> f = shownForm<S>();
    search(*f, date);
    return f;
}

// The date is set inside the function handed to searchFor, which lets the shared helper run the
// search around it.
void TestHci030::search(S& f, const QString& date)
{
    searchFor(f, [&] { f.mdtWorkDate->setValue(date); });
}

void TestHci030::addRecord(const QString& name, const Params& more)
{
    StoredProc p(&db().dm());
    p.setProcName(kProc);
    p.setParam(QStringLiteral("AGAME_DATE"), kDate);
    // An empty number with status "2" asks the procedure to give the record the next number of its
    // date.
    p.setParam(QStringLiteral("ASEQ_NO"), QString());
    p.setParam(QStringLiteral("AMEMBER_NAME"), name);
    p.setParam(QStringLiteral("ARECORD_GUBUN"), QStringLiteral("01"));
    p.setParam(QStringLiteral("ARECORD_COURSE"), QStringLiteral("1"));
    p.setParam(QStringLiteral("AISSUE_YN"), QStringLiteral("Y"));
    // Applied after the defaults, so a test can replace one of them, such as the kind with "99" or
    // the course with "2". The user, address and status are set later and cannot be changed this
    // way.
    for (auto it = more.begin(); it != more.end(); ++it)
        p.setParam(it.key(), it.value());
    p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("SEED"));
    p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.0.0.1"));
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    p.exec();
    // Forgets the seeding call, so the tests count just what the form sends, and failAt 1 means
    // the first call of the save.
    m_rec.calls.clear();
}

void TestHci030::fill(S& f, const QString& name, const QString& idNo, const QString& zip, const QString& time)
{
    type(f.edtComeName, name);
    type(f.mdtIdNo, idNo);
    type(f.mdtZipCode, zip);
    type(f.mdtRecodeTime, time);
    // Course and issue flag are not chosen here, yet the saved rows carry "1" and "Y": a new row
    // brings them along.
    choose(f.cboRecodeGubun, QStringLiteral("01"));
}

// ---- creation ---------------------------------------------------------------------

void TestHci030::createdWithTheCodes()
{
    const auto f = open();
    QCOMPARE(f->objectName(), QStringLiteral("frmHCI030"));
    QCOMPARE(f->windowTitle(), QStringLiteral("골프기록 등록"));
    QCOMPARE(f->lblWorkDate->text(), QStringLiteral("기록일자"));
    // The combos and the grid columns must offer the same codes, or a value chosen in the body
    // would have no text in its column.
    QCOMPARE(f->cboRecodeGubun->values(), (QStringList{"01", "02"}));
    QCOMPARE(f->cboCourse->values(), (QStringList{"1", "2"}));
    QCOMPARE(f->cboIssueYn->items(), (QStringList{"발급", "미발급"}));
    QCOMPARE(f->cboIssueYn->values(), (QStringList{"Y", "N"}));
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->column(S::colRecordGubun).values, (QStringList{"01", "02"}));
    QCOMPARE(mem->column(S::colRecordCourse).values, (QStringList{"1", "2"}));
    QCOMPARE(mem->column(S::colIssueYn).values, (QStringList{"Y", "N"}));
    QCOMPARE(mem->column(S::colIdNo).title, QStringLiteral("주민번호"));
    // every control bound to the column of its title
    for (QWidget* w : {static_cast<QWidget*>(f->wlbSeq), static_cast<QWidget*>(f->edtComeName),
                       static_cast<QWidget*>(f->mdtIdNo), static_cast<QWidget*>(f->wneRecordM),
                       static_cast<QWidget*>(f->cboIssueYn), static_cast<QWidget*>(f->edtRemark)})
        QVERIFY2(f->BoundColumn(w) >= 0, qPrintable(w->objectName()));
    // The loop above accepts any column; this names the exact one for the remark, so a control
    // tied to a neighbouring column is noticed.
    QCOMPARE(f->BoundColumn(f->edtRemark), int(S::colRecordRemark));
    QCOMPARE(f->edtComeName->maxLength(), 30);
    QCOMPARE(f->edtHoleNo->maxLength(), 1);
}

// ---- rows -------------------------------------------------------------------------

// An empty date: one blank row; F4 adds none, leaving it and saving call nothing.
void TestHci030::emptyDateGivesOneBlankRow()
{
    // This record belongs to kDate while the form is opened with an empty date, so it must not
    // appear in the grid and must still be in the table at the end.
    addRecord(QStringLiteral("다른날"));
    const auto f = open(QString());
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 1);
    QVERIFY(f->IsNewRow(0) && f->IsBlankRow(0));
    QCOMPARE(f->edtComeName->text(), QString());
    // The blank row already is the new record, so F4 has nothing to add.
    QTest::keyClick(f.get(), Qt::Key_F4);
    QCOMPARE(mem->rowCount(), 1);
    // Moving about would drop an untouched new row if there were another to go to; here it is the
    // last one and stays.
    f->sbtFirst->click();
    f->sbtNext->click();
    QCOMPARE(mem->rowCount(), 1);
    QCOMPARE(save(*f), QStringList{});
    // Saving a blank row must not reach the procedure, which would otherwise store an empty
    // record.
    QVERIFY(m_rec.calls.isEmpty());
    QCOMPARE(table(db()).size(), 1);
    QCOMPARE(mem->rowCount(), 1);
    QVERIFY(f->IsBlankRow(0));
}

// F4 after a stored record, then back to it: the untouched new row goes,
// nothing logged; F4 twice adds one row.
void TestHci030::blankRowLeftIsDropped()
{
    addRecord(QStringLiteral("김철수"));
    const auto f = open();
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 1);
    // One stored row plus one new row makes 2; the second F4 finds the untouched row and does not
    // add a third.
    QTest::keyClick(f.get(), Qt::Key_F4);
    QTest::keyClick(f.get(), Qt::Key_F4);
    QCOMPARE(mem->rowCount(), 2);
    QCOMPARE(f->rgrGrid->currentRow(), 1);
    f->sbtPrior->click();
    QCOMPARE(mem->rowCount(), 1);
    // An entry left in the log for the dropped row would make the form ask about changes or send a
    // record that no longer exists.
    QCOMPARE(f->ChangeLog->rowCount(), 0);
    QCOMPARE(f->edtComeName->text(), QStringLiteral("김철수"));
    QVERIFY(!f->HasUnsavedChanges());
    QCOMPARE(save(*f), QStringList{});
    QVERIFY(m_rec.calls.isEmpty());
}

// Two new records: sent as "2" without a number, stored as 1 and 2 under the
// date with 13, 6 and 4 digits; the grid masks the number, the body keeps it.
void TestHci030::newRecordsNumberedUnderTheDate()
{
    const auto f = open();
    // The first record goes into the blank row an empty date starts with, so just one F4 is needed
    // for two records.
    fill(*f, QStringLiteral("이도윤"), QStringLiteral("9001011234567"), QStringLiteral("135080"), QStringLiteral("0930"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 2);
    fill(*f, QStringLiteral("박서연"), QStringLiteral("8505052345678"), QStringLiteral("463400"), QStringLiteral("1415"));
    // Differs from the default "Y", so the two rows show that each keeps its own flag.
    choose(f->cboIssueYn, QStringLiteral("N"));

    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"2", "2"}));
    // The form sends no number of its own; the procedure hands out 1 and 2 in the order of the
    // calls.
    QCOMPARE(m_rec.sent("ASEQ_NO"), (QStringList{"", ""}));
    QCOMPARE(m_rec.sent("AGAME_DATE"), (QStringList{kDate, kDate}));
    // The field shows a hyphen, as in 900101-1234567, but the value sent has 13 bare digits. The
    // post code loses its hyphen and the time its colon in the same way.
    QCOMPARE(m_rec.sent("AID_NO"), (QStringList{"9001011234567", "8505052345678"}));
    QCOMPARE(m_rec.sent("AZIP_CODE"), (QStringList{"135080", "463400"}));
    QCOMPARE(m_rec.sent("ARECORD_TIME"), (QStringList{"0930", "1415"}));
    QCOMPARE(m_rec.sent("AU_EMP_NO"), (QStringList{"G1001", "G1001"}));
    QCOMPARE(table(db()), (QStringList{kDate + "|1|이도윤|01|1|0930|9001011234567|135080||Y",
                                       kDate + "|2|박서연|01|1|1415|8505052345678|463400||N"}));
    // stored protected, not as typed
    QCOMPARE(db().count("HD020MS", "ID_NO = '9001011234567'"), 0);

    // reloaded: both numbered, the number masked in the grid only
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 2);
    QCOMPARE(mem->cell(0, S::colSeqNo), QStringLiteral("1"));
    QCOMPARE(mem->cell(1, S::colSeqNo), QStringLiteral("2"));
    // The grid model holds the whole number and the mask is applied on display. Masking the cell
    // itself would send stars on the next save.
    QCOMPARE(mem->cell(0, S::colIdNo), QStringLiteral("9001011234567"));
    QCOMPARE(shown(f->rgrGrid, 0, S::colIdNo), QStringLiteral("900101-1******"));
    QCOMPARE(shown(f->rgrGrid, 1, S::colIdNo), QStringLiteral("850505-2******"));
    QCOMPARE(shown(f->rgrGrid, 0, S::colMemberName), QStringLiteral("이도윤"));
    QVERIFY(f->rgrGrid->setCurrentRow(1));
    QCOMPARE(f->wlbSeq->text(), QStringLiteral("2"));
    // value() gives the bare digits and editText() the text with its separators.
    QCOMPARE(f->mdtIdNo->value(), QStringLiteral("8505052345678"));
    QCOMPARE(f->mdtIdNo->editText(), QStringLiteral("850505-2345678"));
    QCOMPARE(f->mdtZipCode->editText(), QStringLiteral("463-400"));
    QVERIFY(!f->HasUnsavedChanges());
}

// A stored record: its fields in the body; a change sends it under its number
// with the whole number and nothing else changed.
void TestHci030::loadedRecordShownAndSentWhole()
{
    // The given course "2" replaces the default "1", so the combo must show OUT and not the first
    // entry.
    addRecord(QStringLiteral("김철수"), {{"AMEMBER_NO", "M0001"}, {"AID_NO", "7001011234567"}, {"AZIP_CODE", "135080"},
                                          {"ARECORD_TIME", "0815"}, {"ARECORD_ROAD", "152"}, {"ARECORD_HOLE", "7"},
                                          {"ARECORD_COURSE", "2"}, {"AUSE_BALL", "타이틀리스트"}});
    const auto f = open();
    QCOMPARE(f->wlbSeq->text(), QStringLiteral("1"));
    QCOMPARE(f->edtComeName->text(), QStringLiteral("김철수"));
    QCOMPARE(f->edtMemberNo->text(), QStringLiteral("M0001"));
    QCOMPARE(f->cboCourse->currentText().trimmed(), QStringLiteral("OUT"));
    QCOMPARE(f->cboIssueYn->currentText(), QStringLiteral("발급"));
    QCOMPARE(f->mdtRecodeTime->editText(), QStringLiteral("08:15"));
    QCOMPARE(f->wneRecordM->value(), 152);
    QCOMPARE(f->edtHoleNo->text(), QStringLiteral("7"));
    QCOMPARE(f->mdtIdNo->value(), QStringLiteral("7001011234567"));
    QCOMPARE(f->edtUseBall->text(), QStringLiteral("타이틀리스트"));
    QCOMPARE(shown(f->rgrGrid, 0, S::colIdNo), QStringLiteral("700101-1******"));

    // A single field is changed, so whatever else differs in the stored row afterwards was altered
    // by the form.
    type(f->edtWeather, QStringLiteral("맑음"));
    QCOMPARE(save(*f), QStringList{});
    // Status "1" updates the record under its number, in contrast to "2" for a new one and "3" for
    // a deleted one.
    QCOMPARE(m_rec.sent("AEDITSTATUS"), QStringList{"1"});
    QCOMPARE(m_rec.sent("ASEQ_NO"), QStringList{"1"});
    // The grid shows 700101-1******, so this catches a save that takes its value from the
    // displayed text.
    QCOMPARE(m_rec.sent("AID_NO"), QStringList{"7001011234567"});
    QCOMPARE(table(db()), QStringList{kDate + "|1|김철수|01|2|0815|7001011234567|135080|맑음|Y"});
}

// A kind the codes do not list shows no selection and is saved as stored.
void TestHci030::kindMissingFromTheCodesComesBackUnchanged()
{
    addRecord(QStringLiteral("김철수"), {{"ARECORD_GUBUN", "99"}});
    const auto f = open();
    // The combo has no entry to select, but value() still returns the stored code, and that is
    // what keeps it from being blanked by a save.
    QCOMPARE(f->cboRecodeGubun->currentIndex(), -1);
    QCOMPARE(f->cboRecodeGubun->value(), QStringLiteral("99"));
    // Other fields are changed so that the row counts as changed and is sent, unknown kind
    // included.
    type(f->edtWeather, QStringLiteral("흐림"));
    type(f->edtRemark, QStringLiteral("기념패 증정"));
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("ARECORD_GUBUN"), QStringList{"99"});
    // The empty places are the time, the number and the post code, which were not seeded.
    QCOMPARE(table(db()), QStringList{kDate + "|1|김철수|99|1||||흐림|Y"});
    QCOMPARE(f->cboRecodeGubun->value(), QStringLiteral("99"));
}

// Deleting the only record and saving: one "3", an empty table, one blank
// row ready for typing.
void TestHci030::onlyRecordDeletedLeavesABlankRow()
{
    addRecord(QStringLiteral("김철수"));
    const auto f = open();
    {
        // The scope ends before save() is called, so the delete question and the save each have
        // their own script.
        ScriptScope script;
        script->expectYesNo(kDeleteQuestion, true);
        QTest::keyClick(f.get(), Qt::Key_F9);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // Deleting takes the row out of the grid; the record leaves the table with this save.
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), QStringList{"3"});
    QCOMPARE(m_rec.sent("ASEQ_NO"), QStringList{"1"});
    QCOMPARE(db().count("HD020MS"), 0);
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 1);
    QVERIFY(f->IsBlankRow(0));
    QCOMPARE(f->edtComeName->text(), QString());
    QCOMPARE(f->wlbSeq->text(), QString());
    QVERIFY(f->edtComeName->isEnabled());
    QVERIFY(!f->HasUnsavedChanges());
    // typed on at once: saved as the date's new first record
    type(f->edtComeName, QStringLiteral("최민준"));
    QCOMPARE(save(*f), QStringList{});
    // The recorder was not reset between the two saves, so the list holds the delete and then the
    // insert.
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"3", "2"}));
    // With the table empty the numbering starts again, so the new record gets number 1.
    QCOMPARE(db().scalar("SELECT MEMBER_NAME FROM HD020MS WHERE SEQ_NO = 1"), QStringLiteral("최민준"));
}

// ---- a failed save ------------------------------------------------------------------

void TestHci030::failedSaveLeavesEverything_data()
{
    // Supplies the failAt and atCommit columns that the test fetches, from the helper shared with
    // other editors.
    addFailurePoints();
}

// One changed record and two new ones: nothing stored, the grid and the log
// as typed; the retry writes each row once.
void TestHci030::failedSaveLeavesEverything()
{
    QFETCH(int, failAt);
    QFETCH(bool, atCommit);
    addRecord(QStringLiteral("김철수"));
    if (atCommit) {
        // This helper returns the database's message, empty on success. The check stops the test
        // if the tables that make the commit fail could not be created.
        const QString refused = addCommitCheck(db());
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    }
    const QStringList before = table(db());
    const auto f = open();
    // Typing in the stored record makes it the changed row; the two F4 rows that follow are the
    // new ones.
    type(f->edtWeather, QStringLiteral("비"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    fill(*f, QStringLiteral("이도윤"), QStringLiteral("9001011234567"), QStringLiteral("135080"), QStringLiteral("0930"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    fill(*f, QStringLiteral("박서연"), QStringLiteral("8505052345678"), QStringLiteral("463400"), QStringLiteral("1415"));
    f->sbtFirst->click();   // the last new row posted
    // Both snapshots are taken after the last row is posted. Before that its text might be in the
    // body fields alone, and the comparison after the failed save would be off.
    const auto rowsBefore = snapshot(*f->rgrGrid->memModel());
    const auto logBefore = snapshot(*f->ChangeLog);
    QCOMPARE(rowsBefore.size(), 3);

    m_rec.failAt = failAt;
    // The hook leaves an orphan row behind, so the calls pass and the commit is refused.
    if (atCommit)
        m_rec.after = orphanAtCommit();
    const FailedSave run = failedSave(*f);
    QVERIFY2(run.verified, qPrintable(run.problems));
    const QStringList& errors = run.errors;
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(kSaveFailed), qPrintable(errors[0]));
    // A failing call carries the recorder's own text. The commit's text comes from the database,
    // so just the beginning is checked for it.
    if (!atCommit)
        QVERIFY2(errors[0].endsWith(kFailText), qPrintable(errors[0]));
    // The save stops at the failing call, so failAt 2 leaves two calls recorded; a failing commit
    // comes after all three rows were sent.
    QCOMPARE(m_rec.calls.size(), atCommit ? 3 : failAt);
    QCOMPARE(table(db()), before);
    checkLeftAsTyped(*f, rowsBefore, logBefore);
    // A failed check inside checkLeftAsTyped leaves just that helper, so the test has to stop here
    // itself before it retries.
    if (QTest::currentTestFailed())
        return;

    // Clears the fault and the recorded calls, so the lists below hold the retry alone.
    m_rec.reset();
    QCOMPARE(save(*f), QStringList{});
    // The statuses must be the same as in the first try: the changed row goes as "1" and neither
    // new row may count as stored already.
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"1", "2", "2"}));
    QCOMPARE(m_rec.sent("AMEMBER_NAME"), (QStringList{"김철수", "이도윤", "박서연"}));
    // The new records get 2 and 3, right after the stored 1, so the failed try has used up no
    // numbers.
    QCOMPARE(table(db()), (QStringList{kDate + "|1|김철수|01|1||||비|Y",
                                       kDate + "|2|이도윤|01|1|0930|9001011234567|135080||Y",
                                       kDate + "|3|박서연|01|1|1415|8505052345678|463400||Y"}));
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 3);
    QVERIFY(!f->HasUnsavedChanges());
}

// ---- the grid's number ----------------------------------------------------------------

void TestHci030::numberMaskedAfterTheSeventhDigit_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("13 digits") << "9001011234567" << "900101-1******";
    // A hyphen already in the text is not doubled, and both spellings give the same result.
    QTest::newRow("with the hyphen") << "900101-1234567" << "900101-1******";
    // Eight digits leave one after the seventh, so there is one star: the mask follows the length
    // of the text and is not filled up to 13 digits.
    QTest::newRow("cut short") << "90010112" << "900101-1*";
    // With exactly seven digits there is nothing left to hide.
    QTest::newRow("seven digits") << "9001011" << "900101-1";
    // Six digits or fewer get no hyphen, since nothing follows it.
    QTest::newRow("birth date only") << "900101" << "900101";
    QTest::newRow("none") << "" << "";
}

// Calls the masking function directly, without a form. The fetched variable shown hides the helper
// of the same name inside this function.
void TestHci030::numberMaskedAfterTheSeventhDigit()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(records::maskedIdNo(stored), shown);
}

QTEST_MAIN(TestHci030)
#include "tst_hci030.moc"
