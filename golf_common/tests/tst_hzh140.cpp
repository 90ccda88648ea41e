// The team 1/N dialog: what it opens with, the split over the unpaid rows,
// moves by double-click with their refusals, the shade-house sum, OK while
// an amount is carried, the row colours.
#include "FormSupport.h"
#include "HZH080.h"
#include "HZH140.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgNumEdit.h"
#include "rg/TColor.h"
#include "support/ScriptedInteraction.h"
#include "support/TestUi.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace split;

namespace {

// Cells start at "0", then the ones the tests look at are filled. Quantity, unit price, VAT and
// excise tax get non-zero values so that a split or a move that touched these details would show
// up in a comparison. By default the row is unpaid, with gubun "A" and time 0732; the colour test
// overrides all three.
QStringList teamRow(const QString& locker, qint64 entr, qint64 cart, const QString& paid = QStringLiteral("N"),
                    const QString& gubun = QStringLiteral("A"), const QString& time = QStringLiteral("0732"))
{
    QStringList row(kTeamColumnCount, QStringLiteral("0"));
    row[tcLockerNo] = locker;
    row[tcComeName] = QStringLiteral("손님") + locker;
    row[tcEntrAmt] = QString::number(entr);
    row[tcCartAmt] = QString::number(cart);
    row[tcQty] = QStringLiteral("1");
    row[tcUnitPrice] = QStringLiteral("150000");
    row[tcVat] = QStringLiteral("13636");
    row[tcExciseTax] = QStringLiteral("12000");
    row[tcPayYn] = paid;
    row[tcGubun] = gubun;
    row[tcComeTime] = time;
    return row;
}

// As the settlement screen fills it: rows appended to the grid's model.
std::unique_ptr<TfrmHZH140> openWith(const Rows& rows)
{
    // The rows go in after the form is built but before showActive, so the form is first shown
    // with its data in place. Tests that never show the form still see the rows, because they read
    // the model and not the screen.
    std::unique_ptr<TfrmHZH140> d(createForm<TfrmHZH140>());
    MemGridModel* mem = d->rgrGrid->memModel();
    mem->clear();
    for (const QStringList& r : rows)
        mem->appendRow(r);
    return d;
}

// One column read top to bottom as the raw text of the memory model. An amount compares as "30000"
// here, while the grid's own model would give it with a thousands separator.
QStringList cells(TfrmHZH140& d, int column)
{
    QStringList out;
    for (int r = 0; r < d.rgrGrid->memModel()->rowCount(); ++r)
        out << d.rgrGrid->memModel()->cell(r, column);
    return out;
}

// A double-click as the mouse gives it: a press first (QTest's double-click
// alone is not one), then the double-click.
void dblClick(TfrmHZH140& d, int row, int column)
{
    // The rectangle comes from the laid-out view, so the form must be shown first, and large
    // enough for the column to lie inside the viewport.
    const QRect rect = d.rgrGrid->visualRect(d.rgrGrid->model()->index(row, column));
    QVERIFY(rect.isValid());
    // Both events go to the viewport, since an item view receives its mouse input there and not on
    // the grid widget itself.
    QTest::mouseClick(d.rgrGrid->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(d.rgrGrid->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

// Each test builds its own dialog from teamRow data, drives it by mouse, key or handler, and then
// reads the memory model back through cells. Tests that expect message boxes or a sub-dialog queue
// them on a ScriptScope before the action that opens them, and call verify at the end to see that
// the script was met.
class TestHzh140 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the font substitutions are in place before
    // any form is created.
    void initTestCase() { installFontSubstitutions(); }
    void opensAsTheTeamDialog();
    void splitLeavesPaidRowsOut_data();
    void splitLeavesPaidRowsOut();
    void movesByDoubleClick();
    void partOfAnAmount();
    void okRefusedWhileCarried();
    void shadeHousesIntoOneT();
    void rowColours();
};


// Checks the state before anything is clicked: unit, ticked columns, captions, hidden columns and
// number display. One row of zero amounts is enough for that.
void TestHzh140::opensAsTheTeamDialog()
{
    std::unique_ptr<TfrmHZH140> d = openWith({teamRow("101", 0, 0)});
    QCOMPARE(d->objectName(), QStringLiteral("frmHZH140"));
    QCOMPARE(d->windowTitle(), QStringLiteral("1/N"));
    // The unit in won and the radio button must agree: button 2 stands for 100. The split data
    // below uses the same numbering, 0 for 1, 1 for 10, 2 for 100 and 3 for 1000.
    QCOMPARE(d->Unit(), qint64(100));
    QVERIFY(d->findChild<QRadioButton*>("rdgUnit_2")->isChecked());
    QCOMPARE(d->rdgUnit->title(), QStringLiteral("1/N 단위"));
    // The entrance amount opens unticked and the cart amount ticked, which is why the split test
    // has to tick the first itself but gets the cart column split without doing anything.
    const QList<QPair<QCheckBox*, bool>> boxes = {
        {d->chkEntrAmt, false},    {d->chkCartAmt, true},    {d->chkRentAmt, false},
        {d->chkLoungeAmt, true},   {d->chkShade1TAmt, true}, {d->chkShade5TAmt, true},
        {d->chkShade15TAmt, true}, {d->chkEtcAmt, true},     {d->chkGolfShopAmt, false},
        {d->chkAssignAmtDev, false}};
    for (const auto& [box, ticked] : boxes)
        QVERIFY2(box->isChecked() == ticked, qPrintable(box->objectName()));
    QCOMPARE(d->bbt1aNExec->text(), QStringLiteral("1/N 실행"));
    QCOMPARE(d->btn_ShadeHouse->text(), QStringLiteral("그늘집1T로 합산"));
    const QStringList titles = {"락카번호", "내장객명", "입장금액", "카트금액", "대여금액", "골프라운지",
                                "그늘집1T", "그늘집5T", "그늘집15T", "기타", "수량", "단가", "부가세",
                                "특소세", "교육세", "농특세", "체육기금", "기타매출", "입국료", "입금여부",
                                "골프용품점", "구분", "시간"};
    // The titles are compared by position, so this pins the order of the tc column constants as
    // well as the captions. Inserting a column shifts every title after it.
    const QList<ColumnSpec> columns = d->rgrGrid->columns();
    QCOMPARE(columns.size(), titles.size());
    for (int c = 0; c < columns.size(); ++c) {
        QCOMPARE(columns[c].title, titles[c]);
        // The hidden run goes from quantity to entry fee, both included. These are the nine detail
        // cells that other tests take with mid(tcQty, 9).
        QCOMPARE(columns[c].hidden(), c >= tcQty && c <= tcEntryFee);
    }
    // The model is given plain digits, and only the data read through the grid's model carries the
    // comma. Code that computes with the cells can therefore keep reading plain numbers.
    d->rgrGrid->memModel()->setCell(0, tcCartAmt, "123456");
    QCOMPARE(d->rgrGrid->model()->index(0, tcCartAmt).data().toString(), QStringLiteral("123,456"));
    QCOMPARE(d->rgrGrid->footerText(tcLockerNo), QStringLiteral("Sum"));
}

void TestHzh140::splitLeavesPaidRowsOut_data()
{
    QTest::addColumn<int>("unitItem");
    QTest::addColumn<QStringList>("entr");
    // The unpaid rows hold 100000 in all, shared by three: 33333 and a rest. Cut down to the unit
    // of 100 that is 33300 for the first two, and the last unpaid row takes what is left, 100000 -
    // 2 x 33300 = 33400. The paid row keeps its 150000 in second place.
    QTest::newRow("unit 100") << 2 << QStringList{"33300", "150000", "33300", "33400"};
    // A coarser unit leaves more to the last row: 33000 twice, then 34000. The column total stays
    // 100000 whatever the unit is.
    QTest::newRow("unit 1000") << 3 << QStringList{"33000", "150000", "33000", "34000"};
    QTest::newRow("unit 10") << 1 << QStringList{"33330", "150000", "33330", "33340"};
    QTest::newRow("unit 1") << 0 << QStringList{"33333", "150000", "33333", "33334"};
}

void TestHzh140::splitLeavesPaidRowsOut()
{
    QFETCH(int, unitItem);
    QFETCH(QStringList, entr);
    // 102 is paid: it keeps its amounts and is not counted
    std::unique_ptr<TfrmHZH140> d = openWith(
        {teamRow("101", 100000, 7), teamRow("102", 150000, 40000, "Y"), teamRow("103", 0, 0), teamRow("104", 0, 0)});
    // The form has to be on screen for the simulated click on the split button.
    showActive(d.get());
    d->chkEntrAmt->setChecked(true);
    d->findChild<QRadioButton*>(QStringLiteral("rdgUnit_%1").arg(unitItem))->setChecked(true);
    // A snapshot of the nine detail cells of the first row, taken before the split and compared
    // after it, since only amounts may change.
    const QStringList details = d->rgrGrid->memModel()->rowCells(0).mid(tcQty, 9);
    QTest::mouseClick(d->bbt1aNExec, Qt::LeftButton);
    QCOMPARE(cells(*d, tcEntrAmt), entr);
    // 7 over three rows: below every unit but 1
    const QStringList cart = unitItem == 0 ? QStringList{"2", "40000", "2", "3"} : QStringList{"0", "40000", "0", "7"};
    // With unit 1 the shares are 2, 2 and 7 - 4 = 3. With a larger unit each share is cut to 0 and
    // the last unpaid row gets the whole 7, so no part of a small amount is lost.
    QCOMPARE(cells(*d, tcCartAmt), cart);
    QCOMPARE(d->rgrGrid->memModel()->rowCells(0).mid(tcQty, 9), details);
    // an unticked column is not split
    d->chkEntrAmt->setChecked(false);
    // If the column were split again, the first row would drop to about a third of the new total,
    // for example 52200 with unit 100. Finding 90000 still there shows that the tick is read at
    // each run.
    d->rgrGrid->memModel()->setCell(0, tcEntrAmt, "90000");
    QTest::mouseClick(d->bbt1aNExec, Qt::LeftButton);
    QCOMPARE(d->rgrGrid->memModel()->cell(0, tcEntrAmt), QStringLiteral("90000"));
}

// Walks through a whole move: refused pick-up, pick-up, refused drop, drop. A second move then
// shows which cells travel with the entrance amount.
void TestHzh140::movesByDoubleClick()
{
    Rows rows = {teamRow("101", 150000, 30000), teamRow("102", 0, 0), teamRow("103", 120000, 0, "Y")};
    // The details of the second row are made to differ from those of the first. With equal
    // details, copying them along with the amount would go unnoticed.
    rows[1][tcQty] = "0";
    rows[1][tcUnitPrice] = "";
    rows[1][tcVat] = "0";
    std::unique_ptr<TfrmHZH140> d = openWith(rows);
    // The explicit size gives the grid room for the columns that are double-clicked by position.
    showActive(d.get(), QSize(1000, 400));
    ScriptScope script;
    // Two boxes in the order the clicks below cause them: first the paid row, then the drop on
    // another column.
    script->expectInfo(kPaidRowText).expectInfo(kOtherColumnText);
    dblClick(*d, 2, tcEntrAmt);  // paid
    // The refusal must come before anything is picked up, otherwise the next double-click would be
    // taken as a drop.
    QVERIFY(!d->Carrying());
    dblClick(*d, 0, tcCartAmt);
    QVERIFY(d->Carrying());
    // The cursor is the sign to the user that an amount is being carried, so it must change with
    // the pick-up and change back with the drop.
    QCOMPARE(d->rgrGrid->viewport()->cursor().shape(), Qt::DragMoveCursor);
    dblClick(*d, 1, tcRentAmt);  // another column
    // A refused drop keeps the amount in hand. It has already left its cell, so ending the carry
    // here would lose 30000 from the column.
    QVERIFY(d->Carrying());
    dblClick(*d, 1, tcCartAmt);
    QVERIFY(!d->Carrying());
    QCOMPARE(d->rgrGrid->viewport()->cursor().shape(), Qt::ArrowCursor);
    // The full 30000 arrives in the second row and the first is left at 0. The rent column stays
    // at 0, so the refused drop wrote nothing.
    QCOMPARE(cells(*d, tcCartAmt), (QStringList{"0", "30000", "0"}));
    QCOMPARE(cells(*d, tcRentAmt), (QStringList{"0", "0", "0"}));
    // the entrance amount moves alone: the details stay on their rows
    const QStringList from = d->rgrGrid->memModel()->rowCells(0).mid(tcQty, 9);
    const QStringList to = d->rgrGrid->memModel()->rowCells(1).mid(tcQty, 9);
    dblClick(*d, 0, tcEntrAmt);
    // While an amount is carried, MoveAmt.info remembers its column and size. The column is what a
    // later drop is checked against.
    QCOMPARE(d->MoveAmt.info.ColIndex, int(tcEntrAmt));
    QCOMPARE(d->MoveAmt.info.Amount, qint64(150000));
    dblClick(*d, 1, tcEntrAmt);
    // The 120000 of the paid row is untouched by the move between the two others.
    QCOMPARE(cells(*d, tcEntrAmt), (QStringList{"0", "150000", "120000"}));
    QCOMPARE(d->rgrGrid->memModel()->rowCells(0).mid(tcQty, 9), from);
    QCOMPARE(d->rgrGrid->memModel()->rowCells(1).mid(tcQty, 9), to);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHzh140::partOfAnAmount()
{
    std::unique_ptr<TfrmHZH140> d = openWith({teamRow("101", 0, 30000), teamRow("102", 0, 0)});
    showActive(d.get(), QSize(1000, 400));
    // With this box ticked, a pick-up first asks in frmHZH080 how much of the cell to take. It is
    // unticked when the dialog opens, so other tests move whole amounts.
    d->chkAssignAmtDev->setChecked(true);
    ScriptScope script;
    // Starts at a value no cell holds, so the check for 30000 also fails if the sub-dialog never
    // ran.
    qint64 offered = -1;
    // a part larger than the cell is never picked up
    script->onDialog("frmHZH080", [&](QDialog& dlg) {
        // The script hands over a plain QDialog found by object name, so the cast relies on
        // "frmHZH080" being a TfrmHZH080.
        auto& part = static_cast<TfrmHZH080&>(dlg);
        offered = part.wneAssignAmt->value();
        part.wneAssignAmt->setValue(45000);
        return int(QDialog::Accepted);
    });
    // Three handlers are queued for the three pick-ups below, in order: too much, a part, and
    // closed without an answer. Drops do not open the sub-dialog and use up none of them.
    script->onDialog("frmHZH080", [](QDialog& dlg) {
        static_cast<TfrmHZH080&>(dlg).wneAssignAmt->setValue(12000);
        return int(QDialog::Accepted);
    });
    script->onDialog("frmHZH080", [](QDialog&) { return int(QDialog::Rejected); });
    dblClick(*d, 0, tcCartAmt);
    QCOMPARE(offered, qint64(30000));
    // 45000 was entered for a cell of 30000, and 30000 is what is carried. The source cell
    // therefore ends at 0 and not below it.
    QCOMPARE(d->MoveAmt.info.Amount, qint64(30000));
    QCOMPARE(cells(*d, tcCartAmt), (QStringList{"0", "0"}));
    // Dropping on the cell the amount came from is allowed and restores the 30000 that the next
    // pick-up starts from.
    dblClick(*d, 0, tcCartAmt);  // put back
    dblClick(*d, 0, tcCartAmt);
    QCOMPARE(d->MoveAmt.info.Amount, qint64(12000));
    dblClick(*d, 1, tcCartAmt);
    // 12000 was taken from 30000, so 18000 stays behind, and the column still adds up to 30000.
    QCOMPARE(cells(*d, tcCartAmt), (QStringList{"18000", "12000"}));
    dblClick(*d, 0, tcCartAmt);  // closed: nothing picked up
    // A rejected sub-dialog must leave both the carry state and the cells as they were.
    QVERIFY(!d->Carrying());
    QCOMPARE(cells(*d, tcCartAmt), (QStringList{"18000", "12000"}));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHzh140::okRefusedWhileCarried()
{
    std::unique_ptr<TfrmHZH140> d = openWith({teamRow("101", 0, 30000), teamRow("102", 0, 0)});
    showActive(d.get(), QSize(1000, 400));
    ScriptScope script;
    script->expectInfo(kCarriedOnOkText);
    // Calls the grid's double-click handler directly, as this test is about the OK key and not
    // about the mouse.
    d->rgrGridDblClick(0, tcCartAmt);
    QTest::keyClick(d.get(), Qt::Key_F10);
    QVERIFY(d->isVisible());
    // A result of 0 together with a visible form means that F10 did not close it. Accepting now
    // would hand back rows that lack the carried 30000.
    QCOMPARE(d->result(), 0);
    d->rgrGridDblClick(1, tcCartAmt);
    QTest::keyClick(d.get(), Qt::Key_F10);
    // After the drop the same key accepts, so the refusal depends only on the amount being
    // carried.
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(cells(*d, tcCartAmt), (QStringList{"0", "30000"}));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The button adds the three shade-house columns within each row, so nothing moves between people.
void TestHzh140::shadeHousesIntoOneT()
{
    Rows rows = {teamRow("101", 0, 0), teamRow("102", 0, 0, "Y")};
    rows[0][tcShade1TAmt] = "5000";
    rows[0][tcShade5TAmt] = "7000";
    rows[0][tcShade15TAmt] = "3000";
    rows[1][tcShade15TAmt] = "2000";
    std::unique_ptr<TfrmHZH140> d = openWith(rows);
    showActive(d.get());
    QTest::mouseClick(d->btn_ShadeHouse, Qt::LeftButton);
    // First row: 5000 + 7000 + 3000 = 15000. The second row is paid, yet its 2000 moves to 1T too:
    // unlike the split, this sum does not skip paid rows.
    QCOMPARE(cells(*d, tcShade1TAmt), (QStringList{"15000", "2000"}));
    QCOMPARE(cells(*d, tcShade5TAmt), (QStringList{"0", "0"}));
    QCOMPARE(cells(*d, tcShade15TAmt), (QStringList{"0", "0"}));
}

// Rows are grouped by gubun and time, and every second group is tinted. 101 and 102 share A/0700,
// 103 and 104 share A/0707, and 105 starts a third group by its gubun alone, although its time is
// the same.
void TestHzh140::rowColours()
{
    std::unique_ptr<TfrmHZH140> d =
        openWith({teamRow("101", 0, 0, "N", "A", "0700"), teamRow("102", 0, 0, "N", "A", "0700"),
                  teamRow("103", 0, 0, "N", "A", "0707"), teamRow("104", 0, 0, "Y", "A", "0707"),
                  teamRow("105", 0, 0, "N", "B", "0707")});
    showActive(d.get());
    const QAbstractItemModel* m = d->rgrGrid->model();
    // Reading an unset background this way would yield the colour of a default brush, so the rows
    // without a tint are checked with isValid instead.
    const auto bg = [&](int r) { return m->index(r, tcComeName).data(Qt::BackgroundRole).value<QBrush>().color(); };
    const QColor tint(255, 251, 240);
    QVERIFY(!m->index(0, 1).data(Qt::BackgroundRole).isValid());  // group 1
    QVERIFY(!m->index(1, 1).data(Qt::BackgroundRole).isValid());
    QCOMPARE(bg(2), tint);                                          // group 2
    // This row belongs to the tinted group too, so the paid colour takes precedence over the group
    // tint.
    QCOMPARE(bg(3), fromTColor(clBtnShadow));                       // paid
    QVERIFY(m->index(3, 1).data(Qt::FontRole).value<QFont>().bold());
    // 103 is in the same group as the paid row but unpaid, so bold follows the payment and not the
    // group.
    QVERIFY(!m->index(2, 1).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!m->index(4, 1).data(Qt::BackgroundRole).isValid());  // group 3
}

// Generates main, which sets up the application and runs the private slots. Because the test class
// is declared in a .cpp, its moc output has to be included at the end.
QTEST_MAIN(TestHzh140)
#include "tst_hzh140.moc"
