#include "shell/file_arrivals.h"

#include "shell/main_window.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>

namespace pix {

namespace {

constexpr int kRetryMilliseconds = 250;

void deliver(const QPointer<MainWindow>& window, const QStringList& files) {
    if (!window)
        return;
    // A command is waiting on a dialog; the files come after it.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kRetryMilliseconds, window, [window, files] { deliver(window, files); });
        return;
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    if (files.isEmpty())
        return;
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(QFile::encodeName(file).toStdString());
    window->dispatch(event::FilesDropped{std::move(paths)});
}

} // namespace

void openArrivedFiles(MainWindow& window, const QStringList& files) {
    const QPointer<MainWindow> target(&window);
    QTimer::singleShot(0, &window, [target, files] { deliver(target, files); });
}

} // namespace pix
