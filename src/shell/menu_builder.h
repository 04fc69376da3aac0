#pragma once

#include "app/window_state.h"
#include "shell/event_sink.h"

#include <QObject>

#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace pix {

// The main menu and the tab pop-up menu, built from the menu table. Opening a menu and
// clicking an item go to the model; shortcut keys are only shown, never registered, because
// the model routes the keys itself.
class MenuBuilder : public QObject {
  public:
    MenuBuilder(QMenuBar* bar, QWidget* popupParent, EventSink sink);

    QMenu* popupMenu() const { return popup_; }
    // Enabled and check marks from the model, by table index.
    void draw(const std::vector<MenuItemState>& states);

  private:
    EventSink sink_;
    QMenu* popup_;
    std::vector<QAction*> actions_; // by table index; separators included
};

} // namespace pix
