#pragma once
#include "HZP000.h"

// "예약자 현황" (A4 portrait): the reservation list's rows, the IN and the
// OUT course side by side, and the day's counts in the summary
// (qrlRsvPasCount, qrl1BuCount, qrl2BuCount, qrlRsvTotCount,
// qrlNormalCount, filled by the caller). A line above the row whose
// LINE_CUT is set parts the first part of the day from the second.
class TfrmHAP100 : public TfrmHZP000 {
    Q_OBJECT
public:
    explicit TfrmHAP100(QObject* parent = nullptr);
    ~TfrmHAP100() override;

    // The row's top frame line: only when the layout reads a query and the
    // row has LINE_CUT.
    bool qrbDetailBeforePrint(ReportBand& band, int row);
};
