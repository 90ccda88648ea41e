#include "CardService.h"

#include "IniFile.h"
#include "Runtime.h"
#include "cardterm/CardTermSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>

#if defined(Q_OS_LINUX)
#include <unistd.h>
#endif

namespace {

// The kernel keeps this much of a process name.
constexpr int kCommLength = 15;

// The stand-in's start-up banner; the text its program file always holds.
const QString kSimulatorBanner = QStringLiteral("golf-card-terminal: listening on 127.0.0.1:");

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

#if defined(Q_OS_LINUX)
QString readLink(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    char buf[PATH_MAX + 32];
    const ssize_t n = ::readlink(p.constData(), buf, sizeof buf - 1);
    // readlink adds no terminating zero, so the name is built from the length it returns. A
    // failure gives -1 and ends as an empty path, which the process walk takes as "link not
    // readable".
    if (n <= 0)
        return QString();
    QString target = QFile::decodeName(QByteArray(buf, int(n)));
    // A program replaced or deleted while it runs still counts by its name.
    static const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

QByteArray readSmall(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    // Files in /proc report a size of 0, so the read is bounded by a fixed length and not by the
    // file's size.
    return f.read(4096);
}

bool isZombie(const QString& procDir)
{
    // "pid (name) S ...": the state follows the last ')'; a name may hold ')'.
    const QByteArray stat = readSmall(procDir + QStringLiteral("/stat"));
    const qsizetype close = stat.lastIndexOf(')');
    // For "12 (a) b) S 1" the last ')' is the one after "b", and the state stands two characters
    // further on. A line that is missing or cut short counts as a zombie, so a process that ended
    // during the walk is skipped.
    return close < 0 || close + 2 >= stat.size() || stat.at(close + 2) == 'Z' || stat.at(close + 2) == 'X';
}

// Visits the processes that match; stops when visit returns true.
template <class F>
void forMatchingProcesses(const QString& name, F visit)
{
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The kernel cuts the process name, so the wanted name is cut to the same length before the
    // two are compared; "KSCAT.exe" has 9 characters and stays whole.
    const QString shortName = name.left(kCommLength);
    for (const QString& pid : entries) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QString dir = proc.filePath(pid);
        const QString exe = readLink(dir + QStringLiteral("/exe"));
        bool match = false;
        if (!exe.isEmpty()) {
            match = sameName(QFileInfo(exe).fileName(), name) || sameName(exe, name);
        } else {
            const QString comm = QString::fromUtf8(readSmall(dir + QStringLiteral("/comm"))).trimmed();
            match = !comm.isEmpty() && sameName(comm, shortName);
        }
        // The state is read for matching processes only, and visit runs last, so it never sees a
        // zombie. exe is empty when the match came from the process name.
        if (match && !isZombie(dir) && visit(exe))
            return;
    }
}
#endif

} // namespace

// A folder that already ends in a separator comes back unchanged, so a second call does no harm.
// An empty folder becomes "/", the root directory.
QString WithTrailingSeparator(const QString& folder)
{
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

TCardServiceSettings ReadCardServiceSettings(const QString& programFolder)
{
    const IniFile ini(cardterm::settingsPath(WithTrailingSeparator(programFolder)));
    const QString section = QString::fromLatin1(cardterm::kSettingsSection);
    TCardServiceSettings s;
    s.ProgramFile = ini.readString(section, QStringLiteral("PROGRAM"), QString::fromLatin1(kCardServiceProgram)).trimmed();
    // A file name only: the service is always the one in the program folder.
    if (s.ProgramFile.isEmpty() || s.ProgramFile.contains(u'/') || s.ProgramFile.contains(u'\\'))
        s.ProgramFile = QString::fromLatin1(kCardServiceProgram);
    s.Port = cardterm::configuredPort(programFolder);
    const int seconds = ini.readInteger(section, QStringLiteral("TIMEOUT"), kCardServiceTimeoutSeconds);
    // A TIMEOUT of 90 gives 90000 ms and 0 gives -1, which waits for ever. Negative values and
    // those above 2147483 fall back to the default, because a larger number times 1000 would
    // overflow an int.
    s.ReplyTimeoutMs = seconds == 0 ? -1 : (seconds < 0 || seconds > INT_MAX / 1000 ? kCardServiceTimeoutSeconds * 1000 : seconds * 1000);
    return s;
}

bool IsProcessRunning(const QString& name)
{
    if (name.isEmpty())
        return false;
    bool found = false;
#if defined(Q_OS_LINUX)
    forMatchingProcesses(name, [&](const QString&) { return found = true; });
#endif
    return found;
}

QString RunningProcessPath(const QString& name)
{
    QString path;
    if (name.isEmpty())
        return path;
#if defined(Q_OS_LINUX)
    // A match without a readable path does not stop the walk, so a later process of the same name
    // can still supply one.
    forMatchingProcesses(name, [&](const QString& exe) {
        path = exe;
        return !exe.isEmpty();
    });
#endif
    return path;
}

bool IsCardTerminalSimulatorFile(const QString& path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    // Our own program is a few megabytes; the banner is in the read-only data.
    constexpr qint64 kMaxScan = 256LL * 1024 * 1024;
    const qint64 size = qMin(f.size(), kMaxScan);
    if (size <= 0)
        return false;
    // When the file can't be mapped, it is read into copy instead. copy is declared outside the
    // branch because bytes only points at the data and must not outlive it.
    uchar* data = f.map(0, size);
    QByteArray copy;
    QByteArrayView bytes;
    if (data) {
        bytes = QByteArrayView(reinterpret_cast<const char*>(data), size);
    } else {
        copy = f.read(size);
        bytes = copy;
    }
    // A QStringLiteral lies in a program as UTF-16, so the banner is searched for in that form
    // first and then as UTF-8.
    const QByteArray utf16(reinterpret_cast<const char*>(kSimulatorBanner.utf16()),
                           kSimulatorBanner.size() * qsizetype(sizeof(char16_t)));
    const bool found = bytes.indexOf(utf16) >= 0 || bytes.indexOf(kSimulatorBanner.toUtf8()) >= 0;
    if (data)
        f.unmap(data);
    return found;
}

bool cardServiceIsSimulator(const QString& programFolder)
{
    const QString folder = WithTrailingSeparator(programFolder);
    const TCardServiceSettings s = ReadCardServiceSettings(folder);
    if (IsCardTerminalSimulatorFile(folder + s.ProgramFile))
        return true;
    // The running service may have been started from another folder, so its own executable is
    // checked too. With no such process the path is empty and the answer is false.
    return IsCardTerminalSimulatorFile(RunningProcessPath(s.ProgramFile));
}

bool cardServiceIsSimulator()
{
    return cardServiceIsSimulator(gExePath);
}
