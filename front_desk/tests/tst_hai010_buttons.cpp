// Check-in from the keyboard alone: Tab reaches the side tools' buttons
// (the rentals, the locker tags, the package coupons, the remark's save, the
// fee change) and Space or Enter presses the focused one.
#include "FocusKeeper.h"
#include "support/Hai010Fixture.h"
#include "support/TabWalk.h"
#include "support/TestUi.h"
#include <QToolButton>

using namespace hai010;

class TestHai010Buttons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerStandIns();
    }
    void tabReachesAndKeyPresses_data();
    void tabReachesAndKeyPresses();
    void buttonsInReadingOrder();
};

namespace {

QAbstractButton* button(TfrmHAI010& f, const QString& name)
{
    return f.findChild<QAbstractButton*>(name);
}

// The booked tee time chosen, the focus on the screen's first control.
std::unique_ptr<TfrmHAI010> onBookedSlot()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    if (QWidget* first = firstFocusControl(f.get()))
        first->setFocus(Qt::TabFocusReason);
    return f;
}

} // namespace

void TestHai010Buttons::tabReachesAndKeyPresses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    for (const char* name : {"bbtRent", "sbtviewprint", "sbtviewprint_All", "btnPkgCoupon", "sbtRemarkSave",
                             "sbtChargeChange"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 Space").arg(name))) << name << int(Qt::Key_Space);
        QTest::newRow(qPrintable(QStringLiteral("%1 Enter").arg(name))) << name << int(Qt::Key_Return);
    }
}

void TestHai010Buttons::tabReachesAndKeyPresses()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    Clerk clerk;
    std::unique_ptr<TfrmHAI010> f(onBookedSlot());
    QAbstractButton* b = button(*f, name);
    QVERIFY(b);
    if (name == QLatin1String("sbtRemarkSave"))
        f->pclInfo->setCurrentWidget(f->pclInfo->findChild<QWidget*>(QStringLiteral("tabRsv")));   // the booking's page
    QVERIFY(b->isVisible() && b->isEnabled());
    ScriptScope script;
    tabwalk::allowBoxes(*script);
    QVERIFY2(tabwalk::tabTo(f.get(), b), focusName());
    QCOMPARE(tabwalk::clicksBy(b, Qt::Key(key)), 1);
}

// The buttons among the visitor's fields and on the lower bar: Tab meets
// them where they stand, from the top left to the bottom right.
void TestHai010Buttons::buttonsInReadingOrder()
{
    Clerk clerk;
    std::unique_ptr<TfrmHAI010> f(onBookedSlot());
    ScriptScope script;
    tabwalk::allowBoxes(*script);
    const QList<QWidget*> met = tabwalk::round(f.get());
    QCOMPARE(tabwalk::againstReadingOrder(met, {f->edtChargeCode, f->sbtChargeChange, f->edtRateCode}), QString());
    QCOMPARE(tabwalk::againstReadingOrder(met, {f->edtGuestType, f->sbtviewprint, f->sbtviewprint_All}), QString());
    QCOMPARE(tabwalk::againstReadingOrder(met, {f->bbtRent, f->btnPkgCoupon}), QString());
}

QTEST_MAIN(TestHai010Buttons)
#include "tst_hai010_buttons.moc"
