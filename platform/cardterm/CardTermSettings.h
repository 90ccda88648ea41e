#pragma once

#include <QString>

// Where the card terminal service's settings are kept: in the golf
// program's settings file in the program folder, section [KSCAT]. Every
// program of the folder reads the same file: the desk program, the tools
// that act for it (golf-card-try) and the stand-in service itself, which
// listens on the port the desk calls.
namespace cardterm {

inline constexpr char kSettingsFile[] = "golf.ini";
inline constexpr char kSettingsSection[] = "KSCAT";

// programFolder + "golf.ini" (a separator added when the folder has none).
QString settingsPath(const QString& programFolder);

// [KSCAT] PORT of that file: the loopback port of the service; the default
// port when the file, the key or a usable port (1-65535) is missing.
int configuredPort(const QString& programFolder);

} // namespace cardterm
