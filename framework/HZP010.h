#pragma once
#include "HZP000.h"

// Golf print layouts, landscape: 1123 x 794 pixels, bands 1029 wide.
class TfrmHZP010 : public TfrmHZP000 {
    Q_OBJECT
public:
    explicit TfrmHZP010(QObject* parent = nullptr);
    ~TfrmHZP010() override;
};
