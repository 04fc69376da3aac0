#pragma once

#include <QStringList>

namespace pix {

class MainWindow;

// Brings the window forward and opens files named on a command line (this start's or a later
// one's) as dropped files open, once no dialog of the window is open.
void openArrivedFiles(MainWindow& window, const QStringList& files);

} // namespace pix
