#include "surface/book_length.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// A paragraph's bound in lines, kept with its block and counted in the book's total for as
// long as the block lives: Qt deletes it with a block that an edit joins away, so the total
// stays exact without a walk over the book.
class LineBound : public QTextBlockUserData {
public:
    LineBound(std::shared_ptr<qreal> total, qreal lines, qreal width) : m_total(std::move(total))
    {
        set(lines, width);
    }
    ~LineBound() override { *m_total -= m_lines; }
    [[nodiscard]] qreal lines() const { return m_lines; }
    [[nodiscard]] qreal width() const { return m_width; }
    void set(qreal lines, qreal width)
    {
        *m_total += lines - m_lines;
        m_lines = lines;
        m_width = width;
    }

private:
    // Shared: the blocks outlive this object's owner when the document goes.
    std::shared_ptr<qreal> m_total;
    qreal m_lines = 0;
    qreal m_width = 0; // of its text, every character as wide as in the widest face
};

} // namespace

BookLength::BookLength(QTextDocument* document, const QList<QFont>& faces)
    : m_document(document), m_faces(faces)
{
    m_latinWidths.fill(-1); // not measured yet
    measure(m_document->begin(), m_document->lastBlock());
    connect(document, &QTextDocument::contentsChange, this,
            [this](int position, int /*removed*/, int added) {
                measure(m_document->findBlock(position), m_document->findBlock(position + added));
            });
}

void BookLength::measure(QTextBlock block, const QTextBlock& last)
{
    for (; block.isValid(); block = block.next()) {
        const auto weighed = m_weighed.constFind(block.userData());
        const qreal width = weighed != m_weighed.cend() && weighed->first == block.length() - 1
                                ? weighed->second
                                : widthOf(block.text());
        const qreal lines = linesFor(width);
        if (auto* bound = dynamic_cast<LineBound*>(block.userData()))
            bound->set(lines, width);
        else
            block.setUserData(new LineBound(m_total, lines, width));
        if (block == last)
            break;
    }
    m_weighed.clear();
}

qreal BookLength::widthOf(char32_t codePoint) const
{
    if (codePoint < m_latinWidths.size()) {
        qreal& width = m_latinWidths[codePoint];
        if (width < 0)
            width = measuredWidthOf(codePoint);
        return width;
    }
    const auto known = m_widths.constFind(codePoint);
    if (known != m_widths.cend())
        return *known;
    return *m_widths.insert(codePoint, measuredWidthOf(codePoint));
}

qreal BookLength::measuredWidthOf(char32_t codePoint) const
{
    const QString text = QString::fromUcs4(&codePoint, 1);
    qreal widest = 0;
    for (const QFont& face : m_faces)
        widest = std::max(widest, QFontMetricsF(face).horizontalAdvance(text));
    return widest;
}

qreal BookLength::linesOf(QStringView paragraph) const
{
    return linesFor(widthOf(paragraph));
}

qreal BookLength::linesFor(qreal width)
{
    // Word wrap can leave up to nearly a whole line empty before a word that does not fit,
    // so the text may take up to twice the lines its width alone would.
    return 1 + std::ceil(2 * width / minLayoutWidth);
}

qreal BookLength::widthOf(QStringView paragraph) const
{
    qreal width = 0;
    for (qsizetype i = 0; i < paragraph.size(); ++i) {
        char32_t codePoint = paragraph[i].unicode();
        if (paragraph[i].isHighSurrogate() && i + 1 < paragraph.size() &&
            paragraph[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(paragraph[i], paragraph[i + 1]);
            ++i;
        }
        width += widthOf(codePoint);
    }
    return width;
}

qreal BookLength::maxLines() const
{
    // Measured on first use: loading the fonts would otherwise slow the window's start.
    if (m_lineHeight <= 0) {
        for (const QFont& face : m_faces)
            m_lineHeight = std::max(m_lineHeight, QFontMetricsF(face).lineSpacing());
        // A line holding a character from a fallback font (CJK, symbols) can be taller.
        m_lineHeight = std::max<qreal>(1, m_lineHeight) * 1.5;
    }
    return maxHeight / m_lineHeight;
}

BookLength::Verdict BookLength::weigh(const Change& change) const
{
    const QStringList& paragraphs = change.paragraphs;
    qsizetype added = std::max<qsizetype>(0, paragraphs.size() - 1); // the breaks
    qreal addedLines = 0;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const qsizetype length = paragraphs[i].size() + (i == 0 ? change.before : 0) +
                                 (i + 1 == paragraphs.size() ? change.after : 0);
        if (length > maxParagraphCharacters)
            return Verdict::ParagraphTooLong;
        added += paragraphs[i].size();
        addedLines += linesOf(paragraphs[i]);
    }
    const qsizetype characters = m_document->characterCount() - 1 - change.removed + added;
    // Whatever is removed only shortens the book; counting it as staying errs on the safe side.
    if (characters > maxCharacters || lines() + addedLines > maxLines())
        return Verdict::BookTooLong;
    return Verdict::Fits;
}

BookLength::Verdict BookLength::weigh(const QList<Replaced>& replaced, QStringView added) const
{
    qsizetype characters = m_document->characterCount() - 1;
    qreal lines = this->lines();
    const qreal addedWidth = widthOf(added);
    m_weighed.clear();
    for (const auto& [block, pieces] : replaced) {
        const auto* kept = dynamic_cast<const LineBound*>(block.userData());
        qsizetype length = block.length() - 1;
        qreal width = kept ? kept->width() : widthOf(block.text());
        for (const QStringView piece : pieces) {
            length += added.size() - piece.size();
            width += addedWidth - widthOf(piece);
        }
        if (length > maxParagraphCharacters) {
            m_weighed.clear();
            return Verdict::ParagraphTooLong;
        }
        characters += length - (block.length() - 1);
        lines += linesFor(width) - (kept ? kept->lines() : linesOf(block.text()));
        if (kept)
            m_weighed.insert(kept, {length, width});
    }
    if (characters > maxCharacters || lines > maxLines()) {
        m_weighed.clear();
        return Verdict::BookTooLong;
    }
    return Verdict::Fits;
}

bool BookLength::surelyTooLong(qsizetype characters, qsizetype removed) const
{
    // A CR LF pair makes one break, so at least half of a text's characters reach the book;
    // a text whose half does not fit is refused unread. (Control characters, which the
    // clean-up would drop, count here too: a text made mostly of them is no book.)
    const qsizetype room = maxCharacters - (m_document->characterCount() - 1 - removed);
    return characters / 2 > room;
}
