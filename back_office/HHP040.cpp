/*
 * Prints through TfrmMonthPrint, grouped by the fee-kind name with count totals.
 */
#include "HHP040.h"

TfrmHHP040::TfrmHHP040(QObject* parent)
    : TfrmMonthPrint(QStringLiteral("요금구분별 이동현황"), QStringLiteral("요금구분별 이용현황"), monthstats::kChargeNameField,
                     monthstats::kCountTotal, 31, parent)
{
}
