/*
 * Runs picture effects on the current page, by command or as a repeat of the last one. A command
 * looks up the effect by its code, asks for a component value or an amount, and hands over to
 * runEffectRoutine, which asks any remaining questions, computes the new bitmap and stores it in
 * both the page and Image1. Amounts, cell size and frame values stay in the window model between
 * runs, where the next question or a repeat finds them. Both paths do their work inside
 * changePage.
 */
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

// In a catch block: short memory gets its own words, since the usual text would blame the
// picture's format; the frame's own text names the vector formats.
std::string effectFailureText(const Effect& effect) {
    try {
        throw;
    } catch (const OutOfMemoryError& failure) {
        return failure.what();
    } catch (const std::exception&) {
        return effect.prompt == EffectPrompt::FrameWidthAndDelta ? kFrameError : kEffectError;
    }
}

const char* const kCaption0To255 = "入力してください(0～255)";
const char* const kCaption1To255 = "入力してください(1～255)";
const char* const kCaptionPlusMinus255 = "入力してください(-255～255)";

// The value a component-setting command asks for, 0 for any other; nullopt on cancel.
std::optional<int> askComponentValue(WindowModel& m, const Effect& effect) {
    if (effect.prompt != EffectPrompt::ComponentValue)
        return 0;
    const EffectArgument& values = effect.arguments[0];
    return askUntilAccepted(m.host(), kCaption0To255, "色成分の値は？", "0", 0, values.lowest,
                            values.highest);
}

// Returns a reference, so askAmount writes the new amount straight into the model. All leaves the
// switch and shares the last return, which gives every path a result.
int& rememberedAmount(WindowModel& m, ColorChannel channel) {
    switch (channel) {
    case ColorChannel::Red:
        return m.RedDelta;
    case ColorChannel::Green:
        return m.GreenDelta;
    case ColorChannel::Blue:
        return m.BlueDelta;
    case ColorChannel::All:
        break;
    }
    return m.AllDelta;
}

// The remembered amount is offered as the starting answer and is replaced only by an accepted one;
// after a cancel it is as before.
bool askAmount(WindowModel& m, const Effect& effect) {
    const char* prompt = effect.channel == ColorChannel::Red ? "赤成分を増減させる値は？"
                         : effect.channel == ColorChannel::Green ? "緑成分を増減させる値は？"
                         : effect.channel == ColorChannel::Blue ? "青成分を増減させる値は？"
                                                                : "色成分を増減させる値は？";
    int& amount = rememberedAmount(m, effect.channel);
    const EffectArgument& amounts = effect.arguments[0];
    const std::optional<int> value =
        askUntilAccepted(m.host(), kCaptionPlusMinus255, prompt, intToStr(amount), -777,
                         amounts.lowest, amounts.highest);
    if (value)
        amount = *value;
    return value.has_value();
}

// For results that keep the picture's dimensions: the shown size is left alone. Page and display
// receive the same picture, so they cannot drift apart.
void storeEffectResult(WindowModel& m, Page& page, Bitmap result) {
    const Picture picture = page.picture.withBitmap(std::move(result));
    controlsOf(m).Image1.setPicture(picture);
    page.picture = picture;
    page.record.setModified(true);
}

// With exchangeSides a page shown at 300 x 200 becomes 200 x 300. The recorded size is set on
// Image1 after showAtNaturalSize, so the page keeps its scale instead of jumping to the picture's
// own size.
void storeTurnedResult(WindowModel& m, Page& page, Bitmap result, bool exchangeSides) {
    PageRecord& record = page.record;
    if (exchangeSides)
        record.setShownSize(record.shownHeight(), record.shownWidth());
    const Picture picture = page.picture.withBitmap(std::move(result));
    controlsOf(m).Image1.showAtNaturalSize(picture);
    controlsOf(m).Image1.width = record.shownWidth();
    controlsOf(m).Image1.height = record.shownHeight();
    page.picture = picture;
    record.setModified(true);
    m.SetPageCaption();
}

// Asks once and returns 0 for a cancel or a size out of range. Text that is no number counts as
// the remembered size: with 12 remembered, "abc" gives 12.
int askGraphPaperCellSize(WindowModel& m, const EffectArgument& sizes) {
    const std::optional<std::string> answer =
        m.host().inputQuery(kCaption1To255, "1マスの大きさは？", intToStr(m.GridCellSize));
    if (!answer)
        return 0;
    const int size = strToIntDef(*answer, m.GridCellSize);
    return sizes.accepts(size) ? size : 0;
}

