/*
 * Keeps one list of the books in this process and searches it for the window that already holds a
 * file. The list does not own its books, so one that was entered must leave before it is
 * destroyed.
 */
#include "books/book_windows.h"

#include "books/book_file.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QWidget>

namespace bookwindow {

namespace {

// Every book of this process, oldest first. Books live on the main thread alone.
QList<const BookFile*>& openBooks()
{
    static QList<const BookFile*> books;
    return books;
}

} // namespace

void enterBook(const BookFile* book)
{
    openBooks().append(book);
}

void leaveBook(const BookFile* book)
{
    openBooks().removeOne(book);
}

QWidget* windowHolding(const QString& path)
{
    for (const BookFile* book : std::as_const(openBooks())) {
        if (!book->closed() && files::sameFile(book->openedFrom(), path))
            return book->window();
    }
    return nullptr;
}

void bringForward(QWidget& window)
{
    window.show();
    // Clears only the minimised bit, so a maximised window comes back maximised.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system can name a documents folder that does not exist, hence the second test.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace bookwindow
