/*
 * Works out how many threads can run at once: the processors the affinity mask allows, lowered by
 * any CPU quota on the process's control groups. The text of /proc/self/cgroup is split into
 * lines, and for those that concern the CPU the group's folder is walked up to the root of its
 * hierarchy. A missing file or unusable figure becomes nullopt, meaning no limit, so it does not
 * lower the count.
 */
#include "io/usable_cores.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <sstream>

namespace pix {

namespace {

std::optional<std::string> readText(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The whole text must be one number once trailing newlines and spaces are gone, so "max" fails to
// parse and "-1" fails the sign check.
std::optional<std::int64_t> positiveNumber(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

// Empty means unlimited, so it must lose to any number; std::min on the optionals themselves would
// rank it lowest and drop the limit.
std::optional<int> leastOf(std::optional<int> a, std::optional<int> b) {
    if (a && b)
        return std::min(*a, *b);
    return a ? a : b;
}

// The quota one group's files give, when they set one.
std::optional<int> groupQuota(const std::string& folder, bool unified) {
    if (unified) {
        const std::optional<std::string> cpuMax = readText(folder + "cpu.max");
        if (!cpuMax)
            return std::nullopt;
        const std::size_t space = cpuMax->find(' ');
        if (space == std::string::npos)
            return std::nullopt;
        return quotaCores(std::string_view(*cpuMax).substr(0, space),
                          std::string_view(*cpuMax).substr(space + 1));
    }
    const std::optional<std::string> quota = readText(folder + "cpu.cfs_quota_us");
    const std::optional<std::string> period = readText(folder + "cpu.cfs_period_us");
    return quota && period ? quotaCores(*quota, *period) : std::nullopt;
}

// The least quota of the group at path and of every group above it; a group the mount does
// not show (a container sees only its own part of the tree) is passed over.
std::optional<int> quotaAlong(const std::string& hierarchy, std::string path, bool unified) {
    std::optional<int> least;
    // For "/a/b" the folders read are "/a/b/", "/a/" and "/" under hierarchy; the emptied path
    // marks the root, which is read before returning.
    for (;;) {
        while (!path.empty() && path.back() == '/')
            path.pop_back();
        least = leastOf(least, groupQuota(hierarchy + path + "/", unified));
        if (path.empty())
            return least;
        path.erase(std::min(path.size(), path.rfind('/')));
    }
}

bool namesCpuController(std::string_view controllers) {
    std::stringstream list{std::string(controllers)};
    // Whole items are compared, so "cpu,cpuacct" matches but "cpuset" does not.
    for (std::string name; std::getline(list, name, ',');)
        if (name == "cpu")
            return true;
    return false;
}

} // namespace

std::optional<int> quotaCores(std::string_view quota, std::string_view period) {
    const std::optional<std::int64_t> q = positiveNumber(quota), p = positiveNumber(period);
    if (!q || !p)
        return std::nullopt;
    // Rounds up: 150000 per 100000 gives 249999 / 100000 = 2. The cap of 1048576 keeps the result
    // within int.
    return int(std::min<std::int64_t>((*q + *p - 1) / *p, 1 << 20));
}

std::optional<int> controlGroupCores(const std::string& root, std::string_view procSelfCgroup) {
    std::optional<int> least;
    std::stringstream lines{std::string(procSelfCgroup)};
    // Lines read "hierarchy:controllers:path"; the unified hierarchy is "0::path".
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find(':');
        // Only the first two colons split the line, so a path that contains colons stays whole:
        // "0::/a:b" gives "/a:b".
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (line.compare(0, first, "0") == 0 && controllers.empty())
            least = leastOf(least, quotaAlong(root, path, true));
        else if (namesCpuController(controllers))
            least = leastOf(least, quotaAlong(root + "/cpu", path, false));
    }
    return least;
}

int usableCores() {
    int cores = 1;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // If the call fails, cores stays 1, and a quota can only lower the count.
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        cores = std::max(1, CPU_COUNT(&allowed));
    if (const std::optional<std::string> groups = readText("/proc/self/cgroup"))
        if (const std::optional<int> quota = controlGroupCores("/sys/fs/cgroup", *groups))
            cores = std::min(cores, std::max(1, *quota));
    return cores;
}

} // namespace pix
