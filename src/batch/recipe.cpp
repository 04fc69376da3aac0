/*
 * Writes the options that shape an output as one line of text, in a fixed order. Changing the
 * order, a separator or a spelling here changes the text even for unchanged options.
 */
#include "batch/recipe.h"

#include "base/text.h"
#include "base/version.h"

namespace pix::batch {

namespace {

// As --metadata spells it.
std::string_view metadataName(MetadataKept kept) {
    switch (kept) {
    case MetadataKept::NoLocation:
        return "no-location";
    case MetadataKept::None:
        return "none";
    case MetadataKept::All:
        break;
    }
    return "all";
}

} // namespace

std::string recipeText(const BatchOptions& options) {
    std::string text;
    for (const EffectStep& step : options.effects) {
        text += "effect " + std::string(step.effect->name);
        // Arguments follow a colon and are parted by commas: a frame of 5 and -10 gives "effect
        // frame:5,-10; ".
        for (std::size_t i = 0; i < step.arguments.size(); ++i)
            text += (i == 0 ? ":" : ",") + intToStr(step.arguments[i]);
        text += "; ";
    }
    // Both percents must be set together, as only the width is tested. Going through numbers gives
    // equal values one spelling.
    if (options.widthPercent)
        text += "percent " + intToStr(strToInt(*options.widthPercent)) + "," +
                intToStr(strToInt(*options.heightPercent)) + "; ";
    const std::optional<PictureFileKind> kind = options.folder.kind;
    text += "quality " + intToStr(options.quality) + "; kind " +
            (!kind                            ? "input"
             : *kind == PictureFileKind::Jpeg ? "jpeg"
                                              : "bmp") +
            "; metadata " + std::string(metadataName(options.metadata)) + "; version " + kVersion;
    return text;
}

} // namespace pix::batch
