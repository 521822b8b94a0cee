/*
 * Turns document positions into display lines and back, counting wrapped lines from each block's
 * layout. Position lookup, total count and line text all go through before(), which extends the
 * running sums in m_before only as far as asked. A changed page width, wrap setting or default
 * font discards the sums there; a text edit does not show in that key, so forgetFrom() must be
 * called before the next query.
 */
#include "surface/display_lines.h"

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
    // A visible block counts as at least one line even when its layout holds none.
    return layout ? std::max(1, layout->lineCount()) : 1;
}

// The line of a laid-out block that shows the caret at `inBlock`, as
// QTextLayout::lineForTextPosition finds it, but from the lines' own extents: that function
// first re-reads the whole paragraph's text, on every keystroke.
QTextLine lineShowing(const QTextBlock& block, const QTextLayout& layout, int inBlock)
{
    const int lines = layout.lineCount();
    if (inBlock >= block.length() - 1)
        return layout.lineAt(lines - 1);
    int low = 0;
    int high = lines - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        const QTextLine line = layout.lineAt(middle);
        // A position at a wrap belongs to the line after it: with lines of 10 characters, position
        // 10 is not below the first line's end, so the second is chosen.
        if (line.textStart() + line.textLength() > inBlock)
            high = middle;
        else
            low = middle + 1;
    }
    return layout.lineAt(low);
}

// The widget lays out lazily, from the top.
void ensureLaidOutUpTo(const QTextDocument* document, const QTextBlock& block)
{
    // Called for its side effect: asking for the rectangle makes the layout work down to this
    // block.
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
    // For block 5 the entries 0 to 4 stay, the last summing blocks 0 to 3, so blocks 4 and 5 are
    // counted again. The leading 0 stays even for block 0.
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
    // When the sum was already kept, before() laid nothing out.
    ensureLaidOutUpTo(document(), block);
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return {linesBefore, inBlock};
    const QTextLine line = lineShowing(block, *layout, inBlock);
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
    // With sums 0, 2, 2, 3, index 2 gives block 2, passing over the hidden block 1. count() has
    // already filled the sums to the end.
    const int number = int(after - m_before.begin()) - 1;
    const QTextBlock block = document()->findBlockByNumber(number);
    const QTextLayout* layout = block.layout();
    const QTextLine line =
        layout ? layout->lineAt(index - m_before[std::size_t(number)]) : QTextLine();
    if (!line.isValid())
        return block.text();
    return block.text().mid(line.textStart(), line.textLength());
}
