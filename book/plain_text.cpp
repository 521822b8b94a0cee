#include "book/plain_text.h"

namespace book {

bool breaksParagraph(char32_t c)
{
    switch (c) {
    case u'\n':
    case u'\r':
    case 0x0B: // vertical tab: a manual line break in word processors' plain text
    case 0x0C: // form feed: a page break
    case 0x85: // next line
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator:
        return true;
    default:
        return false;
    }
}

bool belongsInText(char32_t c)
{
    if (c == u'\t')
        return true;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return false; // control characters
    if (c == QChar::ObjectReplacementCharacter)
        return false; // stands for an image or other object
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
        return false; // noncharacters, among them the editor's own frame markers
    if (QChar::isSurrogate(c))
        return false; // half a pair: the other half is missing
    return c <= QChar::LastValidCodePoint;
}

QStringList bookParagraphs(QStringView text)
{
    QStringList paragraphs{QString()};
    paragraphs.back().reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        char32_t c = unit.unicode();
        qsizetype units = 1;
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(unit, text[i + 1]);
            units = 2;
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // CR LF is one break: the LF makes it
        if (breaksParagraph(c))
            paragraphs << QString();
        else if (belongsInText(c))
            paragraphs.back() += text.mid(i, units);
        i += units - 1;
    }
    return paragraphs;
}

} // namespace book
