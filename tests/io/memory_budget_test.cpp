#include "io/memory_budget.h"
#include "io/memory_texts.h"
#include "settings/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace pix {
namespace {

constexpr std::int64_t kMiB = std::int64_t{1} << 20;
constexpr std::optional<std::int64_t> none = std::nullopt;

TEST(MemoryTexts, NumberFieldsOfProcAndControlGroupFiles) {
    const std::string meminfo = "MemTotal:       16318480 kB\n"
                                "MemFree:         1203344 kB\n"
                                "MemAvailable:   12091576 kB\n"
                                "Buffers:          402112 kB\n";
    const std::string stat = "anon 8192\n"
                             "inactive_file_extra 1\n"
                             "inactive_file 4096\n"
                             "total_inactive_file 9\n";
    // The number comes back in the unit of the file, so kB values are not multiplied. Spaces and
    // tabs before it are skipped, and a missing field or one without a number gives no value
    // rather than 0.
    const struct {
        std::string text, name;
        std::optional<std::int64_t> value;
    } cases[] = {
        {meminfo, "MemAvailable:", 12091576},
        {meminfo, "MemTotal:", 16318480},
        {meminfo, "Cached:", none},
        {"VmPeak:\t  250000 kB\nVmSize:\t  245116 kB\n", "VmSize:", 245116},
        {stat, "inactive_file", 4096}, // neither a longer name nor one ending in it
        {stat, "total_inactive_file", 9},
        {"MemAvailable: lots kB\n", "MemAvailable:", none},
        {"MemAvailable:", "MemAvailable:", none},
        {"", "MemAvailable:", none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberField(c.text, c.name), c.value) << c.name << " in " << c.text;
}

TEST(MemoryTexts, LimitsAndCounts) {
    EXPECT_EQ(memoryLimit("536870912\n"), 536870912);
    EXPECT_EQ(memoryLimit("max\n"), none);
    // This is 2^63 - 4096, which still fits the 64-bit type and would parse as an ordinary number,
    // so it has to be recognised as meaning unlimited.
    EXPECT_EQ(memoryLimit("9223372036854771712\n"), none); // version 1's "no limit"
    EXPECT_EQ(memoryLimit(""), none);
    EXPECT_EQ(memoryLimit("12ab\n"), none);
    EXPECT_EQ(byteCount("  73400320\n"), 73400320);
    EXPECT_EQ(byteCount("-5\n"), none);
}

TEST(MemoryTexts, ControlGroupsOfBothVersions) {
    // A line reads number:controllers:path. The unified group is the line with number 0 and no
    // controllers; the version 1 group is the one whose comma-separated list has memory as a whole
    // entry, so memoryless does not count. The last line may lack its newline, and a line of
    // another form is passed over.
    const struct {
        std::string text;
        std::optional<std::string> unified, memoryV1;
    } cases[] = {
        {"0::/user.slice/user-1000.slice/session-2.scope\n",
         "/user.slice/user-1000.slice/session-2.scope", std::nullopt},
        {"12:memory:/user.slice\n5:cpu,cpuacct:/\n0::/init.scope\n", "/init.scope", "/user.slice"},
        {"3:cpuacct,memory,pids:/docker/abc", std::nullopt, "/docker/abc"},
        {"4:memoryless:/x\n1:name=systemd:/\ngarbage\n", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const ControlGroups groups = parseControlGroups(c.text);
        EXPECT_EQ(groups.unified, c.unified) << c.text;
        EXPECT_EQ(groups.memoryV1, c.memoryV1) << c.text;
    }
}

TEST(MemoryBudget, TheLeastFactLessTheReserve) {
    constexpr std::int64_t kGiB = 1024 * kMiB;
    const struct {
        MemoryFacts facts;
        std::int64_t budget;
    } cases[] = {
        {{}, std::numeric_limits<std::int64_t>::max()},
        {{.available = kGiB}, kGiB - kMemoryReserve},
        {{.available = 4 * kGiB,
          .controlGroups = {{.limit = kGiB, .usage = 600 * kMiB, .inactiveFile = 88 * kMiB}},
          .addressSpaceRoom = 2 * kGiB},
         512 * kMiB - kMemoryReserve},
        {{.available = 4 * kGiB, .addressSpaceRoom = 300 * kMiB}, 300 * kMiB - kMemoryReserve},
        {{.available = kMemoryReserve / 2}, 0},
        {{.addressSpaceRoom = -kMiB}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memoryBudget(c.facts), c.budget);
}

// Free memory and a control group's use see pages once written; the address space sees them
// once mapped. So each fact loses only the promises it cannot see.
TEST(MemoryBudget, EachFactLessThePromisesItDoesNotSee) {
    constexpr std::int64_t kGiB = 1024 * kMiB;
    const struct {
        MemoryFacts facts;
        PromisedMemory promised;
        std::int64_t budget;
    } cases[] = {
        {{.available = kGiB}, {.unwritten = 300 * kMiB}, 724 * kMiB - kMemoryReserve},
        {{.controlGroups = {{.limit = kGiB}}},
         {.unwritten = 300 * kMiB, .unmapped = 100 * kMiB},
         724 * kMiB - kMemoryReserve},
        {{.addressSpaceRoom = kGiB},
         {.unwritten = 300 * kMiB, .unmapped = 100 * kMiB},
         924 * kMiB - kMemoryReserve},
        {{.available = 2 * kGiB, .addressSpaceRoom = kGiB},
         {.unwritten = 1536 * kMiB, .unmapped = 0},
         512 * kMiB - kMemoryReserve},
        {{}, {.unwritten = kGiB, .unmapped = kGiB}, std::numeric_limits<std::int64_t>::max()},
        {{.available = kGiB}, {.unwritten = 2 * kGiB}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memoryBudget(c.facts, c.promised), c.budget);
}

// A control group tree in a folder: each group a folder with its memory files.
void writeGroup(const std::string& folder, const std::string& limit, const std::string& usage,
                const std::string& limitName = "memory.max",
                const std::string& usageName = "memory.current", const std::string& stat = "") {
    // Parent folders are made as needed but get no memory files of their own. A memory.stat is
    // written just when a text is given, so groups without one are covered too.
    std::filesystem::create_directories(folder);
    writeTextFile(folder + "/" + limitName, limit + "\n");
    writeTextFile(folder + "/" + usageName, usage + "\n");
    if (!stat.empty())
        writeTextFile(folder + "/memory.stat", stat);
}

std::vector<std::int64_t> limits(const std::vector<GroupMemory>& groups) {
    std::vector<std::int64_t> found;
    for (const GroupMemory& group : groups)
        found.push_back(group.limit);
    return found;
}

TEST(MemoryBudget, TheGroupsOnThePathUpOfBothVersions) {
    using Limits = std::vector<std::int64_t>;
    const TempFolder root;
    const std::string& r = root.path();
    // The parent limits, with 100000 bytes of droppable file cache; the child does not.
    writeGroup(r + "user.slice", "1000000", "400000", "memory.max", "memory.current",
               "anon 300000\ninactive_file 100000\n");
    writeGroup(r + "user.slice/app.scope", "max", "100");
    const std::vector<GroupMemory> parent = controlGroupMemory(r, "0::/user.slice/app.scope\n");
    ASSERT_EQ(parent.size(), 1u);
    EXPECT_EQ(parent[0].limit, 1000000);
    EXPECT_EQ(parent[0].usage, 400000);
    EXPECT_EQ(parent[0].inactiveFile, 100000);
    EXPECT_EQ(limits(controlGroupMemory(r, "0::/user.slice\n")), Limits{1000000});

    // A limited child and its parent.
    writeGroup(r + "user.slice/tight.scope", "50000", "20000");
    EXPECT_EQ(limits(controlGroupMemory(r, "0::/user.slice/tight.scope\n")),
              (Limits{50000, 1000000}));
    EXPECT_EQ(
        memoryBudget({.controlGroups = controlGroupMemory(r, "0::/user.slice/tight.scope\n")}), 0);

    // No limit anywhere.
    EXPECT_TRUE(controlGroupMemory(r, "0::/system.slice\n").empty());

    // A container sees its own group at the root and not the path the kernel names.
    writeTextFile(r + "memory.max", "2000\n");
    writeTextFile(r + "memory.current", "500\n");
    EXPECT_EQ(limits(controlGroupMemory(r, "0::/docker/abc\n")), Limits{2000});

    // Version 1 keeps memory in its own hierarchy with other file names.
    writeGroup(r + "memory/docker/abc", "1200", "1000", "memory.limit_in_bytes",
               "memory.usage_in_bytes", "total_inactive_file 300\n");
    const std::vector<GroupMemory> version1 = controlGroupMemory(r, "5:memory:/docker/abc\n");
    ASSERT_EQ(version1.size(), 1u);
    EXPECT_EQ(version1[0].limit, 1200);
    EXPECT_EQ(version1[0].usage, 1000);
    EXPECT_EQ(version1[0].inactiveFile, 300);
}

// Pages of buffers kept for reuse, or taken from them and written again, stay the kernel's
// inactive file cache until its reclaim next looks at them: MemAvailable counts them as free,
// and so does a group's use less its inactive file cache. The ledger's word stands for them.
TEST(MemoryBudget, PagesOnceLentCountAsUsedWhateverTheKernelSays) {
    const TempFolder root;
    const std::string& r = root.path();
    const std::string limit = std::to_string(1000 * kMiB), usage = std::to_string(600 * kMiB);
    // 600 MiB of 1000 used, 250 of it inactive file cache: 200 may be ours, only 50 others'.
    const std::string cache = std::to_string(250 * kMiB);
    writeGroup(r + "viewer", limit, usage, "memory.max", "memory.current",
               "inactive_file " + cache + "\n");
    writeGroup(r + "memory/viewer", limit, usage, "memory.limit_in_bytes", "memory.usage_in_bytes",
               "total_inactive_file " + cache + "\n");
    // Less cache than our pages: they went back to the anonymous list, no one's cache is free.
    writeGroup(r + "reclaimed", limit, usage, "memory.max", "memory.current",
               "inactive_file " + std::to_string(50 * kMiB) + "\n");
    const struct {
        const char* what;
        MemoryFacts facts;
        std::int64_t budget;
    } cases[] = {
        {"MemAvailable alone", {.available = 700 * kMiB}, 500 * kMiB},
        {"unified", {.controlGroups = controlGroupMemory(r, "0::/viewer\n")}, 450 * kMiB},
        {"version 1", {.controlGroups = controlGroupMemory(r, "4:memory:/viewer\n")}, 450 * kMiB},
        {"reclaimed", {.controlGroups = controlGroupMemory(r, "0::/reclaimed\n")}, 400 * kMiB},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memoryBudget(c.facts, {.lent = 200 * kMiB}), c.budget - kMemoryReserve) << c.what;
}

TEST(MemoryBudget, TheSystemTellsItsAvailableMemory) {
    const MemoryFacts facts = currentMemoryFacts();
    // Stops the test before the next line would read an empty optional.
    ASSERT_TRUE(facts.available.has_value());
    EXPECT_GT(*facts.available, 0);
}

TEST(MemoryBudget, ATestFigureStandsInForTheSystemWhileItLives) {
    {
        const ScopedMemoryBudget outer(10 * kMiB);
        EXPECT_EQ(pictureMemoryBudget(), 10 * kMiB);
        {
            std::int64_t held = 0;
            // The figure is asked for at each query, not once at construction: held changes
            // afterwards, and 5 - 2 gives 3 MiB. It is captured by reference, so it is declared
            // before the budget and outlives it.
            const ScopedMemoryBudget inner([&] { return 5 * kMiB - held; });
            held = 2 * kMiB;
            EXPECT_EQ(pictureMemoryBudget(), 3 * kMiB);
        }
        // The end of the inner budget brings back the outer one, not the system's figure, so
        // budgets can be nested.
        EXPECT_EQ(pictureMemoryBudget(), 10 * kMiB);
    }
    EXPECT_NE(pictureMemoryBudget(), 10 * kMiB);
}

} // namespace
} // namespace pix
