#pragma once

#include "editing_surface.h"
#include "export_view.h"
#include "markup.h"

namespace book {

// Writes the document's book markup into `view`, shows it and copies it to the clipboard.
// The document is read only through `surface`; its text and formatting stay as they were.
void exportBook(EditingSurface& surface, ExportView& view);

} // namespace book
