/*
 * Turns a list of file names and an optional token into one length-prefixed message, and reads
 * such a message back from bytes that may still be arriving. Both directions apply the same name
 * check and the same limits, so what one encodes the other accepts. The reader settles the header
 * first and parses the body only once exactly all of it is there.
 */
#include "io/hand_over_message.h"

#include <cstdint>

namespace pix {

namespace {

constexpr std::string_view kMagic = "PXM1";

// Keeps the low 32 bits, highest byte first, so 258 goes out as 0, 0, 1, 2; callers check sizes
// against the limits beforehand.
void appendNumber(std::string& out, std::size_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

// Reads a number at at, moving it on; nullopt when the text ends first.
std::optional<std::size_t> takeNumber(std::string_view text, std::size_t& at) {
    // Callers keep at within text, so this subtraction cannot wrap round.
    if (text.size() - at < 4)
        return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(text[at + std::size_t(i)]);
    at += 4;
    return value;
}

bool acceptableName(std::string_view name) {
    return name.size() <= kMaxHandOverNameBytes && name.find('\0') == std::string_view::npos;
}

std::optional<HandOverReading> parseBody(std::string_view body) {
    std::size_t at = 0;
    const auto count = takeNumber(body, at);
    if (!count || *count > kMaxHandOverNames)
        return std::nullopt;
    std::vector<std::string> names;
    names.reserve(*count);
    for (std::size_t i = 0; i < *count; ++i) {
        const auto length = takeNumber(body, at);
        if (!length || *length > body.size() - at)
            return std::nullopt;
        const std::string_view name = body.substr(at, *length);
        if (!acceptableName(name))
            return std::nullopt;
        names.emplace_back(name);
        at += *length;
    }
    std::string token;
    // Bytes left after the names must be exactly one token field; a leftover of 1 to 3 bytes fails
    // in takeNumber.
    if (at != body.size()) {
        const auto length = takeNumber(body, at);
        if (!length || *length != body.size() - at || !acceptableName(body.substr(at)))
            return std::nullopt;
        token = body.substr(at);
    }
    return HandOverReading{HandOverState::Complete, std::move(names), std::move(token)};
}

} // namespace

std::optional<std::string> encodeHandOver(const std::vector<std::string>& names,
                                          const std::string& activationToken) {
    if (names.size() > kMaxHandOverNames)
        return std::nullopt;
    std::string body;
    appendNumber(body, names.size());
    for (const std::string& name : names) {
        if (!acceptableName(name))
            return std::nullopt;
        appendNumber(body, name.size());
        body += name;
    }
    if (!activationToken.empty()) {
        if (!acceptableName(activationToken))
            return std::nullopt;
        appendNumber(body, activationToken.size());
        body += activationToken;
    }
    if (body.size() > kMaxHandOverBodyBytes)
        return std::nullopt;
    std::string message(kMagic);
    appendNumber(message, body.size());
    return message + body;
}

HandOverReading readHandOver(std::string_view received) {
    HandOverReading refused{HandOverState::Refused, {}, {}};
    // A short arrival is held against as much of the magic as it covers: "PX" passes, "PY" is
    // refused at once, and nothing at all is still a correct beginning.
    const std::string_view magic = received.substr(0, kMagic.size());
    if (magic != kMagic.substr(0, magic.size()))
        return refused;
    if (received.size() < kHandOverHeaderBytes)
        return {};
    std::size_t at = kMagic.size();
    // The header is complete here, so four bytes follow the magic and takeNumber has a value.
    const std::size_t bodyBytes = *takeNumber(received, at);
    if (bodyBytes > kMaxHandOverBodyBytes)
        return refused;
    const std::size_t whole = kHandOverHeaderBytes + bodyBytes;
    if (received.size() < whole)
        return {};
    if (received.size() > whole)
        return refused;
    auto reading = parseBody(received.substr(kHandOverHeaderBytes));
    if (!reading)
        return refused;
    return std::move(*reading);
}

} // namespace pix
