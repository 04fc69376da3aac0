#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pix {

// Decimal text of an integer: optional minus sign, no leading zeros, no grouping.
std::string intToStr(long long value);

// A 32-bit decimal integer with an optional sign and nothing else; nullopt otherwise.
std::optional<int> parseStrictInt(std::string_view text);

// parseStrictInt; throws pix::Error naming the text when it is not an integer.
int strToInt(std::string_view text);

// parseStrictInt, or fallback when the text is not an integer.
int strToIntDef(std::string_view text, int fallback);

// ASCII letters compared without regard to case.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// The part of path after its last '/'.
std::string_view fileNamePart(std::string_view path);

// The part of path up to and including its last '/'; empty when there is none.
std::string_view folderPart(std::string_view path);

// The file name's extension from its last dot on, dot included; empty when it has none.
std::string_view fileExtension(std::string_view path);

} // namespace pix
