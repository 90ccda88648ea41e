#pragma once

// The golf module's own settings file, gExePath + "Noru_H.ini" (section
// [PAD] SIGNPADPORT: the signature pad's serial port, 0 = none). The file
// is opened for each read or write.

#include <QString>

inline constexpr char kGolfIniFile[] = "Noru_H.ini";

// The file's full name in the program folder.
QString GolfIniPath();

// The key's text; def when the file, the section or the key is missing; an
// empty text when the key is present without a value.
QString ReadGolfIni(const QString& section, const QString& key, const QString& def);

// Writes the key, creating the file and the section when missing. False
// when the file can't be written (nothing changes then).
bool WriteGolfIni(const QString& section, const QString& key, const QString& value);

// golf.ini (cardterm::settingsPath(gExePath)) [CASHRECEIPT] PREPAID_PREFIX:
// the first digits of the operator's own prepaid cards, which a credit or
// cash settlement payment stores in its REMARKS; empty when not set. Read on
// each use.
QString PrepaidCardPrefix();
