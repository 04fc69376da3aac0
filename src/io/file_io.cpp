#include "io/file_io.h"

#include "base/display_name.h"
#include "base/error.h"
#include "base/text.h"
#include "io/file_attributes.h"
#include "io/file_descriptor.h"
#include "io/in_place_write.h"
#include "io/memory_ledger.h"
#include "io/system_error_texts.h"
#include "io/temporary_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pix {

namespace {

std::string readFailure(const std::string& path, int error) {
    switch (error) {
    case ENOENT:
        return displayName(path) + " が見つかりません。";
    case EACCES:
    case EPERM:
        return displayName(path) + " を読む権限がありません。";
    case EISDIR:
        return displayName(path) + " はフォルダです。";
    default:
        return readFailureText(path, error);
    }
}

// A world-writable sticky folder lets only a file's owner, or its own, replace the file.
bool inSharedFolder(const SaveTarget& found) {
    struct stat folder;
    return ::fstat(found.folder.get(), &folder) == 0 && (folder.st_mode & S_ISVTX) &&
           (folder.st_mode & S_IWOTH) && folder.st_uid != ::geteuid() &&
           found.info.st_uid != ::geteuid();
}

} // namespace

ReadableFile::ReadableFile(const std::string& path)
    // Non-blocking, so a named pipe is refused below instead of waiting for a writer.
    : path_(path), file_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    if (file_.get() < 0)
        throw Error(readFailure(path, errno));
    struct stat info;
    if (::fstat(file_.get(), &info) != 0)
        throw Error(readFailure(path, errno));
    if (S_ISDIR(info.st_mode))
        throw Error(readFailure(path, EISDIR));
    if (!S_ISREG(info.st_mode))
        throw Error(displayName(path) + " は通常のファイルではありません。");
    size_ = std::uint64_t(info.st_size);
}

std::size_t ReadableFile::readAt(std::uint64_t offset,
                                 std::span<const std::span<std::uint8_t>> pieces) const {
    const std::int64_t got = readAllAt(file_.get(), offset, pieces);
    if (got < 0)
        throw FileReadError(readFailure(path_, errno));
    return std::size_t(got);
}

FileBytes readFileBytes(const std::string& path) {
    const ReadableFile file(path);
    if (file.size() > std::uint64_t(kMaxFileBytes))
        throw Error(displayName(path) + " は大きすぎます。");
    const auto size = std::size_t(file.size());
    // Read into at once, so the check is enough: the system sees the pages as they fill.
    checkMemory(std::int64_t(size), displayName(path) + " ");
    LargeMemory bytes = allocateLarge(size, false);
    const std::span<std::uint8_t> whole(bytes.get(), size);
    const std::size_t done = file.readAt(0, {&whole, 1});
    return FileBytes(std::move(bytes), done);
}

std::vector<std::uint8_t> readWholeFile(const std::string& path) {
    const FileBytes bytes = readFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

void writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         SpecialFiles special) {
    FilePieces content;
    content.append(bytes);
    writeFileAtomically(path, content, special);
}

void writeFileAtomically(const std::string& path, const FilePieces& content, SpecialFiles special) {
    const SaveTarget found = findSaveTarget(path, special);
    const std::string& target = found.path;
    const std::string folder(folderPart(target));
    std::string temporary;
    // The reason is taken from errno at once, before cleaning up can change it.
    auto failure = [&path] { return Error(writeFailureText(path, errno)); };
    // A rename would replace a read-only file all the same; the file's own mode says no.
    if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT)
        throw errno == EACCES || errno == EPERM ? Error(fileNotWritableText(path)) : failure();
    if (found.kind == SaveTarget::Kind::Special) {
        if (!writeThrough(path, content))
            throw failure();
        return;
    }
    removeStaleTemporaries(folder, fileNamePart(target));

    FileDescriptor file(createTemporary(folder, fileNamePart(target), temporary));
    if (file.get() < 0)
        throw errno == EACCES || errno == EPERM
            ? Error(folderNotWritableText(path, found.shownFolder))
            : failure();
    auto discard = [&] {
        Error reason = failure();
        ::unlink(temporary.c_str());
        return reason;
    };

    // A file of several names is written in place, so that every name shows the new picture;
    // the temporary file first proves that all of it can be written.
    const bool existing = found.kind == SaveTarget::Kind::Present && S_ISREG(found.info.st_mode);
    const bool inPlace = existing && found.info.st_nlink > 1;
    const bool prepared = inPlace || (existing ? keepAttributes(file.get(), target, found.info)
                                               : giveNewFileMode(file.get()));
    if (!prepared || !writeAll(file.get(), content.pieces()) || ::fsync(file.get()) != 0 ||
        !file.close())
        throw discard();
    if (inPlace ? !writeInPlace(target, content)
                : ::rename(temporary.c_str(), target.c_str()) != 0) {
        if (!inPlace && (errno == EPERM || errno == EACCES) && inSharedFolder(found)) {
            ::unlink(temporary.c_str());
            throw Error(othersFileText(path, found.shownFolder));
        }
        throw discard();
    }
    if (inPlace)
        ::unlink(temporary.c_str());
    FileDescriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());
}

} // namespace pix
