#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pix {

// Longest value a read returns, in bytes; a longer one is cut (never inside a UTF-8 character).
inline constexpr std::size_t kMaxIniValueLength = 2047;

// A profile (ini) file reached key by key: every read and write goes to the file by name and
// nothing is held open between them. The text is UTF-8. Reads never fail: a missing or
// unreadable file or key gives nothing, or the fallback. A write replaces the file whole through
// a temporary file, keeping every other line byte for byte, and throws pix::Error
// "<path> に書き込めません" when refused, leaving the file as it was.
class IniFile {
  public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // The value trimmed of blanks, or nullopt when the file or the key is missing.
    std::optional<std::string> readString(std::string_view section, std::string_view key) const;
    // A decimal integer, or hexadecimal after "0x" or "0X"; fallback for anything else.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    // An integer read as above, true when not zero.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;
    std::string readText(std::string_view section, std::string_view key,
                         std::string fallback) const;

    // A value holding a line break cannot be stored in this format and is refused.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    void writeText(std::string_view section, std::string_view key, std::string_view value) {
        writeString(section, key, value);
    }

  private:
    std::string path_;
};

} // namespace pix
