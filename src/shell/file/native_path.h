#pragma once

#include <QString>

#include <filesystem>
#include <string>

namespace pix {

// The bytes of a path a file dialog hands back. Qt reads a name that is no UTF-8 (a Shift-JIS
// name from an old archive) with U+FFFD in place of its bytes and cannot write those bytes
// back. A part that names no entry is taken as the one entry of its folder that reads the same
// to Qt, or that shows as this text in our tabs (displayName). A part no entry, or more than
// one, reads as stays as Qt writes it (a new name, or one not found).
std::string nativePath(const QString& path);

// What the path names now, links followed: not_found when nothing, none when it cannot be
// looked at (a folder on the way that is not ours to enter). Never throws.
std::filesystem::file_type fileTypeAt(const std::filesystem::path& path);

} // namespace pix
