#pragma once
#include "HZH000.h"
#include <memory>

class QLineEdit;

namespace Ui {
class frmHZH170;
}

// Tournament search by name.
class TfrmHZH170 : public TfrmHZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH170(QWidget* parent = nullptr);
    ~TfrmHZH170() override;

    void bbtSearchClick() override;
    void bbtOKClick() override;
    // Searches at once when a search text came with the dialog.
    void FormActivate() override;

    // Out, after OK.
    QString GameName;
    QString GameDate;   // "yyyymmdd"

    QLineEdit* edtGameName = nullptr;

private:
    std::unique_ptr<Ui::frmHZH170> ui;
};
