// The 1/N rules on plain rows: even splits, the moves and their refusals.
#include "SplitRules.h"
#include <QTest>

using namespace split;


namespace {

// A team row: locker, name, the amounts of 2..9, the entrance details 10..18,
// paid flag, golf shop, group and time.
QStringList teamRow(const QString& locker, qint64 entr, qint64 cart, const QString& paid = QStringLiteral("N"),
                    const QString& gubun = QStringLiteral("A"), const QString& time = QStringLiteral("0732"))
{
    // Columns not filled below stay empty strings.
    QStringList row(kTeamColumnCount);
    row[tcLockerNo] = locker;
    row[tcComeName] = QStringLiteral("손님") + locker;
    row[tcEntrAmt] = QString::number(entr);
    row[tcCartAmt] = QString::number(cart);
    // The loop relies on the amount columns from tcRentAmt to tcEtcAmt lying next to each other in
    // the enum.
    for (int c = tcRentAmt; c <= tcEtcAmt; ++c)
        row[c] = QStringLiteral("0");
    // The entrance details get mostly non-zero values, so a move that touched them would show up
    // in a comparison.
    row[tcQty] = QStringLiteral("1");
    row[tcUnitPrice] = QStringLiteral("150000");
    row[tcVat] = QStringLiteral("13636");
    row[tcExciseTax] = QStringLiteral("12000");
    row[tcEduTax] = QStringLiteral("3600");
    row[tcRuralTax] = QStringLiteral("3600");
    row[tcSportsFund] = QStringLiteral("3000");
    row[tcEtcSaleFee] = QStringLiteral("0");
    row[tcEntryFee] = QStringLiteral("0");
    row[tcPayYn] = paid;
    row[tcGolfShopAmt] = QStringLiteral("0");
    row[tcGubun] = gubun;
    row[tcComeTime] = time;
    return row;
}

// A prepaid row has just these five cells, in the order of the pc columns, and no cell for a paid
// flag.
QStringList prepayRow(const QString& locker, qint64 entr, qint64 cart, qint64 rent)
{
    return {locker, QStringLiteral("손님") + locker, QString::number(entr), QString::number(cart),
            QString::number(rent)};
}

QStringList column(const Rows& rows, int c)
{
    QStringList out;
    for (const QStringList& r : rows)
        out << r.at(c);
    return out;
}

QStringList details(const QStringList& row)
{
    // Takes the cells from tcQty to tcEntryFee with both ends included, hence the + 1.
    return row.mid(tcQty, tcEntryFee - tcQty + 1);
}

} // namespace

// The rules work in place on plain string rows, so each test builds a few rows, calls a rule and
// compares whole columns. Moves also need a Carry, which holds the picked-up amount between one
// double-click and the next.
class TestSplitRules : public QObject {
    Q_OBJECT
private slots:
    void evenSplit_data();
    void evenSplit();
    void unitItems();
    void teamSplitLeavesPaidRowsOut();
    void everyRowPaidChangesNothing();
    void prepaySplitCountsEveryRow();
    void moves_data();
    void moves();
    void entranceMoveLeavesDetails();
    void partOfAnAmount_data();
    void partOfAnAmount();
    void partAskedOnlyWherePartsMove();
    void closedPartDialogPicksNothing();
    void shadeHousesIntoOneT();
    void rowGroups();
};

