#pragma once
#include "ReportCall.h"

// The usage receipt of an event group from the report server.
class TfrmHAR037 : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmHAR037(QWidget* parent = nullptr);
};
