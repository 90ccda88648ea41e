#include "GolfTypes.h"

#include "platform/TaxSplit.h"

QString GolfEditStatusParam(int rowState)
{
    if (rowState < 0 || rowState >= int(GolfEditStatus.size()))
        return QString();
    return rowState == 0 ? GolfEditStatus[2] : GolfEditStatus[rowState];
}

// C++ division truncates toward zero, as the old floating-point rule did
// after its Trunc, so negative amounts mirror positive ones.
qint64 CardVat(qint64 amount)
{
    return amount / 11;
}

qint64 CashReceiptVat(qint64 amount)
{
    return taxSplit(amount).vat;   // the split of every sales line
}

bool SplitCardInput(const QString& input, TCardInfo& card)
{
    if (input.isEmpty())
        return false;
    const qsizetype eq = input.indexOf(u'=');
    if (eq >= 0) {
        card.TrackTwo = input;
        card.KeyedFlag = 0;
        card.CardNo = input.left(eq);
        card.ValidThru = input.mid(eq + 1, 4);
    } else {
        card.TrackTwo.clear();
        card.KeyedFlag = 1;
        card.CardNo = input;
        card.ValidThru.clear();
    }
    return true;
}
