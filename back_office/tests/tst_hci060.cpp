// Accidents of a day: the blank row of an empty date, new accidents numbered
// under the date with both sides' masked numbers handed over as bare digits,
// the stored address-1 shown read-only and kept, a course missing from the
// codes kept, the last accident deleted, a save failing at a call or at the
// commit and its retry, the grid's masked numbers.
#include "FormSupport.h"
#include "HCI060.h"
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
#include <QGroupBox>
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
using S = TfrmHCI060;

const QString kDate = QStringLiteral("20250305");
// The same procedure serves both sides: addAccident() stores its rows through it, and the recorder
// listens to the calls made to it.
const QString kProc = QStringLiteral("PR_HCI060_01");


// The sort number is kept apart from the code, so a test can fix the order in which the codes are
// listed.
void addCode(TestDb& db, const QString& head, const QString& detail, const QString& name, int sort)
{
    db.insert("ZX010MS", {{"HEAD", head}, {"DETAIL", detail}, {"DETAIL_NAME", name}, {"SORT_SEQ", QString::number(sort)}});
}

// Every accident as stored, the numbers read decoded.
QStringList table(TestDb& db)
{
    // Each accident becomes one string of fourteen columns joined by bars, and empty columns leave
    // two bars side by side. The expected texts in the tests follow this column order, so a column
    // added here has to be added to them too.
    return rowsOf(db, QStringLiteral("SELECT TROB_DATE, SEQ_NO, TROB_NAME, TROB_TIME, TROB_COURSE, LOSS_NAME,"
                                     " FN_ZA010MS_04(LOSS_ID_NO), LOSS_ZIP_CODE, LOSS_ADDR1, OFFENSE_NAME,"
                                     " FN_ZA010MS_04(OFFENSE_ID_NO), OFFENSE_ZIP_CODE, OFFENSE_ADDR1, TROB_INJURY"
                                     " FROM HD050MS ORDER BY TROB_DATE, SEQ_NO"));
}

} // namespace

// init() and cleanup() run around every test and every data row, so each starts with its own
// database and its own form. What the form sends is read from the recorder, and what was stored is
// read from the table; most tests compare both.
class TestHci060 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void createdWithBothSides();
    void emptyDateGivesOneBlankRow();
    void newAccidentsNumberedUnderTheDate();
    void storedAddressShownReadOnlyAndKept();
    void courseMissingFromTheCodesComesBackUnchanged();
    void onlyAccidentDeletedLeavesABlankRow();
    void failedSaveLeavesEverything_data();
    void failedSaveLeavesEverything();

private:
    EditorCase m_case;
    ProcRecorder m_rec{kProc};
    // Goes through m_case, so it is for use after m_case.start(), which is why init() calls that
    // first.
    TestDb& db() { return *m_case.db; }

    std::unique_ptr<S> open(const QString& date = kDate);
    void search(S& f, const QString& date);
    // A stored accident through the procedure itself.
    void addAccident(const QString& name, const Params& more = {});
    // The clerk types an accident into the current row.
    void fill(S& f, const QString& name, const QString& lossId, const QString& lossZip, const QString& offenseId,
              const QString& offenseZip, const QString& time);
};

void TestHci060::init()
{
    m_case.start();
    db().setSetting("PROTECT_KEY", "golf-test-key");
    // Courses 1 and 2 are the only ones known. courseMissingFromTheCodesComesBackUnchanged()
    // relies on "9" not being among them.
    addCode(db(), "C0101", "1", "IN", 1);
    addCode(db(), "C0101", "2", "OUT", 2);
    m_case.standIn(m_rec);
}

void TestHci060::cleanup()
{
    m_case.cleanup();
}

// Hands the caller a form that is already shown and searched. An empty date can be passed as well.
std::unique_ptr<S> TestHci060::open(const QString& date)
{
    std::unique_ptr<S> f = shownForm<S>();
    search(*f, date);
    return f;
}

void TestHci060::search(S& f, const QString& date)
{
    searchFor(f, [&] { f.mdtWorkDate->setValue(date); });
}

// Calls the procedure with default values first and those in `more` afterwards, so a test can
// replace a default such as ATROB_DATE. The employee, the address and the edit status are set last
// and stay fixed. The sequence number is left empty and the status is "2", a new accident, so the
// procedure assigns the number.
void TestHci060::addAccident(const QString& name, const Params& more)
{
    StoredProc p(&db().dm());
    p.setProcName(kProc);
    p.setParam(QStringLiteral("ATROB_DATE"), kDate);
    p.setParam(QStringLiteral("ASEQ_NO"), QString());
    p.setParam(QStringLiteral("ATROB_NAME"), name);
    p.setParam(QStringLiteral("ATROB_COURSE"), QStringLiteral("1"));
    for (auto it = more.begin(); it != more.end(); ++it)
        p.setParam(it.key(), it.value());
    p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("SEED"));
    p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.0.0.1"));
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    p.exec();
    // Forgets the call just made, so that m_rec.sent() later lists only what the form sends.
    m_rec.calls.clear();
}

