#include "settings/settings_location.h"

#include "base/text.h"
#include "settings/settings.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace pix {

std::string chooseSettingsPath(const SettingsPlace& place) {
    const std::string beside = settingsPathFor(place.executablePath);
    const std::string folder(folderPart(place.executablePath));
    if (place.writable(folder.empty() ? "." : folder) || place.exists(beside))
        return beside;
    const std::string configHome =
        place.configHome.starts_with('/') ? place.configHome : place.home + "/.config";
    return configHome + "/pixmoira/Pixmoira.ini";
}

std::string settingsPathOnThisSystem(std::string executablePath) {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const SettingsPlace place{
        .executablePath = std::move(executablePath),
        .configHome = configHome ? configHome : "",
        .home = home ? home : "",
        .writable = [](const std::string& folder) { return ::access(folder.c_str(), W_OK) == 0; },
        .exists = [](const std::string& file) { return ::access(file.c_str(), F_OK) == 0; },
    };
    const std::string path = chooseSettingsPath(place);
    // A folder that cannot be made shows up later as the usual write error.
    std::error_code ignored;
    std::filesystem::create_directories(std::string(folderPart(path)), ignored);
    return path;
}

} // namespace pix
