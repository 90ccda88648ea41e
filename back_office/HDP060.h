#pragma once
#include "HZP010.h"

// "캐디 배치현황" (landscape): the tee slots of TfrmHDS060, four players of
// each (not the grid's five), its caddies and carts, every cell boxed. The
// screen fills qrlCondition and hands over its query.
class TfrmHDP060 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHDP060(QObject* parent = nullptr);
    ~TfrmHDP060() override;
};
