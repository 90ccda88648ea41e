#pragma once

#include <QtGlobal>

// The VAT inside an amount that includes it (10 %), in whole won, integer
// arithmetic only. Header-only and free of everything else, so that the
// program and the database stand-in share this one rule without linking
// each other.
//
// A sales line S with levies L: T = S - L, VAT = sign(T) * (|T| - floor(10|T| / 11)),
// net = T - VAT; so S = net + VAT + L. C++ division truncates toward zero,
// so a cancellation's negative amount gives the negated VAT.
struct TaxSplit {
    qint64 net = 0;
    qint64 vat = 0;
};

constexpr TaxSplit taxSplit(qint64 saleAmt, qint64 levies = 0)
{
    const qint64 taxable = saleAmt - levies;
    const qint64 vat = taxable - (10 * taxable) / 11;
    return TaxSplit{taxable - vat, vat};
}

static_assert(taxSplit(1100).vat == 100 && taxSplit(50000).vat == 4546 && taxSplit(-50000).vat == -4546);
