/*
 * Tests the colour and number helpers and the two table models, MemGridModel and DatasetModel, by
 * direct calls without a view. The helpers are checked against tables of input and expected
 * output. The model tests change data through the programmatic and the editing path and compare
 * cells, row states and signals. Several run under Qt's model tester, which watches the model's
 * signals and fails the test when they do not fit its contents. The dataset tests end with results
 * read page by page from a source that changes or fails in between.
 */
#include "rg/ColumnSpec.h"
#include "rg/DatasetModel.h"
#include "rg/MemGridModel.h"
#include "rg/TColor.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>
#include <QTest>

namespace {

// The tests below address these columns by number, 0 for LOCKER_NO up to 5 for RowID, so a new
// column belongs at the end or those numbers shift.
QList<ColumnSpec> lockerColumns()
{
    static const ColumnSpec kGrid[] = {
        {"LOCKER_NO", "락카번호", 60, Qt::AlignCenter, ReadOnly},
        {"NAME", "성명", 90, Qt::AlignLeft, Required},
        ColumnSpec{"AMOUNT", "금액", 80, Qt::AlignRight}.withFormat("#,##0").withFooter(FooterKind::Sum),
        ColumnSpec{"SEX", "성별", 50, Qt::AlignCenter}.withPickList({"남", "여"}, {"M", "F"}),
        ColumnSpec{"PLAY_DATE", "일자", 80, Qt::AlignCenter}.withMask("9999-99-99;0; "),
        ColumnSpec::hiddenColumn("RowID"),
    };
    return QList<ColumnSpec>(std::begin(kGrid), std::end(kGrid));
}

} // namespace

// Qt Test runs these slots in order; a _data slot supplies the rows for the test named like it,
// which then runs once per row.
class TestRgModels : public QObject
{
    Q_OBJECT

private slots:
    void tColor_data();
    void tColor();
    void formatNumber_data();
    void formatNumber();
    void parseInt64();

    void memTesterThroughEdits();
    void memFieldsCaseInsensitive();
    void memDisplayRoles();
    void memMissingPickCodeStays();
    void memDirtyAndRevert();
    void memAppendColumnToFilledModel();
    void memUpdateBatchesSignals();
    void memSortCarriesRowData();
    void memSortNumericAndEmpty_data();
    void memSortNumericAndEmpty();
    void memColours();

    void datasetTester();
    void datasetNavigation();
    void datasetFieldsAndNull();
    void datasetColumnsFromSpecs();
    void datasetPages_data();
    void datasetPages();
    void datasetPageFails();
};

// The value holds blue in the high byte and red in the low one, the reverse of the usual RGB
// notation. $FF0000 is therefore blue.
void TestRgModels::tColor_data()
{
    QTest::addColumn<quint32>("tcolor");
    QTest::addColumn<QColor>("rgb");
    QTest::newRow("$FF8888") << quint32(0xFF8888) << QColor(136, 136, 255);
    QTest::newRow("$FF6666") << quint32(0xFF6666) << QColor(102, 102, 255);
    QTest::newRow("$FFCCCC") << quint32(0xFFCCCC) << QColor(204, 204, 255);
    QTest::newRow("$FF0000 blue") << quint32(0xFF0000) << QColor(0, 0, 255);
    QTest::newRow("$CCFFFF") << quint32(0xCCFFFF) << QColor(255, 255, 204);
    // A6 = 166 is blue, CA = 202 green and F0 = 240 red, so the QColor is (240, 202, 166). The
    // three bytes differ, so a swapped pair would show.
    QTest::newRow("$00A6CAF0") << quint32(0x00A6CAF0) << QColor(240, 202, 166);
    QTest::newRow("$ECECEC") << quint32(0xECECEC) << QColor(236, 236, 236);
    QTest::newRow("clInfoBk") << clInfoBk << QColor(255, 255, 225);
    QTest::newRow("clWindow") << clWindow << QColor(255, 255, 255);
    QTest::newRow("clRed") << clRed << QColor(255, 0, 0);
}

void TestRgModels::tColor()
{
    QFETCH(quint32, tcolor);
    QFETCH(QColor, rgb);
    QCOMPARE(fromTColor(tcolor), rgb);
}

