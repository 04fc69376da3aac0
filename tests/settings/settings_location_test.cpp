#include "settings/settings_location.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

TEST(SettingsLocation, BesideTheProgramWhereItCanBeKeptThereElseInTheUsersConfiguration) {
    struct Case {
        const char* executable;
        bool folderWritable;
        bool fileBeside;
        const char* configHome;
        const char* path;
    };
    const Case cases[] = {
        {"/home/me/build/pixmoira", true, false, "/home/me/cfg", "/home/me/build/Pixmoira.ini"},
        {"/opt/pix/pixmoira", false, true, "/home/me/cfg", "/opt/pix/Pixmoira.ini"},
        {"/usr/bin/pixmoira", false, false, "/home/me/cfg", "/home/me/cfg/pixmoira/Pixmoira.ini"},
        {"/usr/bin/pixmoira", false, false, "", "/home/me/.config/pixmoira/Pixmoira.ini"},
        // A relative configuration folder is not taken.
        {"/usr/bin/pixmoira", false, false, "cfg", "/home/me/.config/pixmoira/Pixmoira.ini"},
    };
    for (const Case& c : cases) {
        std::string askedFolder, askedFile;
        const SettingsPlace place{
            .executablePath = c.executable,
            .configHome = c.configHome,
            .home = "/home/me",
            .writable =
                [&](const std::string& folder) {
                    askedFolder = folder;
                    return c.folderWritable;
                },
            .exists =
                [&](const std::string& file) {
                    askedFile = file;
                    return c.fileBeside;
                },
        };
        EXPECT_EQ(chooseSettingsPath(place), c.path) << c.executable;
        EXPECT_EQ(askedFolder,
                  std::string(c.executable).substr(0, std::string(c.executable).rfind('/') + 1));
        if (!c.folderWritable) {
            EXPECT_EQ(askedFile, askedFolder + "Pixmoira.ini");
        }
    }
}

} // namespace
} // namespace pix
