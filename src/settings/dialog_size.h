#pragma once

#include "settings/ini_file.h"

#include <optional>

namespace pix {

struct DialogSize {
    int width = 0;
    int height = 0;
    bool operator==(const DialogSize&) const = default;
};

// The size a person last gave the open and save dialogs, kept in a section of our own
// ("FileDialog": "Width", "Height") beside the window's; nullopt until a sensible one is
// stored.
std::optional<DialogSize> readFileDialogSize(const IniFile& ini);
// Throws pix::Error when the write is refused.
void writeFileDialogSize(IniFile& ini, DialogSize size);

} // namespace pix
