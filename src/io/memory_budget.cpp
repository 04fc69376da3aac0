/*
 * Works out how many bytes new pictures may take, from the kernel's figures in /proc, the control
 * group files and getrlimit. pictureMemoryBudget() is the way in: it asks the ledger first, then
 * gathers the facts, and memoryBudget() does the arithmetic on both without touching the system. A
 * limit or a free-memory figure that cannot be read stays nullopt and sets no bound, so a failed
 * read never ends in an error. The one piece of shared state here is budgetForTests, which
 * ScopedMemoryBudget objects set and put back in nested order.
 */
#include "io/memory_budget.h"

#include "io/memory_texts.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace pix {

namespace {

// Null means the system's own figures count; otherwise it points at the figure_ inside a living
// ScopedMemoryBudget, which owns it.
const std::function<std::int64_t()>* budgetForTests = nullptr;

// The files of one control group hierarchy, below the control group root.
struct GroupFiles {
    const char* folder;
    const char* limit;
    const char* usage;
    const char* inactiveFile; // the field of memory.stat
};
constexpr GroupFiles kUnified{"", "memory.max", "memory.current", "inactive_file"};
// Version 1's plain inactive_file leaves out the child groups; the total_ field covers them.
constexpr GroupFiles kVersion1{"/memory", "memory.limit_in_bytes", "memory.usage_in_bytes",
                               "total_inactive_file"};

// The whole of a small file of the kernel's; its size on disk says nothing, so read to the end.
std::optional<std::string> readSystemText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ::close(fd);
            // A failed read drops what was already gathered, so no cut-off text is parsed; an
            // empty file gives an empty string, not nullopt.
            return got == 0 ? std::optional<std::string>(std::move(text)) : std::nullopt;
        }
        text.append(buffer, std::size_t(got));
    }
}

// nullopt stands for "no bound", not for 0: with 5 and nullopt the answer is 5, and only two
// missing values give nullopt.
std::optional<std::int64_t> leastOf(std::optional<std::int64_t> a, std::optional<std::int64_t> b) {
    if (a && b)
        return std::min(*a, *b);
    return a ? a : b;
}

// One group's figures, when it sets a limit.
std::optional<GroupMemory> groupMemory(const std::string& folder, const GroupFiles& files) {
    const std::optional<std::string> limitText = readSystemText(folder + files.limit);
    const std::optional<std::int64_t> limit = limitText ? memoryLimit(*limitText) : std::nullopt;
    const std::optional<std::string> usageText = readSystemText(folder + files.usage);
    const std::optional<std::int64_t> usage = usageText ? byteCount(*usageText) : std::nullopt;
    if (!limit || !usage)
        return std::nullopt;
    const std::optional<std::string> stat = readSystemText(folder + "memory.stat");
    // Without the cache figure the group still counts, with 0 bytes to drop, which gives the
    // smaller room.
    const std::int64_t inactive = stat ? numberField(*stat, files.inactiveFile).value_or(0) : 0;
    return GroupMemory{*limit, *usage, inactive};
}

// The group at path and every group above it, since a parent's limit binds its children too.
// A group the mount does not show (a container sees only its own part of the tree) is passed
// over.
void addGroupsAlong(const std::string& root, const GroupFiles& files, std::string path,
                    std::vector<GroupMemory>& groups) {
    // "/a/b" reads the folders "/a/b/", "/a/" and "/" in turn. The test for an empty path comes
    // after the reading, so the top group is read too, and just once.
    for (;;) {
        while (!path.empty() && path.back() == '/')
            path.pop_back();
        if (const std::optional<GroupMemory> group =
                groupMemory(root + files.folder + path + "/", files))
            groups.push_back(*group);
        if (path.empty())
            return;
        const std::size_t slash = path.rfind('/');
        path.erase(slash == std::string::npos ? 0 : slash);
    }
}

std::optional<std::int64_t> currentAddressSpaceRoom() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    const std::optional<std::string> status = readSystemText("/proc/self/status");
    const std::optional<std::int64_t> kilobytes =
        status ? numberField(*status, "VmSize:") : std::nullopt;
    if (!kilobytes)
        return std::nullopt;
    // rlim_t is unsigned, so a huge limit is cut to the largest signed value before the cast,
    // which could otherwise turn it negative.
    const auto allowed = std::int64_t(
        std::min<rlim_t>(limit.rlim_cur, rlim_t(std::numeric_limits<std::int64_t>::max())));
    return allowed - *kilobytes * 1024;
}

} // namespace

