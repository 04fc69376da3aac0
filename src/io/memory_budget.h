#pragma once

#include "io/memory_ledger.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pix {

// Memory kept back for the program's own work beside its pictures (drawing, dialogs, codecs).
inline constexpr std::int64_t kMemoryReserve = std::int64_t{128} << 20;

// What the system says this process may still take, in bytes; a missing figure sets no bound.
struct MemoryFacts {
    std::optional<std::int64_t> available;        // MemAvailable of /proc/meminfo
    std::optional<std::int64_t> controlGroupRoom; // the tightest control group limit less its use
    std::optional<std::int64_t> addressSpaceRoom; // RLIMIT_AS less the address space in use
};

// The bytes new pictures may take: the least of the facts, each less what the ledger has promised
// that it does not show yet, less kMemoryReserve, never below 0; without any fact, the largest
// figure.
std::int64_t memoryBudget(const MemoryFacts& facts, const PromisedMemory& promised = {});

// The room the process's control groups leave it: for each group named in procSelfCgroup and
// every group above it, the memory limit less the memory used, file cache the kernel can drop
// counting as free; the least of them. The unified hierarchy is read under root, version 1's
// memory hierarchy under root + "/memory". Nullopt when no group sets a limit.
std::optional<std::int64_t> controlGroupRoom(const std::string& root,
                                             std::string_view procSelfCgroup);

// The facts as the system gives them now: /proc/meminfo, the control groups under
// /sys/fs/cgroup, getrlimit and /proc/self/status.
MemoryFacts currentMemoryFacts();

// The bytes new pictures may take now: memoryBudget(currentMemoryFacts(), promisedMemory()), or
// the figure a ScopedMemoryBudget has set less the promised bytes not yet written.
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
