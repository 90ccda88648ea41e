#pragma once

#include <QByteArray>
#include <QString>

// Code page 949 (Korean, UHC) conversions over glibc iconv. The INI files,
// the Excel export and the card terminal telegrams all speak it, and Qt's
// own codecs do not promise to know it.
namespace cp949 {

// Characters CP949 cannot hold become '?' and *ok is set to false.
QByteArray fromUnicode(const QString& s, bool* ok = nullptr);

// A character cut at the end (a fixed-width field ending in the middle of a
// two-byte character) is dropped; an invalid byte elsewhere becomes U+FFFD
// and decoding goes on. Either sets *ok to false.
QString toUnicode(const QByteArray& b, bool* ok = nullptr);

// Bytes the text takes in CP949 (Hangul 2, ASCII 1, unmappable 1 as '?').
int byteLength(const QString& s);

// The longest leading part of s that fits in maxBytes; never cuts a character.
QString truncateToBytes(const QString& s, int maxBytes);

} // namespace cp949
