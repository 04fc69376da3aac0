#include "shell/window_activation.h"

#include <QGuiApplication>
#include <QWidget>

namespace pix {

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

void bringForward(QWidget& window, const QString& activationToken) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    if (!onWayland()) {
        window.raise();
        window.activateWindow();
        return;
    }
    // Qt's Wayland shell hands a token found in the environment to the compositor on the next
    // activation request, and only then; without one the request would only be refused.
    if (activationToken.isEmpty())
        return;
    qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window.activateWindow();
}

} // namespace pix
