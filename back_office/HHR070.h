#pragma once
#include "ReportCall.h"

// The golf sales of a period by day ("일자별골프매출현황.mrd"), on the main
// report server at its default port.
class TfrmHHR070 : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmHHR070(QWidget* parent = nullptr);
};
