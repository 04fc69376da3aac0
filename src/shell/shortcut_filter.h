#pragma once

#include "shell/event_sink.h"

#include <QObject>

class QWidget;

namespace pix {

// Watches the key presses of one window and hands those a menu item carries to the model,
// telling whether the focus is in the tab area. A key the model takes goes no further, so a
// menu key pressed in a combo box never reaches the box.
class ShortcutFilter : public QObject {
  public:
    ShortcutFilter(QWidget* window, QWidget* tabArea, EventSink sink);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    QWidget* tabArea_;
    EventSink sink_;
};

} // namespace pix
