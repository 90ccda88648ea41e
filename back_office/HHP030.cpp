/*
 * Hands the count total and 31 to TfrmMonthPrint, which does the printing.
 */
#include "HHP030.h"

TfrmHHP030::TfrmHHP030(QObject* parent)
    : TfrmMonthPrint(QStringLiteral("요금구분별 팀현황"), QStringLiteral("요금구분별 팀현황"), monthstats::kChargeNameField,
                     monthstats::kCountTotal, 31, parent)
{
}
