#include "shell/main_window.h"

#include "shell/file/dropped_files.h"
#include "shell/image_view.h"
#include "shell/menu_builder.h"
#include "shell/shortcut_filter.h"
#include "shell/size/size_tool_bar.h"
#include "shell/tab_area.h"
#include "shell/window_activation.h"
#include "shell/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMoveEvent>
#include <QSessionManager>
#include <QVBoxLayout>

namespace pix {

namespace {

class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

bool carriesLocalFiles(const QMimeData* data) {
    return data && !localFilePaths(*data).empty();
}

} // namespace

MainWindow::MainWindow(Host& host, std::string settingsPath, const std::string& homeFolder,
                       const std::string& settingsSeedPath)
    : model_(std::make_unique<WindowModel>(host, std::move(settingsPath), homeFolder,
                                           settingsSeedPath)) {
    setObjectName("Form1");
    const EventSink sink = [this](const UserEvent& event) { return dispatch(event); };

    menus_ = new MenuBuilder(menuBar(), this, sink);
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar_ = new SizeToolBar(client, sink);
    tabArea_ = new TabArea(client, menus_->popupMenu(), sink);
    layout->addWidget(toolBar_);
    layout->addWidget(tabArea_, 1);
    setCentralWidget(client);
    toolBar_->scrollWithWheel(tabArea_->imageView()->viewport());
    qApp->installEventFilter(new ShortcutFilter(this, tabArea_, sink));
    setAcceptDrops(true);

    // The placement is the outer frame; its size is known only once the window manager has
    // framed the window (moveEvent), until then the client area takes the whole size.
    const WindowPlacement placement = placementOnScreens(model_->placement);
    move(placement.left, placement.top);
    resize(placement.width, placement.height);
    pendingFrameSize_ = QSize(placement.width, placement.height);
    if (placement.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    // The session ending asks what closing the window asks; a page kept open keeps it going.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (manager.allowsInteraction() && !close())
            manager.cancel();
        manager.release();
    });
    drawModel();
    // With every box disabled at start, the tab area holds the focus.
    tabArea_->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::setEventObserver(std::function<void(const UserEvent&)> observer) {
    observer_ = std::move(observer);
}

DispatchResult MainWindow::dispatch(const UserEvent& event) {
    if (observer_)
        observer_(event);
    DispatchResult result;
    {
        const WaitCursor cursor;
        result = model_->dispatch(event);
    }
    drawModel();
    return result;
}

void MainWindow::drawModel() {
    const WindowControls& controls = model_->controls();
    const QString caption = QString::fromStdString(controls.caption);
    if (windowTitle() != caption)
        setWindowTitle(caption);
    toolBar_->draw(controls);
    tabArea_->draw(controls.TabControl1, model_->pages().tabTexts(), controls.Image1);
    menus_->draw(controls.menuItems);
}

WindowPlacement MainWindow::currentPlacement() const {
    // The outer frame, as the window manager reports it; a maximized window keeps its restored
    // placement.
    const QSize frameExtra = frameGeometry().size() - size();
    WindowPlacement placement;
    if (isMaximized()) {
        const QRect normal = normalGeometry();
        placement = {normal.x(), normal.y(), normal.width() + frameExtra.width(),
                     normal.height() + frameExtra.height(), true};
    } else {
        const QRect frame = frameGeometry();
        placement = {frame.x(), frame.y(), frame.width(), frame.height(), false};
    }
    // A Wayland window is never told where it is: the stored position is kept as it was.
    if (onWayland()) {
        placement.left = model_->placement.left;
        placement.top = model_->placement.top;
    }
    return placement;
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    const QSize frameExtra = frameGeometry().size() - size();
    if (pendingFrameSize_.isValid() && !frameExtra.isNull() && !isMaximized()) {
        resize(pendingFrameSize_ - frameExtra);
        pendingFrameSize_ = QSize();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (dispatch(event::CloseRequest{currentPlacement()}).closeAllowed)
        event->accept();
    else
        event->ignore();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (carriesLocalFiles(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (carriesLocalFiles(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths =
        event->mimeData() ? localFilePaths(*event->mimeData()) : std::vector<std::string>{};
    if (paths.empty())
        return;
    event->acceptProposedAction();
    // Opening may ask questions; they come after the drag has ended, not inside it.
    QMetaObject::invokeMethod(
        this, [this, paths] { dispatch(event::FilesDropped{paths}); }, Qt::QueuedConnection);
}

} // namespace pix
