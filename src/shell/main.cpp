#include "settings/settings.h"
#include "shell/main_window.h"
#include "shell/qt_host.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <exception>

namespace {

void showFailure(const QString& text) {
    QMessageBox::critical(nullptr, QStringLiteral("Pixmoira"), text);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    try {
        QApplication::setApplicationName(QStringLiteral("Pixmoira"));
        QApplication::setApplicationDisplayName(QStringLiteral("Pixmoira"));
        // Qt's own buttons read OK, キャンセル, はい, いいえ.
        auto* translator = new QTranslator(&application);
        if (translator->load(QStringLiteral("qtbase_ja"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(translator);
        QFont font = QApplication::font();
        font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                          QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
        font.setPointSize(9);
        QApplication::setFont(font);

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
