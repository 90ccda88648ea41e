/*
 * Checks moveRecord and connectNavigation on grids backed by an in-memory model or by a dataset.
 * makeGrid fills both kinds with the same rows, so one table of cases can demand the same result
 * from each. Further tests cover moves that must be refused: a closed dataset, a null grid and a
 * row whose edit cannot be posted. The last test clicks real buttons and counts the callback
 * passed along with them.
 */
#include "Errors.h"
#include "GridNavigation.h"
#include "rg/DatasetModel.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include <QTest>
#include <QToolButton>

namespace {
// A grid of n rows, on an in-memory model or a dataset, with row `current` current.
std::unique_ptr<RgGrid> makeGrid(bool dataset, int n, int current)
{
    auto grid = std::make_unique<RgGrid>();
    QVector<QStringList> rows;
    for (int i = 0; i < n; ++i)
        rows.append({QString::number(i), QStringLiteral("이름%1").arg(i)});
    if (dataset) {
        auto* ds = new DatasetModel(grid.get());
        ds->setResult({"CODE", "NAME"}, rows);
        grid->setModel(ds);
    } else {
        grid->setColumns({{"CODE", "코드"}, {"NAME", "이름"}});
        for (const QStringList& r : rows)
            grid->memModel()->appendRow(r, MemGridModel::RowLoaded);
    }
    // A negative `current` leaves the grid as built. The "no rows" cases pass -1 and expect
    // currentRow() to be -1 as well.
    if (current >= 0)
        grid->setCurrentRow(current);
    return grid;
}
} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void moveRecordOnBothKinds_data();
    void moveRecordOnBothKinds();
    void closedDatasetStays();
    void refusedPostStays();
    void buttonsFollowTheButtonRules();
};

void TestNavigation::moveRecordOnBothKinds_data()
{
    QTest::addColumn<bool>("dataset");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("moved");
    // Both kinds run the same cases; the prefix keeps their row names apart in the test output.
    for (const bool ds : {false, true}) {
        const QByteArray kind = ds ? "dataset: " : "memory: ";
        // The step travels as an int because its column is declared int; the test casts it back to
        // NavStep.
        QTest::newRow(kind + "first") << ds << 5 << 3 << int(NavStep::First) << 0 << true;
        QTest::newRow(kind + "prior") << ds << 5 << 3 << int(NavStep::Prior) << 2 << true;
        QTest::newRow(kind + "next") << ds << 5 << 3 << int(NavStep::Next) << 4 << true;
        QTest::newRow(kind + "last") << ds << 5 << 1 << int(NavStep::Last) << 4 << true;
        // Five rows have the indexes 0 to 4, so Prior from 0 and Next from 4 have nowhere to go.
        // The row stays and moveRecord returns false, as it does for First when row 0 is already
        // current.
        QTest::newRow(kind + "prior on the first stays") << ds << 5 << 0 << int(NavStep::Prior) << 0 << false;
        QTest::newRow(kind + "next on the last stays") << ds << 5 << 4 << int(NavStep::Next) << 4 << false;
        QTest::newRow(kind + "first on the first") << ds << 5 << 0 << int(NavStep::First) << 0 << false;
        QTest::newRow(kind + "no rows") << ds << 0 << -1 << int(NavStep::Last) << -1 << false;
    }
}

void TestNavigation::moveRecordOnBothKinds()
{
    QFETCH(bool, dataset);
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(int, step);
    QFETCH(int, expected);
    QFETCH(bool, moved);
    auto grid = makeGrid(dataset, rows, current);
    QCOMPARE(moveRecord(grid.get(), NavStep(step)), moved);
    QCOMPARE(grid->currentRow(), expected);
    if (dataset) {
        QCOMPARE(grid->datasetModel()->currentRow(), expected);   // the dataset moved, the grid follows
        if (rows > 0 && step == int(NavStep::Last))
            QVERIFY(grid->datasetModel()->eof());
    }
}

void TestNavigation::closedDatasetStays()
{
    auto grid = makeGrid(true, 3, 1);
    grid->datasetModel()->close();
    QVERIFY(!moveRecord(grid.get(), NavStep::Last));
    QVERIFY(!moveRecord(nullptr, NavStep::First));
}

void TestNavigation::refusedPostStays()
{
    RgGrid grid;
    grid.setColumns({{"CODE", "코드", 60, Qt::AlignLeft, Required}, {"NAME", "이름"}});
    grid.setEditing(true);
    grid.memModel()->appendRow({"A", "하나"}, MemGridModel::RowLoaded);
    grid.memModel()->appendRow({"B", "둘"}, MemGridModel::RowLoaded);
    QVERIFY(grid.setCurrentRow(1));
    QStringList refused;
    connect(&grid, &RgGrid::inputRefused, this, [&](const QString& text) { refused << text; });
    // an edit that empties the key: the row cannot be posted, so it stays current
    QVERIFY(grid.model()->setData(grid.model()->index(1, 0), QString()));
    // First would leave row 1, which needs its edit posted. The empty key refuses that, and the
    // message names the column by its title, not by "CODE".
    QVERIFY(!moveRecord(&grid, NavStep::First));
    QCOMPARE(grid.currentRow(), 1);
    QCOMPARE(refused, QStringList{QStringLiteral("코드을(를) 먼저 입력하십시오.")});
}

void TestNavigation::buttonsFollowTheButtonRules()
{
    auto grid = makeGrid(false, 4, 1);
    QWidget bar;   // a button without a parent counts as hidden until shown
    QToolButton first(&bar), prior(&bar), next(&bar), last(&bar);
    int before = 0;
    // The buttons are passed in the order first, prior, next, last. The four clicks below must run
    // the callback four times.
    connectNavigation({&first, &prior, &next, &last}, grid.get(), [&] { ++before; });
    next.click();
    QCOMPARE(grid->currentRow(), 2);
    last.click();
    QCOMPARE(grid->currentRow(), 3);
    prior.click();
    QCOMPARE(grid->currentRow(), 2);
    first.click();
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(before, 4);
    // Row 0 has a row after it, so a working click would move to 1. Staying on 0 shows that the
    // button was ignored, not that the grid had run out of rows.
    next.hide();
    next.click();   // a hidden button does nothing
    QCOMPARE(grid->currentRow(), 0);
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