// Types into the row that is current and adds none itself, so a test presses F4 between two calls.
// The accident's name also builds both persons' names: "낙상" gives "피해낙상" and "가해낙상". Numbers are
// passed as bare digits, and the course is left as the row has it.
void TestHci060::fill(S& f, const QString& name, const QString& lossId, const QString& lossZip,
                      const QString& offenseId, const QString& offenseZip, const QString& time)
{
    type(f.edtTrobName, name);
    type(f.edtTrobTime, time);
    type(f.edtLossName, QStringLiteral("피해") + name);
    type(f.mdtLossIdNo, lossId);
    type(f.mdtLossZipCode, lossZip);
    type(f.edtOffenseName, QStringLiteral("가해") + name);
    type(f.mdtOffenseIdNo, offenseId);
    type(f.mdtOffenseZipCode, offenseZip);
}

// ---- creation ---------------------------------------------------------------------

void TestHci060::createdWithBothSides()
{
    const auto f = open();
    QCOMPARE(f->objectName(), QStringLiteral("frmHCI060"));
    QCOMPARE(f->windowTitle(), QStringLiteral("골프사고기록 등록"));
    QCOMPARE(f->lblWorkDate->text(), QStringLiteral("사고일자"));
    QCOMPARE(f->grpLoss->title(), QStringLiteral("피해자"));
    QCOMPARE(f->grpOffense->title(), QStringLiteral("가해자"));
    QVERIFY(f->grpLoss->isAncestorOf(f->mdtLossIdNo) && f->grpOffense->isAncestorOf(f->mdtOffenseIdNo));
    QCOMPARE(f->cboTrobCourse->values(), (QStringList{"1", "2"}));
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->column(S::colTrobCourse).values, (QStringList{"1", "2"}));
    QCOMPARE(mem->column(S::colLossIdNo).title, QStringLiteral("주민등록번호(피해자)"));
    QCOMPARE(mem->column(S::colOffenseAddr2).title, QStringLiteral("주소2(가해자)"));
    // The two sides have matching sets of fields, so an editor could easily be bound to the other
    // side's column. The cast to int gives QCOMPARE the same type on both sides.
    QCOMPARE(f->BoundColumn(f->mdtLossIdNo), int(S::colLossIdNo));
    QCOMPARE(f->BoundColumn(f->mdtOffenseIdNo), int(S::colOffenseIdNo));
    QCOMPARE(f->BoundColumn(f->edtOffenseAddr1), int(S::colOffenseAddr1));
    QCOMPARE(f->BoundColumn(f->edtComeName3), int(S::colComeName3));
    QCOMPARE(f->BoundColumn(f->edtTrobTime), int(S::colTrobTime));
    QCOMPARE(f->edtTrobName->maxLength(), 40);
    QCOMPARE(f->edtLossTelNo->maxLength(), 20);
    // Only the first address line is locked on each side; the second stays open for typing.
    for (QLineEdit* e : {f->edtLossAddr1, f->edtOffenseAddr1})
        QVERIFY2(e->isReadOnly(), qPrintable(e->objectName()));
    for (QLineEdit* e : {f->edtLossAddr2, f->edtOffenseAddr2})
        QVERIFY2(!e->isReadOnly(), qPrintable(e->objectName()));
}

// ---- rows -------------------------------------------------------------------------

void TestHci060::emptyDateGivesOneBlankRow()
{
    // An accident exists on kDate, so the blank row below comes from the empty date and not from
    // an empty table.
    addAccident(QStringLiteral("카트 충돌"));
    const auto f = open(QString());
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 1);
    QVERIFY(f->IsBlankRow(0));
    // The current row is still blank, so F4 adds no second one.
    QTest::keyClick(f.get(), Qt::Key_F4);
    QCOMPARE(mem->rowCount(), 1);
    QCOMPARE(save(*f), QStringList{});
    // A blank row is nothing to save: the procedure is not called, and the stored accident stays
    // the only one.
    QVERIFY(m_rec.calls.isEmpty());
    QCOMPARE(mem->rowCount(), 1);
    QCOMPARE(table(db()).size(), 1);
}

