#pragma once

#include "app/host.h"

#include <QFileDialog>

namespace pix {

// Qt's own file dialog with our type list and a picture preview beside the files. The entries
// read exactly as given ("Picture (*.jpg;*.jpeg;*.bmp)"), while the listing filters by every
// pattern of the entry.
class PictureFileDialog : public QFileDialog {
  public:
    PictureFileDialog(QWidget* parent, const std::vector<FileFilter>& filters,
                      const std::string& folder);

    // Save mode: the folder must exist, and an existing file is replaced only after a Yes.
    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyPatterns(const QString& entryText);
    const FileFilter* filterOf(const QString& entryText) const;

    std::vector<FileFilter> filters_;
    // The name as it stood before the person touched the type list.
    QString nameBeforeEntry_;
};

} // namespace pix
