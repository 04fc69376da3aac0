/*
 * Stores a dialog's width and height through an IniFile in a temporary folder and reads them back.
 */
#include "settings/dialog_size.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

TEST(FileDialogSize, IsWrittenToItsOwnSectionAndReadBack) {
    TempFolder folder;
    IniFile ini(folder.path() + "Pixmoira.ini");
    EXPECT_EQ(readFileDialogSize(ini), std::nullopt);
    writeFileDialogSize(ini, {820, 540});
    EXPECT_EQ(readTextFile(ini.path()), "[FileDialog]\nWidth=820\nHeight=540\n");
    // A second IniFile on the same path has to take the values from the disk, not from what the
    // first object holds.
    EXPECT_EQ(readFileDialogSize(IniFile(ini.path())), (DialogSize{820, 540}));
}

TEST(FileDialogSize, ASizeNoScreenHasIsNotTaken) {
    // Each text has one fault, and one bad or missing value discards the whole size.
    const char* const refused[] = {
        "Width=0\nHeight=400\n",
        "Width=600\nHeight=-1\n",
        "Width=100001\nHeight=400\n",
        "Width=600\nHeight=100001\n",
        "Width=600\n",
        "Width=wide\nHeight=400\n",
    };
    TempFolder folder;
    const std::string path = folder.path() + "Pixmoira.ini";
    for (const char* text : refused) {
        writeTextFile(path, std::string("[FileDialog]\n") + text);
        EXPECT_EQ(readFileDialogSize(IniFile(path)), std::nullopt) << text;
    }
    // Both ends of the accepted range at once: 100000 is still taken where 100001 was refused, and
    // 1 where 0 was.
    writeTextFile(path, "[FileDialog]\nWidth=100000\nHeight=1\n");
    EXPECT_EQ(readFileDialogSize(IniFile(path)), (DialogSize{100000, 1}));
}

} // namespace
} // namespace pix
