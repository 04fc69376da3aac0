/*
 * Checks how CPU quotas become a number of cores, first from quota and period texts, then from a
 * small control group tree written into a temporary folder and looked up through several
 * membership texts.
 */
#include "io/file_io.h"
#include "io/usable_cores.h"
#include "settings/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pix {
namespace {

TEST(UsableCores, QuotasOfBothControlGroupVersionsAndTheirParents) {
    // A part of a core counts as a whole one: 150000 / 100000 = 1.5 gives 2, and 0.5 gives 1.
    EXPECT_EQ(quotaCores("150000", "100000\n"), 2);
    EXPECT_EQ(quotaCores("100000", "100000"), 1);
    EXPECT_EQ(quotaCores("50000", "100000"), 1);
    EXPECT_EQ(quotaCores("max", "100000"), std::nullopt);
    EXPECT_EQ(quotaCores("-1\n", "100000\n"), std::nullopt);

    TempFolder root;
    const auto write = [&](const std::string& file, const std::string& text) {
        std::filesystem::create_directories(
            std::filesystem::path(root.path() + file).parent_path());
        writeTextFile(root.path() + file, text);
    };
    write("cpu.max", "max 100000\n");
    write("box/cpu.max", "300000 100000\n");
    write("box/job/cpu.max", "max 100000\n"); // the parent's quota still binds
    write("cpu/old/cpu.cfs_quota_us", "200000\n");
    write("cpu/old/cpu.cfs_period_us", "100000\n");
    write("cpu/free/cpu.cfs_quota_us", "-1\n");
    write("cpu/free/cpu.cfs_period_us", "100000\n");
    // The fourth case has 2 cores from cpu/old and 3 from box, and expects 2. In the fifth, /old
    // belongs to the memory controller, so its quota must not count.
    const struct {
        std::string cgroup;
        std::optional<int> cores;
    } cases[] = {
        {"0::/box/job\n", 3},
        {"0::/\n", std::nullopt},
        {"4:cpu,cpuacct:/old\n0::/\n", 2},
        {"4:cpuacct,cpu:/old\n0::/box/job\n", 2},
        {"4:cpu:/free\n3:memory:/old\n", std::nullopt},
        {"0::/not/mounted\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controlGroupCores(root.path(), c.cgroup), c.cores) << c.cgroup;
    // The real answer depends on the machine, so just the lower bound is checked.
    EXPECT_GE(usableCores(), 1);
}

} // namespace
} // namespace pix
