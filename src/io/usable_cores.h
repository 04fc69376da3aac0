#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pix {

// Whole processors a CPU quota of quota microseconds per period allows, rounded up so the
// quota can be used in full; nullopt when either figure says "no limit" (max, -1) or is no
// number.
std::optional<int> quotaCores(std::string_view quota, std::string_view period);

// The tightest CPU quota of the process's control groups, each group and every group above it
// since a parent's quota binds its children too: version 2's cpu.max under root, version 1's
// cpu.cfs_quota_us and cpu.cfs_period_us under root + "/cpu". Nullopt when none sets one.
std::optional<int> controlGroupCores(const std::string& root, std::string_view procSelfCgroup);

// The workers that keep this process's processors busy: the processors its affinity mask
// allows, no more than its control groups' quota, at least 1.
int usableCores();

} // namespace pix
