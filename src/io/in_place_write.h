#pragma once

#include "io/file_pieces.h"

#include <string>

namespace pix {

// Writes content over the regular file at path, keeping the file itself, so that every hard
// link to it shows the new content. Room for the new size is claimed before the first old
// byte is overwritten; a failure after that leaves the file part new, part old. False with
// errno set on failure.
bool writeInPlace(const std::string& path, const FilePieces& content);

// Writes content into the pipe or character device path names (waiting for a pipe's reader).
// False with errno set on failure.
bool writeThrough(const std::string& path, const FilePieces& content);

} // namespace pix
