#pragma once

#include "app/host.h"

#include <vector>

namespace pix {

// The type list of the open and save dialogs.
inline const std::vector<FileFilter>& pictureFileFilters() {
    static const std::vector<FileFilter> filters{
        {"Picture (*.jpg;*.jpeg;*.bmp)", "*.jpg;*.jpeg;*.bmp"},
        {"JPEG イメージファイル (*.jpg)", "*.jpg"},
        {"JPEG イメージファイル (*.jpeg)", "*.jpeg"},
        {"ビットマップ (*.bmp)", "*.bmp"},
        {"すべてのファイル", "*.*"},
    };
    return filters;
}

} // namespace pix
