#pragma once

#include "words.h"

class QPainter;
class QPointF;
class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace spelling {

class SpellChecker;

// Draws the red wavy line under `words` of `block`, whose layout stands at `topLeft`.
void paintMarks(QPainter& painter, const QTextBlock& block, const QPointF& topLeft,
                const QList<Word>& words);

// A cursor that selects the first misspelt word ending after `position`, going round to the
// book's start after its end; a null cursor when no word is misspelt.
[[nodiscard]] QTextCursor nextMisspelt(SpellChecker& checker, QTextDocument* document,
                                       int position);

} // namespace spelling