// The amounts of the rows taking part are added up, each share is rounded down to the unit, and
// the last of these rows gets what remains. For 100,000 over 3 at unit 100 that is 33,300 twice
// and 100,000 - 66,600 = 33,400.
void TestSplitRules::evenSplit_data()
{
    QTest::addColumn<QVector<qint64>>("amounts");
    QTest::addColumn<QVector<bool>>("takes");
    QTest::addColumn<qint64>("unit");
    QTest::addColumn<QVector<qint64>>("expected");

    // The whole total sits in the first row. The empty takes list in the rows using it means that
    // every row takes part.
    const QVector<qint64> all3 = {100000, 0, 0};
    QTest::newRow("100,000 / 3 at 100") << all3 << QVector<bool>{} << qint64(100) << QVector<qint64>{33300, 33300, 33400};
    QTest::newRow("100,000 / 3 at 1000") << all3 << QVector<bool>{} << qint64(1000) << QVector<qint64>{33000, 33000, 34000};
    QTest::newRow("100,000 / 3 at 10") << all3 << QVector<bool>{} << qint64(10) << QVector<qint64>{33330, 33330, 33340};
    QTest::newRow("100,000 / 3 at 1") << all3 << QVector<bool>{} << qint64(1) << QVector<qint64>{33333, 33333, 33334};
    // The even share of 3 rounds down to 0 at unit 10, so the last row takes all 7.
    QTest::newRow("7 / 2 at 10") << QVector<qint64>{3, 4} << QVector<bool>{} << qint64(10) << QVector<qint64>{0, 7};
    // The total is 61,000; a third is 20,333, cut to 20,000, and the last row gets 21,000.
    QTest::newRow("spread amounts gathered first") << QVector<qint64>{10000, 20000, 31000} << QVector<bool>{}
                                                   << qint64(1000) << QVector<qint64>{20000, 20000, 21000};
    // The amounts cancel out to 0. They are left as they are, not overwritten with zeros.
    QTest::newRow("total 0 unchanged") << QVector<qint64>{5000, -5000} << QVector<bool>{} << qint64(100)
                                       << QVector<qint64>{5000, -5000};
    // Rows 0, 2 and 3 share 100,000. Row 1 is out, so its 10,000 is neither added to the total nor
    // changed.
    QTest::newRow("rest on the last row taking part") << QVector<qint64>{50000, 10000, 50000, 0}
                                                      << QVector<bool>{true, false, true, true} << qint64(1000)
                                                      << QVector<qint64>{33000, 10000, 33000, 34000};
    QTest::newRow("nobody takes part") << QVector<qint64>{50000} << QVector<bool>{false} << qint64(100)
                                       << QVector<qint64>{50000};
}

void TestSplitRules::evenSplit()
{
    QFETCH(QVector<qint64>, amounts);
    QFETCH(QVector<bool>, takes);
    QFETCH(qint64, unit);
    QFETCH(QVector<qint64>, expected);
    qint64 before = 0;
    // The sum covers the rows left out as well, so money gained or lost in any row makes the final
    // comparison fail.
    for (qint64 a : amounts)
        before += a;
    SplitEvenly(amounts, takes, unit);
    QCOMPARE(amounts, expected);
    qint64 after = 0;
    for (qint64 a : amounts)
        after += a;
    QCOMPARE(after, before);
}

// The item index is the power of ten: item 0 splits to the single unit, item 3 to thousands.
void TestSplitRules::unitItems()
{
    QCOMPARE(UnitOfItem(0), qint64(1));
    QCOMPARE(UnitOfItem(1), qint64(10));
    QCOMPARE(UnitOfItem(2), qint64(100));
    QCOMPARE(UnitOfItem(3), qint64(1000));
}

void TestSplitRules::teamSplitLeavesPaidRowsOut()
{
    Rows rows = {teamRow("101", 0, 120000), teamRow("102", 0, 30000, "Y"), teamRow("103", 0, 0),
                 teamRow("104", 0, 0)};
    // The paid row 102 keeps its 30,000 and adds nothing to the total, so the other three share
    // 120,000 at 40,000 each.
    QVERIFY(SplitColumn(Kind::Team, rows, tcCartAmt, 1000));
    QCOMPARE(column(rows, tcCartAmt), (QStringList{"40000", "30000", "40000", "40000"}));
}

void TestSplitRules::everyRowPaidChangesNothing()
{
    Rows rows = {teamRow("101", 0, 120000, "Y"), teamRow("102", 0, 30000, "Y")};
    const Rows before = rows;
    // With no row left to take part, the function returns false, and the rows must be equal to the
    // copy taken before.
    QVERIFY(!SplitColumn(Kind::Team, rows, tcCartAmt, 100));
    QCOMPARE(rows, before);
}

void TestSplitRules::prepaySplitCountsEveryRow()
{
    // a prepaid grid has no paid column: every row takes part
    Rows rows = {prepayRow("101", 0, 100000, 0), prepayRow("102", 0, 0, 0), prepayRow("103", 0, 0, 0)};
    QVERIFY(SplitColumn(Kind::Prepay, rows, pcCartAmt, 100));
    QCOMPARE(column(rows, pcCartAmt), (QStringList{"33300", "33300", "33400"}));
    // The order lists cart first and then rental. The entrance amount isn't in it.
    QCOMPARE(SplitOrder(Kind::Prepay), (QVector<int>{pcCartAmt, pcRentAmt}));
}