// Each row gives the stored text, the format and the text to show. Text that is empty or no
// number, and a number with an empty format, come back unchanged.
void TestRgModels::formatNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("thousands") << "1234567" << "#,##0" << "1,234,567";
    QTest::newRow("0, form") << "1234567" << "0," << "1,234,567";
    QTest::newRow("beyond 2^31") << "98765432101" << "#,##0" << "98,765,432,101";
    QTest::newRow("negative") << "-1234" << "#,##0" << "-1,234";
    // Commas in the input are read as grouping, so formatting a text that is already formatted
    // does not alter it.
    QTest::newRow("already grouped") << "12,345" << "#,##0" << "12,345";
    QTest::newRow("rounded to format") << "1234.56" << "#,##0" << "1,235";
    // A 0 after the point always prints a digit, so 1234.5 gains a zero; a # prints one only when
    // needed, so 1234.50 loses it.
    QTest::newRow("fixed decimals") << "1234.5" << "#,##0.00" << "1,234.50";
    QTest::newRow("optional decimals") << "1234.50" << "#,##0.##" << "1,234.5";
    QTest::newRow("no grouping") << "1234567" << "0" << "1234567";
    QTest::newRow("empty stays empty") << "" << "#,##0" << "";
    QTest::newRow("text stays") << "n/a" << "#,##0" << "n/a";
    QTest::newRow("no format") << "1234" << "" << "1234";
    QTest::newRow("small") << "7" << "#,##0" << "7";
    // -0.2 rounds to 0, and the minus sign must go with it rather than show as -0.
    QTest::newRow("negative zero") << "-0.2" << "#,##0" << "0";
}

void TestRgModels::formatNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(rgFormatNumber(text, format), shown);
}

void TestRgModels::parseInt64()
{
    bool ok = false;
    // Spaces around the number and grouping commas are accepted, and the value lies beyond 32
    // bits.
    QCOMPARE(rgParseInt64(QStringLiteral(" 3,000,000,000 "), &ok), 3000000000LL);
    QVERIFY(ok);
    QCOMPARE(rgParseInt64(QStringLiteral("12.6"), &ok), 13LL);
    // A failed parse also returns 0, which is a valid number too, so the ok flag is what tells the
    // two apart.
    QCOMPARE(rgParseInt64(QStringLiteral("abc"), &ok), 0LL);
    QVERIFY(!ok);
    // The lowest qint64 has no positive counterpart, so a formatter that simply negates the value
    // before grouping would overflow here.
    QCOMPARE(rgFormatInt64(std::numeric_limits<qint64>::min()), QStringLiteral("-9,223,372,036,854,775,808"));
}

// The results of the single steps hardly matter; the tester is what checks, at the signals these
// calls send, that the model stays consistent.
void TestRgModels::memTesterThroughEdits()
{
    MemGridModel model(lockerColumns());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int i = 0; i < 5; ++i) {
        const int r = model.appendRow(MemGridModel::RowLoaded);
        model.setCell(r, QStringLiteral("NAME"), QStringLiteral("회원%1").arg(i));
        // Amounts fall from 5000 to 1000, so the ascending sort on column 2 really has to move
        // rows.
        model.setCell(r, QStringLiteral("AMOUNT"), QString::number((5 - i) * 1000));
        model.setCell(r, QStringLiteral("ROWID"), QString::number(i + 1));
    }
    model.setData(model.index(1, 1), QStringLiteral("변경"));
    // The row count goes from 5 to 6 and 8 with the inserts, then to 7 and 5 with the removals.
    // Sorting takes place while blank rows are present.
    model.insertRow(2);
    model.insertRows(0, 2);
    model.sort(2, Qt::AscendingOrder);
    model.sort(1, Qt::DescendingOrder);
    model.removeRow(3);
    model.removeRows(0, 2);
    // Changes inside a batch reach the tester as one reset instead of single signals, so that path
    // is covered as well.
    model.beginUpdate();
    model.appendRow();
    model.setCell(0, 0, QStringLiteral("x"));
    model.endUpdate();
    model.appendColumn(ColumnSpec::hiddenColumn(QStringLiteral("TEMP")));
    model.setColumns(lockerColumns());
    model.setRowColors(0, Qt::white, Qt::blue);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

