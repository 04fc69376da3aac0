#include "settings/ini_file.h"

#include "base/error.h"
#include "base/text.h"
#include "io/file_io.h"
#include "settings/ini_text.h"

#include <cerrno>
#include <charconv>
#include <sys/stat.h>

namespace pix {

namespace {

bool fileIsMissing(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::string loadText(const std::string& path) {
    auto bytes = readWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

std::optional<int> parseHex(std::string_view digits) {
    // from_chars would take a minus sign for a signed type.
    if (digits.empty() || digits.front() == '-')
        return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<int> parseIniInteger(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return parseHex(text.substr(2));
    return parseStrictInt(text);
}

// Cuts text to at most limit bytes without splitting a UTF-8 sequence.
std::string_view cutToLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

} // namespace

std::optional<std::string> IniFile::readString(std::string_view section,
                                               std::string_view key) const {
    std::string text;
    try {
        text = loadText(path_);
    } catch (const Error&) {
        return std::nullopt;
    }
    auto value = findIniValue(text, section, key);
    if (!value)
        return std::nullopt;
    return std::string(cutToLength(*value, kMaxIniValueLength));
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const {
    auto value = readString(section, key);
    if (!value)
        return fallback;
    return parseIniInteger(*value).value_or(fallback);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

std::string IniFile::readText(std::string_view section, std::string_view key,
                              std::string fallback) const {
    return readString(section, key).value_or(std::move(fallback));
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    const Error refused(path_ + " に書き込めません");
    // A line break would end the value early and let the rest pass for other keys.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        throw refused;
    std::string text;
    if (!fileIsMissing(path_)) {
        // Rewriting a file we cannot read would lose its other lines.
        try {
            text = loadText(path_);
        } catch (const Error&) {
            throw refused;
        }
    }
    auto updated = withIniValue(text, section, key, value);
    writeFileAtomically(path_,
                        {reinterpret_cast<const std::uint8_t*>(updated.data()), updated.size()});
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, intToStr(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

} // namespace pix
