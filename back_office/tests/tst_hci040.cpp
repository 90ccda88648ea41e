// Tournament records: the search and its refusals, the head's courses, one
// save for head and rows (and its rollback), strokes against par and the
// totals, the tournament dialog, the row editor's empty rows.
#include "FormSupport.h"
#include "HCI040.h"
#include "HZH170.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "StoredProc.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

namespace {

using editor_faults::kSaveFailed;
using editor_faults::kSaveQuestion;
using editor_faults::Params;
using F = TfrmHCI040;

const QString kGame = QStringLiteral("하늬배 친선대회");
const QString kDate = QStringLiteral("20250510");
const QString kHead = QStringLiteral("PR_HCI040_01");
const QString kRows = QStringLiteral("PR_HCI040_02");

// Both procedures under their names, each call recorded; the call numbered
// failAt (1-based, over both) fails before it writes.
struct Recorder {
    // Holds the procedure name and input of each call in order. A call is added before it can
    // fail, so a failing one is listed too.
    QList<std::pair<QString, Params>> calls;
    // At 0 no call fails, because the list already holds at least one entry when the two are
    // compared.
    int failAt = 0;

    // The new body keeps a pointer to this Recorder, so the Recorder has to stay at its address
    // for as long as the override is registered. The former body is copied into the capture before
    // def.body is replaced.
    ProcedureDef wrap(const QString& name)
    {
        ProcedureDef def = standins::procedure(name);
        def.body = [this, body = def.body, name](QSqlDatabase& db, const Params& in, Params& out) {
            calls.append({name, in});
            // The count runs from the last clearing of calls, not from the start of the test:
            // after a clear, failAt = 2 means the second call from there.
            if (calls.size() == failAt)
                throw std::runtime_error("연결이 끊어졌습니다");
            body(db, in, out);
        };
        return def;
    }
    // Joins name and AEDITSTATUS with a colon. The head's call carries no status and ends in the
    // bare colon; in the tests below a row's call ends in 1 for a changed row, 2 for a new one and
    // 3 for a deleted one.
    QStringList names() const
    {
        QStringList out;
        for (const auto& c : calls)
            out << c.first + u':' + c.second.value(QStringLiteral("AEDITSTATUS"));
        return out;
    }
};

// Counts the searches the screen runs.
class CountedHci040 : public TfrmHCI040 {
public:
    int searches = 0;
    void bbtSearchClick() override
    {
        ++searches;
        TfrmHCI040::bbtSearchClick();
    }
};

// The clerk's typing into a stroke edit (valueChanged comes from input only).
void typeStrokes(RgNumEdit* e, int strokes)
{
    e->setFocus(Qt::OtherFocusReason);
    // With the old value selected, the typed digits replace it: 7 typed over 5 gives 7 and not 57.
    e->selectAll();
    QTest::keyClicks(e, QString::number(strokes));
}

// Hangul typed (key clicks know Latin keys only).
void typeText(QLineEdit* e, const QString& text)
{
    e->setFocus(Qt::OtherFocusReason);
    // The cursor goes to the end without selecting, so the text is added after what the edit
    // already holds.
    e->end(false);
    e->insert(text);
}

// Setting the index in code stands for the choice, and the signal that a user's pick would bring
// is emitted by hand after it. An unknown code ends this helper alone: a failed QVERIFY returns
// from the function it is in, and the calling test runs on.
void choose(RgCodeCombo* c, const QString& code)
{
    const int i = c->indexOfValue(code);
    QVERIFY(i >= 0);
    c->setItemIndex(i);
    emit c->activated(i);
}

// A negative row, the default, means the grid's current row.
QString cell(const F& f, int column, int row = -1)
{
    return f.rgrGrid->memModel()->cell(row < 0 ? f.rgrGrid->currentRow() : row, column);
}

// Finds the first column whose title matches exactly, blanks included, and gives -1 when there is
// none.
int columnOf(const F& f, const QString& title)
{
    const MemGridModel* mem = f.rgrGrid->memModel();
    for (int c = 0; c < mem->columnCount(); ++c)
        if (mem->column(c).title == title)
            return c;
    return -1;
}

} // namespace

