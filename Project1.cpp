#include "window/Unit1.h"
#include "window/application_setup.h"
#include "window/program.h"
#include "window/window_setup.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Answered before a window system is asked for: these work in any terminal.
    switch (bookwindow::commandLineAnswer(argc, argv)) {
    case bookwindow::CommandLine::Answered:
        return 0;
    case bookwindow::CommandLine::Wrong:
        return 2;
    case bookwindow::CommandLine::Books:
        break;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(bookwindow::programName.toString());
    QApplication::setApplicationVersion(bookwindow::programVersion.toString());
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(bookwindow::programFileName.toString());
    bookwindow::prepareApplication(application);
    // Qt has taken its own options out; what is left names books.
    const auto windows = bookwindow::openWindows(bookwindow::booksNamed(QApplication::arguments()));
    for (const auto& window : windows)
        window->show();
    QApplication::exec();
    // Closing the window is the only way out, and it is never a failure.
    return 0;
}
