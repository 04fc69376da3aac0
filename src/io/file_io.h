#pragma once

#include "base/error.h"
#include "io/file_descriptor.h"
#include "io/file_pieces.h"
#include "io/large_memory.h"
#include "io/save_target.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pix {

// Largest file we read whole into memory.
inline constexpr std::int64_t kMaxFileBytes = std::int64_t{1} << 31;

// The bytes of a file, held in large memory: a picture file is read straight into huge pages
// without clearing them first.
class FileBytes {
  public:
    FileBytes(LargeMemory memory, std::size_t size) : memory_(std::move(memory)), size_(size) {}
    const std::uint8_t* data() const { return memory_.get(); }
    std::size_t size() const { return size_; }
    const std::uint8_t* begin() const { return data(); }
    const std::uint8_t* end() const { return data() + size_; }
    operator std::span<const std::uint8_t>() const { return {data(), size_}; }

  private:
    LargeMemory memory_;
    std::size_t size_;
};

// A read that failed once the file was open; the message names the file.
class FileReadError : public Error {
  public:
    using Error::Error;
};

// A regular file open for reading in pieces, wherever they are needed.
class ReadableFile {
  public:
    // Throws pix::Error naming the file and the reason (missing, a folder, not a regular file,
    // unreadable).
    explicit ReadableFile(const std::string& path);

    std::uint64_t size() const { return size_; }
    // Fills the pieces in turn with the bytes from offset on; the bytes read, fewer only where
    // the file ends (it may shrink while it is read). Throws FileReadError when the system
    // cannot read it.
    std::size_t readAt(std::uint64_t offset, std::span<const std::span<std::uint8_t>> pieces) const;

  private:
    std::string path_;
    FileDescriptor file_;
    std::uint64_t size_ = 0;
};

// The whole content of a regular file. Throws pix::Error as ReadableFile does, or when the file
// is too large, and OutOfMemoryError when its bytes do not fit in memory.
FileBytes readFileBytes(const std::string& path);
// The same as a vector, for small files and for comparing.
std::vector<std::uint8_t> readWholeFile(const std::string& path);

// Replaces the file at path with bytes, or leaves it untouched: the bytes go to a temporary
// file in the same folder, are flushed to disk and renamed over the target, which keeps its
// mode, and its owner, group and extended attributes as far as the system allows. A file with
// several hard links is instead written in place once the temporary file is complete, so every
// name shows the new content. A symbolic link is followed, so the file it points at is
// replaced, except a link someone else planted in a shared folder (see findSaveTarget); a pipe
// or device is never replaced: special says whether it is written through or refused. A file
// without write permission is refused; the target's name may be as long as the folder allows.
// Throws pix::Error with the text "<path> に書き込めません" (or the refusal) and removes the
// temporary file on any failure.
void writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         SpecialFiles special = SpecialFiles::Refuse);
// The same with the file's bytes given as pieces.
void writeFileAtomically(const std::string& path, const FilePieces& content,
                         SpecialFiles special = SpecialFiles::Refuse);

} // namespace pix
