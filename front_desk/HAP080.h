#pragma once
#include "HZP010.h"

// The rentals of TfrmHAS080 on a landscape page: the grid's columns
// without the date. The screen hands over its query and fills qrlCondition.
class TfrmHAP080 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHAP080(QObject* parent = nullptr);
    ~TfrmHAP080() override;
};
