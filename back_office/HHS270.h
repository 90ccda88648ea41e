#pragma once
#include "MonthReport.h"

// The month's locker report from the report server, in the embedded viewer.
class TfrmHHS270 : public TfrmMonthReport {
    Q_OBJECT
public:
    using TfrmMonthReport::TfrmMonthReport;

    // The viewer set first (AutoAdjust 0, ZoomRatio 150), then the report opened.
    void bbtSearchClick() override;
};
