#pragma once
#include "HZP010.h"
#include "PrintPattern.h"

// "요금정산현황" (landscape): the settlement rows of a day as the screen
// that prints it lists them, '소계' rows included, twelve columns from the
// course to the paid flag; the day's six settlement sums at the end. Both
// settlement inquiries print on it: their queries give the same fields.
// The screen fills qrlCondition and hands over its query and footer query.
class TfrmHAP071 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHAP071(QObject* parent = nullptr);
    ~TfrmHAP071() override;

    // The footer query's fields into the summary labels (already formatted).
    static QList<SumLabel> Sums();
};