void TestSplitRules::moves_data()
{
    // double-clicks in turn as (row, column); what each did and the carry after the last
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<QPoint>>("clicks");  // x = row, y = column
    QTest::addColumn<QVector<int>>("outcomes");
    QTest::addColumn<QStringList>("cart");        // cart column afterwards
    QTest::addColumn<QStringList>("rent");
    QTest::addColumn<bool>("carrying");

    // Kinds and outcomes travel through the table as ints, so the enums need no metatype
    // registration for QFETCH.
    const int team = int(Kind::Team);
    const int prepay = int(Kind::Prepay);
    const auto c = [](Click k) { return int(k); };
    // team rows: 101 cart 30,000 rent 10,000; 102 cart 0 rent 0; 103 paid, cart 20,000
    QTest::newRow("whole cart amount to another row")
        << team << QVector<QPoint>{{0, tcCartAmt}, {1, tcCartAmt}}
        << QVector<int>{c(Click::PickedUp), c(Click::PutDown)} << QStringList{"0", "30000", "20000"}
        << QStringList{"10000", "0", "0"} << false;
    // The source cell is already 0 after the pick-up, and a refusal doesn't put the 30,000 back.
    // Until it is put down, the amount exists only in the carry.
    QTest::newRow("cart into rental refused, stays carried")
        << team << QVector<QPoint>{{0, tcCartAmt}, {1, tcRentAmt}}
        << QVector<int>{c(Click::PickedUp), c(Click::OtherColumn)} << QStringList{"0", "0", "20000"}
        << QStringList{"10000", "0", "0"} << true;
    // A refusal leaves the carry usable, so the next click in the right column completes the move.
    QTest::newRow("refused, then put down in a cart cell")
        << team << QVector<QPoint>{{0, tcCartAmt}, {1, tcRentAmt}, {1, tcCartAmt}}
        << QVector<int>{c(Click::PickedUp), c(Click::OtherColumn), c(Click::PutDown)}
        << QStringList{"0", "30000", "20000"} << QStringList{"10000", "0", "0"} << false;
    // The source row is a valid target too, which is how a user cancels a move.
    QTest::newRow("put back on its own row")
        << team << QVector<QPoint>{{0, tcCartAmt}, {0, tcCartAmt}}
        << QVector<int>{c(Click::PickedUp), c(Click::PutDown)} << QStringList{"30000", "0", "20000"}
        << QStringList{"10000", "0", "0"} << false;
    QTest::newRow("paid row refused, nothing picked up")
        << team << QVector<QPoint>{{2, tcCartAmt}} << QVector<int>{c(Click::PaidRow)}
        << QStringList{"30000", "0", "20000"} << QStringList{"10000", "0", "0"} << false;
    // The paid check applies to the target as well as the source, and the carried amount survives
    // it.
    QTest::newRow("paid row refused as a target, still carried")
        << team << QVector<QPoint>{{0, tcCartAmt}, {2, tcCartAmt}}
        << QVector<int>{c(Click::PickedUp), c(Click::PaidRow)} << QStringList{"0", "0", "20000"}
        << QStringList{"10000", "0", "0"} << true;
    QTest::newRow("an empty cell picks up nothing")
        << team << QVector<QPoint>{{1, tcCartAmt}} << QVector<int>{c(Click::Nothing)}
        << QStringList{"30000", "0", "20000"} << QStringList{"10000", "0", "0"} << false;
    QTest::newRow("the name column is not an amount")
        << team << QVector<QPoint>{{0, tcComeName}} << QVector<int>{c(Click::Nothing)}
        << QStringList{"30000", "0", "20000"} << QStringList{"10000", "0", "0"} << false;
    // Putting down adds to what the cell holds: 20,000 + 30,000 = 50,000. The team rows have a
    // paid row at this index, where the same click is refused.
    QTest::newRow("prepaid: no paid check, the rows are plain")
        << prepay << QVector<QPoint>{{0, pcCartAmt}, {2, pcCartAmt}}
        << QVector<int>{c(Click::PickedUp), c(Click::PutDown)} << QStringList{"0", "0", "50000"}
        << QStringList{"10000", "0", "0"} << false;
}

void TestSplitRules::moves()
{
    QFETCH(int, kind);
    QFETCH(QVector<QPoint>, clicks);
    QFETCH(QVector<int>, outcomes);
    QFETCH(QStringList, cart);
    QFETCH(QStringList, rent);
    QFETCH(bool, carrying);
    const Kind k = Kind(kind);
    Rows rows;
    int cartCol = tcCartAmt;
    int rentCol = tcRentAmt;
    if (k == Kind::Team) {
        // The same three amounts are used for both kinds, so the expected columns can be read
        // against one picture; only the team rows have a paid one.
        rows = {teamRow("101", 0, 30000), teamRow("102", 0, 0), teamRow("103", 0, 20000, "Y")};
        rows[0][tcRentAmt] = "10000";
    } else {
        rows = {prepayRow("101", 0, 30000, 10000), prepayRow("102", 0, 0, 0), prepayRow("103", 0, 20000, 0)};
        cartCol = pcCartAmt;
        rentCol = pcRentAmt;
    }
    // One carry must live through all the clicks of a case, since it is the only link between
    // picking up and putting down.
    Carry carry;
    // No part callback is passed, so each pick-up takes the whole cell. The point's x is the row
    // and its y the column.
    for (int i = 0; i < clicks.size(); ++i)
        QCOMPARE(int(DoubleClick(k, rows, clicks[i].x(), clicks[i].y(), carry)), outcomes[i]);
    QCOMPARE(column(rows, cartCol), cart);
    QCOMPARE(column(rows, rentCol), rent);
    QCOMPARE(carry.active, carrying);
}

