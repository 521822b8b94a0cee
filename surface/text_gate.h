#pragma once

#include "book/pasted_text.h"
#include "surface/book_length.h"

#include <QStringList>

#include <utility>

class QTextCursor;
class QMimeData;
class QTextEdit;

// The one way text reaches the book other than a key that Qt types itself: pasted, dropped,
// typed several characters at once, committed by an input method, or put in by a command.
// The text comes read into the one model (PastedText), which holds only what a book can
// say; here it is weighed against the book's limits and either goes in whole, as one undo
// step, or is refused whole, the book left as it was. The gate only gives its verdict: the
// caller knows how the player is to hear of a refusal (a beep for a key, a box for a paste,
// a line in the find panel, nothing while a draft is taken back).
class TextGate {
public:
    using Verdict = BookLength::Verdict;

    // Without a `length` nothing is weighed: an editor that holds no book.
    TextGate(QTextEdit* edit, const BookLength* length);

    // Whether replacing the document's characters from `from` to `to` (the selection, if
    // not given) with `paragraphs` (joined by paragraph breaks) keeps the book and each of
    // its paragraphs within their limits, and if not, which limit it meets.
    [[nodiscard]] Verdict weigh(const QStringList& paragraphs, int from, int to) const;
    [[nodiscard]] Verdict weigh(const QStringList& paragraphs) const;

    // Replaces the selection with `text`, the caret after it and in view; the book is
    // unchanged unless the verdict is that it fits.
    [[nodiscard]] Verdict insert(const PastedText& text);
    // The same for plain text, and for what a paste or a drop brings: text whose size
    // alone says it cannot fit is refused before it is read. Markup read loosely is counted
    // in `loose`, when given.
    [[nodiscard]] Verdict insertPlain(const QString& text);
    [[nodiscard]] Verdict insertFrom(const QMimeData& source, bool richText,
                                     LooseLines* loose = nullptr);

    // Replaces the word from `from` to `to` with `word` in the face and colour of its first
    // letter, as one undo step, the caret after it.
    [[nodiscard]] Verdict replaceWord(int from, int to, const QString& word);
    // Replaces each of `ranges` (in the order of the book, none overlapping, each inside one
    // paragraph) with `text` in the face and colour of the first character it replaces; a
    // paragraph's alignment stays. One undo step, or the book unchanged when any paragraph
    // or the book would pass its limit.
    [[nodiscard]] Verdict replaceAll(const QList<std::pair<int, int>>& ranges, const QString& text);

private:
    // Whether a text of `characters` cannot fit in place of the selection whatever it holds.
    [[nodiscard]] bool surelyRefused(qsizetype characters) const;

    QTextEdit* m_edit;
    const BookLength* m_length;
};

[[nodiscard]] inline bool fits(TextGate::Verdict verdict)
{
    return verdict == TextGate::Verdict::Fits;
}

// Replaces the cursor's selection with `text` as one undo step, the cursor ending after it.
// A first paragraph that lands in an empty paragraph brings its alignment along; one that
// lands inside text takes that paragraph's. Nothing is weighed: the gate's own insertion.
void insertPasted(QTextCursor& cursor, const PastedText& text);
