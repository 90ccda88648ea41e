/*
 * Walks this process's open descriptors and sets the close-on-exec flag on them, leaving 0 to 2
 * alone; on systems other than Unix it does nothing.
 */
#include "CardTermStart.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace cardterm {

void keepDescriptorsFromChildren()
{
#if defined(Q_OS_UNIX)
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) {
        // No /proc: every number up to the limit.
        const long max = ::sysconf(_SC_OPEN_MAX);
        for (int fd = 3; fd < (max > 0 ? max : 1024); ++fd) {
            // F_GETFD fails for numbers that aren't open, which skips them.
            const int flags = ::fcntl(fd, F_GETFD);
            if (flags >= 0)
                ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
        }
        return;
    }
    const int own = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(e->d_name, &end, 10);
        // Skips "." and "..", and the descriptor of this listing itself, which closedir ends
        // anyway.
        if (end == e->d_name || *end != '\0' || fd <= 2 || fd == own)
            continue;
        const int flags = ::fcntl(int(fd), F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            ::fcntl(int(fd), F_SETFD, flags | FD_CLOEXEC);
    }
    ::closedir(dir);
#endif
}

} // namespace cardterm
