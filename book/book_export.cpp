#include "book/book_export.h"

namespace book {

void exportBook(EditingSurface& surface, ExportView& view)
{
    view.clear();
    view.show();
    // The user comes back to where they were: a command after the export acts there.
    const Place userPlace = surface.place();
    {
        const WordWrapOff paragraphsAsLines(surface);
        const int paragraphs = surface.lineCount();
        surface.setSelStart(0);
        surface.setSelLength(0);
        for (int i = 0; i < paragraphs; ++i) {
            const QString text = surface.lineText(i);
            if (text.isEmpty()) {
                view.addLine(markup::emptyParagraph.toString());
            } else {
                // The empty selection stands on the paragraph's first character.
                const QString face = surface.selFaceName();
                const TAlignment alignment = surface.paraAlignment();
                const TColor colour = surface.selColor();
                view.addLine(markup::line(text, face, alignment, colour));
            }
            surface.setSelStart(int(text.size()) + surface.selStart() + 2);
        }
        view.selectAll();
        view.copy();
        surface.setPlace(userPlace);
    }
}

} // namespace book
