#pragma once

#include <QString>

class QWidget;

namespace bookwindow {

// The open window whose book was opened from the file at `path`, if any: a book is open in
// one window only.
[[nodiscard]] QWidget* windowHolding(const QString& path);
// Shows `window` in front of the others, restored if it was minimised, with the keyboard.
void bringForward(QWidget& window);

// Where a book without a file of its own is looked for and saved first: the player's
// documents, or the home folder where there are none.
[[nodiscard]] QString documentsFolder();

} // namespace bookwindow