// Fills the arguments, computes and stores. A cancelled question and a reported failure both
// return normally, so the caller cannot tell them from success.
void runEffectRoutine(WindowModel& m, PageEdit& edit, const Effect& effect, int value) {
    // The routines' own questions come before the working image is made.
    std::array<int, 2> arguments{value, 0};
    switch (effect.prompt) {
    case EffectPrompt::BlockSize: {
        const std::optional<std::string> answer =
            m.host().inputQuery(kCaption1To255, "ブロックサイズは？", "5");
        if (!answer)
            return;
        // A non-number counts as 8; a number out of range ends the effect without a message.
        arguments[0] = strToIntDef(*answer, 8);
        if (!effect.arguments[0].accepts(arguments[0]))
            return;
        break;
    }
    case EffectPrompt::CellSize:
        // Assigned before the test, so a cancel or a refused size leaves 0 behind, and the label
        // then names the graph paper without a number.
        m.GridCellSize = askGraphPaperCellSize(m, effect.arguments[0]);
        if (m.GridCellSize == 0)
            return;
        arguments[0] = m.GridCellSize;
        break;
    case EffectPrompt::FrameWidthAndDelta: {
        const EffectArgument& widths = effect.arguments[0];
        const EffectArgument& deltas = effect.arguments[1];
        const auto width =
            askUntilAccepted(m.host(), kCaption1To255, "幅は？", intToStr(m.FrameWidth), 9999,
                             widths.lowest, widths.highest);
        if (!width)
            return;
        const auto delta =
            askUntilAccepted(m.host(), kCaptionPlusMinus255, "増減値は？", intToStr(m.FrameDelta),
                             9999, deltas.lowest, deltas.highest);
        if (!delta)
            return;
        // Both values are remembered together, only once both are answered: cancelling the second
        // question keeps the old width too.
        arguments = {m.FrameWidth = *width, m.FrameDelta = *delta};
        break;
    }
    case EffectPrompt::Amount:
        // RunEffectCommand has already asked for this amount; a repeat reuses it without a
        // question.
        arguments[0] = rememberedAmount(m, effect.channel);
        break;
    case EffectPrompt::None:
    case EffectPrompt::ComponentValue:
        break;
    }

    try {
        // Works from the picture on display and passes only as many arguments as the effect
        // declares. The page is not touched until the result exists, so an effect that fails here
        // leaves it as it was.
        Bitmap image = effectResult(effect, m.controls().Image1.picture,
                                    std::span(arguments).first(effect.arguments.size()));
        Page& page = edit[m.currentSlot()];
        switch (effect.outcome) {
        case EffectOutcome::Turned:
            return storeTurnedResult(m, page, std::move(image), false);
        case EffectOutcome::SidesTurned:
            return storeTurnedResult(m, page, std::move(image), true);
        case EffectOutcome::Colour:
        case EffectOutcome::Grey:
            storeEffectResult(m, page, std::move(image));
            // Only these two outcomes set the page's use; the others leave a grey page marked
            // grey.
            return page.record.setUse(*leavesGreyPage(effect.outcome) ? PageUse::Grey
                                                                      : PageUse::Page);
        case EffectOutcome::Pixels:
            return storeEffectResult(m, page, std::move(image));
        }
    } catch (const std::exception&) {
        // A size whose drawing failed is forgotten, so the label does not name it.
        if (effect.prompt == EffectPrompt::CellSize)
            m.GridCellSize = 0;
        m.host().messageBox(effectFailureText(effect), kEffectErrorTitle, MessageIcon::Error,
                            MessageButtons::Ok);
    }
}

// Component values, block sizes, cell sizes and frame values are asked again, amounts are not. A
// code that belongs to no effect does nothing.
void repeatLastEffect(WindowModel& m) {
    if (m.openPageCount() == 0)
        return;
    m.changePage([&](PageEdit& edit) {
        const Effect* effect = findEffect(m.LastEffectCode);
        if (!effect)
            return;
        const std::optional<int> value = askComponentValue(m, *effect);
        if (!value)
            return;
        runEffectRoutine(m, edit, *effect, *value);
        // Of the numbers a label can show, only the cell size can change in a repeat, so other
        // labels stay valid.
        if (effect->prompt == EffectPrompt::CellSize)
            controlsOf(m).Label2.text = effectLabel(effect->code(), m.GridCellSize);
    });
}

} // namespace

// The code must belong to an effect, since the lookup is dereferenced directly. Cancelling the
// component value or the amount leaves the previous last effect in place.
void WindowModel::RunEffectCommand(int code) {
    changePage([&](PageEdit& edit) {
        const Effect& effect = *findEffect(code);
        const std::optional<int> value = askComponentValue(*this, effect);
        if (!value || (effect.prompt == EffectPrompt::Amount && !askAmount(*this, effect)))
            return;
        runEffectRoutine(*this, edit, effect, *value);
        armLastEffect();
        LastEffectCode = code;
        const bool amount = effect.prompt == EffectPrompt::Amount;
        // After a red amount of 20 the label ends in "20)". Effects that ask neither an amount nor
        // a cell size ignore the number.
        Label2.text =
            effectLabel(code, amount ? rememberedAmount(*this, effect.channel) : GridCellSize);
    });
}

void WindowModel::LastEffect1Click() {
    repeatLastEffect(*this);
}
void WindowModel::LastEffect2Click() {
    repeatLastEffect(*this);
}
void WindowModel::Label2Click() {
    repeatLastEffect(*this);
}

void WindowModel::Label2MouseDown() {
    Label2.pressed = true;
}

void WindowModel::Label2MouseUp() {
    Label2.pressed = false;
    Label2.smallFont = true;
}

} // namespace pix
