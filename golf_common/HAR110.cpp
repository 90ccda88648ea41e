/*
 * Builds the card cancel slip from the shared BuildCardSlip layout and leaves signature and
 * before-print work to the receipt helpers.
 */
#include "HAR110.h"
#include "HAR033.h"
#include "ReceiptPaper.h"

TfrmHAR110::TfrmHAR110(QObject* parent) : TfrmZZP010(parent)
{
    BuildCardSlip(*this, QStringLiteral("신용카드 취소전표"));
}

TfrmHAR110::~TfrmHAR110() = default;

void TfrmHAR110::LoadSign(const QByteArray& stream)
{
    receipt::loadSign(qrpReport, stream);
}

void TfrmHAR110::qrpReportBeforePrint()
{
    receipt::beforePrint(qrpReport);
}
