/*
 * Closes descriptors and moves lists of buffers through vectored system calls. Both transfers loop
 * over a shrinking list of iovecs, so a call that moves only part of the data is carried on from
 * where it stopped.
 */
#include "io/file_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace pix {

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileDescriptor::close() {
    int fd = fd_;
    // Cleared before the close, whatever its result, so the destructor cannot close the same
    // number again after it may have been given to another file.
    fd_ = -1;
    return ::close(fd) == 0;
}

bool writeAll(int fd, std::span<const std::span<const std::uint8_t>> pieces) {
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (std::span<const std::uint8_t> piece : pieces)
        if (!piece.empty())
            vectors.push_back({const_cast<std::uint8_t*>(piece.data()), piece.size()});
    std::span<iovec> left(vectors);
    while (!left.empty()) {
        // One call takes at most IOV_MAX pieces; the rest wait for a later pass.
        const int count = int(std::min<std::size_t>(left.size(), IOV_MAX));
        ssize_t written = ::writev(fd, left.data(), count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Skip what went out; a piece written in part keeps its rest.
        while (!left.empty() && std::size_t(written) >= left.front().iov_len) {
            written -= ssize_t(left.front().iov_len);
            left = left.subspan(1);
        }
        // With pieces of 10 and 20 bytes and 15 written, the first is dropped and the second goes
        // on from its byte 5 with 15 left.
        if (written > 0) {
            left.front().iov_base = static_cast<std::uint8_t*>(left.front().iov_base) + written;
            left.front().iov_len -= std::size_t(written);
        }
    }
    return true;
}

std::int64_t readAllAt(int fd, std::uint64_t offset,
                       std::span<const std::span<std::uint8_t>> pieces) {
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    // Empty pieces are left out, as a call with nothing but those would return 0 and pass for the
    // end of the file.
    for (std::span<std::uint8_t> piece : pieces)
        if (!piece.empty())
            vectors.push_back({piece.data(), piece.size()});
    std::span<iovec> left(vectors);
    std::int64_t done = 0;
    while (!left.empty()) {
        const int count = int(std::min<std::size_t>(left.size(), IOV_MAX));
        // The place is given explicitly, so the descriptor's own position is neither used nor
        // moved.
        ssize_t got = ::preadv(fd, left.data(), count, off_t(offset + std::uint64_t(done)));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break; // the end of the file
        done += got;
        while (!left.empty() && std::size_t(got) >= left.front().iov_len) {
            got -= ssize_t(left.front().iov_len);
            left = left.subspan(1);
        }
        if (got > 0) {
            left.front().iov_base = static_cast<std::uint8_t*>(left.front().iov_base) + got;
            left.front().iov_len -= std::size_t(got);
        }
    }
    return done;
}

} // namespace pix
