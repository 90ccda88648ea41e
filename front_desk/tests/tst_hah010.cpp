// The locker board: its four lists by sex, the number search, taking a
// locker for check-in, the popup state changes, and two desks after the
// same locker.
#include "HAH010.h"

#include "FormSupport.h"
#include "GolfLockers.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "support/DeskProcess.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"

#include <QMenu>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// Boards and visits in these tests share this one date. A visit stored under kOtherDay must not
// count: "250" has state "I" with an unpaid visit on the day before, and the men's vacant list
// still shows it.
const QString kDay = QStringLiteral("20260506");
const QString kOtherDay = QStringLiteral("20260505");
const QString kDesk = QStringLiteral(GOLF_LOCKER_DESK);
// Each mode of the two-desk race is repeated this many times, and the desk that goes first changes
// every round, so that one lucky order does not pass the test.
constexpr int kRounds = 25;

// The tests put "락커 " and the locker number in front of this. The two "\r" belong to the text the
// board is expected to show.
const QString kTakeQuestion = QStringLiteral("\r\r등록중(Lock) 선택하시겠습니까?");
// The two failure texts differ by one blank, "선택 하십시오" here and "선택하십시오" in kFailedO. The rows on
// the out-of-order list expect the second one, so they must not be merged into one constant.
const QString kFailed = QStringLiteral("상태변경으로 락카를 다시 선택 하십시오.");
const QString kFailedO = QStringLiteral("상태변경으로 락카를 다시 선택하십시오.");

// The default employee "OLD" marks a row that has not been written since the fixture. The tests
// compare U_EMP_NO with it to tell a change from a row left alone.
void addLocker(TestDb& db, const QString& no, const QString& stat, const QString& seq, const QString& emp = "OLD")
{
    // U_DATE is fixed because lists() expects exactly this value in the REMARK column of locked
    // and faulty lockers.
    db.insert("HA200MS", {{"LOCKER_NO", no}, {"LOCKER_STAT", stat}, {"DIVIDE_CODE", "K"}, {"DISPLAY_SEQ", seq},
                          {"U_EMP_NO", emp}, {"U_IP", "0.0.0.0"}, {"U_DATE", "20260506071500"}});
}

// The visit is stored as number "1". A second visit to the same locker on the same day needs a
// number of its own, as takeRefusedWhenTheListIsStale does with "2".
void addVisit(TestDb& db, const QString& day, const QString& locker, const QString& payYn)
{
    db.insert("HA010MS", {{"SALE_DATE", day}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"PAY_YN", payYn}});
}

// Women's lockers up to "100", men's "101" to "352", both from "400";
// "400" and "410" come first by their display order.
void fill(TestDb& db)
{
    addLocker(db, "007", "V", "7");
    addLocker(db, "050", "I", "50");
    addVisit(db, kDay, "050", "Y");      // its visit paid: vacant again
    addLocker(db, "060", "I", "60");
    addVisit(db, kDay, "060", "N");
    addLocker(db, "070", "V", "70");
    addVisit(db, kDay, "070", "N");      // an unpaid visit counts, whatever the state
    // "SYS" as the last employee makes this an automatic lock, while "090" below is a clerk's. The
    // board draws the two in different colours and asks a different question before freeing them.
    addLocker(db, "080", "M", "80", "SYS");
    addLocker(db, "090", "M", "90", "T0002");
    addLocker(db, "095", "O", "95", "T0002");
    addLocker(db, "100", "V", "100");
    addLocker(db, "101", "V", "101");
    addLocker(db, "200", "I", "200");
    addVisit(db, kDay, "200", "N");
    addLocker(db, "250", "I", "250");
    addVisit(db, kOtherDay, "250", "N");   // unpaid on another day only
    addLocker(db, "300", "M", "300", "SYS");
    addLocker(db, "352", "V", "352");
    addLocker(db, "353", "V", "353");    // nobody's
    addLocker(db, "399", "V", "399");
    addLocker(db, "400", "V", "1");
    addLocker(db, "410", "O", "2");
}

// Reads the stored state, not the board's row, so a test can tell what was written from what is
// merely displayed.
QString stateOf(TestDb& db, const QString& no)
{
    return db.scalar("SELECT LOCKER_STAT FROM HA200MS WHERE LOCKER_NO = :NO", {{"NO", no}});
}

// Tells who wrote the locker last: "OLD" from the fixture, "SYS" from taking a locker, "T0001"
// from the popup menu, "OTHER" from otherDeskSets.
QString empOf(TestDb& db, const QString& no)
{
    return db.scalar("SELECT U_EMP_NO FROM HA200MS WHERE LOCKER_NO = :NO", {{"NO", no}});
}

