#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pix {

// The message a later start sends the running window: the file names it was given, as bytes.
//   "PXM1", u32 body length, then the body: u32 name count, and for each name u32 length
//   and its bytes (big-endian numbers, no terminators); then, when the start was given one,
//   the window system's activation token as one more u32 length and its bytes. A token
//   field of length 0 reads as no token, the same message as one without the field.
// A name is any bytes but NUL, so names the system holds in another encoding pass unchanged.

inline constexpr std::size_t kHandOverHeaderBytes = 8;
inline constexpr std::size_t kMaxHandOverNames = 1000;
inline constexpr std::size_t kMaxHandOverNameBytes = 4095; // a Linux path, less its NUL
inline constexpr std::size_t kMaxHandOverBodyBytes = std::size_t{1} << 20;
// The window's answer, one byte, once it has the files.
inline constexpr char kHandOverTaken = '1';

// The message for names; nullopt when they break a limit above or one holds a NUL.
std::optional<std::string> encodeHandOver(const std::vector<std::string>& names,
                                          const std::string& activationToken = {});

enum class HandOverState {
    Incomplete, // a correct beginning: more bytes are to come
    Complete,
    Refused, // malformed, over a limit, or followed by more bytes
};

struct HandOverReading {
    HandOverState state = HandOverState::Incomplete;
    std::vector<std::string> names; // when complete
    std::string activationToken;    // when complete; empty when none was sent
};

// What the bytes received so far hold. Costs only a look at the header until the whole body
// is there, so it may run after every arrival; a header over the limits is refused at once.
HandOverReading readHandOver(std::string_view received);

} // namespace pix
