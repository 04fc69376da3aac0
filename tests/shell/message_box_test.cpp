#include "image/bmp_codec.h"
#include "io/file_io.h"
#include "shell/main_window.h"
#include "shell/qt_host.h"
#include "support/bmp_file.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace pix;

namespace {

// The real window over the real host, with one changed page.
struct Window {
    QTemporaryDir folder;
    QtHost host;
    MainWindow window{host, folder.filePath("Pixmoira.ini").toStdString(), "/home/someone/"};

    Window() {
        host.attach(&window, [this] { window.drawModel(); });
        window.show();
        const std::string path = folder.filePath("a.bmp").toStdString();
        writeFileAtomically(path, test::bmpFile(Bitmap(3, 2, PixelFormat::Bgr24)));
        window.dispatch(event::FilesDropped{{path}});
        window.dispatch(event::ComboBoxChange{2, "16*16", 1}); // a changed page
    }
};

// Acts on the message box once it is up; fails the test when none comes.
void whenBoxIsUp(std::function<void(QMessageBox*)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())));
        act(box);
    });
}

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

  private slots:
    // Quitting and closing all ask with はい and いいえ only: Esc and the close button leave
    // the question open and unanswered, and only a button answers it.
    void aYesNoQuestionIsAnsweredOnlyByItsButtons_data() {
        QTest::addColumn<bool>("quit");
        QTest::newRow("closing the window") << true;
        QTest::newRow("closing all pages") << false;
    }
    void aYesNoQuestionIsAnsweredOnlyByItsButtons() {
        QFETCH(bool, quit);
        Window w;
        bool stayedOpen = false;
        bool answeredMeanwhile = true;
        whenBoxIsUp([&](QMessageBox* box) {
            QTest::keyClick(box, Qt::Key_Escape);
            const bool closed = box->close();
            QTest::qWait(50);
            stayedOpen = box->isVisible() && !closed;
            answeredMeanwhile = w.window.model().openPageCount() != 1 || !w.window.isVisible();
            box->button(QMessageBox::No)->click();
        });
        if (quit)
            QVERIFY(w.window.close());
        else
            w.window.dispatch(event::MenuClick{MenuId::AllClose1});
        QVERIFY(stayedOpen);
        QVERIFY(!answeredMeanwhile);
        // いいえ let the page go unsaved: the window closed, or the page.
        QVERIFY(quit ? !w.window.isVisible() : w.window.model().openPageCount() == 0);
    }

    // Closing one page also offers キャンセル, which Esc still means.
    void escIsCancelWhereTheBoxHasIt() {
        Window w;
        whenBoxIsUp([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
        w.window.dispatch(event::MenuClick{MenuId::Close1});
        QCOMPARE(w.window.model().openPageCount(), 1);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
