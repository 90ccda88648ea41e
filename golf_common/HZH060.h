#pragma once
#include "GolfTypes.h"
#include "HZH000.h"
#include <memory>

class QLineEdit;

namespace Ui {
class frmHZH060;
}

// The visits of a business day by visitor name and locker number; OK takes
// the chosen visit as a TLockerInfo.
class TfrmHZH060 : public TfrmHZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH060(QWidget* parent = nullptr);
    ~TfrmHZH060() override;

    void bbtSearchClick() override;
    void bbtOKClick() override;
    // Searches at once when a name or a locker number came with the dialog.
    void FormActivate() override;

    QString SaleDate;          // in: "yyyymmdd"
    TLockerInfo LockerInfo;    // out, after OK

    QLineEdit* edtComeName = nullptr;
    QLineEdit* edtLockerNo = nullptr;

private:
    std::unique_ptr<Ui::frmHZH060> ui;
};
