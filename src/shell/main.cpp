/*
 * Answers the command line, then either hands the file names to an instance already running and
 * ends, or builds the window and runs the event loop. File names reach the window from this
 * command line and from later launches, both through openArrivedFiles. An exception from the setup
 * or from the loop ends in a message box.
 */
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

#include <cstdio>
#include <exception>

namespace {

void showFailure(const QString& text) {
    QMessageBox::critical(nullptr, QStringLiteral("Pixmoira"), text);
}

} // namespace

int main(int argc, char** argv) {
    // Options first: --help and a wrong option answer on the terminal, display or none.
    const pix::CommandLine commandLine = pix::readCommandLine(argc, argv);
    // A negative status means carry on; 0 prints the answer to stdout, anything above 0 prints it
    // to stderr.
    if (commandLine.exitStatus >= 0) {
        std::fputs(commandLine.answer.c_str(), commandLine.exitStatus == 0 ? stdout : stderr);
        return commandLine.exitStatus;
    }
    // The launcher's leave to bring a window forward (Wayland), taken before Qt may use it up.
    const QString activationToken = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    QApplication application(argc, argv);
    // The try begins after the application object, which the message box in the handler needs to
    // be alive.
    try {
        pix::setUpApplication(application);

        // Desktop integration: the entry's icon, and one window per user and display.
        QGuiApplication::setDesktopFileName(QStringLiteral("pixmoira"));
        QApplication::setWindowIcon(pix::programIcon());
        pix::SingleInstance instance(pix::instanceServerName());
        if (instance.handOver(commandLine.files, activationToken))
            return 0;
        instance.listen();

        pix::QtHost host;
        const pix::SettingsFiles settings =
            pix::settingsFilesOnThisSystem(QApplication::applicationFilePath().toStdString());
        // Declared after the host because it takes the host by reference, and so destroyed before
        // it.
        pix::MainWindow window(host, settings.path, QDir::homePath().toStdString() + "/",
                               settings.seedPath);
        host.attach(&window, [&window] { window.drawModel(); });
        host.keepDialogSizesIn(&window.model().settingsFile());
        window.show();
        // Set only now because the receiver holds a reference to the window.
        instance.setReceiver(
            [&window](const std::vector<std::string>& names, const QString& token) {
                pix::openArrivedFiles(window, names, token);
            });
        pix::openArrivedFiles(window, commandLine.files);
        application.exec();
    } catch (const std::exception& failure) {
        QString text = QString::fromStdString(failure.what());
        if (!text.endsWith(u'.') && !text.endsWith(u'。'))
            text += u'.';
        showFailure(text);
    }
    return 0;
}
