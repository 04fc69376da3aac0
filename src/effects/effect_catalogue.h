#pragma once

#include "effects/colour_component.h"
#include "image/bitmap.h"

#include <optional>
#include <span>
#include <string_view>

namespace pix {

// A number an effect takes, with the values it accepts.
struct EffectArgument {
    std::string_view name; // as pixmoira-batch --help shows it: "N", "V", "D", "W"
    int lowest, highest;

    bool accepts(int value) const { return value >= lowest && value <= highest; }
};

// What a result changes beyond the pixels.
enum class EffectOutcome {
    Pixels,      // same size, same kind of page
    Colour,      // the 24-bit monochrome: the page is a colour page again
    Grey,        // the 256-colour monochrome: an 8-bit grey picture, a grey page
    Turned,      // a new picture of the same size (180 degrees, the mirrors)
    SidesTurned, // width and height exchanged (90 and 270 degrees)
};

// Runs on the 24-bit working image; may replace it (turns, the grey monochrome). The arguments
// are as many as the effect declares, each within its range. Throws pix::Error when the
// image is too small for the effect.
using EffectRoutine = void (*)(Bitmap& image, std::span<const int> arguments);

// What the window asks before the effect runs; the answers become its arguments.
enum class EffectPrompt {
    None,
    ComponentValue, // the value a component is set to
    Amount,         // the amount added to the effect's component, remembered per component
    BlockSize,      // the mosaic's block size
    CellSize,       // the graph paper's cell size, remembered across the six kinds
    FrameWidthAndDelta,
};

// The effects, numbered as the window model's commands go by them (the menu items, the last
// effect repeated): a new one is added at the end.
enum class EffectId {
    Mono24 = 1,
    Mono256,
    BlurWeak,
    BlurStrong,
    DarkCloud,
    Flash,
    Mosaic,
    ExchangeRgb,
    Invert,
    Rotate90,
    Rotate180,
    Rotate270,
    MirrorLeftRight,
    MirrorTopBottom,
    Red0,
    Green0,
    Blue0,
    SetRed,
    SetGreen,
    SetBlue,
    AddRed,
    AddGreen,
    AddBlue,
    GridBlack,
    GridWhite,
    GridInvert,
    GridNoRed,
    GridNoGreen,
    GridNoBlue,
    Frame,
    AddAll,
    Red255,
    Green255,
    Blue255,
};

// One effect, all there is to say about it: one row of the catalogue. The window's label reads
// "LastEffect --- " + label, followed by the amount or cell size and ")" for the effects that
// ask one.
struct Effect {
    EffectId id;
    std::string_view name; // pixmoira-batch's name for it
    std::string_view label;
    std::string_view description = {}; // pixmoira-batch --help's line, where not the label
    EffectPrompt prompt = EffectPrompt::None;
    ColorChannel channel =
        ColorChannel::All; // the component an Amount or ComponentValue prompt is about
    // Each new row depends on that row alone, wherever it is (each pixel on itself, or the row
    // reversed): the effect may run on a strip of rows as on the whole picture.
    bool rowByRow = false;
    std::span<const EffectArgument> arguments = {};
    EffectOutcome outcome = EffectOutcome::Pixels;
    EffectRoutine run = nullptr;
    // For an effect that makes a new image and only reads the old (the turns, the grey
    // monochrome): that routine, so a caller whose picture is shared needs no copy to run it.
    Bitmap (*make)(const Bitmap& image) = nullptr;

    constexpr int code() const { return int(id); }
    constexpr std::string_view helpText() const {
        return description.empty() ? label : description;
    }
};

// Every effect in code order: effectCatalogue()[code - 1].code() == code.
std::span<const Effect> effectCatalogue();

// The effect of a code, or null for a code no effect has.
const Effect* findEffect(int code);

// The kind of page an effect leaves: true for a grey page (the 256-colour monochrome), false
// for a colour page (the 24-bit monochrome), nothing where the page keeps its kind.
std::optional<bool> leavesGreyPage(EffectOutcome outcome);

} // namespace pix
