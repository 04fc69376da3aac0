#pragma once

#include "image/bitmap.h"
#include "image/jpeg_metadata.h"

#include <functional>
#include <memory>
#include <string>

namespace pix {

// A picture drawn by a renderer rather than held as pixels (an SVG from the clipboard).
struct VectorImage {
    int width = 0; // natural size in pixels
    int height = 0;
    std::string svg; // the document itself
};

// Draws a vector image into a 24-bit bitmap of the given size; supplied by the shell.
using VectorRenderer = std::function<Bitmap(const VectorImage&, int width, int height)>;

// Empty, a bitmap or a vector image. Contents are immutable and shared, so copying is cheap,
// and a change means building new contents: no copy ever sees another copy's change. A bitmap
// read from a JPEG file keeps that file's metadata, for the display and for a later save.
class Picture {
  public:
    enum class Kind { Empty, Bitmap, Vector };

    Picture() = default;
    explicit Picture(Bitmap bitmap, std::shared_ptr<const JpegMetadata> metadata = nullptr);
    explicit Picture(VectorImage vector);

    Kind kind() const;
    bool empty() const { return kind() == Kind::Empty; }
    int width() const;
    int height() const;

    // Null unless the picture is of that kind.
    const Bitmap* bitmap() const { return bitmap_.get(); }
    const VectorImage* vector() const { return vector_.get(); }
    // Null unless the picture came from a JPEG file that had metadata.
    const JpegMetadata* metadata() const { return metadata_.get(); }

    // New pixels an effect made of this picture, with its metadata marked as no longer
    // describing the file's own pixels. An undo goes back to the picture as it was, marks and all.
    Picture withBitmap(Bitmap bitmap) const;
    // These contents with other's metadata (none when other has none), shared, not copied: a
    // save's resampled picture shows what other shows.
    Picture withMetadataOf(const Picture& other) const {
        Picture result = *this;
        result.metadata_ = other.metadata_;
        return result;
    }

  private:
    std::shared_ptr<const Bitmap> bitmap_;
    std::shared_ptr<const VectorImage> vector_;
    std::shared_ptr<const JpegMetadata> metadata_;
};

} // namespace pix
