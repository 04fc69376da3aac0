/*
 * Finds or changes one value in ini text without parsing the rest into a structure. Both public
 * functions rest on locate, which scans line by line and returns byte offsets: findIniValue cuts a
 * view out at them, and withIniValue edits a copy there, so the existing text around the edit
 * keeps its bytes. Section and key names compare without regard to case.
 */
#include "settings/ini_text.h"

#include "base/text.h"

namespace pix {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimBlanks(std::string_view text) {
    auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The name between '[' and ']' of a trimmed section line; an unclosed one runs to the line's end.
std::string_view sectionName(std::string_view sectionLine) {
    auto name = sectionLine.substr(1);
    return trimBlanks(name.substr(0, name.find(']')));
}

// Offsets into the text of what a key lookup found.
struct Location {
    bool sectionFound = false;
    // End of the section's last non-blank line, before its line ending.
    std::size_t sectionEnd = 0;
    bool keyFound = false;
    // The value without its surrounding blanks.
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

// Looks only in the first section of that name and takes its first matching key; lines before it
// are skipped. A ';' has no special meaning and is simply part of a name. In "[A]\nx = 5\n" the
// key's line begins at 4 with '=' at 2 inside it, so the value runs from 4 + 2 + 1 + 1 = 8 to 9.
Location locate(std::string_view text, std::string_view section, std::string_view key) {
    Location where;
    bool inSection = false;
    for (std::size_t begin = 0; begin < text.size();) {
        auto newline = text.find('\n', begin);
        std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
        // The last line too, so a write after it cannot change how it reads.
        if (end > begin && text[end - 1] == '\r')
            --end;
        auto line = text.substr(begin, end - begin);
        auto trimmed = trimBlanks(line);
        if (!trimmed.empty() && trimmed.front() == '[') {
            if (where.sectionFound)
                break;
            inSection = equalsIgnoreCase(sectionName(trimmed), section);
            if (inSection) {
                where.sectionFound = true;
                where.sectionEnd = end;
            }
        } else if (inSection && !trimmed.empty()) {
            where.sectionEnd = end;
            auto equals = line.find('=');
            if (equals != std::string_view::npos &&
                equalsIgnoreCase(trimBlanks(line.substr(0, equals)), key)) {
                auto raw = line.substr(equals + 1);
                // An empty value comes back as a view with no data pointer, so its offset cannot
                // be taken from raw; it is placed right after the '=' instead.
                auto value = trimBlanks(raw);
                where.keyFound = true;
                where.valueBegin = begin + equals + 1 +
                                   (value.empty() ? 0 : std::size_t(value.data() - raw.data()));
                where.valueEnd = where.valueBegin + value.size();
                return where;
            }
        }
        begin = next;
    }
    return where;
}

// The first line break decides for the whole text; where there is none, "\n" is used.
std::string_view lineEnding(std::string_view text) {
    auto newline = text.find('\n');
    return newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n"
                                                                                         : "\n";
}

} // namespace

std::optional<std::string_view> findIniValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
    auto where = locate(text, section, key);
    if (!where.keyFound)
        return std::nullopt;
    // A view into text, valid only as long as text is. A key with nothing after '=' gives an empty
    // view, not nullopt.
    return text.substr(where.valueBegin, where.valueEnd - where.valueBegin);
}

std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
    auto where = locate(text, section, key);
    std::string result(text);
    if (where.keyFound)
        return result.replace(where.valueBegin, where.valueEnd - where.valueBegin, value);

    auto eol = lineEnding(text);
    std::string entry = std::string(key) + "=" + std::string(value);
    // sectionEnd lies before the last entry's own line ending, so the break goes in front of the
    // new entry and the old ending closes it. Blank lines before the next section stay below the
    // new key.
    if (where.sectionFound)
        return result.insert(where.sectionEnd, std::string(eol) + entry);

    // Without this, the new header would join an unfinished last line and not be seen as a
    // section.
    if (!result.empty() && result.back() != '\n')
        result += eol;
    result += "[" + std::string(section) + "]";
    result += eol;
    result += entry;
    result += eol;
    return result;
}

} // namespace pix
