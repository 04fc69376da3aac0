#include "base/text.h"
#include "settings/ini_content.h"
#include "settings/ini_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The settings reader over any text: the check that takes a file as ours, every lookup, and a
// write whose key must then read back as written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!pix::isUtf8Text(text))
        return 0;
    for (const std::string_view section : {"FormSize", "Tab", "LoadPath"})
        for (const std::string_view key : {"Width", "Style", "LoadPath"})
            (void)pix::findIniValue(text, section, key);
    const std::string updated = pix::withIniValue(text, "Tab", "Style", "2");
    const auto value = pix::findIniValue(updated, "Tab", "Style");
    if (!value || *value != "2")
        __builtin_trap();
    return 0;
}
