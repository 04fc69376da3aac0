#include "shell/file_arrivals.h"

#include "shell/main_window.h"
#include "shell/window_activation.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>

namespace pix {

namespace {

constexpr int kRetryMilliseconds = 250;
// How long files wait for the window's first showing on the screen at most.
constexpr int kExposureWaitMilliseconds = 1000;

void deliver(const QPointer<MainWindow>& window, const std::vector<std::string>& files,
             const QString& activationToken) {
    if (!window)
        return;
    // A command is waiting on a dialog; the files come after it.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kRetryMilliseconds, window, [window, files, activationToken] {
            deliver(window, files, activationToken);
        });
        return;
    }
    bringForward(*window, activationToken);
    if (!files.empty())
        window->dispatch(event::FilesDropped{files});
}

// Runs its task once, after the window's first showing on the screen has been painted (or
// after a second, whichever comes first), then goes.
class AfterExposure : public QObject {
  public:
    AfterExposure(QWindow* window, std::function<void()> task)
        : QObject(window), task_(std::move(task)) {
        window->installEventFilter(this);
        QTimer::singleShot(kExposureWaitMilliseconds, this, [this] { run(); });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window paints as the event is handled; the task comes after.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QTimer::singleShot(0, this, [this] { run(); });
        return false;
    }

  private:
    void run() {
        if (!task_)
            return;
        std::exchange(task_, nullptr)();
        deleteLater();
    }

    std::function<void()> task_;
};

} // namespace

void openArrivedFiles(MainWindow& window, const std::vector<std::string>& files,
                      const QString& activationToken) {
    const QPointer<MainWindow> target(&window);
    auto task = [target, files, activationToken] { deliver(target, files, activationToken); };
    // At start the window shows first, so that an opened picture's first rows can paint on the
    // screen while the rest is decoded.
    QWindow* shown = window.windowHandle();
    if (shown && window.isVisible() && !window.isMinimized() && !shown->isExposed())
        new AfterExposure(shown, std::move(task));
    else
        QTimer::singleShot(0, &window, std::move(task));
}

} // namespace pix
