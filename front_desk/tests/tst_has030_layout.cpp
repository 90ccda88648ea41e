// The settlement inquiry shares the settlement screen's print buttons: they
// stand where the settlement screen has them, at the right of their row.
#include "HAS030.h"
#include "support/StandIns.h"
#include "support/hai030_fixture.h"
#include <QToolButton>

using namespace hai030;

// Opens the settlement screen and its inquiry on the same desk data and measures the same two
// buttons on each; only the right edge and the width are compared, so a vertical shift passes.
class TestHas030Layout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        standins::registerAll();
    }
    void printButtonsStandWhereTheSettlementHasThem();
};

void TestHas030Layout::printButtonsStandWhereTheSettlementHasThem()
{
    Clerk clerk;
    std::unique_ptr<TfrmHAI030> settlement(openScreen());
    std::unique_ptr<TfrmHAS030> inquiry(showOnDay<TfrmHAS030>("settlement inquiry", kDay));
    // Equal sizes come first, and the pending resize events are worked off before any geometry is
    // read.
    for (auto* f : {static_cast<TfrmHAI030*>(settlement.get()), static_cast<TfrmHAI030*>(inquiry.get())}) {
        f->resize(kScreenSize);
        QApplication::processEvents();
    }
    // The unary plus turns each lambda into a plain function pointer; two bare lambdas have
    // different types and could not share one list.
    for (auto pick : {+[](TfrmHAI030& f) { return f.sbtBillPrint; }, +[](TfrmHAI030& f) { return f.sbtviewprint; }}) {
        // geometry() is relative to the button's parent, so the parent's origin is mapped into the
        // screen before the two are compared.
        const QRect there = pick(*settlement)->geometry().translated(pick(*settlement)->parentWidget()->mapTo(settlement.get(), QPoint()));
        const QRect here = pick(*inquiry)->geometry().translated(pick(*inquiry)->parentWidget()->mapTo(inquiry.get(), QPoint()));
        QCOMPARE(here.right(), there.right());
        QCOMPARE(here.width(), there.width());
    }
}

QTEST_MAIN(TestHas030Layout)
#include "tst_has030_layout.moc"
