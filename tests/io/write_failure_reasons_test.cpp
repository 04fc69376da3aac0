// A refused write names the file and says why, in the words a person acts on.
#include "app/file/save_test_support.h"
#include "base/error.h"
#include "io/file_io.h"
#include "io/system_error_texts.h"
#include "settings/temp_folder.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sched.h>
#include <sys/mount.h>

namespace pix {
namespace {

// 64 KiB is four times the 16 KiB file system of the full disk test, but fits in the 256 KiB of
// the read-only one, so lack of room cannot be the cause there.
const std::vector<std::uint8_t> kBytes(64 * 1024, 7);

// Success gives "written", which no expected message equals or ends with, so a save that should
// have failed is seen.
std::string failureOf(const std::string& path) {
    try {
        writeFileAtomically(path, kBytes);
        return "written";
    } catch (const Error& error) {
        return error.what();
    }
}

// The failure of writing into a fresh tmpfs mounted with options, in a child process with a
// mount namespace of its own, so the mount vanishes with it. nullopt, with the reason in
// whyNot, where this system lets the test mount nothing.
std::optional<std::string> failureOnTmpfs(const char* options, std::string& whyNot) {
    const TempFolder folder;
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string text;
        // The order matters: unshare gives the child its own mount table, making the whole tree
        // private stops later mounts from spreading to the parent's, and only then is the tmpfs
        // mounted over the folder.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, options) != 0)
            text = std::string("\n") + std::strerror(errno);
        else
            text = failureOf(folder.path() + "picture.bmp");
        // The child leaves through _exit, so the destructor of the folder copied by fork does not
        // run here; the parent's copy is the one that ends normally.
        const bool sent = ::write(channel[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[512];
    // read returns 0 only when no write end is open, so the parent had to close its own first. One
    // read may bring only part of the text, hence the appending.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A leading newline marks a failed set-up and not a save's result. It is cut off before the
    // system's reason goes into whyNot.
    if (text.starts_with('\n')) {
        whyNot = "cannot mount a tmpfs in a mount namespace here:" + text.substr(1);
        return std::nullopt;
    }
    // A child that died before writing leaves an empty text, which is returned like a result and
    // fails the caller's check instead of skipping it.
    return text;
}

TEST(WriteFailureReasons, NameThePathAndTheReasonAsASentence) {
    const TempFolder folder;
    const std::string& base = folder.path();
    std::filesystem::create_directory(base + "folder.bmp");
    writeTextFile(base + "plain", "text");
    std::filesystem::create_symlink(base + "loop-b.bmp", base + "loop-a.bmp");
    std::filesystem::create_symlink(base + "loop-a.bmp", base + "loop-b.bmp");
    const std::string longName = base + std::string(300, 'n') + ".bmp";
    // The part of the path that stops the save is named.
    const std::pair<std::string, std::string> cases[] = {
        {longName, "名前が長すぎます"},
        {base + "plain/x.bmp", base + "plain はフォルダではありません"},
        {base + "missing/deeper/x.bmp", "フォルダ " + base + "missing が見つかりません"},
        {base + "loop-a.bmp", "シンボリックリンクが循環しています"},
        {base + "folder.bmp", "フォルダです"},
    };
    for (const auto& [path, reason] : cases)
        EXPECT_EQ(failureOf(path), path + " に書き込めません: " + reason + "。");
    EXPECT_EQ(readTextFile(base + "plain"), "text");
}

// A save writes a temporary file beside its target and renames it over the target, so the
// folder must let the saver make and replace files there, whatever the file itself allows.
TEST(WriteFailureReasons, TheFolderOrTheFileThatRefusesIsNamed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to other users needs root";
    const TempFolder folder;
    // Others may enter it, as a home folder.
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
    const std::string locked = folder.path() + "locked";
    const std::string shared = folder.path() + "shared";
    for (const std::string& made : {locked, shared})
        std::filesystem::create_directory(made);
    std::filesystem::permissions(locked, std::filesystem::perms(0555));
    std::filesystem::permissions(shared, std::filesystem::perms(01777));
    const std::string writable = locked + "/writable.bmp";
    const std::string readOnly = shared + "/read-only.bmp";
    const std::string others = shared + "/others.bmp";
    for (const std::string& file : {writable, readOnly, others})
        writeTextFile(file, "old");
    std::filesystem::permissions(writable, std::filesystem::perms(0666));
    std::filesystem::permissions(readOnly, std::filesystem::perms(0444));
    std::filesystem::permissions(others, std::filesystem::perms(0666));
    ASSERT_EQ(::chown(readOnly.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(others.c_str(), 65533, 65533), 0);

    const std::string cannot = " に書き込めません: ";
    const std::string lockedFolder =
        "フォルダ " + locked +
        " に書き込む権限がありません (保存中の一時ファイルをそこに作ります)。"
        "書き込めるフォルダに保存してください。";
    const std::pair<std::string, std::string> cases[] = {
        {writable, writable + cannot + lockedFolder},
        {locked + "/new.bmp", locked + "/new.bmp" + cannot + lockedFolder},
        {readOnly, readOnly + cannot + "このファイルに書き込む権限がありません。"},
        {others,
         others + cannot + "共有フォルダ " + shared +
             " にある他のユーザーのファイルは置き換えられません。別の名前で保存してください。"},
    };
    for (const auto& [path, expected] : cases)
        // (clang 14 cannot capture a structured binding.)
        EXPECT_TRUE(test::asAnOrdinaryUser([&path = path, &expected = expected] {
            const std::string failure = failureOf(path);
            if (failure != expected)
                std::fprintf(stderr, "%s\n", failure.c_str());
            return failure == expected;
        })) << path;
    for (const std::string& file : {writable, readOnly, others})
        EXPECT_EQ(readTextFile(file), "old");
    EXPECT_EQ(namesIn(shared), (std::set<std::string>{"read-only.bmp", "others.bmp"}));
}

TEST(WriteFailureReasons, AReadOnlyFileSystem) {
    std::string whyNot;
    const std::optional<std::string> failure = failureOnTmpfs("ro,size=256k", whyNot);
    if (!failure)
        GTEST_SKIP() << whyNot;
    EXPECT_TRUE(failure->ends_with(" に書き込めません: 読み取り専用のファイルシステムです。"))
        << *failure;
}

TEST(WriteFailureReasons, AFullDisk) {
    std::string whyNot;
    const std::optional<std::string> failure = failureOnTmpfs("size=16k", whyNot);
    if (!failure)
        GTEST_SKIP() << whyNot;
    // Only the ending is compared, because the temporary folder's path stays inside
    // failureOnTmpfs.
    EXPECT_TRUE(failure->ends_with(" に書き込めません: ディスクの空き容量が足りません。"))
        << *failure;
}

TEST(WriteFailureReasons, OtherErrorsGiveTheirNumber) {
    EXPECT_EQ(systemErrorReason(EIO), "エラー番号 " + std::to_string(EIO));
    EXPECT_EQ(readFailureText("/p/a.bmp", EIO), "/p/a.bmp を読み込めません: エラー番号 5。");
}

} // namespace
} // namespace pix
