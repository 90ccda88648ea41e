#pragma once
#include "rg/ColumnSpec.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <initializer_list>

class QWidget;
class SqlQuery;
class StoredProc;

// What the desk's settlement screens (fee settlement, inquiry, prepaid
// settlement) and their cancels do alike: rows of texts read, read-only
// columns, amounts as whole won, procedures called with the audit fields.
namespace desk {

// Every field of every row, each read through the look-up hook (tests make
// a read fail there).
QVector<QStringList> readAll(SqlQuery& q);

// The one visit a query is asked for (SALE_DATE, LOCKER_NO, LOCKER_SEQ).
void bindVisit(SqlQuery& q, const QString& date, const QString& lockerNo, const QString& lockerSeq);

// The focus is on one of the widgets or inside it.
bool focusIsOn(std::initializer_list<const QWidget*> widgets);

// A cell as whole won: blank or not a number is 0.
qint64 wholeWon(const QString& cell);
QString won(qint64 n);

// Read-only grid columns; amounts with thousands separated.
ColumnSpec amountColumn(const char* field, const char* title, int width, ColumnFlags flags = {});
ColumnSpec textColumn(const char* field, const char* title, int width, Qt::Alignment align = Qt::AlignLeft,
                      ColumnFlags flags = {});

// The procedure named, with the employee and address of the audit set.
StoredProc& beginProc(StoredProc& p, const char* name);

} // namespace desk
