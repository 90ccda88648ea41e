#pragma once
#include "ZZP010.h"

// The cash-receipt slip on receipt paper: one IA035MS row (an approval or
// its cancellation) read back by its key. The caller fills qrlComeDate,
// qrlComeName, qrlComeCourse, qrlComeTime, qrlLockerNo, qrlCEO and qrlSup and
// binds ASALE_DATE and ABILL_NO (locker number + sequence) and APAY_SEQ;
// AUPJANG_CODE "2001", APOS_NO "01" and ASALE_YN "Y" are preset. The
// identity prints masked; "홈페이지 : " is followed by golf.ini
// [CASHRECEIPT] TAX_URL, read at each print.
class TfrmHAP032 : public TfrmZZP010 {
    Q_OBJECT
public:
    explicit TfrmHAP032(QObject* parent = nullptr);
    ~TfrmHAP032() override;

    void qrpReportBeforePrint() override;
};
