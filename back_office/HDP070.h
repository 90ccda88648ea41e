#pragma once
#include "HZP010.h"

// "캐디출역현황(월별)" (landscape): the caddies of TfrmHDS070 with their
// turn-outs on days 1 to 31. The screen fills qrlCondition and hands over
// its query.
class TfrmHDP070 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHDP070(QObject* parent = nullptr);
    ~TfrmHDP070() override;
};
