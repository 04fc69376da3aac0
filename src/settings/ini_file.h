#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pix {

// Longest value a read returns, in bytes; a longer one is cut (never inside a UTF-8 character).
inline constexpr std::size_t kMaxIniValueLength = 2047;

// A profile (ini) file, read once when made; reads come from that text. The text is UTF-8.
// Reads never fail: a missing or unreadable file or key gives nothing, or the fallback. A write
// sets one key in the file as it then stands and replaces it whole through a temporary file,
// keeping every other line byte for byte; it throws pix::Error "<path> に書き込めません" when
// refused, leaving the file as it was. A file too large or not UTF-8 text is not ours: it reads
// as empty and writes leave it untouched.
class IniFile {
  public:
    // Where path holds no file, the values of seedPath's file are the starting point.
    explicit IniFile(std::string path, const std::string& seedPath = {});

    const std::string& path() const { return path_; }
    // What to tell the person about a file that is not ours; empty for any other.
    const std::string& notice() const { return notice_; }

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
    std::string text_;
    std::string notice_;
};

} // namespace pix
