#pragma once

#include <string>
#include <sys/stat.h>

namespace pix {

// Gives a new file (the temporary that will replace existing at path) the owner and group,
// mode and extended attributes of the file it replaces, as far as the system lets the saver:
// root keeps the owner, a member of the file's group keeps the group, and an attribute the
// file system or the saver may not set is left out. False with errno set only when the mode
// cannot be set.
bool keepAttributes(int fd, const std::string& path, const struct stat& existing);

// Gives a file made in place of nothing the usual mode: 0666 less the umask.
bool giveNewFileMode(int fd);

} // namespace pix
