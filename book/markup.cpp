#include "markup.h"

#include <algorithm>

namespace book::markup {

QString line(QStringView text, QStringView faceName, TAlignment alignment, TColor colour)
{
    const QStringView align = alignmentToken(alignment);
    const QStringView colourText = colourToken(colour);
    const QStringView face = faceToken(faceName);
    QString result;
    result.reserve(openDiv.size() + align.size() + openFont.size() + colourText.size() +
                   faceAttribute.size() + face.size() + openText.size() + text.size() +
                   closeLine.size());
    result += openDiv;
    result += align;
    result += openFont;
    result += colourText;
    result += faceAttribute;
    result += face;
    result += openText;
    result += text;
    result += closeLine;
    return result;
}

namespace {

// Consumes `piece` from the front of `rest`.
bool take(QStringView& rest, QStringView piece)
{
    if (!rest.startsWith(piece))
        return false;
    rest = rest.mid(piece.size());
    return true;
}

// Consumes whichever token of `table` stands at the front of `rest`, followed by `after`.
template <typename Table, typename Token>
std::optional<std::size_t> takeToken(QStringView& rest, const Table& table, Token token,
                                     QStringView after)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        QStringView attempt = rest;
        if (take(attempt, token(table[i])) && take(attempt, after)) {
            rest = attempt;
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Line> parseLine(QStringView text)
{
    if (text == emptyParagraph)
        return Line{};
    QStringView rest = text;
    if (!take(rest, openDiv))
        return std::nullopt;
    const auto align = takeToken(
        rest, alignments, [](const auto& e) { return e.token; }, openFont);
    if (!align)
        return std::nullopt;
    const auto colour = takeToken(
        rest, palette, [](const auto& e) { return e.token; }, faceAttribute);
    if (!colour)
        return std::nullopt;
    // A face name holds no quote, so it ends at the first one.
    const qsizetype faceEnd = rest.indexOf(openText);
    const std::optional<Face> face = faceEnd < 0 ? std::nullopt : faceNamed(rest.left(faceEnd));
    if (!face)
        return std::nullopt;
    rest = rest.mid(faceEnd + openText.size());
    if (!rest.endsWith(closeLine))
        return std::nullopt;
    rest.chop(closeLine.size());
    if (rest.isEmpty())
        return std::nullopt; // the export writes "<BR>" for a paragraph without text
    Line line;
    line.empty = false;
    line.alignment = alignments[*align].alignment;
    if (palette[*colour].value != fallbackColour)
        line.colour = palette[*colour].value;
    line.face = *face;
    line.text = rest.toString();
    return line;
}

std::optional<QList<Line>> parse(QStringView text)
{
    // Exported lines end in CR LF, but a clipboard may hand them on with LF, CR, or CR CR
    // LF (as a bridge from Windows can), in any mix: each of these ends one line.
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines << text.mid(start, i - start);
        if (text.mid(i).startsWith(u"\r\r\n"))
            i += 2;
        else if (text.mid(i).startsWith(u"\r\n"))
            i += 1;
        start = i + 1;
    }
    lines << text.mid(start);
    const auto blank = [](QStringView l) { return l.trimmed().isEmpty(); };
    const auto first = std::find_if_not(lines.cbegin(), lines.cend(), blank);
    const auto last = std::find_if_not(lines.crbegin(), lines.crend(), blank).base();
    if (first >= last)
        return std::nullopt;
    QList<Line> result;
    for (auto it = first; it != last; ++it) {
        std::optional<Line> line = parseLine(*it);
        if (!line)
            return std::nullopt;
        result << std::move(*line);
    }
    return result;
}

} // namespace book::markup