class TestHci040 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void columnTitlesBindTheBody();
    void searchRefusals_data();
    void searchRefusals();
    void withoutHeadFirstAndSecondCourseAndOneSaveWritesBoth();
    void storedHeadShowsItsCourses();
    void failedRowCallLeavesNoHead();
    void coursesSwitchedAloneWriteOnlyTheHead();
    void switchedCourseAsksBeforeCancel();
    void overPar_data();
    void overPar();
    void holeChangedMovesTotals();
    void changedNameEmptiesTheDate();
    void dialogOkFillsBothAndSearchesOnce();
    void dialogCancelLeavesTheSearchArea();
    void blankRowLeftIsDropped();
    void f4OnBlankRowAddsNothing();
    void emptyGridAfterSaveGetsOneEmptyRow();

private:
    // The members stand in the order they depend on each other: the overrides use m_rec, and the
    // form works on the database and procedures above it. Destruction runs the other way round, as
    // cleanup() does by hand.
    std::unique_ptr<TestRuntime> m_rt;
    std::unique_ptr<TestDb> m_db;
    Recorder m_rec;
    std::unique_ptr<ProcedureRegistry::Override> m_head, m_rows;
    std::unique_ptr<F> m_form;

    TestDb& db() { return *m_db; }
    F& open();
    // Typed as the clerk does: the name (emptying the date), then the date.
    void searchFor(F& f, const QString& name, const QString& date, bool expectRows = true);
    // The head, through its procedure.
    void storeHead(const QString& in, const QString& out);
    // A stored row with every hole at `strokes`, through the procedures
    // (under an IC/OC head when there is none).
    void storeRow(const QString& player, int strokes);
    // F2 answered Yes; the boxes other than the question.
    QStringList save(F& f);
};

// Qt Test runs this before every test function and again for every data row, so each starts with
// an empty call list and the same codes and pars.
void TestHci040::init()
{
    m_rt = std::make_unique<TestRuntime>();
    m_db = std::make_unique<TestDb>();
    gEmpNo = QStringLiteral("G1001");
    gLocalIP = QStringLiteral("10.1.2.3");
    // Assigning keeps m_rec at the same address, which the bodies wrapped below point to. It also
    // puts failAt back to 0 after a test that set it.
    m_rec = Recorder();
    m_head = std::make_unique<ProcedureRegistry::Override>(m_rec.wrap(kHead));
    m_rows = std::make_unique<ProcedureRegistry::Override>(m_rec.wrap(kRows));

    // The order matters: IC and OC come first and second, and those are the courses the screen is
    // expected to offer when no head is stored. PC is third, so a test that shows PC proves a
    // choice or a stored head.
    int sort = 1;
    for (auto [d, n] : {std::pair{"IC", "IN코스"}, {"OC", "OUT코스"}, {"PC", "파인코스"}})
        db().insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", d}, {"DETAIL_NAME", n}, {"SORT_SEQ", QString::number(sort++)}});
    // IC all par 4; OC par 3, 5, 4, 4, 4, 4, 4, 4, 4; PC par 5 everywhere
    for (int h = 1; h <= 9; ++h) {
        db().insert("HF010MS", {{"COURSE_GUBUN", "IC"}, {"HOLE", QString::number(h)}, {"PAR", "4"}});
        db().insert("HF010MS", {{"COURSE_GUBUN", "OC"}, {"HOLE", QString::number(h)},
                                {"PAR", h == 1 ? "3" : h == 2 ? "5" : "4"}});
        db().insert("HF010MS", {{"COURSE_GUBUN", "PC"}, {"HOLE", QString::number(h)}, {"PAR", "5"}});
    }
}

