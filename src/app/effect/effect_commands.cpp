#include "app/effect/effect_labels.h"
#include "app/number_prompt.h"
#include "app/window_model.h"
#include "base/error.h"
#include "base/text.h"
#include "effects/effect_catalogue.h"
#include "effects/working_image.h"

#include <array>

namespace pix {

namespace {

const char* const kEffectErrorTitle = "Pixmoiraエラー";
const char* const kEffectError =
    "考えられる原因…\nサポートしていない形式の画像に，\n効果処理を行おうとした。";
const char* const kFrameError = "考えられる原因…\nEMF(メタファイル),WMF(エンハンスドメタファイル)"
                                "形式の画像に，\n効果処理を行おうとした。";
const char* const kCaption0To255 = "入力してください(0～255)";
const char* const kCaption1To255 = "入力してください(1～255)";
const char* const kCaptionPlusMinus255 = "入力してください(-255～255)";

} // namespace

std::optional<int> WindowModel::askComponentValue(const Effect& effect) {
    if (effect.prompt != EffectPrompt::ComponentValue)
        return 0;
    const EffectArgument& values = effect.arguments[0];
    return askUntilAccepted(host_, kCaption0To255, "色成分の値は？", "0", 0, values.lowest,
                            values.highest);
}

int& WindowModel::rememberedAmount(ColorChannel channel) {
    switch (channel) {
    case ColorChannel::Red:
        return RedDelta;
    case ColorChannel::Green:
        return GreenDelta;
    case ColorChannel::Blue:
        return BlueDelta;
    case ColorChannel::All:
        break;
    }
    return AllDelta;
}

bool WindowModel::askAmount(const Effect& effect) {
    const char* prompt = effect.channel == ColorChannel::Red ? "赤成分を増減させる値は？"
                         : effect.channel == ColorChannel::Green ? "緑成分を増減させる値は？"
                         : effect.channel == ColorChannel::Blue ? "青成分を増減させる値は？"
                                                                : "色成分を増減させる値は？";
    int& amount = rememberedAmount(effect.channel);
    const EffectArgument& amounts = effect.arguments[0];
    const std::optional<int> value =
        askUntilAccepted(host_, kCaptionPlusMinus255, prompt, intToStr(amount), -777,
                         amounts.lowest, amounts.highest);
    if (value)
        amount = *value;
    return value.has_value();
}

void WindowModel::storeEffectResult(Bitmap result) {
    const Picture picture = pagePictures[std::size_t(currentSlot())].withBitmap(std::move(result));
    Image1.setPicture(picture);
    pagePictures[std::size_t(currentSlot())] = picture;
    pageTable[currentSlot()].setModified(true);
}

void WindowModel::storeTurnedResult(Bitmap result, bool exchangeSides) {
    PageRecord& page = pageTable[currentSlot()];
    if (exchangeSides)
        page.setShownSize(page.shownHeight(), page.shownWidth());
    const Picture picture = pagePictures[std::size_t(currentSlot())].withBitmap(std::move(result));
    Image1.showAtNaturalSize(picture);
    Image1.width = page.shownWidth();
    Image1.height = page.shownHeight();
    pagePictures[std::size_t(currentSlot())] = picture;
    page.setModified(true);
    SetPageCaption();
}

void WindowModel::runEffectRoutine(const Effect& effect, int value) {
    // The routines' own questions come before the working image is made.
    std::array<int, 2> arguments{value, 0};
    switch (effect.prompt) {
    case EffectPrompt::BlockSize: {
        const std::optional<std::string> answer =
            host_.inputQuery(kCaption1To255, "ブロックサイズは？", "5");
        if (!answer)
            return;
        arguments[0] = strToIntDef(*answer, 8);
        if (!effect.arguments[0].accepts(arguments[0]))
            return;
        break;
    }
    case EffectPrompt::CellSize:
        GridCellSize = askGraphPaperCellSize(effect.arguments[0]);
        if (GridCellSize == 0)
            return;
        arguments[0] = GridCellSize;
        break;
    case EffectPrompt::FrameWidthAndDelta: {
        const EffectArgument& widths = effect.arguments[0];
        const EffectArgument& deltas = effect.arguments[1];
        const auto width = askUntilAccepted(host_, kCaption1To255, "幅は？", intToStr(FrameWidth),
                                            9999, widths.lowest, widths.highest);
        if (!width)
            return;
        const auto delta =
            askUntilAccepted(host_, kCaptionPlusMinus255, "増減値は？", intToStr(FrameDelta), 9999,
                             deltas.lowest, deltas.highest);
        if (!delta)
            return;
        arguments = {FrameWidth = *width, FrameDelta = *delta};
        break;
    }
    case EffectPrompt::Amount:
        arguments[0] = rememberedAmount(effect.channel);
        break;
    case EffectPrompt::None:
    case EffectPrompt::ComponentValue:
        break;
    }

    try {
        Bitmap image = effectResult(effect, Image1.picture,
                                    std::span(arguments).first(effect.arguments.size()));
        switch (effect.outcome) {
        case EffectOutcome::Turned:
            return storeTurnedResult(std::move(image), false);
        case EffectOutcome::SidesTurned:
            return storeTurnedResult(std::move(image), true);
        case EffectOutcome::Colour:
            storeEffectResult(std::move(image));
            return pageTable[currentSlot()].setUse(PageUse::Page);
        case EffectOutcome::Grey:
            storeEffectResult(std::move(image));
            return pageTable[currentSlot()].setUse(PageUse::Grey);
        case EffectOutcome::Pixels:
            return storeEffectResult(std::move(image));
        }
    } catch (const std::exception& failure) {
        if (effect.prompt == EffectPrompt::CellSize)
            GridCellSize = 0;
        // Short memory gets its own words: the usual text would blame the picture's format; the
        // frame's own text names the vector formats.
        const bool memory = dynamic_cast<const OutOfMemoryError*>(&failure);
        const bool frame = effect.prompt == EffectPrompt::FrameWidthAndDelta;
        host_.messageBox(memory  ? failure.what()
                         : frame ? kFrameError
                                 : kEffectError,
                         kEffectErrorTitle, MessageIcon::Error, MessageButtons::Ok);
    }
}

int WindowModel::askGraphPaperCellSize(const EffectArgument& sizes) {
    const std::optional<std::string> answer =
        host_.inputQuery(kCaption1To255, "1マスの大きさは？", intToStr(GridCellSize));
    if (!answer)
        return 0;
    const int size = strToIntDef(*answer, GridCellSize);
    return sizes.accepts(size) ? size : 0;
}

void WindowModel::RunEffectCommand(int code) {
    beginUndoableChange();
    const Effect& effect = *findEffect(code);
    const std::optional<int> value = askComponentValue(effect);
    if (!value || (effect.prompt == EffectPrompt::Amount && !askAmount(effect)))
        return;
    runEffectRoutine(effect, *value);
    armLastEffect();
    LastEffectCode = code;
    const bool amount = effect.prompt == EffectPrompt::Amount;
    Label2.text = effectLabel(code, amount ? rememberedAmount(effect.channel) : GridCellSize);
}

void WindowModel::RepeatLastEffect() {
    if (openPageCount() == 0)
        return;
    beginUndoableChange();
    const Effect* effect = findEffect(LastEffectCode);
    if (!effect)
        return;
    const std::optional<int> value = askComponentValue(*effect);
    if (!value)
        return;
    runEffectRoutine(*effect, *value);
    if (effect->prompt == EffectPrompt::CellSize)
        Label2.text = effectLabel(effect->code, GridCellSize);
}

void WindowModel::LastEffect1Click() {
    RepeatLastEffect();
}
void WindowModel::LastEffect2Click() {
    RepeatLastEffect();
}
void WindowModel::Label2Click() {
    RepeatLastEffect();
}

void WindowModel::Label2MouseDown() {
    Label2.pressed = true;
}

void WindowModel::Label2MouseUp() {
    Label2.pressed = false;
    Label2.smallFont = true;
}

} // namespace pix
