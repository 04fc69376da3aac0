/*
 * Turns a path of unknown encoding into UTF-8 text, taking each piece between slashes by itself,
 * so one CP932 name does not spoil its UTF-8 neighbours. A piece is kept, converted by iconv, or
 * copied with its stray bytes escaped, and an empty conversion result is the signal to go on to
 * the escapes.
 */
#include "base/display_name.h"

#include "base/text.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace pix {

namespace {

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
    // E2BIG only means that the 256 bytes are full: in and inLeft have moved on, so the next round
    // continues from there. Any other stop, such as a character cut short at the end, rejects the
    // whole name.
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
        if (const std::size_t length = utf8SequenceLength(name, at)) {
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
    if (isUtf8Text(name))
        return std::string(name);
    std::string decoded = fromCp932(name);
    return decoded.empty() ? withInvalidBytesShown(name) : decoded;
}

} // namespace

std::string displayName(std::string_view path) {
    std::string result;
    for (std::size_t at = 0;;) {
        // On the last component find gives npos, and substr cuts the huge length down to the rest.
        // Empty components stay empty, so "/a//b" keeps its three slashes.
        const std::size_t slash = path.find('/', at);
        result += displayComponent(path.substr(at, slash - at));
        if (slash == std::string_view::npos)
            return result;
        result += '/';
        at = slash + 1;
    }
}

} // namespace pix
