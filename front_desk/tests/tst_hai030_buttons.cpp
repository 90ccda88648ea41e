// The fee settlement from the keyboard alone: Tab reaches the buttons that
// no hot key presses (the cancel, the reprints, the cash receipt, the prints,
// the outlet lines, the remark's save, the order by locker) and Space or
// Enter presses the focused one.
#include "FocusKeeper.h"
#include "support/StandIns.h"
#include "support/TabWalk.h"
#include "support/hai030_fixture.h"
#include <QPushButton>
#include <QToolButton>

using namespace hai030;

class TestHai030Buttons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        standins::registerAll();
    }
    void tabReachesAndKeyPresses_data();
    void tabReachesAndKeyPresses();
    void buttonsInReadingOrder();
};

namespace {

// 101's team loaded, the focus on the screen's first control.
std::unique_ptr<TfrmHAI030> loadedTeam()
{
    std::unique_ptr<TfrmHAI030> f(loadedUnit(QStringLiteral("101"), QStringLiteral("101")));
    if (QWidget* first = firstFocusControl(f.get()))
        first->setFocus(Qt::TabFocusReason);
    return f;
}

} // namespace

void TestHai030Buttons::tabReachesAndKeyPresses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    for (const char* name : {"bbtPayCancel", "bbtBillPrint", "bbtCash", "sbtBillPrint", "sbtviewprint",
                             "bbtHubulDetailA", "bbt_RemarkSave"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 Space").arg(name))) << name << int(Qt::Key_Space);
        QTest::newRow(qPrintable(QStringLiteral("%1 Enter").arg(name))) << name << int(Qt::Key_Return);
    }
    QTest::newRow("chkArray Space") << "chkArray" << int(Qt::Key_Space);
}

void TestHai030Buttons::tabReachesAndKeyPresses()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    Clerk clerk;
    // the order by locker belongs to the search, the others to a loaded team
    std::unique_ptr<TfrmHAI030> f(name == QLatin1String("chkArray") ? openScreen() : loadedTeam().release());
    DeskTab tab(f.get());
    auto* b = f->findChild<QAbstractButton*>(name);
    QVERIFY(b);
    if (QWidget* first = firstFocusControl(f.get()))
        first->setFocus(Qt::TabFocusReason);
    QVERIFY(b->isVisible() && b->isEnabled());
    ScriptScope script;
    tabwalk::allowBoxes(*script);
    QVERIFY2(tabwalk::tabTo(f.get(), b), focusName());
    QCOMPARE(tabwalk::clicksBy(b, Qt::Key(key)), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != f->window() && (w->inherits("TfrmZZI000") || w->inherits("TReportWindow")))
            w->close();   // a print's or report's window the button opened (deleted on close)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The lower button bar: Tab meets its buttons from left to right.
void TestHai030Buttons::buttonsInReadingOrder()
{
    Clerk clerk;
    std::unique_ptr<TfrmHAI030> f(loadedTeam());
    DeskTab tab(f.get());
    if (QWidget* first = firstFocusControl(f.get()))
        first->setFocus(Qt::TabFocusReason);
    ScriptScope script;
    tabwalk::allowBoxes(*script);
    const QList<QWidget*> met = tabwalk::round(f.get());
    QCOMPARE(tabwalk::againstReadingOrder(met, {f->bbtPayCancel, f->bbtCash}), QString());
    QCOMPARE(tabwalk::againstReadingOrder(met, {f->sbtBillPrint, f->sbtviewprint}), QString());
    QCOMPARE(tabwalk::againstReadingOrder(met, {f->bbtHubulDetailA, f->bbtBillPrint}), QString());
}

QTEST_MAIN(TestHai030Buttons)
#include "tst_hai030_buttons.moc"