void TestHci060::newAccidentsNumberedUnderTheDate()
{
    // An accident on the following day shows that numbering is kept per date: the new ones still
    // get 1 and 2. It sorts after them, so mid(0, 2) below leaves it out.
    addAccident(QStringLiteral("다른날"), {{"ATROB_DATE", "20250306"}});
    const auto f = open();
    // Goes into the blank row that a date without accidents opens with. F4 then adds the row for
    // the second accident.
    fill(*f, QStringLiteral("타구사고"), QStringLiteral("7505052345678"), QStringLiteral("135080"),
         QStringLiteral("6812121234567"), QStringLiteral("463400"), QStringLiteral("1010"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    fill(*f, QStringLiteral("낙상"), QStringLiteral("8001011234567"), QStringLiteral("100011"),
         QStringLiteral("9002022345678"), QStringLiteral("200022"), QStringLiteral("1530"));
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"2", "2"}));
    // Both numbers go out empty, so the 1 and 2 in the table were assigned by the procedure and
    // not by the form.
    QCOMPARE(m_rec.sent("ASEQ_NO"), (QStringList{"", ""}));
    QCOMPARE(m_rec.sent("ATROB_DATE"), (QStringList{kDate, kDate}));
    QCOMPARE(m_rec.sent("ALOSS_ID_NO"), (QStringList{"7505052345678", "8001011234567"}));
    QCOMPARE(m_rec.sent("AOFFENSE_ZIP_CODE"), (QStringList{"463400", "200022"}));
    // Course 1 appears although fill() never sets it: it is the value the new rows carried from
    // the start.
    QCOMPARE(table(db()).mid(0, 2),
             (QStringList{kDate + "|1|타구사고|1010|1|피해타구사고|7505052345678|135080||가해타구사고|6812121234567|463400||",
                          kDate + "|2|낙상|1530|1|피해낙상|8001011234567|100011||가해낙상|9002022345678|200022||"}));
    // Searching the columns for the plain digits finds nothing, so the numbers are not stored as
    // typed. table() gets them back only by decoding.
    QCOMPARE(db().count("HD050MS", "LOSS_ID_NO = '7505052345678' OR OFFENSE_ID_NO = '6812121234567'"), 0);

    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 2);
    // The grid masks the last six digits when it draws, so 7505052345678 reads 750505-2******. The
    // cell behind it still holds all thirteen, which is what a later save has to send.
    QCOMPARE(shown(f->rgrGrid, 0, S::colLossIdNo), QStringLiteral("750505-2******"));
    QCOMPARE(shown(f->rgrGrid, 0, S::colOffenseIdNo), QStringLiteral("681212-1******"));
    QCOMPARE(mem->cell(0, S::colOffenseIdNo), QStringLiteral("6812121234567"));
    // Changing the row refills the editors. The masks add only separators: 100011 reads 100-011
    // and 1530 reads 15:30, while value() gives the bare digits.
    QVERIFY(f->rgrGrid->setCurrentRow(1));
    QCOMPARE(f->wlbSeqNo->text(), QStringLiteral("2"));
    QCOMPARE(f->mdtOffenseIdNo->value(), QStringLiteral("9002022345678"));
    QCOMPARE(f->mdtLossZipCode->editText(), QStringLiteral("100-011"));
    QCOMPARE(f->edtTrobTime->editText(), QStringLiteral("15:30"));
}

// The address-1 edits show the stored address and cannot be typed; a change
// elsewhere sends it back as stored.
void TestHci060::storedAddressShownReadOnlyAndKept()
{
    addAccident(QStringLiteral("카트 충돌"), {{"ALOSS_ADDR1", "서울시 강남구"}, {"AOFFENSE_ADDR1", "성남시 분당구"}});
    const auto f = open();
    QCOMPARE(f->edtLossAddr1->text(), QStringLiteral("서울시 강남구"));
    QCOMPARE(f->edtOffenseAddr1->text(), QStringLiteral("성남시 분당구"));
    // The typing has no effect on a read-only edit, so the next line expects the old address.
    type(f->edtLossAddr1, QStringLiteral("바뀜"));
    QCOMPARE(f->edtLossAddr1->text(), QStringLiteral("서울시 강남구"));
    type(f->edtTrobInjury, QStringLiteral("왼쪽 팔"));
    QCOMPARE(save(*f), QStringList{});
    // Status "1" marks a change to a stored accident. The call carries the whole row and not just
    // the changed field, so an address left out or emptied here would overwrite the stored one.
    QCOMPARE(m_rec.sent("AEDITSTATUS"), QStringList{"1"});
    QCOMPARE(m_rec.sent("ALOSS_ADDR1"), QStringList{"서울시 강남구"});
    QCOMPARE(table(db()), QStringList{kDate + "|1|카트 충돌||1||||서울시 강남구||||성남시 분당구|왼쪽 팔"});
}

