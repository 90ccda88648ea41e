/*
 * Reads and writes settings files in the program folder through an IniFile built for each call, so
 * no setting is held in memory here.
 */
#include "GolfIni.h"

#include "IniFile.h"
#include "cardterm/CardTermSettings.h"
#include "Runtime.h"

QString GolfIniPath()
{
    // Joined without a separator, so gExePath has to end with one.
    return gExePath + QString::fromLatin1(kGolfIniFile);
}

QString ReadGolfIni(const QString& section, const QString& key, const QString& def)
{
    return IniFile(GolfIniPath()).readString(section, key, def);
}

bool WriteGolfIni(const QString& section, const QString& key, const QString& value)
{
    return IniFile(GolfIniPath()).writeString(section, key, value);
}

QString PrepaidCardPrefix()
{
    return IniFile(cardterm::settingsPath(gExePath))
        .readString(QStringLiteral("CASHRECEIPT"), QStringLiteral("PREPAID_PREFIX"))
        .trimmed();
}
