#pragma once
#include "ZZP010.h"
#include <QByteArray>

// The card slip for each further card of a prepayment, on receipt paper.
// No query: the caller fills the visit block (qrlComeDate, qrlComeName,
// qrlComeCourse, qrlComeTime, qrlLockerNo), the card block
// (qrlCardCompanyName, qrlCardJoinNo, qrlCardNo as read: the slip masks it,
// qrlAgreeNo, qrlValidThru, qrlHalbu, qrlAgreeAmt), qrlCEO and qrlSup, and
// the signature with LoadSign.
class TfrmHAP031 : public TfrmZZP010 {
    Q_OBJECT
public:
    explicit TfrmHAP031(QObject* parent = nullptr);
    ~TfrmHAP031() override;

    // The stored picture stream; an empty one prints no picture.
    void LoadSign(const QByteArray& stream);
    void qrpReportBeforePrint() override;
};
