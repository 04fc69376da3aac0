/*
 * Checks the parts of a folder run by calling them directly: how an input's path becomes a
 * relative output name, when a file may start under a memory budget, how a picture's size is read
 * from its file, and which option sets run in strips. The tests share no state; each makes its own
 * table of cases, tickets or temporary folder.
 */
#include "batch/batch_options.h"
#include "batch/input_list.h"
#include "batch/memory_admission.h"
#include "batch/picture_size.h"
#include "batch/strip_run.h"
#include "image/jpeg_codec.h"
#include "image/picture_file.h"
#include "io/file_io.h"
#include "settings/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace pix::batch {
namespace {

TEST(BatchInputs, RelativeNamesDropTheRootAndClimbs) {
    // A ".." cancels the folder before it, so photos/../a.jpg gives a.jpg; with nothing before it,
    // it is dropped, so ../../up/a.jpg gives up/a.jpg. No expected name starts with a slash or a
    // climb, so joined to an output folder it stays below it.
    const struct {
        std::string given, name;
    } cases[] = {
        {"a.jpg", "a.jpg"},
        {"photos/2024/a.jpg", "photos/2024/a.jpg"},
        {"./photos/./a.jpg", "photos/a.jpg"},
        {"/media/card/DCIM/a.jpg", "media/card/DCIM/a.jpg"},
        {"../../up/a.jpg", "up/a.jpg"},
        {"photos/../a.jpg", "a.jpg"},
        {"photos//a.jpg", "photos/a.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(relativeName(c.given), c.name) << c.given;
}

TEST(BatchMemory, AFileWaitsUntilItFitsBesideTheRunningOnesOrIsAlone) {
    std::atomic<std::int64_t> budget{100};
    MemoryAdmission admission([&] { return budget.load(); });
    const auto never = [] { return false; };
    std::optional<MemoryAdmission::Ticket> first = admission.enter(60, never);
    ASSERT_TRUE(first);
    {
        // The block gives these 40 back before the second thread asks, so only the first 60 stand
        // in its way: 60 + 60 = 120 is over 100.
        const std::optional<MemoryAdmission::Ticket> small = admission.enter(40, never);
        EXPECT_TRUE(small); // 60 + 40 fit in 100
    }
    // A waiting file asks whether to stop before each wait: asked twice, it has waited once.
    std::atomic<bool> secondIn{false};
    std::atomic<int> asked{0};
    std::thread second([&] {
        const std::optional<MemoryAdmission::Ticket> ticket = admission.enter(60, [&] {
            ++asked;
            return false;
        });
        secondIn = bool(ticket);
    });
    // Watching secondIn as well lets a wrong admission end the loop and fail the check below
    // instead of hanging.
    while (asked < 2 && !secondIn)
        std::this_thread::yield();
    EXPECT_FALSE(secondIn) << "60 more do not fit beside the first 60";
    // The reset must come before the join: the second thread waits for this room, and joining
    // first would never return.
    first.reset();
    second.join();
    EXPECT_TRUE(secondIn);

    // Alone, a file always starts, whatever it needs; beside one, a stop ends the wait.
    std::optional<MemoryAdmission::Ticket> huge = admission.enter(1000, never);
    // The second thread's ticket ended with its lambda, so nothing is held when 1000 asks against
    // a budget of 100.
    ASSERT_TRUE(huge);
    EXPECT_FALSE(admission.enter(1, [] { return true; }));
}

TEST(BatchInputs, PictureSizesFromTheHeadersAlone) {
    TempFolder folder;
    Bitmap picture(37, 21, PixelFormat::Bgr24);
    writePictureFile(folder.path() + "p.bmp", picture, false, 90);
    // An application segment before the frame header, as cameras write their EXIF block.
    std::vector<std::uint8_t> jpeg = encodeJpeg(picture, 90);
    // After the marker FF E1 comes the length 0x1002, which counts its own two bytes. The whole
    // segment is thus 2 + 4098 = 4100 bytes, and it goes in behind the two-byte start marker.
    std::vector<std::uint8_t> segment = {0xFF, 0xE1, 0x10, 0x02};
    segment.resize(2 + 0x1002, 'x');
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    writeFileAtomically(folder.path() + "p.jpg", jpeg);
    writeTextFile(folder.path() + "bad.jpg", "not a picture");
    // Announces a segment of 4098 bytes but ends right after the length, so no frame header can be
    // reached.
    writeTextFile(folder.path() + "cut.jpg", "\xFF\xD8\xFF\xE1\x10\x02");

    for (const std::string name : {"p.bmp", "p.jpg"}) {
        const std::optional<PictureSize> size = probePictureSize(folder.path() + name);
        ASSERT_TRUE(size) << name;
        EXPECT_EQ(size->width, 37) << name;
        EXPECT_EQ(size->height, 21) << name;
        EXPECT_EQ(size->fileBytes, std::int64_t(readWholeFile(folder.path() + name).size()));
    }
    // The empty name leaves the folder itself as the path to probe.
    for (const std::string name : {"bad.jpg", "cut.jpg", "missing.jpg", ""})
        EXPECT_FALSE(probePictureSize(folder.path() + name)) << name;
}

TEST(BatchStrips, TheLeftRightMirrorRunsInStripsOtherTurnsWhole) {
    // Both the effects and the output's suffix decide. mirror-lr moves pixels only within their
    // row, while mirror-tb and rotate180 need the last input rows for the first output rows. With
    // a .bmp output even mirror-lr does not run in strips.
    const struct {
        std::vector<std::string_view> arguments;
        bool strips;
    } cases[] = {
        {{"--effect", "mirror-lr", "in.jpg", "out.jpg"}, true},
        {{"--effect", "mirror-lr", "--effect", "invert", "in.jpg", "out.jpeg"}, true},
        {{"--effect", "mirror-tb", "in.jpg", "out.jpg"}, false},
        {{"--effect", "rotate180", "in.jpg", "out.jpg"}, false},
        {{"--effect", "mirror-lr", "in.jpg", "out.bmp"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runsInStrips(parseBatchArguments(c.arguments)), c.strips) << c.arguments[1];
}

} // namespace
} // namespace pix::batch
