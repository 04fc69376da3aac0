/*
 * Tests IniFile against real files in a temporary folder: how sections, keys and values are looked
 * up and converted, how a write changes one key while the other bytes stay, and how a refused
 * write leaves the folder untouched. Most tests write the file's text first and construct IniFile
 * after it, because the object takes in the content when made. The write tests then compare the
 * whole file byte for byte, line endings included.
 */
#include "settings/ini_file.h"

#include "base/error.h"
#include "support/child_process.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pix {
namespace {

TEST(IniFileRead, FollowsProfileRules) {
    TempFolder folder;
    const std::string path = folder.path() + "Pixmoira.ini";
    // Width=1 stands before any section and belongs to none. Section and key names match without
    // regard to case or surrounding blanks, the first of two equal keys wins (600, not 700), and
    // the second FormSize section is not searched, so Height is not found.
    writeTextFile(path, "Width=1\n"
                        "[Other]\n"
                        "Width=2\n"
                        "[ formsize ]\r\n"
                        "; a comment\r\n"
                        "no equals sign\r\n"
                        "  WIDTH =  600 \t\r\n"
                        "Width=700\r\n"
                        "Empty=\r\n"
                        "[FormSize]\n"
                        "Height=9\n");
    const IniFile ini(path);
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    };
    // An empty value is a found value, "", and differs from nullopt, which stands for a missing
    // key or section.
    for (const Case& c : std::vector<Case>{{"FormSize", "Width", "600"},
                                           {"FORMSIZE", "width", "600"},
                                           {"FormSize", "Empty", ""},
                                           {"FormSize", "Height", std::nullopt},
                                           {"FormSize", "no equals sign", std::nullopt},
                                           {"Other", "Width", "2"},
                                           {"Missing", "Width", std::nullopt}})
        EXPECT_EQ(ini.readString(c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST(IniFileRead, MissingFileGivesFallbacks) {
    TempFolder folder;
    // No file is written first: a missing file is no error, and each read gives its fallback, or
    // nullopt where it takes none.
    const IniFile ini(folder.path() + "Pixmoira.ini");
    EXPECT_EQ(ini.readString("LoadPath", "LoadPath"), std::nullopt);
    EXPECT_EQ(ini.readText("LoadPath", "LoadPath", "/home/u/"), "/home/u/");
    EXPECT_EQ(ini.readInteger("FormSize", "Width", 595), 595);
    EXPECT_TRUE(ini.readBool("Confirm", "Exit", true));
}

TEST(IniFileRead, IntegersAndBooleans) {
    TempFolder folder;
    const std::string path = folder.path() + "Pixmoira.ini";
    struct Case {
        const char* text;
        int integer; // read with fallback 77
        bool flag;   // read with fallback true
    };
    // A text must be a number as a whole, so 12abc and 0x give the fallback, as do numbers that do
    // not fit: 0x80000000 is one more than the largest int. Hexadecimal 0x258 is 2 * 256 + 5 * 16
    // + 8 = 600. A flag is true for any number but 0 and takes its own fallback where the text is
    // no number.
    for (const Case& c : std::vector<Case>{{"yes", 77, true},
                                           {"", 77, true},
                                           {"12abc", 77, true},
                                           {"0x", 77, true},
                                           {"0xZZ", 77, true},
                                           {"0x-5", 77, true},
                                           {"0x80000000", 77, true},
                                           {"99999999999", 77, true},
                                           {"0x258", 600, true},
                                           {"0X1F", 31, true},
                                           {"-5", -5, true},
                                           {"+3", 3, true},
                                           {"+-5", 77, true},
                                           {"0", 0, false},
                                           {"0x0", 0, false},
                                           {"2", 2, true}}) {
        writeTextFile(path, std::string("[S]\nK=") + c.text + "\n");
        const IniFile ini(path);
        EXPECT_EQ(ini.readInteger("S", "K", 77), c.integer) << c.text;
        EXPECT_EQ(ini.readBool("S", "K", true), c.flag) << c.text;
    }
    writeTextFile(path, "[S]\nK=yes\n");
    // With the fallback true, "yes" would pass even if it were read as a true value; the fallback
    // false tells the two apart.
    EXPECT_FALSE(IniFile(path).readBool("S", "K", false));
}

TEST(IniFileRead, LongValuesAreCut) {
    TempFolder folder;
    const std::string path = folder.path() + "Pixmoira.ini";
    writeTextFile(path, "[S]\nK=" + std::string(3000, 'a') + "\n");
    // The limit is 2047 bytes, counted in bytes and not in characters.
    EXPECT_EQ(IniFile(path).readText("S", "K", ""), std::string(2047, 'a'));
    // A three-byte character across the limit is left out whole.
    writeTextFile(path, "[S]\nK=" + std::string(2046, 'a') + "あ\n");
    // 2046 + 3 bytes go over 2047, and a cut at the limit would keep one byte of the character,
    // which is not valid UTF-8.
    EXPECT_EQ(IniFile(path).readText("S", "K", ""), std::string(2046, 'a'));
}

// Mixes what a write must leave alone: a comment, an unknown key, blanks around a value, an empty
// line, and one line ending in a bare line feed among the others.
const std::string kFixture = "; settings\r\n"
                             "[FormSize]\r\n"
                             "Width = 595 \r\n"
                             "Unknown=keep me\r\n"
                             "\r\n"
                             "[Tab]\n"
                             "Style=0\r\n";

TEST(IniFileWrite, ChangesOnlyTheKey) {
    struct Case {
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // A changed value keeps the blanks around it and the spelling of its key. A new key goes after
    // the last line of its section but before the empty lines that close it, as Height does, and a
    // new section goes to the end. Where the last line has no line break, one is added before the
    // new line.
    const std::vector<Case> cases = {
        {kFixture, "formsize", "WIDTH", "600",
         "; settings\r\n[FormSize]\r\nWidth = 600 \r\nUnknown=keep me\r\n\r\n[Tab]\nStyle=0\r\n"},
        {kFixture, "FormSize", "Height", "400",
         "; settings\r\n[FormSize]\r\nWidth = 595 \r\nUnknown=keep me\r\nHeight=400\r\n\r\n"
         "[Tab]\nStyle=0\r\n"},
        {kFixture, "Tab", "Position", "1", kFixture + "Position=1\r\n"},
        {kFixture, "Confirm", "Exit", "0", kFixture + "[Confirm]\r\nExit=0\r\n"},
        {"[A]\nx=", "A", "x", "1", "[A]\nx=1"},
        {"[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2"},
        {"[A]\nx=1", "B", "y", "2", "[A]\nx=1\n[B]\ny=2\n"},
        // A last line ending in a bare carriage return reads as it will once a line follows.
        {"[A\r", "A", "x", "1", "[A\nx=1\r"},
        {"[A]\nx=0\r", "A", "x", "1", "[A]\nx=1\r"},
    };
    TempFolder folder;
    // One object serves all cases although the file is rewritten under it, so each write has to
    // start from the file as it stands and not from what was read earlier.
    IniFile ini(folder.path() + "Pixmoira.ini");
    for (const Case& c : cases) {
        writeTextFile(ini.path(), c.before);
        ini.writeString(c.section, c.key, c.value);
        EXPECT_EQ(readTextFile(ini.path()), c.after) << c.section << "/" << c.key;
        // Reading through the same object shows that it took over its own write.
        EXPECT_EQ(ini.readString(c.section, c.key), c.value);
    }
}

TEST(IniFileWrite, CreatesTheFile) {
    TempFolder folder;
    IniFile ini(folder.path() + "Pixmoira.ini");
    ini.writeInteger("FormSize", "Width", -12);
    ini.writeBool("FormSize", "wsMaximized", true);
    ini.writeText("LoadPath", "LoadPath", "/home/u/写真/");
    // Keys of one section gather under one header, in the order written, and a flag is stored as
    // 1.
    EXPECT_EQ(readTextFile(ini.path()),
              "[FormSize]\nWidth=-12\nwsMaximized=1\n[LoadPath]\nLoadPath=/home/u/写真/\n");
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to make two listings
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// The write is refused with the path in the message (and the reason, where the system gave
// one), and the folder holds what it held.
void expectRefused(const std::string& folder, const std::string& path,
                   const std::function<void(IniFile&)>& write) {
    // Taken before the write, so that a leftover temporary file or a newly made one shows up as a
    // difference.
    const auto entries = entriesOf(folder);
    IniFile ini(path);
    try {
        write(ini);
        // Does not end the function, so the folder is still compared when the write wrongly
        // succeeds.
        ADD_FAILURE() << "no error for " << path;
    } catch (const Error& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with(path + " に書き込めません")) << e.what();
    }
    EXPECT_EQ(entriesOf(folder), entries);
}

TEST(IniFileWrite, RefusedWritesLeaveEverythingAsItWas) {
    TempFolder folder;
    auto write = [](IniFile& ini) { ini.writeText("LoadPath", "LoadPath", "/home/"); };

    // A plain file where the path needs a folder: nothing can be created below it.
    writeTextFile(folder.path() + "blocker", "not a folder");
    expectRefused(folder.path(), folder.path() + "blocker/Pixmoira.ini", write);

    // A folder that has the file's own name cannot be replaced by a file. It is removed again
    // because the last case writes a file there.
    std::filesystem::create_directory(folder.path() + "Pixmoira.ini");
    expectRefused(folder.path(), folder.path() + "Pixmoira.ini", write);
    std::filesystem::remove(folder.path() + "Pixmoira.ini");

    // A line break in a value would plant lines of its own in the file.
    const std::string path = folder.path() + "Pixmoira.ini";
    writeTextFile(path, kFixture);
    expectRefused(folder.path(), path, [](IniFile& ini) {
        ini.writeText("LoadPath", "LoadPath", "/home/x\n[Confirm]\nExit=0/");
    });
    // The listing compares names alone, so the content needs a check of its own.
    EXPECT_EQ(readTextFile(path), kFixture);
}

// Permissions do not bind the superuser, so as root the write is tried as nobody.
TEST(IniFileWrite, ReadOnlyFolderIsRefused) {
    if (::geteuid() == 0 && !::getpwnam("nobody"))
        GTEST_SKIP() << "no user \"nobody\" to write as";
    TempFolder folder;
    const std::string path = folder.path() + "Pixmoira.ini";
    writeTextFile(path, kFixture);
    // Listed while the folder is still writable; mode 0555 then bars the user from making or
    // renaming files in it.
    const auto entries = entriesOf(folder.path());
    ::chmod(folder.path().c_str(), 0555);
    EXPECT_TRUE(test::asAnOrdinaryUser([&] {
        IniFile ini(path);
        try {
            ini.writeInteger("FormSize", "Width", 1);
        } catch (const Error& e) {
            return std::string(e.what()).starts_with(path + " に書き込めません");
        }
        // Reached when the write went through, which fails the test just as a wrong message does.
        return false;
    }));
    ::chmod(folder.path().c_str(), 0755);
    // The folder is writable again by now, as its files could not otherwise be deleted by an
    // ordinary user.
    EXPECT_EQ(entriesOf(folder.path()), entries);
    EXPECT_EQ(readTextFile(path), kFixture);
}

} // namespace
} // namespace pix
