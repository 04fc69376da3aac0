#include "settings/settings.h"

#include "base/text.h"
#include "settings/ini_fields.h"

#include <utility>

namespace pix {

namespace {

constexpr std::string_view kFileName = "Pixmoira.ini";

constexpr IniKey kLoadPath{"LoadPath", "LoadPath"};
constexpr IniKey kSavePath{"SavePath", "SavePath"};

// The restored window's place; the maximized switch is kept apart, since a maximized window
// leaves these as they were.
constexpr IniField<WindowPlacement> kPlacementFields[] = {
    {{"FormPosition", "Left"}, &WindowPlacement::left},
    {{"FormPosition", "Top"}, &WindowPlacement::top},
    {{"FormSize", "Width"}, &WindowPlacement::width},
    {{"FormSize", "Height"}, &WindowPlacement::height},
};
constexpr IniField<WindowPlacement> kMaximized[] = {
    {{"FormSize", "wsMaximized"}, nullptr, &WindowPlacement::maximized},
};

// In the order the options dialog writes them.
constexpr IniField<Options> kOptionFields[] = {
    {{"Tab", "Style"}, &Options::tabStyle},
    {{"Tab", "Position"}, &Options::tabPosition},
    {{"Tab", "MultiLine"}, nullptr, &Options::tabMultiLine},
    {{"Paste", "OpenTab"}, nullptr, &Options::pasteOpensTab},
    {{"Confirm", "Close"}, nullptr, &Options::confirmClose},
    {{"Confirm", "Exit"}, nullptr, &Options::confirmExit},
    {{"UpDown", "Width"}, &Options::widthStep},
    {{"UpDown", "Height"}, &Options::heightStep},
    {{"UpDown", "All"}, &Options::allStep},
};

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
    Options options;
    readIniFields<Options>(ini, kOptionFields, options);
    settleTabLook(options);
    return options;
}

Settings readSettings(const IniFile& ini, std::string homeFolder) {
    Settings settings;
    readIniFields<WindowPlacement>(ini, kPlacementFields, settings.placement);
    readIniFields<WindowPlacement>(ini, kMaximized, settings.placement);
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
    writeIniFields<Options>(ini, kOptionFields, options);
}

void writePlacement(IniFile& ini, const WindowPlacement& placement) {
    writeIniFields<WindowPlacement>(ini, kMaximized, placement);
    if (!placement.maximized)
        writeIniFields<WindowPlacement>(ini, kPlacementFields, placement);
}

} // namespace pix
