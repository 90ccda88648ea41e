/*
 * Drives an RgGrid in a shown window with simulated keys and mouse clicks, then checks cells, row
 * states, signals and, in two tests, painted pixels. Nearly every test starts from a Form, which
 * loads rows, waits until the window is active and puts the current cell at row 0. Keys go to
 * whatever widget has the focus at that moment, usually the open cell editor, so a test exercises
 * the path from editor through grid to model. Signals are logged in lists where their order
 * matters and counted with spies elsewhere. Tests share no data, just the application font set
 * before the first one runs.
 */
#include "rg/DatasetModel.h"
#include "rg/FooterBar.h"
#include "rg/GroupHeaderView.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/TColor.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The order must match editColumns(): these values serve as model columns, as logical header
// sections and as indexes into the spec list.
enum Col { Code, Name, Kind, Note, Amount, Sex, RowId };

// One spec for each Col value, in the same order. It returns a list by value, so a test can change
// a group or footer in its own copy and pass that to setColumns without touching the next test.
QList<ColumnSpec> editColumns()
{
    static const ColumnSpec kGrid[] = {
        {"CODE", "코드", 60, Qt::AlignCenter, Required},
        {"NAME", "성명", 90},
        {"KIND", "구분", 50, Qt::AlignCenter, ReadOnly},
        {"NOTE", "비고", 50, Qt::AlignLeft, Hidden},
        ColumnSpec{"AMOUNT", "금액", 110, Qt::AlignRight}.withFormat("#,##0").withFooter(FooterKind::Sum),
        ColumnSpec{"SEX", "성별", 60, Qt::AlignCenter}.withPickList({"남", "여"}, {"M", "F"}),
        ColumnSpec::hiddenColumn("RowID"),
    };
    return QList<ColumnSpec>(std::begin(kGrid), std::end(kGrid));
}

// Members are built in declaration order, and that order matters: the model comes from the grid,
// and the tester from the model. Destruction runs backwards, so the tester is gone before the
// window deletes the grid.
struct Form
{
    QWidget window;
    // Created without a parent; adding them to the window's layout makes the window their owner,
    // so nothing deletes them by hand.
    RgGrid* grid = new RgGrid;
    QLineEdit* other = new QLineEdit;
    MemGridModel* model = grid->memModel();
    // the model stays consistent through everything the grid does to it
    QAbstractItemModelTester tester{model, QAbstractItemModelTester::FailureReportingMode::QtTest};

    // The default form has three loaded rows and editing on. With rows = 0 the closing
    // setCurrentRow has no row to go to, and its result is ignored.
    explicit Form(int rows = 3, bool editing = true)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        // Columns come before rows, since the cells of appendRow are matched to columns by
        // position.
        grid->setColumns(editColumns());
        // Row r = 1 becomes C1, 이름1, Y, an empty note, 200, M and RowID 2. Later tests rely on
        // these values, such as 200 for the amount of row 1.
        for (int r = 0; r < rows; ++r)
            model->appendRow({QString("C%1").arg(r), QString("이름%1").arg(r), "Y", "", QString::number((r + 1) * 100),
                              "M", QString::number(r + 1)},
                             MemGridModel::RowLoaded);
        grid->setEditing(editing);
        grid->setAllowDelete(true);
        window.resize(640, 320);
        window.show();
        // Key tests need an active window, because focusWidget() has nothing to return without
        // one. A failed wait just warns, and the test goes on.
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("window not active");
        grid->setFocus();
        grid->setCurrentRow(0, Code);
    }

    // Looked up afresh at each call: a move can replace the editor, so a stored pointer could go
    // stale between two keys.
    static QWidget* focus() { return QApplication::focusWidget(); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(focus(), Qt::Key(k), mods); }
    // keyClicks takes ASCII only; Hangul goes in as text events
    void type(const QString& text)
    {
        // The focus widget is asked for at each character as well, so text typed on the grid still
        // reaches an editor that opens on the way.
        for (QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(focus(), c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Press, focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    QModelIndex at(int row, int col) const { return model->index(row, col); }
};

} // namespace

// Qt Test runs the private slots in this order, with initTestCase first. A slot ending in _data is
// not a test itself; it fills the table for the test of the same name.
class TestRgGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void heights_data();
    void heights();
    void rowSignalsOnMoves();
    void editorFollowsCurrentCell();
    void downOnLastRowAppendsAndEscCancels();
    void blankNewRowIsDroppedWhenLeft();
    void typedNewRowIsPostedOnLeave();
    void beforePostVeto();
    void requiredRefusal();
    void enterMovesLikeTab();
    void escRevertsDirtyRow();
    void ctrlDeleteAsksThenDeletes();
    void focusOutPostsRow();
    void mouseMoveToOtherRowPosts();
    void pickListEditor();
    void footerSumsBeyondInt32();
    void footerKeepsLastRowVisible();
    void sortByTitleClicks();
    void keyHooksSeeEditorKeys();
    void blockMarkPainted();
    void groupColumnsMoveWithinGroup();
    void datasetModelFollowsGrid();
    void readOnlyGridNavigation();
    void paintedRowsAndTitles();
};

