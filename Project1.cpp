#include "books/hand_over.h"
#include "userfiles/program.h"
#include "window/Unit1.h"
#include "window/application_setup.h"
#include "window/window_setup.h"

#include <QApplication>
#include <QFileInfo>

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
    QStringList books;
    for (const QString& book : bookwindow::booksNamed(QApplication::arguments()))
        books << QFileInfo(book).absoluteFilePath();
#if defined(BUCH_HAND_OVER)
    // Started again while the editor runs: the books go to that editor.
    bookwindow::HandOver handOver;
    if (handOver.toRunningEditor(books))
        return 0;
    QObject::connect(&handOver, &bookwindow::HandOver::handedOver, &bookwindow::openHandedOver);
#endif
    for (auto& window : bookwindow::openWindows(books))
        bookwindow::livesUntilClosed(std::move(window))->show();
    QApplication::exec();
    // Closing the window is the only way out, and it is never a failure.
    return 0;
}
