#pragma once
#include "HZP000.h"

// "스코어카드현황" (portrait): the scorecards of TfrmHCS070 under the grid's
// headings. The screen fills qrlCondition and hands over its query.
class TfrmHCP070 : public TfrmHZP000 {
    Q_OBJECT
public:
    explicit TfrmHCP070(QObject* parent = nullptr);
    ~TfrmHCP070() override;
};
