#include "shell/qt_host.h"

#include "base/error.h"
#include "image/picture_memory.h"
#include "shell/bitmap_image.h"
#include "shell/file_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

#include <cmath>
#include <new>

namespace pix {

namespace {

constexpr const char* kSvgMime = "image/svg+xml";

// A dialog shows the ordinary cursor even while a command holds the wait cursor.
class NormalCursor {
  public:
    NormalCursor() {
        for (; QApplication::overrideCursor(); ++count_)
            QApplication::restoreOverrideCursor();
    }
    ~NormalCursor() {
        for (int i = 0; i < count_; ++i)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

  private:
    int count_ = 0;
};

std::string pathText(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// A box closed without a button answers what its most cautious button would.
MessageAnswer answerFor(int button, MessageButtons buttons) {
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    }
    switch (buttons) {
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return MessageAnswer::Ok;
}

} // namespace

void QtHost::attach(QWidget* window, std::function<void()> drawModel) {
    window_ = window;
    drawModel_ = std::move(drawModel);
}

void QtHost::beforeDialog() {
    if (drawModel_)
        drawModel_();
}

std::optional<std::vector<std::string>> QtHost::openFiles(const OpenFilesRequest& request) {
    beforeDialog();
    const NormalCursor cursor;
    PictureFileDialog dialog(window_, request.filters, request.initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<std::string> paths;
    for (const QString& path : dialog.selectedFiles())
        paths.push_back(pathText(path));
    return paths;
}

std::optional<std::string> QtHost::saveFile(const SaveFileRequest& request) {
    beforeDialog();
    const NormalCursor cursor;
    PictureFileDialog dialog(window_, request.filters, request.initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(request.fileName)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return pathText(dialog.selectedFiles().first());
}

std::optional<std::string> QtHost::inputQuery(const std::string& caption, const std::string& prompt,
                                              const std::string& text) {
    beforeDialog();
    const NormalCursor cursor;
    QInputDialog dialog(window_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(text));
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

MessageAnswer QtHost::messageBox(const std::string& text, const std::string& title,
                                 MessageIcon icon, MessageButtons buttons) {
    beforeDialog();
    const NormalCursor cursor;
    QMessageBox box(qtIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                    qtButtons(buttons), window_);
    box.setDefaultButton(buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes);
    return answerFor(box.exec(), buttons);
}

bool QtHost::clipboardHasPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasImage() || data->hasFormat(kSvgMime));
}

Picture QtHost::clipboardPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    // The drawing itself is kept when one is offered, as a metafile would be.
    if (data->hasFormat(kSvgMime)) {
        const QByteArray svg = data->data(kSvgMime);
        QSvgRenderer renderer(svg);
        const QSize size = renderer.defaultSize();
        if (renderer.isValid() && !size.isEmpty()) {
            checkPictureSize(size.width(), size.height());
            return Picture(VectorImage{size.width(), size.height(), svg.toStdString()});
        }
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            return Picture(toBitmap(image));
    }
    return {};
}

void QtHost::setClipboardBitmap(const Bitmap& bitmap) {
    QGuiApplication::clipboard()->setImage(toQImage(bitmap));
}

ScreenSize QtHost::screenSize() {
    const QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize pixels = screen->geometry().size();
    const QSizeF millimetres = screen->physicalSize();
    return {pixels.width(), pixels.height(), int(std::lround(millimetres.width())),
            int(std::lround(millimetres.height()))};
}

Bitmap QtHost::renderVector(const VectorImage& vector, int width, int height) {
    checkPictureSize(width, height);
    if (width == 0 || height == 0)
        return Bitmap(width, height, PixelFormat::Bgr24);
    checkPictureMemory(width, height, 4);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(Qt::white);
    QSvgRenderer renderer(QByteArray::fromStdString(vector.svg));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(image.rect()));
    painter.end();
    return toBitmap(image);
}

void QtHost::requestClose() {
    // The close runs after the current command has returned, never inside it.
    if (window_)
        QMetaObject::invokeMethod(window_, "close", Qt::QueuedConnection);
}

} // namespace pix