// Set before any widget exists, so every grid starts from the same font and size, and the pixel
// checks do not vary with the desktop's default font.
void TestRgGrid::initTestCase()
{
    QFont f(QStringLiteral("NanumGothic"));
    f.setPixelSize(12);
    QApplication::setFont(f);
}

// Column groups double both heights: the header goes from 21 to 42 and a row from 18 to 36.
void TestRgGrid::heights_data()
{
    QTest::addColumn<bool>("groups");
    QTest::addColumn<int>("header");
    QTest::addColumn<int>("row");
    QTest::newRow("plain") << false << 21 << 18;
    QTest::newRow("groups") << true << 42 << 36;
}

void TestRgGrid::heights()
{
    QFETCH(bool, groups);
    QFETCH(int, header);
    QFETCH(int, row);
    Form f;
    if (groups) {
        QList<ColumnSpec> cols = editColumns();
        // The group takes in Name, Kind and Amount. Note lies between Kind and Amount without
        // belonging to it, but it is hidden.
        cols[Name].group = cols[Amount].group = QStringLiteral("회원");
        cols[Kind].group = QStringLiteral("회원");
        f.grid->setColumns(cols);
        f.model->appendRow();
    }
    // The rowHeight check needs a row 0, which is why the grouped case appends one after replacing
    // the columns.
    QCOMPARE(f.grid->horizontalHeader()->height(), header);
    QCOMPARE(f.grid->rowHeight(0), row);
    QCOMPARE(f.grid->groupHeader()->hasGroups(), groups);
}

// Both signals write into one list, so the test sees their order as well as their number: the exit
// of the old row comes before the change to the new one.
void TestRgGrid::rowSignalsOnMoves()
{
    Form f;
    QList<QString> events;
    QObject::connect(f.grid, &RgGrid::rowExit, [&](int r) { events << QString("exit %1").arg(r); });
    QObject::connect(f.grid, &RgGrid::currentRowChanged,
                     [&](int r, int p) { events << QString("change %1<-%2").arg(r).arg(p); });
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Up);
    // No column is given here, so the grid has to keep the one it was in; the last check relies on
    // that.
    QVERIFY(f.grid->setCurrentRow(0));
    f.key(Qt::Key_Up); // already first: nothing
    // The path is 0, 1, 2, 1, 0: four moves with two events each. The Up on row 0 adds neither an
    // exit nor a change.
    QCOMPARE(events, (QList<QString>{"exit 0", "change 1<-0", "exit 1", "change 2<-1", "exit 2", "change 1<-2",
                                     "exit 1", "change 0<-1"}));
    QCOMPARE(f.grid->currentColumn(), int(Code)); // column kept
}

// The focus widget itself must be the editor, both at the start and after a row move. It is
// fetched again after the move, since the first pointer may no longer be valid.
void TestRgGrid::editorFollowsCurrentCell()
{
    Form f;
    auto* edit = qobject_cast<QLineEdit*>(f.focus());
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("C0"));
    f.key(Qt::Key_Down);
    edit = qobject_cast<QLineEdit*>(f.focus());
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("C1"));
}

// Follows an appended row from Down to Escape. The row exists in the model at once, in state
// RowInserting, and afterInsert is sent once for it.
void TestRgGrid::downOnLastRowAppendsAndEscCancels()
{
    Form f;
    QSignalSpy inserted(f.grid, &RgGrid::afterInsert);
    f.grid->setCurrentRow(2);
    f.key(Qt::Key_Down);
    QCOMPARE(f.model->rowCount(), 4);
    QCOMPARE(f.grid->currentRow(), 3);
    QCOMPARE(f.model->rowState(3), int(MemGridModel::RowInserting));
    QCOMPARE(inserted.count(), 1);
    f.key(Qt::Key_Down); // a blank new row: no second one
    QCOMPARE(f.model->rowCount(), 4);
    // Text is typed first to show that Escape removes an inserting row even when it has content,
    // and steps back to row 2. A loaded row is treated differently, see escRevertsDirtyRow.
    f.type(QStringLiteral("X9"));
    f.key(Qt::Key_Escape);
    QCOMPARE(f.model->rowCount(), 3);
    QCOMPARE(f.grid->currentRow(), 2);

    // With inserting off, Down on the last row does nothing, so the count stays at 3.
    f.grid->setAllowInsert(false);
    f.key(Qt::Key_Down);
    QCOMPARE(f.model->rowCount(), 3);
}

// Whether a new row is blank depends on what it holds when it is left, not on whether something
// was typed. Such a row leaves no afterPost behind.
void TestRgGrid::blankNewRowIsDroppedWhenLeft()
{
    Form f;
    QSignalSpy posted(f.grid, &RgGrid::afterPost);
    f.grid->setCurrentRow(2);
    f.key(Qt::Key_Down);
    f.type(QStringLiteral("a"));
    f.key(Qt::Key_Backspace); // typed, then emptied again
    f.key(Qt::Key_Up); // only cancels the insert, like Up on an unmodified inserted record
    QCOMPARE(f.model->rowCount(), 3);
    // Up from row 3 lands on row 2, one step, although row 3 vanishes during the move.
    QCOMPARE(f.grid->currentRow(), 2);
    QCOMPARE(posted.count(), 0);
    QVERIFY(f.grid->appendRow());
    // Dropping the blank row counts as success: post() returns true, and the empty required code
    // is not refused.
    QVERIFY(f.grid->post()); // an explicit post drops it too
    QCOMPARE(f.model->rowCount(), 3);
}

