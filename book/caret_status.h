#pragma once

#include "book/editing_surface.h"

#include <QString>

namespace book {

// What the status line and the face and alignment buttons show for the current selection.
struct CaretStatus {
    QString text;
    Face face = initialFace;
    TAlignment alignment = initialAlignment;
    friend bool operator==(const CaretStatus&, const CaretStatus&) = default;
};

// The status panel's text before the first selection change.
inline constexpr QStringView initialStatusText = u"Zeile: 0 Spalte: 0";

// "Zeile: N, Spalte: M", both counted from 1.
[[nodiscard]] QString statusText(CaretPosition caret);

// Reads the surface; changes neither the document nor the selection.
[[nodiscard]] CaretStatus caretStatus(const EditingSurface& surface);

} // namespace book
