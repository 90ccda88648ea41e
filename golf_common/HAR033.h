#pragma once
#include "ZZP010.h"
#include <QByteArray>

// The card approval slip ("신용카드 승인전표") on receipt paper. No query:
// the caller fills
//   qrlCEO (the remark line, after "대표이사 :"),
//   qrlComeCourse, qrlComeTime, qrlLockerNo, qrlComeName (the customer line
//     after "고객정보 :", left to right; all four empty: a blank line),
//   qrlCardCompanyName, qrlCardNo (the number as read: the slip masks it),
//   qrlComeDate (approval date, printed as given), qrlHalbu, qrlValidThru,
//   qrlCardJoinNo, qrlAgreeNo, qrlAgreeAmt (followed by "원" "(VAT포함)"),
//   qrlSup (the copy label),
// and the signature with LoadSign; then prints prepare().
class TfrmHAR033 : public TfrmZZP010 {
    Q_OBJECT
public:
    explicit TfrmHAR033(QObject* parent = nullptr);
    ~TfrmHAR033() override;

    // The stored picture stream; an empty one prints no picture.
    void LoadSign(const QByteArray& stream);
    void qrpReportBeforePrint() override;
};

// The layout the approval and the cancel slip share, with its printed title.
void BuildCardSlip(TfrmZZP010& layout, const QString& title);
