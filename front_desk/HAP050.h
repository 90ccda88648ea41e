#pragma once
#include "HZP010.h"

// A column of the day-visit prints: its field, title and place (landscape
// pixels, 1029 between the margins); columns sharing a group title print
// that title over their own.
struct DayPrintColumn {
    const char* field;
    const char* title;
    double left;
    double width;
    Qt::Alignment align = Qt::AlignLeft;
    const char* group = nullptr;
};

// Column titles (in boxes, groups above their columns) and one boxed field
// label per column in the detail band: "qrh" + field, "qrd" + field.
void AddDayPrintColumns(ReportDefinition& report, const DayPrintColumn* columns, int count);

// "내장현황 출력": the teams of a day, course and tee time and the first four
// places of each (name, charge kind, locker). Caption the print job's title;
// the screen hands over its query and the condition line.
class TfrmHAP050 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHAP050(QObject* parent = nullptr);
    ~TfrmHAP050() override;

    static constexpr int kPlaces = 4;
};
