#pragma once

#include "app/window_state.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace pix {

// The image control: its picture stretched to the control's size. Paints only the exposed
// part, so a huge picture at a large percent scrolls as smoothly as a small one.
class ImageView : public QWidget {
  public:
    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    void draw(const ImageControlState& image);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintVector(QPainter& painter, const QRect& area);

    Picture picture_;
    std::unique_ptr<QSvgRenderer> renderer_;
    QImage vectorCache_; // the vector picture at the control's size, when small enough
};

} // namespace pix
