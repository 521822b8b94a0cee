#pragma once

#include "book/editing_surface.h"

namespace book {

// Selects the whole text, without its break, of the paragraph that holds the selection
// start. A position just before a break belongs to that paragraph, one just after it to
// the next.
void selectParagraphAtSelStart(EditingSurface& surface);

// Face and colour always format the whole paragraph at the selection start; the selection
// and the caret are the player's again afterwards.
void applyFace(EditingSurface& surface, Face face);
void applyColour(EditingSurface& surface, TColor colour);

// Aligns every paragraph the selection touches; the selection stays as it is.
void applyAlignment(EditingSurface& surface, TAlignment alignment);

} // namespace book
