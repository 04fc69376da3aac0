#pragma once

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

// The whole content of a regular file. Throws pix::Error naming the file and the reason
// (missing, a folder, unreadable, too large), OutOfMemoryError when its bytes do not fit in
// memory.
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
