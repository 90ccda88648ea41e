#pragma once
#include "ReportCall.h"

// The usage receipt of a pay-locker group from the report server.
class TfrmHAR036 : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmHAR036(QWidget* parent = nullptr);
};
