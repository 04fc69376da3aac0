/*
 * Prints solid test pictures through a QPrinter that writes PDF, renders that PDF back to an image
 * with pdftoppm, and compares single pixels with the expected colours. Positions are given in
 * printer pixels from the corner of the printable area, and the fixture converts them to pixels of
 * the rendered sheet. A print has to be finished before it is rendered, and rendered before its
 * page is looked at. The other tests drive Qt's print dialog from a timer and check that an output
 * file that cannot be made ends in an Error.
 */
#include "base/error.h"
#include "shell/file/printing.h"
#include "shell/qt_host.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace pix;

namespace {

constexpr int kRenderDotsPerInch = 100;

// A solid picture of one colour.
Picture solidPicture(int width, int height, QColor colour) {
    Bitmap bitmap(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Bgr24 keeps three bytes a pixel, blue first, so pure red is stored as 0, 0, 255.
            std::uint8_t* pixel = bitmap.row(y) + 3 * x;
            pixel[0] = std::uint8_t(colour.blue());
            pixel[1] = std::uint8_t(colour.green());
            pixel[2] = std::uint8_t(colour.red());
        }
    return Picture(std::move(bitmap));
}

// A print to a PDF file, and its page as poppler's pdftoppm renders it.
struct PdfPrint {
    // Declared before the path, whose initializer asks it for a file name. Its destructor deletes
    // the PDF and the rendered page with the folder.
    QTemporaryDir folder;
    QString pdf = folder.filePath("print.pdf");
    QPrinter printer{QPrinter::HighResolution};
    QImage page;

    PdfPrint() {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    void render() {
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        if (pdftoppm.isEmpty())
            qFatal("pdftoppm is missing: scripts/install-deps.sh installs poppler-utils");
        // With -singlefile pdftoppm adds no page number to the name, so the output is exactly
        // "-page.png" after the PDF's path. If the rendering fails, the image loaded from there is
        // null.
        QProcess::execute(pdftoppm, {"-png", "-singlefile", "-r",
                                     QString::number(kRenderDotsPerInch), pdf, pdf + "-page"});
        page = QImage(pdf + "-page.png");
    }
    // Whether the page shows about that colour at (x, y) printer pixels from the printable
    // area's corner (the PDF may hold the picture compressed).
    bool shows(QColor colour, double x, double y) const {
        // The rendered image covers the whole sheet while x and y count from the printable area,
        // so the unprintable border is added first. At 1200 printer dots per inch the scale is 100
        // / 1200, and printer pixel 1200 falls on rendered pixel 100.
        const QPoint corner = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
        const double scale = double(kRenderDotsPerInch) / printer.resolution();
        const QRgb pixel = page.pixel(int((corner.x() + x) * scale), int((corner.y() + y) * scale));
        return std::abs(qRed(pixel) - colour.red()) < 16 &&
               std::abs(qGreen(pixel) - colour.green()) < 16 &&
               std::abs(qBlue(pixel) - colour.blue()) < 16;
    }
    // Three rendered pixels, clear of the blend at an edge.
    double margin() const { return 3.0 * printer.resolution() / kRenderDotsPerInch; }
};

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kWhite(255, 255, 255);

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT

  private slots:
    // The picture lands at (20, 20)-(right, bottom) printer pixels from the printable area's
    // corner, sized by the screen's and the printer's millimetres.
    void aPrintToPdfHoldsThePictureAtItsPlace() {
        PdfPrint print;
        const DeviceArea page = printableArea(print.printer);
        QVERIFY(page.widthPixels > 0 && page.widthMillimetres > 0);
        const PrintRect area =
            printRectangle(400, 300, plausibleScreen(QtHost().screenSize()), page);
        // Printed pixel for pixel, 400 x 300 would end near (420, 320). Passing 1000 both ways
        // shows that the rectangle was enlarged to the printer's finer dots.
        QVERIFY(area.right > 1000 && area.bottom > 1000);
        // The bitmap is 40 x 30, not the 400 x 300 the rectangle was worked out for, so its
        // printed size can only come from the rectangle.
        printPictureOn(print.printer, solidPicture(40, 30, kRed), area);
        print.render();
        QVERIFY(!print.page.isNull());

        const double m = print.margin();
        // Two opposite corners are red just inside, and one point beyond each of the four sides is
        // white, which pins down every edge to within the margin.
        QVERIFY(print.shows(kRed, area.left + m, area.top + m));
        QVERIFY(print.shows(kRed, area.right - m, area.bottom - m));
        QVERIFY(print.shows(kWhite, area.left - m, area.top + m));
        QVERIFY(print.shows(kWhite, area.left + m, area.top - m));
        QVERIFY(print.shows(kWhite, area.right + m, area.bottom - m));
        QVERIFY(print.shows(kWhite, area.right - m, area.bottom + m));
    }

    void aVectorPictureIsDrawnIntoItsPlaceToo() {
        PdfPrint print;
        const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                "<rect width='10' height='10' fill='#0000ff'/></svg>";
        // The 10 x 10 drawing has to be stretched to a rectangle twice as wide as high. (1000,
        // 500) is well inside it, and x = 2100 lies 100 printer pixels beyond its right edge at
        // 2000.
        printPictureOn(print.printer, Picture(VectorImage{10, 10, svg}), {20, 20, 2000, 1000});
        print.render();
        QVERIFY(print.shows(kBlue, 1000, 500));
        QVERIFY(print.shows(kWhite, 2100, 500));
    }

    // Through Qt's print dialog: its answer is the printer the picture then goes to.
    void theDialogChoosesThePrinterThatPrints() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("chosen.pdf");
        QtHost host;
        // Queued before choosePrinter, which blocks in the dialog's own event loop. That loop runs
        // this callback once the dialog is up, and accept() lets the call return.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* fileName = dialog->findChild<QLineEdit*>("filename");
            QVERIFY(fileName);
            fileName->setText(pdf);
            dialog->accept();
        });
        const std::optional<DeviceArea> printer = host.choosePrinter();
        // More pixels than millimetres means a resolution above 25.4 dots per inch, which catches
        // the two widths being swapped.
        QVERIFY(printer && printer->widthPixels > printer->widthMillimetres);
        // No printer is passed here: the host uses the one accepted in the dialog, so
        // choosePrinter has to come first.
        host.printPicture(solidPicture(4, 4, kRed), {20, 20, 500, 500});
        QVERIFY(QFileInfo(pdf).size() > 0);

        // Closing the dialog counts as cancelling, and the answer is then empty.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QVERIFY(!host.choosePrinter());
    }

    void anUnwritableOutputIsAPrintingError() {
        PdfPrint print;
        // Replaces the name the fixture's constructor set. The folder does not exist, so the file
        // cannot be opened for the print.
        print.printer.setOutputFileName("/nonexistent-folder/print.pdf");
        QVERIFY_THROWS_EXCEPTION(
            Error, printPictureOn(print.printer, solidPicture(4, 4, kRed), {20, 20, 100, 100}));
    }
};

QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
