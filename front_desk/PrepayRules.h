#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// What a prepayment has taken and what the fee settlement may still take of
// the same visits, asked by the prepaid screen and the fee settlement.
namespace prepayrules {

// The first of `visits` (locker, sequence) that a settlement screen holds
// (HA090MS), empty when none: a prepayment or its cancel now would change
// what that screen's grid shows.
QString HeldForSettlement(const QString& saleDate, const QVector<std::pair<QString, QString>>& visits);

// The first visit of the pay unit ("A", "B", "C") of (date, locker,
// sequence) whose prepayment is paid in part by rows that do not stand for
// their own visits' lines (a 1/N share paid before the others): its lines
// say nothing of what is still owed until it is paid whole or cancelled.
// Empty when none, or for any other unit.
QString SplitPrepaymentUnderWay(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                                const QString& payUnit);

// The settlement's refusal of such a visit, after its locker number.
extern const char kSplitUnderWayMsg[];

} // namespace prepayrules
