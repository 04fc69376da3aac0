#pragma once

#include <string>
#include <sys/stat.h>

namespace pix {

// What a save does with a path that names a pipe or a character device (/dev/null,
// /dev/stdout): a command-line tool writes through it, the program refuses it. Neither ever
// replaces it with a file.
enum class SpecialFiles { Refuse, WriteThrough };

// Where a save lands.
struct SaveTarget {
    enum class Kind {
        Absent,  // nothing there yet: a new file is made at path
        Present, // a file or folder at path (info says which)
        Special, // a pipe or device to write through; path is the name given
    };
    Kind kind;
    // The end of the chain of symbolic links, never a link itself (except for Special).
    std::string path;
    struct stat info;
};

// Follows the symbolic links of path one by one. A link in a world-writable sticky folder
// (/tmp) is followed only when it belongs to the saver or to the folder's owner, as the
// kernel's protected-links rule would do. Throws pix::Error, a message ending in "。", for
// such a link planted by someone else, a loop of links, and a pipe, device or socket that
// special does not let a save write through.
SaveTarget findSaveTarget(const std::string& path, SpecialFiles special);

} // namespace pix
