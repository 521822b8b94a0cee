#pragma once

#include <QString>

class QWidget;

namespace bookwindow {

class BookFile;

// The register of open books: the one place that says which window holds which file, for
// every way a file comes into a window or a window writes one. Each book's file enters it
// when the book is made and leaves it when the book goes.
void enterBook(const BookFile* book);
void leaveBook(const BookFile* book);

// The open window whose book was opened from the file at `path` or saved there, if any,
// files compared as the file system compares them: a book is open in one window only. A
// window closed holds nothing; one still being made, not shown yet, holds its book.
[[nodiscard]] QWidget* windowHolding(const QString& path);
// Shows `window` in front of the others, restored if it was minimised, with the keyboard.
void bringForward(QWidget& window);

// Where a book without a file of its own is looked for and saved first: the player's
// documents, or the home folder where there are none.
[[nodiscard]] QString documentsFolder();

} // namespace bookwindow
