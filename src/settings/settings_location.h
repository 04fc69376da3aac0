#pragma once

#include <functional>
#include <string>

namespace pix {

// What the choice of the settings file needs to know of the system.
struct SettingsPlace {
    std::string executablePath;
    std::string configHome; // $XDG_CONFIG_HOME, empty when unset
    std::string home;       // $HOME
    // This user may write the file or folder (the folder too: a save renames a new file in).
    std::function<bool(const std::string& fileOrFolder)> writable;
    std::function<bool(const std::string& file)> exists;
};

// The file the settings are kept in, and the one whose values start them while it has none.
struct SettingsFiles {
    std::string path;
    std::string seedPath;
};

// "Pixmoira.ini" beside the executable when this user can keep it there (the folder writable,
// and the file too when there is one); otherwise "pixmoira/Pixmoira.ini" in the user's
// configuration folder ($XDG_CONFIG_HOME, or ~/.config when that is unset or not absolute),
// starting from the values of a file beside the executable. So an installed copy never writes
// into a system folder, nor fails on a file an administrator left there.
SettingsFiles chooseSettingsFiles(const SettingsPlace& place);

// chooseSettingsFiles over this system, creating the configuration folder when it is chosen.
SettingsFiles settingsFilesOnThisSystem(std::string executablePath);

} // namespace pix
