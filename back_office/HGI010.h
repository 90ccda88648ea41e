#pragma once
#include "RecordRows.h"
#include <QString>

class QLineEdit;
class RgCodeCombo;

// Cart register ("카트등록"): every cart of HG010MS with its name, whether it
// is running (code head "H0027": shown by name, stored by code) and a
// remark. A cart's number is typed only on a new row: the procedure finds a
// saved cart by the number it was read with.
class TfrmHGI010 : public TfrmRecordEditor {
    Q_OBJECT
public:
    explicit TfrmHGI010(QWidget* parent = nullptr);
    ~TfrmHGI010() override;

    void formCreate() override;

    // Grid columns, in the order of the carts query.
    enum Column { colCartNo, colCartName, colRunYn, colRemark };

    QLineEdit* edtCartNo = nullptr;
    QLineEdit* edtCartName = nullptr;
    RgCodeCombo* cboRunYn = nullptr;
    QLineEdit* edtRemark = nullptr;
};
