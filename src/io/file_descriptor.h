#pragma once

#include <cstdint>
#include <span>
#include <utility>

namespace pix {

// An open file descriptor, closed when this goes.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a late write error shows here).
    bool close();

  private:
    int fd_;
};

// Writes every piece at the descriptor's position, many to a system call. False with errno
// set when a write fails.
bool writeAll(int fd, std::span<const std::span<const std::uint8_t>> pieces);

// Fills the pieces in turn with the file's bytes from offset on, many to a system call. The
// bytes read, fewer only where the file ends; -1 with errno set when a read fails.
std::int64_t readAllAt(int fd, std::uint64_t offset,
                       std::span<const std::span<std::uint8_t>> pieces);

} // namespace pix