void TestSplitRules::entranceMoveLeavesDetails()
{
    Rows rows = {teamRow("101", 150000, 0), teamRow("102", 0, 0)};
    // The target's details are made different from the source's; with equal values, a move that
    // copied them would go unnoticed.
    rows[1][tcQty] = "0";
    rows[1][tcUnitPrice] = "";
    rows[1][tcVat] = "0";
    const QStringList from = details(rows[0]);
    const QStringList to = details(rows[1]);
    Carry carry;
    QCOMPARE(DoubleClick(Kind::Team, rows, 0, tcEntrAmt, carry), Click::PickedUp);
    QCOMPARE(carry.info.ColIndex, int(tcEntrAmt));
    QCOMPARE(carry.info.Amount, qint64(150000));
    // The source row has quantity 1 and a unit price, yet the carry holds neither: only the amount
    // travels.
    QCOMPARE(carry.info.Qty, 0);
    QVERIFY(carry.info.UnitPrice.isEmpty());
    QCOMPARE(DoubleClick(Kind::Team, rows, 1, tcEntrAmt, carry), Click::PutDown);
    QCOMPARE(column(rows, tcEntrAmt), (QStringList{"0", "150000"}));
    QCOMPARE(details(rows[0]), from);
    QCOMPARE(details(rows[1]), to);
}

// The typed part is held between 0 and the cell's 30,000, and the cell keeps the rest: 12,000
// typed leaves 18,000, while 45,000 typed carries 30,000 and leaves 0.
void TestSplitRules::partOfAnAmount_data()
{
    QTest::addColumn<qint64>("typed");
    QTest::addColumn<qint64>("carried");
    QTest::addColumn<QString>("left");

    QTest::newRow("a part") << qint64(12000) << qint64(12000) << "18000";
    QTest::newRow("the whole") << qint64(30000) << qint64(30000) << "0";
    QTest::newRow("0 picks up 0") << qint64(0) << qint64(0) << "30000";
    QTest::newRow("more than the cell: the cell") << qint64(45000) << qint64(30000) << "0";
    QTest::newRow("below 0: 0") << qint64(-5000) << qint64(0) << "30000";
}

void TestSplitRules::partOfAnAmount()
{
    QFETCH(qint64, typed);
    QFETCH(qint64, carried);
    QFETCH(QString, left);
    Rows rows = {teamRow("101", 0, 30000), teamRow("102", 0, 0)};
    Carry carry;
    // Starts at a value no cell here has, so the check for 30,000 below proves that the callback
    // ran and was given the cell's amount.
    qint64 asked = -1;
    const AskPart ask = [&](qint64 cell) {
        asked = cell;
        return std::optional<qint64>(typed);
    };
    QCOMPARE(DoubleClick(Kind::Team, rows, 0, tcCartAmt, carry, ask), Click::PickedUp);
    QCOMPARE(asked, qint64(30000));
    QCOMPARE(rows[0][tcCartAmt], left);
    QVERIFY(carry.active);  // even 0 must be put down
    QCOMPARE(carry.info.Amount, carried);
    QCOMPARE(DoubleClick(Kind::Team, rows, 1, tcCartAmt, carry), Click::PutDown);
    QCOMPARE(rows[1][tcCartAmt], QString::number(carried));
    // Whatever was typed, the two cells must add up to the original 30,000 once the part is put
    // down.
    QCOMPARE(Amount(rows[0][tcCartAmt]) + Amount(rows[1][tcCartAmt]), qint64(30000));
}

