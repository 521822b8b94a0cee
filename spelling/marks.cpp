#include "spelling/marks.h"

#include "spelling/spell_checker.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace spelling {

namespace {

void paintWave(QPainter& painter, qreal left, qreal right, qreal y, qreal radius)
{
    QPainterPath wave(QPointF(left, y));
    qreal side = -1;
    for (qreal x = left; x < right; x += 2 * radius, side = -side) {
        const qreal next = std::min(x + 2 * radius, right);
        wave.quadTo((x + next) / 2, y + side * radius, next, y);
    }
    painter.drawPath(wave);
}

} // namespace

bool MarkCache::followParagraphs(const QTextDocument* document)
{
    if (document->blockCount() == m_paragraphs)
        return true;
    // Paragraphs came or went, and the numbers after them moved.
    m_entries.clear();
    m_paragraphs = document->blockCount();
    return false;
}

const QList<Word>& MarkCache::misspelt(const QTextBlock& block)
{
    followParagraphs(block.document());
    Entry& entry = m_entries[block.blockNumber()];
    if (entry.revision != block.revision() || entry.length != block.length()) {
        const QString text = block.text();
        entry.revision = block.revision();
        entry.length = block.length();
        entry.brackets = hasAngleBrackets(text);
        entry.words = m_checker.misspelt(text);
    }
    return entry.words;
}

void MarkCache::textChanged(const QTextDocument* document, int position, int removed, int added)
{
    if (!followParagraphs(document))
        return;
    const QTextBlock block = document->findBlock(position);
    const auto found = m_entries.find(block.blockNumber());
    if (found == m_entries.end())
        return;
    Entry& entry = *found;
    const int from = position - block.position();
    // Checked again whole when the edit made or joined paragraphs, when the entry was not
    // in step with the paragraph before it, or where markup may have opened or closed.
    const bool inStep = entry.revision >= 0 && entry.length + added - removed == block.length();
    const QString text = block.text();
    if (!inStep || from + added > text.size() || entry.brackets ||
        hasAngleBrackets(QStringView(text).mid(from, added))) {
        entry.revision = -1;
        return;
    }
    const Word stretch = stretchAround(text, from, from + added);
    const qsizetype oldEnd = stretch.end() - added + removed;
    QList<Word> words;
    for (const Word& word : std::as_const(entry.words)) {
        if (word.end() <= stretch.start)
            words.append(word);
    }
    words.append(m_checker.misspelt(text, stretch));
    for (Word word : std::as_const(entry.words)) {
        if (word.start >= oldEnd) {
            word.start += added - removed;
            words.append(word);
        }
    }
    entry.words = std::move(words);
    entry.revision = block.revision();
    entry.length = block.length();
}

void paintMarks(QPainter& painter, const QTextBlock& block, const QPointF& topLeft,
                const QList<Word>& words, const MarkPens& pens)
{
    const QTextLayout* layout = block.layout();
    if (words.isEmpty() || !layout)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QList<MarkPen> wordPens;
    for (const Word& word : words) {
        QTextCursor at(block);
        at.setPosition(block.position() + int(word.start) + 1);
        wordPens << pens(at.charFormat());
    }
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const qreal radius = std::max<qreal>(1, line.descent() / 3);
        // Whole pixels wide: a line one pixel wide is drawn by Qt's fast thin-line path,
        // a fraction wider by the general one at many times the cost, on every keystroke.
        const int scaled = int(std::max<qreal>(1, std::round(line.height() / 24)));
        // On a pixel's middle, so a thin line is drawn in its colour rather than smeared
        // half-strength over two rows.
        const qreal y =
            std::floor(topLeft.y() + line.y() + line.ascent() + line.descent() / 2) + 0.5;
        for (qsizetype w = 0; w < words.size(); ++w) {
            const Word& word = words[w];
            const int start = std::max<int>(word.start, line.textStart());
            const int end = std::min<int>(word.end(), line.textStart() + line.textLength());
            if (start >= end)
                continue;
            painter.setPen(QPen(wordPens[w].colour, std::max(scaled, wordPens[w].width)));
            const qreal x1 = line.cursorToX(start);
            const qreal x2 = line.cursorToX(end);
            paintWave(painter, topLeft.x() + std::min(x1, x2), topLeft.x() + std::max(x1, x2), y,
                      radius);
        }
    }
    painter.restore();
}

QTextCursor nextMisspelt(SpellChecker& checker, QTextDocument* document, int position)
{
    if (!checker.isChecking())
        return {};
    const QTextBlock caretBlock = document->findBlock(position);
    const auto select = [document](const QTextBlock& block, const Word& word) {
        QTextCursor cursor(document);
        cursor.setPosition(block.position() + int(word.start));
        cursor.setPosition(block.position() + int(word.end()), QTextCursor::KeepAnchor);
        return cursor;
    };
    // Round the book once: the rest of the caret's paragraph, the paragraphs after it, those
    // from the start, and the caret's paragraph before the caret.
    const QList<Word> own = checker.misspelt(caretBlock.text());
    for (const Word& word : own) {
        if (caretBlock.position() + word.end() > position)
            return select(caretBlock, word);
    }
    const auto following = [document](const QTextBlock& block) {
        return block.next().isValid() ? block.next() : document->begin();
    };
    for (QTextBlock block = following(caretBlock); block != caretBlock; block = following(block)) {
        const QList<Word> words = checker.misspelt(block.text());
        if (!words.isEmpty())
            return select(block, words.first());
    }
    // Every misspelt word of the caret's paragraph ends before the caret by now.
    return own.isEmpty() ? QTextCursor() : select(caretBlock, own.first());
}

} // namespace spelling
