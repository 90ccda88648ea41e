#pragma once
#include "MonthStats.h"

// "요금구분별 매출현황" (landscape): the sales of TfrmHHS050 per fee kind,
// two lines a row (days 1 to 15 above, 16 to 31 below, the name and the
// total beside both); the summary the same with the day totals. The screen
// fills the condition and the summary and hands over its query.
class TfrmHHP050 : public TfrmMonthPrint {
    Q_OBJECT
public:
    explicit TfrmHHP050(QObject* parent = nullptr);
};
