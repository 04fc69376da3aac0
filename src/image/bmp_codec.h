#pragma once

#include "image/bitmap.h"
#include "image/bmp_bytes.h"
#include "io/file_pieces.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pix {

// Decodes a BMP file's bytes: 1, 2, 4, 8, 16, 24 and 32 bits a pixel, RLE4, RLE8 and RLE24,
// bit-field masks, JPEG and PNG streams as pixel data, bottom-up and top-down rows, OS/2 core
// and 2.x headers and the 40-byte, V4 and V5 headers. Palette kinds decode to Indexed8,
// everything else to Bgr24. Every size, offset and count is checked before use; malformed
// data, and the kinds we do not decode (Huffman 1D, 64 bits a pixel), throw pix::Error with
// the reason in Japanese. A file's rows are read straight into the picture, a strip at a time,
// so the peak memory is the picture and a strip.
Bitmap decodeBmp(const BmpBytes& bytes);
Bitmap decodeBmp(std::span<const std::uint8_t> bytes);

// A Bgr24 bitmap as a 24-bit BMP, an Indexed8 bitmap as an 8-bit BMP with its 256-entry
// colour table: 14-byte file header, 40-byte information header, rows bottom-up padded to
// four bytes. The pieces point into the bitmap's rows, so it must outlive them. Throws
// pix::Error for a bitmap of no pixels.
FilePieces bmpFilePieces(const Bitmap& bitmap);

} // namespace pix
