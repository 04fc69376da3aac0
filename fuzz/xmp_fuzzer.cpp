#include "image/xmp_packet.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The XMP cleaner over any bytes, with and without location: nothing may crash, read out of
// bounds or hang; a packet that is not XML is refused, by design.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view packet(reinterpret_cast<const char*>(data), size);
    pix::xmpForSave(packet, true);
    pix::xmpForSave(packet, false);
    return 0;
}
