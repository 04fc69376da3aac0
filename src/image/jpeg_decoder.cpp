#include "base/error.h"
#include "base/text.h"
#include "image/cmyk_conversion.h"
#include "image/decode_threads.h"
#include "image/jpeg_codec.h"
#include "image/jpeg_errors.h"
#include "image/jpeg_metadata.h"
#include "image/picture_memory.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pix {

namespace {

// libjpeg's own memory: the coefficients of a progressive picture of the largest size we
// accept, four components at two bytes a sample, plus room for its tables and row buffers.
constexpr long kMaxLibjpegMemory = long(kMaxPixels) * 4 * 2 + (long{256} << 20);
// Its tables and row buffers beside the coefficients, kept back from pictures by kMemoryReserve.
constexpr long kLibjpegWork = long{64} << 20;

// Rows handed to libjpeg per read.
constexpr int kRowsPerRead = 16;

// libjpeg's progress hook, called between pieces of input: it stops endless scans and notes
// which components the scans read so far have carried.
struct ScanWatch {
    jpeg_progress_mgr manager{};
    unsigned componentsSeen = 0; // bit i: component i was in a scan
};

void watchScans(j_common_ptr common) {
    auto info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->progressive_mode && info->input_scan_number > kMaxJpegScans)
        reinterpret_cast<JpegErrors*>(info->err)->fail(kJpegTooManyScans);
    auto* watch = reinterpret_cast<ScanWatch*>(info->progress);
    for (int i = 0; i < info->comps_in_scan; ++i)
        watch->componentsSeen |= 1u << info->cur_comp_info[i]->component_index;
}

// The coefficient buffers libjpeg fills before the first row of a file of several scans
// (progressive, or sequential in more than one scan): a block of 64 two-byte coefficients for
// every block of every component, padded to whole MCUs. A file of one scan needs none.
std::int64_t coefficientBytes(jpeg_decompress_struct& info) {
    if (!jpeg_has_multiple_scans(&info))
        return 0;
    const auto padded = [](std::int64_t blocks, int step) {
        return (blocks + step - 1) / step * step;
    };
    std::int64_t bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        bytes += padded(component.width_in_blocks, component.h_samp_factor) *
                 padded(component.height_in_blocks, component.v_samp_factor) *
                 std::int64_t(sizeof(JBLOCK));
    }
    return bytes;
}

} // namespace

// Everything a decode owns lives here, outside the frames a libjpeg error jumps over.
struct JpegRowReader::Decoder {
    jpeg_decompress_struct info{};
    JpegErrors errors;
    ScanWatch scans;
    // CMYK rows in two halves: libjpeg fills one while the other is converted.
    std::vector<std::uint8_t> cmykRows;
    std::unique_ptr<CmykConversion> cmyk; // for a CMYK or YCCK file
    int cmykBatchRows = 0;
    int cmykHalf = 0; // the half libjpeg fills next
    // The CMYK rows read but not yet handed to the conversion: kept here, as a libjpeg error
    // jumps past the frames that read them.
    struct {
        Bitmap* target = nullptr; // none held
        int first = 0;            // target's row for the first of them
        JDIMENSION scanline = 0;  // the first of them
    } cmykHeld;
    std::string damage; // set by finish or a cut; empty when the picture was whole
    // Set once an error in the coded data stopped libjpeg: the rows after it are grey.
    bool cutOff = false;
    int rowsGiven = 0;              // rows handed out, counted once cut off
    MemoryReservation coefficients; // held here, where a libjpeg error cannot skip its release
    int reducedSide = 0;            // 0: decode whole

