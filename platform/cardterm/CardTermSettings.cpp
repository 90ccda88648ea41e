/*
 * Finds the settings file in the program folder and reads the service's port from it, replacing
 * unusable values with the default.
 */
#include "CardTermSettings.h"

#include "CardTermClient.h"

#include "IniFile.h"

namespace cardterm {

QString settingsPath(const QString& programFolder)
{
    QString folder = programFolder;
    // An empty folder gets no separator, which leaves a relative file name.
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder + QString::fromLatin1(kSettingsFile);
}

int configuredPort(const QString& programFolder)
{
    const IniFile ini(settingsPath(programFolder));
    const int port = ini.readInteger(QString::fromLatin1(kSettingsSection), QStringLiteral("PORT"), kDefaultPort);
    return port <= 0 || port > 65535 ? kDefaultPort : port;
}

} // namespace cardterm
