/*
 * Decides where the settings are kept. The choice works on the paths and the two probes held in a
 * SettingsPlace; settingsFilesOnThisSystem fills that from the environment and access(), asks for
 * the choice and then creates the chosen file's folder.
 */
#include "settings/settings_location.h"

#include "base/text.h"
#include "settings/settings.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace pix {

SettingsFiles chooseSettingsFiles(const SettingsPlace& place) {
    const std::string beside = settingsPathFor(place.executablePath);
    const std::string folder(folderPart(place.executablePath));
    const bool besideExists = place.exists(beside);
    // A path without a slash gives an empty folder, tested as "." because access() fails on an
    // empty path. A missing file is no obstacle, as the folder alone decides then.
    if (place.writable(folder.empty() ? "." : folder) && (!besideExists || place.writable(beside)))
        return {beside, ""};
    const std::string configHome =
        place.configHome.starts_with('/') ? place.configHome : place.home + "/.config";
    return {configHome + "/pixmoira/Pixmoira.ini", besideExists ? beside : ""};
}

SettingsFiles settingsFilesOnThisSystem(std::string executablePath) {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const SettingsPlace place{
        .executablePath = std::move(executablePath),
        .configHome = configHome ? configHome : "",
        .home = home ? home : "",
        .writable = [](const std::string& path) { return ::access(path.c_str(), W_OK) == 0; },
        .exists = [](const std::string& file) { return ::access(file.c_str(), F_OK) == 0; },
    };
    SettingsFiles files = chooseSettingsFiles(place);
    // A folder that cannot be made shows up later as the usual write error.
    std::error_code ignored;
    std::filesystem::create_directories(std::string(folderPart(files.path)), ignored);
    return files;
}

} // namespace pix
