#pragma once

#include <string>
#include <string_view>

namespace pix {

// The temporary file a save writes beside its target is named
// ".<name>.pixmoira-<host>-<pid>-XXXXXX" (host: hostIdentity(); the name cut short when the
// folder's limit needs it), so that a save killed in the middle leaves a file the next save of
// the same target recognises and removes, on whichever machine shares the folder.

// Makes the temporary file for the target name in folder (which ends in '/' or is empty) and
// returns its descriptor, or -1 with errno set. The name made is stored in path. The file
// stays locked while it is open.
int createTemporary(const std::string& folder, std::string_view name, std::string& path);

// Removes the temporary files of earlier saves of the target name in folder which nobody holds
// locked and whose writer was a process of this host that has ended, or which are more than a
// day old.
void removeStaleTemporaries(const std::string& folder, std::string_view name);

} // namespace pix
