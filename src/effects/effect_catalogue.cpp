#include "effects/effect_catalogue.h"

#include "effects/colour_component.h"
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

constexpr EffectArgument kValue[] = {{"V", 0, 255}};
constexpr EffectArgument kDelta[] = {{"D", -255, 255}};
constexpr EffectArgument kSize[] = {{"N", 1, 255}};
constexpr EffectArgument kFrame[] = {{"W", 1, 500}, {"D", -255, 255}};

constexpr std::span<const EffectArgument> none;

template <void (*routine)(Bitmap&)> void inPlace(Bitmap& image, Arguments) {
    routine(image);
}

template <Bitmap (*routine)(const Bitmap&)> void replaced(Bitmap& image, Arguments) {
    image = routine(image);
}

// An effect that makes a new image, run both ways.
template <Bitmap (*routine)(const Bitmap&)>
constexpr Effect made(int code, std::string_view name, std::string_view description,
                      EffectOutcome outcome) {
    return {code, name, description, none, outcome, replaced<routine>, routine};
}

template <ColorChannel channel, int value> void extreme(Bitmap& image, Arguments) {
    changeColorComponent(image, ComponentMode::SetValue, channel, value);
}

template <ComponentMode mode, ColorChannel channel> void component(Bitmap& image, Arguments a) {
    changeColorComponent(image, mode, channel, a[0]);
}

template <GridStyle style> void grid(Bitmap& image, Arguments a) {
    drawGraphPaper(image, style, a[0]);
}

void mosaicBlocks(Bitmap& image, Arguments a) {
    mosaic(image, a[0]);
}

void frame(Bitmap& image, Arguments a) {
    addFrame(image, a[0], a[1]);
}

using O = EffectOutcome;
using C = ColorChannel;
constexpr ComponentMode Set = ComponentMode::SetValue, Add = ComponentMode::AddValue;

const std::array<Effect, 34> kEffects{{
    {1, "mono24", "モノクロ24bit", none, O::Colour, inPlace<makeMonochrome24>},
    made<makeMonochrome256>(2, "mono256", "モノクロ256色 (BMP には 8bit グレーで保存)", O::Grey),
    {3, "blur-weak", "ぼかす(弱)", none, O::Pixels, inPlace<blurWeak>},
    {4, "blur-strong", "ぼかす(強)", none, O::Pixels, inPlace<blurStrong>},
    {5, "dark-cloud", "暗雲", none, O::Pixels, inPlace<darkCloud>},
    {6, "flash", "閃光", none, O::Pixels, inPlace<flash>},
    {7, "mosaic", "モザイク (ブロックサイズ)", kSize, O::Pixels, mosaicBlocks},
    {8, "exchange-rgb", "RGB入れ換え", none, O::Pixels, inPlace<exchangeRgb>},
    {9, "invert", "色の反転", none, O::Pixels, inPlace<invertColors>},
    made<rotate90>(10, "rotate90", "回転90° (時計回り)", O::SidesTurned),
    made<rotate180>(11, "rotate180", "回転180°", O::Turned),
    made<rotate270>(12, "rotate270", "回転270° (時計回り)", O::SidesTurned),
    made<mirrorLeftRight>(13, "mirror-lr", "左右反転", O::Turned),
    made<mirrorTopBottom>(14, "mirror-tb", "上下反転", O::Turned),
    {15, "red-0", "極端色成分(Red = 0)", none, O::Pixels, extreme<C::Red, 0>},
    {16, "green-0", "極端色成分(Green = 0)", none, O::Pixels, extreme<C::Green, 0>},
    {17, "blue-0", "極端色成分(Blue = 0)", none, O::Pixels, extreme<C::Blue, 0>},
    {18, "set-red", "色成分の指定(Red)", kValue, O::Pixels, component<Set, C::Red>},
    {19, "set-green", "色成分の指定(Green)", kValue, O::Pixels, component<Set, C::Green>},
    {20, "set-blue", "色成分の指定(Blue)", kValue, O::Pixels, component<Set, C::Blue>},
    {21, "add-red", "色成分値の増減(Red)", kDelta, O::Pixels, component<Add, C::Red>},
    {22, "add-green", "色成分値の増減(Green)", kDelta, O::Pixels, component<Add, C::Green>},
    {23, "add-blue", "色成分値の増減(Blue)", kDelta, O::Pixels, component<Add, C::Blue>},
    {24, "grid-black", "方眼紙(黒) (1マスの大きさ)", kSize, O::Pixels, grid<GridStyle::Black>},
    {25, "grid-white", "方眼紙(白)", kSize, O::Pixels, grid<GridStyle::White>},
    {26, "grid-invert", "方眼紙(反転)", kSize, O::Pixels, grid<GridStyle::Invert>},
    {27, "grid-no-red", "方眼紙(赤抜き)", kSize, O::Pixels, grid<GridStyle::NoRed>},
    {28, "grid-no-green", "方眼紙(緑抜き)", kSize, O::Pixels, grid<GridStyle::NoGreen>},
    {29, "grid-no-blue", "方眼紙(青抜き)", kSize, O::Pixels, grid<GridStyle::NoBlue>},
    {30, "frame", "ふれ～む (幅, 増減値)", kFrame, O::Pixels, frame},
    {31, "add-all", "色成分値の増減(All)", kDelta, O::Pixels, component<Add, C::All>},
    {32, "red-255", "極端色成分(Red = 255)", none, O::Pixels, extreme<C::Red, 255>},
    {33, "green-255", "極端色成分(Green = 255)", none, O::Pixels, extreme<C::Green, 255>},
    {34, "blue-255", "極端色成分(Blue = 255)", none, O::Pixels, extreme<C::Blue, 255>},
}};

} // namespace

std::span<const Effect> effectCatalogue() {
    return kEffects;
}

const Effect* findEffect(int code) {
    if (code < 1 || code > int(kEffects.size()))
        return nullptr;
    return &kEffects[std::size_t(code - 1)];
}

bool worksRowByRow(const Effect& effect) {
    switch (effect.code) {
    case 1:  // monochrome 24-bit
    case 2:  // monochrome 256 colours
    case 8:  // RGB exchange
    case 9:  // inversion
    case 13: // left-right mirror
    case 31: // add to all components
        return true;
    default:
        return (effect.code >= 15 && effect.code <= 23) || (effect.code >= 32 && effect.code <= 34);
    }
}

} // namespace pix
