#include "base/error.h"
#include "image/bmp_codec.h"
#include "io/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace pix {
namespace {

const std::filesystem::path kFolder =
    std::filesystem::path(PIXMOIRA_TEST_DATA) / "image" / "fuzz_regressions" / "bmp";

// Each input a fuzzer once crashed on, with what decoding it must give now: a picture of the
// size named, or a pix::Error whose text holds the words named.
struct Regression {
    const char* file;
    int width, height;   // when it decodes
    const char* refusal; // when it is refused
};

const Regression kRegressions[] = {
    {"png_size_refused_after_header_read.bmp", 0, 0, "画像が大きすぎます"},
    {"rle8_huge_picture_truncated_data.bmp", 0, 0, "画素データが途中で切れています"},
};

TEST(FuzzRegressions, EachBmpInputGivesItsExpectedOutcome) {
    for (const Regression& regression : kRegressions) {
        const std::vector<std::uint8_t> bytes = readWholeFile((kFolder / regression.file).string());
        try {
            const Bitmap bitmap = decodeBmp(bytes);
            EXPECT_EQ(regression.refusal, nullptr) << regression.file << " decoded";
            EXPECT_EQ(bitmap.width(), regression.width) << regression.file;
            EXPECT_EQ(bitmap.height(), regression.height) << regression.file;
        } catch (const Error& error) {
            ASSERT_NE(regression.refusal, nullptr) << regression.file << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(regression.refusal), std::string::npos)
                << regression.file << ": " << error.what();
        }
    }
}

// A file added to the folder without an expected outcome would be replayed by nobody.
TEST(FuzzRegressions, EveryFileOfTheFolderHasItsOutcome) {
    std::set<std::string> listed;
    for (const Regression& regression : kRegressions)
        listed.insert(regression.file);
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == ".gitkeep" || listed.count(name) == 1) << name;
    }
}

} // namespace
} // namespace pix
