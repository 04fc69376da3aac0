#pragma once

class QApplication;

namespace pix {

// The program's name, Qt's Japanese button texts, the window font, and freed picture buffers
// kept for reuse. No display name is set: the X11 platform would append it to every window
// title.
void setUpApplication(QApplication& application);

} // namespace pix
