// A refused write names the file and says why, in the words a person acts on.
#include "app/file/save_test_support.h"
#include "base/error.h"
#include "io/file_io.h"
#include "io/system_error_texts.h"
#include "settings/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sched.h>
#include <sys/mount.h>

namespace pix {
namespace {

const std::vector<std::uint8_t> kBytes(64 * 1024, 7);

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
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, options) != 0)
            text = std::string("\n") + std::strerror(errno);
        else
            text = failureOf(folder.path() + "picture.bmp");
        const bool sent = ::write(channel[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (text.starts_with('\n')) {
        whyNot = "cannot mount a tmpfs in a mount namespace here:" + text.substr(1);
        return std::nullopt;
    }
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
    const std::pair<std::string, std::string> cases[] = {
        {longName, "名前が長すぎます"},
        {base + "plain/x.bmp", "パスの途中にフォルダではないものがあります"},
        {base + "missing/x.bmp", "フォルダが見つかりません"},
        {base + "loop-a.bmp", "シンボリックリンクが循環しています"},
        {base + "folder.bmp", "フォルダです"},
    };
    for (const auto& [path, reason] : cases)
        EXPECT_EQ(failureOf(path), path + " に書き込めません: " + reason + "。");
    EXPECT_EQ(readTextFile(base + "plain"), "text");
}

TEST(WriteFailureReasons, AFolderWithoutWritePermission) {
    const TempFolder folder;
    std::filesystem::create_directory(folder.path() + "locked");
    std::filesystem::permissions(folder.path() + "locked", std::filesystem::perms(0555));
    const std::string path = folder.path() + "locked/new.bmp";
    EXPECT_TRUE(asOrdinaryUser(
        [&] { return failureOf(path) == path + " に書き込めません: 権限がありません。"; }));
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
    EXPECT_TRUE(failure->ends_with(" に書き込めません: ディスクの空き容量が足りません。"))
        << *failure;
}

TEST(WriteFailureReasons, OtherErrorsGiveTheirNumber) {
    EXPECT_EQ(systemErrorReason(EIO), "エラー番号 " + std::to_string(EIO));
    EXPECT_EQ(readFailureText("/p/a.bmp", EIO), "/p/a.bmp を読み込めません: エラー番号 5。");
}

} // namespace
} // namespace pix
