#include "io/file_attributes.h"

#include <optional>
#include <string_view>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace pix {

namespace {

// The list of path's attribute names (name null) or one attribute's value: sized first, then
// read; nothing when it cannot be read or changed in between.
std::optional<std::vector<char>> attributeBytes(const std::string& path, const char* name) {
    const auto read = [&](char* into, std::size_t size) {
        return name ? ::lgetxattr(path.c_str(), name, into, size)
                    : ::llistxattr(path.c_str(), into, size);
    };
    const ssize_t size = read(nullptr, 0);
    if (size < 0)
        return std::nullopt;
    std::vector<char> bytes(static_cast<std::size_t>(size));
    if (size > 0 && read(bytes.data(), bytes.size()) != size)
        return std::nullopt;
    return bytes;
}

void copyExtendedAttributes(const std::string& path, int fd) {
    const std::vector<char> names = attributeBytes(path, nullptr).value_or(std::vector<char>());
    for (std::size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        at += std::string_view(name).size() + 1;
        // Security and trusted attributes are the system's to give; a refusal is no reason to
        // lose the picture.
        if (const auto value = attributeBytes(path, name))
            ::fsetxattr(fd, name, value->data(), value->size(), 0);
    }
}

} // namespace

bool keepAttributes(int fd, const std::string& path, const struct stat& existing) {
    // The owner first: a change of owner clears set-id bits and capabilities, which the mode
    // and attributes then bring back.
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0 &&
        ::fchown(fd, uid_t(-1), existing.st_gid) != 0) {
        // Not allowed: the saver owns the new file, as any file it makes.
    }
    if (::fchmod(fd, existing.st_mode & 07777) != 0)
        return false;
    copyExtendedAttributes(path, fd);
    return true;
}

bool giveNewFileMode(int fd) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(fd, 0666 & ~mask) == 0;
}

} // namespace pix
