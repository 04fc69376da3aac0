#pragma once

#include "io/file_descriptor.h"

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
    // The end of the chain of symbolic links, never a link itself (except for Special), named
    // through the folder held below.
    std::string path;
    struct stat info;
    // The folder path lands in, held open since it was reached, so that a link put in place of
    // a part of the path later cannot move the save elsewhere.
    FileDescriptor folder{-1};
    // That folder as a person finds it ("/home/kei/写真"), for messages.
    std::string shownFolder;
};

// Follows path one part at a time, from its first folder to its last name, and every symbolic
// link on the way. A link in a world-writable sticky folder (/tmp) is followed only when it
// belongs to the saver or to the folder's owner, as the kernel's protected-links rule would do
// whether that rule is switched on or not. Throws pix::Error, a message ending in "。", for
// such a link planted by someone else, a loop of links, a part that is missing, no folder or
// cannot be entered, and a pipe, device or socket that special does not let a save write
// through.
SaveTarget findSaveTarget(const std::string& path, SpecialFiles special);

// Makes the folders of path that are missing, following the links on the way as
// findSaveTarget does. Throws pix::Error naming the part that stops it.
void makeSaveFolders(const std::string& path);

} // namespace pix
