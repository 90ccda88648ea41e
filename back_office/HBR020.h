#pragma once
#include "ReportCall.h"

// The front desk's settlement closing report of a closed day, from the report server.
class TfrmHBR020 : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmHBR020(QWidget* parent = nullptr);
};
