/*
 * Checks how the Settings and Options structures map to sections and keys of the settings file, in
 * both directions. Reading tests write a text, open an IniFile on it and compare the result with a
 * structure built by settingsWith and optionsWith. Writing tests call one of the write functions
 * on an IniFile and compare the file's full text. Values that are malformed or do not go together
 * are expected to be settled while reading, so callers get a usable combination.
 */
#include "settings/settings.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

// The two folders are neighbouring parameters of the same type, so swapping them at a call
// compiles without complaint.
Settings settingsWith(int left, int top, int width, int height, bool maximized,
                      std::string loadPath, std::string savePath, Options options) {
    Settings s;
    s.placement = {left, top, width, height, maximized};
    s.loadPath = std::move(loadPath);
    s.savePath = std::move(savePath);
    s.options = options;
    return s;
}

// The braces fill Options by position, so this list must follow the declaration order of its
// fields. The four switches in a row and the three steps at the end would change places unnoticed.
Options optionsWith(int style, int position, bool multiLine, bool openTab, bool confirmClose,
                    bool confirmExit, int widthStep, int heightStep, int allStep) {
    return {style,       position,  multiLine,  openTab, confirmClose,
            confirmExit, widthStep, heightStep, allStep};
}

TEST(Settings, DefaultsWithoutFile) {
    TempFolder folder;
    const IniFile ini(folder.path() + "Pixmoira.ini");
    // The folder passed in stands in for both paths when the file names neither.
    EXPECT_EQ(readSettings(ini, "/home/u/"),
              settingsWith(84, 45, 595, 400, false, "/home/u/", "/home/u/",
                           optionsWith(0, 0, false, true, true, true, 10, 10, 10)));
}

TEST(Settings, ReadsEveryKeyByItsName) {
    TempFolder folder;
    // The values differ from the defaults, so a key that is not read shows up, apart from
    // Position=7 and Style=5, which are unknown and become 0. Width occurs in two sections with
    // different values, 0x258 = 600 and 5, so looking in the wrong section shows too.
    writeTextFile(folder.path() + "Pixmoira.ini",
                  "[FormPosition]\nLeft=-3\nTop=7\n"
                  "[FormSize]\nWidth=0x258\nHeight=300\nwsMaximized=1\n"
                  "[LoadPath]\nLoadPath=/pics/\n[SavePath]\nSavePath=/out/\n"
                  "[UpDown]\nWidth=5\nHeight=6\nAll=7\n"
                  "[Tab]\nPosition=7\nStyle=5\nMultiLine=1\n"
                  "[Paste]\nOpenTab=0\n[Confirm]\nClose=0\nExit=0\n");
    const IniFile ini(folder.path() + "Pixmoira.ini");
    // The unknown tab look is read as the default one.
    EXPECT_EQ(readSettings(ini, "/home/u/"),
              settingsWith(-3, 7, 600, 300, true, "/pics/", "/out/",
                           optionsWith(0, 0, true, false, false, false, 5, 6, 7)));
}

TEST(Settings, MalformedSwitchKeepsItsDefault) {
    TempFolder folder;
    writeTextFile(folder.path() + "Pixmoira.ini", "[Paste]\nOpenTab=yes\n[Confirm]\nClose=\n");
    const Options options = readOptions(IniFile(folder.path() + "Pixmoira.ini"));
    EXPECT_TRUE(options.pasteOpensTab);
    EXPECT_TRUE(options.confirmClose);
}

