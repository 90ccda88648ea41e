#pragma once
#include "MonthStats.h"

// The monthly summary of sales by fee kind, "요금구분별매출현황.mrd", from the report server.
class TfrmHHR050 : public TMonthReportWindow {
    Q_OBJECT
public:
    explicit TfrmHHR050(QWidget* parent = nullptr);
};
