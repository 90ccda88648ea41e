// The card take-back that the settlement and prepayment cancels share.
#include "BillCards.h"
#include "FormSupport.h"
#include "GolfQueries.h"
#include "HAI030.h"
#include "HZH110.h"
#include "Messages.h"
#include <QLabel>
#include <memory>

bool TakeBackBillCards(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                       const QString& billKind, const QString& comeName)
{
    if (GetCardApprovalCount(saleDate, lockerNo, lockerSeq, billKind) <= 0)
        return true;
    bool left = false;
    {
        std::unique_ptr<TfrmHZH110> dlg(createForm<TfrmHZH110>());
        dlg->SaleDate = saleDate;
        dlg->LockerNo = lockerNo;
        dlg->LockerSeq = lockerSeq;
        dlg->PayGubun = billKind;
        dlg->wlbLockerNo->setText(lockerNo);
        dlg->wlbComeName->setText(comeName);
        dlg->showModal();
        left = !dlg->LiveLeft().isEmpty() || !dlg->ListedAll();
    }
    // counted again: the dialog may have been closed before its pass
    if (left || GetCardApprovalCount(saleDate, lockerNo, lockerSeq, billKind) > 0) {
        MsgError(lockerNo + TfrmHAI030::kCardsLeftMsg);
        return false;
    }
    return true;
}
