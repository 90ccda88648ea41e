#pragma once
#include "HID030.h"

// The settlement rows of a pay-locker group ("정산 자료 수정"): the rows of
// the visits paid for by the same visit as the given one. Deleting takes
// every row; the save removes each visit's row and leaves the visit unpaid,
// unless money was taken for its settlement.
class TfrmHID020 : public TfrmCorrectionScreen {
    Q_OBJECT
public:
    explicit TfrmHID020(QWidget* parent = nullptr);

    enum Column { colSaleDate, colLockerNo, colLockerSeq, colMemberNo, colComeName, colSaleTotAmt };

    void bbtSearchClick() override;
};
