#include "app/effect/effect_labels.h"

#include "base/text.h"
#include "effects/effect_catalogue.h"

namespace pix {

std::string effectLabel(int code, int number) {
    const Effect* effect = findEffect(code);
    if (!effect)
        return {};
    std::string text = "LastEffect --- " + std::string(effect->label);
    switch (effect->prompt) {
    case EffectPrompt::Amount:
        return text + intToStr(number) + ")";
    case EffectPrompt::CellSize:
        // Before any size was given the label names the graph paper alone.
        return number == 0 ? "LastEffect --- 方眼紙" : text + intToStr(number) + ")";
    default:
        return text;
    }
}

} // namespace pix
