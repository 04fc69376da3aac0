#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>

class QLabel;

namespace pix {

// The pane beside a file list: the picture under the cursor, scaled to fit, with its pixel
// size. Files are read away from the dialog's thread; a result that arrives after the cursor
// has moved on is dropped, and a file that cannot be read shows nothing.
class PicturePreview : public QWidget {
    Q_OBJECT

  public:
    // A read still running when the pane goes finishes on its own, unseen.
    explicit PicturePreview(QWidget* parent);

    // Starts reading path; an empty path or a folder clears the pane.
    void showFile(const QString& path);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Result {
        QImage image;
        QString size;
        int request = 0;
    };
    void showResult();
    void drawPicture();

    QLabel* picture_;
    QLabel* size_;
    QImage shown_;
    int request_ = 0;
    QFutureWatcher<Result> watcher_;
};

} // namespace pix
