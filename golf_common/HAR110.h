#pragma once
#include "ZZP010.h"
#include <QByteArray>

// The card cancel slip ("신용카드 취소전표"): the layout and labels of the
// approval slip TfrmHAR033, under its own title.
class TfrmHAR110 : public TfrmZZP010 {
    Q_OBJECT
public:
    explicit TfrmHAR110(QObject* parent = nullptr);
    ~TfrmHAR110() override;

    // The stored picture stream; an empty one prints no picture.
    void LoadSign(const QByteArray& stream);
    void qrpReportBeforePrint() override;
};
