#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QTextBlock>

class QRect;
class QTextCharFormat;
class QTextEdit;
class QWidget;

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

// A paragraph on the screen, with the top left of its layout in the viewport.
struct ShownParagraph {
    QTextBlock block;
    QPointF topLeft;
};
// The paragraphs of `edit` that cross `rect` of its viewport: what a repaint draws, so that
// its cost does not grow with the book.
[[nodiscard]] QList<ShownParagraph> shownParagraphs(const QTextEdit& edit, const QRect& rect);

// Draws the backdrop beneath the runs in a light colour among `shown` on `page`, before the
// text is drawn.
void paintBackdrops(QWidget* page, const QList<ShownParagraph>& shown);

// WCAG contrast ratio of two colours, from 1 to 21.
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);

} // namespace bookwindow
