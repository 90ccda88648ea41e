/*
 * Declares the functions through which registerSnapPictures adds the picture families to the form
 * catalog, without having to include the forms they draw.
 */
#pragma once
// golf-snap's own pictures, one family per file.
void registerSnapSettlement();
void registerSnapReceipts();
void registerSnapCashReceipt();
void registerSnapPaymentFrame();
void registerSnapSplit();
void registerSnapPostPay();
void registerSnapCardCancel();
void registerSnapPayment();
void registerSnapPrePay();
void registerSnapPrepaid();
void registerSnapInquiry();
void registerSnapClosing();
void registerSnapGame();
void registerSnapHistory();
