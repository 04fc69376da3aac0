#pragma once

// The turns' loops in SSSE3 vector registers, chosen at run time; the portable loops in
// pixel_turns.cpp do the rest and serve other processors.

#include "image/pixel_turns.h"

namespace pix {

// Square tiles small enough that a tile's source and result rows stay in the cache.
inline constexpr int kTurnTile = 64;

#if defined(__x86_64__) || defined(__i386__)
#define PIX_TURNS_SSSE3 1

// Whether this processor has SSSE3.
bool ssse3Runs();

// The blocks of four by four pixels that fill the result's first source.width & ~3 rows and
// source.height & ~3 columns, as transposeInto would fill them; a block may also write four
// bytes into the result column after it, inside the whole block, which the caller fills later.
void transposeBlocks(const PixelRows& source, std::uint8_t* target, std::ptrdiff_t targetRowBytes,
                     Transposition turn);

// The start of a row of width pixels reversed, five pixels a vector, as reverseRow would;
// returns how many pixels it placed. The next pixel's first byte may be written too.
int reverseFives(std::uint8_t* to, const std::uint8_t* from, int width);

#endif

} // namespace pix
