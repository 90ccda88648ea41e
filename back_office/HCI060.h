#pragma once
#include "RecordRows.h"
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class RgCodeCombo;
class RgLabel;
class RgMaskEdit;

// Golf accidents of a day ("골프사고기록 등록"): what happened where, the
// victim and the offender, injury and measures, one row of HD050MS per
// accident. A new accident is sent without 순번: the procedure numbers it
// under the date. Both resident registration numbers are read decoded
// (FN_ZA010MS_04) so the body shows and sends all 13 digits; the row grid
// shows them masked after the seventh. The address-1 edits only show what
// is stored.
class TfrmHCI060 : public TfrmDayRecords {
    Q_OBJECT
public:
    explicit TfrmHCI060(QWidget* parent = nullptr);
    ~TfrmHCI060() override;

    void formCreate() override;


    // Grid columns, in the order of the accidents query.
    enum Column {
        colSeqNo, colTrobName, colTrobTime, colTrobCourse, colTrobHole, colTrobPlace, colCadyName,
        colLossName, colLossJob, colLossTelNo, colLossIdNo, colLossZipCode, colLossAddr1, colLossAddr2,
        colOffenseName, colOffenseJob, colOffenseTelNo, colOffenseIdNo, colOffenseZipCode, colOffenseAddr1,
        colOffenseAddr2, colTrobRemark, colTrobInjury, colTrobAfter, colComeName1, colComeName2, colComeName3,
    };


    RgLabel* wlbSeqNo = nullptr;
    QLineEdit* edtTrobName = nullptr;
    RgMaskEdit* edtTrobTime = nullptr;
    RgCodeCombo* cboTrobCourse = nullptr;
    QLineEdit* edtTrobHole = nullptr;
    QLineEdit* edtTrobPlace = nullptr;
    QLineEdit* edtCadyName = nullptr;

    QGroupBox* grpLoss = nullptr;
    QLineEdit* edtLossName = nullptr;
    QLineEdit* edtLossJob = nullptr;
    QLineEdit* edtLossTelNo = nullptr;
    RgMaskEdit* mdtLossIdNo = nullptr;
    RgMaskEdit* mdtLossZipCode = nullptr;
    QLineEdit* edtLossAddr1 = nullptr;
    QLineEdit* edtLossAddr2 = nullptr;

    QGroupBox* grpOffense = nullptr;
    QLineEdit* edtOffenseName = nullptr;
    QLineEdit* edtOffenseJob = nullptr;
    QLineEdit* edtOffenseTelNo = nullptr;
    RgMaskEdit* mdtOffenseIdNo = nullptr;
    RgMaskEdit* mdtOffenseZipCode = nullptr;
    QLineEdit* edtOffenseAddr1 = nullptr;
    QLineEdit* edtOffenseAddr2 = nullptr;

    QLineEdit* edtTrobRemark = nullptr;
    QLineEdit* edtTrobInjury = nullptr;
    QLineEdit* edtTrobAfter = nullptr;
    QLineEdit* edtComeName1 = nullptr;
    QLineEdit* edtComeName2 = nullptr;
    QLineEdit* edtComeName3 = nullptr;
};