// What another desk does to a locker, committed at once.
void otherDeskSets(TestDb& db, const QString& no, const QString& stat)
{
    db.exec("UPDATE HA200MS SET LOCKER_STAT = :S, U_EMP_NO = 'OTHER' WHERE LOCKER_NO = :NO", {{"S", stat}, {"NO", no}});
}

// The three fields must be set before FormShow, which searches with them. FormShow also goes back
// to list 0, so another list can be chosen only after it. FormShow is called directly; the window
// itself is not shown here.
std::unique_ptr<TfrmHAH010> openBoard(const QString& sex, const QString& current = QString(), int list = 0)
{
    std::unique_ptr<TfrmHAH010> board(createForm<TfrmHAH010>());
    board->CurrentLockerNo = current;
    board->BoardDate = kDay;
    board->SexName = sex;
    board->FormShow();
    // List 0 has already been searched by FormShow. For the others rgGubunClick does what a click
    // on the list choice does, which includes the search.
    if (list != 0) {
        board->setListIndex(list);
        board->rgGubunClick();
    }
    return board;
}

// The lockers come in row order, so comparing with an expected list checks the sorting as well as
// the contents.
QStringList listed(const TfrmHAH010& board)
{
    QStringList out;
    const MemGridModel* m = board.rgrGrid->memModel();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->cell(r, m->fieldIndex("LOCKER_NO"));
    return out;
}

// Makes the locker's row current. A locker that is not listed gives index -1 and the answer false,
// so callers wrap this in QVERIFY to stop before acting on some other row.
bool select(TfrmHAH010& board, const QString& locker)
{
    const int row = int(listed(board).indexOf(locker));
    return row >= 0 && board.rgrGrid->setCurrentRow(row);
}

QString shown(const DeskProcess::Result& r)
{
    return (r.saved ? QStringLiteral("took ") : QStringLiteral("refused: ")) + r.text;
}

} // namespace

// Each test function builds its own TestDb, so changes made by one do not reach the next.
// Functions with a _data partner run once for each row of it.
class TestHah010 : public QObject {
    Q_OBJECT

private slots:
    void lists_data();
    void lists();
    void showingStartsOnTheVacantList();
    void findNumber_data();
    void findNumber();
    void take_data();
    void take();
    void takeDeclinedChangesNothing();
    void takeOnlyFromTheVacantList();
    void takeRefusedWhenTheListIsStale_data();
    void takeRefusedWhenTheListIsStale();
    void takeLostBetweenReadAndWrite();
    void popupItems_data();
    void popupItems();
    void popupChange_data();
    void popupChange();
    void automaticLocksInGrey();
    void keys();
    void escClosesAnOpenPopupMenuFirst();
    void openedFromCheckIn();
    void openedAndClosed();
    void twoDesksTakeOneLocker_data();
    void twoDesksTakeOneLocker();
};

// The expected lists follow from fill(). The order is by display number, not locker number: "400"
// has 1 and "410" has 2, so they stand before "007" with 7.
void TestHah010::lists_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("list");
    QTest::addColumn<QStringList>("lockers");
    QTest::addColumn<QString>("caption");
    // "050" is here although its state is "I", because its visit is paid. "070" is missing
    // although its state is "V", because its visit is unpaid; it shows up in the next row instead.
    QTest::newRow("women, vacant") << "여" << 0 << QStringList{"400", "007", "050", "100"} << "여자";
    QTest::newRow("women, in use") << "여" << 1 << QStringList{"060", "070"} << "여자";
    QTest::newRow("women, being registered") << "여" << 2 << QStringList{"080", "090"} << "여자";
    QTest::newRow("women, out of order") << "여" << 3 << QStringList{"410", "095"} << "여자";
    // "353" and "399" are vacant but lie between the men's range and the shared one, so they
    // appear in neither sex's list.
    QTest::newRow("men, vacant") << "남" << 0 << QStringList{"400", "101", "250", "352"} << "남자";
    QTest::newRow("men, in use") << "남" << 1 << QStringList{"200"} << "남자";
    QTest::newRow("men, being registered") << "남" << 2 << QStringList{"300"} << "남자";
    QTest::newRow("men, out of order") << "남" << 3 << QStringList{"410"} << "남자";
    QTest::newRow("no sex given: men's") << "" << 0 << QStringList{"400", "101", "250", "352"} << "남자";
}

