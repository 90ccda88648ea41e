#pragma once
#include "HZP010.h"

// "단체실적(전체)" (landscape): the groups of TfrmHES030, their visits per
// business kind and their amounts, one line a group; no totals.
// The screen fills qrlCondition and hands over its query.
class TfrmHEP030 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHEP030(QObject* parent = nullptr);
    ~TfrmHEP030() override;
};
