/*
 * Converts one input file to one output file. A job that can run in strips is tried that way
 * first; otherwise the whole picture is decoded, sent through the effects, scaled and written.
 * Writing comes last, so a failure in decoding, in an effect or in the size check never reaches
 * the output file. The damage warning is made early but returned only after the save.
 */
#include "batch/batch_run.h"

#include "base/error.h"
#include "base/text.h"
#include "batch/stop_request.h"
#include "batch/strip_run.h"
#include "effects/working_image.h"
#include "image/picture_file.h"
#include "image/stretch.h"
#include "pages/scale.h"

#include <utility>

namespace pix::batch {

void applyEffects(const BatchOptions& options, WorkingPicture& picture) {
    for (const EffectStep& step : options.effects) {
        // A stop is noticed between effects, not within one. The call stands outside the try so
        // that a stop is not reported as a failed effect.
        throwIfStopped();
        try {
            applyEffectStep(step, picture);
        } catch (const Error& error) {
            // An OutOfMemoryError is caught here as well and goes on as a plain Error with its
            // message inside.
            throw Error("効果 " + std::string(step.effect->name) +
                        " に失敗しました: " + error.what());
        }
    }
}

void keepMetadataAsAsked(const BatchOptions& options, JpegMetadata& metadata) {
    metadata.pixelsChanged = !options.effects.empty();
    metadata.kept = options.metadata;
}

std::string damageWarning(const BatchOptions& options, const std::string& damage) {
    if (damage.empty())
        return {};
    if (options.strict)
        throw unreadablePicture(options.input, Error(damage));
    return "警告: " + options.input + " は壊れているため、読めた部分だけを変換しました (" + damage +
           ")";
}

std::string runBatch(const BatchOptions& options) {
    // An empty result means the strips did not do the job, and the whole-picture way below takes
    // over.
    if (runsInStrips(options))
        if (std::optional<std::string> warning = runInStrips(options))
            return std::move(*warning);
    DecodedPicture file = decodePictureFile(options.input);
    std::string warning = damageWarning(options, file.damage);
    keepMetadataAsAsked(options, file.metadata);
    WorkingPicture picture{workingImage(std::move(file.bitmap)), false};
    applyEffects(options, picture);
    // The save image is 24-bit in every case; a grey page turns back into 8 bits on writing.
    int width = picture.image.width(), height = picture.image.height();
    if (options.widthPercent) {
        // The size is the one the effects left, not that of the input file.
        width = Scaled(width, *options.widthPercent);
        height = Scaled(height, *options.heightPercent);
        if (width < 1 || height < 1)
            throw Error("拡大縮小後の大きさ " + intToStr(width) + "×" + intToStr(height) +
                        " には画素がありません");
    }
    // Pixels that are already 24-bit and of the right size are written directly, which spares a
    // second full image. An 8-bit grey picture goes through stretchNearest even at 100 percent.
    const bool ownPixels = picture.image.format() == PixelFormat::Bgr24 &&
                           width == picture.image.width() && height == picture.image.height();
    if (ownPixels)
        writePictureFile(options.output, picture.image, picture.greyPage, options.quality,
                         &file.metadata, SpecialFiles::WriteThrough);
    else
        writePictureFile(options.output, stretchNearest(picture.image, width, height),
                         picture.greyPage, options.quality, &file.metadata,
                         SpecialFiles::WriteThrough);
    return warning;
}

} // namespace pix::batch
