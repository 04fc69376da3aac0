/*
 * Runs the options and version dialogs modally over the window, each after the model has been
 * drawn.
 */
#include "shell/normal_cursor.h"
#include "shell/options/options_dialog.h"
#include "shell/options/version_dialog.h"
#include "shell/qt_host.h"

namespace pix {

bool QtHost::showOptionsDialog(OptionsDialogState& dialog) {
    beforeDialog();
    // Made before the dialog and so destroyed after it, when the wait cursor returns.
    const NormalCursor cursor;
    OptionsDialog window(window_, dialog);
    return window.exec() == QDialog::Accepted;
}

void QtHost::showVersionDialog(const VersionDialogContent& content) {
    beforeDialog();
    const NormalCursor cursor;
    VersionDialog window(window_, content);
    window.exec();
}

} // namespace pix
