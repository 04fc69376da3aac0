#include "settings/ini_content.h"
#include "settings/ini_file.h"

#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pix {
namespace {

using ::testing::HasSubstr;

const std::string kSettings = "[FormSize]\nWidth=700\n";

TEST(IniFileRead, TheFileIsReadOnceWhenMade) {
    TempFolder folder;
    const std::string path = folder.path() + "Pixmoira.ini";
    writeTextFile(path, kSettings);
    IniFile ini(path);
    // Changes the file behind the object's back: the next read still gives the loaded 700, and 800
    // appears only after writeInteger has gone back to the file.
    writeTextFile(path, "[FormSize]\nWidth=800\n[Other]\nKey=kept\n");
    EXPECT_EQ(ini.readInteger("FormSize", "Width", 595), 700);
    // A write sets its key in the file as it stands then, keeping what another window wrote.
    ini.writeInteger("FormSize", "Height", 300);
    EXPECT_EQ(readTextFile(path), "[FormSize]\nWidth=800\nHeight=300\n[Other]\nKey=kept\n");
    EXPECT_EQ(ini.readInteger("FormSize", "Width", 595), 800);
    EXPECT_TRUE(ini.notice().empty());
}

// A file too large or not UTF-8 text reads as empty, is never written, and is named once.
TEST(IniFileRead, AFileThatIsNotOursIsLeftAlone) {
    struct Case {
        const char* what;
        std::string text;
        off_t sparseSize; // the file is stretched to this size with a hole (0: not at all)
        const char* reason;
    };
    std::string utf16 = "\xFF\xFE";
    // Puts a zero byte after each ASCII character, which spells the settings as little-endian
    // UTF-16 behind its byte order mark.
    for (const char c : kSettings)
        utf16 += std::string{c, '\0'};
    // The texts all hold Width=700 in some form, so reading the fallback 595 below means the whole
    // file was set aside, not just its bad part.
    const Case cases[] = {
        {"300 MB", kSettings, off_t{300} << 20, "大きすぎる"},
        {"just over the limit", kSettings + std::string(kMaxIniFileBytes, ';'), 0, "大きすぎる"},
        {"UTF-16", utf16, 0, "UTF-8 のテキストではない"},
        {"Shift-JIS", kSettings + "[LoadPath]\nLoadPath=/\x83\x65/\n", 0,
         "UTF-8 のテキストではない"},
        {"a NUL byte", kSettings + std::string(1, '\0'), 0, "UTF-8 のテキストではない"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.path() + "Pixmoira.ini";
        writeTextFile(path, c.text);
        if (c.sparseSize > 0) {
            ASSERT_EQ(::truncate(path.c_str(), c.sparseSize), 0);
        }
        struct stat before;
        ASSERT_EQ(::stat(path.c_str(), &before), 0);

        IniFile ini(path);
        EXPECT_EQ(ini.readInteger("FormSize", "Width", 595), 595) << c.what;
        EXPECT_THAT(ini.notice(), HasSubstr(path + " は")) << c.what;
        EXPECT_THAT(ini.notice(), HasSubstr(c.reason)) << c.what;
        ini.writeInteger("FormSize", "Width", 640);
        ini.writeText("LoadPath", "LoadPath", "/home/u/");

        // Inode and modification time are compared as well, because rewriting the same bytes or
        // renaming a new file into place would leave the size unchanged.
        struct stat after;
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_size, before.st_size) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << c.what;
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << c.what;
        if (c.sparseSize == 0) {
            EXPECT_EQ(readTextFile(path), c.text) << c.what;
        }
    }
}

TEST(IniFileRead, AFolderOrAMissingFileIsNotNamed) {
    TempFolder folder;
    EXPECT_EQ(loadIniContent(folder.path() + "missing").state, IniFileState::Missing);
    EXPECT_EQ(loadIniContent(folder.path()).state, IniFileState::Unreadable);
    EXPECT_TRUE(IniFile(folder.path()).notice().empty());
}

// Settings kept in a new place start from the values of the file they replace.
TEST(IniFileWrite, AFileWithoutItsOwnValuesStartsFromTheSeed) {
    TempFolder folder;
    const std::string seed = folder.path() + "seed.ini";
    const std::string path = folder.path() + "Pixmoira.ini";
    writeTextFile(seed, kSettings);
    IniFile ini(path, seed);
    EXPECT_EQ(ini.readInteger("FormSize", "Width", 595), 700);
    ini.writeInteger("FormSize", "Height", 300);
    EXPECT_EQ(readTextFile(path), "[FormSize]\nWidth=700\nHeight=300\n");
    EXPECT_EQ(readTextFile(seed), kSettings);

    // Once the file has values of its own, the seed plays no part.
    writeTextFile(seed, "[FormSize]\nWidth=900\n");
    // The first write copied Width=700 into the file, so the seed's new 900 is not seen.
    EXPECT_EQ(IniFile(path, seed).readInteger("FormSize", "Width", 595), 700);
}

} // namespace
} // namespace pix
