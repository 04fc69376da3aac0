/*
 * Collects the local files among a QMimeData's URLs, in their order, as paths in the file system's
 * byte encoding.
 */
#include "shell/dropped_files.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace pix {

std::vector<std::string> localFilePaths(const QMimeData& data) {
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    return paths;
}

} // namespace pix
