// The program on a Wayland compositor: a picture opens, an effect changes it, the window
// quits; what Wayland forbids a window (placing itself, coming forward unasked) passes quietly.
#include "image/bmp_codec.h"
#include "io/file_io.h"
#include "settings/ini_file.h"
#include "shell/file_arrivals.h"
#include "shell/main_window.h"
#include "shell/qt_host.h"
#include "support/bmp_file.h"

#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace pix;

namespace {

QStringList warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << text;
}

} // namespace

class WaylandRunTest : public QObject {
    Q_OBJECT

  private slots:
    void opensAPictureAppliesAnEffectAndQuits() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QTemporaryDir folder;
        const std::string settingsPath = folder.filePath("Pixmoira.ini").toStdString();
        IniFile settings(settingsPath);
        settings.writeInteger("FormPosition", "Left", 300);
        settings.writeInteger("FormPosition", "Top", 200);
        settings.writeBool("Confirm", "Exit", false);
        Bitmap bitmap(4, 3, PixelFormat::Bgr24);
        bitmap.row(0)[0] = 10;
        const std::string picture = folder.filePath("a.bmp").toStdString();
        writeFileAtomically(picture, test::bmpFile(bitmap));

        qInstallMessageHandler(collectWarnings);
        QtHost host;
        MainWindow window(host, settingsPath, "/home/someone/");
        host.attach(&window, [&window] { window.drawModel(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // As a later start would hand it over: without an activation token the window stays
        // where it is.
        openArrivedFiles(window, {picture});
        QTRY_COMPARE(window.findChild<QTabBar*>()->count(), 1);
        window.dispatch(event::MenuClick{MenuId::Color1});
        const Bitmap* inverted = window.model().pages()[0].picture.bitmap();
        QVERIFY(inverted);
        QCOMPARE(int(inverted->row(0)[0]), 255 - 10);
        QCOMPARE(int(inverted->row(2)[11]), 255);
        QVERIFY(!window.grab().isNull());

        QVERIFY(window.close());
        qInstallMessageHandler(nullptr);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
        // Wayland never tells a window where it is: the stored position is written back as it
        // was; the size, untouched by the person, as it was read.
        const IniFile written(settingsPath);
        QCOMPARE(written.readInteger("FormPosition", "Left", 0), 300);
        QCOMPARE(written.readInteger("FormPosition", "Top", 0), 200);
        QCOMPARE(written.readInteger("FormSize", "Width", 0), 595);
        QCOMPARE(written.readInteger("FormSize", "Height", 0), 400);
    }
};

QTEST_MAIN(WaylandRunTest)
#include "wayland_run.moc"
