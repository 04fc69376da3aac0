#include "io/file_io.h"
#include "support/child_process.h"
#include "support/memory_fixtures.h"
#include "support/zero_jpeg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace pix {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kMiB = std::int64_t{1} << 20;

// A 12000 x 12000 progressive file needs 864 MB of coefficients and a 432 MB picture. Under
// 1200 MB of address space the coefficients alone would fit, and were decoded, and the tool
// refused only the picture after them; the whole need is refused before libjpeg takes any.
TEST(BatchMemory, AProgressiveFileIsRefusedBeforeItsCoefficientsAreMade) {
    if (test::kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer needs more address space than any limit leaves";
    const fs::path folder =
        fs::temp_directory_path() / ("pixmoira-batch-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string input = (folder / "progressive.jpg").string();
    const std::string output = (folder / "out.bmp").string();
    writeFileAtomically(input,
                        test::ZeroJpeg{12000, 12000, test::ZeroJpeg::Scans::Progressive}.bytes());

    const test::ChildOutcome outcome =
        test::runChild({PIXMOIRA_BATCH_PATH, input, output}, {.addressSpaceLimit = 1200 * kMiB});
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("メモリが足りないため 12000×12000 の画像を扱えません"),
              std::string::npos)
        << outcome.output;
    EXPECT_LT(outcome.peakResidentBytes, 200 * kMiB);
    EXPECT_FALSE(fs::exists(output));
    fs::remove_all(folder);
}

} // namespace
} // namespace pix
