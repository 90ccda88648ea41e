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
    {
        ScriptScope script;
        search(*f, "101");
    }
    TfrmHAI030::Rows rows = f->GridRows();
    QVERIFY(rows.size() > 1);
    rows[1][G::colPayYn] = QStringLiteral("Y");
    f->SetGridRows(rows);
    QVERIFY(f->bbtIpgum->isEnabled());

    // the paid row double-clicked: the purple panel
    f->rgrGrid->setCurrentRow(1);
    const QRect cell = f->rgrGrid->visualRect(f->rgrGrid->model()->index(1, G::colComeName));
    QTest::mouseClick(f->rgrGrid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(f->rgrGrid->viewport(), Qt::LeftButton, {}, cell.center());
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

QTEST_MAIN(TestHai030Keys)
#include "tst_hai030_keys.moc"
