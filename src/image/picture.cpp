/*
 * Builds pictures around shared, constant contents and answers kind and size from whichever
 * pointer is set, the bitmap first, giving 0 × 0 when neither is.
 */
#include "image/picture.h"

namespace pix {

Picture::Picture(Bitmap bitmap, std::shared_ptr<const JpegMetadata> metadata)
    : bitmap_(std::make_shared<const Bitmap>(std::move(bitmap))), metadata_(std::move(metadata)) {}

Picture Picture::withBitmap(Bitmap bitmap) const {
    std::shared_ptr<const JpegMetadata> metadata = metadata_;
    // Other pictures may share this metadata, so the mark goes on a copy. Null or already marked
    // metadata is passed on as it is, which spares a second effect the copy.
    if (metadata && !metadata->pixelsChanged) {
        JpegMetadata changed = *metadata;
        changed.pixelsChanged = true;
        metadata = std::make_shared<const JpegMetadata>(std::move(changed));
    }
    return Picture(std::move(bitmap), std::move(metadata));
}

Picture::Picture(VectorImage vector)
    : vector_(std::make_shared<const VectorImage>(std::move(vector))) {}

Picture::Kind Picture::kind() const {
    if (bitmap_)
        return Kind::Bitmap;
    return vector_ ? Kind::Vector : Kind::Empty;
}

int Picture::width() const {
    if (bitmap_)
        return bitmap_->width();
    return vector_ ? vector_->width : 0;
}

int Picture::height() const {
    if (bitmap_)
        return bitmap_->height();
    return vector_ ? vector_->height : 0;
}

} // namespace pix
