#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    application.setApplicationName("Pixmoira");
    QMainWindow window;
    window.setWindowTitle("Pixmoira");
    window.show();
    return application.exec();
}
