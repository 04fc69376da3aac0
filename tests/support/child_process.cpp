/*
 * Runs commands in child processes under memory limits, reports how they ended, and runs a check
 * without superuser rights. A MemoryGroup is a directory under /sys/fs/cgroup; the child that
 * runChild forks writes its own id to the group's joinFile before execve, so the whole run of the
 * program counts against the limit. Output goes to a temporary file and not a pipe, so the parent
 * can wait first and read afterwards without a full pipe blocking the child. The group must
 * outlive the children that use it.
 */
#include "support/child_process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pix::test {

namespace {

namespace fs = std::filesystem;

// Flushes before testing the stream: a control file refuses a value at the write itself, which
// buffering would otherwise put off until after the result was taken.
bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.flush();
    return bool(out);
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// This process's path in the version 1 memory hierarchy, from /proc/self/cgroup.
std::string memoryV1Path() {
    // A line has the form id:controllers:path, so "4:memory:/user.slice" yields "/user.slice".
    std::istringstream lines(readText("/proc/self/cgroup"));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (second != std::string::npos && line.substr(first + 1, second - first - 1) == "memory")
            return line.substr(second + 1);
    }
    // With an empty path the new group lands directly below the root of the memory hierarchy.
    return {};
}

// The process id keeps test programs running side by side apart, the counter the groups made
// within one.
std::string uniqueName() {
    static int made = 0;
    return "pixmoira-test-" + std::to_string(::getpid()) + "-" + std::to_string(made++);
}

} // namespace

std::unique_ptr<MemoryGroup> MemoryGroup::make(std::int64_t limitBytes, std::string& whyNot) {
    const std::string limit = std::to_string(limitBytes);
    std::string folder;
    if (fs::exists("/sys/fs/cgroup/cgroup.controllers")) {
        // A new group gets its memory files only when the parent's subtree_control lists the
        // controller, so this is tested before anything is created.
        if (readText("/sys/fs/cgroup/cgroup.subtree_control").find("memory") == std::string::npos) {
            whyNot = "the unified control group hierarchy does not hand out the memory controller";
            return nullptr;
        }
        folder = "/sys/fs/cgroup/" + uniqueName();
    } else if (fs::exists("/sys/fs/cgroup/memory/memory.limit_in_bytes")) {
        folder = "/sys/fs/cgroup/memory" + memoryV1Path() + "/" + uniqueName();
    } else {
        whyNot = "no memory control group hierarchy is mounted under /sys/fs/cgroup";
        return nullptr;
    }
    std::error_code error;
    if (!fs::create_directory(folder, error)) {
        whyNot = "cannot make the control group " + folder + ": " + error.message();
        return nullptr;
    }
    // The kernel fills a new group's directory with its control files, so the presence of
    // memory.max tells which hierarchy this is.
    const bool unified = fs::exists(folder + "/memory.max");
    // Owned from here on, so the return on a failed limit below also removes the directory.
    std::unique_ptr<MemoryGroup> group(new MemoryGroup(folder, folder + "/cgroup.procs"));
    const bool limited = unified ? writeText(folder + "/memory.max", limit)
                                 : writeText(folder + "/memory.limit_in_bytes", limit);
    if (!limited) {
        whyNot = "cannot set the memory limit of " + folder;
        return nullptr;
    }
    // Without swap the kernel must end the process at the limit, as on a machine without it.
    if (unified) {
        writeText(folder + "/memory.swap.max", "0");
    } else {
        writeText(folder + "/memory.swappiness", "0");
        // This limit counts memory and swap together and may not lie below the memory limit, so it
        // is set after that one; equal values leave no room for swap.
        writeText(folder + "/memory.memsw.limit_in_bytes", limit);
    }
    return group;
}

// The kernel's own files need no deleting first, but rmdir fails while a process is still in the
// group, so children must have ended by now.
MemoryGroup::~MemoryGroup() {
    ::rmdir(folder_.c_str());
}

ChildOutcome runChild(const std::vector<std::string>& command, const ChildSetting& setting) {
    // Everything the child needs is made before the fork: after it only system calls.
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    // The setting's variables go before the inherited ones, so a lookup that takes the first match
    // finds them when a name occurs twice.
    std::vector<std::string> variables = setting.environment;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    // Pointers are taken only once variables is complete, since growing it would move the strings.
    std::vector<char*> environment;
    for (const std::string& variable : variables)
        environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    char errorsPath[] = "/tmp/pixmoira-child-XXXXXX";
    const int errors = ::mkstemp(errorsPath);
    const rlimit addressSpace{rlim_t(setting.addressSpaceLimit), rlim_t(setting.addressSpaceLimit)};

    const pid_t child = ::fork();
    // The child leaves by _exit, which skips the exit handlers and stream buffers copied from the
    // parent. Code 126 means that the group or the limit could not be set up, 127 that execve
    // failed; execve does not search PATH, so the command needs a usable path.
    if (child == 0) {
        if (setting.group) {
            const int join = ::open(setting.group->joinFile().c_str(), O_WRONLY);
            // "0" would name the writing thread only in version 1; the whole process joins.
            char id[24];
            const int length = std::snprintf(id, sizeof id, "%d", int(::getpid()));
            if (join < 0 || ::write(join, id, std::size_t(length)) != length)
                ::_exit(126);
            ::close(join);
        }
        if (setting.addressSpaceLimit > 0 && ::setrlimit(RLIMIT_AS, &addressSpace) != 0)
            ::_exit(126);
        ::dup2(errors, 1);
        ::dup2(errors, 2);
        ::execve(arguments[0], arguments.data(), environment.data());
        ::_exit(127);
    }
    // When fork or wait4 fails the defaults stand: exitCode -1 with signal 0, unlike a death by
    // signal, which sets signal too.
    ChildOutcome outcome;
    int status = 0;
    rusage usage{};
    if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        // Linux gives ru_maxrss in kilobytes: 2048 becomes 2097152 bytes.
        outcome.peakResidentBytes = std::int64_t(usage.ru_maxrss) * 1024;
    }
    ::close(errors);
    outcome.output = readText(errorsPath);
    ::unlink(errorsPath);
    return outcome;
}

// In the forked case only the yes or no comes back: changes that check makes to memory are lost,
// and a crash counts as false.
bool asAnOrdinaryUser(const std::function<bool()>& check) {
    if (::geteuid() != 0)
        return check();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        // The user id goes last, because after setuid the process may no longer change its groups.
        // If a step fails, check does not run.
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
                             ::setuid(nobody->pw_uid) == 0;
        ::_exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

} // namespace pix::test
