#include "image/jpeg_errors.h"

#include "base/text.h"

#include <jerror.h>

#include <cstdio>

namespace pix {

namespace {

constexpr const char* kCutShort = "JPEG のデータが途中で切れています";

JpegErrors& errorsOf(j_common_ptr info) {
    return *reinterpret_cast<JpegErrors*>(info->err);
}

[[noreturn]] void failWithLibraryMessage(j_common_ptr info) {
    JpegErrors& errors = errorsOf(info);
    errors.code = errors.manager.msg_code;
    errors.parameter = errors.manager.msg_parm.i[0];
    errors.manager.format_message(info, errors.text);
    std::longjmp(errors.jump, 1);
}

// Warnings that say nothing about the pixels; every other warning means damaged data. Stray
// bytes between the header's segments lie outside the coded data; once a scan has begun they
// are coded data the decoder could not place.
bool isHarmlessWarning(j_common_ptr info, int code) {
    if (code == JWRN_EXTRANEOUS_DATA)
        return !info->is_decompressor ||
               reinterpret_cast<j_decompress_ptr>(info)->input_scan_number == 0;
    return code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC;
}

void onMessage(j_common_ptr info, int level) {
    if (level >= 0)
        return;
    JpegErrors& errors = errorsOf(info);
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF) {
        errors.ranOut = true;
    } else if (!isHarmlessWarning(info, code) && errors.damageCode == 0) {
        errors.damageCode = code;
        errors.manager.format_message(info, errors.damageText);
    }
}

// A frame type libjpeg knows but does not decode, by its SOF marker.
std::string unsupportedProcess(int marker) {
    switch (marker) {
    case 0xC3: // lossless, Huffman
    case 0xCB: // lossless, arithmetic
        return "ロスレス JPEG には対応していません。";
    case 0xC5: // the differential (hierarchical) processes
    case 0xC6:
    case 0xC7:
    case 0xCD:
    case 0xCE:
    case 0xCF:
        return "階層型 JPEG には対応していません。";
    default: {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", unsigned(marker) & 0xFF);
        return std::string("この種類の JPEG (SOF ") + hex + ") には対応していません。";
    }
    }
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

bool failedOnData(const JpegErrors& errors) {
    return errors.code != JERR_OUT_OF_MEMORY && errors.code != JERR_NO_BACKING_STORE &&
           errors.code != kJpegTooManyScans;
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
        return kCutShort;
    case JERR_BAD_PRECISION:
        return intToStr(errors.parameter) + " ビット精度の JPEG には対応していません。";
    case JERR_SOF_UNSUPPORTED:
        return unsupportedProcess(errors.parameter);
    case JERR_ARITH_NOTIMPL:
        return "算術符号化の JPEG には対応していません。";
    // Kinds of file, not damage: a height given later in a DNL marker, sides past libjpeg's
    // limit, chroma sampled at a fraction of the luma's.
    case JERR_EMPTY_IMAGE:
        return "幅か高さが 0 の JPEG (高さを後から DNL マーカーで示すもの) には対応していません。";
    case JERR_IMAGE_TOO_BIG:
        return "幅か高さが " + intToStr(errors.parameter) +
               " 画素を超える JPEG には対応していません。";
    case JERR_FRACT_SAMPLE_NOTIMPL:
        return "この標本化 (サンプリング係数) の JPEG には対応していません。";
    default:
        // Damage found after the data ran out is the cut, not the bytes before it.
        if (errors.ranOut)
            return kCutShort;
        return std::string("JPEG のデータが壊れています (") + errors.text + ")";
    }
}

std::string damageReason(const JpegErrors& errors) {
    if (errors.ranOut)
        return kCutShort;
    return std::string("JPEG のデータが壊れています (") + errors.damageText + ")";
}

} // namespace pix
