/*
 * Converts between document positions and the book's, which differ by the number of the holding
 * block. For a document position Qt finds the block; for a logical one it is looked for at the
 * kept block, then just after it, then by halving. The const conversions replace the kept block as
 * they go, so forget() has to run after a change of the document and before the next conversion.
 */
#include "surface/position_map.h"

#include <QTextDocument>

#include <algorithm>
#include <climits>

void PositionMap::remember(const QTextBlock& block, int number) const
{
    m_hint = block;
    m_hintNumber = number;
}

int PositionMap::numberOf(const QTextBlock& block) const
{
    if (m_hint.isValid()) {
        if (block == m_hint)
            return m_hintNumber;
        if (block == m_hint.next()) {
            remember(block, m_hintNumber + 1);
            return m_hintNumber;
        }
    }
    remember(block, block.blockNumber());
    return m_hintNumber;
}

PositionMap::NumberedBlock PositionMap::blockAtLogical(int logicalPosition) const
{
    // Most lookups land in the block of the last one or the block after it.
    if (m_hint.isValid()) {
        const int start = m_hint.position() + m_hintNumber;
        const QTextBlock next = m_hint.next();
        // With no next block the range is open, so a position past the end falls in the last
        // block.
        const int nextStart = next.isValid() ? next.position() + m_hintNumber + 1 : INT_MAX;
        if (logicalPosition >= start && logicalPosition < nextStart)
            return {m_hint, m_hintNumber};
        const QTextBlock afterNext = next.isValid() ? next.next() : QTextBlock();
        const int afterNextStart =
            afterNext.isValid() ? afterNext.position() + m_hintNumber + 2 : INT_MAX;
        if (next.isValid() && logicalPosition >= nextStart && logicalPosition < afterNextStart) {
            remember(next, m_hintNumber + 1);
            return {next, m_hintNumber};
        }
    }
    // The block holding it is the last one whose logical start is not past it.
    int low = 0;
    int high = m_document->blockCount() - 1;
    while (low < high) {
        // Rounded up: with low 0 and high 1, rounding down would pick 0 again and never finish.
        const int middle = low + (high - low + 1) / 2;
        if (m_document->findBlockByNumber(middle).position() + middle <= logicalPosition)
            low = middle;
        else
            high = middle - 1;
    }
    remember(m_document->findBlockByNumber(low), low);
    return {m_hint, low};
}

int PositionMap::toLogical(int documentPosition) const
{
    const QTextBlock block = m_document->findBlock(documentPosition);
    return documentPosition + numberOf(block);
}

int PositionMap::toDocument(int logicalPosition) const
{
    if (logicalPosition <= 0)
        return 0;
    const auto [block, number] = blockAtLogical(logicalPosition);
    // Paragraphs "ab" and "cd" start at logical 0 and 4. Position 3, between CR and LF, gives
    // min(3 - 0, 2) = 2, the end of "ab"; position 4 gives 4 - 1 = 3.
    const int lastInBlock = block.position() + block.length() - 1;
    return std::min(logicalPosition - number, lastInBlock);
}
