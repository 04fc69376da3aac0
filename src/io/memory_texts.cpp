/*
 * Parses the small text files the kernel reports memory figures in and words the refusal shown
 * when a buffer does not fit. The parsers take text already read and touch no file themselves.
 * Anything missing, malformed, negative or too large for 64 bits becomes nullopt, so a caller
 * never takes garbage for a figure.
 */
#include "io/memory_texts.h"

#include "base/text.h"

#include <charconv>

namespace pix {

namespace {

// Each line of text in turn, without its line break.
template <class Visit> void forEachLine(std::string_view text, Visit visit) {
    // A final line break leaves nothing behind it, so it yields no extra empty line.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        visit(text.substr(0, end));
        if (end == std::string_view::npos)
            return;
        text.remove_prefix(end + 1);
    }
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// The leading decimal number of text; nullopt when text does not start with one.
std::optional<std::int64_t> leadingNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a minus sign, hence the check for negative values; an overflowing figure
    // arrives as an error.
    if (error != std::errc() || end == text.data() || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::int64_t> numberField(std::string_view text, std::string_view name) {
    std::optional<std::int64_t> found;
    forEachLine(text, [&](std::string_view line) {
        // The size check keeps line[name.size()] in range. The first line that gives a number
        // wins.
        if (found || !line.starts_with(name) || line.size() == name.size())
            return;
        const char next = line[name.size()];
        // A blank must follow, so "file" does not match "file_mapped 4096".
        if (next == ' ' || next == '\t')
            found = leadingNumber(trimmed(line.substr(name.size())));
    });
    return found;
}

std::optional<std::int64_t> byteCount(std::string_view text) {
    const std::string_view figure = trimmed(text);
    const std::optional<std::int64_t> value = leadingNumber(figure);
    // leadingNumber alone would take "12 kB" as 12.
    if (!value || figure.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> memoryLimit(std::string_view text) {
    // Version 1 writes "no limit" as the largest page count in bytes, just under 2^63.
    constexpr std::int64_t kUnlimited = std::int64_t{1} << 62;
    const std::optional<std::int64_t> limit = byteCount(text);
    if (!limit || *limit >= kUnlimited)
        return std::nullopt;
    return limit;
}

ControlGroups parseControlGroups(std::string_view procSelfCgroup) {
    ControlGroups groups;
    // Lines read "hierarchy:controllers:path"; the unified hierarchy is "0::path".
    forEachLine(procSelfCgroup, [&](std::string_view line) {
        const std::size_t first = line.find(':');
        // Only the first two colons split the line, so the path may hold more: "4:cpu,memory:/a:b"
        // gives "4", "cpu,memory" and "/a:b".
        const std::size_t second =
            first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos)
            return;
        const std::string_view hierarchy = line.substr(0, first);
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string path(line.substr(second + 1));
        if (hierarchy == "0" && controllers.empty()) {
            groups.unified = path;
            return;
        }
        std::string_view rest = controllers;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            // Names are compared whole; without a comma, substr takes all that is left.
            if (rest.substr(0, comma) == "memory")
                groups.memoryV1 = path;
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
    });
    return groups;
}

std::string memoryRefusal(std::string_view what, std::int64_t needed, std::int64_t room) {
    constexpr std::int64_t kMegabyte = std::int64_t{1} << 20;
    // Needed rounds up and room down, so a refusal never shows equal figures: 5.5 against 5.2
    // reads 6 and 5.
    return "メモリが足りないため " + std::string(what) + "を扱えません (必要 " +
           intToStr((needed + kMegabyte - 1) / kMegabyte) + " MB、空き " +
           intToStr(room / kMegabyte) + " MB)。";
}

} // namespace pix
