// The card take-back that the settlement and prepayment cancels share.
#include "BillCards.h"
#include "FormSupport.h"
#include "GolfQueries.h"
#include "HAI030.h"
#include "HZH110.h"
#include "PaymentLookups.h"
#include "Messages.h"
#include <QLabel>
#include <memory>

namespace {
const QString kCardsUnknownMsg = QStringLiteral(
    "번 락카의 신용카드 승인건 중 취소 여부를 알 수 없는 승인이 있습니다.\r"
    "단말기의 거래 내역을 확인하고 신용카드 승인취소 화면에서 다시 취소하십시오.\r");
} // namespace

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
        // One whose cancellation's answer was lost is named: the terminal's
        // journal decides it, not the clerk's guess.
        QList<TCancelUnknown> unknown;
        try {
            unknown = GetCancelUnknownApprovals(saleDate, lockerNo + lockerSeq + billKind);
        } catch (const std::exception&) {
            // not read: the plain refusal still holds
        }
        MsgError(unknown.isEmpty() ? lockerNo + TfrmHAI030::kCardsLeftMsg
                                   : lockerNo + kCardsUnknownMsg + CancelUnknownLines(unknown));
        return false;
    }
    return true;
}
