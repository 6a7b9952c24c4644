// The program: one main window, run until it closes.

#include <QApplication>

#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorlan"));
    QApplication::setDesktopFileName(QStringLiteral("quorlan"));
    quorlan::MainWindow window;
    window.show();
    return QApplication::exec();
}
