#include "settings/settings.h"

#include "base/text.h"

#include <utility>

namespace pix {

namespace {

struct Key {
    std::string_view section;
    std::string_view name;
};

constexpr std::string_view kFileName = "Pixmoira.ini";

constexpr Key kLeft{"FormPosition", "Left"};
constexpr Key kTop{"FormPosition", "Top"};
constexpr Key kWidth{"FormSize", "Width"};
constexpr Key kHeight{"FormSize", "Height"};
constexpr Key kMaximized{"FormSize", "wsMaximized"};
constexpr Key kLoadPath{"LoadPath", "LoadPath"};
constexpr Key kSavePath{"SavePath", "SavePath"};
constexpr Key kWidthStep{"UpDown", "Width"};
constexpr Key kHeightStep{"UpDown", "Height"};
constexpr Key kAllStep{"UpDown", "All"};
constexpr Key kTabPosition{"Tab", "Position"};
constexpr Key kTabStyle{"Tab", "Style"};
constexpr Key kTabMultiLine{"Tab", "MultiLine"};
constexpr Key kPasteOpensTab{"Paste", "OpenTab"};
constexpr Key kConfirmClose{"Confirm", "Close"};
constexpr Key kConfirmExit{"Confirm", "Exit"};

int readInteger(const IniFile& ini, Key key, int fallback) {
    return ini.readInteger(key.section, key.name, fallback);
}

bool readBool(const IniFile& ini, Key key, bool fallback) {
    return ini.readBool(key.section, key.name, fallback);
}

void writeInteger(IniFile& ini, Key key, int value) {
    ini.writeInteger(key.section, key.name, value);
}

void writeBool(IniFile& ini, Key key, bool value) {
    ini.writeBool(key.section, key.name, value);
}

constexpr int kStyleCount = 3;
constexpr int kPositionCount = 4;
constexpr int kPositionLeft = 2;

// The tab row's look as the tab control and the options dialog can hold it: an unknown style or
// position is the default, a button style keeps the tabs on top (its position falls back), and
// tabs at a side come in several rows.
void settleTabLook(Options& options) {
    const Options defaults;
    if (options.tabStyle < 0 || options.tabStyle >= kStyleCount)
        options.tabStyle = defaults.tabStyle;
    if (options.tabPosition < 0 || options.tabPosition >= kPositionCount)
        options.tabPosition = defaults.tabPosition;
    if (options.tabStyle != defaults.tabStyle)
        options.tabPosition = defaults.tabPosition;
    if (options.tabPosition >= kPositionLeft)
        options.tabMultiLine = true;
}

} // namespace

std::string settingsPathFor(std::string_view executablePath) {
    return std::string(folderPart(executablePath)) + std::string(kFileName);
}

Options readOptions(const IniFile& ini) {
    const Options defaults;
    Options options;
    options.widthStep = readInteger(ini, kWidthStep, defaults.widthStep);
    options.heightStep = readInteger(ini, kHeightStep, defaults.heightStep);
    options.allStep = readInteger(ini, kAllStep, defaults.allStep);
    options.tabPosition = readInteger(ini, kTabPosition, defaults.tabPosition);
    options.tabStyle = readInteger(ini, kTabStyle, defaults.tabStyle);
    options.tabMultiLine = readBool(ini, kTabMultiLine, defaults.tabMultiLine);
    options.pasteOpensTab = readBool(ini, kPasteOpensTab, defaults.pasteOpensTab);
    options.confirmClose = readBool(ini, kConfirmClose, defaults.confirmClose);
    options.confirmExit = readBool(ini, kConfirmExit, defaults.confirmExit);
    settleTabLook(options);
    return options;
}

Settings readSettings(const IniFile& ini, std::string homeFolder) {
    const Settings defaults;
    Settings settings;
    settings.left = readInteger(ini, kLeft, defaults.left);
    settings.top = readInteger(ini, kTop, defaults.top);
    settings.width = readInteger(ini, kWidth, defaults.width);
    settings.height = readInteger(ini, kHeight, defaults.height);
    settings.maximized = readBool(ini, kMaximized, defaults.maximized);
    settings.loadPath = ini.readText(kLoadPath.section, kLoadPath.name, homeFolder);
    settings.savePath = ini.readText(kSavePath.section, kSavePath.name, std::move(homeFolder));
    settings.options = readOptions(ini);
    return settings;
}

void writeLoadPath(IniFile& ini, std::string_view folder) {
    ini.writeText(kLoadPath.section, kLoadPath.name, folder);
}

void writeSavePath(IniFile& ini, std::string_view folder) {
    ini.writeText(kSavePath.section, kSavePath.name, folder);
}

void writeOptions(IniFile& ini, const Options& options) {
    writeInteger(ini, kTabStyle, options.tabStyle);
    writeInteger(ini, kTabPosition, options.tabPosition);
    writeBool(ini, kTabMultiLine, options.tabMultiLine);
    writeBool(ini, kPasteOpensTab, options.pasteOpensTab);
    writeBool(ini, kConfirmClose, options.confirmClose);
    writeBool(ini, kConfirmExit, options.confirmExit);
    writeInteger(ini, kWidthStep, options.widthStep);
    writeInteger(ini, kHeightStep, options.heightStep);
    writeInteger(ini, kAllStep, options.allStep);
}

void writePlacement(IniFile& ini, bool maximized, int left, int top, int width, int height) {
    writeBool(ini, kMaximized, maximized);
    if (maximized)
        return;
    writeInteger(ini, kLeft, left);
    writeInteger(ini, kTop, top);
    writeInteger(ini, kWidth, width);
    writeInteger(ini, kHeight, height);
}

} // namespace pix
