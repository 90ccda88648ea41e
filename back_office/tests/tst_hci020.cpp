// The scorecard editor: the member by F1, the pars and over values of the
// courses shown, a stored card's own courses, saves of one date and member,
// the delete, saves that fail at the call, at the commit or by refusal, and
// a card that cannot be read.
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HCI020.h"
#include "HZH011.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "rg/DatasetModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include "support/editor_faults.h"
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <array>

namespace {

using editor_faults::kFailText;
using editor_faults::Params;
using editor_faults::ProcRecorder;
using Holes = std::array<int, TfrmHCI020::kHoles>;
using F = TfrmHCI020;

// The one game date used throughout. storeCard writes it, the visitor rows carry it, and opened()
// puts it in the date field, so a search finds the card that a test stored.
const QString kDate = QStringLiteral("20250305");
const QString kMember = QStringLiteral("0010010001");
const QString kOther = QStringLiteral("0010010002");
// The recorder is built for this name, so calls of this procedure are what m_rec counts, whether
// they come from storeCard or from the form.
const QString kProc = QStringLiteral("PR_HCI020_01");

// The course data: the IN course opens with three par-4 holes; every hole
// of the OUT course differs from the IN course's.
const Holes kParsIC{4, 4, 4, 3, 5, 4, 4, 3, 5};
// Both courses add up to 36, so a total cannot tell them apart. A check that the right course is
// shown has to compare hole by hole, as checkNine does.
const Holes kParsOC{5, 3, 5, 4, 4, 5, 3, 4, 3};

// DDL runs unprepared.
void ddl(TestDb& db, const QString& sql)
{
    // The statement runs on the same connection the data module uses, so the form sees the changed
    // schema at once. A refused statement throws with the driver's text, so a test cannot go on
    // with a schema that was not changed.
    QSqlQuery q(db.dm().connection());
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
}

// A table whose foreign key is checked only at COMMIT.
void addCommitCheck(TestDb& db)
{
    // This table stays empty, so a T_CHILD row with a PARENT_ID that is not null is an orphan.
    ddl(db, QStringLiteral("CREATE TABLE T_PARENT (ID TEXT PRIMARY KEY)"));
    // Inserting an orphan succeeds, and the refusal comes when the transaction commits. That
    // separates a failing commit from a failing call.
    ddl(db, QStringLiteral("CREATE TABLE T_CHILD (PARENT_ID TEXT REFERENCES T_PARENT (ID) DEFERRABLE INITIALLY DEFERRED)"));
}

// Gives the hole list in the form stored() uses, so expected cards can be put together from
// arrays: {5, 3, 5, 4, 4, 5, 3, 4, 3} becomes "5,3,5,4,4,5,3,4,3".
QString joined(const Holes& h)
{
    QStringList out;
    for (int v : h)
        out << QString::number(v);
    return out.join(u',');
}

// A card as stored: "IN|OUT|in holes|out holes|remark|name"; empty without one.
QString stored(TestDb& db, const QString& member, const QString& date = kDate)
{
    // Reads the table directly instead of through the form, so the checks do not depend on the
    // code under test.
    QSqlQuery q(db.dm().connection());
    q.prepare(QStringLiteral("SELECT * FROM HD010MS WHERE GAME_DATE = ? AND MEMBER_NO = ?"));
    q.addBindValue(date);
    q.addBindValue(member);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    // No row gives a null QString, which compares equal to an empty one. A failed query ends the
    // program above, so it cannot be mistaken for a missing card.
    if (!q.next())
        return QString();
    // The hole columns are numbered from 1 to 9, and the lists keep that order, so entry 0 of a
    // Holes array lines up with column 1.
    QStringList in, out;
    for (int h = 1; h <= 9; ++h) {
        in << q.value(QStringLiteral("IN_HOLE_%1").arg(h)).toString();
        out << q.value(QStringLiteral("OUT_HOLE_%1").arg(h)).toString();
    }
    // A NULL column reads as empty text, so the result does not tell NULL from an empty string.
    return QStringList{q.value(QStringLiteral("IN_COURSE_GUBUN")).toString(),
                       q.value(QStringLiteral("OUT_COURSE_GUBUN")).toString(), in.join(u','), out.join(u','),
                       q.value(QStringLiteral("SCORE_REMARK")).toString(), q.value(QStringLiteral("MEMBER_NAME")).toString()}
        .join(u'|');
}

// A card written by the procedure, as another desk saved it.
void storeCard(const QString& member, const QString& in, const QString& out, const Holes& inHoles,
               const Holes& outHoles, const QString& remark)
{
    // This goes through the recorder like a save from the form, so each stored card adds one entry
    // to m_rec.calls. Tests that count calls or set failAt must include it.
    StoredProc p;
    p.setProcName(kProc);
    p.setParam(QStringLiteral("AGAME_DATE"), kDate);
    p.setParam(QStringLiteral("AMEMBER_NO"), member);
    // The name is the same whichever member is given, so a card stored for kOther carries it too.
    p.setParam(QStringLiteral("AMEMBER_NAME"), QStringLiteral("김민준"));
    p.setParam(QStringLiteral("AIN_COURSE_GUBUN"), in);
    p.setParam(QStringLiteral("AOUT_COURSE_GUBUN"), out);
    // Arrays count from 0 and parameters from 1: inHoles[0] goes to AIN_HOLE_1 and inHoles[8] to
    // AIN_HOLE_9.
    for (int h = 0; h < 9; ++h) {
        p.setParam(QStringLiteral("AIN_HOLE_%1").arg(h + 1), QString::number(inHoles[std::size_t(h)]));
        p.setParam(QStringLiteral("AOUT_HOLE_%1").arg(h + 1), QString::number(outHoles[std::size_t(h)]));
    }
    p.setParam(QStringLiteral("ASCORE_REMARK"), remark);
    // This employee and the address below differ from the ones init() sets, so values sent by the
    // form can be told from those of the seeded card.
    p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("G9"));
    p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.0.0.9"));
    // Status "1" serves for a new card as well as for an existing one; the procedure keeps one row
    // for each date and member.
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
    p.exec();
}

