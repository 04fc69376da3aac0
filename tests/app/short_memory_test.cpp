#include "io/file_io.h"
#include "io/memory_budget.h"
#include "io/memory_texts.h"
#include "support/memory_fixtures.h"
#include "support/model_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pix {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;

constexpr std::int64_t kMiB = std::int64_t{1} << 20;
// Pages of 1024 x 512 x 3 bytes, large enough to be checked.
constexpr int kPageWidth = 1024, kPageHeight = 512;
constexpr std::int64_t kPageBytes = std::int64_t{kPageWidth} * kPageHeight * 3;

// A message box with the memory refusal for a picture of the given size.
auto memoryRefusal(const std::string& size, const std::string& title) {
    return AllOf(Field(&ScriptedHost::Message::text,
                       HasSubstr("メモリが足りないため " + size + " の画像を扱えません")),
                 Field(&ScriptedHost::Message::title, title),
                 Field(&ScriptedHost::Message::icon, MessageIcon::Error));
}

// The bytes the model's pictures hold, a picture shared by several places counted once: what
// the system would no longer have available.
std::int64_t heldBytes(const WindowModel& m) {
    std::set<const Bitmap*> held;
    for (int slot = 0; slot < kPageSlots; ++slot)
        held.insert(m.pages()[slot].picture.bitmap());
    held.insert(m.undoPicture.bitmap());
    held.insert(m.controls().Image1.picture.bitmap());
    std::int64_t bytes = 0;
    for (const Bitmap* bitmap : held)
        bytes += bitmap ? std::int64_t(bitmap->byteSize()) : 0;
    return bytes;
}

struct ShortMemory : ::testing::Test {
    ModelFixture f;
    WindowModel& m = *f.model;
    std::string page = f.writeBmp("page.bmp", kPageWidth, kPageHeight, 7);
    std::string huge = f.path("huge.bmp");

    ShortMemory() { writeFileAtomically(huge, test::hugeRunLengthBmp()); }
};

TEST_F(ShortMemory, TheSmallRunLengthFileIsRefusedAndTheOpenPagesStay) {
    ASSERT_EQ(readWholeFile(huge).size(), 102u);
    f.open({page});
    const Picture before = m.pages()[0].picture;
    const std::string caption = m.controls().caption;
    const ScopedMemoryBudget budget(100 * kMiB);

    f.open({huge, page}); // the file after the refused one is not opened
    m.dispatch(event::FilesDropped{{huge}});

    EXPECT_THAT(f.host.messages, ElementsAre(memoryRefusal("16389×15875", "エラー"),
                                             memoryRefusal("16389×15875", "Pixmoira")));
    EXPECT_THAT(m.pages().tabTexts(), ElementsAre("page.bmp"));
    EXPECT_EQ(m.openPageCount(), 1);
    EXPECT_EQ(m.pages()[0].picture.bitmap(), before.bitmap());
    EXPECT_EQ(m.controls().Image1.picture.bitmap(), before.bitmap());
    EXPECT_EQ(m.controls().caption, caption);
    EXPECT_EQ(m.OpeningInProgress, 0);
}

TEST_F(ShortMemory, TenPagesUpToTheFigureAndTheEleventhPictureRefused) {
    // The figure falls as the model holds pictures, as the system's would. The pages come from
    // a small JPEG file: a BMP's bytes, held beside the picture made of them, would need room too.
    const std::string small = f.writeJpeg("page.jpg", kPageWidth, kPageHeight);
    const ScopedMemoryBudget budget([&] { return 10 * kPageBytes - heldBytes(m); });
    f.open(std::vector<std::string>(10, small));
    EXPECT_TRUE(f.host.messages.empty());
    ASSERT_EQ(m.openPageCount(), 10);
    // The page, its display and the undo snapshot share one picture.
    EXPECT_EQ(m.undoPicture.bitmap(), m.pages()[9].picture.bitmap());
    EXPECT_EQ(m.controls().Image1.picture.bitmap(), m.pages()[9].picture.bitmap());
    EXPECT_EQ(heldBytes(m), 10 * kPageBytes);

    const Picture last = m.pages()[9].picture;
    m.dispatch(event::MenuClick{MenuId::Color1}); // its working copy would be the eleventh picture
    EXPECT_THAT(f.host.messages, ElementsAre(memoryRefusal("1024×512", "Pixmoiraエラー")));
    EXPECT_EQ(m.openPageCount(), 10);
    EXPECT_EQ(m.pages()[9].picture.bitmap(), last.bitmap());
}

TEST_F(ShortMemory, AnEffectThatDoesNotFitLeavesPageUndoAndFile) {
    f.open({page});
    const Picture before = m.pages()[0].picture;
    const std::vector<std::uint8_t> file = readWholeFile(page);
    // The first `granted` pictures fit, then nothing: the inversion's working copy, the
    // rotation's result (a rotation reads the page's own pixels).
    const struct {
        MenuId effect;
        int granted;
        const char* size; // of the picture refused
    } cases[] = {{MenuId::Color1, 0, "1024×512"}, {MenuId::Kaiten90, 0, "512×1024"}};
    for (const auto& c : cases) {
        int asked = 0;
        const ScopedMemoryBudget budget([&] { return asked++ < c.granted ? kPageBytes : 0; });
        f.host.messages.clear();
        m.dispatch(event::MenuClick{c.effect});
        const std::string which = std::string(menuName(c.effect)) + " " + std::to_string(c.granted);
        EXPECT_EQ(asked, c.granted + 1) << which;
        EXPECT_THAT(f.host.messages, ElementsAre(memoryRefusal(c.size, "Pixmoiraエラー"))) << which;
        EXPECT_EQ(m.pages()[0].picture.bitmap(), before.bitmap()) << which;
        EXPECT_EQ(m.controls().Image1.picture.bitmap(), before.bitmap()) << which;
        EXPECT_EQ(m.undoPicture.bitmap(), before.bitmap()) << which;
        EXPECT_EQ(m.pages()[0].record[PageField::Modified], "0") << which;
        EXPECT_EQ(m.pages()[0].record[PageField::ShownWidth], "1024") << which;
        EXPECT_EQ(m.controls().Image1.width, kPageWidth) << which;
    }
    m.dispatch(event::MenuClick{MenuId::Z1});
    EXPECT_EQ(m.pages()[0].picture.bitmap(), before.bitmap());
    EXPECT_EQ(readWholeFile(page), file);
}

// With a real address-space limit the program reports instead of failing inside the allocator
// or being ended; run in a child so the limit stays there.
TEST_F(ShortMemory, ARealAddressSpaceLimitIsReported) {
    if (test::kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer needs more address space than any limit leaves";
    f.open({page});
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::ifstream statusFile("/proc/self/status");
        const std::string status{std::istreambuf_iterator<char>(statusFile), {}};
        const std::int64_t used = numberField(status, "VmSize:").value_or(0) * 1024;
        // Room for what the program has and a little more: far less than the 254 MB canvas.
        const auto allowed = rlim_t(used + kMemoryReserve + 64 * kMiB);
        const rlimit room{allowed, allowed};
        if (used == 0 || ::setrlimit(RLIMIT_AS, &room) != 0)
            ::_exit(2);
        f.open({huge});
        const bool reported = f.host.messages.size() == 1 &&
                              f.host.messages[0].text.find("16389×15875") != std::string::npos &&
                              m.openPageCount() == 1;
        ::_exit(reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace pix
