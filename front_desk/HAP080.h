#pragma once
#include "HZP010.h"
#include <span>

// A column of the lined list prints (TfrmHAP080, TfrmHAP090): its field,
// title and place in pixels.
struct LinedPrintColumn {
    const char* field;
    const char* title;
    double left;
    double width;
    Qt::Alignment align;
};

// The lines of a lined list print: above and below the column titles, the
// titles between them; the columns from `groupLeft` on (to the band's right
// end) under one group title, parted from theirs by the line at `groupLine`.
struct LinedPrintHead {
    double width;       // between the margins
    double top;
    double bottom;
    double rowHeight;   // a light line closes each row
    const char* groupName = nullptr;   // "qrlHead" + name, "qrsHead" + name; none: no group
    const char* groupTitle = nullptr;
    double groupLeft = 0;
    double groupLine = 0;
};

// Column titles "qrlHead" + field without boxes, one field label "qrd" +
// field per column in the detail band.
void AddLinedPrintColumns(ReportDefinition& report, std::span<const LinedPrintColumn> columns, const LinedPrintHead& head);

// The rentals of TfrmHAS080 on a landscape page: the grid's columns
// without the date. The screen hands over its query and fills qrlCondition.
class TfrmHAP080 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHAP080(QObject* parent = nullptr);
    ~TfrmHAP080() override;
};
