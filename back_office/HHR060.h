#pragma once
#include "ReportCall.h"

// The visitors by team make-up of a period ("일자별이용객팀현황.mrd"), on the
// second report server at its default port.
class TFrmHHR060 : public TReportWindow {
    Q_OBJECT
public:
    explicit TFrmHHR060(QWidget* parent = nullptr);
};
