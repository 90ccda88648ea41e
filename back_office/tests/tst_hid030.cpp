// The team correction: the visitors of a locker's tee slot with their paid
// flags and charge kinds, the locker search on leaving the locker field, on
// its button and on Enter, the delete that stops at a paid visitor, and the
// save that removes only the deleted visitors' marks.
#include "DataModule.h"
#include "FormSupport.h"
#include "GolfQueries.h"
#include "HID030.h"
#include "HZH060.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "StoredProc.h"
#include "rg/MemGridModel.h"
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

namespace {

using namespace editor_faults;
using S = TfrmHID030;

// The visits, marks and payments stored by this file carry this date, and open() puts it in the
// screen, so the searches find them.
const QString kDate = QStringLiteral("20250304");
const QString kPaid = QStringLiteral("입금이 완료된 내장객이 존재하여 처리할수 없습니다.");

// Stands in for PR_HID010_01 and keeps the parameters of each call.
// savedRemovesOnlyTheDeletedVisitorsMarks() compares the calls with the rows left in HA090MS.
struct Recorder : ProcRecorder {
    Recorder() : ProcRecorder(QStringLiteral("PR_HID010_01")) {}
    QStringList sent() const
    {
        QStringList out;
        for (const Params& c : calls)
            out << QStringList{c.value("ASALE_DATE"), c.value("ALOCKER_NO"), c.value("ALOCKER_SEQ"), c.value("AU_EMP_NO"),
                               c.value("AU_IP"), c.value("AEDITSTATUS")}
                       .join(u'|');
        return out;
    }
};

} // namespace

class TestHid030 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void teamListedWithPaidFlags();
    void deleteStopsAtThePaidVisitor_data();
    void deleteStopsAtThePaidVisitor();
    void savedRemovesOnlyTheDeletedVisitorsMarks();
    void leavingTheLockerFieldChoosesTheVisit();
    void lockerButtonOffersTheDateOfTheField();
    void enterInTheLockerFieldSearches();

private:
    // Holds the database that db() hands out, so db() may be used only after init() has started
    // the case.
    EditorCase m_case;
    // A member rather than a local, because init() registers it and the test body reads it later.
    Recorder m_rec;
    TestDb& db() { return *m_case.db; }

    void visit(const QString& locker, const QString& time, int comeSeq, const QString& name);
    void mark(const QString& locker, const QString& emp);
    std::unique_ptr<S> open();
    void search(S& f, const QString& locker, const QString& seq = QStringLiteral("1"));
    QStringList marks() const;
};

// Qt Test runs this before each test and each data row, so a deletion in one row never reaches the
// next. The case must start first: the inserts below go through its database.
void TestHid030::init()
{
    m_case.start();
    standins::registerProcedures({QStringLiteral("PR_HAI030_06")});
    m_case.standIn(m_rec);
    // Two charge kinds with different names, so the list has to look up the name for each
    // visitor's own code.
    db().insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "10"}, {"DETAIL_NAME", "일반"}, {"SORT_SEQ", "1"}});
    db().insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "00"}, {"DETAIL_NAME", "정회원"}, {"SORT_SEQ", "2"}});
    // Lockers 101 to 104 share date, course and time 0700 and so form one team, ordered by the
    // third argument. Locker 201 at 0707 is on the same day and course but in another team: it
    // must stay out of the list and keep its mark.
    visit("101", "0700", 1, "김일번");
    visit("102", "0700", 2, "이이번");
    visit("103", "0700", 3, "박삼번");
    visit("104", "0700", 4, "최사번");
    visit("201", "0707", 1, "다른팀");
    // Only locker 101 has a member number and kind 00. The other rows show an empty member cell
    // and the name of kind 10.
    db().exec("UPDATE HA010MS SET MEMBER_NO = '0010010001', CHARGE_GUBUN = '00' WHERE LOCKER_NO = '101'");
    // the third visitor paid; the first two stored unpaid by a merge
    for (const char* locker : {"101", "102", "103"})
        db().insert("HA070MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"PAY_NO", "1"},
                                {"PAY_YN", QString::fromLatin1(locker) == "103" ? "Y" : "N"}});
}

void TestHid030::cleanup()
{
    m_case.cleanup();
}

// The sequence is fixed at 1, and the visit is its own payer: JIBUL_LOCKER_NO repeats the locker.
void TestHid030::visit(const QString& locker, const QString& time, int comeSeq, const QString& name)
{
    db().insert("HA010MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", "IC"},
                            {"COME_TIME", time}, {"COME_SEQ", QString::number(comeSeq)}, {"COME_NAME", name},
                            {"CHARGE_GUBUN", "10"}, {"JIBUL_LOCKER_NO", locker}, {"JIBUL_LOCKER_SEQ", "1"},
                            {"PAY_YN", "N"}});
}

