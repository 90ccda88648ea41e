#pragma once
#include "ZZH000.h"
#include <memory>
#include <optional>

class RgNumEdit;

namespace Ui {
class frmHZH080;
}

// "지정금액분할": the part of a cell's amount to pick up in a 1/N dialog.
// The caller sets CellAmount before showModal(); the edit opens with it and
// takes 0 up to it, so a part never leaves a player owing a negative amount.
// After OK the part is wneAssignAmt->value().
class TfrmHZH080 : public TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH080(QWidget* parent = nullptr);
    ~TfrmHZH080() override;

    void formCreate() override;

    qint64 CellAmount = 0;
    RgNumEdit* wneAssignAmt = nullptr;

protected:
    void firstShow() override;

private:
    std::unique_ptr<Ui::frmHZH080> ui;
};

// Opens TfrmHZH080 for a cell's amount: the typed part on OK (0 up to the
// amount), nothing on close.
std::optional<qint64> AskAssignAmount(qint64 cellAmount);