// The slots read rowState while the signal is being sent, so the log shows the state at that
// moment: 0 (RowInserting) in beforePost, already 2 (RowNew) in afterPost.
void TestRgGrid::typedNewRowIsPostedOnLeave()
{
    Form f;
    QList<QString> events;
    QObject::connect(f.grid, &RgGrid::beforePost, [&](int r) {
        events << QString("before %1 state %2").arg(r).arg(f.model->rowState(r));
    });
    QObject::connect(f.grid, &RgGrid::afterPost, [&](int r) {
        events << QString("after %1 state %2").arg(r).arg(f.model->rowState(r));
    });
    f.grid->setCurrentRow(2);
    f.key(Qt::Key_Down);
    f.type(QStringLiteral("N1"));
    f.key(Qt::Key_Tab);
    f.type(QStringLiteral("새회원"));
    f.key(Qt::Key_Down); // posts row 3, then appends row 4
    QCOMPARE(events, (QList<QString>{"before 3 state 0", "after 3 state 2"}));
    QCOMPARE(f.model->cell(3, QStringLiteral("CODE")), QStringLiteral("N1"));
    QCOMPARE(f.model->cell(3, QStringLiteral("NAME")), QStringLiteral("새회원"));
    QVERIFY(!f.model->isRowDirty(3));
    // Three loaded rows, the posted row 3 and the blank row 4 make five.
    QCOMPARE(f.model->rowCount(), 5);
    QCOMPARE(f.grid->currentRow(), 4);

    // a loaded row changes and posts keeping state 1
    events.clear();
    // Leaving the blank row 4 this way adds no post events, so the log checked below holds row 0
    // alone.
    f.grid->setCurrentRow(0, Name);
    // End drops the selection and puts the cursor behind the text. Without it the X would replace
    // 이름0 instead of giving 이름0X.
    f.key(Qt::Key_End); // the editor opens with its text selected
    f.type(QStringLiteral("X"));
    f.key(Qt::Key_Down);
    QCOMPARE(events, (QList<QString>{"before 0 state 1", "after 0 state 1"}));
    QCOMPARE(f.model->cell(0, Name), QStringLiteral("이름0X"));
}

// A veto keeps everything as it was: the row stays current and dirty, and both post() and
// setCurrentRow() report false for as long as the slot objects.
void TestRgGrid::beforePostVeto()
{
    Form f;
    QSignalSpy after(f.grid, &RgGrid::afterPost);
    // Sender and receiver live in one thread, so veto() runs inside the emission and the grid
    // knows the answer as soon as the signal returns.
    QObject::connect(f.grid, &RgGrid::beforePost, f.grid, &RgGrid::veto);
    f.grid->setCurrentRow(1, Name);
    f.type(QStringLiteral("Z"));
    f.key(Qt::Key_Down);
    QCOMPARE(f.grid->currentRow(), 1);
    QVERIFY(f.model->isRowDirty(1));
    QVERIFY(!f.grid->post());
    QVERIFY(!f.grid->setCurrentRow(0));
    QCOMPARE(after.count(), 0);
}

// The new row has a name but no code, and CODE is a required column. Leaving the row is refused
// with a message, the row and the column as signal arguments.
void TestRgGrid::requiredRefusal()
{
    Form f;
    QSignalSpy refused(f.grid, &RgGrid::inputRefused);
    QSignalSpy after(f.grid, &RgGrid::afterPost);
    f.grid->setCurrentRow(2);
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Tab);
    QCOMPARE(f.grid->currentColumn(), int(Name));
    f.type(QStringLiteral("코드없음"));
    f.key(Qt::Key_Up);
    QCOMPARE(refused.count(), 1);
    // The message names the column by its title, 코드, not by its field name CODE.
    QCOMPARE(refused.at(0).at(0).toString(), QStringLiteral("코드을(를) 먼저 입력하십시오."));
    QCOMPARE(refused.at(0).at(1).toInt(), 3);
    QCOMPARE(refused.at(0).at(2).toInt(), int(Code));
    QCOMPARE(f.grid->currentRow(), 3);
    QCOMPARE(f.grid->currentColumn(), int(Code)); // taken to the empty cell
    QCOMPARE(after.count(), 0);
    QVERIFY(!f.grid->post());
    // Each attempt is refused anew: one signal for the Up key, a second for the explicit post().
    QCOMPARE(refused.count(), 2);

    // The refusal moved the current cell to Code, so the typed text lands there without a further
    // move. With the code filled in, the same post() goes through.
    f.type(QStringLiteral("K7"));
    QVERIFY(f.grid->post());
    QCOMPARE(f.model->rowState(3), int(MemGridModel::RowNew));
}

