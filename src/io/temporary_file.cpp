#include "io/temporary_file.h"

#include "base/text.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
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

const char* folderName(const std::string& folder) {
    return folder.empty() ? "." : folder.c_str();
}

// What every temporary of the target starts with: short enough for the folder however long
// the target's own name is.
std::string temporaryPrefix(const std::string& folder, std::string_view name) {
    long longest = ::pathconf(folderName(folder), _PC_NAME_MAX);
    if (longest <= 0)
        longest = NAME_MAX;
    // The leading dot, the mark, the pid, its dash and the unique part; a folder that allows
    // fewer characters than that gets none of the name.
    const std::size_t reserved = 1 + kMark.size() + kLongestPid + 1 + kUnique;
    const std::size_t room = std::size_t(longest) > reserved ? std::size_t(longest) - reserved : 0;
    return "." + std::string(name.substr(0, room)) + std::string(kMark);
}

// The writer's process in what follows the prefix ("<pid>-XXXXXX"); 0 when it is not ours.
pid_t writerOf(std::string_view rest) {
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    const std::size_t digits = std::size_t(end - rest.data());
    if (error != std::errc() || pid <= 0 || rest.size() != digits + 1 + kUnique ||
        rest[digits] != '-')
        return 0;
    return pid;
}

bool hasEnded(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// A process of another machine or container sharing the folder has a pid that means nothing
// here; its lock still shows the file is in use.
void removeIfUnlocked(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened, named;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
        ::unlinkat(folder, name, 0);
    ::close(fd);
}

} // namespace

int createTemporary(const std::string& folder, std::string_view name, std::string& path) {
    path = folder + temporaryPrefix(folder, name) + intToStr(::getpid()) + "-" +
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
        const pid_t writer = writerOf(entryName.substr(prefix.size()));
        if (writer > 0 && hasEnded(writer))
            removeIfUnlocked(::dirfd(entries.get()), entry->d_name);
    }
}

} // namespace pix
