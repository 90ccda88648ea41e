#pragma once
#include "HZP010.h"

// "캐디출역현황(년별)" (landscape): the caddies of TfrmHDS080 with their
// turn-outs in months 1 to 12. The screen fills qrlCondition and hands over
// its query.
class TfrmHDP080 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHDP080(QObject* parent = nullptr);
    ~TfrmHDP080() override;
};
