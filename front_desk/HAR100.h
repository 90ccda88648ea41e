#pragma once
#include "ReportCall.h"

// The reservation list of a date for the food and beverage outlets, from
// the report server. Several may be open at once.
class TfrmHAR100 : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmHAR100(QWidget* parent = nullptr);
};

// A new window of the reservation list of a date ("yyyymmdd"), shown
// without waiting.
TfrmHAR100* ShowReservationReport(const QString& comeDate);
