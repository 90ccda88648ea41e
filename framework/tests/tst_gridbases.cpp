/*
 * Runs a small screen and a small dialog, each a grid over a dataset, against rows put into a test
 * database. In the tests a search click sets the SQL and its HEAD parameter and opens the dataset,
 * which the grid shows as its model. The tests then drive the column menu, record buttons, Excel
 * key, Enter and double click, and read the result back from dataset, grid or dialog. Rows have to
 * be inserted before the search click, since the query runs there.
 */
#include "Errors.h"
#include "FormSupport.h"
#include "ZZH020.h"
#include "ZZS020.h"
#include "rg/RgGrid.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
const char* kCodesSql = "SELECT DETAIL, DETAIL_NAME, SORT_SEQ FROM ZX010MS WHERE HEAD = :HEAD ORDER BY SORT_SEQ";

// Record k holds DETAIL as two digits and SORT_SEQ k, so the tests can tell a position from its
// code: with n = 5, record 4 is "04". Below ten rows the order is the same whether SORT_SEQ
// compares as text or as a number.
void fillCodes(TestDb& db, int n)
{
    for (int i = 1; i <= n; ++i)
        db.insert(QStringLiteral("ZX010MS"), {{"HEAD", "H0001"}, {"DETAIL", QString::asprintf("%02d", i)},
                                              {"DETAIL_NAME", QStringLiteral("코드%1").arg(i)},
                                              {"SORT_SEQ", QString::number(i)}});
}

} // namespace

class TfrmTSS020 : public TfrmZZS020 {
    Q_OBJECT
public:
    TfrmTSS020()
    {
        setWindowTitle(QStringLiteral("코드 조회"));
        // Column order matters to the tests: index 1 is the one they hide through the menu, and
        // index 2 starts hidden.
        rgrGrid->setColumns({{"DETAIL", "코드", 60, Qt::AlignCenter},
                             {"DETAIL_NAME", "코드명", 120},
                             {"SORT_SEQ", "순서", 50, Qt::AlignRight, Hidden}});
    }
    void bbtSearchClick() override
    {
        qryQuery.setSql(QString::fromLatin1(kCodesSql));
        qryQuery.setParam(QStringLiteral("HEAD"), QStringLiteral("H0001"));
        openDataset();
        TfrmZZS020::bbtSearchClick();
    }
};

class TfrmTSH020 : public TfrmZZH020 {
    Q_OBJECT
public:
    // Here the inherited handler runs before the dataset is opened; in TfrmTSS020 it runs after.
    void bbtSearchClick() override
    {
        TfrmZZH020::bbtSearchClick();
        qryQuery.setSql(QString::fromLatin1(kCodesSql));
        qryQuery.setParam(QStringLiteral("HEAD"), head);
        openDataset();
    }
    // Read at each search, so a test can change it between clicks. fillCodes inserts only under
    // H0001; another value finds no rows.
    QString head = QStringLiteral("H0001");
};

class TestGridBases : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void columnChooserListsEveryColumn();
    void recordButtons();
    void excelKeyExportsTheGrid();
    void dialogEnterAndDoubleClickPressOk();
    void datasetsGoWithTheirGrids();
};

void TestGridBases::columnChooserListsEveryColumn()
{
    TestDb db;
    TestRuntime rt;
    fillCodes(db, 3);
    std::unique_ptr<TfrmTSS020> s(createForm<TfrmTSS020>());
    s->bbtSearch->click();
    QCOMPARE(s->cdsQuery.recordCount(), 3);
    const QList<QAction*> items = s->popGrid->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[1]->text(), QStringLiteral("코드명"));
    QVERIFY(items[0]->isChecked() && items[1]->isChecked());
    QVERIFY(!items[2]->isChecked());   // hidden column listed without a mark
    items[1]->trigger();               // removing the mark hides the column
    QVERIFY(s->rgrGrid->isColumnHidden(1));
    s->setShowsGroupedRows(true);
    ScriptScope script;
    // The grouped case must leave three traces: guard returns false, the menu stays closed and the
    // script has recorded nothing.
    QVERIFY(!guard([&] { s->popGridPopup(QPoint(1, 1)); }));   // silent: no chooser while rows are grouped
    QVERIFY(!s->popGrid->isVisible());
    QVERIFY(script->transcript().isEmpty());
}

