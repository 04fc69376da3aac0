#pragma once

#include "app/window_model.h"

#include <QMainWindow>

#include <functional>
#include <memory>

namespace pix {

class MenuBuilder;
class SizeToolBar;
class TabArea;

// The main window: it builds the widgets and menus, turns each user action into one
// dispatch to the model, and after each one draws the whole model back into the widgets.
class MainWindow : public QMainWindow {
  public:
    MainWindow(Host& host, std::string settingsPath, const std::string& homeFolder,
               const std::string& settingsSeedPath = {});
    ~MainWindow() override;

    WindowModel& model() { return *model_; }

    // Draws the model into the widgets with their signals blocked, so nothing drawn here
    // ever comes back as a user action.
    void drawModel();

    // The one road of every user action into the model; the wait cursor shows meanwhile.
    DispatchResult dispatch(const UserEvent& event);

    // Sees every user action before the model does (tests count them here).
    void setEventObserver(std::function<void(const UserEvent&)> observer);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    WindowPlacement currentPlacement() const;

    std::unique_ptr<WindowModel> model_;
    std::function<void(const UserEvent&)> observer_;
    MenuBuilder* menus_;
    SizeToolBar* toolBar_;
    TabArea* tabArea_;
    QSize pendingFrameSize_; // the stored frame size, until the frame's margins are known
};

} // namespace pix
