#include "window/Unit1.h"
#include "window/application_setup.h"
#include "window/program.h"
#include "window/window_setup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(bookwindow::programName.toString());
    QApplication::setApplicationVersion(bookwindow::programVersion.toString());
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(bookwindow::programFileName.toString());
    bookwindow::prepareApplication(application);
    const auto windows = bookwindow::openWindows();
    for (const auto& window : windows)
        window->show();
    QApplication::exec();
    // Closing the window is the only way out, and it is never a failure.
    return 0;
}
