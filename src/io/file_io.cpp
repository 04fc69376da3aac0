#include "io/file_io.h"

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
        return path + " が見つかりません。";
    case EACCES:
    case EPERM:
        return path + " を読む権限がありません。";
    case EISDIR:
        return path + " はフォルダです。";
    default:
        return readFailureText(path, error);
    }
}

} // namespace

FileBytes readFileBytes(const std::string& path) {
    // Non-blocking, so a named pipe is refused below instead of waiting for a writer.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        throw Error(readFailure(path, errno));
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        throw Error(readFailure(path, errno));
    if (S_ISDIR(info.st_mode))
        throw Error(readFailure(path, EISDIR));
    if (!S_ISREG(info.st_mode))
        throw Error(path + " は通常のファイルではありません。");
    if (info.st_size > kMaxFileBytes)
        throw Error(path + " は大きすぎます。");
    const auto size = std::size_t(info.st_size);
    // Read into at once, so the check is enough: the system sees the pages as they fill.
    checkMemory(std::int64_t(size), path + " ");
    LargeMemory bytes = allocateLarge(size, false);
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = ::read(file.get(), bytes.get() + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw Error(readFailure(path, errno));
        if (got == 0)
            break; // the file shrank while we read it
        done += std::size_t(got);
    }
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
        throw failure();
    if (found.kind == SaveTarget::Kind::Special) {
        if (!writeThrough(path, content))
            throw failure();
        return;
    }
    removeStaleTemporaries(folder, fileNamePart(target));

    FileDescriptor file(createTemporary(folder, fileNamePart(target), temporary));
    if (file.get() < 0)
        throw failure();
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
    if (inPlace ? !writeInPlace(target, content) : ::rename(temporary.c_str(), target.c_str()) != 0)
        throw discard();
    if (inPlace)
        ::unlink(temporary.c_str());
    FileDescriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());
}

} // namespace pix
