#include "io/in_place_write.h"

#include "io/file_descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pix {

namespace {

off_t sizeOf(const FilePieces& content) {
    off_t size = 0;
    for (std::span<const std::uint8_t> piece : content.pieces())
        size += off_t(piece.size());
    return size;
}

} // namespace

bool writeInPlace(const std::string& path, const FilePieces& content) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0)
        return false;
    const off_t size = sizeOf(content);
    // A full disk shows here, before anything is lost; some file systems cannot tell.
    if (size > 0 && ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        errno != EOPNOTSUPP)
        return false;
    return writeAll(file.get(), content.pieces()) && ::ftruncate(file.get(), size) == 0 &&
           ::fsync(file.get()) == 0 && file.close();
}

bool writeThrough(const std::string& path, const FilePieces& content) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    struct stat opened;
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0)
        return false;
    // Swapped for a regular file since it was looked at: writing would leave old bytes after
    // the new ones.
    if (S_ISREG(opened.st_mode)) {
        errno = EEXIST;
        return false;
    }
    return writeAll(file.get(), content.pieces()) && file.close();
}

} // namespace pix
