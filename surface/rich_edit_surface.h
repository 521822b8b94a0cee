#pragma once

#include "book/editing_surface.h"
#include "surface/display_lines.h"
#include "surface/position_map.h"
#include "surface/status_notifier.h"
#include "surface/text_gate.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <optional>

// What the surface reads while its selection is held: the paragraph last read, and the book
// values of each format met, read out of it once (most paragraphs share a few formats).
struct HeldReading {
    QTextBlock block;
    int blockStart = 0; // where `block` starts: a block's place is costly to ask for
    int line = -1;
    QTextBlock lineBlock;
    QFont defaultFont;
    QHash<int, std::pair<QString, book::TColor>> characters; // by format index
    QHash<int, book::TAlignment> alignments;                 // by format index
};

// The book's editing surface over a QTextEdit: it reads and writes the book's values in the
// widget's formats and moves the selection, and composes what it needs for that: the map
// between the book's positions and Qt's, the display lines, and the status notifier.
//
// Word wrap is a logical switch: the widget keeps wrapping as it always does, and while
// the switch is off the line operations answer in paragraphs. A real relayout would cost
// seconds on a long book and the user never sees the unwrapped state anyway.
//
// While wrap is off the surface also holds the selection itself instead of moving the
// widget's cursor: the export steps through every paragraph, and a cursor move costs a
// shaped line and a scroll each time. The held selection reaches the widget, with one
// notification, when wrap is switched on again.
class RichEditSurface : public QObject, public book::EditingSurface {
    Q_OBJECT
public:
    // Text put in by the commands passes `gate`, as all text from outside does; without
    // one, the surface weighs nothing.
    explicit RichEditSurface(QTextEdit* edit, QObject* parent = nullptr);
    RichEditSurface(QTextEdit* edit, TextGate& gate, QObject* parent = nullptr);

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

    [[nodiscard]] int toLogical(int documentPosition) const
    {
        return m_positions.toLogical(documentPosition);
    }
    [[nodiscard]] int toDocument(int logicalPosition) const
    {
        return m_positions.toDocument(logicalPosition);
    }

    // The format that the reads report for a selection whose caret end is `position`:
    // at a paragraph's first position its first character's, else the one before.
    [[nodiscard]] QTextCharFormat formatForTyping(int position) const;

signals:
    // Text a command would have put in met a limit, and the book stayed as it was.
    void refused(BookLength::Verdict verdict);

private:
    RichEditSurface(QTextEdit* edit, std::unique_ptr<TextGate> ownGate, TextGate* gate,
                    QObject* parent);

    struct Selection {
        int anchor = 0;
        int position = 0;
        [[nodiscard]] int start() const { return std::min(anchor, position); }
        [[nodiscard]] int end() const { return std::max(anchor, position); }
    };

    [[nodiscard]] StatusNotifier::Shown shown() const;
    void statusMaybeChanged();
    [[nodiscard]] Selection selection() const;
    void select(Selection selection);
    void hold(std::optional<Selection> selection);
    void applyHeldSelection();
    [[nodiscard]] QTextCharFormat readFormat() const;
    // While the selection is held: the paragraph at `position`, and the face and colour
    // that the reads report there.
    [[nodiscard]] QTextBlock heldBlockAt(int position) const;
    [[nodiscard]] const std::pair<QString, book::TColor>& heldFaceAndColour() const;
    [[nodiscard]] QTextDocument* document() const { return m_edit->document(); }

    QPointer<QTextEdit> m_edit;
    std::unique_ptr<TextGate> m_ownGate; // when none was handed in
    TextGate* m_gate;
    PositionMap m_positions;
    DisplayLines m_lines;
    StatusNotifier m_status;
    bool m_wordWrap = true;
    std::optional<Selection> m_held; // while word wrap is off
    std::optional<int> m_heldScroll; // restored when the held selection is applied
    // What the reads found while the selection is held, where the export walks the book
    // paragraph by paragraph. Forgotten with any change of the document and when the
    // selection is let go.
    mutable std::optional<HeldReading> m_reading;
};