void TestRgGrid::enterMovesLikeTab()
{
    Form f;
    f.grid->setCurrentRow(0, Code);
    QList<int> columns;
    for (int i = 0; i < 4; ++i) {
        f.key(Qt::Key_Return);
        // Row and column are packed into one number, row * 10 + column; with seven columns there
        // is no overlap. From Code in row 0 the stops are 1, 4, 5 and then 10, the first column of
        // row 1.
        columns << f.grid->currentRow() * 10 + f.grid->currentColumn();
    }
    // Kind (read-only), Note (hidden), RowID (hidden) are skipped; wraps rows
    QCOMPARE(columns, (QList<int>{Name, Amount, Sex, 10 + Code}));
    // Backtab goes the same way in reverse, across the row border: from 10 back to 5.
    f.key(Qt::Key_Backtab);
    QCOMPARE(f.grid->currentRow() * 10 + f.grid->currentColumn(), int(Sex));

    // Enter at the last cell of the last row appends a row, starting at the first column
    f.grid->setCurrentRow(2, Sex);
    // Key_Enter is the keypad key and Key_Return the main one; the loop above used Return, so both
    // are covered.
    f.key(Qt::Key_Enter);
    QCOMPARE(f.model->rowCount(), 4);
    QCOMPARE(f.grid->currentRow(), 3);
    QCOMPARE(f.grid->currentColumn(), int(Code));
}

// Escape takes back the whole row, including the name, which was left with Tab before Escape was
// pressed. The row was loaded, so it stays in the model.
void TestRgGrid::escRevertsDirtyRow()
{
    Form f;
    f.grid->setCurrentRow(1, Name);
    // The editor opens with its text selected, so typing replaces 이름1 rather than adding to it.
    f.type(QStringLiteral("변경"));
    f.key(Qt::Key_Tab);
    f.type(QStringLiteral("9"));
    f.key(Qt::Key_Escape);
    QCOMPARE(f.model->rowCount(), 3);
    QCOMPARE(f.model->cell(1, Name), QStringLiteral("이름1"));
    QCOMPARE(f.model->cell(1, Amount), QStringLiteral("200"));
    QVERIFY(!f.model->isRowDirty(1));
    auto* edit = qobject_cast<QLineEdit*>(f.focus());
    QVERIFY(edit); // editor open again
    // The current cell is still Amount, and its new editor has to show the restored 200, not the
    // typed 9.
    QCOMPARE(edit->text(), QStringLiteral("200"));
}

void TestRgGrid::ctrlDeleteAsksThenDeletes()
{
    Form f;
    QList<QString> asked;
    bool answer = false;
    // Stands in for the question to the user. It captures answer by reference, so changing the
    // local variable below changes the reply without setting the callback again.
    f.grid->confirmDelete = [&](const QString& text) {
        asked << text;
        return answer;
    };
    QList<QString> deleting;
    // The slot reads ROWID through the row number it is given, so the row must still be in the
    // model when beforeDelete is sent.
    QObject::connect(f.grid, &RgGrid::beforeDelete,
                     [&](int r) { deleting << f.model->cell(r, QStringLiteral("ROWID")); });
    f.grid->setCurrentRow(1, Name);
    f.key(Qt::Key_Delete, Qt::ControlModifier); // the line edit editor has the focus
    QCOMPARE(asked, (QList<QString>{"현재 자료를 삭제하시겠습니까?"}));
    QCOMPARE(f.model->rowCount(), 3);
    QVERIFY(deleting.isEmpty());

    answer = true;
    // The spy starts after the declined attempt. The deletion leaves the row number at 1, but
    // another record now stands there, so currentRowChanged is still expected once.
    QSignalSpy changed(f.grid, &RgGrid::currentRowChanged);
    f.key(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(deleting, (QList<QString>{"2"}));
    QCOMPARE(f.model->rowCount(), 2);
    QCOMPARE(f.grid->currentRow(), 1);
    QCOMPARE(f.model->cell(1, QStringLiteral("ROWID")), QStringLiteral("3")); // the row below moved up
    QCOMPARE(changed.count(), 1);

    // With deleting off the shortcut must leave the two remaining rows alone, although the
    // callback would still answer yes.
    f.grid->setAllowDelete(false);
    f.key(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.model->rowCount(), 2);
}

// Leaving the grid counts as leaving the row. The checks follow setFocus() directly, so text still
// in the editor must be stored and posted within that call.
void TestRgGrid::focusOutPostsRow()
{
    Form f;
    QSignalSpy after(f.grid, &RgGrid::afterPost);
    f.grid->setCurrentRow(0, Name);
    f.key(Qt::Key_End);
    f.type(QStringLiteral("!"));
    f.other->setFocus();
    QCOMPARE(after.count(), 1);
    QCOMPARE(f.model->cell(0, Name), QStringLiteral("이름0!"));
    QVERIFY(!f.model->isRowDirty(0));

    // an untouched new row goes away when the focus leaves
    f.grid->setFocus();
    // Down on the last row appends a blank row; when the focus goes, it is dropped as it would be
    // on a row move.
    f.grid->setCurrentRow(2);
    f.key(Qt::Key_Down);
    QCOMPARE(f.model->rowCount(), 4);
    f.other->setFocus();
    QCOMPARE(f.model->rowCount(), 3);
}

// A click on another row passes the same checks as a key move: refused while the code is empty,
// carried out once it is filled.
void TestRgGrid::mouseMoveToOtherRowPosts()
{
    Form f;
    QSignalSpy refused(f.grid, &RgGrid::inputRefused);
    f.grid->setCurrentRow(0, Code);
    // Two Backspaces empty a two-character code whether the text starts out selected or the cursor
    // stands at its end.
    f.key(Qt::Key_Backspace);
    f.key(Qt::Key_Backspace); // code emptied: required
    // Computed once and used for both clicks; the refused click leaves the grid on row 0 and the
    // rows where they were.
    const QRect target = f.grid->visualRect(f.at(2, Name));
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, target.center());
    QCOMPARE(refused.count(), 1);
    QCOMPARE(f.grid->currentRow(), 0);
    f.type(QStringLiteral("C0"));
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, target.center());
    QCOMPARE(f.grid->currentRow(), 2);
    QVERIFY(!f.model->isRowDirty(0));
}

