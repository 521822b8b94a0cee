#pragma once

#include "book/editing_surface.h"

#include <QFont>
#include <QTextBlock>
#include <QTextEdit>

#include <vector>

// The display lines of a QTextEdit, as the user sees them: a paragraph takes as many as
// it wraps into. QTextBlock::firstLineNumber() counts blocks in a QTextEdit, so the lines
// are counted from each block's own layout.
//
// How many display lines come before each block is counted once and kept until an edit or
// a new layout width makes it stale: the caret line is asked for on every keystroke, and
// counting through a long book each time would make typing slower the longer the book.
class DisplayLines {
public:
    explicit DisplayLines(const QTextEdit* edit) : m_edit(edit) {}

    // The display line holding `documentPosition`, and the position's column in it.
    [[nodiscard]] book::CaretPosition lineAt(int documentPosition) const;
    // All display lines of the document.
    [[nodiscard]] int count() const;
    // Display line `index`; empty past the last.
    [[nodiscard]] QString text(int index) const;

    // An edit in block `blockNumber`: the counts after it, and after the block before it
    // (which may have been split or joined at its end), are stale.
    void forgetFrom(int blockNumber);

private:
    // What the counts depend on besides the text.
    struct LayoutKey {
        qreal width = -1;
        QTextEdit::LineWrapMode mode = QTextEdit::NoWrap;
        int column = 0;
        QFont font;
        bool operator==(const LayoutKey&) const = default;
    };
    [[nodiscard]] LayoutKey layoutKey() const;
    [[nodiscard]] const QTextDocument* document() const { return m_edit->document(); }
    // Counts up to block `blockNumber` (the block count: every block) and returns the
    // display lines before it, laying the document out that far first.
    [[nodiscard]] int before(int blockNumber) const;

    const QTextEdit* m_edit;
    mutable std::vector<int> m_before; // m_before[n]: display lines in blocks 0..n-1
    mutable LayoutKey m_key;
};
