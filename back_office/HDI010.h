#pragma once
#include "RecordRows.h"
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class RgCodeCombo;
class RgLabel;
class RgMaskEdit;
class RgNumEdit;

// Caddie profiles ("캐디신상 등록"): one row of HE010MS per caddie with
// identity, account, employment, dormitory, addresses, family, school, body
// and languages. The list shows number and name; the body edits the rest. A
// new caddie is sent without a number: the procedure gives it. The six
// personal columns are read decoded (FN_ZA010MS_04) and shown and sent whole;
// the procedure protects them again.
class TfrmHDI010 : public TfrmRecordEditor {
    Q_OBJECT
public:
    explicit TfrmHDI010(QWidget* parent = nullptr);
    ~TfrmHDI010() override;

    void adoptUi() override;
    void formCreate() override;
    void ShowRow() override;
    void bbtSearchClick() override;

    // Grid columns, in the order of the query and of the procedure's parameters.
    enum Column {
        colCadyNo, colCadyName, colIdNo, colBirthday, colBirthdayGubun, colBankCode, colAcctNo, colJaejikGubun,
        colIpsaDate, colToisaDate, colGisukGubun, colGisukHosil, colCarNo, colGisukIpsoDate, colGisukToisoDate,
        colChulArea, colSkillGd, colRider, colTeam, colCadyGubun, colHomeZipCode, colHomeAddr1, colHomeAddr2,
        colTelNo, colMobileNo, colHomeList, colParentStat, colParentJobGubun, colParentZipCode, colParentAddr1,
        colParentAddr2, colWinterWorkGubun, colCareer, colLastSchool, colJungong, colHeight, colWeight,
        colEyesightLeft, colEyesightRight, colWeddingYn, colEngLevel, colJapLevel, colTeukgi, colChime,
        kColumnCount
    };

    // Search area: part of a caddie number.
    QLabel* lblCadyNo = nullptr;
    QLineEdit* edtCadyNo = nullptr;

    QGroupBox* grpBasic = nullptr;
    QGroupBox* grpAddress = nullptr;
    QGroupBox* grpSchool = nullptr;
    QGroupBox* grpBody = nullptr;
    QGroupBox* grpLanguage = nullptr;

    RgLabel* wlbCadyNo = nullptr;
    QLineEdit* edtCadyName = nullptr;
    RgMaskEdit* mdtLossIdNo = nullptr;
    RgMaskEdit* mdtBirthDay = nullptr;
    RgCodeCombo* cboBirthDay = nullptr;
    RgCodeCombo* cboBankCode = nullptr;
    QLineEdit* edtAcctNo = nullptr;
    QLabel* lblAcctNote = nullptr;
    RgCodeCombo* cboJaejik = nullptr;
    RgMaskEdit* mdtIpsaDate = nullptr;
    RgMaskEdit* mdtToisaDate = nullptr;
    RgCodeCombo* cboGisuk = nullptr;
    QLineEdit* edtGisukHosil = nullptr;
    QLineEdit* edtCarNo = nullptr;
    RgMaskEdit* mdtGisukIpsoDate = nullptr;
    RgMaskEdit* mdtGisukToisoDate = nullptr;
    RgCodeCombo* cboChulArea = nullptr;
    RgCodeCombo* cboSkillGd = nullptr;
    QLineEdit* edtRider = nullptr;
    QLineEdit* edtTeam = nullptr;
    RgCodeCombo* cboCady = nullptr;

    RgMaskEdit* mdtHomeZipCode = nullptr;
    QLineEdit* edtHomeAddr1 = nullptr;
    QLineEdit* edtHomeAddr2 = nullptr;
    QLineEdit* edtTelNo = nullptr;
    QLineEdit* edtMobileNo = nullptr;
    QLineEdit* edtHomeList = nullptr;
    RgCodeCombo* cboParentStat = nullptr;
    RgCodeCombo* cboParentJob = nullptr;
    RgMaskEdit* mdtParentZipCode = nullptr;
    QLineEdit* edtParentAddr1 = nullptr;
    QLineEdit* edtParentAddr2 = nullptr;
    RgCodeCombo* cboWinterWork = nullptr;
    QPlainTextEdit* memCareer = nullptr;

    QLineEdit* edtLastSchool = nullptr;
    QLineEdit* edtJunging = nullptr;
    QLineEdit* edtTeukgi = nullptr;
    QLineEdit* edtChime = nullptr;

    RgNumEdit* wneHeight = nullptr;
    RgNumEdit* wneWeight = nullptr;
    RgNumEdit* wneEyesightLeft = nullptr;
    RgNumEdit* wneEyesightRight = nullptr;
    RgCodeCombo* cboWeddingYn = nullptr;

    RgCodeCombo* cboEngLevel = nullptr;
    RgCodeCombo* cboJapLevel = nullptr;
};
