#include "settings/dialog_size.h"

#include "settings/ini_fields.h"

namespace pix {

namespace {

constexpr IniField<DialogSize> kDialogSizeFields[] = {
    {{"FileDialog", "Width"}, &DialogSize::width},
    {{"FileDialog", "Height"}, &DialogSize::height},
};
// Beyond any screen: a larger value is a damaged file, not a person's choice.
constexpr int kLargest = 100000;

} // namespace

std::optional<DialogSize> readFileDialogSize(const IniFile& ini) {
    DialogSize size;
    readIniFields<DialogSize>(ini, kDialogSizeFields, size);
    if (size.width <= 0 || size.height <= 0 || size.width > kLargest || size.height > kLargest)
        return std::nullopt;
    return size;
}

void writeFileDialogSize(IniFile& ini, DialogSize size) {
    writeIniFields<DialogSize>(ini, kDialogSizeFields, size);
}

} // namespace pix