void TestGridBases::recordButtons()
{
    TestDb db;
    TestRuntime rt;
    fillCodes(db, 5);
    std::unique_ptr<TfrmTSS020> s(createForm<TfrmTSS020>());
    s->sbtLast->click();   // nothing open: nothing happens
    QCOMPARE(s->cdsQuery.recNo(), 0);
    s->bbtSearch->click();
    s->sbtLast->click();
    QCOMPARE(s->cdsQuery.recNo(), 5);
    // recNo counts from 1 and grid rows from 0, so record 5 is row 4; zero above means no current
    // record.
    QCOMPARE(s->rgrGrid->currentRow(), 4);
    s->sbtPrior->click();
    QCOMPARE(s->cdsQuery.field(QStringLiteral("DETAIL")), QStringLiteral("04"));
    // First goes to record 1 and next to record 2, whatever the steps before left current.
    s->sbtFirst->click();
    s->sbtNext->click();
    QCOMPARE(s->cdsQuery.recNo(), 2);
}

void TestGridBases::excelKeyExportsTheGrid()
{
    TestDb db;
    TestRuntime rt;
    fillCodes(db, 2);
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/codes.xls");
    std::unique_ptr<TfrmTSS020> s(createForm<TfrmTSS020>());
    s->bbtSearch->click();
    ScriptScope script;
    // Both answers are queued before the key press that asks for them; the question carries the
    // bare file name, without its directory.
    script->expectSaveFileName(file).expectYesNo(QStringLiteral("저장한 파일(codes.xls)을 Excel로 불러올까요?"), false);
    showActive(s.get());
    QTest::keyClick(s.get(), Qt::Key_F11, Qt::ControlModifier);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith(QByteArray::fromHex("0908080000001000")));
    QVERIFY(bytes.endsWith(QByteArray::fromHex("0a000000")));
}

void TestGridBases::dialogEnterAndDoubleClickPressOk()
{
    TestDb db;
    TestRuntime rt;
    fillCodes(db, 2);
    {
        std::unique_ptr<TfrmTSH020> d(createForm<TfrmTSH020>());
        QCOMPARE(d->statusPanel(0), QStringLiteral("TSH020"));
        QVERIFY(!d->bbtOK->isDefault());
        d->bbtSearch->click();
        showActive(d.get());
        d->rgrGrid->setFocus();
        QTest::keyClick(d->rgrGrid, Qt::Key_Return);
        // A QDialog's result starts as Rejected, so Accepted proves that Return in the grid closed
        // it through OK.
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    {
        std::unique_ptr<TfrmTSH020> d(createForm<TfrmTSH020>());
        d->head = QStringLiteral("NONE");
        d->bbtSearch->click();
        showActive(d.get());
        d->rgrGridDblClick();   // no row: OK is not pressed
        QVERIFY(d->isVisible());
        // The same dialog is searched again, so the only difference from the refused double click
        // is that rows now exist.
        d->head = QStringLiteral("H0001");
        d->bbtSearch->click();
        d->rgrGridDblClick();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
}

void TestGridBases::datasetsGoWithTheirGrids()
{
    TestDb db;
    TestRuntime rt;
    fillCodes(db, 3);
    std::unique_ptr<TfrmTSS020> s(createForm<TfrmTSS020>());
    std::unique_ptr<TfrmTSH020> d(createForm<TfrmTSH020>());
    s->bbtSearch->click();
    d->bbtSearch->click();
    // each dataset is its grid's child: it can never go before the grid showing it
    QCOMPARE(s->rgrGrid->model(), &s->cdsQuery);
    QCOMPARE(s->cdsQuery.parent(), s->rgrGrid);
    QCOMPARE(d->rgrGrid->model(), &d->cdsQuery);
    QCOMPARE(d->cdsQuery.parent(), d->rgrGrid);
    // Taken while both forms live, because s and d are null after the resets; a QPointer clears
    // itself when its object is destroyed.
    QPointer<DatasetModel> screenData(&s->cdsQuery);
    QPointer<DatasetModel> dialogData(&d->cdsQuery);
    QPointer<RgGrid> screenGrid(s->rgrGrid);
    QPointer<RgGrid> dialogGrid(d->rgrGrid);
    s.reset();
    d.reset();
    QVERIFY(screenData.isNull() && dialogData.isNull() && screenGrid.isNull() && dialogGrid.isNull());
}

QTEST_MAIN(TestGridBases)
#include "tst_gridbases.moc"
