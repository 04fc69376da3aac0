#include "io/file_io.h"
#include "io/kept_memory.h"
#include "support/child_process.h"
#include "support/large_files.h"
#include "support/memory_fixtures.h"
#include "support/model_fixture.h"
#include "support/zero_jpeg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace pix {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;

// 700 of these are 734,003,200 bytes, less than either the 864,000,000 bytes of coefficients or
// the 780,000,000 bytes of BMP pixels.
constexpr std::int64_t kMiB = std::int64_t{1} << 20;
// The group of a desktop session or a container that is short of memory.
constexpr std::int64_t kGroupLimit = 700 * kMiB;
// Set for the program's own tests run inside the group: the folder of the files.
constexpr const char* kFilesVariable = "PIXMOIRA_MEMORY_GROUP_FILES";

const char* kProgressive = "progressive.jpg"; // 12000 x 12000, 4:4:4: 864 MB of coefficients
const char* kLargeBmp = "large.bmp";          // 16000 x 16250 at 24 bits: 744 MB as a picture
const char* kPhotograph = "photo.jpg";        // 6000 x 4000: 72 MB as a picture
const char* kFitting = "fitting.bmp";         // 15000 x 10000 at 24 bits: 450 MB, as its file

std::string photograph(int i) {
    return std::to_string(i) + kPhotograph;
}

// Files that a process in a 700 MB group must refuse with a message, never be killed for.
class MemoryGroupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (test::kAddressSanitizer)
            GTEST_SKIP() << "AddressSanitizer's shadow memory would be charged to the group";
        std::string whyNot;
        group_ = test::MemoryGroup::make(kGroupLimit, whyNot);
        if (!group_)
            GTEST_SKIP() << "no memory control group: " << whyNot;
        folder_ =
            fs::temp_directory_path() / ("pixmoira-memory-group-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        writeFileAtomically(
            path(kProgressive),
            test::ZeroJpeg{12000, 12000, test::ZeroJpeg::Scans::Progressive}.bytes());
        test::writeBlackBmp(path(kLargeBmp), 16000, 16250);
        test::writeBlackBmp(path(kFitting), 15000, 10000);
        const std::vector<std::uint8_t> photo = test::ZeroJpeg{6000, 4000}.bytes();
        for (int i = 0; i < 10; ++i)
            writeFileAtomically(path(photograph(i)), photo);
    }
    void TearDown() override {
        if (!folder_.empty())
            fs::remove_all(folder_);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    test::ChildOutcome runInGroup(const std::vector<std::string>& command) const {
        return test::runChild(
            command, {.group = group_.get(),
                      .environment = {std::string(kFilesVariable) + "=" + folder_.string()}});
    }
    // Runs one test of InsideAMemoryGroup in a process of its own, in the group.
    void expectPassedInGroup(const std::string& test) const {
        const test::ChildOutcome outcome =
            runInGroup({"/proc/self/exe", "--gtest_filter=InsideAMemoryGroup." + test});
        EXPECT_EQ(outcome.signal, 0) << test << ": " << outcome.output;
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        EXPECT_THAT(outcome.output, HasSubstr("[  PASSED  ] 1 test"));
    }

  private:
    std::unique_ptr<test::MemoryGroup> group_;
    fs::path folder_;
};

TEST_F(MemoryGroupTest, TheBatchToolRefusesWithItsMessage) {
    const struct {
        const char* input;
        std::string message;
    } cases[] = {
        {kProgressive, "メモリが足りないため 12000×12000 の画像を扱えません"},
        {kLargeBmp, path(kLargeBmp) + " を読み込めません: メモリが足りないため 16000×16250 の画像"},
    };
    for (const auto& c : cases) {
        const test::ChildOutcome outcome =
            runInGroup({PIXMOIRA_BATCH_PATH, path(c.input), path("out.bmp")});
        EXPECT_EQ(outcome.signal, 0) << c.input;
        EXPECT_EQ(outcome.exitCode, 1) << c.input << ": " << outcome.output;
        EXPECT_THAT(outcome.output, HasSubstr(c.message));
        EXPECT_FALSE(fs::exists(path("out.bmp")));
    }
}

TEST_F(MemoryGroupTest, TheProgramRefusesWithItsMessageAndKeepsItsPages) {
    expectPassedInGroup("OpeningTheFilesIsRefused");
}

TEST_F(MemoryGroupTest, PhotographsOpenedOneByOneAreRefusedOnceMemoryIsShort) {
    expectPassedInGroup("OpeningTenPhotographsOneByOne");
}

TEST_F(MemoryGroupTest, A150MegapixelBmpOpens) {
    expectPassedInGroup("OpeningAPictureAsLargeAsItsFile");
}

// The folder of the files, inside the group MemoryGroupTest makes.
const char* groupFiles() {
    return std::getenv(kFilesVariable);
}

// Run by the tests above, inside their group.
TEST(InsideAMemoryGroup, OpeningTheFilesIsRefused) {
    const char* folder = groupFiles();
    if (!folder)
        GTEST_SKIP() << "runs inside the group MemoryGroupTest makes";
    ModelFixture f;
    f.open({f.writeBmp("page.bmp", 64, 64)});
    f.open({std::string(folder) + "/" + kProgressive});
    f.open({std::string(folder) + "/" + kLargeBmp});
    using Message = ScriptedHost::Message;
    EXPECT_THAT(f.host.messages,
                ElementsAre(Field(&Message::text, HasSubstr("12000×12000 の画像を扱えません")),
                            Field(&Message::text, HasSubstr("16000×16250 の画像を扱えません"))));
    EXPECT_EQ(f.model->openPageCount(), 1);
}

// As the viewer does, with the buffers of closed and replaced pictures kept for reuse, whose
// pages the kernel goes on counting as its cache once they are written again.
TEST(InsideAMemoryGroup, OpeningTenPhotographsOneByOne) {
    const char* folder = groupFiles();
    if (!folder)
        GTEST_SKIP() << "runs inside the group MemoryGroupTest makes";
    keepFreedBuffers(true);
    ModelFixture f;
    for (int i = 0; i < 10; ++i)
        f.open({std::string(folder) + "/" + photograph(i)});
    const int opened = f.model->openPageCount();
    EXPECT_GE(opened, 6); // eight fit in the 572 MB left for pictures
    ASSERT_EQ(f.host.messages.size(), std::size_t(10 - opened));
    for (const ScriptedHost::Message& message : f.host.messages)
        EXPECT_THAT(message.text, HasSubstr("メモリが足りないため 6000×4000 の画像を扱えません"));
    keepFreedBuffers(false);
}

// The picture takes as much memory as its file: read into the picture, it fits.
TEST(InsideAMemoryGroup, OpeningAPictureAsLargeAsItsFile) {
    const char* folder = groupFiles();
    if (!folder)
        GTEST_SKIP() << "runs inside the group MemoryGroupTest makes";
    ModelFixture f;
    f.open({std::string(folder) + "/" + kFitting});
    EXPECT_TRUE(f.host.messages.empty()) << f.host.messages[0].text;
    ASSERT_EQ(f.model->openPageCount(), 1);
    EXPECT_EQ(f.model->pages()[0].picture.width(), 15000);
}

} // namespace
} // namespace pix
