#pragma once
#include "rg/ColumnSpec.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <initializer_list>

class MemGridModel;
class QEvent;
class QObject;
class QWidget;
class SqlQuery;
class StoredProc;
class TfrmHZI000;
class TfrmZZP010;
struct TCardInfo;

// What the desk's settlement screens (fee settlement, inquiry, prepaid
// settlement) and their cancels do alike: rows of texts read, read-only
// columns, amounts as whole won, procedures called with the audit fields.
namespace desk {

// Every field of every row, each read through the look-up hook (tests make
// a read fail there).
QVector<QStringList> readAll(SqlQuery& q);

// The one visit a query is asked for (SALE_DATE, LOCKER_NO, LOCKER_SEQ).
void bindVisit(SqlQuery& q, const QString& date, const QString& lockerNo, const QString& lockerSeq);

// The query of a pay unit: "A" the team's, "B" the pay-locker group's, "C"
// the event group's; nullptr for any other unit.
const char* byPayUnit(const QString& payUnit, const char* team, const char* jibul, const char* event);

// The sales-line kinds a visit's sums read: green fee "21", cart "22",
// rental "23", and the two outlets counted into the entrance, "1901" and
// "7901".
void bindSaleKinds(SqlQuery& q);

// Every row of the grid's model as texts.
QVector<QStringList> modelRows(const MemGridModel& mem);

// What a locker screen's event filter does with an event before its base
// does: F1 alone in the locker field opens the locker search; a focus lost
// to a box or dialog is no leaving of a field (kept from the base's exit).
enum class LockerFieldEvent { ToBase, LockerSearch, NotLeft };
LockerFieldEvent lockerFieldEvent(const QObject* watched, const QEvent* e, const QObject* lockerField);

// The focus is on one of the widgets or inside it.
bool focusIsOn(std::initializer_list<const QWidget*> widgets);

// A blank new row (see IsBlankRow) the grid's current row leaves is dropped,
// unmodified. True when there is nothing more to check of the row: no
// current row, or the blank one dropped.
bool dropLeftBlankRow(TfrmHZI000& screen);

// A cell as whole won: blank or not a number is 0.
qint64 wholeWon(const QString& cell);
QString won(qint64 n);

// Read-only grid columns; amounts with thousands separated.
ColumnSpec amountColumn(const char* field, const char* title, int width, ColumnFlags flags = {});
ColumnSpec textColumn(const char* field, const char* title, int width, Qt::Alignment align = Qt::AlignLeft,
                      ColumnFlags flags = {});
// A read-only column of an inquiry's grid, centred unless told.
ColumnSpec inquiryColumn(const char* field, const char* title, int width, Qt::Alignment align = Qt::AlignCenter);

// The customer line and the remark of a receipt or card slip.
void fillSlipVisit(TfrmZZP010& slip, const QString& saleDate, const QString& comeName, const QString& course,
                   const QString& comeTime, const QString& lockerNo);
// The approval's company, join number, card number (the layout masks it),
// approval number and valid-thru; all empty without one.
void fillSlipCardLines(TfrmZZP010& slip, const TCardInfo* card);

// The procedure named, with the employee and address of the audit set.
StoredProc& beginProc(StoredProc& p, const char* name);

} // namespace desk
