#pragma once

#include "window/Unit1.h"

#include <memory>

// Shows `form` as the program does and waits until it is active, the editor focused; false
// when it never becomes active.
[[nodiscard]] bool showActive(TForm1& form);

// A new window, shown and active, or null when it never became active. With `columns`, the
// editor wraps after that many characters whatever fonts the machine has.
[[nodiscard]] std::unique_ptr<TForm1> openWindow(int columns = 0);

// Exports the book of `form` and goes back to it: the markup the export showed.
QString exported(TForm1& form);

// A book of three paragraphs in three faces, colours and alignments, an empty one among
// them, and the caret in the second.
void writeABook(TForm1& form);
