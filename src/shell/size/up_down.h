#pragma once

#include "app/window_state.h"

#include <QWidget>

class QToolButton;

namespace pix {

// A pair of stacked arrow buttons stepping a position within a range, without wrapping.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    explicit UpDown(QWidget* parent = nullptr);

    void draw(const UpDownState& state);

  signals:
    // A button or arrow key moved the position; position is the new one.
    void stepped(bool up, int position);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void step(bool up);

    QToolButton* up_;
    QToolButton* down_;
    UpDownState state_;
};

} // namespace pix
