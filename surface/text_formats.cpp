/*
 * Translates face, colour and alignment between book values and Qt's text formats. Reading tells a
 * property that was never set from one that was, and gives the former the document's face or the
 * automatic colour. The functions keep no state; faceOf and alignmentOf put a default over the
 * optional results of familyOf and bookAlignmentOf.
 */
#include "surface/text_formats.h"

namespace textformat {

std::optional<QString> familyOf(const QTextCharFormat& format)
{
    // The list goes before the single family, and its first name counts. An empty list falls
    // through to the single family.
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty())
            return families.first();
    }
    if (format.hasProperty(QTextFormat::FontFamily))
        return format.stringProperty(QTextFormat::FontFamily);
    return std::nullopt;
}

QString faceOf(const QTextCharFormat& format, const QFont& defaultFont)
{
    return familyOf(format).value_or(defaultFont.family());
}

book::TColor colourOf(const QTextCharFormat& format)
{
    // Without this test an unset foreground would read as the default brush's black.
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return book::clWindowText;
    const QColor c = format.foreground().color();
    using book::TColor;
    // Red is the lowest byte: red 255, green 128, blue 0 give 0x0080FF. Alpha is dropped.
    return TColor(c.red()) | TColor(c.green()) << 8 | TColor(c.blue()) << 16;
}

QColor qtColour(book::TColor colour)
{
    // The automatic colour has no meaning here, so callers test for clWindowText first.
    return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

std::optional<book::TAlignment> bookAlignmentOf(Qt::Alignment alignment)
{
    // Vertical flags and AlignAbsolute are masked off, or a right alignment written by qtAlignment
    // would match no case and read as left.
    switch ((alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute).toInt()) {
    case Qt::AlignRight:
        return book::taRightJustify;
    case Qt::AlignHCenter:
        return book::taCenter;
    case Qt::AlignJustify:
        return std::nullopt;
    default:
        return book::taLeftJustify;
    }
}

book::TAlignment alignmentOf(Qt::Alignment alignment)
{
    return bookAlignmentOf(alignment).value_or(book::fallbackAlignment);
}

Qt::Alignment qtAlignment(book::TAlignment alignment)
{
    // Absolute: a book reads left to right, whatever script a paragraph starts with.
    switch (alignment) {
    case book::taLeftJustify:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case book::taCenter:
        return Qt::AlignHCenter;
    case book::taRightJustify:
        break;
    }
    return Qt::AlignRight | Qt::AlignAbsolute;
}

} // namespace textformat
