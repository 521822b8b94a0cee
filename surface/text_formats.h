#pragma once

#include "book/vocabulary.h"

#include <QColor>
#include <QFont>
#include <QTextCharFormat>

#include <optional>

// How the book's values are held in a QTextDocument's formats, both ways.
namespace textformat {

// The face family set in `format`, if any.
[[nodiscard]] std::optional<QString> familyOf(const QTextCharFormat& format);
// The face of text in `format`; text that was never given one has the document's.
[[nodiscard]] QString faceOf(const QTextCharFormat& format, const QFont& defaultFont);
// clWindowText for text whose colour was never set.
[[nodiscard]] book::TColor colourOf(const QTextCharFormat& format);
[[nodiscard]] QColor qtColour(book::TColor colour);
// The book alignment that Qt's flags say, if a book can say it (justified it cannot).
[[nodiscard]] std::optional<book::TAlignment> bookAlignmentOf(Qt::Alignment alignment);
// As the book reads a paragraph: what a book cannot say counts as the fallback alignment.
[[nodiscard]] book::TAlignment alignmentOf(Qt::Alignment alignment);
[[nodiscard]] Qt::Alignment qtAlignment(book::TAlignment alignment);

} // namespace textformat
