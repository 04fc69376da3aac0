/*
 * Keeps a stored window frame if it touches a current screen, else builds a default one that takes
 * over only the maximized flag.
 */
#include "shell/window_placement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace pix {

WindowPlacement placementOnScreens(const WindowPlacement& stored) {
    const QRect frame(stored.left, stored.top, stored.width, stored.height);
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().intersects(frame))
            return stored;
    WindowPlacement placement;
    placement.maximized = stored.maximized;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        // The defaults count from the primary screen's corner: with that screen at x 1920, left
        // grows by 1920.
        placement.left += primary->geometry().x();
        placement.top += primary->geometry().y();
    }
    return placement;
}

} // namespace pix
