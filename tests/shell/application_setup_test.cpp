#include "shell/application_setup.h"

#include <QApplication>
#include <QtTest>

class ApplicationSetupTest : public QObject {
    Q_OBJECT

  private slots:
    void windowTitlesGetNoDisplayName() {
        pix::setUpApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
        QCOMPARE(QApplication::applicationName(), QString("Pixmoira"));
        // Unset, the display name follows the application name; once set, the X11 platform
        // appends it to every window title.
        QApplication::setApplicationName(QStringLiteral("probe"));
        QCOMPARE(QApplication::applicationDisplayName(), QString("probe"));
    }
};

QTEST_MAIN(ApplicationSetupTest)
#include "application_setup_test.moc"
