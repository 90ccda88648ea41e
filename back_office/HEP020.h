#pragma once
#include "HZP000.h"

// "회원실적(개별)" (portrait): the visits of TfrmHES020's member, one line a
// visit; no totals.
// The screen fills qrlCondition and hands over its query.
class TfrmHEP020 : public TfrmHZP000 {
    Q_OBJECT
public:
    explicit TfrmHEP020(QObject* parent = nullptr);
    ~TfrmHEP020() override;
};
