#pragma once
#include <QString>

// The database password in "GTUpdate.ini" is stored scrambled: hexadecimal
// pairs, a fixed table added to the first 32 bytes, and a running 16-bit key.
// This is obfuscation against a glance, not encryption.
QString DecodeText(const QString& stored, quint16 key);
QString EncodeText(const QString& plain, quint16 key);

// The fixed key is a setting ("GTUpdate.ini", [PROGRAM] PASSKEY) with this default.
constexpr quint16 kDefaultPassKey = 27541;
quint16 passKeyFromIni(const QString& gtUpdateIniPath);
