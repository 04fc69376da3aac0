#include "batch/batch_effects.h"

#include "base/text.h"
#include "batch/usage_error.h"
#include "effects/colour_component.h"
#include "effects/frame.h"
#include "effects/graph_paper.h"
#include "effects/monochrome.h"
#include "effects/mosaic.h"
#include "effects/recolour.h"
#include "effects/rotate_mirror.h"
#include "effects/running_blur.h"
#include "effects/working_image.h"

namespace pix::batch {

namespace {

using Apply = std::function<void(WorkingPicture&, std::span<const int>)>;

const ArgumentRange kComponentValue{"V", 0, 255};
const ArgumentRange kComponentDelta{"D", -255, 255};
const ArgumentRange kSize{"N", 1, 255};

Apply inPlace(void (*effect)(Bitmap&)) {
    return [effect](WorkingPicture& picture, std::span<const int>) { effect(picture.image); };
}

Apply moved(Bitmap (*effect)(const Bitmap&)) {
    return [effect](WorkingPicture& picture, std::span<const int>) {
        picture.image = effect(picture.image);
    };
}

Apply component(ComponentMode mode, ColorChannel channel) {
    return [mode, channel](WorkingPicture& picture, std::span<const int> arguments) {
        changeColorComponent(picture.image, mode, channel, arguments[0]);
    };
}

Apply grid(GridStyle style) {
    return [style](WorkingPicture& picture, std::span<const int> arguments) {
        drawGraphPaper(picture.image, style, arguments[0]);
    };
}

std::vector<BatchEffect> makeEffects() {
    using M = ComponentMode;
    using C = ColorChannel;
    return {
        {"invert", {}, "色の反転", inPlace(invertColors), true},
        {"exchange-rgb", {}, "RGB入れ換え", inPlace(exchangeRgb), true},
        {"mono24",
         {},
         "モノクロ24bit",
         [](WorkingPicture& picture, std::span<const int>) {
             makeMonochrome24(picture.image);
             picture.greyPage = false;
         },
         true},
        {"mono256",
         {},
         "モノクロ256色 (BMP には 8bit グレーで保存)",
         [](WorkingPicture& picture, std::span<const int>) {
             picture.image = makeMonochrome256(picture.image);
             picture.greyPage = true;
         },
         true},
        {"blur-weak", {}, "ぼかす(弱)", inPlace(blurWeak)},
        {"blur-strong", {}, "ぼかす(強)", inPlace(blurStrong)},
        {"dark-cloud", {}, "暗雲", inPlace(darkCloud)},
        {"flash", {}, "閃光", inPlace(flash)},
        {"mosaic",
         {kSize},
         "モザイク (ブロックサイズ)",
         [](WorkingPicture& picture, std::span<const int> arguments) {
             mosaic(picture.image, arguments[0]);
         }},
        {"rotate90", {}, "回転90° (時計回り)", moved(rotate90)},
        {"rotate180", {}, "回転180°", moved(rotate180)},
        {"rotate270", {}, "回転270° (時計回り)", moved(rotate270)},
        {"mirror-lr", {}, "左右反転", moved(mirrorLeftRight)},
        {"mirror-tb", {}, "上下反転", moved(mirrorTopBottom)},
        {"set-red", {kComponentValue}, "色成分の指定(Red)", component(M::SetValue, C::Red), true},
        {"set-green",
         {kComponentValue},
         "色成分の指定(Green)",
         component(M::SetValue, C::Green),
         true},
        {"set-blue",
         {kComponentValue},
         "色成分の指定(Blue)",
         component(M::SetValue, C::Blue),
         true},
        {"add-red", {kComponentDelta}, "色成分値の増減(Red)", component(M::AddValue, C::Red), true},
        {"add-green",
         {kComponentDelta},
         "色成分値の増減(Green)",
         component(M::AddValue, C::Green),
         true},
        {"add-blue",
         {kComponentDelta},
         "色成分値の増減(Blue)",
         component(M::AddValue, C::Blue),
         true},
        {"add-all", {kComponentDelta}, "色成分値の増減(All)", component(M::AddValue, C::All), true},
        {"grid-black", {kSize}, "方眼紙(黒) (1マスの大きさ)", grid(GridStyle::Black)},
        {"grid-white", {kSize}, "方眼紙(白)", grid(GridStyle::White)},
        {"grid-invert", {kSize}, "方眼紙(反転)", grid(GridStyle::Invert)},
        {"grid-no-red", {kSize}, "方眼紙(赤抜き)", grid(GridStyle::NoRed)},
        {"grid-no-green", {kSize}, "方眼紙(緑抜き)", grid(GridStyle::NoGreen)},
        {"grid-no-blue", {kSize}, "方眼紙(青抜き)", grid(GridStyle::NoBlue)},
        {"frame",
         {{"W", 1, 500}, {"D", -255, 255}},
         "ふれ～む (幅, 増減値)",
         [](WorkingPicture& picture, std::span<const int> arguments) {
             addFrame(picture.image, arguments[0], arguments[1]);
         }},
    };
}

std::vector<std::string_view> splitArguments(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos)
            return parts;
        text.remove_prefix(comma + 1);
    }
}

} // namespace

const std::vector<BatchEffect>& batchEffects() {
    static const std::vector<BatchEffect> effects = makeEffects();
    return effects;
}

EffectStep parseEffectStep(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    const BatchEffect* found = nullptr;
    for (const BatchEffect& effect : batchEffects())
        if (effect.name == name)
            found = &effect;
    if (found == nullptr)
        throw Error("効果 '" + std::string(name) + "' はありません");
    const std::string quoted = "'" + std::string(text) + "'";
    const std::size_t wanted = found->arguments.size();
    if (colon == std::string_view::npos) {
        if (wanted != 0)
            throw UsageError("効果 " + quoted + " には値が " + intToStr(wanted) + " 個必要です");
        return {found, {}};
    }
    const std::vector<std::string_view> parts = splitArguments(text.substr(colon + 1));
    if (parts.size() != wanted)
        throw UsageError("効果 " + quoted + " の値は " + intToStr(wanted) + " 個です");
    EffectStep step{found, {}};
    for (std::size_t i = 0; i < wanted; ++i) {
        const ArgumentRange& range = found->arguments[i];
        const std::optional<int> value = parseStrictInt(parts[i]);
        if (!value)
            throw Error("効果 " + quoted + " の " + std::string(range.name) +
                        " が整数ではありません");
        if (*value < range.lowest || *value > range.highest)
            throw Error("効果 " + quoted + " の " + std::string(range.name) + " は " +
                        intToStr(range.lowest) + "～" + intToStr(range.highest) +
                        " の範囲で指定してください");
        step.arguments.push_back(*value);
    }
    return step;
}

void applyEffectStep(const EffectStep& step, WorkingPicture& picture) {
    picture.image = workingImage(std::move(picture.image));
    step.effect->apply(picture, step.arguments);
}

} // namespace pix::batch
