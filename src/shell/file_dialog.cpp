#include "shell/file_dialog.h"

#include "shell/picture_preview.h"

#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>

namespace pix {

namespace {

// An entry of several patterns, or of every file, proposes no extension of its own.
bool keepsTypedName(const FileFilter& filter) {
    return filter.patterns.find(';') != std::string::npos || filter.patterns == "*.*";
}

} // namespace

PictureFileDialog::PictureFileDialog(QWidget* parent, const std::vector<FileFilter>& filters,
                                     const std::string& folder)
    : QFileDialog(parent), filters_(filters) {
    setOption(QFileDialog::DontUseNativeDialog);
    // We ask ourselves, in the program's own words.
    setOption(QFileDialog::DontConfirmOverwrite);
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
    // Qt gives a typed name the extension of the entry chosen; for entries without a single
    // extension we put the typed name back, so it is never rewritten.
    if (auto* entries = findChild<QComboBox*>("fileTypeCombo"))
        entries->installEventFilter(this);

    auto* preview = new PicturePreview(this);
    connect(this, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
}

const FileFilter* PictureFileDialog::filterOf(const QString& entryText) const {
    for (const FileFilter& filter : filters_)
        if (QString::fromStdString(filter.text) == entryText)
            return &filter;
    return nullptr;
}

bool PictureFileDialog::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::Wheel)
        if (auto* name = findChild<QLineEdit*>("fileNameEdit"))
            nameBeforeEntry_ = name->text();
    return QFileDialog::eventFilter(watched, event);
}

void PictureFileDialog::applyPatterns(const QString& entryText) {
    const FileFilter* filter = filterOf(entryText);
    if (!filter)
        return;
    if (auto* listing = findChild<QFileSystemModel*>()) {
        QStringList patterns =
            QString::fromStdString(filter->patterns).split(u';', Qt::SkipEmptyParts);
        // In a type list "*.*" means every file, names without a dot included; Qt's
        // matching would want the dot.
        for (QString& pattern : patterns)
            if (pattern == u"*.*")
                pattern = QStringLiteral("*");
        listing->setNameFilters(patterns);
    }
    auto* name = findChild<QLineEdit*>("fileNameEdit");
    if (acceptMode() == AcceptSave && keepsTypedName(*filter) && name &&
        !nameBeforeEntry_.isEmpty())
        name->setText(nameBeforeEntry_);
}

void PictureFileDialog::accept() {
    const QStringList chosen = selectedFiles();
    if (acceptMode() != AcceptSave || chosen.isEmpty())
        return QFileDialog::accept();
    const QFileInfo file(chosen.first());
    if (file.isDir())
        return QFileDialog::accept(); // Qt opens the folder
    if (!file.absoluteDir().exists()) {
        QMessageBox::warning(
            this, windowTitle(),
            file.absolutePath() +
                QStringLiteral("\nフォルダが見つかりません。\nフォルダ名を確認してください。"));
        return;
    }
    if (file.exists() &&
        QMessageBox::question(
            this, windowTitle(),
            file.fileName() + QStringLiteral(" は既に存在します。\n上書きしますか？"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    QFileDialog::accept();
}

} // namespace pix
