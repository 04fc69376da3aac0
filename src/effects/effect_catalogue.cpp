/*
 * Holds the table of all effects and gives their differing routines one common signature, so that
 * a caller can run any row with a picture and a list of numbers. Small adapter templates bridge
 * the gap: what a row fixes, such as a channel or grid style, is a template argument, and what the
 * user chooses arrives in the argument list. A row's place in the table is its code less one; a
 * compile-time check holds the table to that, and findEffect relies on it. The adapters read the
 * arguments without checking their number, so callers must pass as many as the row declares.
 */
#include "effects/effect_catalogue.h"

#include "effects/frame.h"
#include "effects/graph_paper.h"
#include "effects/monochrome.h"
#include "effects/mosaic.h"
#include "effects/recolour.h"
#include "effects/rotate_mirror.h"
#include "effects/running_blur.h"

#include <algorithm>

namespace pix {

namespace {

using Arguments = std::span<const int>;

// Shared by the three set-colour rows; the range is the one changeColorComponent accepts for
// SetValue, which throws outside it.
constexpr EffectArgument kValue[] = {{"V", 0, 255}};
// Shared by the four add rows. The ends are enough to reach either limit from any byte: 0 + 255 is
// 255 and 255 - 255 is 0.
constexpr EffectArgument kDelta[] = {{"D", -255, 255}};
// Shared by the mosaic and the six grid rows, so a change here reaches all of them. Starting at 1
// rules out a block or cell of no size.
constexpr EffectArgument kSize[] = {{"N", 1, 255}};
// The order is the order of the arguments: frame passes the first to addFrame as a[0] and the
// second as a[1].
constexpr EffectArgument kFrame[] = {{"W", 1, 500}, {"D", -255, 255}};

// For routines that change the picture they are given and need no number. The routine is a
// template argument, so each use is a plain function that fits a row's run field; the argument
// list is ignored.
template <void (*routine)(Bitmap&)> void inPlace(Bitmap& image, Arguments) {
    routine(image);
}

template <Bitmap (*routine)(const Bitmap&)> void replaced(Bitmap& image, Arguments) {
    // The routine builds a whole new picture from the old one, so both are in memory until the
    // assignment. This also lets the size or pixel format change, as a quarter turn swaps the
    // sides. Rows using this adapter give the same routine as make, for callers that want the new
    // picture and the old one kept.
    image = routine(image);
}

// The value is part of the row, not an argument, so red-0 and red-255 are two rows that ask the
// user for nothing. The channel must be a single one, since SetValue with All throws.
template <ColorChannel channel, int value> void extreme(Bitmap& image, Arguments) {
    changeColorComponent(image, ComponentMode::SetValue, channel, value);
}

template <ComponentMode mode, ColorChannel channel> void component(Bitmap& image, Arguments a) {
    // A span's [] does not check its index, so the list must hold one number; the rows using this
    // declare one through kValue or kDelta. C::All goes with Add only, as in the add-all row.
    changeColorComponent(image, mode, channel, a[0]);
}

// One adapter serves the six grid rows: the style comes from the row and the cell size from the
// user.
template <GridStyle style> void grid(Bitmap& image, Arguments a) {
    drawGraphPaper(image, style, a[0]);
}

// Needed because mosaic takes its block size as a plain int, while a row's run takes the list.
void mosaicBlocks(Bitmap& image, Arguments a) {
    mosaic(image, a[0]);
}

void frame(Bitmap& image, Arguments a) {
    // The width comes first, then the amount, as kFrame lists them.
    addFrame(image, a[0], a[1]);
}

using O = EffectOutcome;
using P = EffectPrompt;
using C = ColorChannel;
// Values rather than types, so they can stand as template arguments in the table's rows.
constexpr ComponentMode Set = ComponentMode::SetValue, Add = ComponentMode::AddValue;

// In code order; a field a row leaves out has Effect's default.
constexpr Effect kEffects[] = {
    {.id = EffectId::Mono24,
     .name = "mono24",
     .label = "モノクロ24bit",
     .rowByRow = true,
     .outcome = O::Colour,
     .run = inPlace<makeMonochrome24>},
    {.id = EffectId::Mono256,
     .name = "mono256",
     .label = "モノクロ256色",
     .description = "モノクロ256色 (BMP には 8bit グレーで保存)",
     .rowByRow = true,
     .outcome = O::Grey,
     .run = replaced<makeMonochrome256>,
     .make = makeMonochrome256},
    {.id = EffectId::BlurWeak,
     .name = "blur-weak",
     .label = "ぼかす(弱)",
     .run = inPlace<blurWeak>},
    {.id = EffectId::BlurStrong,
     .name = "blur-strong",
     .label = "ぼかす(強)",
     .run = inPlace<blurStrong>},
    {.id = EffectId::DarkCloud, .name = "dark-cloud", .label = "暗雲", .run = inPlace<darkCloud>},
    {.id = EffectId::Flash, .name = "flash", .label = "閃光", .run = inPlace<flash>},
    {.id = EffectId::Mosaic,
     .name = "mosaic",
     .label = "モザイク",
     .description = "モザイク (ブロックサイズ)",
     .prompt = P::BlockSize,
     .arguments = kSize,
     .run = mosaicBlocks},
    {.id = EffectId::ExchangeRgb,
     .name = "exchange-rgb",
     .label = "RGB入れ換え",
     .rowByRow = true,
     .run = inPlace<exchangeRgb>},
    {.id = EffectId::Invert,
     .name = "invert",
     .label = "色の反転",
     .rowByRow = true,
     .run = inPlace<invertColors>},
    {.id = EffectId::Rotate90,
     .name = "rotate90",
     .label = "回転90°",
     .description = "回転90° (時計回り)",
     .outcome = O::SidesTurned,
     .run = replaced<rotate90>,
     .make = rotate90},
    {.id = EffectId::Rotate180,
     .name = "rotate180",
     .label = "回転180°",
     .outcome = O::Turned,
     .run = replaced<rotate180>,
     .make = rotate180},
    {.id = EffectId::Rotate270,
     .name = "rotate270",
     .label = "回転270°",
     .description = "回転270° (時計回り)",
     .outcome = O::SidesTurned,
     .run = replaced<rotate270>,
     .make = rotate270},
    {.id = EffectId::MirrorLeftRight,
     .name = "mirror-lr",
     .label = "左右反転",
     .rowByRow = true,
     .outcome = O::Turned,
     .run = replaced<mirrorLeftRight>,
     .make = mirrorLeftRight},
    {.id = EffectId::MirrorTopBottom,
     .name = "mirror-tb",
     .label = "上下反転",
     .outcome = O::Turned,
     .run = replaced<mirrorTopBottom>,
     .make = mirrorTopBottom},
    {.id = EffectId::Red0,
     .name = "red-0",
     .label = "極端色成分(Red = 0)",
     .channel = C::Red,
     .rowByRow = true,
     .run = extreme<C::Red, 0>},
    {.id = EffectId::Green0,
     .name = "green-0",
     .label = "極端色成分(Green = 0)",
     .channel = C::Green,
     .rowByRow = true,
     .run = extreme<C::Green, 0>},
    {.id = EffectId::Blue0,
     .name = "blue-0",
     .label = "極端色成分(Blue = 0)",
     .channel = C::Blue,
     .rowByRow = true,
     .run = extreme<C::Blue, 0>},
    {.id = EffectId::SetRed,
     .name = "set-red",
     .label = "色成分の指定(Red)",
     .prompt = P::ComponentValue,
     .channel = C::Red,
     .rowByRow = true,
     .arguments = kValue,
     .run = component<Set, C::Red>},
    {.id = EffectId::SetGreen,
     .name = "set-green",
     .label = "色成分の指定(Green)",
     .prompt = P::ComponentValue,
     .channel = C::Green,
     .rowByRow = true,
     .arguments = kValue,
     .run = component<Set, C::Green>},
    {.id = EffectId::SetBlue,
     .name = "set-blue",
     .label = "色成分の指定(Blue)",
     .prompt = P::ComponentValue,
     .channel = C::Blue,
     .rowByRow = true,
     .arguments = kValue,
     .run = component<Set, C::Blue>},
    {.id = EffectId::AddRed,
     .name = "add-red",
     .label = "色成分値の増減(Red ",
     .description = "色成分値の増減(Red)",
     .prompt = P::Amount,
     .channel = C::Red,
     .rowByRow = true,
     .arguments = kDelta,
     .run = component<Add, C::Red>},
    {.id = EffectId::AddGreen,
     .name = "add-green",
     .label = "色成分値の増減(Green ",
     .description = "色成分値の増減(Green)",
     .prompt = P::Amount,
     .channel = C::Green,
     .rowByRow = true,
     .arguments = kDelta,
     .run = component<Add, C::Green>},
    {.id = EffectId::AddBlue,
     .name = "add-blue",
     .label = "色成分値の増減(Blue ",
     .description = "色成分値の増減(Blue)",
     .prompt = P::Amount,
     .channel = C::Blue,
     .rowByRow = true,
     .arguments = kDelta,
     .run = component<Add, C::Blue>},
    {.id = EffectId::GridBlack,
     .name = "grid-black",
     .label = "方眼紙(黒, ",
     .description = "方眼紙(黒) (1マスの大きさ)",
     .prompt = P::CellSize,
     .arguments = kSize,
     .run = grid<GridStyle::Black>},
    {.id = EffectId::GridWhite,
     .name = "grid-white",
     .label = "方眼紙(白, ",
     .description = "方眼紙(白)",
     .prompt = P::CellSize,
     .arguments = kSize,
     .run = grid<GridStyle::White>},
    {.id = EffectId::GridInvert,
     .name = "grid-invert",
     .label = "方眼紙(反転, ",
     .description = "方眼紙(反転)",
     .prompt = P::CellSize,
     .arguments = kSize,
     .run = grid<GridStyle::Invert>},
    {.id = EffectId::GridNoRed,
     .name = "grid-no-red",
     .label = "方眼紙(赤抜き, ",
     .description = "方眼紙(赤抜き)",
     .prompt = P::CellSize,
     .arguments = kSize,
     .run = grid<GridStyle::NoRed>},
    {.id = EffectId::GridNoGreen,
     .name = "grid-no-green",
     .label = "方眼紙(緑抜き, ",
     .description = "方眼紙(緑抜き)",
     .prompt = P::CellSize,
     .arguments = kSize,
     .run = grid<GridStyle::NoGreen>},
    {.id = EffectId::GridNoBlue,
     .name = "grid-no-blue",
     .label = "方眼紙(青抜き, ",
     .description = "方眼紙(青抜き)",
     .prompt = P::CellSize,
     .arguments = kSize,
     .run = grid<GridStyle::NoBlue>},
    {.id = EffectId::Frame,
     .name = "frame",
     .label = "ふれ～む",
     .description = "ふれ～む (幅, 増減値)",
     .prompt = P::FrameWidthAndDelta,
     .arguments = kFrame,
     .run = frame},
    {.id = EffectId::AddAll,
     .name = "add-all",
     .label = "色成分値の増減(All ",
     .description = "色成分値の増減(All)",
     .prompt = P::Amount,
     .rowByRow = true,
     .arguments = kDelta,
     .run = component<Add, C::All>},
    {.id = EffectId::Red255,
     .name = "red-255",
     .label = "極端色成分(Red = 255)",
     .channel = C::Red,
     .rowByRow = true,
     .run = extreme<C::Red, 255>},
    {.id = EffectId::Green255,
     .name = "green-255",
     .label = "極端色成分(Green = 255)",
     .channel = C::Green,
     .rowByRow = true,
     .run = extreme<C::Green, 255>},
    {.id = EffectId::Blue255,
     .name = "blue-255",
     .label = "極端色成分(Blue = 255)",
     .channel = C::Blue,
     .rowByRow = true,
     .run = extreme<C::Blue, 255>},
};

constexpr bool inCodeOrder() {
    int code = 0;
    // The counter is raised before each comparison, so the first row must have code 1, the second
    // 2 and so on. A row that is swapped, repeated or left out in the middle breaks the chain from
    // there on.
    return std::all_of(std::begin(kEffects), std::end(kEffects),
                       [&](const Effect& effect) { return effect.code() == ++code; });
}
// Stops the build rather than letting findEffect return the wrong effect at run time. A row put in
// the middle therefore needs the ids after it to move up too.
static_assert(inCodeOrder(), "each row's EffectId is one more than the row before's");

} // namespace

// The view is of a constant table that lives as long as the program, so it and pointers to its
// rows can be kept freely. The element at index i has code i + 1.
std::span<const Effect> effectCatalogue() {
    return kEffects;
}

const Effect* findEffect(int code) {
    // Codes start at 1, so 0, negative numbers and codes past the last row give nullptr, which
    // callers must test for.
    if (code < 1 || code > int(std::size(kEffects)))
        return nullptr;
    // Found by position, without a search: code 7 is kEffects[6], the mosaic row. This is right
    // only while inCodeOrder holds.
    return &kEffects[std::size_t(code - 1)];
}

// The answer has three states, so test has_value and the value separately: used directly as a
// condition, the result is true for Colour as well, because it then only says that there is an
// answer.
std::optional<bool> leavesGreyPage(EffectOutcome outcome) {
    switch (outcome) {
    case EffectOutcome::Grey:
        return true;
    case EffectOutcome::Colour:
        // The mono24 row is marked Colour, so it gives false, unlike mono256, which is marked
        // Grey.
        return false;
    // Turns, mirrors and the remaining outcomes do not settle the question by themselves, so no
    // answer is given instead of a false one.
    default:
        return std::nullopt;
    }
}

} // namespace pix
