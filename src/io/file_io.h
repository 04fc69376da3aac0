#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pix {

// Largest file we read whole into memory.
inline constexpr std::int64_t kMaxFileBytes = std::int64_t{1} << 31;

// The whole content of a regular file. Throws pix::Error naming the file and the reason
// (missing, a folder, unreadable, too large).
std::vector<std::uint8_t> readWholeFile(const std::string& path);

// Replaces the file at path with bytes, or leaves it untouched: the bytes go to a temporary
// file in the same folder, are flushed to disk and renamed over the target. A symbolic link
// is followed, so the file it points at is replaced; a file without write permission is
// refused; the target's name may be as long as the folder allows. Throws pix::Error with
// the text "<path> に書き込めません" and removes the temporary file on any failure.
void writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace pix
