/*
 * Turns the text of one effect option into a catalogue entry with checked numbers, and later runs
 * that entry on a picture. The count and ranges are checked while parsing, so applyEffectStep
 * hands the arguments on as they are. A step points into the catalogue instead of copying the
 * entry, so the catalogue must outlive it.
 */
#include "batch/batch_effects.h"

#include "base/text.h"
#include "batch/usage_error.h"
#include "effects/working_image.h"

namespace pix::batch {

namespace {

// Empty pieces are kept: "" gives one part and "3," gives two. A forgotten number therefore still
// counts as a part, and is then refused as a non-integer.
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

EffectStep parseEffectStep(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    const Effect* found = nullptr;
    for (const Effect& effect : effectCatalogue())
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
        const EffectArgument& range = found->arguments[i];
        const std::optional<int> value = parseStrictInt(parts[i]);
        if (!value)
            throw Error("効果 " + quoted + " の " + std::string(range.name) +
                        " が整数ではありません");
        if (!range.accepts(*value))
            throw Error("効果 " + quoted + " の " + std::string(range.name) + " は " +
                        intToStr(range.lowest) + "～" + intToStr(range.highest) +
                        " の範囲で指定してください");
        step.arguments.push_back(*value);
    }
    return step;
}

void applyEffectStep(const EffectStep& step, WorkingPicture& picture) {
    // Done before every step, since the step before may have left an 8-bit grey image.
    picture.image = workingImage(std::move(picture.image));
    step.effect->run(picture.image, step.arguments);
    // An empty answer keeps the mark earlier steps set, so it lasts through later effects until
    // the picture is saved.
    if (const std::optional<bool> grey = leavesGreyPage(step.effect->outcome))
        picture.greyPage = *grey;
}

} // namespace pix::batch
