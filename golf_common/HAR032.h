#pragma once
#include "ZZP010.h"

// The settlement receipt ("영    수    증") on receipt paper, from the
// visit's receipt lines (HA101MS, lines above 0) and its settlement payments
// (HA050MS) by pay code. The caller fills qrlCEO, qrlComeDate
// ("yyyy-mm-dd"), qrlComeCourse, qrlComeName, qrlComeTime and qrlLockerNo
// and binds SALE_DATE, LOCKER_NO and LOCKER_SEQ; CCH_PAY_CODE "Z0016" is
// preset. One copy, no copy label; the paper is as long as the lines.
class TfrmHAR032 : public TfrmZZP010 {
    Q_OBJECT
public:
    explicit TfrmHAR032(QObject* parent = nullptr);
    ~TfrmHAR032() override;

    void qrpReportBeforePrint() override;
};
