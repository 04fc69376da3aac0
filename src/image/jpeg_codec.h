#pragma once

#include "image/bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pix {

// Told, as a decode goes, the picture so far and how many of its top rows are final.
using RowsDecoded = std::function<void(const Bitmap& picture, int rows)>;
struct JpegMetadata;

// Decodes a JPEG file's bytes straight to Bgr24: baseline, progressive, greyscale, CMYK/YCCK
// (through their embedded CMYK profile when they have one), restart markers. A file libjpeg
// cannot decode (no picture, a bad header, a kind it does not support) throws pix::Error with
// the reason in Japanese. Data that is damaged or cut short is decoded as far as libjpeg gets,
// the rest grey: with damage given, the picture comes back and *damage says what was wrong
// (empty when whole); without, it throws pix::Error with that reason. rowsDecoded, when given,
// hears of the rows every few dozen of them.
Bitmap decodeJpeg(std::span<const std::uint8_t> bytes, const RowsDecoded& rowsDecoded = {},
                  std::string* damage = nullptr);

// A picture decoded smaller than it is, the file's own size, and what was wrong with the
// data when it was damaged (empty when whole).
struct ReducedJpeg {
    Bitmap bitmap;
    int width = 0, height = 0;
    std::string damage;
};

// Decodes at the smallest scale libjpeg offers (1/8, 1/4, 1/2 or whole) whose longer side is
// still at least side pixels; a 24-megapixel file costs an eighth of its rows and columns.
// Throws pix::Error as decodeJpeg does for a file it cannot decode; damage is returned.
ReducedJpeg decodeJpegReduced(std::span<const std::uint8_t> bytes, int side);

// The same a few rows at a time, for a caller that never holds the whole picture. Throws
// pix::Error as decodeJpeg does from the constructor on a bad header, and from read when memory
// runs out; the object is of no further use after a throw. Damaged data is read past (rows
// after an error in it come grey), and said by damage() once every row has been read.
class JpegRowReader {
  public:
    // reducedSide > 0 decodes at the smallest scale libjpeg offers (1/8, 1/4, 1/2 or whole)
    // whose longer side is still at least that many pixels.
    explicit JpegRowReader(std::span<const std::uint8_t> bytes, int reducedSide = 0);
    ~JpegRowReader();
    JpegRowReader(const JpegRowReader&) = delete;
    JpegRowReader& operator=(const JpegRowReader&) = delete;

    int width() const;
    int height() const;
    // What was wrong with the data; empty when the picture was whole, or not read to its end.
    const std::string& damage() const;
    // Decodes the next rows into target's rows first.. (target is Bgr24 and this wide), at
    // most count of them; fewer only at the end of the picture. Returns how many.
    int read(Bitmap& target, int first, int count);

  private:
    friend ReducedJpeg decodeJpegReduced(std::span<const std::uint8_t> bytes, int side);
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};

// Hands a reader's damage to *damage, or, with damage null, throws pix::Error with it.
void takeJpegDamage(const JpegRowReader& reader, std::string* damage);

// A Bgr24 bitmap as a colour JPEG: YCbCr, 4:2:0, non-progressive, quality 1 to 100. With
// metadata, the file carries it as segmentsForSave gives it for this size.
std::vector<std::uint8_t> encodeJpeg(const Bitmap& bgr24, int quality,
                                     const JpegMetadata* metadata = nullptr);

// The same a few rows at a time: rows go in from the top, and once all height of them are in,
// finish gives the file's bytes. Throws pix::Error as encodeJpeg does.
class JpegRowWriter {
  public:
    JpegRowWriter(int width, int height, int quality, const JpegMetadata* metadata = nullptr);
    ~JpegRowWriter();
    JpegRowWriter(const JpegRowWriter&) = delete;
    JpegRowWriter& operator=(const JpegRowWriter&) = delete;

    // Rows first..first+count-1 of source (Bgr24, this wide) as the picture's next rows.
    void write(const Bitmap& source, int first, int count);
    std::vector<std::uint8_t> finish();

  private:
    struct Encoder;
    template <typename Body> void guarded(Body&& body);
    std::unique_ptr<Encoder> encoder_;
};

} // namespace pix
