#pragma once

#include <cstddef>
#include <cstdint>

namespace pix {

// Where mapped picture buffers come from and go to. Fresh pages cost more than their share:
// the kernel clears every one (and a virtual machine's host may have to find it first), which
// made a command on a big picture wait up to a hundred milliseconds more now and then. So,
// when keeping is on, freed buffers are kept for the next of the same size (at most two, 256
// MB in all), and a fresh picture-sized buffer is followed by a spare of its size made ready
// on another thread, so the first effect on a page just opened finds one. Buffers are kept
// or made ready only while the memory budget leaves room for another of their size, and are
// given back whenever memory is asked for that does not fit beside them (reserveMemory). The
// system may also take a kept buffer's pages whenever it runs short itself, for another
// program or the memory group, without writing them out.
// Off until a program turns it on: the batch tool's memory stays that of its files.
void keepFreedBuffers(bool keep);

// Mapped buffers are made in whole huge pages.
inline constexpr std::size_t kMappingStep = std::size_t{2} << 20;

struct MappedBuffer {
    std::uint8_t* memory;
    bool fresh; // never written: all zero
};

// mappedBytes (a multiple of kMappingStep) at a kMappingStep boundary, advised as huge pages: a
// kept buffer of exactly that size, else a fresh mapping. Throws std::bad_alloc.
MappedBuffer mapBuffer(std::size_t mappedBytes);

// Keeps a buffer from mapBuffer when it may be kept, else unmaps it.
void unmapBuffer(std::uint8_t* memory, std::size_t mappedBytes);

// Unmaps every kept buffer; the bytes given back.
std::size_t releaseKeptBuffers();

// The bytes kept now, a spare being made counted once it is ready.
std::size_t keptBytes();

} // namespace pix
