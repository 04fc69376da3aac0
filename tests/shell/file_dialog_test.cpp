#include "app/file/picture_filters.h"
#include "shell/file_dialog.h"

#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace pix;

class FileDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Entries read exactly as given, and each lists the files of all its patterns.
    void entryListsItsFiles_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("every picture") << 0 << QStringList{"a.jpg", "b.jpeg", "c.bmp"};
        QTest::newRow("bitmaps") << 3 << QStringList{"c.bmp"};
        QTest::newRow("all files")
            << 4 << QStringList{"README", "a.jpg", "b.jpeg", "c.bmp", "d.txt"};
    }
    void entryListsItsFiles() {
        QFETCH(int, entry);
        QFETCH(QStringList, listed);
        QTemporaryDir folder;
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
        emit entries->activated(entry);
        emit entries->textActivated(entries->itemText(entry));

        auto* listing = dialog.findChild<QFileSystemModel*>();
        const QModelIndex root = listing->index(folder.path());
        const auto names = [&] {
            QStringList found;
            for (int row = 0; row < listing->rowCount(root); ++row)
                found << listing->index(row, 0, root).data().toString();
            found.sort();
            return found;
        };
        QTRY_COMPARE(names(), listed);
    }
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
