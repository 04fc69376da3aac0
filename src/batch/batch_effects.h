#pragma once

#include "image/bitmap.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pix::batch {

// The picture between effects, with the mark that makes a BMP output an 8-bit grey file: set by
// the 256-colour monochrome, cleared by the 24-bit one, kept by every other effect.
struct WorkingPicture {
    Bitmap image; // 24-bit, or 8-bit grey right after the 256-colour monochrome
    bool greyPage = false;
};

struct ArgumentRange {
    std::string_view name;
    int lowest, highest;
};

// One effect the tool knows: its name on the command line, its numeric arguments with their
// accepted ranges, and what it does.
struct BatchEffect {
    std::string_view name;
    std::vector<ArgumentRange> arguments;
    std::string_view description;
    std::function<void(WorkingPicture&, std::span<const int>)> apply;
    // Each new pixel depends on that pixel alone, wherever it is: the effect may run on a
    // strip of rows as on the whole picture.
    bool pixelByPixel = false;
};

const std::vector<BatchEffect>& batchEffects();

// An effect chosen on the command line with its checked arguments.
struct EffectStep {
    const BatchEffect* effect;
    std::vector<int> arguments;
};

// "NAME" or "NAME:A[,B]". Throws UsageError on an unknown name, a wrong number of arguments, a
// non-integer or a value out of range.
EffectStep parseEffectStep(std::string_view text);

// Runs the step, expanding an 8-bit picture to 24 bits first.
void applyEffectStep(const EffectStep& step, WorkingPicture& picture);

} // namespace pix::batch
