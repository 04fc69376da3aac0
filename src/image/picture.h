#pragma once

#include "image/bitmap.h"

#include <functional>
#include <memory>
#include <string>

namespace pix {

// A picture drawn by a renderer rather than held as pixels (an SVG from the clipboard).
struct VectorImage {
    int width = 0;  // natural size in pixels
    int height = 0;
    std::string svg; // the document itself
};

// Draws a vector image into a 24-bit bitmap of the given size; supplied by the shell.
using VectorRenderer = std::function<Bitmap(const VectorImage&, int width, int height)>;

// Empty, a bitmap or a vector image. Contents are immutable and shared, so copying is cheap,
// and a change means building new contents: no copy ever sees another copy's change.
class Picture {
  public:
    enum class Kind { Empty, Bitmap, Vector };

    Picture() = default;
    explicit Picture(Bitmap bitmap);
    explicit Picture(VectorImage vector);

    Kind kind() const;
    bool empty() const { return kind() == Kind::Empty; }
    int width() const;
    int height() const;

    // Null unless the picture is of that kind.
    const Bitmap* bitmap() const { return bitmap_.get(); }
    const VectorImage* vector() const { return vector_.get(); }

  private:
    std::shared_ptr<const Bitmap> bitmap_;
    std::shared_ptr<const VectorImage> vector_;
};

} // namespace pix
