#include "app/number_prompt.h"
#include "app/window_model.h"
#include "base/error.h"
#include "base/text.h"
#include "effects/colour_component.h"
#include "effects/effect_codes.h"
#include "effects/frame.h"
#include "effects/graph_paper.h"
#include "effects/monochrome.h"
#include "effects/mosaic.h"
#include "effects/recolour.h"
#include "effects/rotate_mirror.h"
#include "effects/running_blur.h"
#include "effects/working_image.h"

#include <new>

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

enum Code {
    kMonochrome24 = 1,
    kMonochrome256 = 2,
    kBlurWeak = 3,
    kBlurStrong = 4,
    kDarkCloud = 5,
    kFlash = 6,
    kMosaic = 7,
    kExchangeRgb = 8,
    kInvert = 9,
    kRotate90 = 10,
    kRotate180 = 11,
    kRotate270 = 12,
    kMirrorLeftRight = 13,
    kMirrorTopBottom = 14,
    kGraphPaperFirst = 24,
    kGraphPaperLast = 29,
    kFrame = 30,
};

// The component commands: 15 to 23 and 31 to 34.
struct ComponentCommand {
    int code;
    ComponentMode mode;
    ColorChannel channel;
    int value; // the fixed value of the extreme commands
};
constexpr ComponentCommand kComponentCommands[] = {
    {15, ComponentMode::SetValue, ColorChannel::Red, 0},
    {16, ComponentMode::SetValue, ColorChannel::Green, 0},
    {17, ComponentMode::SetValue, ColorChannel::Blue, 0},
    {18, ComponentMode::SetValue, ColorChannel::Red, 0},
    {19, ComponentMode::SetValue, ColorChannel::Green, 0},
    {20, ComponentMode::SetValue, ColorChannel::Blue, 0},
    {21, ComponentMode::AddValue, ColorChannel::Red, 0},
    {22, ComponentMode::AddValue, ColorChannel::Green, 0},
    {23, ComponentMode::AddValue, ColorChannel::Blue, 0},
    {31, ComponentMode::AddValue, ColorChannel::All, 0},
    {32, ComponentMode::SetValue, ColorChannel::Red, 255},
    {33, ComponentMode::SetValue, ColorChannel::Green, 255},
    {34, ComponentMode::SetValue, ColorChannel::Blue, 255},
};

const ComponentCommand* findComponentCommand(int code) {
    for (const ComponentCommand& command : kComponentCommands)
        if (command.code == code)
            return &command;
    return nullptr;
}

bool asksComponentValue(int code) {
    return code >= 18 && code <= 20;
}
bool addsAmount(int code) {
    return (code >= 21 && code <= 23) || code == 31;
}
bool isGraphPaper(int code) {
    return code >= kGraphPaperFirst && code <= kGraphPaperLast;
}

} // namespace

std::optional<int> WindowModel::askComponentValue() {
    return askUntilAccepted(host_, kCaption0To255, "色成分の値は？", "0", 0, 0, 255);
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
    const std::optional<int> value =
        askUntilAccepted(host_, kCaptionPlusMinus255, prompt, intToStr(amount), -777, -255, 255);
    if (value)
        amount = *value;
    return value.has_value();
}

void WindowModel::storeEffectResult(Bitmap result) {
    const Picture picture(std::move(result));
    Image1.setPicture(picture);
    pagePictures[std::size_t(currentSlot())] = picture;
    pageTable[currentSlot()].setModified(true);
}

void WindowModel::storeTurnedResult(Bitmap result, bool exchangeSides) {
    PageRecord& page = pageTable[currentSlot()];
    if (exchangeSides)
        std::swap(page[PageField::ShownWidth], page[PageField::ShownHeight]);
    const Picture picture(std::move(result));
    Image1.showAtNaturalSize(picture);
    Image1.width = strToInt(page[PageField::ShownWidth]);
    Image1.height = strToInt(page[PageField::ShownHeight]);
    pagePictures[std::size_t(currentSlot())] = picture;
    page.setModified(true);
    SetPageCaption();
}

