#pragma once

#include "spelling/words.h"

#include <QColor>
#include <QHash>

#include <functional>

class QPainter;
class QPointF;
class QTextBlock;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

namespace spelling {

class SpellChecker;

// The misspelt words of each paragraph as last checked, so that a repaint checks again only
// the paragraphs whose text changed since. An edit inside one paragraph is followed as it
// is made: only the words around it are checked again, so a keystroke costs the same in a
// long paragraph as in a short one.
class MarkCache {
public:
    explicit MarkCache(SpellChecker& checker) : m_checker(checker) {}

    [[nodiscard]] const QList<Word>& misspelt(const QTextBlock& block);
    // To be called with every change of the document's text, as QTextDocument::contentsChange
    // tells it: `removed` characters at `position` were replaced by `added` ones.
    void textChanged(const QTextDocument* document, int position, int removed, int added);
    // To be called whenever the checker's answers may have changed.
    void clear() { m_entries.clear(); }

private:
    // Forgets every entry when the number of paragraphs changed since the last call; false
    // then.
    bool followParagraphs(const QTextDocument* document);

    struct Entry {
        int revision = -1; // the block's revision, which any change of its text moves
        int length = 0;
        bool brackets = false; // its text has '<' or '>'
        QList<Word> words;
    };
    SpellChecker& m_checker;
    // By the paragraph's number, kept while no paragraph comes or goes: an edit inside
    // paragraphs moves no number, and the revision tells which of them it changed.
    QHash<int, Entry> m_entries;
    int m_paragraphs = -1;
};

// How a mark is drawn under text of a format: its colour, and how many pixels wide it is at
// the least.
struct MarkPen {
    QColor colour;
    int width = 1;
};
using MarkPens = std::function<MarkPen(const QTextCharFormat& format)>;

// Draws a wavy line under `words` of `block`, whose layout stands at `topLeft`, each in the
// pen `pens` gives for the format of the word's first letter.
void paintMarks(QPainter& painter, const QTextBlock& block, const QPointF& topLeft,
                const QList<Word>& words, const MarkPens& pens);

// A cursor that selects the first misspelt word ending after `position`, going round to the
// book's start after its end; a null cursor when no word is misspelt.
[[nodiscard]] QTextCursor nextMisspelt(SpellChecker& checker, QTextDocument* document,
                                       int position);

} // namespace spelling
