#pragma once
#include <QString>

// How card numbers and cash-receipt identities show on paper and in lists.
// Digits are counted, not characters: separators ("-", blanks, and "*" of a
// number the terminal already masked) stay where they are.

// The first 6 and the last 4 digits shown, every other digit "*":
// "4579721234567890" -> "457972******7890", "4579-7212-3456-7890" ->
// "4579-72**-****-7890". With 10 digits or fewer nothing lies between them
// and the number shows whole (a phone in a list). Masking twice changes nothing.
QString MaskCardNo(const QString& number);

// The identity on the cash-receipt slip. 13 digits (a resident number):
// the first 7 digits, the rest "*" ("9001011234567" -> "9001011******");
// anything else: all but its last four characters, then "****"
// ("0100001234" -> "010000****"). Empty stays empty.
QString MaskCashReceiptId(const QString& id);

// The identity in the cash-receipt history: 13 digits as on the slip,
// anything else as a card number.
QString MaskListedId(const QString& id);