void TestHid030::mark(const QString& locker, const QString& emp)
{
    db().insert("HA090MS", {{"SALE_DATE", kDate}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"U_EMP_NO", emp},
                            {"U_IP", "10.9.9.9"}, {"U_DATE", "20250304120000"}});
}

std::unique_ptr<S> TestHid030::open()
{
    std::unique_ptr<S> f = shownForm<S>();
    f->mdtWorkDate->setValue(kDate);
    return f;
}

// Fills locker and sequence directly and so bypasses the locker dialog, which has tests of its own
// below. Nothing is scripted, so the search has to run without a box. A failed check returns from
// this helper only; the calling test is marked failed but goes on.
void TestHid030::search(S& f, const QString& locker, const QString& seq)
{
    f.edtLockerNo->setText(locker);
    f.wlbLockerSeq->setText(seq);
    ScriptScope script;
    f.bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Reads the table itself, not the screen, and sorts by locker so that the result can be compared
// as a list.
QStringList TestHid030::marks() const
{
    QStringList out;
    QSqlQuery q(m_case.db->dm().connection());
    q.exec(QStringLiteral("SELECT LOCKER_NO, U_EMP_NO FROM HA090MS ORDER BY LOCKER_NO"));
    while (q.next())
        out << q.value(0).toString() + u'|' + q.value(1).toString();
    return out;
}

// ---- the team ------------------------------------------------------------------------

void TestHid030::teamListedWithPaidFlags()
{
    const auto f = open();
    QCOMPARE(f->objectName(), QStringLiteral("frmHID030"));
    QCOMPARE(f->windowTitle(), QStringLiteral("frmHID030"));
    QVERIFY(f->bbtAdd->isHidden());
    QCOMPARE(f->edtLockerNo->maxLength(), 3);
    QVERIFY(!f->wlbYoil->text().isEmpty());
    // Asked by the second visitor, yet the list starts at 101: any locker of the team brings up
    // the whole team.
    search(*f, "102");
    const MemGridModel* m = f->rgrGrid->memModel();
    QStringList shown;
    for (int r = 0; r < m->rowCount(); ++r)
        shown << QStringList(m->rowCells(r).mid(0, 6)).join(u'|');
    // The six cells are locker, sequence, name, member number, charge name and paid flag. The last
    // row ends in a bare bar because 104 has no payment row.
    QCOMPARE(shown, (QStringList{"101|1|김일번|0010010001|정회원|N", "102|1|이이번||일반|N", "103|1|박삼번||일반|Y",
                                 "104|1|최사번||일반|"}));
    QCOMPARE(m->column(S::colPayYn).title, QStringLiteral("입금여부"));
    for (int c = 0; c <= S::colPayYn; ++c)
        QVERIFY(m->column(c).readOnly());
}

void TestHid030::deleteStopsAtThePaidVisitor_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("left");
    // Rows 101 and 102 go one after the other; then the cursor stands on 103, which is paid, and
    // the delete stops. 104 below it is never reached.
    QTest::newRow("cursor on the first of four, the third paid") << 0 << QStringList{"103", "104"};
    QTest::newRow("cursor on the paid visitor: nothing") << 2 << QStringList{"101", "102", "103", "104"};
    // Starting on 104, that row goes first and the cursor falls back to 103, now the last row,
    // where the delete stops.
    QTest::newRow("cursor below the paid visitor: the rest up to it") << 3 << QStringList{"101", "102", "103"};
}

