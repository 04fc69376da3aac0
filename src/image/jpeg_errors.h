#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <string>

namespace pix {

// libjpeg's error manager for one codec object. Errors, and warnings about damaged data, jump
// back to runGuarded with the library's message code and text kept, so a damaged file fails
// instead of yielding a half picture. Running out of data is only noted: whether the picture
// was whole by then is the decoder's to judge.
struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    int code = 0;
    char text[JMSG_LENGTH_MAX] = {};
    bool ranOut = false; // the data ended before an end-of-image marker

    // Fills the manager and returns it for the codec object's err field.
    jpeg_error_mgr* install();
    // Fails with a code of our own (no libjpeg text).
    [[noreturn]] void fail(int ownCode);
};

// Real progressive files have about ten scans; thousands of tiny scans that each sweep the
// whole coefficient buffer only burn time.
inline constexpr int kMaxJpegScans = 500;
// A code of ours, beyond libjpeg's: the file has more scans than kMaxJpegScans.
inline constexpr int kJpegTooManyScans = 10000;

// Why a decode failed, in words a person can act on.
std::string decodeFailureReason(const JpegErrors& errors);

// Runs body, which calls libjpeg; false when libjpeg failed and jumped back. A jump skips the
// frames of body, so body must hold no object with a destructor across a libjpeg call.
template <typename Body> bool runGuarded(JpegErrors& errors, Body&& body) {
    if (setjmp(errors.jump))
        return false;
    body();
    return true;
}

} // namespace pix