// Field names match in any case. An unknown name gives index -1, reads as an empty string, and is
// ignored on writing.
void TestRgModels::memFieldsCaseInsensitive()
{
    MemGridModel model(lockerColumns());
    const int r = model.appendRow();
    model.setCell(r, QStringLiteral("rowid"), QStringLiteral("7"));
    QCOMPARE(model.cell(r, QStringLiteral("RowID")), QStringLiteral("7"));
    QCOMPARE(model.fieldIndex(QStringLiteral("Locker_No")), 0);
    QCOMPARE(model.fieldIndex(QStringLiteral("NOPE")), -1);
    QCOMPARE(model.cell(r, QStringLiteral("NOPE")), QString());
    model.setCell(r, QStringLiteral("NOPE"), QStringLiteral("lost")); // ignored, no crash
    QCOMPARE(model.findRow(QStringLiteral("ROWID"), QStringLiteral("7")), 0);
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable)); // read-only
    QVERIFY(!(model.flags(model.index(0, 5)) & Qt::ItemIsEditable)); // hidden
    QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
}

// The display role gives the text for the user, the edit role the stored text. Format, pick list
// and mask therefore change what is shown and leave the data alone.
void TestRgModels::memDisplayRoles()
{
    MemGridModel model(lockerColumns());
    const int r = model.appendRow();
    model.setRowCells(r, {"A-01", "홍길동", "3000000000", "F", "20240131", "1"});
    QCOMPARE(model.data(model.index(r, 2)).toString(), QStringLiteral("3,000,000,000"));
    QCOMPARE(model.data(model.index(r, 2), Qt::EditRole).toString(), QStringLiteral("3000000000"));
    QCOMPARE(model.data(model.index(r, 3)).toString(), QStringLiteral("여"));
    QCOMPARE(model.data(model.index(r, 3), Qt::EditRole).toString(), QStringLiteral("F"));
    // The mask adds the dashes for display; the stored date remains eight digits.
    QCOMPARE(model.data(model.index(r, 4)).toString(), QStringLiteral("2024-01-31"));
    QCOMPARE(model.data(model.index(r, 4), Qt::EditRole).toString(), QStringLiteral("20240131"));
    // The spec says just AlignRight; the model adds the vertical centring.
    QCOMPARE(model.data(model.index(r, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("성명"));
}

// A code missing from the pick list shows as empty text but stays in the cell, so loading and
// saving a row does not lose it.
void TestRgModels::memMissingPickCodeStays()
{
    MemGridModel model(lockerColumns());
    const int r = model.appendRow();
    model.setCell(r, QStringLiteral("SEX"), QStringLiteral("X"));
    QCOMPARE(model.data(model.index(r, 3)).toString(), QString());
    QCOMPARE(model.cell(r, QStringLiteral("SEX")), QStringLiteral("X"));
    QCOMPARE(model.column(3).pickIndex(QStringLiteral("X")), -1);
    QCOMPARE(model.column(3).pickCode(0), QStringLiteral("M"));
}

void TestRgModels::memDirtyAndRevert()
{
    MemGridModel model(lockerColumns());
    // Two texts for six columns: the remaining cells start out empty.
    const int r = model.appendRow(QStringList{"A-01", "홍길동"}, MemGridModel::RowLoaded);
    QVERIFY(!model.isRowDirty(r));
    model.setCell(r, 1, QStringLiteral("fill")); // programmatic: not an edit
    QVERIFY(!model.isRowDirty(r));
    model.setData(model.index(r, 1), QStringLiteral("fill")); // same text: no edit
    QVERIFY(!model.isRowDirty(r));
    model.setData(model.index(r, 1), QStringLiteral("김철수"));
    // A second edit in the same row, to show that one revertRow() takes back both.
    model.setData(model.index(r, 2), QStringLiteral("500"));
    QVERIFY(model.isRowDirty(r));
    QCOMPARE(model.rowState(r), int(MemGridModel::RowLoaded)); // state is the bases' business
    model.revertRow(r);
    QVERIFY(!model.isRowDirty(r));
    // Reverting goes back to the cells as they stood before the first edit: the name is "fill",
    // set by setCell, not the loaded 홍길동, and the amount is empty again.
    QCOMPARE(model.rowCells(r).mid(0, 3), (QStringList{"A-01", "fill", ""}));
}

// The new column goes behind the six existing ones, so its index is 6. Rows already present read
// as empty there and keep their other cells.
void TestRgModels::memAppendColumnToFilledModel()
{
    MemGridModel model(lockerColumns());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.appendRow(QStringList{"A-01"});
    model.appendRow(QStringList{"A-02"});
    QSignalSpy changed(&model, &RgTableModel::columnsChanged);
    const int temp = model.appendColumn(ColumnSpec::hiddenColumn(QStringLiteral("TEMP")));
    QCOMPARE(temp, 6);
    QCOMPARE(changed.count(), 1);
    model.setCell(1, QStringLiteral("TEMP"), QStringLiteral("Y"));
    QCOMPARE(model.cell(1, 6), QStringLiteral("Y"));
    QCOMPARE(model.cell(0, QStringLiteral("TEMP")), QString());
    QCOMPARE(model.cell(1, 0), QStringLiteral("A-02"));
}

void TestRgModels::memUpdateBatchesSignals()
{
    MemGridModel model(lockerColumns());
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.beginUpdate();
    model.beginUpdate(); // nests
    // Appending and filling a hundred rows would otherwise send at least a hundred insert signals;
    // inside the batch none goes out.
    for (int i = 0; i < 100; ++i)
        model.setCell(model.appendRow(MemGridModel::RowLoaded), 1, QString::number(i));
    model.endUpdate();
    QCOMPARE(reset.count(), 0);
    // Two beginUpdate calls need two endUpdate calls: the first leaves the batch open without a
    // reset, the second ends it with a single one.
    QVERIFY(model.isUpdating());
    model.endUpdate();
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 100);
    // Outside the batch a change is signalled at once again.
    model.setCell(5, 1, QStringLiteral("now"));
    QCOMPARE(changed.count(), 1);
}

// Sorting must move a whole row: cells, state, dirty mark and colours, along with persistent
// indexes that point into it.
void TestRgModels::memSortCarriesRowData()
{
    MemGridModel model(lockerColumns());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // name, amount, rowid, state
    const QList<std::tuple<QString, QString, QString, int>> rows = {
        {"다", "300", "1", MemGridModel::RowLoaded}, {"가", "100", "2", MemGridModel::RowNew},
        {"나", "300", "3", MemGridModel::RowLoaded}, {"라", "200", "4", MemGridModel::RowInserting},
    };
    for (const auto& [name, amount, id, state] : rows) {
        const int r = model.appendRow(state);
        model.setCell(r, QStringLiteral("NAME"), name);
        model.setCell(r, QStringLiteral("AMOUNT"), amount);
        model.setCell(r, QStringLiteral("ROWID"), id);
    }
    // setData counts as an edit and marks the row dirty, unlike the setCell calls above. Marked
    // rows let the test follow them after the sort.
    model.setData(model.index(2, 1), QStringLiteral("나나")); // row "3" dirty
    model.setRowColors(1, Qt::red, QColor());
    QPersistentModelIndex third(model.index(2, 1));

    model.sort(2, Qt::AscendingOrder);
    QStringList ids;
    for (int r = 0; r < model.rowCount(); ++r)
        ids << model.cell(r, QStringLiteral("ROWID"));
    // The amounts are 100, 200, 300, 300. Rows 1 and 3 tie at 300 and stay in the order they were
    // entered.
    QCOMPARE(ids, (QStringList{"2", "4", "1", "3"})); // 300s keep their order (stable)
    QCOMPARE(model.rowState(0), int(MemGridModel::RowNew));
    QCOMPARE(model.rowState(1), int(MemGridModel::RowInserting));
    QVERIFY(model.isRowDirty(3));
    // The red text was given to row 1, id 2, which has the lowest amount and is now row 0.
    QCOMPARE(model.data(model.index(0, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    QCOMPARE(third.row(), 3);
    QCOMPARE(third.data().toString(), QStringLiteral("나나"));

    model.sort(2, Qt::DescendingOrder);
    ids.clear();
    for (int r = 0; r < model.rowCount(); ++r)
        ids << model.cell(r, QStringLiteral("ROWID"));
    // Descending is not the ascending list turned round: that would put 3 before 1, while tied
    // rows must keep their order this way too.
    QCOMPARE(ids, (QStringList{"1", "3", "4", "2"})); // equal amounts still in their order
}

// The whole column is compared in one manner: by value when its filled cells are all numbers, as
// text once one of them is not.
void TestRgModels::memSortNumericAndEmpty_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("ascending");
    QTest::newRow("numbers by value") << QStringList{"10", "9", "1,000", "-5"} << QStringList{"-5", "9", "10", "1,000"};
    // Because of the "a", the comparison is by character, and "10" comes before "9".
    QTest::newRow("text when any is text") << QStringList{"10", "9", "a"} << QStringList{"10", "9", "a"};
    // A cell with just a space counts as empty, so it does not force text comparison; the two
    // empty cells stay in their given order.
    QTest::newRow("empty first") << QStringList{"2", "", "1", " "} << QStringList{"", " ", "1", "2"};
    QTest::newRow("hangul") << QStringList{"홍", "김", "이"} << QStringList{"김", "이", "홍"};
}

void TestRgModels::memSortNumericAndEmpty()
{
    QFETCH(QStringList, cells);
    QFETCH(QStringList, ascending);
    MemGridModel model(lockerColumns());
    // Column 1 has no number format, so how it is sorted follows from the cells and not from the
    // spec.
    for (const QString& c : cells)
        model.setCell(model.appendRow(), 1, c);
    model.sort(1);
    QStringList got;
    for (int r = 0; r < model.rowCount(); ++r)
        got << model.cell(r, 1);
    QCOMPARE(got, ascending);
}

// Three levels of background: the cell's colour wins over the row's, and the row's over the
// column's.
void TestRgModels::memColours()
{
    QList<ColumnSpec> cols = lockerColumns();
    cols[0].background = fromTColor(0xECECEC);
    MemGridModel model(cols);
    const int r = model.appendRow();
    auto bg = [&](int c) { return model.data(model.index(r, c), Qt::BackgroundRole).value<QBrush>().color(); };
    QCOMPARE(bg(0), QColor(236, 236, 236));
    // Where no colour is set, the role returns an invalid value, which leaves the choice to the
    // view.
    QVERIFY(!model.data(model.index(r, 1), Qt::BackgroundRole).isValid());
    // An invalid QColor means not set, so this gives the row a background without a text colour.
    model.setRowColors(r, QColor(), Qt::yellow);
    QCOMPARE(bg(0), QColor(Qt::yellow)); // row over column
    model.setCellColors(r, 0, QColor(), Qt::green);
    QCOMPARE(bg(0), QColor(Qt::green)); // cell over row
    QCOMPARE(bg(1), QColor(Qt::yellow));
    // Clears row and cell colours; the column's background belongs to the spec and shows again.
    model.clearColors();
    QCOMPARE(bg(0), QColor(236, 236, 236));
}

// Takes the model through its resets under the tester: a result, specs of which one has no
// matching field, no specs, closing, and a result with a field but no rows.
void TestRgModels::datasetTester()
{
    DatasetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setResult({"locker_no", "name"}, {{"A-01", "홍길동"}, {"A-02", "김철수"}, {"A-03", QString()}});
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    model.setColumns({ColumnSpec{"NAME", "성명", 90}, ColumnSpec{"MISSING", "없음", 50}});
    model.setColumns({});
    model.close();
    QCOMPARE(model.rowCount(), 0);
    model.setResult({"A"}, {});
}

void TestRgModels::datasetNavigation()
{
    DatasetModel model;
    QVERIFY(!model.isOpen());
    // A closed dataset is at both ends at once, so a loop that runs until eof ends before its
    // first pass.
    QVERIFY(model.bof() && model.eof());
    model.setResult({"N"}, {{"1"}, {"2"}, {"3"}});
    QVERIFY(model.isOpen());
    QCOMPARE(model.recNo(), 1);
    QVERIFY(model.bof());
    QVERIFY(!model.eof());

    QStringList seen;
    // next() on the last record keeps the position and sets eof. If last record and eof were the
    // same thing, this loop would miss "3".
    for (model.first(); !model.eof(); model.next())
        seen << model.field(QStringLiteral("n"));
    QCOMPARE(seen, (QStringList{"1", "2", "3"}));
    QCOMPARE(model.currentRow(), 2); // Next on the last record only sets eof

    // From the third record with eof set, prior() clears eof and goes to the second, which is
    // neither end.
    model.prior();
    QVERIFY(!model.eof() && !model.bof());
    model.first();
    // Like next() at the other end: on the first record prior() sets bof and stays there.
    model.prior();
    QVERIFY(model.bof());
    QCOMPARE(model.recNo(), 1);
    model.last();
    // last() sets eof straight away, although the record it stands on can still be read.
    QVERIFY(model.eof());
    QCOMPARE(model.field(QStringLiteral("N")), QStringLiteral("3"));

    QSignalSpy moved(&model, &DatasetModel::currentRowChanged);
    // Record numbers start at 1 and rows at 0, so record 2 is row 1. A closed dataset has record
    // number 0.
    model.setRecNo(2);
    QCOMPARE(model.currentRow(), 1);
    QCOMPARE(moved.count(), 1);
    model.close();
    QVERIFY(!model.isOpen());
    QCOMPARE(model.recNo(), 0);
    QVERIFY(model.bof() && model.eof());
    QCOMPARE(model.field(QStringLiteral("N")), QString());
}

void TestRgModels::datasetFieldsAndNull()
{
    DatasetModel model;
    // QString() is a null value and the empty literal is not. The two look the same when shown,
    // but fieldIsNull must tell them apart.
    model.setResult({"member_no", "Memo"}, {{"100", QString()}, {"101", QStringLiteral("")}});
    QCOMPARE(model.fieldNames(), (QStringList{"MEMBER_NO", "MEMO"}));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("MEMBER_NO"));
    QVERIFY(model.fieldIsNull(QStringLiteral("memo")));
    model.next();
    QVERIFY(!model.fieldIsNull(QStringLiteral("memo")));
    QCOMPARE(model.value(0, QStringLiteral("Member_No")), QStringLiteral("100"));
    QVERIFY(!model.hasField(QStringLiteral("NOPE")));
    // An unknown field gives a null string, not merely an empty one.
    QVERIFY(model.field(QStringLiteral("NOPE")).isNull());
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
}

// Specs may be set before any result exists and are matched to fields by name, whatever the case
// or order. A spec without a field stays as an empty column.
void TestRgModels::datasetColumnsFromSpecs()
{
    DatasetModel model;
    model.setColumns({ColumnSpec{"AMT", "금액", 80, Qt::AlignRight}.withFormat("#,##0"),
                      ColumnSpec{"NAME", "성명", 90}, ColumnSpec{"GONE", "없음", 40}});
    model.setResult({"name", "amt"}, {{"홍길동", "2500000"}});
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("2,500,000"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("홍길동"));
    QCOMPARE(model.data(model.index(0, 2)).toString(), QString());
    // field() returns the stored text; the format applies to display alone.
    QCOMPARE(model.field(QStringLiteral("AMT")), QStringLiteral("2500000"));
}

// The page size is 3. Seven rows make pages of 3, 3 and 1; the other counts test the limits of
// that scheme.
void TestRgModels::datasetPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("change");   // after the first page: "came" (a row at the front), "went"
    QTest::addColumn<QString>("walk");     // "next" to eof, "last", "fetch" until no more
    QTest::newRow("next over the pages") << 7 << "" << "next";
    QTest::newRow("last reads the rest") << 7 << "" << "last";
    // With 6 rows the last page is full, so it takes another read that finds nothing to know the
    // end is reached.
    QTest::newRow("whole pages") << 6 << "" << "fetch";
    QTest::newRow("one short page") << 2 << "" << "fetch";
    // A row added at the front moves the others back by one, so reading on at offset 3 would
    // deliver row 3 a second time.
    QTest::newRow("a row came, next") << 7 << "came" << "next";
    QTest::newRow("a row came, last") << 7 << "came" << "last";
    QTest::newRow("a row went, fetch") << 7 << "went" << "fetch";
    // Three of four rows are left, so a read at offset 3 finds nothing although the model holds 1,
    // 2, 3 and the source 2, 3, 4. An empty page alone does not prove the held rows are current.
    QTest::newRow("a row went from a whole page") << 4 << "went" << "fetch";
    QTest::newRow("every row went") << 4 << "all went" << "last";
}

// A paged result ends holding the source's rows as they are, in order,
// whatever came or went between its pages.
void TestRgModels::datasetPages()
{
    QFETCH(int, rows);
    QFETCH(QString, change);
    QFETCH(QString, walk);
    const int page = 3;
    QVector<QStringList> source;
    for (int i = 1; i <= rows; ++i)
        source << QStringList{QString::number(i), QStringLiteral("이름%1").arg(i)};
    // Captures the source by reference, so rows added or removed after the first page show up in
    // later reads. A negative count asks for everything from the offset on.
    const auto read = [&source](int offset, int count) {
        return std::optional<QVector<QStringList>>(source.mid(offset, count < 0 ? -1 : count));
    };
    DatasetModel model;   // no model tester: it fetches every page at a reset
    // The first page is handed over ready made; the model calls read for what follows.
    model.setPagedResult({"N", "NAME"}, *read(0, page), read, page);
    QCOMPARE(model.recordCount(), qMin(rows, page));
    // A full first page may have more behind it; a shorter one is already the end.
    QCOMPARE(model.canFetchMore(), rows >= page);
    if (change == QLatin1String("came"))
        source.prepend({QStringLiteral("0"), QStringLiteral("새 이름")});
    else if (change == QLatin1String("went"))
        source.removeFirst();
    else if (change == QLatin1String("all went"))
        source.clear();
    QStringList seen;
    if (walk == QLatin1String("next")) {
        for (model.first(); !model.eof(); model.next())
            seen << model.field(QStringLiteral("N"));
    } else if (walk == QLatin1String("last")) {
        model.last();
        QVERIFY(model.eof());
        QCOMPARE(model.field(QStringLiteral("N")), source.isEmpty() ? QString() : source.last().first());
        // When the source has become empty, this expects row -1: no current record.
        QCOMPARE(model.currentRow(), int(source.size()) - 1);
    } else {
        while (model.canFetchMore())
            model.fetchMore(QModelIndex());
    }
    QVERIFY(model.fetchedAll());
    QVector<QStringList> held;
    for (int r = 0; r < model.recordCount(); ++r)
        held << model.record(r);
    QCOMPARE(held, source);
    // Records visited are compared only for an unchanged source. When rows come or go during the
    // walk, some may have been passed before the change, so just the final content is checked.
    if (walk == QLatin1String("next") && change.isEmpty()) {
        QStringList all;
        for (const QStringList& r : source)
            all << r.first();
        QCOMPARE(seen, all);
    }
}

// A page that cannot be read: the rows held stay, nothing more is read.
void TestRgModels::datasetPageFails()
{
    int reads = 0;
    // An empty optional means the read failed, which differs from an empty list of rows meaning
    // there are none.
    const auto fail = [&reads](int, int) {
        ++reads;
        return std::optional<QVector<QStringList>>();
    };
    DatasetModel model;
    // Two rows at a page size of 2 make a full page, so the model must expect more and try to
    // read.
    model.setPagedResult({"N"}, {{"1"}, {"2"}}, fail, 2);
    QVERIFY(model.canFetchMore());
    model.last();
    QCOMPARE(reads, 1);
    // After the failed read, last() settles on the last record held, number 2.
    QCOMPARE(model.recordCount(), 2);
    QCOMPARE(model.field(QStringLiteral("N")), QStringLiteral("2"));
    QVERIFY(!model.canFetchMore());
    // The failure ends the fetching: neither an explicit fetchMore() nor next() tries the source
    // again, so the count of reads stays at 1.
    model.fetchMore(QModelIndex());
    model.next();
    QCOMPARE(reads, 1);
    QVERIFY(model.eof());
}

// The class with Q_OBJECT is declared in this .cpp, so its generated moc code has to be included
// at the end, after the declaration.
QTEST_MAIN(TestRgModels)
#include "tst_rg_models.moc"
