#include "image/bmp_bytes.h"

#include "base/error.h"
#include "io/memory_ledger.h"

#include <algorithm>
#include <cstring>

namespace pix {

namespace {

[[noreturn]] void throwShrunk() {
    throw Error("画素データが途中で切れています");
}

} // namespace

std::span<const std::uint8_t> BmpBytes::view(std::uint64_t offset, std::size_t length,
                                             std::vector<std::uint8_t>& scratch) const {
    if (offset >= size_)
        return {};
    length = std::size_t(std::min<std::uint64_t>(length, size_ - offset));
    if (!file_)
        return memory_.subspan(std::size_t(offset), length);
    // Written at once by the read: a check is enough (an embedded stream may be large).
    if (length > scratch.size())
        checkMemory(std::int64_t(length), "BMP の画像データ");
    scratch.resize(length);
    const std::span<std::uint8_t> into(scratch);
    return into.first(file_->readAt(offset, {&into, 1}));
}

void BmpBytes::copyRows(std::uint64_t offset, std::size_t stride, std::size_t rowBytes,
                        std::span<std::uint8_t* const> rows,
                        std::vector<std::uint8_t>& scratch) const {
    if (rows.empty())
        return;
    if (!file_) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            std::memcpy(rows[i], memory_.data() + offset + i * stride, rowBytes);
        return;
    }
    // One read for all the rows: each row's bytes into its place, the padding after it into
    // the scratch (the last row's padding is not read: the file may end without it).
    scratch.resize(stride - rowBytes);
    std::vector<std::span<std::uint8_t>> pieces;
    pieces.reserve(2 * rows.size());
    for (std::uint8_t* row : rows) {
        if (!pieces.empty())
            pieces.emplace_back(scratch);
        pieces.emplace_back(row, rowBytes);
    }
    const std::size_t wanted = (rows.size() - 1) * stride + rowBytes;
    if (file_->readAt(offset, pieces) != wanted)
        throwShrunk(); // the file shrank while it was read
}

} // namespace pix
