#pragma once
#include "HZP010.h"

// "캐디퇴사현황" (landscape): the retired caddies of TfrmHDS050 in the
// columns of the profile print. The screen fills qrlCondition and hands
// over its query.
class TfrmHDP050 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHDP050(QObject* parent = nullptr);
    ~TfrmHDP050() override;
};