void TestRgGrid::pickListEditor()
{
    Form f;
    // setCell is a programmatic change and does not mark the row dirty; the isRowDirty(1) check
    // further down depends on that.
    f.model->setCell(1, Sex, QStringLiteral("X")); // a code the list does not know
    f.grid->setCurrentRow(0, Sex);
    auto* combo = qobject_cast<RgCodeCombo*>(f.focus());
    QVERIFY(combo);
    QCOMPARE(combo->value(), QStringLiteral("M"));
    QCOMPARE(f.model->data(f.at(1, Sex)).toString(), QString());
    f.key(Qt::Key_Down); // moves the row, does not change the combo
    QCOMPARE(f.grid->currentRow(), 1);
    combo = qobject_cast<RgCodeCombo*>(f.focus());
    QVERIFY(combo);
    // -1 means no item is chosen. Showing the first item instead could turn X into M by merely
    // passing through the row.
    QCOMPARE(combo->itemIndex(), -1);
    f.key(Qt::Key_Down);
    QCOMPARE(f.model->cell(1, Sex), QStringLiteral("X")); // kept, not the first code
    QVERIFY(!f.model->isRowDirty(1));
    QCOMPARE(f.model->cell(0, Sex), QStringLiteral("M"));

    f.grid->setCurrentRow(0, Sex);
    combo = qobject_cast<RgCodeCombo*>(f.focus());
    // Index 1 is the second pair of the list: code F, shown as 여. The model must hold the code and
    // display the label.
    combo->setItemIndex(1);
    emit combo->activated(1); // as the user's choice from the list
    QCOMPARE(f.model->cell(0, Sex), QStringLiteral("F"));
    QCOMPARE(f.model->data(f.at(0, Sex)).toString(), QStringLiteral("여"));
}

// The amounts add up to 4,000,000,123, beyond the 32-bit limit of 2,147,483,647. One is written
// with grouping commas and one is empty, which adds nothing.
void TestRgGrid::footerSumsBeyondInt32()
{
    Form f(0);
    QList<ColumnSpec> cols = editColumns();
    // Name gets a text footer, which must keep its 합계 when the sum beside it is calculated again.
    cols[Name].footer = FooterKind::Text;
    f.grid->setColumns(cols);
    QSignalSpy calc(f.grid, &RgGrid::afterCalcFooters);
    for (const char* v : {"2000000000", "2,000,000,000", "123", ""})
        f.model->setCell(f.model->appendRow(MemGridModel::RowLoaded), Amount, QString::fromLatin1(v));
    f.grid->setFooterText(Name, QStringLiteral("합계"));
    QCOMPARE(f.grid->footerText(Amount), QStringLiteral("4,000,000,123"));
    // Four rows were added and four cells set, yet the footers were calculated once: changes are
    // collected, not summed one by one.
    QCOMPARE(calc.count(), 1);
    QTRY_COMPARE(calc.count(), 1); // the queued recalculation found nothing left to do
    QCOMPARE(f.grid->footerText(Name), QStringLiteral("합계"));
    // Row 2 held 123, so the sum is now 2,000,000,000 + 2,000,000,000 - 4,000,000,000 = 0, shown
    // as "0" and not left blank. QTRY_COMPARE gives the event loop time for the recalculation.
    f.model->setCell(2, Amount, QStringLiteral("-4000000000"));
    QTRY_COMPARE(calc.count(), 2);
    QCOMPARE(f.grid->footerText(Amount), QStringLiteral("0"));
    QCOMPARE(f.grid->footerText(Name), QStringLiteral("합계"));

    // hook: the screen may overwrite a computed text
    QObject::connect(f.grid, &RgGrid::afterCalcFooters, f.grid,
                     [&] { f.grid->setFooterText(Amount, QStringLiteral("없음")); });
    // The signal comes after the sums are written, so the slot's text is the one that stays.
    // Setting a text from within the slot must not start another calculation.
    f.grid->recalcFooters();
    QCOMPARE(f.grid->footerText(Amount), QStringLiteral("없음"));
}

