#pragma once

// Run-time values of the golf module, one each for the whole program (the
// framework's own, gExePath, gEmpNo and the rest, are in Runtime.h).

#include <QString>

// Set once by the golf start checks and kept for the life of the program.
inline QString gCardTid;          // terminal id of the golf front's point of sale; empty stops the start
inline QString gReceiptRemark1;   // representative line of receipts and slips
inline int gSignPadPort = 0;      // serial port of the signature pad; 0 = none

// One settlement payment: the payment dialog empties the first two when it
// opens and fills them on OK with a prepaid card; its save sets the other
// two while it writes the cash row. Nobody resets them afterwards, so a
// reader relies on the dialog having set them during the same payment.
inline QString gPrepaidCardNo;    // 16 characters
inline QString gPrepaidAmt;       // whole won as text
inline QString gPrepaidPayAmt;    // prepaid-card part of the cash payment
inline QString gPrepaidCashAmt;   // cash paid beside the prepaid card

// The golf front desk's outlet and point of sale: its bills, card rows,
// rentals and terminal id are kept under these codes.
inline const QString kGolfUpjangCode = QStringLiteral("2001");
inline const QString kGolfPosCode = QStringLiteral("01");
