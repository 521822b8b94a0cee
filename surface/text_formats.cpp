#include "text_formats.h"

namespace textformat {

QString faceOf(const QTextCharFormat& format, const QFont& defaultFont)
{
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty())
            return families.first();
    }
    if (format.hasProperty(QTextFormat::FontFamily))
        return format.stringProperty(QTextFormat::FontFamily);
    return defaultFont.family();
}

book::TColor colourOf(const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return book::clWindowText;
    const QColor c = format.foreground().color();
    using book::TColor;
    return TColor(c.red()) | TColor(c.green()) << 8 | TColor(c.blue()) << 16;
}

QColor qtColour(book::TColor colour)
{
    return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

int alignmentOf(Qt::Alignment alignment)
{
    switch ((alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute).toInt()) {
    case Qt::AlignRight:
        return book::taRightJustify;
    case Qt::AlignHCenter:
        return book::taCenter;
    case Qt::AlignJustify:
        return 3;
    default:
        return book::taLeftJustify;
    }
}

Qt::Alignment qtAlignment(int alignment)
{
    // Absolute: a book reads left to right, whatever script a paragraph starts with.
    switch (alignment) {
    case book::taLeftJustify:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case book::taCenter:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignJustify;
    default:
        return Qt::AlignRight | Qt::AlignAbsolute;
    }
}

} // namespace textformat
