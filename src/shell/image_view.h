#pragma once

#include "app/window_state.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <memory>

class QSvgRenderer;

namespace pix {

class DisplayColour;

// The scroll box with the image control in it: the picture stretched to the shown size on a
// canvas of device pixels (one picture pixel a screen pixel at 100 percent, whatever the
// desktop's scale) with its own scroll bars. No widget is ever as large as the shown size (Qt's
// cannot pass 16777215 pixels), so every size an int holds shows; only the visible part is painted,
// and its cost follows the viewport, never the shown size. A side of 0 or less shows nothing.
// A picture with an embedded colour profile is painted converted to the screen's colours.
class ImageView : public QAbstractScrollArea {
  public:
    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    void draw(const ImageControlState& image);
    // Paints the top rows of a picture being opened, at its own size, once they fill what
    // will show of it; the picture itself comes with the next draw.
    void showOpeningRows(const Bitmap& picture, int rows);

    // The shown size; 0 x 0 when a side is 0 or less.
    QSize canvasSize() const { return canvas_; }
    // Whether a paint now shows a picture (one being opened included).
    bool showsPicture() const { return opening_ || !picture_.empty(); }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    // Takes a new canvas size: what was scaled for the old one goes and the scroll bars follow.
    // False when the size is the one there was.
    bool setCanvas(QSize canvas);
    void updateScrollBars();
    // The canvas pixel, in device pixels, at the viewport's top left for these scroll values.
    QPoint canvasOffset(qreal ratio, QPoint scroll) const;
    QPoint scrollValues() const;
    void paintVector(QPainter& painter, QPoint part, QSize size, QPoint at);

    Picture picture_;
    const Bitmap* opening_ = nullptr;            // painted in place of picture_ while set
    const std::uint8_t* openingShown_ = nullptr; // the pixels of the opening painted last
    QSize canvas_;
    std::unique_ptr<QSvgRenderer> renderer_;
    QImage vectorCache_; // the vector picture at the shown size, when small enough
    std::shared_ptr<const DisplayColour> colour_; // null: painted as the numbers are
    // The part of the canvas last converted for the screen, kept for repaints of it (a window
    // uncovered, a dialog closed) until the picture or its size changes.
    QImage converted_;
    QRect convertedArea_;
};

} // namespace pix
