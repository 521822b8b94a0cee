#pragma once

#include "editing_surface.h"
#include "export_view.h"

#include <QString>

namespace book {

inline constexpr QStringView emptyParagraphLine = u"<BR>";
inline constexpr QStringView lineEnd = u"\r\n";

// One markup line for a paragraph with text, from what the surface reports at its start.
[[nodiscard]] QString markupLine(QStringView text, QStringView faceName, int alignment,
                                 TColor colour);

// Writes the document's book markup into `view`, shows it and copies it to the clipboard.
// The document is read only through `surface`; its text and formatting stay as they were.
void exportBook(EditingSurface& surface, ExportView& view);

} // namespace book
