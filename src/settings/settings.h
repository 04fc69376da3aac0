#pragma once

#include "settings/ini_file.h"

#include <string>
#include <string_view>

namespace pix {

// The nine preferences of the options dialog, with their defaults.
struct Options {
    int tabStyle = 0;    // 0 tabs, 1 buttons, 2 flat buttons
    int tabPosition = 0; // 0 top, 1 bottom, 2 left, 3 right
    bool tabMultiLine = false;
    bool pasteOpensTab = true;
    bool confirmClose = true;
    bool confirmExit = true;
    int widthStep = 10;
    int heightStep = 10;
    int allStep = 10;

    bool operator==(const Options&) const = default;
};

// The main window's place on the screen, with its defaults.
struct WindowPlacement {
    int left = 84;
    int top = 45;
    int width = 595;
    int height = 400;
    bool maximized = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// Everything the settings file holds. The two folders default to the user's home folder,
// which readSettings is given.
struct Settings {
    WindowPlacement placement;
    std::string loadPath;
    std::string savePath;
    Options options;

    bool operator==(const Settings&) const = default;
};

// "Pixmoira.ini" in the executable's folder (up to and including the last '/').
std::string settingsPathFor(std::string_view executablePath);

Settings readSettings(const IniFile& ini, std::string homeFolder);
// The options as the window can hold them: a tab look the tab control or the options dialog
// would refuse (an unknown value, a button style off the top, one row at a side) is settled
// towards the default, so the window and the dialog always agree.
Options readOptions(const IniFile& ini);

// The four moments the file is written. Each throws pix::Error when the write is refused.
void writeLoadPath(IniFile& ini, std::string_view folder);
void writeSavePath(IniFile& ini, std::string_view folder);
void writeOptions(IniFile& ini, const Options& options);
// A maximized window leaves the last placement it had when restored in the file.
void writePlacement(IniFile& ini, const WindowPlacement& placement);

} // namespace pix
