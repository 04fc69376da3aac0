#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <string>

namespace pix {

// libjpeg's error manager for one codec object. Errors jump back to runGuarded with the
// library's message code and text kept. Warnings about damaged data are only noted, the first
// one kept, as is running out of data: libjpeg goes on and gives what it could decode (the
// rest grey), and whether that makes the picture damaged is the decoder's to judge.
struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    int code = 0;
    int parameter = 0; // the message's first number: a precision, a marker
    char text[JMSG_LENGTH_MAX] = {};
    bool ranOut = false; // the data ended before an end-of-image marker
    int damageCode = 0;  // the first warning about damaged data; 0 when none came
    char damageText[JMSG_LENGTH_MAX] = {};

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

// Whether a failure lies in the file's coded data, rather than in memory or our own limits.
bool failedOnData(const JpegErrors& errors);
// Why a decode failed, in words a person can act on.
std::string decodeFailureReason(const JpegErrors& errors);
// What was wrong with a file decoded in spite of damage: the cut when the data ran out,
// else the first damage warning.
std::string damageReason(const JpegErrors& errors);

// Runs body, which calls libjpeg; false when libjpeg failed and jumped back. A jump skips the
// frames of body, so body must hold no object with a destructor across a libjpeg call.
template <typename Body> bool runGuarded(JpegErrors& errors, Body&& body) {
    if (setjmp(errors.jump))
        return false;
    body();
    return true;
}

} // namespace pix
