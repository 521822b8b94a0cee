/*
 * Maps reported faces, alignments and colours onto the header's constant tables and reads the
 * markup tokens from them. Unmatched values take a fallback, except in faceNamed and paletteEntry,
 * which report that nothing matched.
 */
#include "book/vocabulary.h"

#include <algorithm>

namespace book {

QStringView faceName(Face face)
{
    return faces[static_cast<std::size_t>(face)].name;
}

std::optional<Face> faceNamed(QStringView name)
{
    for (const FaceEntry& entry : faces) {
        if (entry.name == name)
            return entry.face;
    }
    return std::nullopt;
}

Face classifyFace(QStringView reportedName)
{
    return faceNamed(reportedName).value_or(fallbackFace);
}

TAlignment classifyAlignment(int reportedValue)
{
    switch (reportedValue) {
    case taLeftJustify:
        return taLeftJustify;
    case taCenter:
        return taCenter;
    default:
        return fallbackAlignment;
    }
}

const PaletteEntry* paletteEntry(TColor reported)
{
    const auto it = std::find_if(palette.begin(), palette.end(),
                                 [reported](const PaletteEntry& e) { return e.value == reported; });
    return it == palette.end() ? nullptr : &*it;
}

QStringView faceToken(QStringView reportedName)
{
    return faceName(classifyFace(reportedName));
}

QStringView alignmentToken(TAlignment alignment)
{
    // The index is not checked, so a raw reported number has to go through classifyAlignment
    // first.
    return alignments[static_cast<std::size_t>(alignment)].token;
}

QStringView colourToken(TColor reported)
{
    const PaletteEntry* entry = paletteEntry(reported);
    // The fallback colour is itself a palette row, so the second look-up is never null:
    // clWindowText has no row and gives 000000.
    return (entry ? entry : paletteEntry(fallbackColour))->token;
}

} // namespace book
