#pragma once

#include <cstddef>
#include <cstdint>

namespace pix {

// Mapped picture buffers kept after use, so that the next buffer of the same size needs no
// fresh pages: the kernel clears every fresh page (and a virtual machine's host may have to
// find it first), which made a command on a big picture wait up to a hundred milliseconds
// more now and then. At most two buffers are kept, 256 MB in all, and only while the memory
// budget leaves room for another of the same size; they are given back whenever memory is
// asked for that does not fit beside them (reserveMemory). Off until a program turns it on:
// the batch tool's memory stays that of the files it works on.
void keepFreedBuffers(bool keep);

// A kept buffer of exactly mappedBytes, taken out of the keeping; null when there is none.
std::uint8_t* takeKeptBuffer(std::size_t mappedBytes);

// Keeps a freed buffer of mappedBytes when keeping is on and there is room (the oldest kept
// buffer makes way); false when the caller must unmap it.
bool keepBuffer(std::uint8_t* memory, std::size_t mappedBytes);

// Unmaps every kept buffer; the bytes given back.
std::size_t releaseKeptBuffers();

} // namespace pix
