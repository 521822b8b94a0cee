#include "surface/markup_lines.h"

#include "book/markup.h"
#include "surface/text_formats.h"

#include <QTextBlock>
#include <QTextDocument>

MarkupLines::MarkupLines(QTextDocument* document)
    : QObject(document), m_document(document), m_kept(document->blockCount())
{
    // A format changes no block's revision: every paragraph a change touches is forgotten.
    connect(document, &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        const int end = std::min(position + added, m_document->characterCount() - 1);
        const int first = m_document->findBlock(position).blockNumber();
        const int last = m_document->findBlock(end).blockNumber();
        const qsizetype before = m_kept.size() - m_document->blockCount() + last - first + 1;
        if (first < 0 || last < first || before < 0 || first + before > m_kept.size()) {
            m_kept = QList<Kept>(m_document->blockCount());
            return;
        }
        m_kept.remove(first, before);
        m_kept.insert(first, last - first + 1, Kept{});
    });
}

MarkupLines& MarkupLines::of(QTextDocument* document)
{
    static constexpr char shared[] = "sharedMarkupLines";
    auto* lines =
        document->findChild<MarkupLines*>(QLatin1StringView(shared), Qt::FindDirectChildrenOnly);
    if (!lines) {
        lines = new MarkupLines(document);
        lines->setObjectName(QLatin1StringView(shared));
    }
    return *lines;
}

// The book values of the formats met in one walk: most paragraphs share a few formats, and
// reading a value out of a format costs more than the line made with it.
struct MarkupLines::Formats {
    QFont defaultFont;
    QHash<int, std::pair<QString, book::TColor>> characters; // face and colour
    QHash<int, book::TAlignment> blocks;
    QString text; // the whole book's, where many lines are made
};

QStringList MarkupLines::lines()
{
    Formats formats{m_document->defaultFont(), {}, {}, {}};
    QStringList lines;
    lines.reserve(m_document->blockCount());
    if (m_kept.size() != m_document->blockCount()) // never, while every change is followed
        m_kept = QList<Kept>(m_document->blockCount());
    // The lines to make anew, found first: when they are many, the book's text is taken in
    // one piece rather than a piece for each.
    QList<std::pair<qsizetype, QTextBlock>> stale;
    const QTextBlock last = m_document->lastBlock();
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        // A book that ends with a paragraph break exports no line for the empty paragraph
        // after it.
        if (block == last && block.length() <= 1)
            break;
        // The lines so far are one for each paragraph before this one: its number.
        const Kept& kept = m_kept.at(lines.size());
        if (kept.line.isEmpty() || kept.revision != block.revision() ||
            kept.length != block.length())
            stale.append({lines.size(), block});
        lines << kept.line;
    }
    if (stale.size() > 64)
        formats.text = m_document->toRawText();
    for (const auto& [at, block] : std::as_const(stale)) {
        Kept& kept = m_kept[at];
        kept = {block.revision(), block.length(), lineOf(block, formats)};
        lines[at] = kept.line;
    }
    return lines;
}

QString MarkupLines::lineOf(const QTextBlock& block, Formats& formats) const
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
