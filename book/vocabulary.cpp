#include "vocabulary.h"

#include <algorithm>

namespace book {

QStringView faceName(Face face)
{
    return faces[static_cast<std::size_t>(face)].name;
}

Face classifyFace(QStringView reportedName)
{
    if (reportedName == faceName(Face::MagicCards))
        return Face::MagicCards;
    if (reportedName == faceName(Face::CenturyGothic))
        return Face::CenturyGothic;
    return Face::Ostrelan;
}

TAlignment classifyAlignment(int reportedValue)
{
    switch (reportedValue) {
    case taLeftJustify:
        return taLeftJustify;
    case taCenter:
        return taCenter;
    default:
        return taRightJustify;
    }
}

std::optional<std::size_t> paletteIndex(TColor reported)
{
    const auto it = std::find_if(palette.begin(), palette.end(),
                                 [reported](const PaletteEntry& e) { return e.value == reported; });
    if (it == palette.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - palette.begin());
}

QStringView faceToken(QStringView reportedName)
{
    return faceName(classifyFace(reportedName));
}

QStringView alignmentToken(int reportedValue)
{
    const TAlignment a = classifyAlignment(reportedValue);
    for (const AlignmentEntry& e : alignments) {
        if (e.alignment == a)
            return e.token;
    }
    return alignments.front().token; // not reached: every classified value has a row
}

QStringView colourToken(TColor reported)
{
    return palette[paletteIndex(reported).value_or(fallbackPaletteIndex)].token;
}

} // namespace book