// Runs after a failed test too. The form goes first, while the procedures, database and runtime it
// was opened on still exist.
void TestHci040::cleanup()
{
    m_form.reset();
    m_head.reset();
    m_rows.reset();
    m_db.reset();
    m_rt.reset();
}

F& TestHci040::open()
{
    m_form.reset(createForm<F>());
    showActive(m_form.get(), kScreenSize);
    return *m_form;
}

// The name is set before the date because a changed name empties the date; the other way round the
// search would be refused for want of a date.
void TestHci040::searchFor(F& f, const QString& name, const QString& date, bool expectRows)
{
    f.edtGameName->setText(name);
    f.mdtWorkDate->setValue(date);
    ScriptScope script;
    f.bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!f.inSearchMode());
    // A search that finds nothing still shows one empty row to type on, so the default expectation
    // of rows holds for a tournament without records as well.
    QCOMPARE(f.rgrGrid->memModel()->rowCount() > 0, expectRows);
}

void TestHci040::storeHead(const QString& in, const QString& out)
{
    StoredProc head;
    head.setProcName(kHead);
    for (auto [k, v] : {std::pair{"AGAME_NAME", kGame}, {"AGAME_DATE", kDate}, {"AIN_COURSE_GUBUN", in},
                        {"AOUT_COURSE_GUBUN", out}, {"AU_EMP_NO", gEmpNo}, {"AU_IP", gLocalIP}})
        head.setParam(QString::fromLatin1(k), v);
    head.exec();
    QCOMPARE(head.refusal(), QString());
    // The setup goes through the recorded procedures too. Clearing the list leaves just the
    // screen's own calls for the test to compare.
    m_rec.calls.clear();
}

// Neither a sequence number nor totals are sent. The second row stored this way is later found
// under number 2, and a row of 4s shows 72 (18 x 4).
void TestHci040::storeRow(const QString& player, int strokes)
{
    // A head stored earlier is kept, so a test that wants other courses calls storeHead before its
    // first row.
    if (db().count("HD030MS") == 0)
        storeHead("IC", "OC");
    StoredProc row;
    row.setProcName(kRows);
    row.setParam("AGAME_NAME", kGame);
    row.setParam("AGAME_DATE", kDate);
    row.setParam("APLAY_NAME", player);
    for (int h = 1; h <= 9; ++h) {
        row.setParam(QStringLiteral("AIN_HOLE_%1").arg(h), QString::number(strokes));
        row.setParam(QStringLiteral("AOUT_HOLE_%1").arg(h), QString::number(strokes));
    }
    row.setParam("AU_EMP_NO", gEmpNo);
    row.setParam("AU_IP", gLocalIP);
    row.setParam("AEDITSTATUS", "2");
    row.exec();
    QCOMPARE(row.refusal(), QString());
    m_rec.calls.clear();
}

QStringList TestHci040::save(F& f)
{
    return editor_faults::save(f);
}

void TestHci040::columnTitlesBindTheBody()
{
    F& f = open();
    // the blanks are part of the titles the body's hints name
    QCOMPARE(columnOf(f, "1홀      IC"), int(F::colInHole1));
    // The nine holes of a side are consecutive columns: hole 9 is 8 after hole 1, just as
    // strokes[1] below is hole 2.
    QCOMPARE(columnOf(f, "9홀      OC"), int(F::colOutHole1) + 8);
    QCOMPARE(columnOf(f, "계              IC"), int(F::colInHoleTot));
    QCOMPARE(columnOf(f, "계              OC"), int(F::colOutHoleTot));
    QCOMPARE(columnOf(f, "TOT"), int(F::colHoleTot));
    QCOMPARE(f.BoundColumn(f.in.strokes[1]), int(F::colInHole1) + 1);
    QCOMPARE(f.BoundColumn(f.out.strokesTot), int(F::colOutHoleTot));
    QCOMPARE(f.BoundColumn(f.wlbSeq), int(F::colSeqNo));
    QCOMPARE(f.BoundColumn(f.edtPlayName), int(F::colPlayName));
    QCOMPARE(f.rgrGrid->columns().at(F::colInHole1).group, QStringLiteral("IN COURSE"));
    QCOMPARE(f.rgrGrid->columns().at(F::colOutHoleTot).group, QStringLiteral("OUT COURSE"));
}

