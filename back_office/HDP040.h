#pragma once
#include "HZP010.h"
#include <QStringList>

namespace caddy {

// The fourteen boxed columns of a caddie profile print (HDP040, HDP050),
// in the grid's order, over the whole landscape width.
void AddProfilePrintColumns(ReportDefinition& report);
// Their fields, left to right.
QStringList ProfilePrintFields();

} // namespace caddy

// "캐디신상현황" (landscape): the caddies of TfrmHDS040 under the grid's
// headings. The screen fills qrlCondition and hands over its query.
class TfrmHDP040 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHDP040(QObject* parent = nullptr);
    ~TfrmHDP040() override;
};
