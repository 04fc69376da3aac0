#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pix {

// What the choice of the settings file needs to know of the system.
struct SettingsPlace {
    std::string executablePath;
    std::string configHome; // $XDG_CONFIG_HOME, empty when unset
    std::string home;       // $HOME
    std::function<bool(const std::string& folder)> writable;
    std::function<bool(const std::string& file)> exists;
};

// "Pixmoira.ini" beside the executable when that folder is writable or already holds one;
// otherwise "pixmoira/Pixmoira.ini" in the user's configuration folder ($XDG_CONFIG_HOME, or
// ~/.config when that is unset or not absolute), so an installed copy never writes into a
// system folder.
std::string chooseSettingsPath(const SettingsPlace& place);

// chooseSettingsPath over this system, creating the configuration folder when it is chosen.
std::string settingsPathOnThisSystem(std::string executablePath);

} // namespace pix
