#pragma once
#include "HZP000.h"

// The settlement amounts of each visit of a team ("팀 정산금액내역", A4):
// entrance, cart, rental, outlet post-pay and the total still to pay, for
// every visit with the date, course and tee time of the given one. The
// caller fills qrlCondition and qrlSum1 to qrlSum5 (its own footers of
// entrance, cart, rental, post-pay and total) and binds sale_date,
// Locker_No and locker_seq.
class TfrmHAP038 : public TfrmHZP000 {
    Q_OBJECT
public:
    explicit TfrmHAP038(QObject* parent = nullptr);
    ~TfrmHAP038() override;
};
