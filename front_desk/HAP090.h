#pragma once
#include "HZP000.h"

// The unsettled lockers of TfrmHAS090 on a portrait page, the grid's
// columns. The screen hands over its query and fills qrlCondition.
class TfrmHAP090 : public TfrmHZP000 {
    Q_OBJECT
public:
    explicit TfrmHAP090(QObject* parent = nullptr);
    ~TfrmHAP090() override;
};
