#pragma once
#include "MonthStats.h"

// "요금구분별 팀현황" (landscape): the teams of TfrmHHS030 per fee kind
// and day part, one line a row (the day part is not printed); the day
// totals in the summary. The screen fills the condition and the summary and
// hands over its query.
class TfrmHHP030 : public TfrmMonthPrint {
    Q_OBJECT
public:
    explicit TfrmHHP030(QObject* parent = nullptr);
};
