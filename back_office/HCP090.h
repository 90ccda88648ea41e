#pragma once
#include "HZP010.h"

// "대회기록현황" (landscape): the score rows of TfrmHCS090 under the grid's
// headings. The screen fills qrlCondition2 (the tournament) and
// qrlCondition (its date) and hands over its query.
class TfrmHCP090 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHCP090(QObject* parent = nullptr);
    ~TfrmHCP090() override;
};
