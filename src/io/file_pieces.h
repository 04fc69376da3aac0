#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pix {

// A file's bytes as pieces in order, so a large file can be written from where its parts
// already lie (a picture's rows) without gathering them first. Bytes of its own come first;
// the pieces appended after them point elsewhere and must outlive this.
class FilePieces {
  public:
    FilePieces() = default;
    explicit FilePieces(std::vector<std::uint8_t> ownBytes);
    // Moving keeps the own bytes where they are, so the pieces stay valid; copying would not.
    FilePieces(FilePieces&&) = default;
    FilePieces& operator=(FilePieces&&) = default;
    FilePieces(const FilePieces&) = delete;
    FilePieces& operator=(const FilePieces&) = delete;

    void reserve(std::size_t pieces) { pieces_.reserve(pieces); }
    void append(std::span<const std::uint8_t> outside);
    std::span<const std::span<const std::uint8_t>> pieces() const { return pieces_; }

  private:
    std::vector<std::uint8_t> own_;
    std::vector<std::span<const std::uint8_t>> pieces_;
};

} // namespace pix
