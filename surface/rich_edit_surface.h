#pragma once

#include "editing_surface.h"

#include <QObject>
#include <QPointer>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <vector>

// The book's editing surface over a QTextEdit.
//
// Word wrap is a logical switch: the widget keeps wrapping as it always does, and while
// the switch is off the line operations answer in paragraphs. A real relayout would cost
// seconds on a long book and the user never sees the unwrapped state anyway.
//
// While wrap is off the surface also holds the selection itself instead of moving the
// widget's cursor: the export steps through every paragraph, and a cursor move costs a
// shaped line and a scroll each time. The held selection reaches the widget, with one
// notification, when wrap is switched on again.
//
// The notification is decided in one place: whatever happened (a selection move, an edit,
// undo, a new layout width), it runs when what the caret status reads has changed since
// it last ran, and once after wrap comes back on. Setting a face, colour or alignment
// records the new state without running it.
class RichEditSurface : public QObject, public book::EditingSurface {
    Q_OBJECT
public:
    explicit RichEditSurface(QTextEdit* edit, QObject* parent = nullptr);

    [[nodiscard]] int selStart() const override;
    void setSelStart(int position) override;
    void setSelLength(int length) override;
    [[nodiscard]] book::CaretPosition caretPosition() const override;
    [[nodiscard]] int lineCount() const override;
    [[nodiscard]] QString lineText(int index) const override;
    [[nodiscard]] bool wordWrap() const override { return m_wordWrap; }
    void setWordWrap(bool on) override;
    [[nodiscard]] QString selFaceName() const override;
    void setSelFaceName(const QString& name) override;
    [[nodiscard]] book::TColor selColor() const override;
    void setSelColor(book::TColor colour) override;
    [[nodiscard]] book::TAlignment paraAlignment() const override;
    void setParaAlignment(book::TAlignment alignment) override;
    void replaceSel(const QString& text) override;
    [[nodiscard]] book::Place place() const override;
    void setPlace(const book::Place& place) override;

    // Logical position (a break counts two) from a document position, and back; a
    // logical position past the end, or inside a break, lands on the nearest valid one.
    [[nodiscard]] int toLogical(int documentPosition) const;
    [[nodiscard]] int toDocument(int logicalPosition) const;

    // The format that the reads report for a selection whose caret end is `position`:
    // at a paragraph's first position its first character's, else the one before.
    [[nodiscard]] QTextCharFormat formatForTyping(int position) const;

private:
    class Batch;
    friend class Batch;
    class Quiet;
    friend class Quiet;

    struct Selection {
        int anchor = 0;
        int position = 0;
        [[nodiscard]] int start() const { return std::min(anchor, position); }
        [[nodiscard]] int end() const { return std::max(anchor, position); }
    };

    // What the caret status reads, and the selection it reads it at.
    struct Shown {
        int anchor = 0;
        int position = 0;
        book::CaretPosition caret;
        QString face;
        book::TAlignment alignment = book::initialAlignment;
        bool operator==(const Shown&) const = default;
    };
    [[nodiscard]] Shown shown() const;
    void statusMaybeChanged();
    [[nodiscard]] Selection selection() const;
    void select(Selection selection);
    void applyHeldSelection();
    [[nodiscard]] QTextCharFormat readFormat() const;
    [[nodiscard]] QTextDocument* document() const { return m_edit->document(); }
    struct NumberedBlock {
        QTextBlock block;
        int number;
    };
    [[nodiscard]] NumberedBlock blockAtLogical(int logicalPosition) const;
    [[nodiscard]] int numberOf(const QTextBlock& block) const;
    void remember(const QTextBlock& block, int number) const;
    [[nodiscard]] int displayLinesBefore(const QTextBlock& block) const;
    [[nodiscard]] QTextLine displayLine(int index, QTextBlock* block) const;

    QPointer<QTextEdit> m_edit;
    bool m_wordWrap = true;
    std::optional<Selection> m_held; // while word wrap is off
    std::optional<int> m_heldScroll; // restored when the held selection is applied
    int m_batchDepth = 0;
    int m_quietDepth = 0;
    bool m_checking = false;
    bool m_rebuilt = false; // wrap came back on: notify even if nothing moved
    std::optional<Shown> m_shown;
    Selection m_startSelection;
    // The block last converted and its number: the export walks block after block, and a
    // lookup from scratch costs a search through the whole document each time.
    mutable QTextBlock m_hint;
    mutable int m_hintNumber = -1;

    // Display lines before each block, counted once and kept until an edit or a new layout
    // width makes them stale: the caret line is asked for on every keystroke, and counting
    // through a long book each time would make typing slower the longer the book.
    struct LayoutKey {
        qreal width = -1;
        QTextEdit::LineWrapMode mode = QTextEdit::NoWrap;
        int column = 0;
        QFont font;
        bool operator==(const LayoutKey&) const = default;
    };
    [[nodiscard]] LayoutKey layoutKey() const;
    void forgetLinesFrom(int blockNumber) const;
    mutable std::vector<int> m_linesBefore; // m_linesBefore[n]: display lines in blocks 0..n-1
    mutable LayoutKey m_linesKey;
};
