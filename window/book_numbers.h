#pragma once

#include <QString>

class QStatusBar;
class QTextDocument;
class QWidget;
class StatusText;

namespace bookwindow {

// How many words `words` is, as the status line says it: "1.234 Wörter", "1 Wort".
[[nodiscard]] QString wordsText(qsizetype words);

// The panel of `bar` that shows the words of `document`, counted again a moment after the
// player stops changing it: a key costs only the restart of a timer.
[[nodiscard]] StatusText* makeWordsPanel(QTextDocument* document, QStatusBar* bar);

// What "Statistik" tells of `document`: its words, its characters with and without spaces,
// its paragraphs with text, and how many characters of markup its export gives the game.
[[nodiscard]] QString statisticsText(QTextDocument* document);
// Tells it in a box over `window`.
void showStatistics(QWidget* window, QTextDocument* document);

} // namespace bookwindow
