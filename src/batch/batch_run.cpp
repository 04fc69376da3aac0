#include "batch/batch_run.h"

#include "base/error.h"
#include "base/text.h"
#include "effects/working_image.h"
#include "image/jpeg_codec.h"
#include "image/picture_file.h"
#include "image/stretch.h"
#include "io/file_io.h"
#include "pages/scale.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace pix::batch {

namespace {

// Rows decoded, changed and encoded at a time on the strip path: small enough to stay in the
// cache between the three.
constexpr int kStripRows = 64;

void applyEffects(const BatchOptions& options, WorkingPicture& picture) {
    for (const EffectStep& step : options.effects) {
        try {
            applyEffectStep(step, picture);
        } catch (const Error& error) {
            throw Error("効果 " + std::string(step.effect->name) +
                        " に失敗しました: " + error.what());
        }
    }
}

// JPEG to JPEG at its own size through effects that each take one pixel at a time: the same
// file as the whole-picture path gives, without ever holding the whole picture.
bool runsInStrips(const BatchOptions& options) {
    return !options.widthPercent && kindByExtension(options.input) == PictureFileKind::Jpeg &&
           kindByExtension(options.output) == PictureFileKind::Jpeg &&
           std::all_of(options.effects.begin(), options.effects.end(),
                       [](const EffectStep& step) { return step.effect->pixelByPixel; });
}

void runInStrips(const BatchOptions& options) {
    const std::vector<std::uint8_t> bytes = readWholeFile(options.input);
    const auto decoding = [&](auto&& body) {
        try {
            body();
        } catch (const Error& error) {
            throw unreadablePicture(options.input, error);
        }
    };
    std::unique_ptr<JpegRowReader> reader;
    decoding([&] { reader = std::make_unique<JpegRowReader>(bytes); });
    const int height = reader->height();
    JpegRowWriter writer(reader->width(), height, options.quality);
    Bitmap strip =
        Bitmap::uninitialized(reader->width(), std::min(kStripRows, height), PixelFormat::Bgr24);
    for (int done = 0; done < height;) {
        int count = 0;
        decoding([&] { count = reader->read(strip, 0, strip.height()); });
        WorkingPicture part{std::move(strip), false};
        applyEffects(options, part);
        strip = workingImage(std::move(part.image));
        writer.write(strip, 0, count);
        done += count;
    }
    writeFileAtomically(options.output, writer.finish());
}

} // namespace

void runBatch(const BatchOptions& options) {
    if (runsInStrips(options))
        return runInStrips(options);
    WorkingPicture picture{workingImage(readBitmapFile(options.input)), false};
    applyEffects(options, picture);
    // The save image is 24-bit in every case; a grey page turns back into 8 bits on writing.
    int width = picture.image.width(), height = picture.image.height();
    if (options.widthPercent) {
        width = Scaled(width, *options.widthPercent);
        height = Scaled(height, *options.heightPercent);
        if (width < 1 || height < 1)
            throw Error("拡大縮小後の大きさ " + intToStr(width) + "×" + intToStr(height) +
                        " には画素がありません");
    }
    const bool ownPixels = picture.image.format() == PixelFormat::Bgr24 &&
                           width == picture.image.width() && height == picture.image.height();
    if (ownPixels)
        writePictureFile(options.output, picture.image, picture.greyPage, options.quality);
    else
        writePictureFile(options.output, stretchNearest(picture.image, width, height),
                         picture.greyPage, options.quality);
}

} // namespace pix::batch
