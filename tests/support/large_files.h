#pragma once

#include <string>

namespace pix::test {

// A valid 24-bit BMP of width x height, black, written sparse: it takes next to no disk.
void writeBlackBmp(const std::string& path, int width, int height);

// An 8-bit RGB PNG of width x height, black, deflated: a few hundred kilobytes for a gigabyte of
// pixels.
void writeBlackPng(const std::string& path, int width, int height);

} // namespace pix::test
