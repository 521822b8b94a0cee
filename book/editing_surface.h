#pragma once

#include "book/vocabulary.h"

#include <QString>

#include <functional>

namespace book {

struct CaretPosition {
    int line = 0;   // from 0
    int column = 0; // from 0
    friend bool operator==(const CaretPosition&, const CaretPosition&) = default;
};

// Where the user is: the selection either way round (positions as below) and how far the
// view is scrolled, in the surface's own unit.
struct Place {
    int anchor = 0;
    int caret = 0;
    int scroll = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

// The rich-text editor as the book logic sees it.
//
// Positions count a paragraph break as two (CR LF), whatever the editor stores.
// A line is a whole paragraph while word wrap is off and a display line while it is on.
class EditingSurface {
public:
    using SelectionChangeHandler = std::function<void()>;

    virtual ~EditingSurface() = default;

    // The lower end of the selection, whichever way it was made.
    [[nodiscard]] virtual int selStart() const = 0;
    // Leaves an empty selection at `position`.
    virtual void setSelStart(int position) = 0;
    // Keeps the start, ends the selection `length` positions later, scrolls the caret into view.
    virtual void setSelLength(int length) = 0;

    // The line holding the selection's end, and the end's distance from that line's start.
    [[nodiscard]] virtual CaretPosition caretPosition() const = 0;
    // Not counting the last line when it is empty; 0 for an empty document.
    [[nodiscard]] virtual int lineCount() const = 0;
    // Line `index` without its paragraph break, whole.
    [[nodiscard]] virtual QString lineText(int index) const = 0;

    [[nodiscard]] virtual bool wordWrap() const = 0;
    virtual void setWordWrap(bool on) = 0;

    // With an empty selection the reads give what text typed there would take, at a
    // paragraph's first position that of its first character; a set on an empty selection
    // applies to what is typed there next.
    [[nodiscard]] virtual QString selFaceName() const = 0;
    virtual void setSelFaceName(const QString& name) = 0;
    // Never-coloured text reads clWindowText; setting clWindowText makes the colour automatic.
    [[nodiscard]] virtual TColor selColor() const = 0;
    virtual void setSelColor(TColor colour) = 0;
    // Of the paragraph holding the selection start, classified: an alignment a book cannot
    // say reads as the fallback alignment. A set reaches every paragraph touched.
    [[nodiscard]] virtual TAlignment paraAlignment() const = 0;
    virtual void setParaAlignment(TAlignment alignment) = 0;

    // Replaces the selection, or inserts at the caret when it is empty.
    virtual void replaceSel(const QString& text) = 0;

    [[nodiscard]] virtual Place place() const = 0;
    // Selects as `place` says and scrolls back to where it was; a selection change.
    virtual void setPlace(const Place& place) = 0;

    // Called synchronously after every change of the selection, by the user or by any
    // operation above, and once when word wrap comes back on (the surface was rebuilt);
    // setting face, colour or alignment is no selection change. A surface whose text or
    // layout can change under the caret also calls it when that changes what the caret
    // status reads.
    void setSelectionChangeHandler(SelectionChangeHandler handler)
    {
        m_selectionChanged = std::move(handler);
    }

protected:
    void notifySelectionChange() const
    {
        if (m_selectionChanged)
            m_selectionChanged();
    }

private:
    SelectionChangeHandler m_selectionChanged;
};

// Word wrap off for as long as the scope lasts, and on again however the scope is left,
// so a failure halfway through a command never leaves the editor unwrapped.
class WordWrapOff {
public:
    explicit WordWrapOff(EditingSurface& surface) : m_surface(surface)
    {
        m_surface.setWordWrap(false);
    }
    ~WordWrapOff() { m_surface.setWordWrap(true); }
    WordWrapOff(const WordWrapOff&) = delete;
    WordWrapOff& operator=(const WordWrapOff&) = delete;

private:
    EditingSurface& m_surface;
};

} // namespace book
