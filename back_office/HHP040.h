#pragma once
#include "MonthStats.h"

// "요금구분별 이용현황" (landscape): the players of TfrmHHS040 per fee
// kind, one line a row; the day totals in the summary. The screen fills the
// condition and the summary and hands over its query.
class TfrmHHP040 : public TfrmMonthPrint {
    Q_OBJECT
public:
    explicit TfrmHHP040(QObject* parent = nullptr);
};
