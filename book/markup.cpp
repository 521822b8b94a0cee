#include "book/markup.h"

#include "book/text_lines.h"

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

namespace {

// Consumes `piece` from the front of `rest`, in any case.
bool takeAnyCase(QStringView& rest, QStringView piece)
{
    if (!rest.startsWith(piece, Qt::CaseInsensitive))
        return false;
    rest = rest.mid(piece.size());
    return true;
}

// Consumes a quoted value up to its closing quote, which starts `after`.
std::optional<QStringView> takeValue(QStringView& rest, QStringView after)
{
    const qsizetype end = rest.indexOf(u'"');
    if (end < 0)
        return std::nullopt;
    const QStringView value = rest.left(end);
    rest = rest.mid(end);
    if (!takeAnyCase(rest, after))
        return std::nullopt;
    return value;
}

// A line in the markup's shape, whatever its tokens say and in whatever case its tags are
// written, with the values the editor would give what it does not know.
std::optional<Line> shapedLine(QStringView text)
{
    QStringView rest = text.trimmed();
    if (rest.compare(emptyParagraph, Qt::CaseInsensitive) == 0)
        return Line{};
    if (!takeAnyCase(rest, openDiv))
        return std::nullopt;
    const auto align = takeValue(rest, openFont);
    const auto colour = align ? takeValue(rest, faceAttribute) : std::nullopt;
    const auto face = colour ? takeValue(rest, openText) : std::nullopt;
    if (!face)
        return std::nullopt;
    // A line cut short (a careless copy) keeps what it has of its closing tags, or none: the
    // text is what stands before them.
    for (qsizetype kept = closeLine.size(); kept > 0; --kept) {
        if (rest.endsWith(closeLine.left(kept), Qt::CaseInsensitive)) {
            rest.chop(kept);
            break;
        }
    }
    if (rest.isEmpty())
        return Line{};
    Line line;
    line.empty = false;
    line.alignment = fallbackAlignment;
    for (const AlignmentEntry& e : alignments)
        if (align->compare(e.token, Qt::CaseInsensitive) == 0)
            line.alignment = e.alignment;
    for (const PaletteEntry& e : palette)
        if (colour->compare(e.token, Qt::CaseInsensitive) == 0 && e.value != fallbackColour)
            line.colour = e.value;
    line.face = classifyFace(*face);
    line.text = rest.toString();
    return line;
}

} // namespace

std::optional<Reading> read(QStringView text)
{
    // Exported lines end in CR LF, but a clipboard may hand them on with LF, CR, or CR CR
    // LF (as a bridge from Windows can), in any mix: each of these ends one line.
    const QList<QStringView> lines = textLines(text);
    const auto blank = [](QStringView l) { return l.trimmed().isEmpty(); };
    const auto first = std::find_if_not(lines.cbegin(), lines.cend(), blank);
    const auto last = std::find_if_not(lines.crbegin(), lines.crend(), blank).base();
    if (first >= last)
        return std::nullopt;
    Reading reading;
    qsizetype nonBlank = 0;
    qsizetype shaped = 0;
    for (auto it = first; it != last; ++it) {
        std::optional<Line> line = parseLine(*it);
        if (!line) {
            if (!blank(*it))
                ++nonBlank;
            line = shapedLine(*it);
            if (line) {
                ++shaped;
            } else {
                line = Line{};
                line->empty = blank(*it);
                line->kept = !line->empty;
                if (line->kept)
                    line->text = it->toString();
            }
            if (reading.looseLines++ == 0)
                reading.firstLoose = (it - lines.cbegin()) + 1;
        } else {
            ++nonBlank;
            ++shaped;
        }
        reading.lines << std::move(*line);
    }
    // A text with a markup line here and there is text that quotes markup, not a book.
    if (shaped * 2 <= nonBlank)
        return std::nullopt;
    return reading;
}

std::optional<QList<Line>> parse(QStringView text)
{
    std::optional<Reading> reading = read(text);
    if (!reading || reading->looseLines > 0)
        return std::nullopt;
    return std::move(reading->lines);
}

} // namespace book::markup
