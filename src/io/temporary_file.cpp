#include "io/temporary_file.h"

#include "base/text.h"
#include "io/host_identity.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pix {

namespace {

constexpr std::string_view kMark = ".pixmoira-";
constexpr std::size_t kUnique = 6; // the XXXXXX of mkstemp
constexpr std::size_t kLongestPid = 10;
constexpr std::size_t kLongestHost = 32;
// A temporary nobody has touched for this long is left over, whoever wrote it.
constexpr std::time_t kAbandonedSeconds = 24 * 60 * 60;

const std::string& thisHost() {
    static const std::string host = hostIdentity();
    return host;
}

const char* folderName(const std::string& folder) {
    return folder.empty() ? "." : folder.c_str();
}

// What every temporary of the target starts with: short enough for the folder however long
// the target's own name is.
std::string temporaryPrefix(const std::string& folder, std::string_view name) {
    long longest = ::pathconf(folderName(folder), _PC_NAME_MAX);
    if (longest <= 0)
        longest = NAME_MAX;
    // The leading dot, the mark, the host, the pid, their dashes and the unique part; a folder
    // that allows fewer characters than that gets none of the name.
    const std::size_t reserved = 1 + kMark.size() + kLongestHost + 1 + kLongestPid + 1 + kUnique;
    const std::size_t room = std::size_t(longest) > reserved ? std::size_t(longest) - reserved : 0;
    return "." + std::string(name.substr(0, room)) + std::string(kMark);
}

// Whether what follows the prefix ("<host>-<pid>-XXXXXX") names a process of this host that
// has ended. A process of another machine has a pid that means nothing here.
bool writtenByEndedProcessHere(std::string_view rest) {
    if (rest.size() < 1 + kUnique || rest[rest.size() - 1 - kUnique] != '-')
        return false;
    rest.remove_suffix(1 + kUnique);
    const std::size_t dash = rest.rfind('-');
    if (dash == std::string_view::npos || rest.substr(0, dash) != thisHost())
        return false;
    const std::string_view digits = rest.substr(dash + 1);
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0)
        return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the file unless someone holds it locked: on one machine the lock shows a writer
// still at work whatever its name says. Only a writer's own host can tell from the pid that it
// is gone; anyone else waits until the file is a day old.
void removeIfStale(int folder, const char* name, bool writerEnded) {
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened, named;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        (writerEnded || opened.st_mtime < std::time(nullptr) - kAbandonedSeconds) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
        ::unlinkat(folder, name, 0);
    ::close(fd);
}

} // namespace

int createTemporary(const std::string& folder, std::string_view name, std::string& path) {
    path = folder + temporaryPrefix(folder, name) + thisHost() + "-" + intToStr(::getpid()) + "-" +
           std::string(kUnique, 'X');
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    // Nobody else can hold the new file; where the file system has no locks, the pid in the
    // name still tells.
    if (fd >= 0)
        ::flock(fd, LOCK_EX | LOCK_NB);
    return fd;
}

void removeStaleTemporaries(const std::string& folder, std::string_view name) {
    const std::string prefix = temporaryPrefix(folder, name);
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folderName(folder)), &::closedir);
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries.get())) {
        const std::string_view entryName = entry->d_name;
        if (!entryName.starts_with(prefix))
            continue;
        removeIfStale(::dirfd(entries.get()), entry->d_name,
                      writtenByEndedProcessHere(entryName.substr(prefix.size())));
    }
}

} // namespace pix