void TestHci040::searchRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("onName");
    QTest::newRow("no name, no date") << "" << "" << "대회명을(를) 먼저 입력하십시오." << true;
    // Both fields are wrong here and the name's message is expected, which fixes the order of the
    // checks. The bad dates are well formed but not in the calendar: month 13 and the 30th of
    // February.
    QTest::newRow("no name, bad date") << "" << "20251301" << "대회명을(를) 먼저 입력하십시오." << true;
    QTest::newRow("no date") << kGame << "" << "대회일자을(를) 먼저 입력하십시오." << false;
    QTest::newRow("bad date") << kGame << "20250230" << "대회일자을(를) 정확히 입력하십시오." << false;
}

void TestHci040::searchRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, date);
    QFETCH(QString, text);
    QFETCH(bool, onName);
    F& f = open();
    f.edtGameName->setText(name);
    f.mdtWorkDate->setValue(date);
    ScriptScope script;
    script->expectInfo(text);
    f.bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f.inSearchMode());
    // The cast gives both branches one type; the two edits are different classes. The focus has to
    // land on the field the message is about.
    QCOMPARE(QApplication::focusWidget(), onName ? static_cast<QWidget*>(f.edtGameName) : f.mdtWorkDate);
}

void TestHci040::withoutHeadFirstAndSecondCourseAndOneSaveWritesBoth()
{
    F& f = open();
    searchFor(f, kGame, kDate);
    QCOMPARE(f.cboInCourse->value(), QStringLiteral("IC"));
    QCOMPARE(f.cboOutCourse->value(), QStringLiteral("OC"));
    QCOMPARE(f.out.pars[0]->value(), 3);
    // OC gives 3 + 5 + 7 x 4 = 36. IC has the same total, so the par 3 of the first hole above is
    // what tells the two apart.
    QCOMPARE(f.out.parsTot->value(), 36);
    QCOMPARE(f.rgrGrid->memModel()->rowCount(), 1);   // the empty row to type on
    QVERIFY(f.IsNewRow(0));

    typeText(f.edtPlayName, QStringLiteral("김하나"));
    typeStrokes(f.in.strokes[0], 5);
    typeStrokes(f.out.strokes[8], 3);
    QCOMPARE(save(f), QStringList());
    // The head is sent before its row, and the typed row goes out with status 2 as a new one.
    QCOMPARE(m_rec.names(), (QStringList{kHead + ":", kRows + ":2"}));
    QCOMPARE(m_rec.calls.at(0).second.value("AIN_COURSE_GUBUN"), QStringLiteral("IC"));
    QCOMPARE(m_rec.calls.at(0).second.value("AOUT_COURSE_GUBUN"), QStringLiteral("OC"));
    QCOMPARE(m_rec.calls.at(1).second.value("AGAME_NAME"), kGame);
    QCOMPARE(m_rec.calls.at(1).second.value("AGAME_DATE"), kDate);
    // A new row is sent without a number. The procedure assigns it, and the screen learns it from
    // the reload checked at the end.
    QCOMPARE(m_rec.calls.at(1).second.value("ASEQ_NO"), QString());
    QCOMPARE(db().scalar("SELECT IN_COURSE_GUBUN || OUT_COURSE_GUBUN FROM HD030MS WHERE GAME_NAME = :N AND GAME_DATE = :D",
                         {{"N", kGame}, {"D", kDate}}),
             QStringLiteral("ICOC"));
    // The holes left unplayed add nothing to the total: 5 + 3 = 8.
    QCOMPARE(db().scalar("SELECT SEQ_NO || '|' || PLAY_NAME || '|' || IN_HOLE_1 || '|' || OUT_HOLE_9 || '|' || HOLE_TOT"
                         " FROM HD030DT"),
             QStringLiteral("1|김하나|5|3|8"));
    // reloaded: the saved row under its number
    QCOMPARE(f.rgrGrid->memModel()->rowCount(), 1);
    QCOMPARE(cell(f, F::colSeqNo, 0), QStringLiteral("1"));
    QVERIFY(!f.HasUnsavedChanges());
}

