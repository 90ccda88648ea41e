#pragma once
#include "RecordRows.h"
#include <QString>

class QLabel;
class QLineEdit;
class RgCodeCombo;
class RgLabel;
class RgMaskEdit;
class RgNumEdit;

// Golf records of a day ("골프기록 등록"): hole-in-ones and the other record
// kinds of "H0005" with the player, caddies, companions and the certificate,
// one row of HD020MS per record. A new record is sent without 순번: the
// procedure numbers it under the date. The resident registration number is
// read decoded (FN_ZA010MS_04) so the body shows and sends all 13 digits;
// the row grid shows it masked after the seventh.
class TfrmHCI030 : public TfrmDayRecords {
    Q_OBJECT
public:
    explicit TfrmHCI030(QWidget* parent = nullptr);
    ~TfrmHCI030() override;

    void formCreate() override;


    // Grid columns, in the order of the records query.
    enum Column {
        colSeqNo, colMemberName, colMemberNo, colRecordGubun, colRecordCourse, colRecordHole, colRecordTime,
        colRecordRoad, colRecordWeather, colIdNo, colTelNo, colZipCode, colAddr1, colAddr2, colCadyName1,
        colCadyName2, colCadyName3, colCadyName4, colComeName1, colComeName2, colComeName3, colUseBall, colUseClub,
        colRecordDetail, colIssueYn, colRecordRemark,
    };


    RgLabel* wlbSeq = nullptr;
    QLineEdit* edtComeName = nullptr;
    QLineEdit* edtMemberNo = nullptr;
    RgCodeCombo* cboRecodeGubun = nullptr;
    RgCodeCombo* cboCourse = nullptr;
    QLineEdit* edtHoleNo = nullptr;
    RgMaskEdit* mdtRecodeTime = nullptr;
    RgNumEdit* wneRecordM = nullptr;
    QLineEdit* edtWeather = nullptr;
    RgMaskEdit* mdtIdNo = nullptr;
    QLineEdit* edtTelNo = nullptr;
    RgMaskEdit* mdtZipCode = nullptr;
    QLineEdit* edtAddr1 = nullptr;
    QLineEdit* edtAddr2 = nullptr;
    QLineEdit* edtCady1 = nullptr;
    QLineEdit* edtCady2 = nullptr;
    QLineEdit* edtCady3 = nullptr;
    QLineEdit* edtCady4 = nullptr;
    QLineEdit* edtComp1 = nullptr;
    QLineEdit* edtComp2 = nullptr;
    QLineEdit* edtComp3 = nullptr;
    QLineEdit* edtUseBall = nullptr;
    QLineEdit* edtUseClub = nullptr;
    QLineEdit* edtRecordDetail = nullptr;
    RgCodeCombo* cboIssueYn = nullptr;
    QLineEdit* edtRemark = nullptr;
};
