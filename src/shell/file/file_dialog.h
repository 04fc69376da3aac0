#pragma once

#include "app/host.h"

#include <QFileDialog>

namespace pix {

class IniFile;
class PicturePreview;

// Qt's own file dialog with our type list and a picture preview beside the files. The entries
// read exactly as given ("Picture (*.jpg;*.jpeg;*.bmp)"), while the listing filters by every
// pattern of the entry. The preview follows the file under the cursor and a name typed in
// full. It opens at the size the person last gave it, kept in settings when given, or at one
// that shows each file's name, size, kind and date beside the preview.
class PictureFileDialog : public QFileDialog {
  public:
    PictureFileDialog(QWidget* parent, const std::vector<FileFilter>& filters,
                      const std::string& folder, IniFile* settings = nullptr);

    // Save mode: the folder must exist, and an existing file is replaced only after a Yes.
    void accept() override;
    // Remembers the size the dialog closes at.
    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void applyPatterns(const QString& entryText);
    void widenColumns();
    void previewTypedName(const QString& text);
    const FileFilter* filterOf(const QString& entryText) const;

    std::vector<FileFilter> filters_;
    IniFile* settings_;
    QSize openedAt_;
    bool fitPending_ = false;
    PicturePreview* preview_;
    // The name as it stood before the person touched the type list.
    QString nameBeforeEntry_;
};

} // namespace pix
