#pragma once
#include "HZP010.h"

// "골프기록현황" (landscape): the golf records of TfrmHCS080 under the grid's
// headings. The screen fills qrlCondition and hands over its query.
class TfrmHCP080 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHCP080(QObject* parent = nullptr);
    ~TfrmHCP080() override;
};
