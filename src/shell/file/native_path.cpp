/*
 * Finds the bytes on disk behind a path that has been through Qt's text form. nativePath tries
 * Qt's own encoding first; when that names nothing, it walks the path from the left and has
 * onlyEntryReadAs search the folder reached so far for each missing part. The result may still
 * name nothing, which fileTypeAt can tell.
 */
#include "shell/file/native_path.h"

#include "base/display_name.h"

#include <QFile>
#include <QStringList>

#include <dirent.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace pix {

namespace {

// lstat, so a link whose target is gone still counts as an entry.
bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

std::optional<std::string> onlyEntryReadAs(const std::string& folder, const QString& name) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(
        ::opendir(folder.empty() ? "/" : folder.c_str()), ::closedir);
    if (!listing)
        return std::nullopt;
    const std::string text = name.toStdString();
    std::optional<std::string> found;
    int matches = 0;
    while (const dirent* entry = ::readdir(listing.get()))
        if (QFile::decodeName(entry->d_name) == name || displayName(entry->d_name) == text) {
            found = entry->d_name;
            ++matches;
        }
    // Different bytes can read as the same text, and guessing between two entries could pick the
    // wrong file.
    return matches == 1 ? found : std::nullopt;
}

} // namespace

std::filesystem::file_type fileTypeAt(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::status(path, error).type();
}

std::string nativePath(const QString& path) {
    std::string written = QFile::encodeName(path).toStdString();
    if (exists(written))
        return written;
    const QStringList parts = path.split(u'/');
    // "/a/b" splits into "", "a" and "b", so resolved starts empty and grows to "/a", then "/a/b".
    std::string resolved = QFile::encodeName(parts.first()).toStdString();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        std::string next = resolved + "/" + QFile::encodeName(parts[i]).toStdString();
        if (!parts[i].isEmpty() && !exists(next))
            if (const std::optional<std::string> entry = onlyEntryReadAs(resolved, parts[i]))
                next = resolved + "/" + *entry;
        resolved = std::move(next);
    }
    return resolved;
}

} // namespace pix