// Typed as the clerk types: the old text replaced; empty text erases it.
// Hangul comes as an input method commits it.
void type(QLineEdit* e, const QString& text)
{
    // Focus comes first because the key events and the input method event are meant for the field
    // being edited, and selectAll makes the new text replace the old.
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    // Latin-1 and UTF-8 bytes are the same just for ASCII text. "5" gives equal bytes and is sent
    // as key clicks, while Hangul differs and takes the input method branch. Empty text also gives
    // equal bytes, and since clicking no keys would leave the old text, Backspace removes the
    // selection instead.
    if (text.toLatin1() != text.toUtf8()) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(e, &commit);
    } else if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, text);
}

// The clerk picks a course in the combo.
void choose(RgCodeCombo* c, const QString& code)
{
    // Picks by code, not by position, so a test does not depend on the order of the list. The
    // QVERIFY below leaves just this helper when the code is missing; the calling test goes on,
    // marked as failed.
    const int i = c->indexOfValue(code);
    QVERIFY(i >= 0);
    c->setItemIndex(i);
    // A Qt combo emits activated for a choice made by the user, not for an index set in code, so
    // it is emitted by hand. It comes after setItemIndex so that a handler reads the new value.
    emit c->activated(i);
}

// The widget type is a template parameter so that the same helper reads the stroke cells and the
// calculated cells.
template <class W>
QList<qint64> valuesOf(const std::array<W*, F::kHoles>& cells)
{
    QList<qint64> out;
    for (W* w : cells)
        out << w->value();
    return out;
}

// Widens the ints to the element type valuesOf returns, so QCOMPARE compares two lists of the same
// type. Holes{} gives nine zeros, which is how an empty nine is expected.
QList<qint64> listOf(const Holes& h)
{
    return QList<qint64>(h.begin(), h.end());
}

// Strokes minus pars, hole by hole.
QList<qint64> overOf(const Holes& strokes, const Holes& pars)
{
    // Five strokes on a par 4 give 1, three give -1, and an empty hole counts as 0 strokes and
    // gives -4.
    QList<qint64> out;
    for (int h = 0; h < F::kHoles; ++h)
        out << strokes[std::size_t(h)] - pars[std::size_t(h)];
    return out;
}

// Adds up in qint64, the type the total fields are compared in.
qint64 sum(const Holes& h)
{
    qint64 s = 0;
    for (int v : h)
        s += v;
    return s;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and once per row for the
// functions with a _data partner. The object itself lives through the whole run, so init() has to
// replace every member a previous test may have changed. Most tests seed cards with storeCard,
// bring the form to a card with searchedByF1, act on it as a clerk would, and then compare the
// screen, the recorded calls and the stored row.
class TestHci020 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void memberByF1OrByNumber();
    void overFollowsStrokesAndPars();
    void courseSwitchReloadsParsAndOvers();
    void searchKeepsStoredCourses_data();
    void searchKeepsStoredCourses();
    void unchangedSaveKeepsTheCard();
    void twoSavesOfOneDayKeepOneRow();
    void deleteCard_data();
    void deleteCard();
    void failedWriteKeepsTheCard_data();
    void failedWriteKeepsTheCard();
    void unreadableCardIsTold();

private:
    std::unique_ptr<TestRuntime> m_rt;
    std::unique_ptr<TestDb> m_db;
    // Tests set failAt and after on this object once the override is in place, and the override
    // has to see them. It must therefore outlive m_override, which is why it is declared before
    // it.
    ProcRecorder m_rec{kProc};
    std::unique_ptr<ProcedureRegistry::Override> m_override;
    std::unique_ptr<TfrmHCI020> m_form;

    // Valid between init() and cleanup(); the pointer is null outside them.
    TestDb& db() { return *m_db; }
    // The reference points into m_form, so opening another form in the same test would leave the
    // earlier reference dangling.
    TfrmHCI020& opened();
    // F1 in the member number, the visitor picked in the dialog, then F3.
    TfrmHCI020& searchedByF1(const QString& member = kMember);
    // Searches by a typed number and the button instead of the dialog, which also allows a search
    // with no number at all.
    TfrmHCI020& searched(const QString& member);
    void typeStrokes(F::Nine nine, const Holes& strokes);
    // F2 answered Yes; the boxes that followed the question.
    QStringList save();
    // Expects all three rows of a nine and their totals to agree with the given strokes and pars.
    void checkNine(F::Nine nine, const Holes& strokes, const Holes& pars);
};