void TestHci060::courseMissingFromTheCodesComesBackUnchanged()
{
    addAccident(QStringLiteral("카트 충돌"), {{"ATROB_COURSE", "9"}});
    const auto f = open();
    // No item matches "9", so nothing is selected. The row itself keeps the code, and a change to
    // another field must send it back as it was.
    QCOMPARE(f->cboTrobCourse->currentIndex(), -1);
    type(f->edtTrobInjury, QStringLiteral("무릎"));
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("ATROB_COURSE"), QStringList{"9"});
    QCOMPARE(db().scalar("SELECT TROB_COURSE FROM HD050MS"), QStringLiteral("9"));
}

void TestHci060::onlyAccidentDeletedLeavesABlankRow()
{
    addAccident(QStringLiteral("카트 충돌"));
    const auto f = open();
    {
        // The script covers only the delete question and ends with this block, before save() runs.
        ScriptScope script;
        script->expectYesNo(kDeleteQuestion, true);
        QTest::keyClick(f.get(), Qt::Key_F9);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), QStringList{"3"});
    QCOMPARE(db().count("HD050MS"), 0);
    // The grid never ends up without a row: after the last accident is gone, a blank one takes its
    // place, and it does not count as an unsaved change.
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 1);
    QVERIFY(f->IsBlankRow(0));
    QCOMPARE(f->edtTrobName->text(), QString());
    QVERIFY(!f->HasUnsavedChanges());
}

// ---- a failed save ------------------------------------------------------------------

void TestHci060::failedSaveLeavesEverything_data()
{
    // The shared helper supplies the rows with the failAt and atCommit columns that the test
    // fetches.
    addFailurePoints();
}

void TestHci060::failedSaveLeavesEverything()
{
    QFETCH(int, failAt);
    QFETCH(bool, atCommit);
    addAccident(QStringLiteral("카트 충돌"));
    // The check has to be in the database before the save. A text coming back means that it could
    // not be set up, and the test stops there.
    if (atCommit) {
        const QString refused = addCommitCheck(db());
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    }
    const QStringList before = table(db());
    const auto f = open();
    // Prepares one change and two new accidents, which makes three calls in a full save.
    type(f->edtTrobInjury, QStringLiteral("이마"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    fill(*f, QStringLiteral("타구사고"), QStringLiteral("7505052345678"), QStringLiteral("135080"),
         QStringLiteral("6812121234567"), QStringLiteral("463400"), QStringLiteral("1010"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    fill(*f, QStringLiteral("낙상"), QStringLiteral("8001011234567"), QStringLiteral("100011"),
         QStringLiteral("9002022345678"), QStringLiteral("200022"), QStringLiteral("1530"));
    f->sbtFirst->click();
    // The grid rows and the change log are copied before the save, so that afterwards both can be
    // shown to be untouched.
    const auto rowsBefore = snapshot(*f->rgrGrid->memModel());
    const auto logBefore = snapshot(*f->ChangeLog);
    QCOMPARE(rowsBefore.size(), 3);

    m_rec.failAt = failAt;
    if (atCommit)
        m_rec.after = orphanAtCommit();
    const FailedSave run = failedSave(*f);
    QVERIFY2(run.verified, qPrintable(run.problems));
    const QStringList& errors = run.errors;
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(kSaveFailed), qPrintable(errors[0]));
    // failAt counts from 1 and the save stops at the failing call: with failAt 2, two calls are
    // recorded and the third is not made. A failure at the commit comes after all three.
    QCOMPARE(m_rec.calls.size(), atCommit ? 3 : failAt);
    // Calls that succeeded before the failure must be undone as well, and the transaction must be
    // closed, or the retry would start inside the old one.
    QCOMPARE(table(db()), before);
    QVERIFY(!frmZZD000()->inTransaction());
    QCOMPARE(snapshot(*f->rgrGrid->memModel()), rowsBefore);
    QCOMPARE(snapshot(*f->ChangeLog), logBefore);

    // Clears the fault and the recorded calls. The retry then sends the same three rows in the
    // same order, which works only because the change log survived the failure.
    m_rec.reset();
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"1", "2", "2"}));
    QCOMPARE(m_rec.sent("ATROB_NAME"), (QStringList{"카트 충돌", "타구사고", "낙상"}));
    QCOMPARE(db().count("HD050MS"), 3);
    QCOMPARE(db().scalar("SELECT TROB_INJURY FROM HD050MS WHERE SEQ_NO = 1"), QStringLiteral("이마"));
    // The stored accident has number 1, so the two new ones become 2 and 3. The failed attempt
    // used up no numbers.
    QCOMPARE(db().scalar("SELECT FN_ZA010MS_04(OFFENSE_ID_NO) FROM HD050MS WHERE SEQ_NO = 3"),
             QStringLiteral("9002022345678"));
    QVERIFY(!f->HasUnsavedChanges());
}

QTEST_MAIN(TestHci060)
#include "tst_hci060.moc"
