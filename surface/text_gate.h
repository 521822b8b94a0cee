#pragma once

#include "pasted_text.h"

#include <QStringList>

#include <functional>

class BookLength;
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

    // Whether replacing the selection with `paragraphs` (joined by paragraph breaks) keeps
    // the book within its limits; if not, the refusal is told.
    [[nodiscard]] bool admits(const QStringList& paragraphs);

    // Replaces the selection with `text`, the caret after it and in view; false, and the
    // book unchanged, when it does not fit.
    bool insert(const PastedText& text);

    // How a refusal is told: by default a warning box over the editor's window.
    void setRefusalHandler(std::function<void(const QString&)> tell) { m_tell = std::move(tell); }

private:
    QTextEdit* m_edit;
    const BookLength* m_length;
    std::function<void(const QString&)> m_tell;
};