TEST(Settings, TabLooksTheWindowWouldRefuseAreSettledTowardsTheDefault) {
    struct Case {
        const char* text;
        int style, position;
        bool multiLine;
    };
    // Where style and position clash, the style wins and the position gives way: Style=2 with
    // Position=3 ends at position 0. Order matters for Style=5 with Position=2: the style first
    // becomes 0, which allows side tabs, so position 2 stays and several rows are switched on
    // although the text does not ask for them.
    const Case cases[] = {
        // A button style keeps the tabs on top.
        {"Style=1\nPosition=2\nMultiLine=1\n", 1, 0, true},
        {"Style=2\nPosition=3\n", 2, 0, false},
        {"Style=1\nPosition=1\n", 1, 0, false},
        // Tabs at a side come in several rows.
        {"Position=2\nMultiLine=0\n", 0, 2, true},
        {"Position=3\n", 0, 3, true},
        // An unknown value is the default before the pair is settled.
        {"Style=5\nPosition=2\n", 0, 2, true},
        {"Style=-1\nPosition=1\n", 0, 1, false},
        {"Style=1\nPosition=-4\n", 1, 0, false},
        {"Position=1\nMultiLine=1\n", 0, 1, true},
    };
    TempFolder folder;
    const std::string path = folder.path() + "Pixmoira.ini";
    for (const Case& c : cases) {
        writeTextFile(path, std::string("[Tab]\n") + c.text);
        const Options options = readOptions(IniFile(path));
        EXPECT_EQ(options.tabStyle, c.style) << c.text;
        EXPECT_EQ(options.tabPosition, c.position) << c.text;
        EXPECT_EQ(options.tabMultiLine, c.multiLine) << c.text;
    }
}

TEST(Settings, WritesOptionsInOrder) {
    TempFolder folder;
    IniFile ini(folder.path() + "Pixmoira.ini");
    // The file does not exist yet, so its text shows the order in which writeOptions sets the
    // keys.
    writeOptions(ini, optionsWith(1, 0, true, false, false, true, 5, 6, 7));
    EXPECT_EQ(readTextFile(ini.path()), "[Tab]\nStyle=1\nPosition=0\nMultiLine=1\n"
                                        "[Paste]\nOpenTab=0\n"
                                        "[Confirm]\nClose=0\nExit=1\n"
                                        "[UpDown]\nWidth=5\nHeight=6\nAll=7\n");
}

TEST(Settings, MaximizedWindowKeepsItsRestoredPlacement) {
    TempFolder folder;
    IniFile ini(folder.path() + "Pixmoira.ini");
    const std::string before = "[FormPosition]\nLeft=10\nTop=20\n"
                               "[FormSize]\nWidth=300\nHeight=200\nwsMaximized=0\n";
    writeTextFile(ini.path(), before);
    // The 1920 x 1080 rectangle is that of the maximized window and must not be stored. Only the
    // switch changes, so 300 x 200 at (10, 20) is still there for leaving the maximized state.
    writePlacement(ini, {0, 0, 1920, 1080, true});
    EXPECT_EQ(readTextFile(ini.path()), "[FormPosition]\nLeft=10\nTop=20\n"
                                        "[FormSize]\nWidth=300\nHeight=200\nwsMaximized=1\n");

    // Five distinct fields are written this time, and the different numbers would reveal two that
    // changed places.
    writePlacement(ini, {1, 2, 3, 4, false});
    EXPECT_EQ(readSettings(ini, "/home/u/").placement, (WindowPlacement{1, 2, 3, 4, false}));
}

TEST(Settings, FoldersGoToTheirOwnKeys) {
    TempFolder folder;
    IniFile ini(folder.path() + "Pixmoira.ini");
    writeLoadPath(ini, "/home/u/写真/");
    writeSavePath(ini, "/tmp/");
    // A second write replaces the value where it stands, so [LoadPath] stays ahead of [SavePath].
    writeLoadPath(ini, "/media/cam/");
    EXPECT_EQ(readTextFile(ini.path()), "[LoadPath]\nLoadPath=/media/cam/\n"
                                        "[SavePath]\nSavePath=/tmp/\n");
}

TEST(Settings, FileLiesBesideTheExecutable) {
    EXPECT_EQ(settingsPathFor("/opt/pixmoira/bin/pixmoira"), "/opt/pixmoira/bin/Pixmoira.ini");
    // With the program in the root folder the last '/' is also the first; it must be kept, or the
    // path would become relative.
    EXPECT_EQ(settingsPathFor("/pixmoira"), "/Pixmoira.ini");
}

} // namespace
} // namespace pix
