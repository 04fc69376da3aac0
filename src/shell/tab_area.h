#pragma once

#include "app/window_state.h"
#include "shell/event_sink.h"

#include <QWidget>

#include <string>
#include <vector>

class QBoxLayout;
class QMenu;
class QTabBar;

namespace pix {

class ImageView;

// The tab control: a row of tabs, one per page, and the scroll box showing the image control.
// A right click anywhere inside opens the tab pop-up menu.
class TabArea : public QWidget {
  public:
    TabArea(QWidget* parent, QMenu* popupMenu, EventSink sink);

    // The tabs' look and choice, one tab a text, and the image control.
    void draw(const TabControlState& tabs, const std::vector<std::string>& tabTexts,
              const ImageControlState& image);

    ImageView* imageView() const { return imageView_; }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void drawLook(const TabControlState& tabs);

    QMenu* popupMenu_;
    QBoxLayout* layout_;
    QTabBar* tabBar_;
    ImageView* imageView_;
};

} // namespace pix
