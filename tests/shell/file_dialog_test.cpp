/*
 * Exercises the picture file dialog, its preview pane and the host calls that run the dialog,
 * using real files in temporary folders. Widgets are found by object name and driven as a person
 * would drive them, by typing, picking and accepting. Host calls and message boxes block, so a
 * test queues its answer with whenModal first, and the answer then runs inside the event loop of
 * the blocking call. Preview reads finish on another thread, so a test polls with the QTRY macros
 * for something to appear, and calls finishReads before checking that nothing did.
 */
#include "app/file/picture_filters.h"
#include "image/jpeg_codec.h"
#include "io/file_io.h"
#include "settings/ini_file.h"
#include "shell/file/file_dialog.h"
#include "shell/file/native_path.h"
#include "shell/file/picture_preview.h"
#include "shell/qt_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <filesystem>
#include <functional>

using namespace pix;

namespace {

// Runs act on the modal window once it is up (the dialog, or a box over it).
void whenModal(std::function<void(QWidget*)> act) {
    // The zero timer cannot fire before an event loop runs, so the caller can go straight on to
    // the blocking call. The action is moved into the timer's lambda because this function has
    // returned by then; whatever the action captures by reference must still be alive when the
    // loop runs.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* modal = nullptr;
        // The timer may fire before the modal window is up, so this keeps processing events until
        // there is one. If none comes, the macro returns from the lambda and the action is not
        // run.
        QTRY_VERIFY((modal = QApplication::activeModalWidget()) != nullptr);
        act(modal);
    });
}

// Lets every preview read started so far end and its result reach the pane (the reads run on
// the global pool; their results arrive as posted events).
void finishReads() {
    // The order matters: pending events go first because one of them may start a read, then the
    // pool is drained, and only then can the posted results be delivered.
    QCoreApplication::processEvents();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
}

// The pixels are left as a new Bitmap has them, since the tests compare only the size and whether
// something shows.
void writeJpeg(const QString& path, int width, int height) {
    Bitmap bitmap(width, height, PixelFormat::Bgr24);
    writeFileAtomically(QFile::encodeName(path).toStdString(), encodeJpeg(bitmap, 90));
}

// What the preview pane shows: a picture or none, and the text under it.
bool showsPicture(const PicturePreview& pane) {
    // A null pixmap counts as no picture. The label is used without a check, so the pane must have
    // a child called previewPicture.
    return !pane.findChild<QLabel*>("previewPicture")->pixmap().isNull();
}