void TestHah010::lists()
{
    QFETCH(QString, sex);
    QFETCH(int, list);
    QFETCH(QStringList, lockers);
    QFETCH(QString, caption);
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    auto board = openBoard(sex, QString(), list);
    QCOMPARE(listed(*board), lockers);
    QCOMPARE(board->windowTitle(), caption);
    // The columns are looked up by field name, so the checks do not depend on the column order.
    // Only the first row is examined, and each row of data has at least one locker.
    const MemGridModel* m = board->rgrGrid->memModel();
    const int remark = m->fieldIndex("REMARK");
    // the last change is the remark of a lock or a fault, nothing else
    QCOMPARE(m->cell(0, remark), list >= 2 ? QStringLiteral("20260506071500") : QString());
    QCOMPARE(m->cell(0, m->fieldIndex("DIVIDE_CODE")), QStringLiteral("K"));
    // the search stays at hand
    QVERIFY(board->edtLockerNo_1->isEnabled());
    QVERIFY(board->rgGubun->isEnabled());
    QVERIFY(board->bbtSearch->isEnabled());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Brings the board into a used condition first, with another list, a typed number and a chosen
// locker, and then shows it again. A board that is reused must not carry any of that over.
void TestHah010::showingStartsOnTheVacantList()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    auto board = openBoard("여", QString(), 2);
    board->edtLockerNo_1->setText("9");
    board->setListIndex(3);
    board->rgGubunClick();   // another list: the number goes, the list is searched
    QCOMPARE(board->edtLockerNo_1->text(), QString());
    QCOMPARE(listed(*board), (QStringList{"410", "095"}));

    // Set by hand as if left from an earlier choice. If FormShow did not clear it, a caller could
    // take the old locker for a new answer.
    board->ChosenLockerNo = "007";
    board->FormShow();
    QCOMPARE(board->ListIndex(), 0);
    QCOMPARE(board->ChosenLockerNo, QString());
    QCOMPARE(listed(*board), (QStringList{"400", "007", "050", "100"}));
    QCOMPARE(board->statusMsg(), QStringLiteral("락카 상태변경은 마우스 우측메뉴로 변경하세요"));
    // only close and cancel on the bar
    QVERIFY(!board->bbtClose->isHidden());
    QVERIFY(!board->bbtCancel->isHidden());
    QVERIFY(board->bbtSave->isHidden());
    QVERIFY(board->bbtAdd->isHidden());
    QVERIFY(board->bbtDelete->isHidden());
    QVERIFY(board->Menu_I->isVisible() == false);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// A found number moves the current row; anything else leaves it on "100", where the test puts it.
// "7" finds "007", so short numbers are matched as three digits, and " 50 " finds "050", so blanks
// around it are ignored.
void TestHah010::findNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("current");   // the current row's locker afterwards
    QTest::newRow("one digit") << "7" << "007";
    QTest::newRow("three digits") << "007" << "007";
    QTest::newRow("with blanks") << " 50 " << "050";
    QTest::newRow("both sexes") << "400" << "400";
    QTest::newRow("not listed") << "8" << "100";
    QTest::newRow("not a number") << "a7" << "100";
    QTest::newRow("empty") << "" << "100";
}

void TestHah010::findNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, current);
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    auto board = openBoard("여");
    // Starts on "100", the last row, so that staying put cannot be confused with a jump to the
    // first row, "400", or with any of the numbers searched for.
    QVERIFY(select(*board, "100"));
    board->edtLockerNo_1->setText(typed);
    QTest::keyClick(board->edtLockerNo_1, Qt::Key_Return);
    QCOMPARE(board->CurrentRowLocker(), current);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The second column is the locker the visitor already holds. What becomes of it depends on its
// state: a mark "M" is given back, a locker in use "I" is not touched.
void TestHah010::take_data()
{
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("current");        // CurrentLockerNo
    QTest::addColumn<QString>("currentAfter");   // its state afterwards
    QTest::newRow("vacant") << "007" << "" << "";
    QTest::newRow("in use, its visit paid") << "050" << "" << "";
    QTest::newRow("the previous mark is freed") << "007" << "080" << "V";
    QTest::newRow("a stored visit's locker is left to the save") << "007" << "060" << "I";
    // Taking "007" while already holding "007" must end in "M". If the previous locker were freed
    // without comparing the two numbers, the lock just written would be undone.
    QTest::newRow("the locker already held") << "007" << "007" << "M";
}

