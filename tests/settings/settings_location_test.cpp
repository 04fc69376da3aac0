/*
 * Checks which Pixmoira.ini holds a user's settings: the one beside the program, or the user's own
 * with the neighbouring file as its seed. The first test gives chooseSettingsFiles a made-up
 * SettingsPlace whose callbacks answer from a table row. The second asks settingsFilesOnThisSystem
 * about folders with real permissions, then reads and writes through an IniFile built from the two
 * paths it gets.
 */
#include "settings/settings_location.h"

#include "settings/ini_file.h"
#include "support/child_process.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace pix {
namespace {

TEST(SettingsLocation, BesideTheProgramWhereThisUserCanKeepItThereElseInTheUsersConfiguration) {
    struct Case {
        const char* executable;
        // Looked up as whole strings: "/home/me/build/" stands for the folder itself and grants
        // nothing on the files in it.
        std::set<std::string> writable; // the folders and files this user may write
        bool fileBeside;
        const char* configHome;
        SettingsFiles chosen;
    };
    // With a file beside the program, both it and its folder must be writable for it to be used:
    // row three lacks the file, row four the folder, and both turn to /home/me/cfg with the
    // neighbour as seed. With no file there, the folder alone decides.
    const Case cases[] = {
        {"/home/me/build/pixmoira",
         {"/home/me/build/"},
         false,
         "/home/me/cfg",
         {"/home/me/build/Pixmoira.ini", ""}},
        {"/home/me/build/pixmoira",
         {"/home/me/build/", "/home/me/build/Pixmoira.ini"},
         true,
         "/home/me/cfg",
         {"/home/me/build/Pixmoira.ini", ""}},
        // A file an administrator left beside the program starts the user's own.
        {"/home/me/build/pixmoira",
         {"/home/me/build/"},
         true,
         "/home/me/cfg",
         {"/home/me/cfg/pixmoira/Pixmoira.ini", "/home/me/build/Pixmoira.ini"}},
        {"/opt/pix/pixmoira",
         {"/opt/pix/Pixmoira.ini"},
         true,
         "/home/me/cfg",
         {"/home/me/cfg/pixmoira/Pixmoira.ini", "/opt/pix/Pixmoira.ini"}},
        {"/usr/bin/pixmoira",
         {},
         false,
         "/home/me/cfg",
         {"/home/me/cfg/pixmoira/Pixmoira.ini", ""}},
        {"/usr/bin/pixmoira", {}, false, "", {"/home/me/.config/pixmoira/Pixmoira.ini", ""}},
        // A relative configuration folder is not taken.
        {"/usr/bin/pixmoira", {}, false, "cfg", {"/home/me/.config/pixmoira/Pixmoira.ini", ""}},
    };
    for (const Case& c : cases) {
        const SettingsPlace place{
            .executablePath = c.executable,
            .configHome = c.configHome,
            .home = "/home/me",
            .writable = [&](const std::string& path) { return c.writable.contains(path); },
            .exists = [&](const std::string&) { return c.fileBeside; },
        };
        const SettingsFiles chosen = chooseSettingsFiles(place);
        EXPECT_EQ(chosen.path, c.chosen.path) << c.executable << " " << c.writable.size();
        EXPECT_EQ(chosen.seedPath, c.chosen.seedPath) << c.executable << " " << c.writable.size();
    }
}

TEST(SettingsLocation, AReadOnlyFileBesideTheProgramGivesWayToTheUsersOwn) {
    // Permission bits do not hold back the superuser, so a root run needs another account for
    // which the file is read-only.
    if (::geteuid() == 0 && !::getpwnam("nobody"))
        GTEST_SKIP() << "no user \"nobody\" to run the check as";
    TempFolder program, config;
    const std::string beside = program.path() + "Pixmoira.ini";
    writeTextFile(beside, "[Tab]\nStyle=1\n");
    // What an administrator's run leaves: the folder and the file readable by all, written by
    // none but the administrator (the owner here, for a test not run as the superuser).
    ::chmod(beside.c_str(), 0444);
    ::chmod(program.path().c_str(), 0555);
    ::chmod(config.path().c_str(), 0777);
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    const std::string own = config.path() + "/pixmoira/Pixmoira.ini";

    EXPECT_TRUE(test::asAnOrdinaryUser([&] {
        const SettingsFiles files = settingsFilesOnThisSystem(program.path() + "pixmoira");
        if (files.path != own || files.seedPath != beside)
            return false;
        IniFile ini(files.path, files.seedPath);
        if (ini.readInteger("Tab", "Style", 0) != 1)
            return false;
        // The first write must carry the seed along: the new file holds Style=1 from the
        // neighbour, then Position=0.
        ini.writeInteger("Tab", "Position", 0);
        return readTextFile(own) == "[Tab]\nStyle=1\nPosition=0\n";
    }));
    ::unsetenv("XDG_CONFIG_HOME");
    // Seeding leaves the neighbour unchanged. Its folder is made writable again afterwards, as an
    // ordinary owner cannot delete files from a 0555 folder.
    EXPECT_EQ(readTextFile(beside), "[Tab]\nStyle=1\n");
    ::chmod(program.path().c_str(), 0755);
}

} // namespace
} // namespace pix
