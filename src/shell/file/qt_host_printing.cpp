/*
 * Lets a person choose a printer and prints a picture on it; choosePrinter has to come first,
 * since it creates the printer that printPicture draws on.
 */
#include "shell/qt_host.h"

#include "base/error.h"
#include "shell/file/printing.h"
#include "shell/normal_cursor.h"

#include <QPrintDialog>
#include <QPrinter>

namespace pix {

QtHost::QtHost() = default;
QtHost::~QtHost() = default;

std::optional<DeviceArea> QtHost::choosePrinter() {
    beforeDialog();
    const NormalCursor cursor;
    // Made once and kept, so the next dialog opens on the same printer object with its earlier
    // settings.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setDocName(QStringLiteral("Pixmoira"));
    }
    QPrintDialog dialog(printer_.get(), window_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return printableArea(*printer_);
}

void QtHost::printPicture(const Picture& picture, const PrintRect& area) {
    if (!printer_)
        throw Error("プリンターが選ばれていません。");
    printPictureOn(*printer_, picture, area);
}

} // namespace pix