void TestSplitRules::partAskedOnlyWherePartsMove()
{
    // prepaid: the entrance amount always moves whole; cart and rental in part
    Rows rows = {prepayRow("101", 90000, 30000, 0)};
    // Counts the questions, so the test can tell a move that asked from one that took the whole
    // amount silently.
    int asks = 0;
    const AskPart ask = [&](qint64) {
        ++asks;
        return std::optional<qint64>(1000);
    };
    Carry carry;
    QCOMPARE(DoubleClick(Kind::Prepay, rows, 0, pcEntrAmt, carry, ask), Click::PickedUp);
    QCOMPARE(asks, 0);
    QCOMPARE(carry.info.Amount, qint64(90000));
    // The callback is passed here as well, and the count of 1 after the next pick-up shows that
    // putting down doesn't ask.
    QCOMPARE(DoubleClick(Kind::Prepay, rows, 0, pcEntrAmt, carry, ask), Click::PutDown);
    QCOMPARE(DoubleClick(Kind::Prepay, rows, 0, pcCartAmt, carry, ask), Click::PickedUp);
    QCOMPARE(asks, 1);
    QCOMPARE(carry.info.Amount, qint64(1000));
    // team: every movable column, the entrance and the golf shop included
    Rows team = {teamRow("101", 90000, 0)};
    team[0][tcGolfShopAmt] = "8000";
    // The first carry still holds 1,000 from the prepaid cart, so the team moves need one of their
    // own.
    Carry c2;
    QCOMPARE(DoubleClick(Kind::Team, team, 0, tcEntrAmt, c2, ask), Click::PickedUp);
    QCOMPARE(asks, 2);
    // The callback answers 1,000, so 90,000 - 1,000 stays in the cell.
    QCOMPARE(team[0][tcEntrAmt], QStringLiteral("89000"));
    // Puts the part back on its own row; the carry has to be empty before the golf shop amount can
    // be picked up.
    QCOMPARE(DoubleClick(Kind::Team, team, 0, tcEntrAmt, c2), Click::PutDown);
    QCOMPARE(DoubleClick(Kind::Team, team, 0, tcGolfShopAmt, c2, ask), Click::PickedUp);
    QCOMPARE(asks, 3);
    QVERIFY(!IsMovableColumn(Kind::Team, tcQty));
    QVERIFY(!IsMovableColumn(Kind::Team, tcPayYn));
}

void TestSplitRules::closedPartDialogPicksNothing()
{
    Rows rows = {teamRow("101", 0, 30000)};
    Carry carry;
    // An empty optional stands for a closed dialog. It differs from an answer of 0, which does
    // start a carry.
    const AskPart closed = [](qint64) { return std::optional<qint64>(); };
    QCOMPARE(DoubleClick(Kind::Team, rows, 0, tcCartAmt, carry, closed), Click::Nothing);
    QVERIFY(!carry.active);
    QCOMPARE(rows[0][tcCartAmt], QStringLiteral("30000"));
}

void TestSplitRules::shadeHousesIntoOneT()
{
    Rows rows = {teamRow("101", 0, 0), teamRow("102", 0, 0, "Y")};
    rows[0][tcShade1TAmt] = "5000";
    rows[0][tcShade5TAmt] = "7000";
    // The comma is deliberate: amounts may be written with thousands separators and must still add
    // up, 5,000 + 7,000 + 3,000 = 15,000.
    rows[0][tcShade15TAmt] = "3,000";
    rows[1][tcShade5TAmt] = "2000";
    MergeShadeHouses(rows);
    // The result is written without separators. The paid row is merged too, because this only
    // regroups amounts within a row and moves nothing between rows.
    QCOMPARE(column(rows, tcShade1TAmt), (QStringList{"15000", "2000"}));
    QCOMPARE(column(rows, tcShade5TAmt), (QStringList{"0", "0"}));
    QCOMPARE(column(rows, tcShade15TAmt), (QStringList{"0", "0"}));
}

void TestSplitRules::rowGroups()
{
    const Rows rows = {teamRow("101", 0, 0, "N", "A", "0700"), teamRow("102", 0, 0, "N", "A", "0700"),
                       teamRow("103", 0, 0, "N", "B", "0700"), teamRow("104", 0, 0, "N", "B", "0707"),
                       teamRow("105", 0, 0, "N", "B", "0707")};
    // A new number starts when the group or the time differs from the row above. Row 103 changes
    // the group at the same time and gets 2; row 104 keeps the group but has a later time and gets
    // 3.
    QCOMPARE(RowGroups(rows), (QVector<int>{1, 1, 2, 3, 3}));
    QVERIFY(!IsTintedGroup(1));
    QVERIFY(IsTintedGroup(2));
    QVERIFY(!IsTintedGroup(3));
    // Group 30 is tinted but 32 is not, so being even isn't enough: the tint stops at some limit,
    // and a plain parity test would break the last check.
    QVERIFY(IsTintedGroup(30));
    QVERIFY(!IsTintedGroup(32));
}

// The rules need only strings and numbers, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestSplitRules)
#include "tst_split_rules.moc"
