/*
 * Reads and prints integers, cuts paths at their last slash or dot, and checks UTF-8. The integer
 * readers share parseStrictInt and differ only in how they answer a refusal. The path functions
 * return views into the caller's text, which must therefore outlive the result.
 */
#include "base/text.h"

#include "base/error.h"

#include <charconv>

namespace pix {

std::string intToStr(long long value) {
    return std::to_string(value);
}

std::optional<int> parseStrictInt(std::string_view text) {
    // One sign at most: from_chars would read the minus of "+-5" after the plus is gone.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    // from_chars takes no plus itself, so "+5" reaches it as "5", while "+" alone and "++5" end
    // here.
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12px" stops before the end and "2147483648" reports out of range; both are refused instead
    // of giving a partial value.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int strToInt(std::string_view text) {
    if (auto value = parseStrictInt(text))
        return *value;
    throw Error("'" + std::string(text) + "' は正しい整数ではありません。");
}

int strToIntDef(std::string_view text, int fallback) {
    return parseStrictInt(text).value_or(fallback);
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string_view fileNamePart(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view folderPart(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view fileExtension(std::string_view path) {
    // The folder goes first, so the dot in "a.b/c" is not taken for an extension.
    auto name = fileNamePart(path);
    auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The caller must keep at below text.size(), as the lead byte is read without a check.
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return lead == 0 ? 0 : 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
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
        // 80 to C1 and F5 to FF start nothing: continuation bytes, leads of overlong forms only,
        // and values too large.
        return 0;
    }
    // The length test must come first, or the second byte could be read past the end. E3 81 82
    // passes with length 3; E0 80 80 fails, since 80 lies below the low bound A0.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    return length;
}

bool isUtf8Text(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

} // namespace pix
