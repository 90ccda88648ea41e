#pragma once
#include "HZP010.h"

// "단체실적(개별)" (landscape): TfrmHES040's group day by day; no totals.
// The screen fills qrlCondition and hands over its query.
class TfrmHEP040 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHEP040(QObject* parent = nullptr);
    ~TfrmHEP040() override;
};
