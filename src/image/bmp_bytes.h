#pragma once

#include "io/file_io.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pix {

// The bytes of a BMP file: in memory (the clipboard's), or in a file read in pieces as the
// decoder comes to them, so that no copy of the whole file is ever held.
class BmpBytes {
  public:
    explicit BmpBytes(std::span<const std::uint8_t> memory)
        : memory_(memory), size_(memory.size()) {}
    explicit BmpBytes(const ReadableFile& file) : file_(&file), size_(file.size()) {}

    std::uint64_t size() const { return size_; }

    // The bytes from offset on, length of them or fewer where the data ends: in place in
    // memory, else read into scratch. Valid until scratch changes.
    std::span<const std::uint8_t> view(std::uint64_t offset, std::size_t length,
                                       std::vector<std::uint8_t>& scratch) const;

    // Copies rowBytes from offset + i × stride into rows[i] for each row; the rows must lie
    // inside the data. A file read straight into them: the gaps between rows go to scratch.
    void copyRows(std::uint64_t offset, std::size_t stride, std::size_t rowBytes,
                  std::span<std::uint8_t* const> rows, std::vector<std::uint8_t>& scratch) const;

  private:
    std::span<const std::uint8_t> memory_;
    const ReadableFile* file_ = nullptr;
    std::uint64_t size_;
};

} // namespace pix
