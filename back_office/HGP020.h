#pragma once
#include "HZP000.h"

// "카트운행이력" (portrait): the run counts of TfrmHGS020, one line a cart.
// The screen fills qrlCondition and hands over its query.
class TfrmHGP020 : public TfrmHZP000 {
    Q_OBJECT
public:
    explicit TfrmHGP020(QObject* parent = nullptr);
    ~TfrmHGP020() override;
};
