#include "shell/file_arrivals.h"

#include "shell/main_window.h"
#include "shell/window_activation.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace pix {

namespace {

constexpr int kRetryMilliseconds = 250;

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

} // namespace

void openArrivedFiles(MainWindow& window, const std::vector<std::string>& files,
                      const QString& activationToken) {
    const QPointer<MainWindow> target(&window);
    QTimer::singleShot(
        0, &window, [target, files, activationToken] { deliver(target, files, activationToken); });
}

} // namespace pix
