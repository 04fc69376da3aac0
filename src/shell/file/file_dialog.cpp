#include "shell/file/file_dialog.h"

#include "base/display_name.h"
#include "base/error.h"
#include "settings/dialog_size.h"
#include "shell/file/native_path.h"
#include "shell/file/picture_preview.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QScreen>
#include <QTreeView>

#include <algorithm>
#include <filesystem>

namespace pix {

namespace {

// The kind column names a picture by its MIME type ("Windows BMP 画像").
QString longestKindName() {
    const QMimeDatabase types;
    QString longest;
    for (const char* type : {"image/jpeg", "image/bmp"}) {
        const QString name = types.mimeTypeForName(QString::fromLatin1(type)).comment();
        if (name.size() > longest.size())
            longest = name;
    }
    return longest;
}

// An entry of several patterns, or of every file, proposes no extension of its own.
bool keepsTypedName(const FileFilter& filter) {
    return filter.patterns.find(';') != std::string::npos || filter.patterns == "*.*";
}

} // namespace

PictureFileDialog::PictureFileDialog(QWidget* parent, const std::vector<FileFilter>& filters,
                                     const std::string& folder, IniFile* settings)
    : QFileDialog(parent), filters_(filters), settings_(settings) {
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

    preview_ = new PicturePreview(this);
    connect(this, &QFileDialog::currentChanged, preview_, &PicturePreview::showFile);
    if (auto* name = findChild<QLineEdit*>("fileNameEdit"))
        connect(name, &QLineEdit::textEdited, this, &PictureFileDialog::previewTypedName);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(preview_, 0, grid->columnCount(), grid->rowCount(), 1);

    widenColumns();
    const std::optional<DialogSize> stored =
        settings ? readFileDialogSize(*settings) : std::nullopt;
    if (stored) {
        resize(stored->width, stored->height);
    } else {
        resize(sizeHint().width(), std::max(sizeHint().height(), 24 * fontMetrics().height()));
        fitPending_ = true;
    }
    openedAt_ = size();
}

// Qt gives the size, kind and date columns room for "128.88 GB" and a short date, so a size in
// KiB and a date with a four-digit year are cut; they get room for what they show here.
void PictureFileDialog::widenColumns() {
    auto* files = findChild<QTreeView*>("treeView");
    if (!files)
        return;
    QHeaderView* header = files->header();
    const QFontMetrics metrics(files->font());
    const QString samples[] = {
        {},
        QStringLiteral("1023.99 KiB"),
        longestKindName(),
        QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 59)), QLocale::ShortFormat)};
    const int padding = 3 * metrics.averageCharWidth();
    for (int section = 1; section < header->count() && section < 4; ++section)
        header->resizeSection(section,
                              std::max(header->sectionSize(section),
                                       metrics.horizontalAdvance(samples[section]) + padding));
}

// Without a stored size the dialog grows, once its layout stands, until the list shows all
// four columns beside the preview, as far as the screen allows.
void PictureFileDialog::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    auto* files = findChild<QTreeView*>("treeView");
    if (!fitPending_ || !files)
        return;
    fitPending_ = false;
    int columns = 0;
    for (int section = 0; section < files->header()->count() && section < 4; ++section)
        columns += files->header()->sectionSize(section);
    // The preview and the side bar take their share of what the dialog grows by: a few rounds.
    const QSize largest = screen() ? screen()->availableSize() : QSize(QWIDGETSIZE_MAX, 0);
    for (int round = 0; round < 4; ++round) {
        const int missing = columns - files->viewport()->width();
        if (missing <= 0 || width() >= largest.width())
            break;
        resize(std::min(width() + missing, largest.width()), height());
    }
    openedAt_ = size();
}

void PictureFileDialog::previewTypedName(const QString& text) {
    const QString typed = QFileInfo(directory(), text).absoluteFilePath();
    if (!text.isEmpty() && fileTypeAt(nativePath(typed)) == std::filesystem::file_type::regular)
        preview_->showFile(typed);
}

void PictureFileDialog::done(int result) {
    if (settings_ && size() != openedAt_) {
        try {
            writeFileDialogSize(*settings_, {width(), height()});
        } catch (const Error&) {
            // Only a convenience: a settings file that refuses it keeps the old size.
        }
    }
    QFileDialog::done(result);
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
    if (chosen.isEmpty())
        return QFileDialog::accept();
    if (acceptMode() != AcceptSave) {
        // Qt looks for a name it read with U+FFFD by the bytes it writes for it, finds nothing
        // and refuses; the file of the name's own bytes is there, so the dialog ends without
        // Qt's check.
        const auto byItsBytesOnly = [](const QString& path) {
            return !QFileInfo::exists(path) &&
                   fileTypeAt(nativePath(path)) == std::filesystem::file_type::regular;
        };
        const auto there = [&](const QString& path) {
            return QFileInfo::exists(path) || byItsBytesOnly(path);
        };
        if (std::all_of(chosen.begin(), chosen.end(), there) &&
            std::any_of(chosen.begin(), chosen.end(), byItsBytesOnly))
            return done(QDialog::Accepted);
        return QFileDialog::accept();
    }
    const std::filesystem::path target = nativePath(QFileInfo(chosen.first()).absoluteFilePath());
    using Type = std::filesystem::file_type;
    if (fileTypeAt(target) == Type::directory)
        return QFileDialog::accept(); // Qt opens the folder
    const auto shown = [](const std::filesystem::path& path) {
        return QString::fromStdString(displayName(path.string()));
    };
    if (fileTypeAt(target.parent_path()) != Type::directory) {
        QMessageBox::warning(
            this, windowTitle(),
            shown(target.parent_path()) +
                QStringLiteral("\nフォルダが見つかりません。\nフォルダ名を確認してください。"));
        return;
    }
    const Type there = fileTypeAt(target);
    if (there != Type::not_found && there != Type::none &&
        QMessageBox::question(
            this, windowTitle(),
            shown(target.filename()) + QStringLiteral(" は既に存在します。\n上書きしますか？"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    QFileDialog::accept();
}

} // namespace pix
