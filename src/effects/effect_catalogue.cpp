/*
 * Holds the table that describes each effect and says how to run it. The small templates ahead of
 * the table adapt routines of different shapes to the single EffectRoutine signature, so a caller
 * can run any row in the same way, with an image and a span of numbers. Those adapters read a[0]
 * and a[1] without looking at the span's length, so the caller must first match the arguments to
 * the row's own list. findEffect goes straight from code to position, which makes the order of the
 * rows part of the contract.
 */
#include "effects/effect_catalogue.h"

#include "effects/frame.h"
#include "effects/graph_paper.h"
#include "effects/monochrome.h"
#include "effects/mosaic.h"
#include "effects/recolour.h"
#include "effects/rotate_mirror.h"
#include "effects/running_blur.h"

#include <array>

namespace pix {

namespace {

using Arguments = std::span<const int>;

// The table rows keep spans into these arrays, not copies, so the arrays must live as long as the
// table; at namespace scope they do.
constexpr EffectArgument kValue[] = {{"V", 0, 255}};
constexpr EffectArgument kDelta[] = {{"D", -255, 255}};
constexpr EffectArgument kSize[] = {{"N", 1, 255}};
// The order matters: frame reads the width as a[0] and the amount as a[1].
constexpr EffectArgument kFrame[] = {{"W", 1, 500}, {"D", -255, 255}};

// An empty span, for effects that take no numbers.
constexpr std::span<const EffectArgument> none;

// The routine is a template argument, so each use is a plain function whose address fits
// EffectRoutine with no state to carry.
template <void (*routine)(Bitmap&)> void inPlace(Bitmap& image, Arguments) {
    routine(image);
}

// The new picture is complete before it is assigned, so image keeps its old contents if routine
// throws. Rows using this adapter also list the bare routine as make, for callers that must not
// touch the original.
template <Bitmap (*routine)(const Bitmap&)> void replaced(Bitmap& image, Arguments) {
    image = routine(image);
}

// Channel and value are fixed in the row itself, so "red-0" and "red-255" share this code and take
// no arguments.
template <ColorChannel channel, int value> void extreme(Bitmap& image, Arguments) {
    changeColorComponent(image, ComponentMode::SetValue, channel, value);
}

// The row's argument list has to suit the mode: kValue (0..255) with Set and kDelta (-255..255)
// with Add, the same limits changeColorComponent enforces. C::All goes with Add alone, as SetValue
// refuses it.
template <ComponentMode mode, ColorChannel channel> void component(Bitmap& image, Arguments a) {
    changeColorComponent(image, mode, channel, a[0]);
}

// The style comes from the row and the cell size from the caller; kSize starts at 1, so a checked
// size is never 0.
template <GridStyle style> void grid(Bitmap& image, Arguments a) {
    drawGraphPaper(image, style, a[0]);
}

void mosaicBlocks(Bitmap& image, Arguments a) {
    mosaic(image, a[0]);
}

// Both numbers come from kFrame's ranges: a width of 1..500 and an amount of -255..255.
void frame(Bitmap& image, Arguments a) {
    addFrame(image, a[0], a[1]);
}

using O = EffectOutcome;
using P = EffectPrompt;
using C = ColorChannel;
constexpr ComponentMode Set = ComponentMode::SetValue, Add = ComponentMode::AddValue;
// Names for the table's bare bool column. runsInStrips relies on it: a rowByRow effect is run on
// 64 rows at a time, so an effect wrongly marked that way would give wrong pixels. "mirror-lr"
// qualifies because it reverses each row by itself; "mirror-tb" does not, because it moves rows
// across the whole picture.
constexpr bool rowByRow = true, wholePicture = false;

// code, batch name, batch description, label, prompt, prompted component, row by row,
// arguments, outcome, routine, and the routine that makes a new image when there is one
const std::array<Effect, 34> kEffects{{
    {1, "mono24", "モノクロ24bit", "モノクロ24bit", P::None, C::All, rowByRow, none, O::Colour,
     inPlace<makeMonochrome24>},
    {2, "mono256", "モノクロ256色 (BMP には 8bit グレーで保存)", "モノクロ256色", P::None, C::All,
     rowByRow, none, O::Grey, replaced<makeMonochrome256>, makeMonochrome256},
    {3, "blur-weak", "ぼかす(弱)", "ぼかす(弱)", P::None, C::All, wholePicture, none, O::Pixels,
     inPlace<blurWeak>},
    {4, "blur-strong", "ぼかす(強)", "ぼかす(強)", P::None, C::All, wholePicture, none, O::Pixels,
     inPlace<blurStrong>},
    {5, "dark-cloud", "暗雲", "暗雲", P::None, C::All, wholePicture, none, O::Pixels,
     inPlace<darkCloud>},
    {6, "flash", "閃光", "閃光", P::None, C::All, wholePicture, none, O::Pixels, inPlace<flash>},
    {7, "mosaic", "モザイク (ブロックサイズ)", "モザイク", P::BlockSize, C::All, wholePicture,
     kSize, O::Pixels, mosaicBlocks},
    {8, "exchange-rgb", "RGB入れ換え", "RGB入れ換え", P::None, C::All, rowByRow, none, O::Pixels,
     inPlace<exchangeRgb>},
    {9, "invert", "色の反転", "色の反転", P::None, C::All, rowByRow, none, O::Pixels,
     inPlace<invertColors>},
    {10, "rotate90", "回転90° (時計回り)", "回転90°", P::None, C::All, wholePicture, none,
     O::SidesTurned, replaced<rotate90>, rotate90},
    {11, "rotate180", "回転180°", "回転180°", P::None, C::All, wholePicture, none, O::Turned,
     replaced<rotate180>, rotate180},
    {12, "rotate270", "回転270° (時計回り)", "回転270°", P::None, C::All, wholePicture, none,
     O::SidesTurned, replaced<rotate270>, rotate270},
    {13, "mirror-lr", "左右反転", "左右反転", P::None, C::All, rowByRow, none, O::Turned,
     replaced<mirrorLeftRight>, mirrorLeftRight},
    {14, "mirror-tb", "上下反転", "上下反転", P::None, C::All, wholePicture, none, O::Turned,
     replaced<mirrorTopBottom>, mirrorTopBottom},
    {15, "red-0", "極端色成分(Red = 0)", "極端色成分(Red = 0)", P::None, C::Red, rowByRow, none,
     O::Pixels, extreme<C::Red, 0>},
    {16, "green-0", "極端色成分(Green = 0)", "極端色成分(Green = 0)", P::None, C::Green, rowByRow,
     none, O::Pixels, extreme<C::Green, 0>},
    {17, "blue-0", "極端色成分(Blue = 0)", "極端色成分(Blue = 0)", P::None, C::Blue, rowByRow, none,
     O::Pixels, extreme<C::Blue, 0>},
    {18, "set-red", "色成分の指定(Red)", "色成分の指定(Red)", P::ComponentValue, C::Red, rowByRow,
     kValue, O::Pixels, component<Set, C::Red>},
    {19, "set-green", "色成分の指定(Green)", "色成分の指定(Green)", P::ComponentValue, C::Green,
     rowByRow, kValue, O::Pixels, component<Set, C::Green>},
    {20, "set-blue", "色成分の指定(Blue)", "色成分の指定(Blue)", P::ComponentValue, C::Blue,
     rowByRow, kValue, O::Pixels, component<Set, C::Blue>},
    {21, "add-red", "色成分値の増減(Red)", "色成分値の増減(Red ", P::Amount, C::Red, rowByRow,
     kDelta, O::Pixels, component<Add, C::Red>},
    {22, "add-green", "色成分値の増減(Green)", "色成分値の増減(Green ", P::Amount, C::Green,
     rowByRow, kDelta, O::Pixels, component<Add, C::Green>},
    {23, "add-blue", "色成分値の増減(Blue)", "色成分値の増減(Blue ", P::Amount, C::Blue, rowByRow,
     kDelta, O::Pixels, component<Add, C::Blue>},
    {24, "grid-black", "方眼紙(黒) (1マスの大きさ)", "方眼紙(黒, ", P::CellSize, C::All,
     wholePicture, kSize, O::Pixels, grid<GridStyle::Black>},
    {25, "grid-white", "方眼紙(白)", "方眼紙(白, ", P::CellSize, C::All, wholePicture, kSize,
     O::Pixels, grid<GridStyle::White>},
    {26, "grid-invert", "方眼紙(反転)", "方眼紙(反転, ", P::CellSize, C::All, wholePicture, kSize,
     O::Pixels, grid<GridStyle::Invert>},
    {27, "grid-no-red", "方眼紙(赤抜き)", "方眼紙(赤抜き, ", P::CellSize, C::All, wholePicture,
     kSize, O::Pixels, grid<GridStyle::NoRed>},
    {28, "grid-no-green", "方眼紙(緑抜き)", "方眼紙(緑抜き, ", P::CellSize, C::All, wholePicture,
     kSize, O::Pixels, grid<GridStyle::NoGreen>},
    {29, "grid-no-blue", "方眼紙(青抜き)", "方眼紙(青抜き, ", P::CellSize, C::All, wholePicture,
     kSize, O::Pixels, grid<GridStyle::NoBlue>},
    {30, "frame", "ふれ～む (幅, 増減値)", "ふれ～む", P::FrameWidthAndDelta, C::All, wholePicture,
     kFrame, O::Pixels, frame},
    {31, "add-all", "色成分値の増減(All)", "色成分値の増減(All ", P::Amount, C::All, rowByRow,
     kDelta, O::Pixels, component<Add, C::All>},
    {32, "red-255", "極端色成分(Red = 255)", "極端色成分(Red = 255)", P::None, C::Red, rowByRow,
     none, O::Pixels, extreme<C::Red, 255>},
    {33, "green-255", "極端色成分(Green = 255)", "極端色成分(Green = 255)", P::None, C::Green,
     rowByRow, none, O::Pixels, extreme<C::Green, 255>},
    {34, "blue-255", "極端色成分(Blue = 255)", "極端色成分(Blue = 255)", P::None, C::Blue, rowByRow,
     none, O::Pixels, extreme<C::Blue, 255>},
}};

} // namespace

// The span points at the static table, so callers may keep it, and pointers to its rows, while the
// program runs.
std::span<const Effect> effectCatalogue() {
    return kEffects;
}

const Effect* findEffect(int code) {
    // Codes start at 1, so 0 and negative numbers are turned away before the subtraction below
    // could make a huge index.
    if (code < 1 || code > int(kEffects.size()))
        return nullptr;
    // Code 7 reads index 6, the mosaic. A row inserted in the middle would shift every later code,
    // so new effects belong at the end with the next number.
    return &kEffects[std::size_t(code - 1)];
}

} // namespace pix
