#include "base/error.h"
#include "image/bmp_codec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        pix::decodeBmp({data, size});
    } catch (const pix::Error&) {
    }
    return 0;
}
