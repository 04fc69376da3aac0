#pragma once

#include <QString>

#include <sys/types.h>

namespace pix {

// path as a folder only user can enter: made with mode 0700 when missing, and taken only when
// it is a real folder (not a link) owned by user with no access for anyone else. Empty
// otherwise, so a name another user planted in a shared folder is never used.
QString privateFolder(const QString& path, uid_t user);

} // namespace pix
