#pragma once
#include <QString>

// The live card approvals of one golf-desk bill (locker + sequence + kind,
// "D" settlement, "P" prepayment) taken back in the card-cancel dialog, when
// the bill has any. True when none is live afterwards. Otherwise the box
// "nnn번 락카의 신용카드 승인건이 취소되지 않았습니다..." names the locker and
// the answer is false: undoing the bill then would leave a card charged.
// The dialog's own report and a fresh count both decide (it may have been
// closed before its pass, or have read its list only in part).
bool TakeBackBillCards(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                       const QString& billKind, const QString& comeName);