void TestHci040::storedHeadShowsItsCourses()
{
    // Stored before the row, since storeRow would otherwise create an IC/OC head. IC is the OUT
    // course here, so the stored choice can't be mistaken for the default.
    storeHead("PC", "IC");
    storeRow("이둘", 5);
    F& f = open();
    searchFor(f, kGame, kDate);
    QCOMPARE(f.cboInCourse->value(), QStringLiteral("PC"));
    QCOMPARE(f.cboOutCourse->value(), QStringLiteral("IC"));
    QCOMPARE(f.in.parsTot->value(), 45);
    QCOMPARE(f.out.pars[4]->value(), 4);
    // the row shown against those pars: 5 on par 5 is 0, 5 on par 4 is 1
    QCOMPARE(f.edtPlayName->text(), QStringLiteral("이둘"));
    // Nine 5s make 45 against PC's par of 45, so the total is 0 as well.
    QCOMPARE(f.in.overTot->value(), 0);
    QCOMPARE(f.out.over[4]->value(), 1);
    QCOMPARE(f.out.strokesTot->value(), 45);
    QVERIFY(!f.HasUnsavedChanges());
}

// The rows' call fails after the head's went through: nothing stays, the
// grid keeps what was typed, and the retry sends each call once.
void TestHci040::failedRowCallLeavesNoHead()
{
    F& f = open();
    searchFor(f, kGame, kDate);
    typeText(f.edtPlayName, QStringLiteral("박셋"));
    typeStrokes(f.in.strokes[2], 6);
    // Call 1 is the head and call 2 the row, so the head has already been written when the failure
    // comes.
    m_rec.failAt = 2;
    const QStringList boxes = save(f);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(QStringLiteral("error:") + kSaveFailed), qPrintable(boxes.first()));
    QCOMPARE(m_rec.names(), (QStringList{kHead + ":", kRows + ":2"}));
    // The head's procedure did run, as the recorded call shows, so a count of 0 means its write
    // was rolled back together with the row's.
    QCOMPARE(db().count("HD030MS"), 0);
    QCOMPARE(db().count("HD030DT"), 0);
    QCOMPARE(f.rgrGrid->memModel()->rowCount(), 1);
    QCOMPARE(cell(f, F::colPlayName, 0), QStringLiteral("박셋"));
    QCOMPARE(cell(f, F::colInHole1 + 2, 0), QStringLiteral("6"));
    // The row has to stay new after the failure; marked as saved, it would be left out of the
    // retry or sent as a change to a record that does not exist.
    QVERIFY(f.IsNewRow(0));

    // Cleared so that the list shows the retry alone. The form is not searched again: what is
    // saved now is what the failed attempt left in the grid.
    m_rec.calls.clear();
    m_rec.failAt = 0;
    QCOMPARE(save(f), QStringList());
    QCOMPARE(m_rec.names(), (QStringList{kHead + ":", kRows + ":2"}));
    QCOMPARE(db().count("HD030MS"), 1);
    QCOMPARE(db().count("HD030DT"), 1);
}

