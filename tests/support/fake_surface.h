/*
 * Stands in for an editor and for an export window, holding everything in plain members that a
 * test can read back. The surface keeps its text and formatting in paragraphs and its selection as
 * an anchor and a caret, from which the start, the end and the attributes are worked out on
 * demand. The export view keeps the lines it is given and a log of the other calls, so both the
 * result and the order of the steps can be checked.
 */
#pragma once

#include "book/editing_surface.h"
#include "book/export_view.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An in-memory editing surface: paragraphs of characters with a face and colour each.
// With word wrap on, a paragraph breaks into display lines of `wrapColumns` characters
// (0: no wrapping), so line tests need no fonts.
class FakeSurface : public book::EditingSurface {
public:
    struct Attributes {
        QString face = book::faceName(book::initialFace).toString();
        book::TColor colour = book::clWindowText;
        friend bool operator==(const Attributes&, const Attributes&) = default;
    };
    struct Paragraph {
        QString text;
        // Must stay as long as `text`, since one column indexes both.
        QList<Attributes> attributes; // one per character
        book::TAlignment alignment = book::initialAlignment;
        Attributes breakAttributes; // what an empty paragraph hands on to typed text
    };

    explicit FakeSurface(int wrapColumns = 0);

    int selStart() const override;
    void setSelStart(int position) override;
    void setSelLength(int length) override;
    book::CaretPosition caretPosition() const override;
    int lineCount() const override;
    QString lineText(int index) const override;
    bool wordWrap() const override { return m_wordWrap; }
    void setWordWrap(bool on) override;
    QString selFaceName() const override { return readAttributes().face; }
    void setSelFaceName(const QString& name) override;
    book::TColor selColor() const override { return readAttributes().colour; }
    void setSelColor(book::TColor colour) override;
    book::TAlignment paraAlignment() const override;
    void setParaAlignment(book::TAlignment alignment) override;
    void replaceSel(const QString& text) override;
    // Keeps the direction of the selection, which selStart() and selEnd() lose; the third value is
    // a constant 0.
    book::Place place() const override { return {m_anchor, m_caret, 0}; }
    // Goes through moveSelection, so a place from a longer text is clamped to the present one.
    void setPlace(const book::Place& place) override { moveSelection(place.anchor, place.caret); }

    // Test access.
    const QList<Paragraph>& paragraphs() const { return m_paragraphs; }
    int selEnd() const { return std::max(m_anchor, m_caret); }
    // Select from `anchor` to `caret`, either way round.
    void select(int anchor, int caret);
    // Counts real changes only; setting the state already in force adds nothing.
    int wordWrapSwitches() const { return m_wordWrapSwitches; }

private:
    // Inside this class the name hides book::Place, which is why place() and setPlace() spell out
    // the namespace.
    struct Place {
        int paragraph;
        int column;
    };
    Place placeOf(int position) const;
    int startOf(int paragraph) const;
    int clamp(int position) const;
    int displayLines(const Paragraph& p) const;
    Attributes readAttributes() const;
    template <typename Change> void changeSelected(Change change);
    void moveSelection(int anchor, int caret);

    // Holds at least one paragraph: replaceSel removes only those after the one where the
    // selection starts. lineCount() relies on this when it looks at the last.
    QList<Paragraph> m_paragraphs{Paragraph{}};
    int m_wrapColumns;
    bool m_wordWrap = true;
    int m_wordWrapSwitches = 0;
    int m_anchor = 0;
    int m_caret = 0;
    // Attributes set at a bare caret, waiting for text; the next moveSelection clears them.
    std::optional<Attributes> m_pending;
};

// Records what the export writes.
class RecordingExportView : public book::ExportView {
public:
    // Leaves `shown`, `clipboard` and the log of calls as they were.
    void clear() override
    {
        lines.clear();
        selected = false;
        calls << QStringLiteral("clear");
    }
    void show() override
    {
        shown = true;
        calls << QStringLiteral("show");
    }
    // Not logged in `calls`, so that list shows only the steps around the lines.
    void addLine(const QString& text) override { lines << text; }
    void selectAll() override
    {
        selected = true;
        calls << QStringLiteral("selectAll");
    }
    void copy() override
    {
        // Without a selectAll() since the last clear(), the clipboard keeps its earlier content,
        // though the call is still logged.
        if (selected)
            clipboard = text();
        calls << QStringLiteral("copy");
    }
    // The last line ends in a break too: "a" and "b" give "a\r\nb\r\n".
    QString text() const
    {
        QString all;
        for (const QString& line : lines)
            all += line + QLatin1String("\r\n");
        return all;
    }

    QStringList lines;
    QStringList calls;
    QString clipboard;
    bool shown = false;
    bool selected = false;
};
