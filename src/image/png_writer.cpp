#include "image/png_writer.h"

#include "base/error.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <new>
#include <string>

namespace pix {
namespace {

// What the callbacks tell the encoder: the file so far and why libpng stopped.
struct PngOutput {
    std::vector<std::uint8_t> bytes;
    bool outOfMemory = false;
    char message[200] = {};
};

void appendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    try {
        output->bytes.insert(output->bytes.end(), data, data + size);
        return;
    } catch (const std::exception&) {
        output->outOfMemory = true;
    }
    png_error(png, "out of memory");
}

void keepMessage(png_structp png, png_const_charp message) {
    auto* output = static_cast<PngOutput*>(png_get_error_ptr(png));
    std::snprintf(output->message, sizeof output->message, "%s", message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Frees libpng's state on every way out, a failure's included.
struct PngWriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    explicit PngWriteState(PngOutput& output)
        : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, keepMessage, ignoreWarning)),
          info(png ? png_create_info_struct(png) : nullptr) {}
    ~PngWriteState() { png_destroy_write_struct(&png, &info); }
    PngWriteState(const PngWriteState&) = delete;
    PngWriteState& operator=(const PngWriteState&) = delete;
};

// False when libpng failed and jumped back; holds no object with a destructor meanwhile.
bool writeRows(PngWriteState& state, PngOutput& output, const Bitmap& bitmap, png_bytepp rows,
               std::span<const std::uint8_t> iccProfile) {
    png_structp png = state.png;
    png_infop info = state.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Any size a bitmap may have, not libpng's default cap of a million pixels a side.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    // A profile unfit for RGB pixels is dropped with a warning instead of failing the file.
    png_set_benign_errors(png, 1);
    png_set_write_fn(png, &output, appendBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(bitmap.width()), png_uint_32(bitmap.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!iccProfile.empty())
        png_set_iCCP(png, info, "ICC profile", PNG_COMPRESSION_TYPE_BASE, iccProfile.data(),
                     png_uint_32(iccProfile.size()));
    png_write_info(png, info);
    png_set_bgr(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::vector<std::uint8_t> encodePng(const Bitmap& bgr24, std::span<const std::uint8_t> iccProfile) {
    if (bgr24.format() != PixelFormat::Bgr24)
        throw Error("PNG に書き出せるのは 24 ビットの画像だけです。");
    // libpng copies each row before it turns BGR into RGB; the bitmap is only read.
    std::vector<png_bytep> rows(std::size_t(bgr24.height()));
    for (int y = 0; y < bgr24.height(); ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(bgr24.row(y));
    PngOutput output;
    PngWriteState state(output);
    if (!state.png || !state.info)
        throw std::bad_alloc();
    if (!writeRows(state, output, bgr24, rows.data(), iccProfile)) {
        if (output.outOfMemory)
            throw std::bad_alloc();
        throw Error(std::string("PNG を書き出せません (") + output.message + ")。");
    }
    return std::move(output.bytes);
}

} // namespace pix
