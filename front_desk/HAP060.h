#pragma once
#include "HAP050.h"

// "단체내장객 현황 출력": the group-event visitors of a day, the eleven
// columns of the screen. Caption the print job's title.
class TfrmHAP060 : public TfrmHZP010 {
    Q_OBJECT
public:
    explicit TfrmHAP060(QObject* parent = nullptr);
    ~TfrmHAP060() override;
};
