/*
 * Drives a small search form derived from TfrmHZH000, and the window TfrmHZH999 that shows a copy
 * of a grid model. The form counts searches and button clicks, so a test can tell which action a
 * key press set off. Key presses go to a shown, active window, because focus moves only there. The
 * copy test fills a model in memory, loads it into the window and compares columns, rows and the
 * parameter text.
 */
#include "FormSupport.h"
#include "HZH000.h"
#include "HZH999.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/TColor.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// A grid search dialog with two search fields and a button between them.
class TfrmTSH000 : public TfrmHZH000 {
    Q_OBJECT
public:
    // Qt's default tab order is the order of creation, so bbtHelp stands between the two fields in
    // the focus chain as well as in the layout.
    TfrmTSH000()
    {
        auto* search = new QFrame(this);
        search->setObjectName(QStringLiteral("panSearch"));
        auto* l = new QHBoxLayout(search);
        edtName = new QLineEdit(search);
        edtName->setObjectName(QStringLiteral("edtName"));
        bbtHelp = new QPushButton(QStringLiteral("도움말"), search);
        bbtHelp->setObjectName(QStringLiteral("bbtHelp"));
        edtCode = new QLineEdit(search);
        edtCode->setObjectName(QStringLiteral("edtCode"));
        l->addWidget(edtName);
        l->addWidget(bbtHelp);
        l->addWidget(edtCode);
        connect(bbtHelp, &QPushButton::clicked, this, [this] { ++helps; });
        rgrGrid->setColumns({{"DETAIL", "코드", 60, Qt::AlignCenter}, {"DETAIL_NAME", "코드명", 120}});
    }
    // Counts after the base class has done its own search, so the counter shows that the call came
    // through this virtual method.
    void bbtSearchClick() override
    {
        TfrmHZH000::bbtSearchClick();
        ++searches;
    }
    QLineEdit* edtName;
    QPushButton* bbtHelp;
    QLineEdit* edtCode;
    int searches = 0;
    int helps = 0;
};

class TestHzh000 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void gridColours();
    void enterMovesOnAndSearches();
    void changeLogWindowCopiesTheGrid();
};

void TestHzh000::gridColours()
{
    // The dialogs state their colours in RGB, the input base as TColor: they agree.
    QCOMPARE(TfrmHZH000::kSelectedRowColor, fromTColor(0xFF8888));
    // A TColor keeps blue in its highest byte: 0xFF6666 is red 66, green 66, blue FF.
    QCOMPARE(TfrmHZH000::kTitleColor, fromTColor(0xFF6666));
    QCOMPARE(TfrmHZH000::kColumnColor, fromTColor(0xFFCCCC));
    TestRuntime rt;
    std::unique_ptr<TfrmTSH000> d(createForm<TfrmTSH000>());
    QCOMPARE(d->rgrGrid->currentRowBackground(), TfrmHZH000::kSelectedRowColor);
    QCOMPARE(d->rgrGrid->currentRowForeground(), QColor(Qt::white));
    for (const ColumnSpec& c : d->rgrGrid->columns())
        QCOMPARE(c.background, TfrmHZH000::kColumnColor);
}

void TestHzh000::enterMovesOnAndSearches()
{
    TestRuntime rt;
    std::unique_ptr<TfrmTSH000> d(createForm<TfrmTSH000>());
    // QApplication::focusWidget() is null unless a window of the program is active, so the form is
    // activated before focus is set.
    showActive(d.get());
    d->edtName->setFocus();
    QTest::keyClick(d->edtName, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d->edtCode);   // the button between is passed over
    QCOMPARE(d->helps, 0);
    QCOMPARE(d->searches, 0);
    QTest::keyClick(d->edtCode, Qt::Key_Return);
    QCOMPARE(d->searches, 1);                            // the search button is pressed
    QCOMPARE(QApplication::focusWidget(), d->bbtSearch);
    QVERIFY(d->isVisible());                             // and OK is not
    // Result 0 is also what a cancelled dialog has, so only together with the visibility check
    // above does it show that the form is still open.
    QCOMPARE(d->result(), 0);
}

void TestHzh000::changeLogWindowCopiesTheGrid()
{
    TestRuntime rt;
    MemGridModel log;
    log.setColumns({{"DETAIL", "DETAIL", 60}, {"DETAIL_NAME", "DETAIL_NAME", 200}, {"EDITSTATUS", "EDITSTATUS", 10}});
    log.appendRow({"01", "가", "1"});
    log.appendRow({"02", "", "3"});
    std::unique_ptr<TfrmHZH999> w(createForm<TfrmHZH999>());
    QCOMPARE(w->objectName(), QStringLiteral("frmHZH999"));
    QCOMPARE(w->windowTitle(), QStringLiteral("GridBack DisPlay"));
    w->LoadFrom(log);
    w->LoadFrom(log);   // a second fill replaces the first
    const QList<ColumnSpec> cols = w->rgrGrid->columns();
    QCOMPARE(cols.size(), 3);
    QCOMPARE(cols[1].title, QStringLiteral("DETAIL_NAME"));
    // The widths of the source, 60, 200 and 10, are not taken over; each column gets 130.
    for (const ColumnSpec& c : cols)
        QCOMPARE(c.width, 130);
    MemGridModel* m = w->rgrGrid->memModel();
    // Two rows after two loads: had the second load appended, there would be four.
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(m->rowCells(0), (QStringList{"01", "가", "1"}));
    QCOMPARE(m->rowCells(1), (QStringList{"02", "", "3"}));
    // One line per column in column order, its name with "A" put in front.
    QCOMPARE(w->memParam->toPlainText(), QStringLiteral("ADETAIL\nADETAIL_NAME\nAEDITSTATUS"));
}

QTEST_MAIN(TestHzh000)
#include "tst_hzh000.moc"