// Sixty rows of 18 pixels need far more than the 320-pixel window, so the grid has to scroll.
void TestRgGrid::footerKeepsLastRowVisible()
{
    Form f(60);
    QVERIFY(f.grid->footerVisible());
    FooterBar* bar = f.grid->footerBar();
    QVERIFY(bar->isVisible());
    const QRect vp = f.grid->viewport()->geometry();
    // QRect::bottom() is the last row of pixels inside the rectangle, so a bar that touches the
    // viewport without a gap starts at bottom() + 1.
    QCOMPARE(bar->geometry().top(), vp.bottom() + 1);
    QCOMPARE(bar->width(), vp.width());
    QVERIFY(bar->geometry().bottom() <= f.grid->horizontalScrollBar()->geometry().top()
            || !f.grid->horizontalScrollBar()->isVisible());
    f.grid->scrollToBottom();
    const QRect last = f.grid->visualRect(f.at(59, Code));
    QVERIFY2(last.bottom() < f.grid->viewport()->height(), "last row hidden under the footer");
    QVERIFY(last.top() >= 0);

    f.grid->setFooterVisible(false);
    QVERIFY(!bar->isVisible());
    // bar top - 1 is where the viewport ended while the bar was shown; hiding the bar gives its 21
    // pixels back to the rows.
    QCOMPARE(f.grid->viewport()->geometry().bottom(), bar->geometry().top() - 1 + 21);
}

