#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pix::test {

// How a child process ended and what it wrote (standard output and error).
struct ChildOutcome {
    int exitCode = -1; // -1: ended by a signal
    int signal = 0;
    std::string output;
    std::int64_t peakResidentBytes = 0;
};

// A memory control group of its own for child processes, without swap, removed with this object.
// Made below this process's own group in the version 1 hierarchy, or below the root of the
// unified one; either needs a process allowed to make groups (root).
class MemoryGroup {
  public:
    // nullptr with the reason in whyNot when this system or user cannot make one.
    static std::unique_ptr<MemoryGroup> make(std::int64_t limitBytes, std::string& whyNot);
    ~MemoryGroup();
    MemoryGroup(const MemoryGroup&) = delete;
    MemoryGroup& operator=(const MemoryGroup&) = delete;

    // The file a process writes its id to, to join.
    const std::string& joinFile() const { return procs_; }

  private:
    MemoryGroup(std::string folder, std::string procs)
        : folder_(std::move(folder)), procs_(std::move(procs)) {}
    std::string folder_;
    std::string procs_;
};

// Where and how a child runs: in a memory group, under an address-space limit, with more
// environment variables ("NAME=value").
struct ChildSetting {
    const MemoryGroup* group = nullptr;
    std::int64_t addressSpaceLimit = 0; // 0: none
    std::vector<std::string> environment;
};

// Runs program with arguments and waits for it.
ChildOutcome runChild(const std::vector<std::string>& command, const ChildSetting& setting = {});

// Runs check as a user other than the superuser, whom permissions do not bind: in this
// process when it is not the superuser, else in a child that takes nobody's rights. True when
// the check held; false also where there is no user "nobody" to be.
bool asAnOrdinaryUser(const std::function<bool()>& check);

} // namespace pix::test
