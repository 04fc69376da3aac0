/*
 * Decides whether a settings file can be used before its keys are looked up. loadIniContent goes
 * from cheap checks to costly ones: stat for existence, kind and size, then the whole read, then a
 * UTF-8 scan that steps from sequence to sequence. The first check that fails fixes the state, and
 * text is filled only when all pass. Only the too-large and not-text results carry a notice, and
 * IniFile skips its writes when it holds one.
 */
#include "settings/ini_content.h"

#include "base/error.h"
#include "base/text.h"
#include "io/file_io.h"

#include <cerrno>
#include <sys/stat.h>

namespace pix {

namespace {

IniContent notOurs(const std::string& path, std::string_view reason) {
    return {IniFileState::NotOurs, "",
            "設定ファイル " + path + " は" + std::string(reason) +
                "ため使いません。既定の設定で起動し、このファイルには何も書き込みません。"};
}

std::string tooLarge() {
    return "大きすぎる (" + intToStr(kMaxIniFileMegabytes) + " MB を超えている)";
}
constexpr std::string_view kNotText = " UTF-8 のテキストではない";

// Length of the UTF-8 sequence starting at text[at], 0 when it is malformed.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return lead == 0 ? 0 : 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // overlong below
        high = lead == 0xED ? 0x9F : 0xBF; // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // past U+10FFFF above
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off at the end is not read past it. ED A0 80,
    // a surrogate, fails here because A0 is above 9F.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    return length;
}

} // namespace

bool isUtf8Text(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    // Empty text passes too, so an empty settings file counts as Ours.
    return true;
}

IniContent loadIniContent(const std::string& path) {
    struct stat info;
    // ENOTDIR means a parent in the path is no folder, so no file can be there either. IniFile
    // relies on the difference: a write creates a missing file but is refused for an unreadable
    // one.
    if (::stat(path.c_str(), &info) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? IniFileState::Missing
                                                    : IniFileState::Unreadable,
                "", ""};
    if (!S_ISREG(info.st_mode))
        return {IniFileState::Unreadable, "", ""};
    if (info.st_size > kMaxIniFileBytes)
        return notOurs(path, tooLarge());
    std::string text;
    try {
        const auto bytes = readWholeFile(path);
        text.assign(bytes.begin(), bytes.end());
    } catch (const Error&) {
        return {IniFileState::Unreadable, "", ""};
    }
    // It may have grown since it was measured.
    if (std::int64_t(text.size()) > kMaxIniFileBytes)
        return notOurs(path, tooLarge());
    if (!isUtf8Text(text))
        return notOurs(path, kNotText);
    return {IniFileState::Ours, std::move(text), ""};
}

} // namespace pix
