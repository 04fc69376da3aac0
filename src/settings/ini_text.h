#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pix {

// The text of a profile (ini) file: "[Section]" lines, each followed by "Key=Value" lines.
// Section and key names match without regard to ASCII case and the first match wins; lines
// before the first section and lines without '=' hold no key.

// The value of key in section, trimmed of blanks; nullopt when the text has no such key.
std::optional<std::string_view> findIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// text with key in section set to value: the old value replaced in place, else the key added
// after the last line of its section, else the section and key added at the end. Every other
// byte stays as it was; new lines end like the text's first line.
std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

} // namespace pix
