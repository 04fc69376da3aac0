/*
 * Turns the program's arguments into files to open or into a text to print with an exit status.
 * readCommandLine gathers the locale, the working folder and argv, and parseCommandLine does the
 * rest from those values alone. It goes through the arguments once, from left to right, and the
 * first help, version or unknown option ends the parse, dropping the files collected so far.
 */
#include "shell/command_line.h"

#include "base/version.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace pix {

namespace {

constexpr const char* kHelpEnglish =
    "Usage: pixmoira [options] [files...]\n"
    "Pixmoira: a tabbed JPEG and BMP viewer and editor.\n"
    "Files named here open as pages, as dropped files do; while Pixmoira runs, they go to its\n"
    "window.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help and exit.\n"
    "  -v, --version  Show the version and exit.\n"
    "\n"
    "Arguments:\n"
    "  files          JPEG and BMP files to open, at most ten.\n";

constexpr const char* kHelpJapanese =
    "使い方: pixmoira [オプション] [ファイル...]\n"
    "Pixmoira: タブで JPEG と BMP の画像を表示し、編集するプログラムです。\n"
    "指定したファイルは、ドロップしたファイルと同じようにページとして開きます。\n"
    "Pixmoira が起動していれば、そのウィンドウで開きます。\n"
    "\n"
    "オプション:\n"
    "  -h, --help     このヘルプを表示して終了します。\n"
    "  -v, --version  バージョンを表示して終了します。\n"
    "\n"
    "引数:\n"
    "  ファイル       開く JPEG と BMP のファイル (10 個まで)。\n";

// Options the application object reads itself; the first group takes a value.
constexpr std::array<std::string_view, 15> kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "geometry", "qwindowicon",        "qwindowtitle",  "title",  "display",
    "style",    "stylesheet",         "session",       "name",   "qmljsdebugger"};
// Compared with the whole name, so "-sync" passes while "-sync=1" is an unknown option.
constexpr std::array<std::string_view, 5> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb",
                                                      "sync"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view known : names)
        if (known == name)
            return true;
    return false;
}

// path made whole and cleaned of "." and ".." the way a person reads it, byte for byte.
std::string wholePath(const std::string& path, const std::string& currentFolder) {
    const std::string joined = path.starts_with('/') ? path : currentFolder + "/" + path;
    // The parts are views into joined, which must stay unchanged while they are used. From
    // "/home/a", "../b/./c.jpg" is joined to "/home/a/../b/./c.jpg"; ".." takes "a" away again and
    // the result is "/home/b/c.jpg". Only the text is worked on, so links are not followed and the
    // file need not exist.
    std::vector<std::string_view> parts;
    std::string_view rest(joined);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // At the root ".." has nothing to remove and is dropped: "/../a" becomes "/a".
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string whole;
    for (std::string_view part : parts)
        whole.append("/").append(part);
    return whole.empty() ? "/" : whole;
}

CommandLine answer(int status, std::string text) {
    CommandLine line;
    line.exitStatus = status;
    line.answer = std::move(text);
    return line;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& currentFolder, bool japanese) {
    CommandLine line;
    bool options = true;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is a file name like any other, and after "--" so is "-x.jpg".
        if (!options || argument == "-" || !argument.starts_with('-')) {
            line.files.push_back(wholePath(argument, currentFolder));
            continue;
        }
        if (argument == "--") {
            options = false;
            continue;
        }
        if (argument == "-h" || argument == "--help" || argument == "-?")
            return answer(0, japanese ? kHelpJapanese : kHelpEnglish);
        if (argument == "-v" || argument == "--version")
            return answer(0, std::string("Pixmoira ") + kVersion + "\n");
        // Qt takes "-style fusion", "--style fusion" and "-style=fusion" alike.
        std::string_view name(argument);
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        const std::string_view bare = name.substr(0, equals);
        if (listed(kQtOptionsWithValue, bare)) {
            // In "-style fusion" the value is the next argument, which is stepped over so that it
            // is taken neither for a file nor for an option; "-style=fusion" carries its own. When
            // the option comes last, the step only ends the loop.
            if (equals == std::string_view::npos)
                ++i;
            continue;
        }
        if (listed(kQtFlags, name))
            continue;
        return answer(2, japanese ? "pixmoira: 不明なオプション '" + argument +
                                        "' です。\n使い方は 'pixmoira --help' で表示できます。\n"
                                  : "pixmoira: unknown option '" + argument +
                                        "'\nTry 'pixmoira --help' for more information.\n");
    }
    return line;
}

CommandLine readCommandLine(int argc, char** argv) {
    std::string locale;
    // The first variable that is set and not empty decides alone: LC_ALL=C gives English even when
    // LANG is ja_JP.UTF-8.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // The root stands in when the working folder cannot be read, so relative names still become
    // whole paths.
    std::string currentFolder = "/";
    // With a null buffer getcwd allocates the text itself, and it must be given back with free.
    if (char* folder = ::getcwd(nullptr, 0)) {
        currentFolder = folder;
        std::free(folder);
    }
    return parseCommandLine(std::vector<std::string>(argv, argv + argc), currentFolder,
                            locale.starts_with("ja"));
}

} // namespace pix
