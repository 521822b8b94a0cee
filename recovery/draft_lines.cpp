#include "recovery/draft_lines.h"

#include "book/markup.h"
#include "surface/text_formats.h"

#include <QTextBlock>
#include <QTextDocument>

namespace recovery {

DraftLines::DraftLines(QTextDocument* document) : QObject(document), m_document(document)
{
    // A format changes no block's revision: every paragraph a change touches is forgotten.
    connect(document, &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                QTextBlock block = m_document->findBlock(position);
                const int end = position + std::max(removed, added);
                for (; block.isValid() && block.position() <= end; block = block.next())
                    m_kept.remove(block.fragmentIndex());
            });
}

// The book values of the formats met in one walk: most paragraphs share a few formats, and
// reading a value out of a format costs more than the line made with it.
struct DraftLines::Formats {
    QFont defaultFont;
    QHash<int, std::pair<QString, book::TColor>> characters; // face and colour
    QHash<int, book::TAlignment> blocks;
    QString text; // the whole book's, where many lines are made
};

QStringList DraftLines::lines()
{
    Formats formats{m_document->defaultFont(), {}, {}, {}};
    QStringList lines;
    lines.reserve(m_document->blockCount());
    m_kept.reserve(m_document->blockCount());
    // The lines to make anew, found first: when they are many, the book's text is taken in
    // one piece rather than a piece for each.
    QList<std::pair<qsizetype, QTextBlock>> stale;
    const QTextBlock last = m_document->lastBlock();
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        // A book that ends with a paragraph break exports no line for the empty paragraph
        // after it.
        if (block == last && block.length() <= 1)
            break;
        const Kept& kept = m_kept[block.fragmentIndex()];
        if (kept.line.isEmpty() || kept.revision != block.revision() ||
            kept.length != block.length())
            stale.append({lines.size(), block});
        lines << kept.line;
    }
    if (stale.size() > 64)
        formats.text = m_document->toRawText();
    for (const auto& [at, block] : std::as_const(stale)) {
        Kept& kept = m_kept[block.fragmentIndex()];
        kept = {block.revision(), block.length(), lineOf(block, formats)};
        lines[at] = kept.line;
    }
    // Entries of blocks gone are dropped now and then, all at once.
    if (m_kept.size() > 2 * lines.size() + 64)
        m_kept.clear();
    return lines;
}

QString DraftLines::lineOf(const QTextBlock& block, Formats& formats) const
{
    if (block.length() <= 1)
        return book::markup::emptyParagraph.toString();
    // The face and colour of the first character, as the export reads them.
    const QTextFragment first = block.begin().fragment();
    auto character = formats.characters.find(first.charFormatIndex());
    if (character == formats.characters.end()) {
        const QTextCharFormat format = first.charFormat();
        character = formats.characters.insert(
            first.charFormatIndex(),
            {textformat::faceOf(format, formats.defaultFont), textformat::colourOf(format)});
    }
    auto alignment = formats.blocks.find(block.blockFormatIndex());
    if (alignment == formats.blocks.end())
        alignment = formats.blocks.insert(block.blockFormatIndex(),
                                          textformat::alignmentOf(block.blockFormat().alignment()));
    if (formats.text.isEmpty())
        return book::markup::line(block.text(), character->first, *alignment, character->second);
    return book::markup::line(QStringView(formats.text).mid(block.position(), block.length() - 1),
                              character->first, *alignment, character->second);
}

} // namespace recovery
