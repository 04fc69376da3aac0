/*
 * Builds an ordered list of views over a file's bytes, leaving out empty ones so writers meet
 * none.
 */
#include "io/file_pieces.h"

#include <utility>

namespace pix {

FilePieces::FilePieces(std::vector<std::uint8_t> ownBytes) : own_(std::move(ownBytes)) {
    if (!own_.empty())
        pieces_.emplace_back(own_);
}

void FilePieces::append(std::span<const std::uint8_t> outside) {
    if (!outside.empty())
        pieces_.push_back(outside);
}

} // namespace pix
