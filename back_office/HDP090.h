#pragma once
#include "HZP010.h"
#include <QStringList>

// "캐디 PENALTY현황" (landscape): the penalties of TfrmHDS090 under the
// grid's headings. The screen fills qrlCondition and hands over its query.
class TfrmHDP090 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHDP090(QObject* parent = nullptr);
    ~TfrmHDP090() override;

    // The fields of the printed columns, left to right.
    static QStringList Fields();
};
