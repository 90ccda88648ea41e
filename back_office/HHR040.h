#pragma once
#include "MonthStats.h"

// The monthly summary of players by fee kind, "요금구분별이용객현황.mrd", from the report server.
class TfrmHHR040 : public TMonthReportWindow {
    Q_OBJECT
public:
    explicit TfrmHHR040(QWidget* parent = nullptr);
};
