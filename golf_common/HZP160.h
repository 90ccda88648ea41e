#pragma once
#include "HZP000.h"

// The outlet post-pay details of a settlement unit (A4): one line per sales
// line of the dialog's list. The caller gives the dialog's statement and
// values and fills qrlSaleAmtTot.
class TfrmHZP160 : public TfrmHZP000 {
    Q_OBJECT
public:
    explicit TfrmHZP160(QObject* parent = nullptr);
    ~TfrmHZP160() override;
};
