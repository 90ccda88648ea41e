/*
 * Hides the middle or the end of card numbers and receipt identities by counting digits from the
 * left and leaving separators in place. The number of digits decides which rule applies.
 */
#include "ReceiptMask.h"

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int digitCount(const QString& s)
{
    int n = 0;
    for (const QChar c : s)
        n += isDigit(c) ? 1 : 0;
    return n;
}

// Digits numbered 0.. from the left: those in [keepHead, digits - keepTail) become "*".
QString maskDigits(const QString& s, int keepHead, int keepTail)
{
    const int digits = digitCount(s);
    QString out = s;
    int i = 0;
    for (QChar& c : out) {
        if (!isDigit(c))
            continue;
        // With 16 digits, 6 kept in front and 4 behind, positions 6 to 11 are masked. With 10
        // digits the range is empty.
        if (i >= keepHead && i < digits - keepTail)
            c = QLatin1Char('*');
        ++i;
    }
    return out;
}

bool isResidentNumber(const QString& id)
{
    return digitCount(id) == 13;
}

} // namespace

QString MaskCardNo(const QString& number)
{
    return maskDigits(number, 6, 4);
}

QString MaskCashReceiptId(const QString& id)
{
    if (id.isEmpty())
        return id;
    if (isResidentNumber(id))
        return maskDigits(id, 7, 0);
    // Counts characters here, not digits. An id of four characters or fewer becomes just "****".
    return id.left(qMax(0, int(id.size()) - 4)) + QStringLiteral("****");
}

QString MaskListedId(const QString& id)
{
    return isResidentNumber(id) ? MaskCashReceiptId(id) : MaskCardNo(id);
}
