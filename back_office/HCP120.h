#pragma once
#include "HZP010.h"

// "골프사고기록현황" (landscape): each accident of TfrmHCS120 in three lines,
// the accident with the victim's line, the place with the offender's line,
// then what happened and the companions; the column header repeats that
// shape on every page. The screen fills qrlCondition and hands over its
// query.
class TfrmHCP120 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHCP120(QObject* parent = nullptr);
    ~TfrmHCP120() override;

    // The fields of a record's detail labels ("qrd" + field), line by line.
    static QStringList Fields();
};
