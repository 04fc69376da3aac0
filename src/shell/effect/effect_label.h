#pragma once

#include "app/window_state.h"

#include <QLabel>

namespace pix {

// The label naming the last effect: it reports presses, releases and left clicks.
class EffectLabel : public QLabel {
    Q_OBJECT
  public:
    explicit EffectLabel(QWidget* parent = nullptr);

    void draw(const EffectLabelState& state);

  signals:
    void pressed();
    // A left click, reported before the release, as the platform this mimics did.
    void clicked();
    void released();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace pix
