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

constexpr int kMosaic = 7;
constexpr int kFrame = 30;

bool asksComponentValue(int code) {
    return code >= 18 && code <= 20;
}
bool addsAmount(int code) {
    return (code >= 21 && code <= 23) || code == 31;
}
bool isGraphPaper(int code) {
    return code >= 24 && code <= 29;
}

} // namespace

std::optional<int> WindowModel::askComponentValue(int code) {
    if (!asksComponentValue(code))
        return 0;
    const EffectArgument& values = findEffect(code)->arguments[0];
    return askUntilAccepted(host_, kCaption0To255, "色成分の値は？", "0", 0, values.lowest,
                            values.highest);
}

int& WindowModel::rememberedAmount(int code) {
    switch (code) {
    case 21:
        return RedDelta;
    case 22:
        return GreenDelta;
    case 23:
        return BlueDelta;
    default:
        return AllDelta;
    }
}

bool WindowModel::askAmount(int code) {
    const char* prompt = code == 21   ? "赤成分を増減させる値は？"
                         : code == 22 ? "緑成分を増減させる値は？"
                         : code == 23 ? "青成分を増減させる値は？"
                                      : "色成分を増減させる値は？";
    int& amount = rememberedAmount(code);
    const EffectArgument& amounts = findEffect(code)->arguments[0];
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
        std::swap(page[PageField::ShownWidth], page[PageField::ShownHeight]);
    const Picture picture = pagePictures[std::size_t(currentSlot())].withBitmap(std::move(result));
    Image1.showAtNaturalSize(picture);
    Image1.width = strToInt(page[PageField::ShownWidth]);
    Image1.height = strToInt(page[PageField::ShownHeight]);
    pagePictures[std::size_t(currentSlot())] = picture;
    page.setModified(true);
    SetPageCaption();
}

void WindowModel::runEffectRoutine(int code, int value) {
    const Effect& effect = *findEffect(code);
    // The routines' own questions come before the working image is made.
    std::array<int, 2> arguments{value, 0};
    if (code == kMosaic) {
        const std::optional<std::string> answer =
            host_.inputQuery(kCaption1To255, "ブロックサイズは？", "5");
        if (!answer)
            return;
        arguments[0] = strToIntDef(*answer, 8);
        if (!effect.arguments[0].accepts(arguments[0]))
            return;
    } else if (isGraphPaper(code)) {
        GridCellSize = askGraphPaperCellSize(effect.arguments[0]);
        if (GridCellSize == 0)
            return;
        arguments[0] = GridCellSize;
    } else if (code == kFrame) {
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
    } else if (addsAmount(code)) {
        arguments[0] = rememberedAmount(code);
    }

    try {
        Bitmap image = workingImage(Image1.picture);
        effect.run(image, std::span(arguments).first(effect.arguments.size()));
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
        if (isGraphPaper(code))
            GridCellSize = 0;
        // Short memory gets its own words: the usual text would blame the picture's format.
        const bool memory = dynamic_cast<const OutOfMemoryError*>(&failure);
        host_.messageBox(memory           ? failure.what()
                         : code == kFrame ? kFrameError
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
    menuItem(MenuId::Z1).enabled = menuItem(MenuId::Z2).enabled = true;
    TakeUndoSnapshot();
    const std::optional<int> value = askComponentValue(code);
    if (!value || (addsAmount(code) && !askAmount(code)))
        return;
    runEffectRoutine(code, *value);
    menuItem(MenuId::LastEffect1).enabled = menuItem(MenuId::LastEffect2).enabled = true;
    LastEffectCode = code;
    Label2.text = effectLabel(code, addsAmount(code) ? rememberedAmount(code) : GridCellSize);
}

void WindowModel::RepeatLastEffect() {
    if (openPageCount() == 0)
        return;
    menuItem(MenuId::Z1).enabled = menuItem(MenuId::Z2).enabled = true;
    TakeUndoSnapshot();
    const int code = LastEffectCode;
    if (!findEffect(code))
        return;
    const std::optional<int> value = askComponentValue(code);
    if (!value)
        return;
    runEffectRoutine(code, *value);
    if (isGraphPaper(code))
        Label2.text = effectLabel(code, GridCellSize);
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
