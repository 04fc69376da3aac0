#include "settings/settings_location.h"
#include "shell/application_setup.h"
#include "shell/command_line.h"
#include "shell/file_arrivals.h"
#include "shell/main_window.h"
#include "shell/program_icon.h"
#include "shell/qt_host.h"
#include "shell/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <exception>

namespace {

void showFailure(const QString& text) {
    QMessageBox::critical(nullptr, QStringLiteral("Pixmoira"), text);
}

} // namespace

int main(int argc, char** argv) {
    pix::answerInformationOptions(argc, argv);
    QApplication application(argc, argv);
    try {
        pix::setUpApplication(application);

        // Desktop integration: the entry's icon, and one window per user and display.
        QGuiApplication::setDesktopFileName(QStringLiteral("pixmoira"));
        QApplication::setWindowIcon(pix::programIcon());
        const QStringList files = pix::commandLineFiles(QApplication::arguments());
        pix::SingleInstance instance(pix::instanceServerName());
        if (instance.handOver(files))
            return 0;
        instance.listen();

        pix::QtHost host;
        const pix::SettingsFiles settings =
            pix::settingsFilesOnThisSystem(QApplication::applicationFilePath().toStdString());
        pix::MainWindow window(host, settings.path, QDir::homePath().toStdString() + "/",
                               settings.seedPath);
        host.attach(&window, [&window] { window.drawModel(); });
        window.show();
        instance.setReceiver(
            [&window](const QStringList& handed) { pix::openArrivedFiles(window, handed); });
        pix::openArrivedFiles(window, files);
        application.exec();
    } catch (const std::exception& failure) {
        QString text = QString::fromStdString(failure.what());
        if (!text.endsWith(u'.') && !text.endsWith(u'。'))
            text += u'.';
        showFailure(text);
    }
    return 0;
}