void TestHah010::take()
{
    QFETCH(QString, locker);
    QFETCH(QString, current);
    QFETCH(QString, currentAfter);
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    auto board = openBoard("여", current);
    QVERIFY(select(*board, locker));
    script->expectConfirmDlg("락커 " + locker + kTakeQuestion, true);
    // Calls the handler for the double click directly, so the outcome does not depend on mouse
    // positions. It works on the current row, which select() has set.
    board->rgrGridDblClick();
    QCOMPARE(board->ChosenLockerNo, locker);
    QCOMPARE(board->modalResult(), int(QDialog::Accepted));
    QCOMPARE(stateOf(db, locker), QString("M"));
    // Taking a locker signs the row "SYS", which makes it an automatic lock. A lock set from the
    // popup menu carries the clerk's number instead, as popupChange checks.
    QCOMPARE(empOf(db, locker), QString("SYS"));
    if (!current.isEmpty()) {
        QCOMPARE(stateOf(db, current), currentAfter);
        // For "060" the employee must still be "OLD", which shows that the row was not written at
        // all. With the same locker held and taken there is just one row, already checked above.
        if (current != locker)
            QCOMPARE(empOf(db, current), currentAfter == "V" ? QString("SYS") : QString("OLD"));
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// After a No the modal result stays 0, so the board is still open for another choice, and both the
// wanted and the previous locker keep their states.
void TestHah010::takeDeclinedChangesNothing()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    auto board = openBoard("여", "080");
    QVERIFY(select(*board, "007"));
    script->expectConfirmDlg("락커 007" + kTakeQuestion, false);
    board->rgrGridDblClick();
    QCOMPARE(board->ChosenLockerNo, QString());
    QCOMPARE(board->modalResult(), 0);
    QCOMPARE(stateOf(db, "007"), QString("V"));
    QCOMPARE(stateOf(db, "080"), QString("M"));
    QCOMPARE(listed(*board), (QStringList{"400", "007", "050", "100"}));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHah010::takeOnlyFromTheVacantList()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    // No box is announced to the script, so a question on one of these lists would be reported by
    // verify() at the end.
    ScriptScope script;   // no question may come
    for (int list : {1, 2, 3}) {
        auto board = openBoard("여", QString(), list);
        // Row 0 of the lists 1, 2 and 3 is "060", "080" and "410", the three lockers whose states
        // are compared after the loop.
        QVERIFY(board->rgrGrid->setCurrentRow(0));
        board->rgrGridDblClick();
        QCOMPARE(board->ChosenLockerNo, QString());
        QCOMPARE(board->modalResult(), 0);
    }
    QCOMPARE(stateOf(db, "060"), QString("I"));
    QCOMPARE(stateOf(db, "080"), QString("M"));
    QCOMPARE(stateOf(db, "410"), QString("O"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHah010::takeRefusedWhenTheListIsStale_data()
{
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("meanwhile");   // what another desk did after the list was read
    QTest::addColumn<QString>("shownState");
    QTest::newRow("taken by another desk") << "007" << "M" << "M";
    QTest::newRow("put out of order") << "007" << "O" << "O";
    // the paid locker was given to a new visitor, who is not paid yet
    QTest::newRow("checked in meanwhile") << "050" << "visit" << "I";
}

// The list is read first and the locker changed afterwards, so the board offers a row that is no
// longer true. The board must look at the stored state again when the locker is taken, not trust
// its own row.
void TestHah010::takeRefusedWhenTheListIsStale()
{
    QFETCH(QString, locker);
    QFETCH(QString, meanwhile);
    QFETCH(QString, shownState);
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    auto board = openBoard("여", "080");
    QVERIFY(select(*board, locker));
    // Number "2" because the fixture already holds the paid visit "1" for "050". The locker row
    // itself is not changed: its "I" now counts again because a visit of the day is unpaid.
    if (meanwhile == "visit")
        db.insert("HA010MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "2"}, {"PAY_YN", "N"}});
    else
        otherDeskSets(db, locker, meanwhile);
    // Read after the other desk's change, so it holds "OTHER" for the first two rows and "OLD" for
    // the visit. The comparison below then shows that this desk wrote nothing over it.
    const QString before = empOf(db, locker);
    script->expectConfirmDlg("락커 " + locker + kTakeQuestion, true)
        .expectError("락카번호 " + locker + "\r\r공실이 아닙니다(" + shownState + "). 다른 락카를 선택해주세요.");
    board->rgrGridDblClick();
    QCOMPARE(board->ChosenLockerNo, QString());
    QCOMPARE(board->modalResult(), 0);
    QCOMPARE(stateOf(db, locker), shownState);
    QCOMPARE(empOf(db, locker), before);      // nothing written
    QCOMPARE(stateOf(db, "080"), QString("M"));   // the visitor keeps the previous one
    QVERIFY(!listed(*board).contains(locker));   // searched again
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Covers the gap that a second look at the state cannot close: the locker is still "V" when read
// and is gone when the update runs. The update has to depend on the state that was read, and its
// result decides who won.
void TestHah010::takeLostBetweenReadAndWrite()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    auto board = openBoard("여", "080");
    QVERIFY(select(*board, "007"));
    // another desk takes the locker after this one has read "V"
    int probes = 0;
    // The probe is called between reading the state and writing it. It returns the one set before,
    // which must be put back, because this lambda refers to local variables that end with the
    // test.
    const auto previous = SetLockerChangeProbe([&](const QString& no, const QString& state) {
        ++probes;
        QCOMPARE(no, QString("007"));
        QCOMPARE(state, QString("V"));
        otherDeskSets(db, no, "M");
    });
    script->expectConfirmDlg("락커 007" + kTakeQuestion, true)
        .expectError("락카번호 007\r\r공실이 아닙니다(M). 다른 락카를 선택해주세요.");
    board->rgrGridDblClick();
    SetLockerChangeProbe(previous);
    // One call means the change was tried once. A second attempt would have called the probe
    // again.
    QCOMPARE(probes, 1);
    // the state reads "M" as if this desk had won; the update's answer says it did not
    QCOMPARE(board->ChosenLockerNo, QString());
    QCOMPARE(board->modalResult(), 0);
    // "SYS" here would mean that this desk had overwritten the other one's lock.
    QCOMPARE(empOf(db, "007"), QString("OTHER"));
    QCOMPARE(stateOf(db, "080"), QString("M"));
    QCOMPARE(listed(*board), (QStringList{"400", "050", "100"}));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The letters name the state each item sets. On the vacant list a locker can be locked or put out
// of order; from a lock or a fault the only way is back to vacant; a locker in use offers nothing.
void TestHah010::popupItems_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("offered");   // letters of the items shown
    QTest::newRow("vacant") << "여" << 0 << "MO";
    QTest::newRow("in use") << "여" << 1 << "";
    QTest::newRow("being registered") << "여" << 2 << "V";
    QTest::newRow("out of order") << "여" << 3 << "V";
    QTest::newRow("an empty list") << "남" << 3 << "";
}

void TestHah010::popupItems()
{
    QFETCH(QString, sex);
    QFETCH(int, list);
    QFETCH(QString, offered);
    TestRuntime rt;
    TestDb db;
    fill(db);
    // Makes "410" vacant before the board is opened. It is the only faulty locker men can see, so
    // the men's out-of-order list becomes empty, while the women's still has "095".
    db.exec("UPDATE HA200MS SET LOCKER_STAT = 'V' WHERE LOCKER_NO = '410'");
    ScriptScope script;
    auto board = openBoard(sex, QString(), list);
    // PopupMenuPopup sets which items are visible and answers whether there is a menu to open, so
    // it must run before the items are looked at.
    QCOMPARE(board->PopupMenuPopup(), !offered.isEmpty());
    QString shownItems;
    // The letter is taken from the item's text, whose second character is the state. The order of
    // this loop, V, M, O, I, is the order of the letters in the expected string, hence "MO".
    for (QAction* a : {board->Menu_V, board->Menu_M, board->Menu_O, board->Menu_I})
        if (a->isVisible())
            shownItems += a->text().mid(1, 1);
    QCOMPARE(shownItems, offered);
}

void TestHah010::popupChange_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("meanwhile");   // another desk's change, or "race:" + one between read and write
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("failure");

    QTest::newRow("(M) on a vacant locker") << 0 << "007" << "M" << "락커 007\r\r등록중(락)으로 변경하시겠습니까?" << ""
                                            << "M" << "";
    QTest::newRow("(O) on a vacant locker") << 0 << "007" << "O" << "락커 007\r\r고장으로 변경하시겠습니까?" << ""
                                            << "O" << "";
    QTest::newRow("(V) on a clerk's lock") << 2 << "090" << "V" << "락커 090\r\r공실로 강제 변경하시겠습니까?" << ""
                                           << "V" << "";
    // The same item as for the clerk's lock, but the question names the automatic lock, so that
    // the clerk knows what is being released.
    QTest::newRow("(V) on an automatic lock") << 2 << "080" << "V"
                                              << "등록중(자동락) 락커 080\r\r공실로 강제 변경하시겠습니까?" << "" << "V"
                                              << "";
    QTest::newRow("(V) on a fault") << 3 << "095" << "V" << "락커 095\r\r공실로 변경하시겠습니까?" << "" << "V" << "";
    // a locker in use, vacant again only because its visit is paid
    QTest::newRow("(M) on a paid locker in use") << 0 << "050" << "M" << "락커 050\r\r등록중(락)으로 변경하시겠습니까?"
                                                 << "" << "I" << kFailed;
    QTest::newRow("(O) after another desk took it") << 0 << "007" << "O" << "락커 007\r\r고장으로 변경하시겠습니까?"
                                                    << "M" << "M" << kFailed;
    // The locker already has the wanted state "V", yet this is a failure: the change is from "M"
    // to "V", and the "M" the clerk saw is no longer there.
    QTest::newRow("(V) after another desk freed the lock") << 2 << "090" << "V"
                                                           << "락커 090\r\r공실로 강제 변경하시겠습니까?" << "V" << "V"
                                                           << kFailed;
    QTest::newRow("(V) of a fault mended meanwhile") << 3 << "095" << "V" << "락커 095\r\r공실로 변경하시겠습니까?" << "V"
                                                     << "V" << kFailedO;
    // With "race:" the other desk acts from the probe, after the state has been read as "V". Both
    // desks want "M", so the state alone would look like success; the error and the employee
    // "OTHER" tell them apart.
    QTest::newRow("(M) lost between read and write") << 0 << "007" << "M"
                                                     << "락커 007\r\r등록중(락)으로 변경하시겠습니까?" << "race:M" << "M"
                                                     << kFailed;
    QTest::newRow("(V) lost between read and write") << 3 << "095" << "V" << "락커 095\r\r공실로 변경하시겠습니까?"
                                                     << "race:V" << "V" << kFailedO;
}

// Follows one menu item through question, change and new search. A change by another desk can come
// at two moments: before the menu is opened, or from the probe, just ahead of the write.
void TestHah010::popupChange()
{
    QFETCH(int, list);
    QFETCH(QString, locker);
    QFETCH(QString, item);
    QFETCH(QString, question);
    QFETCH(QString, meanwhile);
    QFETCH(QString, after);
    QFETCH(QString, failure);
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    auto board = openBoard("여", QString(), list);
    QVERIFY(select(*board, locker));
    // Read before the other desk acts. It is therefore the expected employee only when nobody
    // interfered and the change was refused all the same, as for "050".
    const QString before = empOf(db, locker);
    const bool race = meanwhile.startsWith("race:");
    if (!meanwhile.isEmpty() && !race)
        otherDeskSets(db, locker, meanwhile);
    // Set for every row but idle unless the row is a race. mid(5) drops "race:" and leaves the
    // state, so "race:M" sets "M".
    const auto previous = SetLockerChangeProbe([&](const QString& no, const QString&) {
        if (race)
            otherDeskSets(db, no, meanwhile.mid(5));
    });
    QVERIFY(board->PopupMenuPopup());
    script->expectConfirmDlg(question, true);
    if (!failure.isEmpty())
        script->expectError(failure);
    (item == "M" ? board->Menu_M : item == "O" ? board->Menu_O : board->Menu_V)->trigger();
    SetLockerChangeProbe(previous);

    QCOMPARE(stateOf(db, locker), after);
    if (failure.isEmpty()) {
        QCOMPARE(empOf(db, locker), QString("T0001"));   // the clerk's change, not automatic
        QVERIFY(!listed(*board).contains(locker));
    } else {
        QCOMPARE(empOf(db, locker), meanwhile.isEmpty() ? before : QString("OTHER"));
        // searched again: the list as it stands now
        auto fresh = openBoard("여", QString(), list);
        // The expected list differs from row to row, so a newly opened board supplies it. Equal
        // lists show that the refused board has searched again.
        QCOMPARE(listed(*board), listed(*fresh));
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Calls the drawing handler cell by cell with invalid colours and looks at what it fills in. On
// the lock list "080" becomes grey and "090" black; on the vacant list the colour stays invalid,
// so the grid's own is used.
void TestHah010::automaticLocksInGrey()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    for (int list : {2, 0}) {
        auto board = openBoard("여", QString(), list);
        const QStringList rows = listed(*board);
        for (int r = 0; r < rows.size(); ++r) {
            QColor fg, bg;
            board->GridDrawCell(board->rgrGrid, r, 1, false, fg, bg);
            const bool grey = list == 2 && rows[r] == "080";
            QVERIFY2(fg == (grey ? QColor(128, 128, 128) : list == 2 ? QColor(Qt::black) : QColor()),
                     qPrintable(rows[r] + ": " + fg.name()));
        }
    }
    // the current row keeps the highlight's text, grey or not
    auto board = openBoard("여", QString(), 2);
    // Row 0 of this list is "080", the grey one. Passed as selected it must keep the white it came
    // with, as grey would be hard to read on the highlight.
    QColor fg(Qt::white), bg(Qt::blue);
    board->GridDrawCell(board->rgrGrid, 0, 1, true, fg, bg);
    QCOMPARE(fg, QColor(Qt::white));
}

// Goes through a clerk's work by keyboard, which needs a window that is really shown and active,
// unlike the boards from openBoard. Focus checks use QTRY_COMPARE because focus may change only
// after events are processed.
void TestHah010::keys()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    std::unique_ptr<TfrmHAH010> board(createForm<TfrmHAH010>());
    board->BoardDate = kDay;
    board->SexName = "여";
    showActive(board.get());   // showing searches the vacant list
    QCOMPARE(listed(*board), (QStringList{"400", "007", "050", "100"}));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(board->edtLockerNo_1));

    QTest::keyClicks(board->edtLockerNo_1, "7");
    QTest::keyClick(board->edtLockerNo_1, Qt::Key_Return);
    QCOMPARE(board->CurrentRowLocker(), QString("007"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(board->rgrGrid));
    QTest::keyClick(board->rgrGrid, Qt::Key_F5);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(board->edtLockerNo_1));

    // Enter takes the locker
    script->expectConfirmDlg("락커 007" + kTakeQuestion, false);
    // The question is answered No, so the board stays open and the Esc that follows has something
    // to close.
    QTest::keyClick(board->rgrGrid, Qt::Key_Return);
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    // Esc closes the board with cancel
    QTest::keyClick(board->rgrGrid, Qt::Key_Escape);
    // The result is there as soon as the key is handled, while hiding may take further events, so
    // the next check waits for it.
    QCOMPARE(board->modalResult(), int(QDialog::Rejected));
    QTRY_VERIFY(!board->isVisible());
    QCOMPARE(stateOf(db, "007"), QString("V"));
}

// With the popup menu open the first Esc closes the menu only; the next one
// closes the board.
void TestHah010::escClosesAnOpenPopupMenuFirst()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    std::unique_ptr<TfrmHAH010> board(createForm<TfrmHAH010>());
    board->BoardDate = kDay;
    board->SexName = "여";
    showActive(board.get());
    QVERIFY(select(*board, "050"));
    board->rgrGrid->setFocus();
    // The middle of the cell in the current row, column 1, so that the menu request falls on the
    // selected locker and not on an empty part of the grid.
    const QRect cell = board->rgrGrid->visualRect(board->rgrGrid->model()->index(board->rgrGrid->currentRow(), 1));
    emit board->rgrGrid->customContextMenuRequested(cell.center());
    QTRY_VERIFY(board->PopupMenu->isVisible());

    // The key goes to the menu itself, which as an open popup receives the keyboard. Sent to the
    // grid it would test something else.
    QTest::keyClick(board->PopupMenu, Qt::Key_Escape);
    QTRY_VERIFY(!board->PopupMenu->isVisible());
    QVERIFY(board->isVisible());

    QTest::keyClick(board->rgrGrid, Qt::Key_Escape);
    QCOMPARE(board->modalResult(), int(QDialog::Rejected));
    QTRY_VERIFY(!board->isVisible());
    QCOMPARE(stateOf(db, "050"), QString("I"));   // nothing taken: as the fixture left it
}

// Checks the way check-in uses the board: the three values go in, the board is run, and the chosen
// number comes back. The onScreen handler takes the place of the clerk, and what it returns is the
// dialog's result.
void TestHah010::openedFromCheckIn()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    // A QPointer becomes null when its object is deleted, which lets the test see after the call
    // that the board was freed.
    QPointer<TfrmZZI000> seen;
    script->onScreen("frmHAH010", [&](TfrmZZI000& s) {
        seen = &s;
        auto& board = dynamic_cast<TfrmHAH010&>(s);
        // QCOMPARE contains a plain return, which does not compile in a handler that returns a
        // value. The inner lambda returns nothing and makes it possible; a failed check leaves
        // just that lambda.
        [&] {
            QCOMPARE(board.CurrentLockerNo, QString("080"));
            QCOMPARE(board.BoardDate, kDay);
            QCOMPARE(board.SexName, QString("여"));
        }();
        board.show();   // the board searches on its first show
        select(board, "100");
        board.rgrGridDblClick();
        return board.modalResult();
    });
    script->expectConfirmDlg("락커 100" + kTakeQuestion, true);
    // Starts with the old locker, so that the change to "100" is visibly made by the call. When
    // the board is cancelled the variable must stay as it was, as openedAndClosed checks.
    QString chosen = "080";
    QVERIFY(ChooseLockerOnBoard("080", kDay, "여", chosen));
    QCOMPARE(chosen, QString("100"));
    QVERIFY(seen.isNull());   // freed
    QCOMPARE(stateOf(db, "100"), QString("M"));
    QCOMPARE(stateOf(db, "080"), QString("V"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// F12 closes the board without a choice. The answer is false, and the visitor's locker "080" stays
// locked.
void TestHah010::openedAndClosed()
{
    TestRuntime rt;
    TestDb db;
    fill(db);
    ScriptScope script;
    script->onScreen("frmHAH010", [&](TfrmZZI000& s) {
        auto& board = dynamic_cast<TfrmHAH010&>(s);
        board.show();
        QTest::keyClick(board.rgrGrid, Qt::Key_F12);
        return board.modalResult();
    });
    QString chosen = "080";
    QVERIFY(!ChooseLockerOnBoard("080", kDay, "여", chosen));
    QCOMPARE(chosen, QString("080"));
    QCOMPARE(stateOf(db, "080"), QString("M"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The modes go from most to least controlled. The first two fix the point where both desks have
// read the locker; the last leaves the timing to the processes.
void TestHah010::twoDesksTakeOneLocker_data()
{
    QTest::addColumn<QString>("mode");
    // both have read "V"; the first let go has written and answered before
    // the other writes: a read-back would show both desks their "M"
    QTest::newRow("both read it vacant, one writes after the other") << "in turn";
    QTest::newRow("both read it vacant, both let go") << "together";
    QTest::newRow("both sent at the same moment") << "free";
}

// Two real processes on one database compete for "007". In each round exactly one may win, the
// other must get the refusal, and the row must carry the winner's address.
void TestHah010::twoDesksTakeOneLocker()
{
    QFETCH(QString, mode);
    TestDb db;
    addLocker(db, "007", "V", "7");
    DeskProcess a(kDesk, db, "A");
    DeskProcess b(kDesk, db, "B");
    const QString refusal = QStringLiteral("락카번호 007\r\r공실이 아닙니다(M). 다른 락카를 선택해주세요.");
    // "read" is the point where a desk stops after reading the state until it is released. Without
    // holds the desks run straight through, so waitAt and release are skipped below.
    const QStringList holds = mode == "free" ? QStringList{} : QStringList{"read"};
    for (int round = 0; round < kRounds; ++round) {
        // U_IP is emptied as well, so that the writer found at the end of the round cannot be left
        // over from the round before.
        db.exec("UPDATE HA200MS SET LOCKER_STAT = 'V', U_IP = NULL WHERE LOCKER_NO = '007'");
        // Round 0 lets B go first, round 1 lets A, and so on, so neither process is favoured by
        // its place.
        DeskProcess& first = round % 2 ? a : b;
        DeskProcess& second = round % 2 ? b : a;
        first.send("take", {"007", "-", kDay, first.name()}, holds);
        second.send("take", {"007", "-", kDay, second.name()}, holds);
        if (mode != "free") {
            // Both desks must have read "V" before either is released. Otherwise the second could
            // read "M" and be refused without the write ever being contested.
            QCOMPARE(first.waitAt("read"), QString("V"));
            QCOMPARE(second.waitAt("read"), QString("V"));
            first.release();
            // result() waits for the first desk's answer, so its write is finished before the
            // second one is let go. It is called again below and has to give the same answer.
            if (mode == "in turn")
                QVERIFY2(first.result().saved, qPrintable(first.result().text));
            second.release();
        }
        const DeskProcess::Result rf = first.result();
        const DeskProcess::Result rs = second.result();
        const QString what = QStringLiteral("round %1: %2 %3, %4 %5")
                                 .arg(round)
                                 .arg(first.name(), shown(rf), second.name(), shown(rs));
        // Unequal means exactly one was saved; two winners and two losers both fail here. The text
        // in what names the round and both answers, as the order is hard to reproduce.
        QVERIFY2(rf.saved != rs.saved, qPrintable(what));
        if (mode == "in turn")
            QVERIFY2(rf.saved, qPrintable(what));
        QVERIFY2((rf.saved ? rs : rf).text == refusal, qPrintable(what));
        QCOMPARE(stateOf(db, "007"), QString("M"));
        // Each desk was sent its own name as the last value, and that name is found in U_IP. It
        // shows that the desk which reported success is also the one that wrote the row.
        const QString by = db.scalar("SELECT U_IP FROM HA200MS WHERE LOCKER_NO = '007'");
        QVERIFY2(by == (rf.saved ? first.name() : second.name()), qPrintable(what + ", written by " + by));
    }
}

// Makes the QApplication the widgets need and runs the slots. The .moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestHah010)
#include "tst_hah010.moc"
