/*
 * Runs the file reading and writing functions on real files, each test in a TempFolder of its own.
 * Writes are checked by reading the file back, and often by counting the folder's entries too,
 * since a temporary file left behind would show there. Failures are turned into text by failureOf,
 * so the tests can look for the path and the reason in the message.
 */
#include "base/error.h"
#include "io/file_io.h"
#include "settings/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace pix {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// Gives "done" when the action returns and the error's text when it throws Error. Any other
// exception passes through and fails the test.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
        return "done";
    } catch (const Error& error) {
        return error.what();
    }
}

// Counts direct entries only; a subfolder is one entry, whatever it holds.
std::size_t entriesIn(const std::string& folder) {
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder),
                                     std::filesystem::directory_iterator()));
}

TEST(ReadWholeFile, ReadsEveryByte) {
    const TempFolder folder;
    // Bytes that a read as text could cut short or change: NUL at both ends and inside, CR LF, and
    // 26, which some systems take as the end of a text file.
    const Bytes bytes = {0, 255, 0, 13, 10, 26, 0};
    writeTextFile(folder.path() + "binary", std::string(bytes.begin(), bytes.end()));
    writeTextFile(folder.path() + "empty", "");
    EXPECT_EQ(readWholeFile(folder.path() + "binary"), bytes);
    EXPECT_TRUE(readWholeFile(folder.path() + "empty").empty());
}

TEST(ReadWholeFile, FailuresNameThePathAndTheReason) {
    const TempFolder folder;
    // A folder with a picture's extension: the kind of entry has to decide, not its name.
    std::filesystem::create_directory(folder.path() + "x.bmp");
    ::mkfifo((folder.path() + "pipe.jpg").c_str(), 0600);
    const std::pair<std::string, const char*> cases[] = {
        {folder.path() + "missing.jpg", "見つかりません"},
        {folder.path() + "x.bmp", "フォルダです"},
        // A pipe nobody writes to must not hang the read.
        {folder.path() + "pipe.jpg", "通常のファイルではありません"},
    };
    for (const auto& [path, reason] : cases) {
        // (clang 14 cannot capture a structured binding.)
        const std::string message = failureOf([&file = path] { readWholeFile(file); });
        EXPECT_THAT(message, HasSubstr(path));
        EXPECT_THAT(message, HasSubstr(reason));
    }
}

TEST(WriteFileAtomically, CreatesAndReplacesKeepingTheMode) {
    const TempFolder folder;
    const std::string path = folder.path() + "picture.bmp";
    writeFileAtomically(path, Bytes{1, 2, 3});
    EXPECT_EQ(readWholeFile(path), (Bytes{1, 2, 3}));

    // 0640 differs from the 0644 usual for a new file, so a replacement that did not carry the old
    // mode over would show.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    // Shorter than the first content, so a leftover third byte would be noticed.
    writeFileAtomically(path, Bytes{4, 5});
    EXPECT_EQ(readWholeFile(path), (Bytes{4, 5}));
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

// More pieces than one system call takes, of uneven sizes and some empty, and a read large
// enough for huge-page memory.
TEST(WriteFileAtomically, WritesPiecesInOrder) {
    const TempFolder folder;
    const std::string path = folder.path() + "pieces";
    Bytes storage(3 << 20);
    // i * 7 alone repeats every 256 bytes; adding i / 251 shifts the pattern as it goes, so pieces
    // swapped or written twice do not look right by chance.
    for (std::size_t i = 0; i < storage.size(); ++i)
        storage[i] = std::uint8_t(i * 7 + i / 251);
    FilePieces file(Bytes{'B', 'M'});
    // Sizes run 0, 37, 74 and so on, wrapping at 4001, so the first piece is empty. The step moves
    // at past the piece just added before size grows, and min cuts the last piece to what is left.
    // At about 2000 bytes on average, 3 MiB makes some 1570 pieces.
    for (std::size_t at = 0, size = 0; at < storage.size(); at += size, size = (size + 37) % 4001)
        file.append(std::span(storage).subspan(at, std::min(size, storage.size() - at)));
    ASSERT_GT(file.pieces().size(), 1024u); // IOV_MAX on Linux
    writeFileAtomically(path, file);
    Bytes expected{'B', 'M'};
    expected.insert(expected.end(), storage.begin(), storage.end());
    const FileBytes read = readFileBytes(path);
    EXPECT_EQ(Bytes(read.begin(), read.end()), expected);
}

TEST(WriteFileAtomically, ReplacesTheFileALinkPointsAt) {
    const TempFolder folder;
    const std::string target = folder.path() + "target.jpg";
    const std::string link = folder.path() + "link.jpg";
    writeTextFile(target, "old");
    std::filesystem::create_symlink(target, link);
    writeFileAtomically(link, Bytes{'n', 'e', 'w'});
    // Renaming a new file over the link's own path would turn the link into a plain file and leave
    // the target old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readTextFile(target), "new");
    EXPECT_EQ(entriesIn(folder.path()), 2u);
}

TEST(WriteFileAtomically, FailureSaysSoAndLeavesNothingBehind) {
    const TempFolder folder;
    std::filesystem::create_directory(folder.path() + "folder.bmp");
    writeTextFile(folder.path() + "plain", "text");
    // Three ways to fail: the path is itself a folder, its parent is a plain file, its parent does
    // not exist.
    for (const std::string& path : {folder.path() + "folder.bmp", folder.path() + "plain/x.bmp",
                                    folder.path() + "missing/x.bmp"}) {
        EXPECT_THAT(failureOf([&] { writeFileAtomically(path, Bytes{1}); }),
                    HasSubstr(path + " に書き込めません"));
        // The two entries made above and no more: neither a temporary file nor the missing folder
        // may have been created.
        EXPECT_EQ(entriesIn(folder.path()), 2u) << path;
    }
    EXPECT_EQ(readTextFile(folder.path() + "plain"), "text");
}

} // namespace
} // namespace pix