void TestHid030::deleteStopsAtThePaidVisitor()
{
    QFETCH(int, current);
    QFETCH(QStringList, left);
    const auto f = open();
    search(*f, "101");
    // The delete works from the cursor, so the starting row decides which visitors go.
    QVERIFY(f->rgrGrid->setCurrentRow(current));
    {
        ScriptScope script;
        script->expectInfo(kPaid);   // no question before
        f->bbtDelete->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    const MemGridModel* m = f->rgrGrid->memModel();
    QStringList rows;
    for (int r = 0; r < m->rowCount(); ++r)
        rows << m->cell(r, S::colLockerNo);
    QCOMPARE(rows, left);
    // The cursor is left on the visitor that stopped the delete.
    QCOMPARE(m->cell(f->rgrGrid->currentRow(), S::colPayYn), QStringLiteral("Y"));
    // Each deleted row waits in ChangeGrid for the save: 2, 0 and 1 rows for the three cases.
    QCOMPARE(f->ChangeGrid.rowCount(), 4 - int(left.size()));
}

// Rows 1 and 2 deleted: their marks go, the paid visitor's and another
// desk's on another team stay; each deleted row sends the screen's date with its visit.
void TestHid030::savedRemovesOnlyTheDeletedVisitorsMarks()
{
    // 101 to 103 carry the same employee, so the mark left on 103 shows that removal goes by visit
    // and not by employee.
    mark("101", "G1001");
    mark("102", "G1001");
    mark("103", "G1001");
    mark("201", "G2002");
    const auto f = open();
    search(*f, "101");
    {
        ScriptScope script;
        script->expectInfo(kPaid);
        f->bbtDelete->click();
    }
    {
        ScriptScope script;
        // The question is answered with yes; the delete before it has only changed the screen's
        // grids.
        script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
        f->bbtSave->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // The first two fields of each line are the screen's date and the deleted locker. The unsold
    // 103 and 104 send nothing, since only deleted rows are saved.
    QCOMPARE(m_rec.sent(), (QStringList{kDate + "|101|1|G1001|10.1.2.3|3", kDate + "|102|1|G1001|10.1.2.3|3"}));
    QCOMPARE(marks(), (QStringList{"103|G1001", "201|G2002"}));
    QCOMPARE(f->statusMsg(), QStringLiteral("자료를 저장했습니다."));
    // the visits themselves stay
    QCOMPARE(db().count("HA010MS"), 5);
    // The payment rows also stay, those of the two deleted visitors included.
    QCOMPARE(db().count("HA070MS"), 3);
}

// ---- the locker entry ------------------------------------------------------------------

void TestHid030::leavingTheLockerFieldChoosesTheVisit()
{
    const auto f = open();
    QString askedDate, askedLocker;
    ScriptScope script;
    // Plays the user in the locker dialog: notes what the screen handed over, fills LockerInfo
    // through the regular lookup as a choice would, and accepts. It must be scripted before the
    // focus moves, because the dialog runs inside setFocus().
    script->onDialog(QStringLiteral("frmHZH060"), [&](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmHZH060&>(dlg);
        askedDate = d.SaleDate;
        askedLocker = d.edtLockerNo->text();
        GetLockerInfo(kDate, QStringLiteral("102"), d.LockerInfo);
        return int(QDialog::Accepted);
    });
    f->edtLockerNo->setFocus(Qt::TabFocusReason);
    f->edtLockerNo->setText(QStringLiteral("102"));
    // Focus has to enter the field first and then go elsewhere; setting the text alone is not
    // leaving it.
    f->mdtWorkDate->setFocus(Qt::TabFocusReason);   // the field left
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(askedDate, kDate);
    QCOMPARE(askedLocker, QStringLiteral("102"));
    // The sequence was never typed: it comes from the LockerInfo that the dialog returned.
    QCOMPARE(f->wlbLockerSeq->text(), QStringLiteral("1"));
    // The focus ends on the search button and not on the date field that asked for it. The screen
    // is still in search mode, so leaving the field picks the visit without listing the team.
    QVERIFY(f->bbtSearch->hasFocus());
    QVERIFY(f->inSearchMode());
}

void TestHid030::lockerButtonOffersTheDateOfTheField()
{
    const auto f = open();
    // A day other than kDate, so the dialog can only have got it from the field.
    f->mdtWorkDate->setValue(QStringLiteral("20250305"));
    // The dashes tell a dialog that never opened from one that opened with an empty locker.
    QString askedDate = QStringLiteral("-"), askedLocker = QStringLiteral("-");
    {
        ScriptScope script;
        script->onDialog(QStringLiteral("frmHZH060"), [&](QDialog& dlg) {
            auto& d = dynamic_cast<TfrmHZH060&>(dlg);
            askedDate = d.SaleDate;
            askedLocker = d.edtLockerNo->text();
            return int(QDialog::Rejected);
        });
        f->sbtLockNo->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(askedDate, QStringLiteral("20250305"));
    QCOMPARE(askedLocker, QString());
    QVERIFY(f->edtLockerNo->hasFocus());   // nothing chosen: back to the field
    // A rejected dialog leaves the sequence as it was, empty.
    QCOMPARE(f->wlbLockerSeq->text(), QString());
}

void TestHid030::enterInTheLockerFieldSearches()
{
    const auto f = open();
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH060"), [](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmHZH060&>(dlg);
        GetLockerInfo(kDate, QStringLiteral("104"), d.LockerInfo);
        return int(QDialog::Accepted);
    });
    f->edtLockerNo->setFocus(Qt::TabFocusReason);
    f->edtLockerNo->setText(QStringLiteral("104"));
    // Enter does both steps in one go: the dialog supplies the sequence and the search follows at
    // once, without a click on the button.
    QTest::keyClick(f->edtLockerNo, Qt::Key_Return);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!f->inSearchMode());
    // Asked by 104, the last of the team, and all four are listed.
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 4);
}

QTEST_MAIN(TestHid030)
#include "tst_hid030.moc"
