#pragma once
#include "HHS070.h"

// "이용매출 현황" without the day kinds: the same form, grid and footer as
// TfrmHHS070; its search leaves both lower grids empty.
class TfrmHHS071 : public TfrmHHS070 {
    Q_OBJECT
public:
    explicit TfrmHHS071(QWidget* parent = nullptr);

protected:
    bool FillsDayKindSums() const override { return false; }
};