void TestHci040::coursesSwitchedAloneWriteOnlyTheHead()
{
    storeRow("김하나", 4);
    F& f = open();
    searchFor(f, kGame, kDate);
    QVERIFY(!f.HasUnsavedChanges());
    choose(f.cboInCourse, "PC");
    QCOMPARE(f.in.pars[0]->value(), 5);
    // The pars are exchanged and the stored strokes stay, so the difference is worked out anew: 4
    // - 5 = -1.
    QCOMPARE(f.in.over[0]->value(), -1);   // 4 strokes on the new par 5
    QVERIFY(f.HasUnsavedChanges());
    QCOMPARE(save(f), QStringList());
    // The switch makes the form unsaved without marking the row as changed, so no row call follows
    // the head's.
    QCOMPARE(m_rec.names(), (QStringList{kHead + ":"}));
    QCOMPARE(m_rec.calls.at(0).second.value("AIN_COURSE_GUBUN"), QStringLiteral("PC"));
    QCOMPARE(db().scalar("SELECT IN_COURSE_GUBUN FROM HD030MS"), QStringLiteral("PC"));
    QVERIFY(!f.HasUnsavedChanges());
}

void TestHci040::switchedCourseAsksBeforeCancel()
{
    storeRow("김하나", 4);
    F& f = open();
    searchFor(f, kGame, kDate);
    choose(f.cboOutCourse, "PC");
    {
        ScriptScope script;
        // Answered No first: the screen has to stay as it was, with the switched course still
        // chosen. The Yes further down then returns to the search area, and neither answer sends a
        // call.
        script->expectYesNo(QStringLiteral("변경된 자료가 있습니다.\r정말 취소하시겠습니까?"), false);
        f.bbtCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QVERIFY(!f.inSearchMode());
    QCOMPARE(f.cboOutCourse->value(), QStringLiteral("PC"));
    ScriptScope script;
    script->expectYesNo(QStringLiteral("변경된 자료가 있습니다.\r정말 취소하시겠습니까?"), true);
    f.bbtCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f.inSearchMode());
    QCOMPARE(m_rec.calls.size(), 0);
}

void TestHci040::overPar_data()
{
    QTest::addColumn<int>("strokes");
    QTest::addColumn<int>("over");
    // as on the scorecard: strokes - par
    QTest::newRow("birdie") << 3 << -1;
    QTest::newRow("par") << 4 << 0;
    QTest::newRow("bogey") << 5 << 1;
}

void TestHci040::overPar()
{
    QFETCH(int, strokes);
    QFETCH(int, over);
    F& f = open();
    searchFor(f, kGame, kDate);
    typeStrokes(f.in.strokes[3], strokes);   // IC: par 4
    QCOMPARE(f.in.pars[3]->value(), 4);
    QCOMPARE(f.in.over[3]->value(), over);
    // the eight holes not played count minus their par
    QCOMPARE(f.in.overTot->value(), over - 32);
    QCOMPARE(f.in.strokesTot->value(), strokes);
}