// The same label carries the size of a good picture and the reason a bad one cannot be shown, so
// tests compare error texts through this function too.
QString sizeText(const PicturePreview& pane) {
    return pane.findChild<QLabel*>("previewSize")->text();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot it is named after, which then runs once per row. Each test makes its own temporary folder,
// so files of one test cannot turn up in the listing of another.
class FileDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Entries read exactly as given, and each lists the files of all its patterns.
    void entryListsItsFiles_data() {
        // The number is the position in the type list: 0 is the entry for all pictures, 3 the
        // bitmaps and 4 all files. A change in the order of pictureFileFilters moves these
        // numbers.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("every picture") << 0 << QStringList{"a.jpg", "b.jpeg", "c.bmp"};
        QTest::newRow("bitmaps") << 3 << QStringList{"c.bmp"};
        // README has no extension, so it shows that this entry does not ask for a dot in the name.
        // It stands first because the plain string sort puts capitals before small letters.
        QTest::newRow("all files")
            << 4 << QStringList{"README", "a.jpg", "b.jpeg", "c.bmp", "d.txt"};
    }
    void entryListsItsFiles() {
        QFETCH(int, entry);
        QFETCH(QStringList, listed);
        QTemporaryDir folder;
        // The files stay empty, since the listing goes by name alone.
        for (const char* name : {"a.jpg", "b.jpeg", "c.bmp", "d.txt", "README"}) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        PictureFileDialog dialog(nullptr, pictureFileFilters(), folder.path().toStdString());
        auto* entries = dialog.findChild<QComboBox*>("fileTypeCombo");
        QVERIFY(entries);
        QCOMPARE(entries->itemText(0), QString("Picture (*.jpg;*.jpeg;*.bmp)"));
        dialog.show();
        // A person picking the entry from the list.
        entries->setCurrentIndex(entry);
        // Setting the index from code does not send the signals that Qt keeps for a person's pick,
        // so both are sent by hand. Without them a dialog that listens for picks would not change
        // its filter.
        emit entries->activated(entry);
        emit entries->textActivated(entries->itemText(entry));

        auto* listing = dialog.findChild<QFileSystemModel*>();
        const QModelIndex root = listing->index(folder.path());
        // QFileSystemModel reads the folder on another thread, so the rows arrive some time after
        // the dialog is shown. This is a function so that each poll of the comparison reads the
        // rows afresh.
        const auto names = [&] {
            QStringList found;
            for (int row = 0; row < listing->rowCount(root); ++row)
                found << listing->index(row, 0, root).data().toString();
            // The order of the rows is not under test, so both sides are compared in sorted order.
            found.sort();
            return found;
        };
        QTRY_COMPARE(names(), listed);
    }

    void saveDialogAsksWithItsTitleAndAddsJpeg() {
        QTemporaryDir folder;
        QtHost host;
        // Filled in while the dialog is up and compared after it has closed. A failed check inside
        // the lambda would leave only the lambda, not the test.
        QString title, proposed;
        QStringList entries;
        whenModal([&](QWidget* modal) {
            auto* dialog = dynamic_cast<PictureFileDialog*>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            entries = dialog->nameFilters();
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            proposed = name->text();
            // The name has no extension, so accepting has to supply one.
            name->setText("typed");
            dialog->accept();
        });
        // Returns only after the queued action has accepted the dialog. The last two values are
        // the proposed name and the extension to add.
        const std::optional<std::string> chosen =
            host.saveFile({"名前を付けて保存 (a.jpg)", pictureFileFilters(),
                           folder.path().toStdString(), "Image", "jpeg"});
        QCOMPARE(title, QString("名前を付けて保存 (a.jpg)"));
        // This order is what the entry numbers in the data tables of this class rely on.
        QCOMPARE(entries,
                 (QStringList{"Picture (*.jpg;*.jpeg;*.bmp)", "JPEG イメージファイル (*.jpg)",
                              "JPEG イメージファイル (*.jpeg)", "ビットマップ (*.bmp)",
                              "すべてのファイル"}));
        QCOMPARE(proposed, QString("Image"));
        QVERIFY(chosen);
        // The asked extension wins over the first pattern of the list: "typed" becomes typed.jpeg,
        // not typed.jpg.
        QCOMPARE(QString::fromStdString(*chosen), folder.filePath("typed.jpeg"));
    }

    // Entries without a single extension leave a typed name as it is.
    void typeEntriesKeepATypedName_data() {
        // The entry to reach, and the name that x.jpg must have become once it is reached.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("name");
        QTest::newRow("every picture keeps .jpg") << 0 << "x.jpg";
        QTest::newRow("all files keep .jpg") << 4 << "x.jpg";
        QTest::newRow("bitmaps give .bmp") << 3 << "x.bmp";
    }
    void typeEntriesKeepATypedName() {
        QFETCH(int, entry);
        QFETCH(QString, name);
        QTemporaryDir folder;
        PictureFileDialog dialog(nullptr, pictureFileFilters(), folder.path().toStdString());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.show();
        auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
        auto* entries = dialog.findChild<QComboBox*>("fileTypeCombo");
        // From the entry next to it, by a key.
        const int start = entry == 0 ? 1 : entry - 1;
        // The start is a neighbour of the wanted entry, so that one arrow key reaches it. Entry 0
        // starts at 1 and goes up; entry 3 starts at 2 and goes down; entry 4 starts at 3 and goes
        // down.
        entries->setCurrentIndex(start);
        // The name is set after the starting entry, so that only the key press can change it.
        edit->setText("x.jpg");
        // A key press counts as a person's choice, which setCurrentIndex does not. For entry 3 it
        // turns x.jpg into x.bmp, while entries 0 and 4 leave x.jpg alone.
        QTest::keyClick(entries, entry > start ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(entries->currentIndex(), entry);
        QCOMPARE(edit->text(), name);
    }

    void saveNeedsAnExistingFolderAndAYesToReplace() {
        QTemporaryDir folder;
        // The temporary QFile closes at the end of the statement and leaves an empty old.jpg
        // behind, which is enough to bring up the replace question.
        QFile(folder.filePath("old.jpg")).open(QIODevice::WriteOnly);
        PictureFileDialog dialog(nullptr, pictureFileFilters(), folder.path().toStdString());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setWindowTitle("save");
        dialog.show();
        auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
        QStringList boxes;
        // Has to be called before accept, which does not return until its box is answered. The
        // button is captured by value because this function has returned by the time the box
        // appears.
        const auto answerBox = [&](QMessageBox::StandardButton button) {
            whenModal([&boxes, button](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box);
                boxes << box->text();
                box->button(button)->click();
            });
        };

        // The folder "missing" was not created, so accept must stop at a message and keep the
        // dialog open.
        edit->setText(folder.filePath("missing/new.jpg"));
        answerBox(QMessageBox::Ok);
        dialog.accept();
        edit->setText("old.jpg");
        answerBox(QMessageBox::No);
        dialog.accept();
        // A dialog starts with the result Rejected, and a refused accept must leave it so. The
        // check covers both refusals, the missing folder and the No.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        answerBox(QMessageBox::Yes);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // One box for the missing folder and two replace questions, answered No and then Yes.
        QCOMPARE(boxes.size(), 3);
        QVERIFY(boxes[0].contains("フォルダが見つかりません"));
        QCOMPARE(boxes[1], QString("old.jpg は既に存在します。\n上書きしますか？"));
    }

    // A name from an old archive (Shift-JIS, no UTF-8) reads with U+FFFD in Qt's dialog.
    // Chosen so, or typed as the tabs show it, it is the file of those bytes; saving as it is
    // proposed asks before replacing that file, naming it as the tabs do. Between two names
    // that read the same nothing is guessed.
    void anOldArchiveNameIsChosenByItsBytes() {
        QTemporaryDir folder;
        // Paths are put together as bytes here, because going through QString would lose the bytes
        // that are not UTF-8. The slash at the end lets a name be appended directly.
        const std::string base = QFile::encodeName(folder.path()).toStdString() + "/";
        // Qt cannot name these files to remove them.
        const struct RemovedByBytes {
            // Declared after the temporary folder and therefore destroyed before it, so the files
            // are gone by the time QTemporaryDir cleans up. The error code keeps remove_all from
            // throwing out of a destructor.
            std::string folder;
            ~RemovedByBytes() {
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
            }
        } removed{base};
        const std::string photo = "\x8e\xca\x90\x5e.jpg"; // 写真.jpg in CP932
        // The names differ only in their first byte, and neither byte is valid UTF-8 there, so Qt
        // reads both names as the same text.
        const std::string twins[] = {"\x93\xfa.jpg", "\x94\xfa.jpg"};
        for (const std::string& name : {photo, twins[0], twins[1]})
            writeFileAtomically(base + name, encodeJpeg(Bitmap(4, 4, PixelFormat::Bgr24), 90));
        // Gives the text Qt's dialog would show for a name, with U+FFFD in place of the bytes it
        // cannot read.
        const auto asQtReadsIt = [](const std::string& name) {
            return QFile::decodeName(QByteArray::fromStdString(name));
        };
        QtHost host;
        // Types a name into the open dialog, accepts it and returns what the host reports. A
        // refused name leaves the dialog open, so it is rejected by hand; otherwise openFiles
        // would not return and the test would hang.
        const auto opened = [&](const QString& typed) {
            whenModal([&](QWidget* modal) {
                auto* dialog = dynamic_cast<PictureFileDialog*>(modal);
                QVERIFY(dialog);
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
                dialog->accept();
                if (dialog->isVisible()) // refused
                    dialog->reject();
            });
            return host.openFiles({pictureFileFilters(), base});
        };
        const std::optional<std::vector<std::string>> byItsBytes{{base + photo}};
        // Two spellings must lead to the same file: the text with replacement characters, and the
        // real title, which is typed on the next line.
        QCOMPARE(opened(asQtReadsIt(photo)), byItsBytes);
        QCOMPARE(opened("写真.jpg"), byItsBytes);
        // Two files on disk read as this text, so nativePath must give back the plain encoding of
        // the text, which is the name of neither.
        const QString twin = asQtReadsIt(base + twins[0]);
        QCOMPARE(nativePath(twin), QFile::encodeName(twin).toStdString());

        QString proposed, question;
        whenModal([&](QWidget* modal) {
            auto* dialog = dynamic_cast<PictureFileDialog*>(modal);
            QVERIFY(dialog);
            proposed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            // Queued before accept, which blocks on the question. The dialog is itself modal, so
            // waiting for just any modal window, as whenModal does, could pick up the dialog; this
            // waits until the active one is a message box.
            QTimer::singleShot(0, [&question] {
                QMessageBox* box = nullptr;
                QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())));
                question = box->text();
                box->button(QMessageBox::Yes)->click();
            });
            dialog->accept();
            if (dialog->isVisible())
                dialog->reject();
        });
        const std::optional<std::string> saved =
            host.saveFile({"名前を付けて保存", pictureFileFilters(), base, photo, "jpg"});
        QCOMPARE(proposed, QString("写真.jpg"));
        QCOMPARE(question, QString("写真.jpg は既に存在します。\n上書きしますか？"));
        // The person saw a readable name, yet the path returned holds the original bytes, so the
        // save replaces the old file instead of adding a second one beside it.
        QCOMPARE(saved, std::optional(base + photo));
    }

    // Opened without a stored size, every column shows beside the preview; the size a person
    // gives it comes back next time, through the settings file.
    void dialogFitsItsColumnsAndKeepsTheSizeGiven() {
        QTemporaryDir folder;
        IniFile settings(folder.filePath("Pixmoira.ini").toStdString());
        QSize fitted;
        {
            // The inner block ends this dialog before the next is made, so its size has reached
            // the settings by then.
            PictureFileDialog dialog(nullptr, pictureFileFilters(), folder.path().toStdString(),
                                     &settings);
            dialog.show();
            // Column and viewport widths mean little until the window is really laid out, so the
            // test waits for it to be exposed, and then handles the events that the change of view
            // causes.
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto* files = dialog.findChild<QTreeView*>("treeView");
            dialog.setViewMode(QFileDialog::Detail);
            QCoreApplication::processEvents();
            const QHeaderView* header = files->header();
            // The columns of QFileSystemModel are name, size, kind and date, which is why sections
            // 1 and 2 are looked at again below.
            int columns = 0;
            for (int section = 0; section < 4; ++section)
                columns += header->sectionSize(section);
            // All four columns show, or the dialog has grown as wide as the screen lets it
            // (the offscreen screen is 800 pixels wide).
            const int screenWidth = dialog.screen()->availableSize().width();
            QVERIFY2(files->viewport()->width() >= columns || dialog.width() >= screenWidth,
                     qPrintable(QStringLiteral("%1 < %2, dialog %3 of %4")
                                    .arg(files->viewport()->width())
                                    .arg(columns)
                                    .arg(dialog.width())
                                    .arg(screenWidth)));
            // The size and the kind of a file show whole.
            QVERIFY(header->sectionSize(1) >=
                    files->fontMetrics().horizontalAdvance(QStringLiteral("681.5 KiB")));
            // The description of a type is localised, so it is asked for instead of being written
            // out here.
            const QString bmp = QMimeDatabase().mimeTypeForName("image/bmp").comment();
            QVERIFY2(header->sectionSize(2) > files->fontMetrics().horizontalAdvance(bmp),
                     qPrintable(bmp));
            fitted = dialog.size();
            // The size must differ from the fitted one. Otherwise the second dialog could pass by
            // fitting itself again without reading the settings.
            dialog.resize(fitted + QSize(40, 30));
            dialog.reject();
        }
        PictureFileDialog again(nullptr, pictureFileFilters(), folder.path().toStdString(),
                                &settings);
        QCOMPARE(again.size(), fitted + QSize(40, 30));
    }

    void previewFollowsATypedName() {
        QTemporaryDir folder;
        writeJpeg(folder.filePath("typed.jpg"), 40, 30);
        PictureFileDialog dialog(nullptr, pictureFileFilters(), folder.path().toStdString());
        dialog.show();
        auto* preview = dialog.findChild<PicturePreview*>();
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        // One letter short of the file's name, so there is nothing to preview yet.
        QTest::keyClicks(name, "typed.jp");
        // Without this wait the next check could pass merely because a read was still under way.
        finishReads();
        QVERIFY(!showsPicture(*preview));
        QTest::keyClicks(name, "g");
        QTRY_VERIFY(showsPicture(*preview));
        QCOMPARE(sizeText(*preview), QString("40 × 30"));
    }

    void previewShowsThePictureUnderTheCursorAndWhyForBadFiles() {
        QTemporaryDir folder;
        // Large enough that its read takes a while, which the last step of this test relies on.
        writeJpeg(folder.filePath("big.jpg"), 1600, 1200);
        QFile broken(folder.filePath("broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        // Closed before the preview opens it, since written bytes may still sit in the buffer of
        // the QFile.
        broken.close();
        // The frame and scan headers of a 12-bit grey JPEG.
        QFile deep(folder.filePath("deep.jpg"));
        QVERIFY(deep.open(QIODevice::WriteOnly));
        deep.write(QByteArray::fromHex("ffd8ffc1000b0c0008000801011100ffda0008010100003f00ffd9"));
        deep.close();
        // A photograph cut short shows what arrived, and says so.
        QFile whole(folder.filePath("big.jpg"));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile cut(folder.filePath("cut.jpg"));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // The size is stored near the start of a JPEG, so half the bytes still give 1600 by 1200
        // while the picture data breaks off.
        cut.write(bytes.left(bytes.size() / 2));
        cut.close();
        PicturePreview preview(nullptr);
        preview.show();

        preview.showFile(folder.filePath("big.jpg"));
        QTRY_VERIFY(showsPicture(preview));
        QCOMPARE(sizeText(preview), QString("1600 × 1200"));
        preview.showFile(folder.filePath("broken.jpg"));
        // The wait is on the text because the picture of big.jpg may still be showing. Once the
        // text has changed, the picture must be gone as well.
        QTRY_COMPARE(sizeText(preview), QString("JPEG ファイルではありません"));
        QVERIFY(!showsPicture(preview));
        preview.showFile(folder.filePath("deep.jpg"));
        QTRY_COMPARE(sizeText(preview), QString("12 ビット精度の JPEG には対応していません。"));
        QVERIFY(!showsPicture(preview));
        preview.showFile(folder.filePath("cut.jpg"));
        // Here the wait can be on the picture, since deep.jpg left the pane without one.
        QTRY_VERIFY(showsPicture(preview));
        QCOMPARE(sizeText(preview),
                 QString("1600 × 1200\n壊れているため、読めた部分だけを表示しています"));
        // A slow read overtaken by the next one is never shown.
        preview.showFile(folder.filePath("big.jpg"));
        // A folder is no picture, so anything that shows afterwards could only come from the late
        // result of big.jpg.
        preview.showFile(folder.path());
        finishReads();
        QVERIFY(!showsPicture(preview));
    }
};

// Makes this file a program of its own, with a QApplication around the tests. The moc file is
// included after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
