/*
 * Prints amounts rather than counts, passing 16 for its two-line rows.
 */
#include "HHP050.h"

TfrmHHP050::TfrmHHP050(QObject* parent)
    : TfrmMonthPrint(QStringLiteral("요금구분별 매출현황"), QStringLiteral("요금구분별 매출현황"), monthstats::kChargeNameField,
                     monthstats::kAmountTotal, 16, parent)
{
}
