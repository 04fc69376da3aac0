#include "image/jpeg_errors.h"

#include "base/text.h"

#include <jerror.h>

namespace pix {

namespace {

JpegErrors& errorsOf(j_common_ptr info) {
    return *reinterpret_cast<JpegErrors*>(info->err);
}

[[noreturn]] void failWithLibraryMessage(j_common_ptr info) {
    JpegErrors& errors = errorsOf(info);
    errors.code = errors.manager.msg_code;
    errors.manager.format_message(info, errors.text);
    std::longjmp(errors.jump, 1);
}

// Warnings that say nothing about the pixels (stray bytes before a marker lie outside the
// coded data); every other warning means damaged data.
bool isHarmlessWarning(int code) {
    return code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC ||
           code == JWRN_EXTRANEOUS_DATA;
}

void onMessage(j_common_ptr info, int level) {
    if (level >= 0)
        return;
    if (info->err->msg_code == JWRN_JPEG_EOF)
        errorsOf(info).ranOut = true;
    else if (!isHarmlessWarning(info->err->msg_code))
        failWithLibraryMessage(info);
}

} // namespace

jpeg_error_mgr* JpegErrors::install() {
    jpeg_std_error(&manager);
    manager.error_exit = failWithLibraryMessage;
    manager.emit_message = onMessage;
    return &manager;
}

void JpegErrors::fail(int ownCode) {
    code = ownCode;
    text[0] = '\0';
    std::longjmp(jump, 1);
}

std::string decodeFailureReason(const JpegErrors& errors) {
    switch (errors.code) {
    case JERR_NO_SOI:
        return "JPEG ファイルではありません";
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
        return "JPEG の展開に必要なメモリが足りません";
    case kJpegTooManyScans:
        return "JPEG のスキャンが多すぎます (上限は " + intToStr(kMaxJpegScans) + ")";
    case JWRN_JPEG_EOF:
    case JERR_INPUT_EOF:
        return "JPEG のデータが途中で切れています";
    default:
        // Damage found after the data ran out is the cut, not the bytes before it.
        if (errors.ranOut)
            return "JPEG のデータが途中で切れています";
        return std::string("JPEG のデータが壊れています (") + errors.text + ")";
    }
}

} // namespace pix