void TestHci040::holeChangedMovesTotals()
{
    storeRow("김하나", 4);
    storeRow("이둘", 5);
    F& f = open();
    searchFor(f, kGame, kDate);
    // The second row is used so that the first can show that a change of strokes touches the
    // current row only.
    f.rgrGrid->setCurrentRow(1);
    QCOMPARE(f.edtPlayName->text(), QStringLiteral("이둘"));
    typeStrokes(f.in.strokes[1], 7);
    const int inTot = columnOf(f, "계              IC");
    const int tot = columnOf(f, "TOT");
    // Hole 2 goes from 5 to 7, so the IN side goes from 45 to 47 and the whole row to 47 + 45 =
    // 92. Against par the hole is 7 - 4 = 3 and the side 47 - 36 = 11.
    QCOMPARE(f.in.strokesTot->value(), 47);
    QCOMPARE(cell(f, inTot), QStringLiteral("47"));
    QCOMPARE(cell(f, tot), QStringLiteral("92"));
    QCOMPARE(f.in.over[1]->value(), 3);
    QCOMPARE(f.in.overTot->value(), 11);
    QCOMPARE(cell(f, F::colOutHoleTot), QStringLiteral("45"));   // the other side stays
    QCOMPARE(cell(f, tot, 0), QStringLiteral("72"));             // and so does the other row

    QCOMPARE(save(f), QStringList());
    // Of the two rows only the changed one is sent, with status 1 and its existing number. Its new
    // totals go along with the strokes.
    QCOMPARE(m_rec.names(), (QStringList{kHead + ":", kRows + ":1"}));
    const Params& sent = m_rec.calls.at(1).second;
    QCOMPARE(sent.value("ASEQ_NO"), QStringLiteral("2"));
    QCOMPARE(sent.value("AIN_HOLE_2"), QStringLiteral("7"));
    QCOMPARE(sent.value("AIN_HOLE_TOT"), QStringLiteral("47"));
    QCOMPARE(sent.value("AHOLE_TOT"), QStringLiteral("92"));
    QCOMPARE(db().scalar("SELECT IN_HOLE_TOT || '|' || OUT_HOLE_TOT || '|' || HOLE_TOT FROM HD030DT WHERE SEQ_NO = 2"),
             QStringLiteral("47|45|92"));
    // The reload after the save has to come back to the row that was being edited, not to the
    // first one.
    QCOMPARE(f.rgrGrid->currentRow(), 1);
    QCOMPARE(cell(f, tot), QStringLiteral("92"));
}

void TestHci040::changedNameEmptiesTheDate()
{
    storeRow("김하나", 4);
    F& f = open();
    searchFor(f, kGame, kDate);
    f.bbtCancel->click();
    QVERIFY(f.inSearchMode());
    // Cancelling keeps the search fields. The date is therefore still there to be emptied by the
    // typing below.
    QCOMPARE(f.mdtWorkDate->value(), kDate);
    f.edtGameName->setFocus();
    QTest::keyClick(f.edtGameName, Qt::Key_End);
    QTest::keyClicks(f.edtGameName, QStringLiteral("2"));
    // One character added to the name is enough, because the date belonged to the tournament of
    // the old name. The search is then refused as if no date had been entered.
    QVERIFY(f.mdtWorkDate->isBlank());
    ScriptScope script;
    script->expectInfo(QStringLiteral("대회일자을(를) 먼저 입력하십시오."));
    f.bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f.inSearchMode());
}

void TestHci040::dialogOkFillsBothAndSearchesOnce()
{
    storeRow("김하나", 4);
    // open() builds a plain form, so the counting one is made here; m_form takes it over and
    // cleanup() destroys it like any other.
    auto* counted = createForm<CountedHci040>();
    m_form.reset(counted);
    showActive(counted, kScreenSize);
    counted->edtGameName->setText(QStringLiteral("하늬"));
    counted->edtGameName->setFocus();
    QString shownWith;
    ScriptScope script;
    script->onDialog("frmHZH170", [&](QDialog& dlg) {
        // The cast to a reference throws if the dialog is of another class, so the lines after it
        // work on the real one.
        auto& d = dynamic_cast<TfrmHZH170&>(dlg);
        shownWith = d.edtGameName->text();
        d.GameName = kGame;
        d.GameDate = kDate;
        return int(QDialog::Accepted);
    });
    QTest::keyClick(counted->edtGameName, Qt::Key_F1);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(shownWith, QStringLiteral("하늬"));
    QCOMPARE(counted->edtGameName->text(), kGame);
    // The name changes from the typed part to the full one, which by itself empties the date; the
    // dialog's date has to be there after that.
    QCOMPARE(counted->mdtWorkDate->value(), kDate);
    QCOMPARE(counted->searches, 1);
    QVERIFY(!counted->inSearchMode());
    QCOMPARE(counted->edtPlayName->text(), QStringLiteral("김하나"));
}

