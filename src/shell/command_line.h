#pragma once

#include <string>
#include <vector>

namespace pix {

// What a command line asks for. Read from argv's bytes before the window system is reached, so
// it answers without a display, and file names that are no valid UTF-8 keep their bytes.
struct CommandLine {
    // Whole paths of the files to open, in the order given.
    std::vector<std::string> files;
    // -1 to go on and start; otherwise the program prints the answer and ends with this status
    // (0 for --help and --version on standard output, 2 for a usage error on standard error).
    int exitStatus = -1;
    std::string answer;
};

// arguments: the program's name first. Qt's own options (-platform xcb, -style=fusion, ...)
// are let through for the application object; "--" ends the options.
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& currentFolder, bool japanese);

// parseCommandLine for this process: the working folder, and Japanese when the locale that
// decides messages (LC_ALL, else LC_MESSAGES, else LANG) is a Japanese one.
CommandLine readCommandLine(int argc, char** argv);

} // namespace pix
