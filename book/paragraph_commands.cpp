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

void applyFace(EditingSurface& surface, Face face)
{
    selectParagraphAtSelStart(surface);
    surface.setSelFaceName(faceName(face).toString());
}

void applyColour(EditingSurface& surface, TColor colour)
{
    selectParagraphAtSelStart(surface);
    surface.setSelColor(colour);
}

void applyAlignment(EditingSurface& surface, TAlignment alignment)
{
    surface.setParaAlignment(alignment);
}

} // namespace book
