#include "io/file_io.h"

#include "base/error.h"
#include "base/text.h"
#include "io/system_error_texts.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/uio.h>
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

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a late write error shows here).
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// Writes every piece, many to a system call.
bool writeAll(int fd, std::span<const std::span<const std::uint8_t>> pieces) {
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (std::span<const std::uint8_t> piece : pieces)
        if (!piece.empty())
            vectors.push_back({const_cast<std::uint8_t*>(piece.data()), piece.size()});
    std::span<iovec> left(vectors);
    while (!left.empty()) {
        const int count = int(std::min<std::size_t>(left.size(), IOV_MAX));
        ssize_t written = ::writev(fd, left.data(), count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Skip what went out; a piece written in part keeps its rest.
        while (!left.empty() && std::size_t(written) >= left.front().iov_len) {
            written -= ssize_t(left.front().iov_len);
            left = left.subspan(1);
        }
        if (written > 0) {
            left.front().iov_base = static_cast<std::uint8_t*>(left.front().iov_base) + written;
            left.front().iov_len -= std::size_t(written);
        }
    }
    return true;
}

// The target a write should replace: the file a symbolic link points at, else path itself.
std::string resolvedTarget(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            return resolved;
    }
    return path;
}

// The name of the temporary file beside target: hidden, and short enough for the folder
// however long the target's own name is.
std::string temporaryName(const std::string& folder, std::string_view name) {
    constexpr std::string_view kSuffix = ".XXXXXX";
    long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0)
        longest = NAME_MAX;
    const std::size_t room = std::size_t(longest) - 1 - kSuffix.size();
    return folder + "." + std::string(name.substr(0, room)) + std::string(kSuffix);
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

void writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    FilePieces content;
    content.append(bytes);
    writeFileAtomically(path, content);
}

void writeFileAtomically(const std::string& path, const FilePieces& content) {
    const std::string target = resolvedTarget(path);
    const std::string folder(folderPart(target));
    std::string temporary = temporaryName(folder, fileNamePart(target));
    // The reason is taken from errno at once, before cleaning up can change it.
    auto failure = [&path] { return Error(writeFailureText(path, errno)); };
    // A rename would replace a read-only file all the same; the file's own mode says no.
    if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT)
        throw failure();

    FileDescriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0)
        throw failure();
    auto discard = [&] {
        const Error reason = failure();
        ::unlink(temporary.c_str());
        return reason;
    };

    // Keep the mode of the file we replace; a new file gets the usual 0666 less the umask.
    struct stat existing;
    mode_t mode;
    if (::stat(target.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(file.get(), mode) != 0 || !writeAll(file.get(), content.pieces()) ||
        ::fsync(file.get()) != 0 || !file.close()) {
        throw discard();
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        throw discard();
    }
    FileDescriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());
}

} // namespace pix
