/*
 * Asks how much of a cell's amount to pick up: the free function creates the dialog, hands it the
 * amount, shows it modally and returns the part, or nothing when it was not accepted.
 */
#include "HZH080.h"
#include "FormSupport.h"
#include "SplitRules.h"
#include "rg/RgNumEdit.h"
#include "ui_HZH080.h"
#include <QDialog>

TfrmHZH080::TfrmHZH080(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmHZH080>())
{
    ui->setupUi(this);
    setObjectName(QString());
    wneAssignAmt = ui->wneAssignAmt;
}

TfrmHZH080::~TfrmHZH080() = default;

void TfrmHZH080::formCreate()
{
    TfrmZZH000::formCreate();
}

void TfrmHZH080::firstShow()
{
    // A negative amount gives the range 0 to 0, so -500 offers just 0. The whole amount is
    // preselected, so typing replaces it.
    const qint64 amount = qMax<qint64>(0, CellAmount);
    wneAssignAmt->setRange(0, amount);
    wneAssignAmt->setValue(amount);
    wneAssignAmt->setFocus(Qt::OtherFocusReason);
    wneAssignAmt->selectAll();
}

std::optional<qint64> AskAssignAmount(qint64 cellAmount)
{
    std::unique_ptr<TfrmHZH080> dlg(createForm<TfrmHZH080>());
    dlg->CellAmount = cellAmount;
    // The range is set before the show too: a dialog answered unseen keeps it.
    dlg->wneAssignAmt->setRange(0, qMax<qint64>(0, cellAmount));
    dlg->wneAssignAmt->setValue(qMax<qint64>(0, cellAmount));
    if (dlg->showModal() != QDialog::Accepted)
        return std::nullopt;
    return split::ClampPart(dlg->wneAssignAmt->value(), cellAmount);
}
