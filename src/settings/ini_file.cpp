#include "settings/ini_file.h"

#include "base/error.h"
#include "base/text.h"
#include "io/file_io.h"
#include "settings/ini_content.h"
#include "settings/ini_text.h"

#include <charconv>

namespace pix {

namespace {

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

IniFile::IniFile(std::string path, const std::string& seedPath) : path_(std::move(path)) {
    IniContent content = loadIniContent(path_);
    if (content.state == IniFileState::Missing && !seedPath.empty()) {
        IniContent seed = loadIniContent(seedPath);
        if (seed.state == IniFileState::Ours)
            text_ = std::move(seed.text);
    }
    if (content.state == IniFileState::Ours)
        text_ = std::move(content.text);
    notice_ = std::move(content.notice);
}

std::optional<std::string> IniFile::readString(std::string_view section,
                                               std::string_view key) const {
    auto value = findIniValue(text_, section, key);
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
    if (!notice_.empty())
        return; // not ours: left as it is, as the person was told
    // The file as it stands now, so lines another window wrote since the start stay; a file
    // that went missing takes what this window holds.
    IniContent now = loadIniContent(path_);
    if (now.state != IniFileState::Missing && now.state != IniFileState::Ours)
        throw refused; // rewriting it would lose lines we cannot read
    auto updated =
        withIniValue(now.state == IniFileState::Ours ? now.text : text_, section, key, value);
    writeFileAtomically(path_,
                        {reinterpret_cast<const std::uint8_t*>(updated.data()), updated.size()});
    text_ = std::move(updated);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, intToStr(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

} // namespace pix
