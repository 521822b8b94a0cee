#include "books/book_windows.h"

#include "books/book_file.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QWidget>

namespace bookwindow {

QWidget* windowHolding(const QString& path)
{
    // A window closed is gone for the player, even where it waits to be deleted.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const auto* book = window->findChild<BookFile*>(QString(), Qt::FindDirectChildrenOnly);
        if (book && files::sameFile(book->openedFrom(), path))
            return window;
    }
    return nullptr;
}

void bringForward(QWidget& window)
{
    window.show();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace bookwindow