std::int64_t memoryBudget(const MemoryFacts& facts, const PromisedMemory& promised) {
    const auto less = [](std::optional<std::int64_t> fact, std::int64_t promise) {
        return fact ? std::optional<std::int64_t>(*fact - promise) : std::nullopt;
    };
    // The lent pages may all be among a group's inactive file cache: only what lies beyond
    // them may be the cache of others that the kernel can drop.
    std::optional<std::int64_t> groupRoom;
    // With limit 1000, usage 900, inactive cache 300 and 200 lent, the room is 100 + 100 = 200;
    // with 400 lent the cache adds 0 and the room is 100.
    for (const GroupMemory& group : facts.controlGroups)
        groupRoom =
            leastOf(groupRoom, group.limit - group.usage +
                                   std::max<std::int64_t>(group.inactiveFile - promised.lent, 0));
    // Lent bytes come off MemAvailable alone, as the group rooms have already allowed for them.
    // Placed but unwritten buffers are mapped, so the address space is charged only for the
    // unmapped ones. In MiB: available 1000, lent 100, group room 800, unwritten 200, address
    // space 700, unmapped 50 gives min(min(900, 800) - 200, 650) = 600, and 472 after the reserve.
    const std::optional<std::int64_t> least =
        leastOf(less(leastOf(less(facts.available, promised.lent), groupRoom), promised.unwritten),
                less(facts.addressSpaceRoom, promised.unmapped));
    if (!least)
        return std::numeric_limits<std::int64_t>::max();
    return std::max<std::int64_t>(*least - kMemoryReserve, 0);
}

std::vector<GroupMemory> controlGroupMemory(const std::string& root,
                                            std::string_view procSelfCgroup) {
    const ControlGroups named = parseControlGroups(procSelfCgroup);
    std::vector<GroupMemory> groups;
    if (named.unified)
        addGroupsAlong(root, kUnified, *named.unified, groups);
    if (named.memoryV1)
        addGroupsAlong(root, kVersion1, *named.memoryV1, groups);
    return groups;
}

MemoryFacts currentMemoryFacts() {
    MemoryFacts facts;
    if (const std::optional<std::string> meminfo = readSystemText("/proc/meminfo"))
        if (const std::optional<std::int64_t> kilobytes = numberField(*meminfo, "MemAvailable:"))
            facts.available = *kilobytes * 1024;
    if (const std::optional<std::string> groups = readSystemText("/proc/self/cgroup"))
        facts.controlGroups = controlGroupMemory("/sys/fs/cgroup", *groups);
    facts.addressSpaceRoom = currentAddressSpaceRoom();
    return facts;
}

std::int64_t pictureMemoryBudget() {
    // The ledger is asked before the facts: a page written in between is then counted twice, which
    // only lowers the budget. The other way round it would be counted nowhere.
    const PromisedMemory promised = promisedMemory();
    // kMemoryReserve is not taken off a test's figure, so a test gets exactly the room it names.
    if (budgetForTests)
        return std::max<std::int64_t>((*budgetForTests)() - promised.unwritten - promised.lent, 0);
    return memoryBudget(currentMemoryFacts(), promised);
}

// previous_ must take the old pointer before the body replaces it. The pointer leads into this
// very object, which therefore must not move.
ScopedMemoryBudget::ScopedMemoryBudget(std::function<std::int64_t()> figure)
    : figure_(std::move(figure)), previous_(budgetForTests) {
    budgetForTests = &figure_;
}

ScopedMemoryBudget::ScopedMemoryBudget(std::int64_t bytes)
    : ScopedMemoryBudget([bytes] { return bytes; }) {}

ScopedMemoryBudget::~ScopedMemoryBudget() {
    // Nested overrides must end in the reverse order of their making, or the pointer would lead to
    // a figure already gone.
    budgetForTests = previous_;
}

} // namespace pix
