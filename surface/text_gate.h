#pragma once

#include "surface/book_length.h"
#include "surface/pasted_text.h"

#include <QStringList>

#include <functional>
#include <utility>

class QTextCursor;
class QMimeData;
class QTextEdit;

// The one way text reaches the book other than a key that Qt types itself: pasted, dropped,
// typed several characters at once, committed by an input method, or put in by a command.
// The text comes read into the one model (PastedText), which holds only what a book can
// say; here it is weighed against the book's limits and either goes in whole, as one undo
// step, or is refused whole with one message, the book left as it was.
class TextGate {
public:
    // Without a `length` nothing is weighed: an editor that holds no book.
    TextGate(QTextEdit* edit, const BookLength* length);

    // Whether replacing the document's characters from `from` to `to` (the selection, if
    // not given) with `paragraphs` (joined by paragraph breaks) keeps the book and each of
    // its paragraphs within their limits; if not, the refusal is told.
    [[nodiscard]] bool admits(const QStringList& paragraphs, int from, int to);
    [[nodiscard]] bool admits(const QStringList& paragraphs);
    // The same for a key, whose refusal must not take the keyboard in the middle of a word:
    // told by the key's own handler, a beep unless it is set.
    [[nodiscard]] bool admitsKey(const QStringList& paragraphs, int from, int to);
    [[nodiscard]] bool admitsKey(const QStringList& paragraphs);

    // Replaces the selection with `text`, the caret after it and in view; false, and the
    // book unchanged, when it does not fit.
    bool insert(const PastedText& text);
    // The same for plain text, and for what a paste or a drop brings: text whose size
    // alone says it cannot fit is refused before it is read.
    bool insertPlain(const QString& text);
    bool insertFrom(const QMimeData& source, bool richText);

    // Replaces the word from `from` to `to` with `word` in the face and colour of its first
    // letter, as one undo step, the caret after it.
    bool replaceWord(int from, int to, const QString& word);
    // Replaces each of `ranges` (in the order of the book, none overlapping, each inside one
    // paragraph) with `text` in the face and colour of the first character it replaces; a
    // paragraph's alignment stays. One undo step; false, and the book unchanged, when any
    // paragraph or the book would pass its limit.
    bool replaceAll(const QList<std::pair<int, int>>& ranges, const QString& text);

    // How a refusal is told: by default a warning box over the editor's window.
    void setRefusalHandler(std::function<void(const QString&)> tell) { m_tell = std::move(tell); }
    // While one lives, the gate's refusals are told by its `tell` instead.
    class ToldBy {
    public:
        ToldBy(TextGate& gate, std::function<void(const QString&)> tell)
            : m_gate(gate), m_before(std::exchange(gate.m_tell, std::move(tell)))
        {
        }
        ~ToldBy() { m_gate.m_tell = std::move(m_before); }
        ToldBy(const ToldBy&) = delete;
        ToldBy& operator=(const ToldBy&) = delete;

    private:
        TextGate& m_gate;
        std::function<void(const QString&)> m_before;
    };
    // How a key's refusal is told: by default only a beep.
    void setKeyRefusalHandler(std::function<void(const QString&)> tell)
    {
        m_tellKey = std::move(tell);
    }

private:
    [[nodiscard]] BookLength::Verdict weigh(const QStringList& paragraphs, int from, int to) const;
    // True when `verdict` fits; otherwise `tell` is told why.
    static bool told(BookLength::Verdict verdict, const std::function<void(const QString&)>& tell);
    // Tells the refusal when a text of `characters` cannot fit whatever it holds.
    [[nodiscard]] bool surelyRefused(qsizetype characters);

    QTextEdit* m_edit;
    const BookLength* m_length;
    std::function<void(const QString&)> m_tell;
    std::function<void(const QString&)> m_tellKey;
};

// Replaces the cursor's selection with `text` as one undo step, the cursor ending after it.
// A first paragraph that lands in an empty paragraph brings its alignment along; one that
// lands inside text takes that paragraph's. Nothing is weighed: the gate's own insertion.
void insertPasted(QTextCursor& cursor, const PastedText& text);
