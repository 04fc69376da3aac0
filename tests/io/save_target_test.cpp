#include "base/error.h"
#include "io/file_io.h"
#include "settings/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace pix {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Bytes = std::vector<std::uint8_t>;

// What lstat says a name is: a pipe, a device, a link.
mode_t kindOf(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// What is waiting in a pipe opened without blocking.
Bytes waiting(int reader) {
    Bytes bytes(4096);
    const ssize_t got = ::read(reader, bytes.data(), bytes.size());
    bytes.resize(got < 0 ? 0 : std::size_t(got));
    return bytes;
}

struct SpecialCase {
    std::string path;
    SpecialFiles special;
    const char* refusal; // null when written through
    int reader;          // where written bytes arrive, or -1
};

// The name stays what it was, the bytes go through it or a refusal says what it is, and no
// file appears beside it.
void expectNeverReplaced(const std::string& folder, const SpecialCase& c) {
    const mode_t before = kindOf(c.path);
    const auto entries = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    const Bytes bytes{'B', 'M', 0, 7};
    if (c.refusal) {
        EXPECT_THAT([&] { writeFileAtomically(c.path, bytes, c.special); },
                    ThrowsMessage<Error>(AllOf(HasSubstr(c.path + " は" + c.refusal),
                                               HasSubstr("通常のファイル"), EndsWith("。"))));
    } else {
        writeFileAtomically(c.path, bytes, c.special);
        if (c.reader >= 0) {
            EXPECT_EQ(waiting(c.reader), bytes) << c.path;
        }
    }
    EXPECT_EQ(kindOf(c.path), before) << c.path;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), entries);
}

TEST(WriteFileAtomically, WritesThroughOrRefusesAPipeButNeverReplacesIt) {
    const TempFolder folder;
    const std::string fifo = folder.path() + "pipe.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = folder.path() + "link.jpg";
    fs::create_symlink(fifo, link);
    // Opened first, so a writer does not wait for it.
    const int fifoReader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fifoReader, 0);
    // A descriptor's link names its pipe by a text that is no path.
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    const std::string descriptor = "/proc/self/fd/" + std::to_string(ends[1]);
    using enum SpecialFiles;
    const SpecialCase cases[] = {
        {fifo, Refuse, "名前付きパイプ", -1},       {link, Refuse, "名前付きパイプ", -1},
        {descriptor, Refuse, "名前付きパイプ", -1}, {fifo, WriteThrough, nullptr, fifoReader},
        {link, WriteThrough, nullptr, fifoReader},  {descriptor, WriteThrough, nullptr, ends[0]},
    };
    for (const SpecialCase& c : cases)
        expectNeverReplaced(folder.path(), c);
    for (int fd : {fifoReader, ends[0], ends[1]})
        ::close(fd);
}

TEST(WriteFileAtomically, WritesThroughOrRefusesADeviceButNeverReplacesIt) {
    const TempFolder folder;
    const std::string device = folder.path() + "null.bmp";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device needs root";
    expectNeverReplaced(folder.path(), {device, SpecialFiles::Refuse, "デバイス", -1});
    expectNeverReplaced(folder.path(), {device, SpecialFiles::WriteThrough, nullptr, -1});
}

constexpr uid_t kNobody = 65534;

// A link in a folder of this mode and owner, itself owned by linkOwner; whether a save should
// follow it.
struct LinkCase {
    std::string folder;
    mode_t mode;
    uid_t folderOwner, linkOwner;
    bool followed;
};

void plantLink(const std::string& folder, const LinkCase& c, const std::string& target,
               const std::string& link) {
    fs::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
    ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, 0), 0);
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, 0), 0);
}

