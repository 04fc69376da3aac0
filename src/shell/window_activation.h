#pragma once

#include <QString>

class QWidget;

namespace pix {

// Whether the program runs on a Wayland compositor, where a window can neither place itself
// nor come forward on its own.
bool onWayland();

// Brings window forward as far as the window system lets a program: on X11 it is raised and
// activated; on Wayland it is activated with the token a launcher gave the start that asked
// for it (XDG_ACTIVATION_TOKEN), and without one it stays where it is, quietly.
void bringForward(QWidget& window, const QString& activationToken);

} // namespace pix
