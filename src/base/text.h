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

// The length of the UTF-8 sequence starting at text[at]; 0 when none starts there: a NUL,
// an overlong form, a surrogate or a value past U+10FFFF is none.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

// Well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF) without NUL bytes.
bool isUtf8Text(std::string_view text);

// The file name's extension from its last dot on, dot included; empty when it has none.
std::string_view fileExtension(std::string_view path);

} // namespace pix
