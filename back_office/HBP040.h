#pragma once
#include "HZP010.h"
#include "PrintPattern.h"

// "일일 매출현황" (landscape): the rows of TfrmHBS040 under its two-level
// column header ("인 원", "매 출"), the day's totals on the "계" line in
// qrlSum1 .. qrlSum9. The screen fills qrlCondition and hands over its query
// and footer query.
class TfrmHBP040 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHBP040(QObject* parent = nullptr);
    ~TfrmHBP040() override;

    // The footer query's fields into the "계" line, as the database formatted them.
    static QList<SumLabel> Sums();
};