void WindowModel::runEffectRoutine(int code, int value) {
    // The routines' own questions come before the working image is made.
    int mosaicBlock = 0, frameWidth = 0, frameDelta = 0;
    if (code == kMosaic) {
        const std::optional<std::string> answer =
            host_.inputQuery(kCaption1To255, "ブロックサイズは？", "5");
        if (!answer)
            return;
        mosaicBlock = strToIntDef(*answer, 8);
        if (mosaicBlock < 1 || mosaicBlock > 255)
            return;
    } else if (isGraphPaper(code)) {
        GridCellSize = askGraphPaperCellSize();
        if (GridCellSize == 0)
            return;
        value = GridCellSize;
    } else if (code == kFrame) {
        const auto width =
            askUntilAccepted(host_, kCaption1To255, "幅は？", intToStr(FrameWidth), 9999, 1, 500);
        if (!width)
            return;
        const auto delta = askUntilAccepted(host_, kCaptionPlusMinus255, "増減値は？",
                                            intToStr(FrameDelta), 9999, -255, 255);
        if (!delta)
            return;
        FrameWidth = frameWidth = *width;
        FrameDelta = frameDelta = *delta;
    }

    try {
        Bitmap image = workingImage(Image1.picture);
        switch (code) {
        case kMonochrome24:
            makeMonochrome24(image);
            storeEffectResult(std::move(image));
            pageTable[currentSlot()].setUse(PageUse::Page);
            return;
        case kMonochrome256: {
            Bitmap grey = makeMonochrome256(image);
            pageTable[currentSlot()].setUse(PageUse::Grey);
            storeEffectResult(std::move(grey));
            return;
        }
        case kBlurWeak:
            blurWeak(image);
            break;
        case kBlurStrong:
            blurStrong(image);
            break;
        case kDarkCloud:
            darkCloud(image);
            break;
        case kFlash:
            flash(image);
            break;
        case kMosaic:
            mosaic(image, mosaicBlock);
            break;
        case kExchangeRgb:
            exchangeRgb(image);
            break;
        case kInvert:
            invertColors(image);
            break;
        case kRotate90:
            return storeTurnedResult(rotate90(image), true);
        case kRotate180:
            return storeTurnedResult(rotate180(image), false);
        case kRotate270:
            return storeTurnedResult(rotate270(image), true);
        case kMirrorLeftRight:
            return storeTurnedResult(mirrorLeftRight(image), false);
        case kMirrorTopBottom:
            return storeTurnedResult(mirrorTopBottom(image), false);
        case kFrame:
            addFrame(image, frameWidth, frameDelta);
            break;
        default:
            if (isGraphPaper(code)) {
                drawGraphPaper(image, GridStyle(code - kGraphPaperFirst), value);
            } else if (const ComponentCommand* command = findComponentCommand(code)) {
                const int amount = command->mode == ComponentMode::AddValue ? rememberedAmount(code)
                                   : asksComponentValue(code)               ? value
                                                                            : command->value;
                changeColorComponent(image, command->mode, command->channel, amount);
            }
            break;
        }
        storeEffectResult(std::move(image));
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

int WindowModel::askGraphPaperCellSize() {
    const std::optional<std::string> answer =
        host_.inputQuery(kCaption1To255, "1マスの大きさは？", intToStr(GridCellSize));
    if (!answer)
        return 0;
    const int size = strToIntDef(*answer, GridCellSize);
    return size >= 1 && size <= 255 ? size : 0;
}

void WindowModel::RunEffectCommand(int code) {
    menuItem(MenuId::Z1).enabled = menuItem(MenuId::Z2).enabled = true;
    TakeUndoSnapshot();
    int value = 0;
    if (asksComponentValue(code)) {
        const std::optional<int> entered = askComponentValue();
        if (!entered)
            return;
        value = *entered;
    } else if (addsAmount(code) && !askAmount(code)) {
        return;
    }
    runEffectRoutine(code, value);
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
    if (!findEffectCode(code))
        return;
    int value = 0;
    if (asksComponentValue(code)) {
        const std::optional<int> entered = askComponentValue();
        if (!entered)
            return;
        value = *entered;
    }
    runEffectRoutine(code, value);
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
