#include "surface/html_paste.h"

#include "book/plain_text.h"
#include "surface/list_markers.h"
#include "surface/text_formats.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

namespace {

// Parses HTML without ever fetching what it refers to: a pasted page must not make the
// editor read files or style sheets.
class InertDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Qt gives links a colour of its own; this one, which no source uses, tells it apart from a
// colour the source set.
const QColor qtLinkColour(1, 2, 3);

std::optional<book::Face> bookFace(const QTextCharFormat& format)
{
    const std::optional<QString> family = textformat::familyOf(format);
    return family ? book::faceNamed(*family) : std::nullopt;
}

std::optional<book::TColor> bookColour(const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return std::nullopt;
    if (format.foreground().color() == qtLinkColour)
        return std::nullopt;
    const book::TColor colour = textformat::colourOf(format);
    if (!book::paletteEntry(colour))
        return std::nullopt;
    return colour;
}

// Only an alignment the source set and a book can say comes along; anything else gives way
// to the alignment at the place of insertion.
std::optional<book::TAlignment> bookAlignment(const QTextBlockFormat& format)
{
    if (!format.hasProperty(QTextFormat::BlockAlignment))
        return std::nullopt;
    return textformat::bookAlignmentOf(format.alignment());
}

QTextFrame* frameOf(const QTextBlock& block)
{
    return QTextCursor(block).currentFrame();
}

void trimBlanks(PastedParagraph& paragraph)
{
    while (!paragraph.runs.isEmpty()) {
        QString& text = paragraph.runs.last().text;
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        if (!text.isEmpty())
            break;
        paragraph.runs.removeLast();
    }
    while (!paragraph.runs.isEmpty()) {
        QString& text = paragraph.runs.first().text;
        qsizetype blanks = 0;
        while (blanks < text.size() && text[blanks] == QLatin1Char(' '))
            ++blanks;
        text.remove(0, blanks);
        if (!text.isEmpty())
            break;
        paragraph.runs.removeFirst();
    }
}

} // namespace

PastedText pastedFromHtml(const QString& html)
{
    // Qt reads only what stands between the fragment markers and then loses the first
    // paragraph's alignment; the markers enclose all the text anyway.
    QString whole = html;
    whole.remove(QLatin1String("<!--StartFragment-->")).remove(QLatin1String("<!--EndFragment-->"));
    whole = html::asReaderSaw(whole);
    InertDocument document;
    // Links take no colour of their own: a page's links are not the book's blue.
    document.setDefaultStyleSheet(QStringLiteral("a { color: %1; }").arg(qtLinkColour.name()));
    document.setHtml(whole);
    const html::ListNumbers numbers = html::listNumbers(whole);
    html::ListMarkers markers(numbers, html::listsNumberedByTheirItems(document, numbers));
    PastedText pasted;
    // Blocks come in document order, those of table cells and list items included.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextFrame* frame = frameOf(block);
        // A table always stands between two paragraphs of its own; they hold nothing.
        const auto inOtherFrame = [frame](const QTextBlock& b) {
            return b.isValid() && frameOf(b) != frame;
        };
        if (block.length() <= 1 && (inOtherFrame(block.previous()) || inOtherFrame(block.next())))
            continue;
        PastedParagraph paragraph;
        // A cell's alignment lays out the table, not a paragraph of the book.
        if (frame == document.rootFrame())
            paragraph.alignment = bookAlignment(block.blockFormat());
        // A list item begins with the marker the reader saw, in the item's face and colour,
        // unless its text begins with that marker already (a copy that lost the page's
        // "list-style: none" would show it twice) or the list numbers its items itself.
        const QString itemMarker = markers.markerOf(block);
        if (!itemMarker.isEmpty() && !block.text().trimmed().startsWith(itemMarker.trimmed())) {
            const QTextCharFormat first =
                block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
            paragraph.runs << PastedRun{itemMarker, bookFace(first), bookColour(first)};
        }
        const bool preformatted = block.blockFormat().nonBreakableLines();
        const qsizetype pastedBefore = pasted.size();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QStringList pieces = book::bookParagraphs(fragment.text());
            const auto face = bookFace(fragment.charFormat());
            const auto colour = bookColour(fragment.charFormat());
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (i > 0) {
                    pasted << paragraph;
                    paragraph.runs.clear();
                }
                if (!pieces[i].isEmpty())
                    paragraph.runs << PastedRun{pieces[i], face, colour};
            }
        }
        pasted << paragraph;
        // A line break that ends a block ends its last line and starts none.
        if (block.text().endsWith(QChar::LineSeparator) && pasted.size() - pastedBefore > 1 &&
            pasted.last().runs.isEmpty())
            pasted.removeLast();
        // Blanks at a paragraph's ends come from the source's layout; a reader never saw
        // them (except in preformatted text, whose blanks are kept apart until now).
        for (qsizetype i = pastedBefore; i < pasted.size(); ++i) {
            if (!preformatted)
                trimBlanks(pasted[i]);
            for (PastedRun& run : pasted[i].runs)
                run.text.replace(html::keptBlank, QLatin1String(" "));
        }
    }
    return pasted;
}
