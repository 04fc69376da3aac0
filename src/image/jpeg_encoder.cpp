/*
 * Compresses 24-bit rows into a JPEG held in memory, using libjpeg. Constructing a JpegRowWriter
 * reserves a guessed buffer, starts the compressor and writes the metadata segments; write then
 * feeds rows from the top down, and finish hands over the bytes once the last row has closed the
 * stream. The compression calls run through guarded, which turns a libjpeg jump into a thrown
 * error. encodeJpeg runs the whole sequence for one bitmap.
 */
#include "base/error.h"
#include "image/jpeg_codec.h"
#include "image/jpeg_errors.h"
#include "image/jpeg_metadata.h"
#include "image/picture_memory.h"

#include <jerror.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace pix {

namespace {

constexpr int kRowsPerWrite = 16;
// A segment's length field counts itself.
constexpr std::size_t kMaxSegmentData = 65533;

} // namespace

// Everything an encode owns lives here, outside the frames a libjpeg error jumps over.
struct JpegRowWriter::Encoder {
    jpeg_compress_struct info{};
    JpegErrors errors;
    jpeg_destination_mgr destination{};
    std::vector<std::uint8_t> output;
    std::string refusal; // the memory guard's, when a larger output did not fit

    // Both fields are set ahead of jpeg_create_compress, which clears the rest of the struct but
    // keeps err and client_data. Until that call the struct is all zero, so the destructor finds
    // no memory manager and has nothing to free.
    Encoder() {
        info.err = errors.install();
        info.client_data = this;
    }
    ~Encoder() { jpeg_destroy_compress(&info); }
    // info points at errors, at destination and back at this object, so a copy would still refer
    // to the original.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    static Encoder& of(j_compress_ptr info) { return *static_cast<Encoder*>(info->client_data); }

    // The destination writes into output, doubling it when full; the doubled output is
    // written (cleared) as it is made, so asking the memory guard first is enough.
    static void initDestination(j_compress_ptr) {}
    // libjpeg calls this with the buffer completely full, so the whole size counts as used: 4096
    // bytes become 8192, and writing resumes at offset 4096 with 4096 free. Exceptions are caught
    // here because they must not travel through libjpeg's C frames.
    static boolean growOutput(j_compress_ptr info) {
        Encoder& encoder = of(info);
        const std::size_t used = encoder.output.size();
        bool grown = true;
        try {
            reservePictureMemory(info->image_width, info->image_height, std::int64_t(used) * 2)
                .release();
            encoder.output.resize(used * 2);
        } catch (const OutOfMemoryError& error) {
            encoder.refusal = error.what();
            grown = false;
        } catch (const std::bad_alloc&) {
            grown = false;
        }
        // Raised after the catch blocks have ended, so the jump does not leave a handler with its
        // exception still alive.
        if (!grown)
            ERREXIT(info, JERR_OUT_OF_MEMORY);
        encoder.destination.next_output_byte = encoder.output.data() + used;
        encoder.destination.free_in_buffer = encoder.output.size() - used;
        return TRUE;
    }
    static void finishOutput(j_compress_ptr info) {
        Encoder& encoder = of(info);
        // Cuts off the unwritten tail: 8192 bytes with 1000 still free leave 7192.
        encoder.output.resize(encoder.output.size() - encoder.destination.free_in_buffer);
    }

    void start(int width, int height, int quality, const JpegMetadata* metadata) {
        jpeg_create_compress(&info);
        destination.init_destination = initDestination;
        destination.empty_output_buffer = growOutput;
        destination.term_destination = finishOutput;
        destination.next_output_byte = output.data();
        destination.free_in_buffer = output.size();
        info.dest = &destination;

        // jpeg_set_defaults derives its settings from in_color_space, so the input description
        // comes first, and the quality comes after because the defaults would overwrite it.
        info.image_width = JDIMENSION(width);
        info.image_height = JDIMENSION(height);
        info.input_components = 3;
        info.in_color_space = JCS_EXT_BGR;
        jpeg_set_defaults(&info); // YCbCr, 4:2:0, baseline
        jpeg_set_quality(&info, quality, TRUE);
        jpeg_start_compress(&info, TRUE);
        if (metadata)
            writeSegments(segmentsForSave(*metadata, width, height));
    }

    // Right after the JFIF header, before any table.
    void writeSegments(const std::vector<JpegSegment>& segments) {
        // An oversized segment is left out instead of failing the save: 65533 bytes plus the two
        // of the length field is 65535, the most that 16 bits hold.
        for (const JpegSegment& segment : segments)
            if (segment.data.size() <= kMaxSegmentData)
                jpeg_write_marker(&info, segment.marker, segment.data.data(),
                                  unsigned(segment.data.size()));
    }

    void writeRows(const Bitmap& source, int first, int count) {
        // Forty rows go in as 16, 16 and 8. done advances by what libjpeg accepted, not by what
        // was offered.
        for (int done = 0; done < count;) {
            JSAMPROW rows[kRowsPerWrite];
            const int step = std::min(kRowsPerWrite, count - done);
            for (int i = 0; i < step; ++i)
                rows[i] = const_cast<JSAMPROW>(source.row(first + done + i));
            done += int(jpeg_write_scanlines(&info, rows, JDIMENSION(step)));
        }
        // The compressor's own count decides, so rows may arrive over several calls. Finishing
        // writes the end marker and runs finishOutput; before that, output still has its unused
        // tail.
        if (info.next_scanline == info.image_height)
            jpeg_finish_compress(&info);
    }
};

JpegRowWriter::JpegRowWriter(int width, int height, int quality, const JpegMetadata* metadata)
    : encoder_(std::make_unique<Encoder>()) {
    if (width <= 0 || height <= 0)
        throw Error("大きさのない画像は JPEG に書き出せません。");
    // A first guess at the size keeps the doublings few.
    const std::int64_t guess = std::max<std::int64_t>(std::int64_t(width) * 3 * height / 8, 4096);
    // An eighth of the 24-bit size: 1000 x 800 gives 300000 bytes. The floor of 4096 also keeps
    // the size above zero, which doubling could never grow.
    reservePictureMemory(width, height, guess).release();
    encoder_->output.resize(std::size_t(guess));
    guarded([&] { encoder_->start(width, height, std::clamp(quality, 1, 100), metadata); });
}

JpegRowWriter::~JpegRowWriter() = default;

template <typename Body> void JpegRowWriter::guarded(Body&& body) {
    if (runGuarded(encoder_->errors, body))
        return;
    // The memory guard's own message wins over libjpeg's general out-of-memory text.
    if (!encoder_->refusal.empty())
        throw OutOfMemoryError(encoder_->refusal);
    throw Error(std::string("JPEG を書き出せません (") + encoder_->errors.text + ")。");
}

void JpegRowWriter::write(const Bitmap& source, int first, int count) {
    guarded([&] { encoder_->writeRows(source, first, count); });
}

// Moves the buffer out, so it yields the file once, and a complete one only after all rows were
// written.
std::vector<std::uint8_t> JpegRowWriter::finish() {
    return std::move(encoder_->output);
}

std::vector<std::uint8_t> encodeJpeg(const Bitmap& bgr24, int quality,
                                     const JpegMetadata* metadata) {
    if (bgr24.format() != PixelFormat::Bgr24)
        throw Error("JPEG に書き出せるのは 24 ビットの画像だけです。");
    JpegRowWriter writer(bgr24.width(), bgr24.height(), quality, metadata);
    writer.write(bgr24, 0, bgr24.height());
    return writer.finish();
}

} // namespace pix
