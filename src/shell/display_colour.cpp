#include "shell/display_colour.h"

#include "shell/screen_profile.h"

#include <lcms2.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace pix {

namespace {

// Pictures open at once, and a few more for the dialog's preview.
constexpr std::size_t kKeptTransforms = 16;

// The screen's profile when the desktop gives a usable RGB one, else sRGB.
LcmsProfile openScreenProfile() {
    const std::vector<std::uint8_t> bytes = screenProfile();
    if (!bytes.empty()) {
        LcmsProfile screen(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
        if (screen && cmsGetColorSpace(screen.get()) == cmsSigRgbData &&
            cmsIsIntentSupported(screen.get(), INTENT_PERCEPTUAL, LCMS_USED_AS_OUTPUT))
            return screen;
    }
    return LcmsProfile(cmsCreate_sRGBProfile());
}

struct Cache {
    std::mutex mutex;
    LcmsProfile screen;
    // Most recently used last.
    std::vector<std::pair<std::vector<std::uint8_t>, std::shared_ptr<const DisplayColour>>> kept;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

} // namespace

std::shared_ptr<const DisplayColour>
DisplayColour::forProfile(const std::vector<std::uint8_t>& icc) {
    if (icc.empty())
        return nullptr;
    Cache& kept = cache();
    std::lock_guard lock(kept.mutex);
    const auto found = std::find_if(kept.kept.begin(), kept.kept.end(),
                                    [&](const auto& entry) { return entry.first == icc; });
    if (found != kept.kept.end()) {
        std::rotate(found, found + 1, kept.kept.end());
        return kept.kept.back().second;
    }
    std::shared_ptr<const DisplayColour> colour;
    LcmsProfile picture(cmsOpenProfileFromMem(icc.data(), cmsUInt32Number(icc.size())));
    if (picture && cmsGetColorSpace(picture.get()) == cmsSigRgbData) {
        if (!kept.screen)
            kept.screen = openScreenProfile();
        // No one-pixel cache: the transform is used from the preview's thread too.
        LcmsTransform transform(cmsCreateTransform(picture.get(), TYPE_BGRA_8, kept.screen.get(),
                                                   TYPE_BGRA_8, INTENT_PERCEPTUAL,
                                                   cmsFLAGS_NOCACHE));
        if (transform) {
            auto tables = MatrixShaper::between(picture, kept.screen, transform);
            colour.reset(new DisplayColour(std::move(transform), std::move(tables)));
        }
    }
    // A profile that cannot be used is remembered too, so it is not tried at every paint.
    if (kept.kept.size() == kKeptTransforms)
        kept.kept.erase(kept.kept.begin());
    kept.kept.emplace_back(icc, colour);
    return colour;
}

DisplayColour::DisplayColour(LcmsTransform transform, std::unique_ptr<const MatrixShaper> tables)
    : transform_(std::move(transform)), tables_(std::move(tables)) {}

void DisplayColour::convert(QImage& image) const {
    if (image.format() != QImage::Format_RGB32 || image.isNull())
        return;
    for (int y = 0; y < image.height(); ++y)
        convert(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width());
}

void DisplayColour::convert(QRgb* row, int width) const {
    if (tables_)
        tables_->convert(row, width);
    else // the alpha byte is left as it is
        cmsDoTransform(transform_.get(), row, row, cmsUInt32Number(width));
}

void DisplayColour::convertSampled(const std::uint8_t* row, const int* columns, int count,
                                   QRgb* out) const {
    if (tables_) {
        tables_->convertSampled(row, columns, count, out);
        return;
    }
    for (int x = 0; x < count; ++x) {
        const std::uint8_t* pixel = row + 3 * std::size_t(columns[x]);
        out[x] = qRgb(pixel[2], pixel[1], pixel[0]);
    }
    convert(out, count);
}

} // namespace pix
