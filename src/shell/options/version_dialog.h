#pragma once

#include "app/options/version_dialog_content.h"

#include <QDialog>

namespace pix {

// "Version情報": the program's icon on a teal panel, its name, version, authorship, a contact
// that can be selected and copied, and the free-memory line.
class VersionDialog : public QDialog {
  public:
    VersionDialog(QWidget* parent, const VersionDialogContent& content);
};

} // namespace pix
