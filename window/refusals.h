#pragma once

#include "surface/book_length.h"

#include <QString>

class QWidget;

namespace bookwindow {

// What the player asked for when a limit refused it: the message names both.
enum class Attempt {
    Insertion,   // typed, pasted, dropped, put in by a command
    Joining,     // a paragraph break or a selection removed, its two sides joined
    Replacement, // a correction, a replacement in the find panel
};

// The German message that says which limit a refused change meets and what was not done.
[[nodiscard]] QString refusalText(BookLength::Verdict verdict, Attempt attempt);

// Tells a refusal that must be read before going on (a paste, a drop, a command): a
// warning over `over`'s window. A key's refusal is told without taking the keyboard.
void showRefusal(QWidget* over, const QString& text);

} // namespace bookwindow
