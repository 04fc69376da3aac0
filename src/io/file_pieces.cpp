/*
 * Holds a file's bytes as a list of views in order, its own bytes first, and copies them only when
 * one run is asked for.
 */
#include "io/file_pieces.h"

#include <utility>

namespace pix {

FilePieces::FilePieces(std::vector<std::uint8_t> ownBytes) : own_(std::move(ownBytes)) {
    // Looks at own_, since the move has emptied the parameter.
    if (!own_.empty())
        pieces_.emplace_back(own_);
}

void FilePieces::append(std::span<const std::uint8_t> outside) {
    if (!outside.empty())
        pieces_.push_back(outside);
}

std::vector<std::uint8_t> FilePieces::joined() const {
    std::size_t size = 0;
    for (std::span<const std::uint8_t> piece : pieces_)
        size += piece.size();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    for (std::span<const std::uint8_t> piece : pieces_)
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
}

} // namespace pix
