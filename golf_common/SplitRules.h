#pragma once
#include "GolfTypes.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

// The 1/N rules of the split dialogs on plain rows of cell texts, the way
// their grids hold them (amounts as whole-number texts, no separators), so
// they can be checked without widgets.
namespace split {

using Rows = QVector<QStringList>;

// Columns of the team split grid (TfrmHZH140).
enum TeamColumn {
    tcLockerNo = 0,
    tcComeName = 1,
    tcEntrAmt = 2,
    tcCartAmt = 3,
    tcRentAmt = 4,
    tcLoungeAmt = 5,
    tcShade1TAmt = 6,
    tcShade5TAmt = 7,
    tcShade15TAmt = 8,
    tcEtcAmt = 9,
    tcQty = 10,         // entrance-fee details, hidden: 10 to 18
    tcUnitPrice = 11,   // comma-separated
    tcVat = 12,
    tcExciseTax = 13,
    tcEduTax = 14,
    tcRuralTax = 15,
    tcSportsFund = 16,
    tcEtcSaleFee = 17,
    tcEntryFee = 18,
    tcPayYn = 19,       // "Y": already paid
    tcGolfShopAmt = 20,
    tcGubun = 21,
    tcComeTime = 22,
    kTeamColumnCount = 23,
};

// Columns of the prepaid split grid (TfrmHZH070).
enum PrepayColumn {
    pcLockerNo = 0,
    pcComeName = 1,
    pcEntrAmt = 2,
    pcCartAmt = 3,
    pcRentAmt = 4,
    kPrepayColumnCount = 5,
};

enum class Kind {
    Prepay,  // TfrmHZH070: every row takes part, columns 2 to 4
    Team,    // TfrmHZH140: paid rows left out, columns 2 to 9 and 20
};

inline const QString kPaidRowText = QStringLiteral("이미 정산되어 있는 락카번호입니다.");
inline const QString kOtherColumnText = QStringLiteral("타매출 항목으로 금액을 이동할 수 없습니다");
inline const QString kCarriedOnOkText = QStringLiteral("분할처리된 금액이 존재합니다");

// A cell read as whole won: separators allowed; blank or not a number is 0.
qint64 Amount(const QString& cell);

// The unit of the "1/N 단위" item 0..3: 1, 10, 100, 1000 (anything else 100).
qint64 UnitOfItem(int item);

// Even split of amounts over the rows marked in takesPart (all rows when it
// is empty): each gets unit * q, q = T / N / unit cut toward zero, and the
// last one taking part gets the rest, so the total T stays. T 0 or N 0:
// nothing changes. Answers whether it split.
bool SplitEvenly(QVector<qint64>& amounts, const QVector<bool>& takesPart, qint64 unit);

// Whether a row takes part in a split: every row of a prepaid grid, the
// rows not paid ("Y" in 19) of a team grid.
bool TakesPart(Kind kind, const QStringList& row);

// One column of the rows split evenly (see SplitEvenly); paid team rows
// keep their amounts.
bool SplitColumn(Kind kind, Rows& rows, int column, qint64 unit);

// The columns "1/N 실행" splits, in the order it splits them, of those ticked.
QVector<int> SplitOrder(Kind kind);

// Amount columns that can be picked up by a double-click.
bool IsMovableColumn(Kind kind, int column);
// Columns where "지정금액분할" asks for a part instead of taking the whole.
bool CanMovePart(Kind kind, int column);

// The part typed in "분할금액", held to 0 up to the cell's amount.
qint64 ClampPart(qint64 typed, qint64 cellAmount);

// "그늘집1T로 합산": on every row 5T and 15T are added to 1T and become 0.
void MergeShadeHouses(Rows& rows);

// What a double-click did.
enum class Click {
    Nothing,       // no amount there, not a movable column, or the part was not given
    PaidRow,       // team grid, a paid row: kPaidRowText
    PickedUp,      // an amount is now carried
    PutDown,       // the carried amount was added to the cell; nothing carried
    OtherColumn,   // carried amount stays carried: kOtherColumnText
};

// The carry of a split dialog. Only ColIndex and Amount are ever filled: a
// moved entrance amount leaves its row's hidden details (10 to 18) where
// they were.
struct Carry {
    bool active = false;
    TMoveAmtInfo info;
};

// Asked for the part to pick up (TfrmHZH080), with the cell's amount; empty
// when the person closed it.
using AskPart = std::function<std::optional<qint64>(qint64 cellAmount)>;

// A double-click on (row, column). askPart is given only while
// "지정금액분할" is ticked; it is used only where CanMovePart. The part
// it answers is held to 0 up to the cell's amount.
Click DoubleClick(Kind kind, Rows& rows, int row, int column, Carry& carry, const AskPart& askPart = {});

// Grid groups for the row colours: the first row is group 1 and each row
// whose "구분" or "시간" differs from the row above starts the next.
QVector<int> RowGroups(const Rows& rows);
// Groups 2, 4, ... 30 are tinted.
bool IsTintedGroup(int group);

} // namespace split
