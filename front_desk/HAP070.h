#pragma once
#include "HAP050.h"

// "선불요금정산현황 출력": the prepayments of a day with their subtotals, the
// screen's columns in its order under its titles. Caption the print job's title.
class TfrmHAP070 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHAP070(QObject* parent = nullptr);
    ~TfrmHAP070() override;
};