    Decoder() { info.err = errors.install(); }
    ~Decoder() { jpeg_destroy_decompress(&info); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    void readHeader(std::span<const std::uint8_t> bytes) {
        jpeg_create_decompress(&info);
        scans.manager.progress_monitor = watchScans;
        info.progress = &scans.manager;
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        checkPictureSize(info.image_width, info.image_height);
        if (reducedSide > 0) {
            const unsigned longer = std::max(info.image_width, info.image_height);
            unsigned denominator = 8;
            while (denominator > 1 && longer / denominator < unsigned(reducedSide))
                denominator /= 2;
            info.scale_num = 1;
            info.scale_denom = denominator;
        }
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
    }

    void start() {
        reserveCoefficients();
        jpeg_start_decompress(&info);
        // A file of several scans has been read whole into its coefficients by now: the system
        // counts them itself, and the picture is checked when it is made.
        coefficients.release();
        if (cmyk) {
            cmykBatchRows = cmyk->rowsPerBatch(int(info.output_width));
            cmykRows.resize(std::size_t(info.output_width) * 4 * std::size_t(cmykBatchRows) * 2);
        }
    }

    // Refuses, before libjpeg takes it, the memory a file of several scans needs: its
    // coefficients, and the picture made of them beside them; and holds libjpeg to that.
    void reserveCoefficients() {
        jpeg_calc_output_dimensions(&info);
        const std::int64_t bytes = coefficientBytes(info);
        if (bytes > 0)
            coefficients = reservePictureMemory(info.image_width, info.image_height,
                                                bytes + std::int64_t(info.output_width) *
                                                            info.output_height * 3);
        info.mem->max_memory_to_use =
            long(std::min<std::int64_t>(kMaxLibjpegMemory, bytes + kLibjpegWork));
    }

    // Reads up to count rows straight into target from row first on, or through the CMYK
    // rows; finishes the decode after the last row. Returns how many rows came.
    int readRows(Bitmap& target, int first, int count) {
        const int wanted = std::min(count, int(info.output_height - info.output_scanline));
        int done = 0;
        while (done < wanted) {
            if (cmyk) {
                done += readCmykRows(target, first + done, std::min(cmykBatchRows, wanted - done));
                continue;
            }
            JSAMPROW rows[kRowsPerRead];
            const int step = std::min(kRowsPerRead, wanted - done);
            for (int i = 0; i < step; ++i)
                rows[i] = target.row(first + done + i);
            done += int(jpeg_read_scanlines(&info, rows, JDIMENSION(step)));
        }
        if (cmyk)
            cmyk->finish();
        if (info.output_scanline == info.output_height)
            finish();
        return done;
    }

    // Reads count CMYK rows (fewer only when libjpeg stalls) into one half while the rows
    // before them are converted from the other, then hands them to the conversion.
    int readCmykRows(Bitmap& target, int first, int count) {
        cmykHeld = {&target, first, info.output_scanline};
        JSAMPROW rows[CmykConversion::kMostRowsPerBatch];
        for (int i = 0; i < count; ++i)
            rows[i] = cmykRow(cmykHalf, i);
        for (int got = 0; got < count;) {
            const int more = int(jpeg_read_scanlines(&info, rows + got, JDIMENSION(count - got)));
            if (more == 0)
                break;
            got += more;
        }
        return convertHeldRows();
    }

    std::uint8_t* cmykRow(int half, int row) {
        const std::size_t rowBytes = std::size_t(info.output_width) * 4;
        return cmykRows.data() + rowBytes * std::size_t(half * cmykBatchRows + row);
    }

    // Starts converting the CMYK rows read since the last conversion began; returns how many.
    int convertHeldRows() {
        if (!cmykHeld.target)
            return 0;
        const int rows = int(info.output_scanline - cmykHeld.scanline);
        cmyk->start(cmykRow(cmykHalf, 0), rows, *cmykHeld.target, cmykHeld.first);
        cmykHalf = 1 - cmykHalf;
        cmykHeld.target = nullptr;
        return rows;
    }

    // Once the data has run out, a scan cut short has already warned (libjpeg does when it
    // needs more coded data than there is); what is left to see is whether every component
    // came in a scan and, in a progressive file, every coefficient was refined to the end.
    bool pictureIsWhole() const {
        // The arithmetic decoder pads a cut scan with zeros without a warning.
        if (info.arith_code)
            return false;
        if (scans.componentsSeen != (1u << info.num_components) - 1)
            return false;
        if (!info.progressive_mode)
            return true;
        for (int c = 0; c < info.num_components; ++c)
            for (int k = 0; k < DCTSIZE2; ++k)
                if (info.coef_bits[c][k] != 0)
                    return false;
        return true;
    }

    void finish() {
        // Judged before finishing, which frees the progression status; every scan has been
        // read by now. A missing end-of-image marker alone leaves the picture whole.
        const bool whole = pictureIsWhole();
        jpeg_finish_decompress(&info);
        if (errors.damageCode != 0 || (errors.ranOut && !whole))
            damage = damageReason(errors);
    }
};

JpegRowReader::JpegRowReader(std::span<const std::uint8_t> bytes, int reducedSide)
    : decoder_(std::make_unique<Decoder>()) {
    decoder_->reducedSide = std::max(reducedSide, 0);
    if (bytes.empty())
        throw Error("JPEG ファイルが空です");
    if (!runGuarded(decoder_->errors, [&] { decoder_->readHeader(bytes); }))
        throw Error(decodeFailureReason(decoder_->errors));
    // Read outside libjpeg's jumps: the profile is an object with a destructor.
    if (decoder_->info.out_color_space == JCS_CMYK)
        decoder_->cmyk = std::make_unique<CmykConversion>(iccProfile(readJpegMetadata(bytes)),
                                                          std::int64_t(decoder_->info.image_width) *
                                                              decoder_->info.image_height,
                                                          decodeThreads());
    if (!runGuarded(decoder_->errors, [&] { decoder_->start(); }))
        throw Error(decodeFailureReason(decoder_->errors));
}

JpegRowReader::~JpegRowReader() = default;

int JpegRowReader::width() const {
    return int(decoder_->info.output_width);
}

int JpegRowReader::height() const {
    return int(decoder_->info.output_height);
}

const std::string& JpegRowReader::damage() const {
    return decoder_->damage;
}

int JpegRowReader::read(Bitmap& target, int first, int count) {
    Decoder& d = *decoder_;
    int kept = 0;
    if (!d.cutOff) {
        const JDIMENSION before = d.info.output_scanline;
        int done = 0;
        if (runGuarded(d.errors, [&] { done = d.readRows(target, first, count); }))
            return done;
        // The CMYK rows libjpeg gave before it stopped are kept as the others.
        if (d.cmyk) {
            d.convertHeldRows();
            d.cmyk->finish();
        }
        if (!failedOnData(d.errors))
            throw Error(decodeFailureReason(d.errors));
        // libjpeg cannot go on after an error in the coded data: the rows it gave stay, and the
        // rest is grey, as libjpeg leaves data that is missing.
        d.cutOff = true;
        d.damage = decodeFailureReason(d.errors);
        d.rowsGiven = int(d.info.output_scanline);
        kept = int(d.info.output_scanline - before);
    }
    const int grey = std::min(count - kept, height() - d.rowsGiven);
    for (int i = 0; i < grey; ++i)
        std::fill_n(target.row(first + kept + i), std::size_t(target.width()) * 3,
                    std::uint8_t(128));
    d.rowsGiven += grey;
    return kept + grey;
}

void takeJpegDamage(const JpegRowReader& reader, std::string* damage) {
    if (damage)
        *damage = reader.damage();
    else if (!reader.damage().empty())
        throw Error(reader.damage());
}

Bitmap decodeJpeg(std::span<const std::uint8_t> bytes, const RowsDecoded& rowsDecoded,
                  std::string* damage) {
    JpegRowReader reader(bytes);
    Bitmap bitmap = Bitmap::uninitialized(reader.width(), reader.height(), PixelFormat::Bgr24);
    const int step = rowsDecoded ? kRowsPerRead * 4 : bitmap.height();
    for (int done = 0; done < bitmap.height();) {
        done += reader.read(bitmap, done, step);
        if (rowsDecoded)
            rowsDecoded(bitmap, done);
    }
    takeJpegDamage(reader, damage);
    return bitmap;
}

ReducedJpeg decodeJpegReduced(std::span<const std::uint8_t> bytes, int side) {
    JpegRowReader reader(bytes, std::max(side, 1));
    Bitmap bitmap = Bitmap::uninitialized(reader.width(), reader.height(), PixelFormat::Bgr24);
    reader.read(bitmap, 0, bitmap.height());
    const jpeg_decompress_struct& info = reader.decoder_->info;
    return {std::move(bitmap), int(info.image_width), int(info.image_height), reader.damage()};
}

} // namespace pix
