#pragma once
#include "HID030.h"

// The settlement marks of a business date ("정산중 자료 수정"): who marked
// each visit, when and from where. Deleting takes every row; the save sends
// the date alone, so every mark of the date goes, also one another desk has
// made since the search.
class TfrmHID010 : public TfrmCorrectionScreen {
    Q_OBJECT
public:
    explicit TfrmHID010(QWidget* parent = nullptr);

    enum Column { colSaleDate, colLockerNo, colLockerSeq, colEmpNo, colDate, colIp };

    void bbtSearchClick() override;
};
