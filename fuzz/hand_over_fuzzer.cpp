#include "io/hand_over_message.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The one other form of a message without a token: its token field sent with length 0.
std::string withEmptyTokenField(const std::string& message) {
    std::string longer = message + std::string(4, '\0');
    const std::size_t body = longer.size() - pix::kHandOverHeaderBytes;
    for (int i = 0; i < 4; ++i)
        longer[4 + std::size_t(i)] = char((body >> (24 - 8 * i)) & 0xFF);
    return longer;
}

} // namespace

// What a local client may send the running window. A message taken whole must be the one
// form its names and token encode to, so nothing else can pass for it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view received(reinterpret_cast<const char*>(data), size);
    const pix::HandOverReading reading = pix::readHandOver(received);
    if (reading.state != pix::HandOverState::Complete)
        return 0;
    const auto again = pix::encodeHandOver(reading.names, reading.activationToken);
    if (!again || (*again != received &&
                   !(reading.activationToken.empty() && withEmptyTokenField(*again) == received)))
        __builtin_trap();
    return 0;
}