// Builds the same small club for each test: two courses with their pars, two members, and a visit
// by each of them on kDate. The runtime and the database come first because the inserts and the
// forms work on them.
void TestHci020::init()
{
    m_rt = std::make_unique<TestRuntime>();
    m_db = std::make_unique<TestDb>();
    // These globals stand for the signed-in employee and the desk's address.
    // unchangedSaveKeepsTheCard expects them in AU_EMP_NO and AU_IP.
    gEmpNo = QStringLiteral("G1001");
    gLocalIP = QStringLiteral("10.1.2.3");
    // A new recorder drops the calls, failAt and the after hook of the previous test. It has to be
    // replaced before wrap() is taken from it for the override.
    m_rec = ProcRecorder(kProc);
    m_override = std::make_unique<ProcedureRegistry::Override>(m_rec.wrap());

    // the codes out of their code order: the list's order is SORT_SEQ
    db().insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "OC"}, {"DETAIL_NAME", "OUT코스"}, {"SORT_SEQ", "2"}});
    // IC has the lowest SORT_SEQ, so it is the default for IN, and OC, the second, is the default
    // for OUT.
    db().insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "IC"}, {"DETAIL_NAME", "IN코스"}, {"SORT_SEQ", "1"}});
    // Holes are stored from 1 to 9, while the par arrays start at 0.
    for (int h = 0; h < F::kHoles; ++h) {
        db().insert("HF010MS", {{"COURSE_GUBUN", "IC"}, {"HOLE", QString::number(h + 1)},
                                {"PAR", QString::number(kParsIC[std::size_t(h)])}});
        db().insert("HF010MS", {{"COURSE_GUBUN", "OC"}, {"HOLE", QString::number(h + 1)},
                                {"PAR", QString::number(kParsOC[std::size_t(h)])}});
    }
    db().insert("BB010MS", {{"MEMBER_NO", kMember}, {"MEMBER_NAME", "김민준"}, {"USE_DATE_TO", "20301231"}});
    db().insert("BB010MS", {{"MEMBER_NO", kOther}, {"MEMBER_NAME", "이서연"}, {"USE_DATE_TO", "20301231"}});
    // Both visits fall on kDate, so the visitor dialog has two rows and searchedByF1 must choose
    // between them.
    db().insert("HA010MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"}, {"COME_NAME", "김민준"},
                            {"MEMBER_NO", kMember}, {"COME_COURSE", "IC"}, {"COME_TIME", "0714"}, {"PAY_YN", "N"}});
    db().insert("HA010MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", "1"}, {"LOCKER_SEQ", "1"}, {"COME_NAME", "이서연"},
                            {"MEMBER_NO", kOther}, {"COME_COURSE", "OC"}, {"COME_TIME", "0721"}, {"PAY_YN", "N"}});
}

// Tears down in the reverse order of init(): the form goes while its database still exists, and
// the runtime goes last.
void TestHci020::cleanup()
{
    m_form.reset();
    m_override.reset();
    m_db.reset();
    m_rt.reset();
}

// Leaves the form in its search state with the date filled in and no member yet.
TfrmHCI020& TestHci020::opened()
{
    // createForm hands over a plain pointer and m_form takes ownership, so cleanup() deletes the
    // form even when a test stops early.
    m_form.reset(createForm<TfrmHCI020>());
    // The window has to be active, since the tests send keys and check which widget has the focus.
    showActive(m_form.get(), kScreenSize);
    m_form->mdtWorkDate->setValue(kDate);
    return *m_form;
}

