#include "book/paragraph_commands.h"

namespace book {

void selectParagraphAtSelStart(EditingSurface& surface)
{
    const int start = surface.selStart();
    int paragraphStart = 0;
    int length = 0;
    {
        const WordWrapOff paragraphsAsLines(surface);
        surface.setSelStart(start);
        const CaretPosition caret = surface.caretPosition();
        paragraphStart = start - caret.column;
        length = int(surface.lineText(caret.line).size());
    }
    surface.setSelStart(paragraphStart);
    surface.setSelLength(length);
}

namespace {

// Formats the paragraph at the selection start by `set`, then gives the player their own
// selection and caret back: a paragraph left selected would be replaced by the next key.
// Where the paragraph rule left the caret where it was (an empty paragraph), nothing moves,
// so what is typed next there keeps the new value.
template <typename Set> void formatParagraph(EditingSurface& surface, Set set)
{
    const Place userPlace = surface.place();
    selectParagraphAtSelStart(surface);
    set();
    const Place formatted = surface.place();
    if (formatted.anchor != userPlace.anchor || formatted.caret != userPlace.caret)
        surface.setPlace(userPlace);
}

} // namespace

void applyFace(EditingSurface& surface, Face face)
{
    formatParagraph(surface, [&] { surface.setSelFaceName(faceName(face).toString()); });
}

void applyColour(EditingSurface& surface, TColor colour)
{
    formatParagraph(surface, [&] { surface.setSelColor(colour); });
}

void applyAlignment(EditingSurface& surface, TAlignment alignment)
{
    surface.setParaAlignment(alignment);
}

} // namespace book
