/*
 * Converts integers to and from decimal text, compares names and takes paths apart. strToInt and
 * strToIntDef both rest on parseStrictInt and differ in what a refused text gives: an Error or the
 * fallback. The path functions return views into the caller's string, which must outlive them.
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
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    int value = 0;
    // from_chars takes a minus but no leading space, and reports a value past 32 bits in ec; the
    // end test refuses trailing text, as in "12a".
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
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
        // Bytes outside A to Z compare as they are, whatever the locale.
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
    // Cutting the folder off first keeps its dots from counting: "a.b/c" has no extension,
    // "a/b.tar.gz" gives ".gz".
    auto name = fileNamePart(path);
    auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

} // namespace pix
