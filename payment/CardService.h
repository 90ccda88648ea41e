#pragma once

// Where the card terminal service lives and how it is reached: its program
// file in the program folder, the loopback port, how long a request may
// take. The service is found through the process list by its file name, the
// way the card engine looks for it before every request.

#include <QString>

// The workstation's settings of the service, from the golf program's
// settings file in the program folder (cardterm::settingsPath: "golf.ini",
// whichever program reads it), section [KSCAT]:
//   PROGRAM  file name of the service in the program folder (KSCAT.exe)
//   PORT     loopback port it listens on (27016)
//   TIMEOUT  seconds to wait for an answer; 0 waits for ever (90)
struct TCardServiceSettings {
    QString ProgramFile;
    int Port = 0;
    int ReplyTimeoutMs = 0;   // negative: for ever
};

inline constexpr char kCardServiceProgram[] = "KSCAT.exe";
inline constexpr int kCardServiceTimeoutSeconds = 90;

TCardServiceSettings ReadCardServiceSettings(const QString& programFolder);

// The folder with exactly one trailing separator ("/" added when it has
// none of "/" and "\").
QString WithTrailingSeparator(const QString& folder);

// Whether a process runs whose executable's file name, or whole path, is
// `name` (compared without case). On Linux every /proc/<pid>/exe is read;
// where that link can't be read (another user's process) the process name
// of /proc/<pid>/comm is compared instead, as far as the kernel keeps it
// (15 characters). Zombies don't count.
bool IsProcessRunning(const QString& name);
// The executable of the first such process, or empty (also when only its
// process name could be read).
QString RunningProcessPath(const QString& name);

// Whether the file is our stand-in terminal service rather than the card
// network's program: the stand-in's program carries its banner text, which
// the real service never does. A missing or unreadable file is not.
bool IsCardTerminalSimulatorFile(const QString& path);

// Whether the configured service of this workstation is the stand-in: the
// program file in the program folder (gExePath when no folder is given) or
// the program of a running process of that name. The main window shows a
// permanent mark while it is, so that nobody takes a simulated approval for
// money.
bool cardServiceIsSimulator();
bool cardServiceIsSimulator(const QString& programFolder);