void TestHci040::dialogCancelLeavesTheSearchArea()
{
    auto* counted = createForm<CountedHci040>();
    m_form.reset(counted);
    showActive(counted, kScreenSize);
    counted->edtGameName->setText(QStringLiteral("하늬"));
    counted->mdtWorkDate->setValue(kDate);
    ScriptScope script;
    script->onDialog("frmHZH170", [](QDialog&) { return int(QDialog::Rejected); });
    // The button opens the same dialog that F1 opens in the test before.
    counted->sbtGameName->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(counted->searches, 0);
    QVERIFY(counted->inSearchMode());
    QCOMPARE(counted->edtGameName->text(), QStringLiteral("하늬"));
    // The name was not changed, so the date must not be emptied either.
    QCOMPARE(counted->mdtWorkDate->value(), kDate);
    QCOMPARE(QApplication::focusWidget(), counted->edtGameName);
}

void TestHci040::blankRowLeftIsDropped()
{
    storeRow("김하나", 4);
    F& f = open();
    searchFor(f, kGame, kDate);
    f.bbtAdd->click();
    QCOMPARE(f.rgrGrid->memModel()->rowCount(), 2);
    QCOMPARE(f.rgrGrid->currentRow(), 1);
    // Moving to the first row leaves the added row without anything typed on it. The row
    // disappears and the form counts as unchanged again.
    f.sbtFirst->click();
    QCOMPARE(f.rgrGrid->memModel()->rowCount(), 1);
    QCOMPARE(f.edtPlayName->text(), QStringLiteral("김하나"));
    QVERIFY(!f.HasUnsavedChanges());
    QCOMPARE(save(f), QStringList());
    // A save without changes still sends the head, but no call for the dropped row.
    QCOMPARE(m_rec.names(), (QStringList{kHead + ":"}));
}

void TestHci040::f4OnBlankRowAddsNothing()
{
    storeRow("김하나", 4);
    F& f = open();
    searchFor(f, kGame, kDate);
    f.edtPlayName->setFocus();
    QTest::keyClick(f.edtPlayName, Qt::Key_F4);
    QCOMPARE(f.rgrGrid->memModel()->rowCount(), 2);
    // Sent to whichever widget has the focus now, since adding a row may have moved it. The
    // current row is the blank one just added, so the count stays at 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QCOMPARE(f.rgrGrid->memModel()->rowCount(), 2);
    // typed on, the new row lets F4 add the next one
    typeText(f.edtPlayName, QStringLiteral("이둘"));
    QTest::keyClick(f.edtPlayName, Qt::Key_F4);
    QCOMPARE(f.rgrGrid->memModel()->rowCount(), 3);
}

void TestHci040::emptyGridAfterSaveGetsOneEmptyRow()
{
    storeRow("김하나", 4);
    F& f = open();
    searchFor(f, kGame, kDate);
    {
        ScriptScope script;
        script->expectYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?"), true);
        f.bbtDelete->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(save(f), QStringList());
    // The deletion reaches the database with the save, as a row call with status 3; the head is
    // sent first and stays.
    QCOMPARE(m_rec.names(), (QStringList{kHead + ":", kRows + ":3"}));
    QCOMPARE(db().count("HD030DT"), 0);
    QCOMPARE(f.rgrGrid->memModel()->rowCount(), 1);
    // The row in the emptied grid is a fresh one to type on and not a remainder of the deleted
    // record, hence the checks for new, blank, empty name and 0 strokes.
    QVERIFY(f.IsNewRow(0));
    QVERIFY(f.IsBlankRow(0));
    QCOMPARE(f.edtPlayName->text(), QString());
    QCOMPARE(f.in.strokes[0]->value(), 0);
    QVERIFY(f.edtPlayName->isEnabled());
}

QTEST_MAIN(TestHci040)
#include "tst_hci040.moc"
