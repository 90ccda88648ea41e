#pragma once
#include "HZP000.h"
#include <QStringList>

// "회원특기사항" (A4 portrait): one member's note card on the first page
// (member, car and group, clubs, distances, manners, the three memos line
// by line) above the list of the member's visits with their notes. The
// screen TfrmHCS100 fills the card's labels and hands over its visit query;
// no condition line prints.
class TfrmHCP100 : public TfrmHZP000 {
    Q_OBJECT
public:
    explicit TfrmHCP100(QObject* parent = nullptr);
    ~TfrmHCP100() override;

    // The memo boxes grow with their lines, the card's band with them.
    void qrpReportBeforePrint() override;

    // The card's value labels, in the card's order (memos last).
    static const QStringList& CardLabels();
    // The visit list's fields, as the screen's grid shows them.
    static const QStringList& VisitFields();
};
