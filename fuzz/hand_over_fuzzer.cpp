#include "io/hand_over_message.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// What a local client may send the running window. A message taken whole must be the one
// form its names encode to, so nothing else can pass for it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view received(reinterpret_cast<const char*>(data), size);
    const pix::HandOverReading reading = pix::readHandOver(received);
    if (reading.state != pix::HandOverState::Complete)
        return 0;
    const auto again = pix::encodeHandOver(reading.names, reading.activationToken);
    if (!again || *again != received)
        __builtin_trap();
    return 0;
}
