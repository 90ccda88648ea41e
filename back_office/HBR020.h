#pragma once
#include "ReportCall.h"

// The front desk's settlement closing report of a closed day, from the report server.
class TfrmHBR020 : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmHBR020(QWidget* parent = nullptr);
};

// The closing report of a business day ("yyyymmdd") for the signed-in
// employee: a new window, shown without waiting. A bracket in a value
// refuses with kReportParamRefusal and ends the handler (SilentAbort).
TfrmHBR020* ShowClosingReport(const QString& saleDate);