TfrmHCI020& TestHci020::searchedByF1(const QString& member)
{
    TfrmHCI020& f = opened();
    // The script must exist before F1 is pressed, because the dialog opens and is answered within
    // that key click.
    ScriptScope script;
    script->onDialog("frmHZH011", [&](QDialog& dlg) {
        // A cast to a reference throws std::bad_cast if another kind of dialog comes up, so the
        // wrong dialog cannot be worked by accident.
        auto& d = dynamic_cast<TfrmHZH011&>(dlg);
        // QCOMPARE contains a plain return, which does not compile in a function that returns a
        // value. The lambda gives it a void function to leave, so a mismatch marks the test as
        // failed while the dialog is still answered.
        [&] { QCOMPARE(d.mdtWorkDate->value(), kDate); }();
        d.bbtSearch->click();
        // Looks the member up by number, so the order of the visitor list does not matter. If no
        // row matches, the current row stays where the search left it.
        for (int r = 0; r < d.cdsQuery.recordCount(); ++r)
            if (d.cdsQuery.value(r, QStringLiteral("MEMBER_NO")) == member)
                d.rgrGrid->setCurrentRow(r);
        d.bbtOK->click();
        return d.result();
    });
    f.edtMemberNo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.edtMemberNo, Qt::Key_F1);
    // F1 just fills in the member; the card is read by this F3, which goes to the form itself.
    QTest::keyClick(&f, Qt::Key_F3);
    [&] { QVERIFY2(script->verify(), qPrintable(script->problems())); }();
    return f;
}

TfrmHCI020& TestHci020::searched(const QString& member)
{
    // An empty member erases the field, and the search then runs without a number, as the "no
    // member number" case needs.
    TfrmHCI020& f = opened();
    type(f.edtMemberNo, member);
    ScriptScope script;
    f.bbtSearch->click();
    [&] { QVERIFY2(script->verify(), qPrintable(script->problems())); }();
    return f;
}

void TestHci020::typeStrokes(F::Nine nine, const Holes& strokes)
{
    // The cells are filled in hole order through type(), so a 0 is typed as the digit and not left
    // empty.
    for (int h = 0; h < F::kHoles; ++h)
        type(m_form->nine(nine).strokes[std::size_t(h)], QString::number(strokes[std::size_t(h)]));
}

// Presses F2 on the form, answers Yes and returns what was shown afterwards, so an empty list
// means the save went through without a message.
QStringList TestHci020::save()
{
    ScriptScope script;
    script->expectYesNo(F::kSaveQuestion, true);
    // Error and information boxes are allowed instead of expected, so a save that shows one does
    // not break the script; the box lands in the returned list, where the caller's comparison
    // shows its text.
    script->allow(QStringLiteral("error"));
    script->allow(QStringLiteral("info"));
    QTest::keyClick(m_form.get(), Qt::Key_F2);
    [&] { QVERIFY2(script->verify(), qPrintable(script->problems())); }();
    QStringList out;
    // Entry 0 of the transcript is the save question, so the list starts at entry 1.
    for (const ScriptedInteraction::Shown& s : script->transcript().mid(1))
        out << s.kind + QStringLiteral(": ") + s.text;
    return out;
}

// The totals are compared with sums worked out here, not with the cells, so a total that lags
// behind its holes is noticed. For an empty nine on IC the over values run -4, -4, -4, -3 and so
// on, down to a total of -36. A mismatch leaves this helper, not the calling test.
void TestHci020::checkNine(F::Nine nine, const Holes& strokes, const Holes& pars)
{
    const F::NineControls& c = m_form->nine(nine);
    QCOMPARE(valuesOf(c.strokes), listOf(strokes));
    QCOMPARE(valuesOf(c.std), listOf(pars));
    QCOMPARE(valuesOf(c.over), overOf(strokes, pars));
    QCOMPARE(c.strokesTot->value(), sum(strokes));
    QCOMPARE(c.stdTot->value(), sum(pars));
    QCOMPARE(c.overTot->value(), sum(strokes) - sum(pars));
}

