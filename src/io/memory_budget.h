#pragma once

#include "io/memory_ledger.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pix {

// Memory kept back for the program's own work beside its pictures (drawing, dialogs, codecs).
inline constexpr std::int64_t kMemoryReserve = std::int64_t{128} << 20;

// One control group's figures: its memory limit, its use, and the part of the use that is file
// cache on the kernel's inactive list, which it may drop.
struct GroupMemory {
    std::int64_t limit = 0, usage = 0, inactiveFile = 0;
};

// What the system says of its memory, in bytes; a missing figure sets no bound.
struct MemoryFacts {
    std::optional<std::int64_t> available;        // MemAvailable of /proc/meminfo
    std::vector<GroupMemory> controlGroups;       // every group on the path up that sets a limit
    std::optional<std::int64_t> addressSpaceRoom; // RLIMIT_AS less the address space in use
};

// The bytes new pictures may take: the least room the facts leave, each less what the ledger
// holds that the fact does not show as used, less kMemoryReserve, never below 0; without any
// fact, the largest figure. The ledger is trusted for the program's own buffers: pages once
// lent count as used, though MemAvailable and a group's inactive file cache may count them as
// free; a group's file cache counts as free only beyond them.
std::int64_t memoryBudget(const MemoryFacts& facts, const PromisedMemory& promised = {});

// The figures of the process's control groups: the group named in procSelfCgroup and every
// group above it that sets a limit. The unified hierarchy is read under root, version 1's
// memory hierarchy under root + "/memory".
std::vector<GroupMemory> controlGroupMemory(const std::string& root,
                                            std::string_view procSelfCgroup);

// The facts as the system gives them now: /proc/meminfo, the control groups under
// /sys/fs/cgroup, getrlimit and /proc/self/status.
MemoryFacts currentMemoryFacts();

// The bytes new pictures may take now: memoryBudget(currentMemoryFacts(), promisedMemory()), or
// the figure a ScopedMemoryBudget has set less what the ledger holds that MemAvailable would
// not show as used (its unwritten and its lent bytes).
std::int64_t pictureMemoryBudget();

// For tests: while alive, pictureMemoryBudget() takes figure() for the system's own figure.
// The figure is asked anew at every check, so it may follow what a test holds.
class ScopedMemoryBudget {
  public:
    explicit ScopedMemoryBudget(std::function<std::int64_t()> figure);
    explicit ScopedMemoryBudget(std::int64_t bytes);
    ~ScopedMemoryBudget();
    ScopedMemoryBudget(const ScopedMemoryBudget&) = delete;
    ScopedMemoryBudget& operator=(const ScopedMemoryBudget&) = delete;

  private:
    std::function<std::int64_t()> figure_;
    const std::function<std::int64_t()>* previous_;
};

} // namespace pix
