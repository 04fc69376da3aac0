#pragma once

#include <QString>

#include <string>
#include <vector>

namespace pix {

class MainWindow;

// Brings the window forward (with a later start's activation token, where the window system
// wants one) and opens files named on a command line (this start's or a later one's) as
// dropped files open, once no dialog of the window is open. The paths' bytes go to the system
// as given.
void openArrivedFiles(MainWindow& window, const std::vector<std::string>& files,
                      const QString& activationToken = {});

} // namespace pix
