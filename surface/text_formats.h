#pragma once

#include "vocabulary.h"

#include <QColor>
#include <QFont>
#include <QTextCharFormat>

// How the book's values are held in a QTextDocument's formats, both ways.
namespace textformat {

// The face of text in `format`; text that was never given one has the document's.
[[nodiscard]] QString faceOf(const QTextCharFormat& format, const QFont& defaultFont);
// clWindowText for text whose colour was never set.
[[nodiscard]] book::TColor colourOf(const QTextCharFormat& format);
[[nodiscard]] QColor qtColour(book::TColor colour);
// Left 0, right 1, centre 2, anything else (justified) 3.
[[nodiscard]] int alignmentOf(Qt::Alignment alignment);
[[nodiscard]] Qt::Alignment qtAlignment(int alignment);

} // namespace textformat
