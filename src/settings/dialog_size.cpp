#include "settings/dialog_size.h"

namespace pix {

namespace {

constexpr std::string_view kSection = "FileDialog";
// Beyond any screen: a larger value is a damaged file, not a person's choice.
constexpr int kLargest = 100000;

} // namespace

std::optional<DialogSize> readFileDialogSize(const IniFile& ini) {
    const DialogSize size{ini.readInteger(kSection, "Width", 0),
                          ini.readInteger(kSection, "Height", 0)};
    if (size.width <= 0 || size.height <= 0 || size.width > kLargest || size.height > kLargest)
        return std::nullopt;
    return size;
}

void writeFileDialogSize(IniFile& ini, DialogSize size) {
    ini.writeInteger(kSection, "Width", size.width);
    ini.writeInteger(kSection, "Height", size.height);
}

} // namespace pix
