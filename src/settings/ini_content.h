#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pix {

// Largest settings file we take as ours; ours stay well under a kilobyte.
inline constexpr int kMaxIniFileMegabytes = 4;
inline constexpr std::int64_t kMaxIniFileBytes = std::int64_t{kMaxIniFileMegabytes} << 20;

enum class IniFileState {
    Missing,    // no file by that name
    Unreadable, // there, but it cannot be read (a folder, no permission, a special file)
    Ours,       // UTF-8 text of a plausible size
    NotOurs,    // too large or not UTF-8 text: left alone whole
};

struct IniContent {
    IniFileState state = IniFileState::Missing;
    std::string text; // the file's text when it is ours
    // For a file that is not ours: what the person is told, once, in Japanese.
    std::string notice;
};

// Reads a settings file whole, once; a file over kMaxIniFileBytes is not read at all.
IniContent loadIniContent(const std::string& path);

} // namespace pix
