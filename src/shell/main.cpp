#include "settings/settings.h"
#include "shell/application_setup.h"
#include "shell/main_window.h"
#include "shell/qt_host.h"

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
    QApplication application(argc, argv);
    try {
        pix::setUpApplication(application);

        pix::QtHost host;
        pix::MainWindow window(
            host, pix::settingsPathFor(QApplication::applicationFilePath().toStdString()),
            QDir::homePath().toStdString() + "/");
        host.attach(&window, [&window] { window.drawModel(); });
        window.show();
        application.exec();
    } catch (const std::exception& failure) {
        QString text = QString::fromStdString(failure.what());
        if (!text.endsWith(u'.') && !text.endsWith(u'。'))
            text += u'.';
        showFailure(text);
    }
    return 0;
}
