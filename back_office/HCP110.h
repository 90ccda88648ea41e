#pragma once
#include "HZP000.h"

// "일자별 회원특기사항" (portrait): a member's visit notes as TfrmHCS110
// lists them. The screen fills qrlCondition2 (the member) and qrlCondition
// (the visit dates) and hands over its query.
class TfrmHCP110 : public TfrmHZP000 {
    Q_OBJECT
public:
    explicit TfrmHCP110(QObject* parent = nullptr);
    ~TfrmHCP110() override;

    // The detail row's fields, left to right.
    static QStringList Fields();
};
