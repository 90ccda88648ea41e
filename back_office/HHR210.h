#pragma once
#include "ReportCall.h"

// The sports-fund totals by fee kind of a period, from the report server.
class TfrmHHR210 : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmHHR210(QWidget* parent = nullptr);
};
