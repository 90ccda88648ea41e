// The settlement screen's hot keys after its cancel panel: the panel's
// button that the clerk clicked goes away with the panel, the focus moves on
// within the screen, and F7 works at once (no click into the grid).
#include "HAI030.h"
#include "support/StandIns.h"
#include "support/hai030_fixture.h"
#include <QFrame>
#include <QPushButton>

using namespace hai030;
using G = TfrmHAI030;

namespace {

// 101's team found, its second row shown as paid.
bool showPaidSecondRow(TfrmHAI030& f)
{
    {
        ScriptScope script;
        search(f, "101");
    }
    TfrmHAI030::Rows rows = f.GridRows();
    if (rows.size() < 2)
        return false;
    rows[1][G::colPayYn] = QStringLiteral("Y");
    f.SetGridRows(rows);
    return true;
}

// The paid row double-clicked: the purple panel.
void openCancelPanel(TfrmHAI030& f)
{
    f.rgrGrid->setCurrentRow(1);
    const QRect cell = f.rgrGrid->visualRect(f.rgrGrid->model()->index(1, G::colComeName));
    QTest::mouseClick(f.rgrGrid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(f.rgrGrid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
}

} // namespace

class TestHai030Keys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        standins::registerAll();
    }
    void hotKeysAfterTheCancelPanel_data();
    void hotKeysAfterTheCancelPanel();
    void cancelPanelAnswersTheKeyboard();
};

void TestHai030Keys::hotKeysAfterTheCancelPanel_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("종료") << "close";
    QTest::newRow("NO") << "no";
}

void TestHai030Keys::hotKeysAfterTheCancelPanel()
{
    QFETCH(QString, button);
    Clerk clerk;
    std::unique_ptr<TfrmHAI030> f(openScreen());
    DeskTab tab(f.get());
    QVERIFY(showPaidSecondRow(*f));
    QVERIFY(f->bbtIpgum->isEnabled());
    openCancelPanel(*f);
    QVERIFY(f->panCancel->isVisible());
    QPushButton* b = button == QLatin1String("close") ? f->bbt_Close2 : f->bbtNoCancel;
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(!f->panCancel->isVisible());
    QApplication::processEvents();
    QVERIFY2(focusIn(f.get()), focusName());

    // F7 runs the payment's handler: on the paid row it says so
    ScriptScope script;
    script->expectInfo(G::kPaidRowMsg);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The paid row's panel from the keyboard alone: the focus starts on its first
// button, Tab and the arrows go round its buttons, Esc closes it and the grid
// has the focus again; Enter presses the focused button.
void TestHai030Keys::cancelPanelAnswersTheKeyboard()
{
    Clerk clerk;
    std::unique_ptr<TfrmHAI030> f(openScreen());
    DeskTab tab(f.get());
    QVERIFY(showPaidSecondRow(*f));
    openCancelPanel(*f);
    QVERIFY(f->panCancel->isVisible());
    QCOMPARE(QApplication::focusWidget(), f->bbtYesCancel);

    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        QPushButton* then;
    } steps[] = {
        {Qt::Key_Tab, {}, f->bbtNoCancel},         {Qt::Key_Right, {}, f->bbt_Close2},
        {Qt::Key_Tab, {}, f->bbtYesCancel},        {Qt::Key_Backtab, Qt::ShiftModifier, f->bbt_Close2},
        {Qt::Key_Left, {}, f->bbtNoCancel},        {Qt::Key_Up, {}, f->bbtYesCancel},
    };
    for (const auto& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(s.key), s.mods);
        QCOMPARE(QApplication::focusWidget(), s.then);
    }

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f->panCancel->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->rgrGrid));
    QCOMPARE(f->GridRows()[1][G::colPayYn], QStringLiteral("Y"));

    // NO on a paid row closes the panel and changes nothing
    openCancelPanel(*f);
    QVERIFY(f->panCancel->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->bbtNoCancel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!f->panCancel->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->rgrGrid));
}

QTEST_MAIN(TestHai030Keys)
#include "tst_hai030_keys.moc"
