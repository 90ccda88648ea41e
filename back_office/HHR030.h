#pragma once
#include "MonthStats.h"

// The monthly summary of teams by fee kind, "요금구분별팀현황.mrd", from the report server.
class TfrmHHR030 : public TMonthReportWindow {
    Q_OBJECT
public:
    explicit TfrmHHR030(QWidget* parent = nullptr);
};
