// The program: one main window, run until it closes.

#include <QApplication>
#include <QIcon>

#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorlan"));
    QApplication::setDesktopFileName(QStringLiteral("quorlan"));
    QIcon icon(QStringLiteral(":/icons/quorlan.png"));
    icon.addFile(QStringLiteral(":/icons/quorlan_32.png"));
    QApplication::setWindowIcon(icon);
    quorlan::MainWindow window;
    window.show();
    return QApplication::exec();
}
