#pragma once
#include "ReportCall.h"

// The reservation confirmation from the report server.
class TfrmHZR040 : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmHZR040(QWidget* parent = nullptr);
};
