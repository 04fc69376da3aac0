#include "base/display_name.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace pix {

namespace {

// The length of the UTF-8 sequence at text[at], or 0 when none starts there: overlong forms,
// surrogates and code points past U+10FFFF are none.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return std::uint8_t(text[at + i]); };
    const std::uint8_t first = byte(0);
    if (first < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF; // the range of the second byte
    if (first >= 0xC2 && first <= 0xDF)
        length = 2;
    else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        low = first == 0xE0 ? 0xA0 : 0x80;
        high = first == 0xED ? 0x9F : 0xBF;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        low = first == 0xF0 ? 0x90 : 0x80;
        high = first == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    if (text.size() - at < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Length(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// The name from CP932 to UTF-8, or an empty text when it is not CP932.
std::string fromCp932(std::string_view name) {
    iconv_t converter = ::iconv_open("UTF-8", "CP932");
    if (converter == iconv_t(-1))
        return {};
    std::string result;
    char* in = const_cast<char*>(name.data());
    std::size_t inLeft = name.size();
    std::array<char, 256> buffer;
    bool failed = false;
    while (inLeft > 0 && !failed) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const bool stopped = ::iconv(converter, &in, &inLeft, &out, &outLeft) == std::size_t(-1);
        result.append(buffer.data(), buffer.size() - outLeft);
        failed = stopped && errno != E2BIG;
    }
    ::iconv_close(converter);
    return failed ? std::string() : result;
}

std::string withInvalidBytesShown(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    for (std::size_t at = 0; at < name.size();) {
        if (const std::size_t length = utf8Length(name, at)) {
            result.append(name.substr(at, length));
            at += length;
        } else {
            const auto byte = std::uint8_t(name[at++]);
            result += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
        }
    }
    return result;
}

std::string displayComponent(std::string_view name) {
    if (isUtf8(name))
        return std::string(name);
    std::string decoded = fromCp932(name);
    return decoded.empty() ? withInvalidBytesShown(name) : decoded;
}

} // namespace

std::string displayName(std::string_view path) {
    std::string result;
    for (std::size_t at = 0;;) {
        const std::size_t slash = path.find('/', at);
        result += displayComponent(path.substr(at, slash - at));
        if (slash == std::string_view::npos)
            return result;
        result += '/';
        at = slash + 1;
    }
}

} // namespace pix
