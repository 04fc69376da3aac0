#include "shell/file/dropped_files.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace pix {

namespace {

// The path's bytes as the drag source wrote them: a name that is no valid UTF-8 stays
// percent-encoded inside QUrl, where decoding it to text would change it.
std::string pathBytes(const QUrl& url) {
    if (!url.host().isEmpty())
        return QFile::encodeName(url.toLocalFile()).toStdString();
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

} // namespace

std::vector<std::string> localFilePaths(const QMimeData& data) {
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            paths.push_back(pathBytes(url));
    return paths;
}

} // namespace pix
