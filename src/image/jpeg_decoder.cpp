#include "base/error.h"
#include "base/text.h"
#include "image/jpeg_codec.h"
#include "image/jpeg_errors.h"

#include <jerror.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pix {

namespace {

// Real progressive files have about ten scans; thousands of tiny scans that each sweep the
// whole coefficient buffer only burn time.
constexpr int kMaxScans = 500;

// libjpeg's own memory: the coefficients of a progressive picture of the largest size we
// accept, four components at two bytes a sample, plus room for its tables and row buffers.
constexpr long kMaxLibjpegMemory = long(kMaxPixels) * 4 * 2 + (long{256} << 20);

// Rows handed to libjpeg per read.
constexpr int kRowsPerRead = 16;

void limitScans(j_common_ptr common) {
    auto info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->progressive_mode && info->input_scan_number > kMaxScans)
        reinterpret_cast<JpegErrors*>(info->err)->fail(kJpegTooManyScans);
}

std::string failureReason(const JpegErrors& errors) {
    switch (errors.code) {
    case JERR_NO_SOI:
        return "JPEG ファイルではありません";
    case JWRN_JPEG_EOF:
    case JERR_INPUT_EOF:
        return "JPEG のデータが途中で切れています";
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
        return "JPEG の展開に必要なメモリが足りません";
    case kJpegTooManyScans:
        return "JPEG のスキャンが多すぎます (上限は " + intToStr(kMaxScans) + ")";
    default:
        return std::string("JPEG のデータが壊れています (") + errors.text + ")";
    }
}

// Adobe's CMYK as libjpeg hands it over: inverted, 255 meaning no ink.
void invertedCmykToBgr(const std::uint8_t* cmyk, std::uint8_t* bgr, int width) {
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const unsigned k = cmyk[3];
        bgr[0] = std::uint8_t((cmyk[2] * k + 127) / 255);
        bgr[1] = std::uint8_t((cmyk[1] * k + 127) / 255);
        bgr[2] = std::uint8_t((cmyk[0] * k + 127) / 255);
    }
}

} // namespace

// Everything a decode owns lives here, outside the frames a libjpeg error jumps over.
struct JpegRowReader::Decoder {
    jpeg_decompress_struct info{};
    JpegErrors errors;
    jpeg_progress_mgr progress{};
    std::vector<std::uint8_t> cmykRows;

    Decoder() { info.err = errors.install(); }
    ~Decoder() { jpeg_destroy_decompress(&info); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    void start(std::span<const std::uint8_t> bytes) {
        jpeg_create_decompress(&info);
        info.mem->max_memory_to_use = kMaxLibjpegMemory;
        progress.progress_monitor = limitScans;
        info.progress = &progress;
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        checkPictureSize(info.image_width, info.image_height);
        switch (info.jpeg_color_space) {
        case JCS_GRAYSCALE:
        case JCS_YCbCr:
        case JCS_RGB:
            info.out_color_space = JCS_EXT_BGR;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            info.out_color_space = JCS_CMYK;
            break;
        default:
            throw Error("この JPEG の色の形式 (成分 " + intToStr(info.num_components) +
                        " 個) には対応していません");
        }
        jpeg_start_decompress(&info);
        if (info.out_color_space == JCS_CMYK)
            cmykRows.resize(std::size_t(info.output_width) * 4 * kRowsPerRead);
    }

    // Reads up to count rows straight into target from row first on, or through the CMYK
    // rows; finishes the decode after the last row. Returns how many rows came.
    int readRows(Bitmap& target, int first, int count) {
        const int wanted = std::min(count, int(info.output_height - info.output_scanline));
        int done = 0;
        while (done < wanted) {
            JSAMPROW rows[kRowsPerRead];
            const int step = std::min(kRowsPerRead, wanted - done);
            const bool cmyk = info.out_color_space == JCS_CMYK;
            const std::size_t cmykRowBytes = std::size_t(info.output_width) * 4;
            for (int i = 0; i < step; ++i)
                rows[i] = cmyk ? cmykRows.data() + cmykRowBytes * i : target.row(first + done + i);
            const int got = int(jpeg_read_scanlines(&info, rows, JDIMENSION(step)));
            if (cmyk) {
                for (int i = 0; i < got; ++i)
                    invertedCmykToBgr(rows[i], target.row(first + done + i), target.width());
            }
            done += got;
        }
        if (info.output_scanline == info.output_height)
            jpeg_finish_decompress(&info);
        return done;
    }
};

JpegRowReader::JpegRowReader(std::span<const std::uint8_t> bytes)
    : decoder_(std::make_unique<Decoder>()) {
    if (bytes.empty())
        throw Error("JPEG ファイルが空です");
    if (!runGuarded(decoder_->errors, [&] { decoder_->start(bytes); }))
        throw Error(failureReason(decoder_->errors));
}

JpegRowReader::~JpegRowReader() = default;

int JpegRowReader::width() const {
    return int(decoder_->info.output_width);
}

int JpegRowReader::height() const {
    return int(decoder_->info.output_height);
}

int JpegRowReader::read(Bitmap& target, int first, int count) {
    int done = 0;
    if (!runGuarded(decoder_->errors, [&] { done = decoder_->readRows(target, first, count); }))
        throw Error(failureReason(decoder_->errors));
    return done;
}

Bitmap decodeJpeg(std::span<const std::uint8_t> bytes) {
    JpegRowReader reader(bytes);
    Bitmap bitmap = Bitmap::uninitialized(reader.width(), reader.height(), PixelFormat::Bgr24);
    reader.read(bitmap, 0, bitmap.height());
    return bitmap;
}

} // namespace pix
