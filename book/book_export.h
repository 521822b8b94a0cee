#pragma once

#include "book/editing_surface.h"
#include "book/export_view.h"
#include "book/markup.h"

namespace book {

// Writes the document's book markup into `view`, shows it and copies it to the clipboard.
// The document is read only through `surface`; its text and formatting stay as they were.
void exportBook(EditingSurface& surface, ExportView& view);

} // namespace book
