/*
 * Creates the folder, then judges whatever now stands at that name, new or old.
 */
#include "shell/private_folder.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace pix {

QString privateFolder(const QString& path, uid_t user) {
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info;
    // lstat() describes a link itself, not its target. Mode 0755 leaves 055 under the mask and is
    // refused.
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != user ||
        (info.st_mode & 077) != 0)
        return {};
    return path;
}

} // namespace pix
