#include "shell/file_dialog.h"

#include <QFile>
#include <QFileSystemModel>

namespace pix {

PictureFileDialog::PictureFileDialog(QWidget* parent, const std::vector<FileFilter>& filters,
                                     const std::string& folder)
    : QFileDialog(parent), filters_(filters) {
    setOption(QFileDialog::DontUseNativeDialog);
    setDirectory(QFile::decodeName(QByteArray::fromStdString(folder)));
    QStringList texts;
    for (const FileFilter& filter : filters)
        texts.append(QString::fromStdString(filter.text));
    setNameFilters(texts);
    // Qt reads only space-separated patterns out of an entry's text, so "*.jpg;*.jpeg" would
    // match nothing; after Qt has applied an entry we hand its listing the patterns ourselves.
    connect(this, &QFileDialog::filterSelected, this, &PictureFileDialog::applyPatterns);
    if (!texts.isEmpty())
        applyPatterns(texts.first());
}

void PictureFileDialog::applyPatterns(const QString& entryText) {
    auto* listing = findChild<QFileSystemModel*>();
    if (!listing)
        return;
    for (const FileFilter& filter : filters_)
        if (QString::fromStdString(filter.text) == entryText) {
            QStringList patterns =
                QString::fromStdString(filter.patterns).split(u';', Qt::SkipEmptyParts);
            // In a type list "*.*" means every file, names without a dot included; Qt's
            // matching would want the dot.
            for (QString& pattern : patterns)
                if (pattern == u"*.*")
                    pattern = QStringLiteral("*");
            listing->setNameFilters(patterns);
            return;
        }
}

} // namespace pix