void TestRgGrid::sortByTitleClicks()
{
    Form f(0);
    f.grid->setSortOnTitleClick(true);
    // Names out of order and with different states, so the checks can tell whether a row's state
    // moves along with its cells.
    const QList<std::tuple<QString, int>> rows = {{"다", 1}, {"가", 2}, {"나", 1}};
    for (const auto& [name, state] : rows) {
        const int r = f.model->appendRow(state);
        f.model->setCell(r, Name, name);
        f.model->setCell(r, Code, name);
        f.model->setCell(r, RowId, QString::number(r + 1));
    }
    QSignalSpy titles(f.grid, &RgGrid::titleClicked);
    QHeaderView* header = f.grid->horizontalHeader();
    // Ten pixels into the section keeps the click away from the border, where the header would
    // take it as a resize.
    const QPoint title(header->sectionViewportPosition(Name) + 10, header->height() / 2);
    // Gives "RowID:state" for each row in its present order. The row 가, with id 2 and state 2,
    // reads "2:2" and comes first when ascending.
    auto ids = [&] {
        QStringList out;
        for (int r = 0; r < f.model->rowCount(); ++r)
            out << f.model->cell(r, RowId) + ":" + QString::number(f.model->rowState(r));
        return out;
    };
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(ids(), (QStringList{"2:2", "3:1", "1:1"}));
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), int(Name));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(ids(), (QStringList{"1:1", "3:1", "2:2"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(titles.count(), 2);

    f.grid->clearSortMarks();
    QVERIFY(!header->isSortIndicatorShown());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title); // no mark: ascending again
    QCOMPARE(f.grid->sortOrder(), Qt::AscendingOrder);

    f.grid->setSortOnTitleClick(false);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    // Four clicks so far, four signals: titleClicked is sent even when the grid does not sort by
    // itself.
    QCOMPARE(titles.count(), 4);
    QCOMPARE(f.grid->sortOrder(), Qt::AscendingOrder); // left to the screen
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
}

// The hooks have to see keys that land in a cell editor, and before the grid acts on them.
// Returning false lets the key go on; returning true ends its handling.
void TestRgGrid::keyHooksSeeEditorKeys()
{
    Form f;
    QList<QString> seen;
    f.grid->keyDownHook = [&](QKeyEvent* e) {
        // Logs just the keys pressed with Ctrl, as a hexadecimal Qt key code and the current cell
        // at that moment.
        if (e->modifiers() & Qt::ControlModifier)
            seen << QString("down %1 at %2,%3").arg(e->key(), 0, 16).arg(f.grid->currentRow()).arg(f.grid->currentColumn());
        return false;
    };
    f.grid->keyUpHook = [&](QKeyEvent* e) {
        // releasing Ctrl itself may come without the Ctrl modifier
        if (e->modifiers() & Qt::ControlModifier || e->key() == Qt::Key_Control)
            seen << QString("up %1 at %2,%3").arg(e->key(), 0, 16).arg(f.grid->currentRow()).arg(f.grid->currentColumn());
        return false;
    };
    f.grid->setCurrentRow(0, Name);
    QVERIFY(qobject_cast<QLineEdit*>(f.focus())); // a line edit would take Ctrl+Right itself
    // press and release each go to the focus widget of their moment (the
    // editor is a new one after a move)
    QTest::keyPress(f.focus(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyRelease(f.focus(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyPress(f.focus(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyRelease(f.focus(), Qt::Key_Down, Qt::ControlModifier);
    // 1000021 is Ctrl, 1000014 Right and 1000015 Down. The down entries still show the old cell
    // and the up entries the new one: Ctrl+Right goes from column 1 to 4, past read-only Kind and
    // hidden Note, then Ctrl+Down from row 0 to 1.
    QCOMPARE(seen, (QList<QString>{"down 1000021 at 0,1", "down 1000014 at 0,1", "up 1000014 at 0,4",
                                   "up 1000021 at 0,4", "down 1000021 at 0,4", "down 1000015 at 0,4",
                                   "up 1000015 at 1,4", "up 1000021 at 1,4"}));

    // a hook that handles the key stops the grid
    f.grid->keyDownHook = [](QKeyEvent* e) { return e->key() == Qt::Key_Down; };
    f.key(Qt::Key_Down);
    // The Ctrl+Down above left the grid on row 1; had the hook not stopped this Down, it would be
    // on row 2.
    QCOMPARE(f.grid->currentRow(), 1);
}

void TestRgGrid::blockMarkPainted()
{
    Form f;
    f.grid->setCurrentRow(0, Code);
    // The arguments are first and last row, then first and last column, ends included: rows 1 to
    // 2, Name to Amount. Row 0 lies above the block and Sex to its right.
    f.grid->setBlockMark(1, 2, Name, Amount);
    QVERIFY(f.grid->isInBlock(2, Kind));
    QVERIFY(!f.grid->isInBlock(0, Name));
    QVERIFY(!f.grid->isInBlock(1, Sex));
    const QImage img = f.grid->viewport()->grab().toImage();
    const QColor highlight = f.grid->palette().color(QPalette::Active, QPalette::Highlight);
    // A pixel just inside the corner misses the centred text. Row 2 is used because row 0 is
    // current and may have colours of its own.
    const QPoint inBlock = f.grid->visualRect(f.at(2, Kind)).topLeft() + QPoint(1, 1);
    const QPoint outside = f.grid->visualRect(f.at(2, Sex)).topLeft() + QPoint(1, 1);
    QCOMPARE(img.pixelColor(inBlock), highlight);
    QVERIFY(img.pixelColor(outside) != highlight);
    f.grid->setBlockMark(1, -1, Name, Amount); // end row not set yet: nothing marked
    QVERIFY(!f.grid->isInBlock(1, Name));
}

// A group has to stay together on screen. Moves that would pull it apart are undone within
// moveSection(), so visualIndex() can be checked straight after.
void TestRgGrid::groupColumnsMoveWithinGroup()
{
    Form f;
    QList<ColumnSpec> cols = editColumns();
    cols[Name].group = cols[Kind].group = QStringLiteral("회원");
    f.grid->setColumns(cols);
    GroupHeaderView* header = f.grid->groupHeader();
    QCOMPARE(header->groups().size(), 1);
    QCOMPARE(header->groups().at(0).first, int(Name));
    QCOMPARE(header->groups().at(0).span, 2);
    // moveSection() takes visual positions while the Col values are logical ones, so they are
    // converted first. After this move Kind is at 1 and Name at 2.
    header->moveSection(header->visualIndex(Kind), header->visualIndex(Name)); // inside the group
    QCOMPARE(header->visualIndex(Kind), 1);
    header->moveSection(header->visualIndex(Kind), 5); // out of it: undone
    QCOMPARE(header->visualIndex(Kind), 1);
    header->moveSection(header->visualIndex(Amount), 2); // into the middle of it: undone
    QCOMPARE(header->visualIndex(Amount), int(Amount));
    header->moveSection(header->visualIndex(Amount), 0); // before it: fine
    QCOMPARE(header->visualIndex(Amount), 0);
    // The band covers Name and Kind wherever they now stand, so its width is the sum of the two
    // sections.
    const QRect band = header->groupRect(0);
    QCOMPARE(band.width(), header->sectionSize(Name) + header->sectionSize(Kind));
}

// The current row is kept in both the grid and the dataset, and a move on either side must reach
// the other.
void TestRgGrid::datasetModelFollowsGrid()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new RgGrid;
    layout->addWidget(grid);
    DatasetModel ds;
    grid->setModel(&ds);
    // No column specs are set, so the header gets one section per field of the result, two here.
    // The first record becomes current by itself.
    ds.setResult({"no", "name"}, {{"1", "가"}, {"2", "나"}, {"3", "다"}});
    window.show();
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->horizontalHeader()->count(), 2);
    QSignalSpy changed(grid, &RgGrid::currentRowChanged);
    ds.last();
    QCOMPARE(grid->currentRow(), 2);
    QVERIFY(grid->setCurrentRow(1));
    // recNo counts from 1, so grid row 1 is record 2.
    QCOMPARE(ds.recNo(), 2);
    QCOMPARE(ds.field(QStringLiteral("NAME")), QStringLiteral("나"));
    // Two moves, one from each side, give two signals; passing the move across does not raise it a
    // second time.
    QCOMPARE(changed.count(), 2);
    QVERIFY(grid->post()); // nothing to post, nothing refused
    ds.close();
    QCOMPARE(grid->currentRow(), -1);
}

// With editing off the grid itself keeps the focus, and the keys move rows without opening an
// editor or appending.
void TestRgGrid::readOnlyGridNavigation()
{
    Form f(3, false);
    QSignalSpy entered(f.grid, &RgGrid::enterPressed);
    QCOMPARE(f.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(f.focus(), static_cast<QWidget*>(f.grid)); // no editor
    f.key(Qt::Key_Down);
    QCOMPARE(f.grid->currentRow(), 1);
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Down); // no append without editing
    QCOMPARE(f.model->rowCount(), 3);
    // Once Enter no longer moves the cell, it is reported through enterPressed with the row
    // number, here the last row, 2.
    f.grid->setEnterMovesLikeTab(false);
    f.key(Qt::Key_Return);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(entered.at(0).at(0).toInt(), 2);
    f.key(Qt::Key_Tab); // leaves the grid
    QCOMPARE(f.focus(), static_cast<QWidget*>(f.other));
    // bases that edit through detail controls post with force
    QSignalSpy before(f.grid, &RgGrid::beforePost);
    QSignalSpy after(f.grid, &RgGrid::afterPost);
    QVERIFY(f.grid->post());
    QCOMPARE(after.count(), 0); // clean row
    f.model->setCell(2, Name, QStringLiteral("상세"));
    // setCell does not mark the row dirty, so a plain post() would find nothing to do as it did
    // above; force sends the row through beforePost and afterPost regardless.
    QVERIFY(f.grid->post(true));
    QCOMPARE(before.count(), 1);
    QCOMPARE(after.count(), 1);
    f.model->setCell(2, Code, QString());
    QSignalSpy refused(f.grid, &RgGrid::inputRefused);
    QVERIFY(!f.grid->post(true)); // required columns hold here too
    QCOMPARE(refused.count(), 1);
}

// Checks actual pixels of a grid with groups, footers and its own colours. It uses no keyboard, so
// an exposed window is enough and need not be active.
void TestRgGrid::paintedRowsAndTitles()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new RgGrid;
    layout->addWidget(grid);
    QList<ColumnSpec> cols = {
        {"LOCKER_NO", "락카번호", 70, Qt::AlignCenter, ReadOnly},
        ColumnSpec{"NAME", "성명", 90}.withGroup("내장객").withFooter(FooterKind::Text),
        ColumnSpec{"SEX", "성별", 50, Qt::AlignCenter}.withGroup("내장객").withPickList({"남", "여"}, {"M", "F"}),
        ColumnSpec{"PLAY_DATE", "내장일자", 90, Qt::AlignCenter}.withMask("9999-99-99;0; "),
        ColumnSpec{"GREEN_FEE", "그린피", 110, Qt::AlignRight}.withFormat("#,##0").withGroup("요금").withFooter(FooterKind::Sum),
        ColumnSpec{"CART_FEE", "카트비", 100, Qt::AlignRight}.withFormat("#,##0").withGroup("요금").withFooter(FooterKind::Sum),
        ColumnSpec::hiddenColumn("RowID"),
    };
    grid->setColumns(cols);
    grid->setTitleColors(Qt::white, fromTColor(0xFF6666));
    grid->setCurrentRowColors(Qt::white, fromTColor(0xFF0000));
    MemGridModel* m = grid->memModel();
    const QStringList names = {"홍길동", "김철수", "이영희", "박민수", "최지우"};
    for (int i = 0; i < names.size(); ++i)
        m->appendRow({QString("A-%1").arg(i + 1, 3, 10, QLatin1Char('0')), names.at(i), i % 2 ? "F" : "M",
                      QString("202401%1").arg(10 + i), QString::number(1500000000LL + i * 123456),
                      QString::number(80000 + i * 1000), QString::number(i + 1)},
                     MemGridModel::RowLoaded);
    grid->setFooterText(1, QStringLiteral("합계"));
    grid->setCurrentRow(1);
    window.resize(600, 250);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Five fees of 1,500,000,000 plus 123,456 times 0 + 1 + 2 + 3 + 4 = 10, which makes
    // 7,500,000,000 + 1,234,560.
    QCOMPARE(grid->footerText(4), QStringLiteral("7,501,234,560"));
    QVERIFY(grid->footerBar()->isVisible());
    QCOMPARE(grid->horizontalHeader()->height(), 42);

    // What the user sees: the current row in its colours, the others not,
    // the titles on the title colour.
    const QImage img = grid->grab().toImage();
    // pixelColor() counts image pixels and the rectangles count widget units; the two agree only
    // at a ratio of 1.
    QCOMPARE(img.devicePixelRatio(), 1.0);
    const QPoint viewport = grid->viewport()->geometry().topLeft();
    // visualRect() is relative to the viewport but the image shows the whole grid, so each
    // rectangle is shifted by the viewport's position.
    auto cell = [&](int row, int col) { return grid->visualRect(m->index(row, col)).translated(viewport); };
    const QColor currentBg = fromTColor(0xFF0000);
    // Right of the left-aligned name, clear of the grid line.
    auto background = [&](int row) {
        const QRect r = cell(row, 1);
        return img.pixelColor(r.right() - 4, r.center().y());
    };
    QCOMPARE(background(1), currentBg);
    QVERIFY(background(0) != currentBg);
    QVERIFY(background(2) != currentBg);
    // The current row's name is drawn, in white.
    const QRect name = cell(1, 1);
    // The current row's background is pure blue with no red in it, so a pixel with red above 200
    // must belong to the text. Only the left half of the cell is searched, where the left-aligned
    // name stands.
    int white = 0;
    for (int y = name.top(); y <= name.bottom(); ++y)
        for (int x = name.left(); x < name.left() + name.width() / 2; ++x)
            white += img.pixelColor(x, y).red() > 200;
    QVERIFY2(white > 20, qPrintable(QString::number(white)));
    // The title colour $FF6666 is a light blue.
    const QRect header = grid->horizontalHeader()->geometry();
    const int section = grid->horizontalHeader()->sectionViewportPosition(0) + header.left();
    // fromTColor(0xFF6666) is red 102, green 102, blue 255, a difference of 153. Asking for more
    // than 60 leaves room for shading by the style.
    const QColor title = img.pixelColor(section + 3, header.bottom() - 3);
    QVERIFY2(title.blue() > title.red() + 60, qPrintable(title.name()));
}

QTEST_MAIN(TestRgGrid)
#include "tst_rg_grid.moc"
