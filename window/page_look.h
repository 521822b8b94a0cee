#pragma once

#include <QColor>
#include <QIcon>

class QTextCharFormat;

namespace bookwindow {

// What only helps the user see the book: nothing here reaches the document, the undo stack,
// the clipboard or the markup.

// Where one of the book's faces is not installed, Qt shows it in a stand-in chosen to
// resemble it and to differ from the other two; the document keeps the book's face names.
void installStandInFaces();

// The automatic text colour and the page, whatever the desktop's palette: text never
// coloured exports as black, so it is shown black on a white page.
inline const QColor pageColour(Qt::white);
inline const QColor automaticTextColour(Qt::black);

// Light colours ("Weiß", "Gelb", "Cyan", "Hellgrau") are unreadable on the white page; their
// runs are shown on this backdrop instead.
inline const QColor lightTextBackdrop(0x33, 0x33, 0x33);
[[nodiscard]] bool needsBackdrop(const QTextCharFormat& format);

// WCAG contrast ratio of two colours, from 1 to 21.
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);

// A small square of `colour`, for the colour menu.
[[nodiscard]] QIcon swatch(const QColor& colour);

} // namespace bookwindow
