/*
 * Checks writing and reading picture files on a real disk, each test in a temporary folder of its
 * own. Written files are compared byte for byte with what the JPEG encoder or the test BMP builder
 * gives for the same picture, which shows that the extension picks the format. The failure tests
 * compare the folder before and after, so a damaged old file or a leftover temporary shows. Read
 * failures are judged by their message, which must hold the path and the reason.
 */
#include "base/error.h"
#include "image/bmp_codec.h"
#include "image/grey.h"
#include "image/jpeg_codec.h"
#include "image/picture_file.h"
#include "io/file_io.h"
#include "settings/temp_folder.h"
#include "support/bmp_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sys/resource.h>

namespace pix {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// The 18 bytes are copied in one run, which takes the two rows of 9 bytes to lie without padding
// between them.
Bitmap colourPicture() {
    Bitmap bitmap(3, 2, PixelFormat::Bgr24);
    const std::uint8_t pixels[] = {10, 20, 30, 200, 100, 0, 0,  0,   255,
                                   90, 90, 90, 1,   2,   3, 40, 250, 60};
    std::copy(std::begin(pixels), std::end(pixels), bitmap.data());
    return bitmap;
}

// A set makes the comparison independent of the order in which the directory lists its entries.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Gives "read" on success, so a file that should have failed shows up as a message without its
// path. Exceptions other than Error pass through and fail the test.
std::string readFailure(const std::string& path) {
    try {
        readPictureFile(path);
        return "read";
    } catch (const Error& error) {
        return error.what();
    }
}

TEST(WritePictureFile, ExtensionAloneChoosesTheKind) {
    const TempFolder folder;
    const Bitmap picture = colourPicture();
    for (const char* name : {"a.JPG", "b.Jpeg", "c.jpg"}) {
        const std::string path = folder.path() + name;
        writePictureFile(path, picture, false, 90);
        EXPECT_EQ(readWholeFile(path), encodeJpeg(picture, 90)) << name;
    }
    // Whatever does not end in a JPEG extension gets BMP bytes, even .png or no extension at all.
    // In g.jpg.txt the last extension counts.
    for (const char* name : {"d.bmp", "e.BMP", "f.png", "no-extension", "g.jpg.txt"}) {
        const std::string path = folder.path() + name;
        writePictureFile(path, picture, false, 90);
        EXPECT_EQ(readWholeFile(path), test::bmpFile(picture)) << name;
    }
}

TEST(WritePictureFile, GreyPageIsAnEightBitBmpOnlyForBmpNames) {
    const TempFolder folder;
    const Bitmap picture = colourPicture();

    // The mixed case of the name shows that the grey choice ignores case too.
    writePictureFile(folder.path() + "grey.Bmp", picture, true, 90);
    const Bitmap grey = decodeBmp(readWholeFile(folder.path() + "grey.Bmp"));
    ASSERT_EQ(grey.format(), PixelFormat::Indexed8);
    EXPECT_EQ(grey.palette(), greyPalette());
    EXPECT_EQ(grey, greyImage(picture));

    // Other names keep the colour save image.
    writePictureFile(folder.path() + "grey.jpg", picture, true, 80);
    EXPECT_EQ(readWholeFile(folder.path() + "grey.jpg"), encodeJpeg(picture, 80));
    writePictureFile(folder.path() + "grey.png", picture, true, 80);
    EXPECT_EQ(readWholeFile(folder.path() + "grey.png"), test::bmpFile(picture));
}

TEST(WritePictureFile, ReplacesAnExistingFile) {
    const TempFolder folder;
    const std::string path = folder.path() + "old.bmp";
    writeTextFile(path, "old content");
    writePictureFile(path, colourPicture(), false, 90);
    EXPECT_EQ(readWholeFile(path), test::bmpFile(colourPicture()));
    // The old name must be the sole entry, so whatever the write used on the way is gone.
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"old.bmp"});
}

