// The prepaid 1/N dialog: every row takes part, cart and rental are split,
// entrance, cart and rental move by double-click (a part only of cart and
// rental), OK refused while an amount is carried.
#include "FormSupport.h"
#include "HZH070.h"
#include "HZH080.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestUi.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace split;

namespace {

// Drives the split dialog through its own widgets and then reads the amounts back from the grid's
// in-memory model. openWith builds a dialog and fills its rows; a test presses the split button or
// double-clicks cells, and cells collects one column for comparison. Tests that send mouse events
// call showActive first, since the clicks are aimed at where a cell lies in the visible grid. The
// move test sets up its expected boxes and the nested part dialog before the first click, because
// they open in the middle of an event.
std::unique_ptr<TfrmHZH070> openWith(const Rows& rows)
{
    std::unique_ptr<TfrmHZH070> d(createForm<TfrmHZH070>());
    for (const QStringList& r : rows)
        d->rgrGrid->memModel()->appendRow(r);
    return d;
}

// Takes the stored strings in row order, so expected lists are written as plain digits, one entry
// per row.
QStringList cells(TfrmHZH070& d, int column)
{
    QStringList out;
    for (int r = 0; r < d.rgrGrid->memModel()->rowCount(); ++r)
        out << d.rgrGrid->memModel()->cell(r, column);
    return out;
}

// visualRect answers in viewport coordinates, so the events go to the viewport and not to the grid
// itself.
void dblClick(TfrmHZH070& d, int row, int column)
{
    const QRect rect = d.rgrGrid->visualRect(d.rgrGrid->model()->index(row, column));
    // QVERIFY returns from this helper only: a cell without a rectangle records a failure, but the
    // calling test runs on.
    QVERIFY(rect.isValid());
    QTest::mouseClick(d.rgrGrid->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(d.rgrGrid->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class TestHzh070 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void opensAsThePrepaidDialog();
    void splitOverEveryRow_data();
    void splitOverEveryRow();
    void movesAndTheirRefusals();
};

void TestHzh070::opensAsThePrepaidDialog()
{
    std::unique_ptr<TfrmHZH070> d = openWith({{"101", "김하늘", "150000", "20000", "0"}});
    QCOMPARE(d->objectName(), QStringLiteral("frmHZH070"));
    QCOMPARE(d->windowTitle(), QStringLiteral("1/N"));
    QVERIFY(d->chkCartAmt->isChecked());
    QVERIFY(d->chkRentAmt->isChecked());
    QVERIFY(!d->chkAssignAmtDev->isChecked());
    QVERIFY(!d->findChild<QCheckBox*>("chkEntrAmt"));  // the entrance amount is not split here
    // This is the unit before a radio button is touched; the split test picks the same unit
    // through item 2.
    QCOMPARE(d->Unit(), qint64(100));
    QStringList titles;
    for (const ColumnSpec& c : d->rgrGrid->columns())
        titles << c.title;
    QCOMPARE(titles, (QStringList{"락카번호", "내장객명", "입장금액", "카트금액", "대여금액"}));
    QCOMPARE(d->rgrGrid->footerText(pcLockerNo), QStringLiteral("Sum"));
}

void TestHzh070::splitOverEveryRow_data()
{
    QTest::addColumn<int>("unitItem");
    QTest::addColumn<QStringList>("cart");
    QTest::addColumn<QStringList>("rent");
    // 100000 over three rows is cut down to 33300 for the first two, and the last row takes the
    // rest: 100000 - 66600 = 33400. The rental of 7 is below the unit, so the first shares are 0
    // and the last row holds all 7.
    QTest::newRow("unit 100") << 2 << QStringList{"33300", "33300", "33400"} << QStringList{"0", "0", "7"};
    QTest::newRow("unit 1000") << 3 << QStringList{"33000", "33000", "34000"} << QStringList{"0", "0", "7"};
    // With unit 1, 7 / 3 is cut to 2, and the last row gets 7 - 4 = 3.
    QTest::newRow("unit 1") << 0 << QStringList{"33333", "33333", "33334"} << QStringList{"2", "2", "3"};
}

void TestHzh070::splitOverEveryRow()
{
    QFETCH(int, unitItem);
    QFETCH(QStringList, cart);
    QFETCH(QStringList, rent);
    // The second row starts with nothing and still takes a share. The entrance amounts differ by
    // row, so any split of them would show.
    std::unique_ptr<TfrmHZH070> d = openWith({{"101", "김하늘", "150000", "100000", "7"},
                                             {"102", "이바다", "0", "0", "0"},
                                             {"103", "박들판", "90000", "0", "0"}});
    showActive(d.get());
    d->findChild<QRadioButton*>(QStringLiteral("rdgUnit_%1").arg(unitItem))->setChecked(true);
    QTest::mouseClick(d->bbt1aNExec, Qt::LeftButton);
    QCOMPARE(cells(*d, pcCartAmt), cart);
    QCOMPARE(cells(*d, pcRentAmt), rent);
    QCOMPARE(cells(*d, pcEntrAmt), (QStringList{"150000", "0", "90000"}));
}

void TestHzh070::movesAndTheirRefusals()
{
    std::unique_ptr<TfrmHZH070> d = openWith({{"101", "김하늘", "150000", "30000", "0"},
                                             {"102", "이바다", "0", "0", "0"}});
    showActive(d.get(), QSize(560, 300));
    // The part mode is on for the whole test, so the entrance move shows that this column ignores
    // it.
    d->chkAssignAmtDev->setChecked(true);
    ScriptScope script;
    // the entrance amount moves whole, with no part asked; the cart in part
    script->expectInfo(kOtherColumnText).expectInfo(kCarriedOnOkText);
    script->onDialog("frmHZH080", [](QDialog& dlg) {
        static_cast<TfrmHZH080&>(dlg).wneAssignAmt->setValue(10000);
        return int(QDialog::Accepted);
    });
    dblClick(*d, 0, pcEntrAmt);
    QCOMPARE(d->MoveAmt.info.Amount, qint64(150000));
    // An entrance amount dropped on the cart column brings the first expected box, and the amount
    // stays carried.
    dblClick(*d, 1, pcCartAmt);   // refused
    QVERIFY(d->Carrying());
    QTest::keyClick(d.get(), Qt::Key_F10);  // refused while carried
    // QDialog::Rejected is 0 as well, so this proves only that F10 did not accept; the drop below
    // shows that the move can still be finished.
    QCOMPARE(d->result(), 0);
    dblClick(*d, 1, pcEntrAmt);
    QVERIFY(!d->Carrying());
    dblClick(*d, 0, pcCartAmt);   // asks the part
    dblClick(*d, 1, pcCartAmt);
    QCOMPARE(cells(*d, pcEntrAmt), (QStringList{"0", "150000"}));
    // 10000 of the 30000 was carried: 20000 stays in the first row and 0 + 10000 lands in the
    // second.
    QCOMPARE(cells(*d, pcCartAmt), (QStringList{"20000", "10000"}));
    QTest::keyClick(d.get(), Qt::Key_F10);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

QTEST_MAIN(TestHzh070)
#include "tst_hzh070.moc"
