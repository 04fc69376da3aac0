#pragma once

#include "app/host.h"

#include <QFileDialog>

namespace pix {

// Qt's own file dialog with our type list. The entries read exactly as given
// ("Picture (*.jpg;*.jpeg;*.bmp)"), while the listing filters by every pattern of the entry.
class PictureFileDialog : public QFileDialog {
  public:
    PictureFileDialog(QWidget* parent, const std::vector<FileFilter>& filters,
                      const std::string& folder);

  private:
    void applyPatterns(const QString& entryText);

    std::vector<FileFilter> filters_;
};

} // namespace pix