// Writes with the size of any file this process writes capped, so the write itself fails.
void writeWithFileSizeCap(const std::string& path, const Bitmap& picture) {
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Passing the limit raises SIGXFSZ, which ends the process by default. With the signal ignored
    // the write returns an error instead, and that is what the test needs.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit capped = old;
    // Only the soft limit is lowered, because an unprivileged process could not raise the hard one
    // again. Even the tables of a JPEG take more than 64 bytes.
    capped.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &capped);
    // Limit and signal handling belong to the whole process, so both ways out restore them;
    // otherwise later tests could not write their files. The limit goes back first, while the
    // signal is still ignored.
    try {
        writePictureFile(path, picture, false, 90);
    } catch (...) {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        throw;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

TEST(WritePictureFile, FailureLeavesTheOldFileAndNoTemporary) {
    const TempFolder folder;
    const std::string old = folder.path() + "old.jpg";
    writeTextFile(old, "the old picture");
    std::filesystem::create_directory(folder.path() + "folder.bmp");
    writeTextFile(folder.path() + "plain", "a file, not a folder");
    // Taken after the setup, so any name that differs later comes from a failed write.
    const std::set<std::string> before = namesIn(folder.path());

    const Bitmap big(64, 64, PixelFormat::Bgr24);
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    // The failures strike at different points: before there are bytes to write, while they are
    // written, and at a target or parent folder of the wrong type.
    const Case cases[] = {
        {"encoding fails", [&] { writePictureFile(old, Bitmap(), false, 90); }},
        {"the disk refuses the bytes", [&] { writeWithFileSizeCap(old, big); }},
        {"target is a folder",
         [&] { writePictureFile(folder.path() + "folder.bmp", big, false, 90); }},
        {"folder is a file",
         [&] { writePictureFile(folder.path() + "plain/x.bmp", big, false, 90); }},
    };
    // The cases share one folder, and the full check after each of them names the one that did the
    // damage.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.write(), Error);
        EXPECT_EQ(readTextFile(old), "the old picture");
        EXPECT_EQ(readTextFile(folder.path() + "plain"), "a file, not a folder");
        EXPECT_TRUE(std::filesystem::is_empty(folder.path() + "folder.bmp"));
        EXPECT_EQ(namesIn(folder.path()), before);
    }
}

TEST(ReadPictureFile, ReadsBothKindsByExtension) {
    const TempFolder folder;
    const Bitmap picture = colourPicture();
    writePictureFile(folder.path() + "a.BMP", picture, false, 90);
    // JPEG loses detail even at quality 100, so the file is compared with a decoded encoding of
    // the same picture, not with the picture itself.
    writePictureFile(folder.path() + "b.JPEG", picture, false, 100);
    EXPECT_EQ(*readPictureFile(folder.path() + "a.BMP").bitmap(), picture);
    EXPECT_EQ(*readPictureFile(folder.path() + "b.JPEG").bitmap(),
              decodeJpeg(encodeJpeg(picture, 100)));
}

TEST(ReadPictureFile, FailuresNameTheFileAndTheReason) {
    const TempFolder folder;
    const std::string& at = folder.path();
    // The same valid BMP bytes are stored as .jpg and as .png. Both must be refused, since reading
    // goes by the extension and not by the content.
    const Bytes bmp = test::bmpFile(colourPicture());
    writeFileAtomically(at + "bmp-inside.jpg", bmp);
    writeFileAtomically(at + "picture.png", bmp);
    writeTextFile(at + "empty.bmp", "");
    writeTextFile(at + "empty.jpg", "");
    std::filesystem::create_directory(at + "x.bmp");

    const std::pair<std::string, const char*> cases[] = {
        {at + "bmp-inside.jpg", "JPEG ファイルではありません"},
        {at + "picture.png", "JPEG でも BMP でもありません"},
        {at + "empty.bmp", ""},
        {at + "empty.jpg", "空"},
        {at + "x.bmp", "フォルダ"},
        {at + "missing.jpg", "見つかりません"},
    };
    for (const auto& [path, reason] : cases) {
        const std::string message = readFailure(path);
        EXPECT_THAT(message, HasSubstr(path));
        EXPECT_THAT(message, HasSubstr(reason)) << path;
    }
}

} // namespace
} // namespace pix
