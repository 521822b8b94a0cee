#include "display_lines.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// A block's display lines; it must have been laid out.
int displayLineCount(const QTextBlock& block)
{
    if (!block.isVisible())
        return 0;
    const QTextLayout* layout = block.layout();
    return layout ? std::max(1, layout->lineCount()) : 1;
}

// The widget lays out lazily, from the top.
void ensureLaidOutUpTo(const QTextDocument* document, const QTextBlock& block)
{
    if (QAbstractTextDocumentLayout* layout = document->documentLayout())
        (void)layout->blockBoundingRect(block);
}

} // namespace

DisplayLines::LayoutKey DisplayLines::layoutKey() const
{
    return {document()->pageSize().width(), m_edit->lineWrapMode(), m_edit->lineWrapColumnOrWidth(),
            document()->defaultFont()};
}

void DisplayLines::forgetFrom(int blockNumber)
{
    const auto keep = std::size_t(std::max(0, blockNumber - 1)) + 1;
    if (keep < m_before.size())
        m_before.resize(keep);
}

int DisplayLines::before(int blockNumber) const
{
    const LayoutKey key = layoutKey();
    if (!(key == m_key)) {
        m_before.clear();
        m_key = key;
    }
    if (m_before.empty())
        m_before.push_back(0);
    int counted = int(m_before.size()) - 1;
    if (counted < blockNumber) {
        const QTextDocument* doc = document();
        ensureLaidOutUpTo(doc, blockNumber < doc->blockCount() ? doc->findBlockByNumber(blockNumber)
                                                               : doc->lastBlock());
        for (QTextBlock b = doc->findBlockByNumber(counted); counted < blockNumber && b.isValid();
             ++counted, b = b.next())
            m_before.push_back(m_before.back() + displayLineCount(b));
    }
    return m_before[std::size_t(std::min(counted, blockNumber))];
}

book::CaretPosition DisplayLines::lineAt(int documentPosition) const
{
    const QTextBlock block = document()->findBlock(documentPosition);
    const int inBlock = documentPosition - block.position();
    const int linesBefore = before(block.blockNumber());
    ensureLaidOutUpTo(document(), block);
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return {linesBefore, inBlock};
    QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid())
        line = layout->lineAt(layout->lineCount() - 1);
    return {linesBefore + line.lineNumber(), inBlock - line.textStart()};
}

int DisplayLines::count() const
{
    return before(document()->blockCount());
}

QString DisplayLines::text(int index) const
{
    if (index < 0 || index >= count())
        return {};
    // The last block whose first display line is not past the index.
    const auto after = std::upper_bound(m_before.begin(), m_before.end(), index);
    const int number = int(after - m_before.begin()) - 1;
    const QTextBlock block = document()->findBlockByNumber(number);
    const QTextLayout* layout = block.layout();
    const QTextLine line =
        layout ? layout->lineAt(index - m_before[std::size_t(number)]) : QTextLine();
    if (!line.isValid())
        return block.text();
    return block.text().mid(line.textStart(), line.textLength());
}