// A link in a world-writable sticky folder is followed only when it belongs to the saver or
// to the folder's owner; elsewhere any link is followed.
TEST(WriteFileAtomically, FollowsALinkInASharedFolderOnlyFromTheSaverOrTheFolderOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting a link owned by another user needs root";
    const TempFolder folder;
    const std::string target = folder.path() + "own.jpg";
    const uid_t other = 65533;
    const LinkCase cases[] = {
        {"shared/", 01777, 0, kNobody, false},      {"shared/", 01777, 0, 0, true},
        {"theirs/", 01777, kNobody, kNobody, true}, {"theirs/", 01777, kNobody, other, false},
        {"open/", 0777, 0, kNobody, true},          {"kept/", 01755, 0, kNobody, true},
    };
    int number = 0;
    for (const LinkCase& c : cases) {
        const std::string link = folder.path() + c.folder + "link" + std::to_string(++number);
        ASSERT_NO_FATAL_FAILURE(plantLink(folder.path() + c.folder, c, target, link));
        writeTextFile(target, "old");
        const Bytes bytes{'n', 'e', 'w'};
        if (c.followed) {
            writeFileAtomically(link, bytes);
            EXPECT_EQ(readTextFile(target), "new") << link;
        } else {
            EXPECT_THAT([&] { writeFileAtomically(link, bytes); },
                        ThrowsMessage<Error>(AllOf(HasSubstr(link + " は共有フォルダ"),
                                                   HasSubstr("他のユーザー"), EndsWith("。"))));
            EXPECT_EQ(readTextFile(target), "old") << link;
        }
        EXPECT_TRUE(fs::is_symlink(link)) << link;
    }
}

// The same rule holds for a link met anywhere on the way: a folder link another user planted
// in a sticky folder would send the save, and the folders the batch tool makes, into a folder
// of the saver's.
TEST(WriteFileAtomically, FollowsAFolderLinkOnTheWayOnlyAsTheSharedFolderRuleAllows) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting a link owned by another user needs root";
    const TempFolder folder;
    const std::string victim = folder.path() + "victim";
    fs::create_directories(victim + "/deeper");
    const LinkCase cases[] = {
        {"shared", 01777, 0, kNobody, false},
        {"shared", 01777, 0, 0, true},
        {"theirs", 01777, kNobody, kNobody, true},
        {"open", 0777, 0, kNobody, true},
    };
    int number = 0;
    for (const LinkCase& c : cases) {
        const std::string shared = folder.path() + c.folder;
        const std::string link = shared + "/dirlink" + std::to_string(++number);
        ASSERT_NO_FATAL_FAILURE(plantLink(shared, c, victim, link));
        const std::string file = victim + "/a.bmp";
        writeTextFile(file, "old");
        const Bytes bytes{'n', 'e', 'w'};
        // Reached through a folder inside the linked one and back out of it.
        const std::string through = link + "/deeper/../a.bmp";
        const std::string made = link + "/made/here";
        if (c.followed) {
            writeFileAtomically(through, bytes);
            EXPECT_EQ(readTextFile(file), "new") << link;
            makeSaveFolders(made);
            EXPECT_TRUE(fs::is_directory(victim + "/made/here")) << link;
            fs::remove_all(victim + "/made");
            continue;
        }
        const auto refusal =
            ThrowsMessage<Error>(AllOf(HasSubstr(" に書き込めません: " + link + " は共有フォルダ " +
                                                 shared + " に他のユーザーが置いたリンク"),
                                       EndsWith("。")));
        EXPECT_THAT([&] { writeFileAtomically(through, bytes); }, refusal);
        EXPECT_THAT([&] { writeFileAtomically(through, bytes, SpecialFiles::WriteThrough); },
                    refusal);
        EXPECT_THAT([&] { makeSaveFolders(made); }, refusal);
        EXPECT_EQ(readTextFile(file), "old");
        EXPECT_FALSE(fs::exists(victim + "/made"));
        EXPECT_EQ(std::distance(fs::directory_iterator(victim), fs::directory_iterator()), 2);
    }
}

} // namespace
} // namespace pix
