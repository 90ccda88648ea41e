#pragma once
#include "HZH000.h"
#include <memory>

class QLineEdit;
class RgMaskEdit;

namespace Ui {
class frmHZH011;
}

// A member among the visitors of a business day.
class TfrmHZH011 : public TfrmHZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH011(QWidget* parent = nullptr);
    ~TfrmHZH011() override;

    void bbtSearchClick() override;
    void bbtOKClick() override;
    // Searches at once when a search text came with the dialog.
    void FormActivate() override;

    // Out, after OK.
    QString MemberNo;
    QString ComeName;

    RgMaskEdit* mdtWorkDate = nullptr;
    QLineEdit* edtMemberName = nullptr;

private:
    std::unique_ptr<Ui::frmHZH011> ui;
};
