/*
 * Saves over real files with writeFileAtomically and reads back with stat, getxattr and directory
 * listings what the save kept: owner, group, mode, extended attributes and hard links. Each of
 * these tests writes the starting content, sets up the property under test, saves, then looks at
 * the result. The last test plants leftover temporary files beside the target and checks which
 * ones the save clears away. Tests that need root or user attributes skip where those are not to
 * be had.
 */
#include "io/file_io.h"
#include "io/host_identity.h"
#include "settings/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace pix {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The zeroed struct is what comes back when stat fails, so a missing file shows mode 0 and link
// count 0 and the expectations on them fail.
struct stat statOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

TEST(WriteFileAtomically, KeepsOwnerGroupAndModeWhenRootSavesAnotherUsersFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    const TempFolder folder;
    const std::string path = folder.path() + "theirs.jpg";
    writeTextFile(path, "old");
    // An id other than the saver's 0, since a new file made by root belongs to root until it is
    // given away.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    writeFileAtomically(path, Bytes{'n', 'e', 'w'});
    EXPECT_EQ(readTextFile(path), "new");
    const struct stat info = statOf(path);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(WriteFileAtomically, CopiesExtendedAttributes) {
    const TempFolder folder;
    const std::string path = folder.path() + "tagged.jpg";
    writeTextFile(path, "old");
    // The empty value checks that an attribute is carried over for its name alone: reading it
    // gives size 0, while a lost one gives -1.
    const std::pair<const char*, std::string> attributes[] = {
        {"user.xdg.origin.url", "https://example.org/cat.jpg"}, {"user.empty", ""}};
    for (const auto& [name, value] : attributes)
        if (::setxattr(path.c_str(), name, value.data(), value.size(), 0) != 0)
            GTEST_SKIP() << "the file system refuses user attributes: " << std::strerror(errno);
    writeFileAtomically(path, Bytes{'n', 'e', 'w'});
    EXPECT_EQ(readTextFile(path), "new");
    for (const auto& [name, value] : attributes) {
        // Room for more than the longest value here, as getxattr fails on a buffer that is too
        // small; the resize below cuts it to the size returned.
        std::string read(64, '\0');
        const ssize_t size = ::getxattr(path.c_str(), name, read.data(), read.size());
        ASSERT_GE(size, 0) << name;
        read.resize(std::size_t(size));
        EXPECT_EQ(read, value) << name;
    }
}

// Longer, then shorter than before: nothing of the old content is left at the end.
TEST(WriteFileAtomically, EveryHardLinkSeesTheNewContent) {
    const TempFolder folder;
    const std::string path = folder.path() + "picture.bmp", other = folder.path() + "same.bmp";
    writeTextFile(path, "old");
    fs::create_hard_link(path, other);
    // The same inode afterwards shows the file was rewritten in place. A rename over the path
    // would leave the other name with the old content.
    const ino_t file = statOf(path).st_ino;
    for (const std::string text : {"a longer new picture", "short"}) {
        writeFileAtomically(path, Bytes(text.begin(), text.end()));
        EXPECT_EQ(readTextFile(other), text);
        EXPECT_EQ(statOf(path).st_ino, file);
        EXPECT_EQ(statOf(path).st_nlink, 2u);
    }
    // The two linked names are all the folder holds, so no temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

// A save killed in the middle leaves its temporary file; the next save of the same target
// removes it when nobody holds it locked and its writer was a process of this host that is
// gone, or when it is over a day old whoever wrote it.
TEST(WriteFileAtomically, RemovesStaleTemporariesOfTheTarget) {
    // Gives a pid whose process has ended. It must also be waited for, because a zombie still
    // holds its pid.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string here = hostIdentity(), elsewhere = "0123456789abcdef";
    ASSERT_NE(here, elsewhere);
    const std::string gone = std::to_string(child), alive = std::to_string(::getpid());
    const TempFolder folder;
    // A name carries the target, the writer's host, its pid and a suffix. The flag old sets the
    // file's time back two days; removed is what the save should do with it.
    const struct Case {
        std::string name;
        bool old, removed;
    } cases[] = {
        {".picture.bmp.pixmoira-" + here + "-" + gone + "-a1B2c3", false, true},
        {".picture.bmp.pixmoira-" + here + "-" + alive + "-a1B2c3", false, false},
        {".picture.bmp.pixmoira-" + here + "-" + gone + "-Locked", true, false},
        {".picture.bmp.pixmoira-" + elsewhere + "-" + gone + "-a1B2c3", false, false},
        {".picture.bmp.pixmoira-" + elsewhere + "-" + gone + "-d4E5f6", true, true},
        {".picture.bmp.pixmoira-" + here + "-1-a1B2c3", true, true}, // pid 1 never ends here
        {".other.bmp.pixmoira-" + here + "-" + gone + "-a1B2c3", true, false},
        {".picture.bmp.pixmoira-notes", false, false},
    };
    const auto twoDaysAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    for (const Case& c : cases) {
        writeTextFile(folder.path() + c.name, "part of a picture");
        if (c.old)
            fs::last_write_time(folder.path() + c.name, twoDaysAgo);
    }
    // The third case is old and its writer is gone, so this lock alone keeps it. The descriptor
    // stays open until the checks are done, since closing it would drop the lock.
    const int holder = ::open((folder.path() + cases[2].name).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    writeFileAtomically(folder.path() + "picture.bmp", Bytes{'B', 'M'});
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(folder.path() + c.name), !c.removed) << c.name;
    ::close(holder);
}

} // namespace
} // namespace pix
