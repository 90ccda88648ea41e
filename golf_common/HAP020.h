#pragma once
#include "ZZP010.h"
#include <QByteArray>
#include <QColor>

// The receipt of a prepaid settlement on receipt paper: the prepayment's
// lines (charge kinds, levies, fees, outlet lines, totals, payments) and the
// first card of the bill. The caller fills the visit block (qrlComeDate,
// qrlComeName, qrlComeCourse, qrlComeTime, qrlLockerNo), the card block
// (qrlCardCompanyName, qrlCardJoinNo, qrlCardNo as read: the receipt masks
// it, qrlAgreeNo, qrlValidThru; all empty without a card), qrlCEO, qrlSup and
// the signature with LoadSign, and binds SALE_DATE, LOCKER_NO, LOCKER_SEQ
// (the paying visit) and PAY_NO (the prepayment); the code heads, menu kinds
// and outlets are preset. The paper is as long as the lines.
class TfrmHAP020 : public TfrmZZP010 {
    Q_OBJECT
public:
    explicit TfrmHAP020(QObject* parent = nullptr);
    ~TfrmHAP020() override;

    // The lines printed on grey; every other line is white.
    static bool IsGreyLine(const QString& name);
    static QColor GreyColor() { return QColor(0xAF, 0xAF, 0xAF); }

    // The stored picture stream; an empty one prints no picture.
    void LoadSign(const QByteArray& stream);
    void qrpReportBeforePrint() override;
};
