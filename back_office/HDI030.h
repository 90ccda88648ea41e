#pragma once
#include "RecordRows.h"
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class RgLabel;
class RgMaskEdit;

namespace Ui {
class frmHDI030;
}

// Penalties of one caddie in one month ("캐디PENALTY 등록"): date, kind of
// "H0022" and a remark per penalty, one HE030MS row each. A new penalty is
// sent without 순번 and numbered per caddie by the procedure; the kind's
// name and value (ITEM1) are read with the rows, so they show after the
// save's reload, not while the kind is typed.
class TfrmHDI030 : public TfrmRecordEditor {
    Q_OBJECT
public:
    explicit TfrmHDI030(QWidget* parent = nullptr);
    ~TfrmHDI030() override;

    void formCreate() override;

    bool SaveData() override;
    void ShowRow() override;
    void bbtSearchClick() override;

    // Grid columns, in the order of the penalties query.
    enum Column { colWorkDate, colSeqNo, colPenaltyGubun, colPenaltyName, colPenalty, colRemark };

    QLabel* lblWorkMonth = nullptr;
    RgMaskEdit* mdtWorkMonth = nullptr;
    QLabel* lblCadyNo = nullptr;
    QLineEdit* edtCadyNo = nullptr;
    RgMaskEdit* mdtJobDate = nullptr;
    RgLabel* wlbSeq = nullptr;
    QLineEdit* edtPenaltyGubun = nullptr;
    QLineEdit* edtPenaltyName = nullptr;
    QLineEdit* edtPenalty = nullptr;
    QLineEdit* edtRemark = nullptr;

private:
    std::unique_ptr<Ui::frmHDI030> ui;
};