// F1 brings the visitor search of the date; a number typed shows its member's name.
void TestHci020::memberByF1OrByNumber()
{
    // Takes the second member instead of the default one, so the wrong visitor row would show up
    // as a wrong number and name.
    TfrmHCI020& f = searchedByF1(kOther);
    QVERIFY(!f.inSearchMode());
    QCOMPARE(f.edtMemberNo->text(), kOther);
    QCOMPARE(f.wlbMemberName->text(), QStringLiteral("이서연"));

    // Cancel returns to the search area and clears the number and the name, so the name checked
    // next can come just from the typing.
    f.bbtCancel->click();
    QVERIFY(f.inSearchMode());
    QCOMPARE(f.edtMemberNo->text(), QString());
    QCOMPARE(f.wlbMemberName->text(), QString());
    type(f.edtMemberNo, kMember);
    QCOMPARE(f.wlbMemberName->text(), QStringLiteral("김민준"));
    {
        // the search closed: nothing changes, the focus is back on the number
        ScriptScope script;
        script->onDialog("frmHZH011", [](QDialog& dlg) {
            auto& d = dynamic_cast<TfrmHZH011&>(dlg);
            d.bbtClose->click();
            return d.result();
        });
        // The field holds a number typed by hand, which closing the dialog without a choice must
        // leave alone.
        QTest::keyClick(f.edtMemberNo, Qt::Key_F1);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(f.edtMemberNo->text(), kMember);
    QCOMPARE(f.wlbMemberName->text(), QStringLiteral("김민준"));
    QCOMPARE(QApplication::focusWidget(), f.edtMemberNo);
}

// No card: the first and the second course, no strokes; each hole's over
// value is its strokes minus the par shown, an empty hole minus the par.
void TestHci020::overFollowsStrokesAndPars()
{
    // No card is stored in this test, so the search takes the path of a new card.
    TfrmHCI020& f = searchedByF1();
    QCOMPARE(f.cboInCourse->value(), QStringLiteral("IC"));
    QCOMPARE(f.cboOutCourse->value(), QStringLiteral("OC"));
    QCOMPARE(f.cboInCourse->currentText().trimmed(), QStringLiteral("IN코스"));
    checkNine(F::InNine, {}, kParsIC);
    checkNine(F::OutNine, {}, kParsOC);
    // 36 for IC plus 36 for OC.
    QCOMPARE(f.wnlStdTot->value(), qint64(72));
    // Despite its name, this field carries the strokes of both nines, not pars: it is 0 here and 8
    // once 5 and 3 are typed.
    QCOMPARE(f.wnlParTot->value(), qint64(0));
    QCOMPARE(f.edtScoreRemark->text(), QString());

    const F::NineControls& in = f.nine(F::InNine);
    type(in.strokes[0], "5");
    type(in.strokes[1], "3");
    // Hole 3 is filled and erased again. Its over value must drop back from 3 to 0 - 4 = -4
    // instead of keeping the last number.
    type(in.strokes[2], "7");
    type(in.strokes[2], "");
    QCOMPARE(in.over[0]->value(), qint64(1));
    QCOMPARE(in.over[1]->value(), qint64(-1));
    QCOMPARE(in.over[2]->value(), qint64(-4));
    checkNine(F::InNine, {5, 3, 0, 0, 0, 0, 0, 0, 0}, kParsIC);
    // 5 + 3; the erased 7 no longer counts.
    QCOMPARE(f.wnlParTot->value(), qint64(8));

    const Holes out{5, 4, 6, 4, 3, 5, 4, 4, 4};
    typeStrokes(F::OutNine, out);
    checkNine(F::OutNine, out, kParsOC);
    QCOMPARE(f.wnlStdTot->value(), qint64(72));
    // The OUT strokes add up to 39, so the total becomes 8 + 39 = 47, while the par total above
    // stays at 72.
    QCOMPARE(f.wnlParTot->value(), 8 + sum(out));
}

// Another course as IN: its nine pars and every IN over value at once.
void TestHci020::courseSwitchReloadsParsAndOvers()
{
    TfrmHCI020& f = searchedByF1();
    const Holes strokes{5, 4, 4, 3, 6, 4, 5, 3, 4};
    typeStrokes(F::InNine, strokes);
    checkNine(F::InNine, strokes, kParsIC);
    // Hole 1 has 5 strokes: on IC that is 5 - 4 = 1, on OC 5 - 5 = 0. The strokes must stay, and
    // the OUT nine must not move.
    choose(f.cboInCourse, "OC");
    checkNine(F::InNine, strokes, kParsOC);
    checkNine(F::OutNine, {}, kParsOC);
    // Still 72, because both courses have the same total; the hole-by-hole checks above are the
    // ones that show the switch.
    QCOMPARE(f.wnlStdTot->value(), sum(kParsOC) * 2);
    QCOMPARE(f.wnlParTot->value(), sum(strokes));
    // Going back must restore the first result, which shows that the switch did not alter the
    // strokes.
    choose(f.cboInCourse, "IC");
    checkNine(F::InNine, strokes, kParsIC);
}

void TestHci020::searchKeepsStoredCourses_data()
{
    QTest::addColumn<QString>("storedIn");
    QTest::addColumn<QString>("storedOut");
    QTest::addColumn<QString>("shownIn");
    QTest::addColumn<QString>("shownOut");
    QTest::newRow("OC as IN, IC as OUT") << "OC" << "IC" << "OC" << "IC";
    QTest::newRow("both on IC") << "IC" << "IC" << "IC" << "IC";
    // A blank IN course falls back to the first course of the list, IC.
    QTest::newRow("no IN course") << "" << "IC" << "IC" << "IC";
    // A blank OUT course falls back to the second one, OC, even though IN is OC already. Each side
    // is filled on its own.
    QTest::newRow("no OUT course") << "OC" << "" << "OC" << "OC";
    QTest::newRow("no course") << "" << "" << "IC" << "OC";
}

// A stored card shows its own courses with their pars; the next member
// without a card starts from the first and the second course, empty.
void TestHci020::searchKeepsStoredCourses()
{
    QFETCH(QString, storedIn);
    QFETCH(QString, storedOut);
    QFETCH(QString, shownIn);
    QFETCH(QString, shownOut);
    const Holes in{4, 5, 3, 4, 4, 6, 3, 4, 5};
    const Holes out{5, 4, 4, 3, 5, 4, 4, 3, 6};
    storeCard(kMember, storedIn, storedOut, in, out, QStringLiteral("3번홀 버디"));

    TfrmHCI020& f = searchedByF1();
    QCOMPARE(f.cboInCourse->value(), shownIn);
    QCOMPARE(f.cboOutCourse->value(), shownOut);
    // The pars follow the course shown, not the stored code, since a blank code has no pars of its
    // own.
    checkNine(F::InNine, in, shownIn == QLatin1String("OC") ? kParsOC : kParsIC);
    checkNine(F::OutNine, out, shownOut == QLatin1String("OC") ? kParsOC : kParsIC);
    QCOMPARE(f.wnlParTot->value(), sum(in) + sum(out));
    QCOMPARE(f.edtScoreRemark->text(), QStringLiteral("3번홀 버디"));

    // The same form goes on to another member, so courses, strokes or a remark left from the first
    // card would show up in the checks below.
    f.bbtCancel->click();
    // Cancel also empties the pars, which read 0 until the next search loads them.
    QCOMPARE(valuesOf(f.nine(F::InNine).std), QList<qint64>(F::kHoles, 0));
    type(f.edtMemberNo, kOther);
    f.bbtSearch->click();
    QCOMPARE(f.cboInCourse->value(), QStringLiteral("IC"));
    QCOMPARE(f.cboOutCourse->value(), QStringLiteral("OC"));
    checkNine(F::InNine, {}, kParsIC);
    checkNine(F::OutNine, {}, kParsOC);
    QCOMPARE(f.edtScoreRemark->text(), QString());
}

// Saved as searched: the card keeps OC as IN and IC as OUT, and so does the
// next search.
void TestHci020::unchangedSaveKeepsTheCard()
{
    const Holes in{4, 5, 3, 4, 4, 6, 3, 4, 5};
    const Holes out{5, 4, 4, 3, 5, 4, 4, 3, 6};
    storeCard(kMember, "OC", "IC", in, out, QStringLiteral("비"));
    const QString before = stored(db(), kMember);
    // Checks the seed itself first; otherwise a card stored wrongly could still match itself after
    // the save.
    QCOMPARE(before, "OC|IC|" + joined(in) + "|" + joined(out) + "|비|김민준");

    searchedByF1();
    QCOMPARE(save(), QStringList());
    // One call from storeCard and one from the save, so the last entry is the form's.
    QCOMPARE(m_rec.calls.size(), 2);
    const Params& sent = m_rec.calls.last();
    QCOMPARE(sent.value("AIN_COURSE_GUBUN"), QStringLiteral("OC"));
    QCOMPARE(sent.value("AOUT_COURSE_GUBUN"), QStringLiteral("IC"));
    QCOMPARE(sent.value("AEDITSTATUS"), QStringLiteral("1"));
    QCOMPARE(sent.value("AU_EMP_NO"), QStringLiteral("G1001"));
    QCOMPARE(sent.value("AU_IP"), QStringLiteral("10.1.2.3"));
    // Courses, holes, remark and name are compared as one text, so a change in a single field
    // fails here.
    QCOMPARE(stored(db(), kMember), before);

    // Searching again on the same form shows that the courses are read back from the stored card
    // and not replaced by the defaults.
    m_form->bbtCancel->click();
    type(m_form->edtMemberNo, kMember);
    m_form->bbtSearch->click();
    QCOMPARE(m_form->cboInCourse->value(), QStringLiteral("OC"));
    checkNine(F::InNine, in, kParsOC);
    checkNine(F::OutNine, out, kParsIC);
}

// A new card, then the same date and member again: one row with the second
// values, an emptied hole stored as 0; both sent as "1".
void TestHci020::twoSavesOfOneDayKeepOneRow()
{
    TfrmHCI020& f = searchedByF1();
    const Holes first{5, 4, 4, 3, 6, 4, 5, 3, 4};
    typeStrokes(F::InNine, first);
    typeStrokes(F::OutNine, first);
    type(f.edtScoreRemark, QStringLiteral("첫 라운드"));
    QCOMPARE(save(), QStringList());
    // Nobody chose a course, so the defaults IC and OC are what is stored.
    QCOMPARE(stored(db(), kMember), "IC|OC|" + joined(first) + "|" + joined(first) + "|첫 라운드|김민준");

    choose(f.cboOutCourse, "IC");
    type(f.nine(F::InNine).strokes[0], "7");
    // Index 8 is hole 9. Erasing it must send "0" for AOUT_HOLE_9, so that the earlier 4 does not
    // stay in the row.
    type(f.nine(F::OutNine).strokes[8], "");
    type(f.edtScoreRemark, QStringLiteral("고친 카드"));
    QCOMPARE(save(), QStringList());
    Holes in = first;
    in[0] = 7;
    Holes out = first;
    out[8] = 0;
    QCOMPARE(db().count("HD010MS"), 1);
    QCOMPARE(stored(db(), kMember), "IC|IC|" + joined(in) + "|" + joined(out) + "|고친 카드|김민준");
    // This test seeds nothing, so the two calls are the two saves.
    QCOMPARE(m_rec.calls.size(), 2);
    QCOMPARE(m_rec.calls[0].value("AEDITSTATUS"), QStringLiteral("1"));
    QCOMPARE(m_rec.calls[1].value("AEDITSTATUS"), QStringLiteral("1"));
    QCOMPARE(m_rec.calls[1].value("AOUT_HOLE_9"), QStringLiteral("0"));
    QCOMPARE(m_rec.calls[1].value("AMEMBER_NAME"), QStringLiteral("김민준"));
}

void TestHci020::deleteCard_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

// Yes removes the card and goes back to the search area; No changes
// nothing. F9 is not the delete's key.
void TestHci020::deleteCard()
{
    QFETCH(bool, yes);
    const Holes in{4, 5, 3, 4, 4, 6, 3, 4, 5};
    // Two cards of the same date: a delete that went by the date alone would take the second one
    // as well.
    storeCard(kMember, "IC", "OC", in, in, QStringLiteral("삭제 대상"));
    storeCard(kOther, "IC", "OC", in, in, QStringLiteral("남는 카드"));
    const QString other = stored(db(), kOther);
    TfrmHCI020& f = searchedByF1();
    // An unsaved change from 4 to 9. Answering No must keep it on the screen, and answering Yes
    // must clear it.
    type(f.nine(F::InNine).strokes[0], "9");
    {
        // Nothing is expected in this script, so F9 must not bring up the delete question.
        ScriptScope script;
        QTest::keyClick(&f, Qt::Key_F9);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    {
        ScriptScope script;
        script->expectYesNo(F::kDeleteQuestion, yes);
        f.bbtDelete->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // Checked before the branch, since the other member's card must survive either answer.
    QCOMPARE(stored(db(), kOther), other);
    if (!yes) {
        QVERIFY(m_rec.calls.size() == 2);   // the two cards stored here
        QVERIFY(!stored(db(), kMember).isEmpty());
        QVERIFY(!f.inSearchMode());
        QCOMPARE(f.nine(F::InNine).strokes[0]->value(), qint64(9));
        QCOMPARE(f.edtMemberNo->text(), kMember);
        return;
    }
    // Status "3" asks the procedure to delete the card of the given date and member.
    QCOMPARE(m_rec.calls.last().value("AEDITSTATUS"), QStringLiteral("3"));
    QCOMPARE(m_rec.calls.last().value("AMEMBER_NO"), kMember);
    QCOMPARE(stored(db(), kMember), QString());
    // Back in the search area the search button works again, delete is off and the fields are
    // empty, ready for the next member.
    QVERIFY(f.inSearchMode());
    QVERIFY(f.bbtSearch->isEnabled());
    QVERIFY(!f.bbtDelete->isEnabled());
    QCOMPARE(f.edtMemberNo->text(), QString());
    QCOMPARE(f.wlbMemberName->text(), QString());
    QCOMPARE(f.nine(F::InNine).strokes[0]->value(), qint64(0));
    QCOMPARE(f.wnlParTot->value(), qint64(0));
    QCOMPARE(f.edtScoreRemark->text(), QString());
}

void TestHci020::failedWriteKeepsTheCard_data()
{
    // "call" makes the procedure call fail, "commit" lets it pass and fails the commit, and
    // "member" saves without a member number so that the procedure refuses.
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("fault");
    QTest::newRow("save: the call") << "save" << "call";
    QTest::newRow("save: the commit") << "save" << "commit";
    QTest::newRow("save: no member number") << "save" << "member";
    QTest::newRow("delete: the call") << "delete" << "call";
    QTest::newRow("delete: the commit") << "delete" << "commit";
}

// The save protocol's box with the database's text, then the information
// box; nothing written. A failed save keeps the typed card on the screen,
// a failed delete still goes back to the search area.
void TestHci020::failedWriteKeepsTheCard()
{
    QFETCH(QString, write);
    QFETCH(QString, fault);
    const Holes in{4, 5, 3, 4, 4, 6, 3, 4, 5};
    const bool noMember = fault == QLatin1String("member");
    if (!noMember)
        storeCard(kMember, "OC", "IC", in, in, QStringLiteral("원래 카드"));
    // The tables are created before the form opens, so creating them is not part of the
    // transaction that is to fail.
    if (fault == QLatin1String("commit"))
        addCommitCheck(db());
    // 1 when a card was seeded and 0 without a member. It is the base for failAt and for the call
    // count checked later.
    const int callsBefore = int(m_rec.calls.size());
    const QString before = stored(db(), kMember);
    const int rows = db().count("HD010MS");

    // An empty number still leads to the editor, which lets the save run as far as the procedure.
    TfrmHCI020& f = noMember ? searched(QString()) : searchedByF1();
    const Holes typed{6, 5, 4, 4, 5, 5, 4, 3, 4};
    typeStrokes(F::InNine, typed);
    type(f.edtScoreRemark, QStringLiteral("고친 카드"));

    // failAt counts from the recorder's first call. With one seeded card it is 2, the call made by
    // the button.
    if (fault == QLatin1String("call"))
        m_rec.failAt = callsBefore + 1;
    // The hook adds the orphan on the connection it is given. The insert passes, and the deferred
    // key then refuses the commit, undoing the card's write with it.
    if (fault == QLatin1String("commit"))
        m_rec.after = [](QSqlDatabase& conn) {
            QSqlQuery orphan(conn);
            if (!orphan.exec(QStringLiteral("INSERT INTO T_CHILD (PARENT_ID) VALUES ('none')")))
                throw DbError(orphan.lastError().text());
        };
    QStringList errors;
    {
        ScriptScope script;
        const bool del = write == QLatin1String("delete");
        script->expectYesNo(del ? F::kDeleteQuestion : F::kSaveQuestion, true);
        // The error box is allowed here and examined below, because its text differs with the
        // fault; the information box has a fixed text and is expected.
        script->allow(QStringLiteral("error"));
        script->expectInfo(F::kSaveFailedText);
        (del ? f.bbtDelete : f.bbtSave)->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        errors = script->texts(QStringLiteral("error"));
        // No box may come up under the wait cursor.
        for (const ScriptedInteraction::Shown& s : script->transcript())
            QVERIFY2(!s.underWaitCursor, qPrintable(s.text));
        // the save protocol's box comes first
        QCOMPARE(script->transcript().value(1).kind, QStringLiteral("error"));
    }
    QCOMPARE(errors.size(), 1);
    // The text around an empty message is the common beginning of the box. For a failing commit
    // the rest is the database's own wording, so just this part is compared.
    const QString prefix = saveFailedText(QString());
    QVERIFY2(errors[0].startsWith(prefix), qPrintable(errors[0]));
    if (fault == QLatin1String("call"))
        QCOMPARE(errors[0], saveFailedText(kFailText));
    if (noMember)
        QVERIFY2(errors[0].contains(QStringLiteral("회원번호을(를) 먼저 입력하십시오.")), qPrintable(errors[0]));
    // Exactly one more call in each case. The missing member number is also refused by the
    // procedure, not by the form before calling it.
    QCOMPARE(m_rec.calls.size(), callsBefore + 1);
    QCOMPARE(stored(db(), kMember), before);
    QCOMPARE(db().count("HD010MS"), rows);
    // The failed write must end its transaction; one left open would take in whatever the desk
    // writes next.
    QVERIFY(!frmZZD000()->inTransaction());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    if (write == QLatin1String("delete")) {
        QVERIFY(f.inSearchMode());
        return;
    }
    QVERIFY(!f.inSearchMode());
    QCOMPARE(valuesOf(f.nine(F::InNine).strokes), listOf(typed));
    QCOMPARE(f.edtScoreRemark->text(), QStringLiteral("고친 카드"));
    QCOMPARE(f.edtMemberNo->text(), noMember ? QString() : kMember);
    // Without a member number there is nothing to repeat, as the same save would be refused again.
    if (noMember)
        return;
    // the same card again once the fault is gone
    m_rec.failAt = 0;
    // The hook must go as well as failAt, or the retry would add another orphan and fail at its
    // commit.
    m_rec.after = nullptr;
    QCOMPARE(save(), QStringList());
    // The IN holes and the remark are the typed ones; the courses and the OUT holes come through
    // the failed try as they were first stored.
    QCOMPARE(stored(db(), kMember), "OC|IC|" + joined(typed) + "|" + joined(in) + "|고친 카드|김민준");
}

// The card cannot be read: the box, the date focused, still the search area.
void TestHci020::unreadableCardIsTold()
{
    TfrmHCI020& f = opened();
    type(f.edtMemberNo, kMember);
    // With the table renamed the read itself fails, which is a different case from finding no
    // card: that one opens an empty editor.
    ddl(db(), QStringLiteral("ALTER TABLE HD010MS RENAME TO HD010MS_GONE"));
    {
        ScriptScope script;
        script->expectInfo(F::kLoadFailedText);
        QTest::keyClick(&f, Qt::Key_F3);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QVERIFY(f.inSearchMode());
    // The number was typed last, so the focus on the date shows that the form moved it there.
    QCOMPARE(QApplication::focusWidget(), f.mdtWorkDate);
    QVERIFY(!f.bbtSave->isEnabled());
    ddl(db(), QStringLiteral("ALTER TABLE HD010MS_GONE RENAME TO HD010MS"));
}

// Creates the QApplication and runs the private slots. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestHci020)
#include "tst_hci020.moc"
