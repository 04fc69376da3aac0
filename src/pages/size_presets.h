#pragma once

#include <array>

namespace pix {

inline constexpr int kPresetDefault = 0;
inline constexpr int kPresetVariable = 12;

struct SizePreset {
    const char* text;
    int width, height; // 0 for "Default" and "Variable", whose sizes come from the page
};

// The size box's items, by item index.
inline constexpr std::array<SizePreset, 13> kSizePresets{{
    {"Default", 0, 0},
    {"16*16", 16, 16},
    {"32*32", 32, 32},
    {"64*64", 64, 64},
    {"128*128", 128, 128},
    {"256*256", 256, 256},
    {"640*400", 640, 400},
    {"640*480", 640, 480},
    {"800*600", 800, 600},
    {"1024*768", 1024, 768},
    {"1280*1024", 1280, 1024},
    {"1600*1200", 1600, 1200},
    {"Variable", 0, 0},
}};

} // namespace pix
