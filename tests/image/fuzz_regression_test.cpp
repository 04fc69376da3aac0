/*
 * Replays stored input files through the BMP and JPEG decoders, one folder per format. A file
 * passes when it decodes to a non-empty bitmap or is rejected with Error; another exception or a
 * crash fails the test.
 */
#include "base/error.h"
#include "image/bmp_codec.h"
#include "image/jpeg_codec.h"
#include "io/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pix {
namespace {

// Every input a fuzzer once crashed on must now decode or fail with a pix::Error.
template <typename Decode> void replayFolder(const char* kind, Decode decode) {
    const std::filesystem::path folder =
        std::filesystem::path(PIXMOIRA_TEST_DATA) / "image" / "fuzz_regressions" / kind;
    // A missing folder makes the iterator throw and so fails the test, while an empty one passes
    // with nothing checked.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename() == ".gitkeep")
            continue;
        const std::vector<std::uint8_t> bytes = readWholeFile(entry.path().string());
        try {
            const Bitmap bitmap = decode(bytes);
            EXPECT_FALSE(bitmap.empty()) << entry.path();
        } catch (const Error&) {
        }
    }
}

TEST(FuzzRegressions, BmpInputsDecodeOrFailCleanly) {
    replayFolder("bmp", decodeBmp);
}

TEST(FuzzRegressions, JpegInputsDecodeOrFailCleanly) {
    replayFolder("jpeg", [](std::span<const std::uint8_t> bytes) { return decodeJpeg(bytes); });
}

} // namespace
} // namespace pix
