#pragma once
#include "HZH000.h"
#include <memory>

class QLineEdit;
class QPushButton;
class RgMaskEdit;

namespace Ui {
class frmHZH040;
}

// Reservations of the reservation system by booker's name and a date range,
// and the reservation confirmation from the report server. Nothing is handed back.
class TfrmHZH040 : public TfrmHZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH040(QWidget* parent = nullptr);
    ~TfrmHZH040() override;

    void bbtSearchClick() override;
    virtual void sbtviewprintClick();

    QLineEdit* edtRsvName = nullptr;
    RgMaskEdit* mdtRsvDateFrom = nullptr;
    RgMaskEdit* mdtRsvDateTo = nullptr;
    QPushButton* sbtviewprint = nullptr;

private:
    std::unique_ptr<Ui::frmHZH040> ui;
};

// Creates the reservation check without an owner, shows it modally and frees it.
void ShowReservationCheck();
