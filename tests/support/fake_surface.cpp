/*
 * Keeps the text as a list of paragraphs but speaks to its callers in flat positions, where each
 * paragraph break takes two. Calls turn a position into a paragraph and column through placeOf,
 * work on the paragraphs, and go back through startOf. Changes of the selection end in
 * moveSelection, which clamps, drops the pending attributes and sends the notification.
 */
#include "support/fake_surface.h"

#include <algorithm>

using book::CaretPosition;
using book::TColor;

FakeSurface::FakeSurface(int wrapColumns) : m_wrapColumns(wrapColumns) {}

int FakeSurface::startOf(int paragraph) const
{
    int position = 0;
    for (int i = 0; i < paragraph; ++i)
        position += int(m_paragraphs[i].text.size()) + 2;
    return position;
}

// A position inside a break falls back to the end of the paragraph before it, and one past the
// text to the end of the last paragraph. With "ab" and "cd", 3 gives paragraph 0, column 2, and 4
// gives paragraph 1, column 0.
FakeSurface::Place FakeSurface::placeOf(int position) const
{
    int start = 0;
    for (int i = 0; i < m_paragraphs.size(); ++i) {
        const int length = int(m_paragraphs[i].text.size());
        if (position <= start + length + 1 || i == m_paragraphs.size() - 1)
            return {i, std::clamp(position - start, 0, length)};
        start += length + 2;
    }
    return {0, 0};
}

int FakeSurface::clamp(int position) const
{
    const Place place = placeOf(std::max(0, position));
    return startOf(place.paragraph) + place.column;
}

void FakeSurface::moveSelection(int anchor, int caret)
{
    anchor = clamp(anchor);
    caret = clamp(caret);
    // Comes before the early return, so even a move to the same spot discards a face or colour
    // chosen for the next typing.
    m_pending.reset();
    if (anchor == m_anchor && caret == m_caret)
        return;
    m_anchor = anchor;
    m_caret = caret;
    notifySelectionChange();
}

void FakeSurface::select(int anchor, int caret)
{
    moveSelection(anchor, caret);
}

int FakeSurface::selStart() const
{
    return std::min(m_anchor, m_caret);
}

void FakeSurface::setSelStart(int position)
{
    moveSelection(position, position);
}

void FakeSurface::setSelLength(int length)
{
    const int start = selStart();
    moveSelection(start, start + length);
}

int FakeSurface::displayLines(const Paragraph& p) const
{
    if (!m_wordWrap || m_wrapColumns <= 0)
        return 1;
    // Rounds up: with 10 columns, 25 characters take (25 + 9) / 10 = 3 lines. An empty paragraph
    // still takes one.
    return std::max(1, int((p.text.size() + m_wrapColumns - 1) / m_wrapColumns));
}

CaretPosition FakeSurface::caretPosition() const
{
    const Place place = placeOf(selEnd());
    if (!m_wordWrap || m_wrapColumns <= 0)
        return {place.paragraph, place.column};
    int line = 0;
    for (int i = 0; i < place.paragraph; ++i)
        line += displayLines(m_paragraphs[i]);
    const int within =
        std::min(place.column / m_wrapColumns, displayLines(m_paragraphs[place.paragraph]) - 1);
    return {line + within, place.column - within * m_wrapColumns};
}

int FakeSurface::lineCount() const
{
    int lines = 0;
    for (const Paragraph& p : m_paragraphs)
        lines += displayLines(p);
    // An empty last paragraph is not counted, so an empty document has 0 lines.
    return m_paragraphs.last().text.isEmpty() ? lines - 1 : lines;
}

QString FakeSurface::lineText(int index) const
{
    for (const Paragraph& p : m_paragraphs) {
        const int lines = displayLines(p);
        if (index < lines)
            return lines == 1 ? p.text : p.text.mid(index * m_wrapColumns, m_wrapColumns);
        index -= lines;
    }
    return {};
}

void FakeSurface::setWordWrap(bool on)
{
    if (on == m_wordWrap)
        return;
    ++m_wordWrapSwitches;
    m_wordWrap = on;
    if (on)
        notifySelectionChange(); // rebuilt
}

FakeSurface::Attributes FakeSurface::readAttributes() const
{
    if (m_pending)
        return *m_pending;
    const Place place = placeOf(selStart());
    const Paragraph& p = m_paragraphs[place.paragraph];
    if (p.text.isEmpty())
        return p.breakAttributes;
    const bool selection = m_anchor != m_caret;
    // A selection reads its first character, a bare caret the one before it: in "ab", a caret at 1
    // reads "a", a selection from 1 to 2 reads "b". At the start of a paragraph there is none
    // before, so the first is read.
    if (place.column == 0 || (selection && place.column < p.text.size()))
        return p.attributes[place.column];
    return p.attributes[place.column - 1];
}

// Without a selection the change is kept for the next insertion. It starts from readAttributes,
// which returns what is already pending, so setting a face and then a colour keeps both.
template <typename Change> void FakeSurface::changeSelected(Change change)
{
    if (m_anchor == m_caret) {
        Attributes pending = readAttributes();
        change(pending);
        m_pending = pending;
        return;
    }
    const Place from = placeOf(selStart());
    const Place to = placeOf(selEnd());
    for (int i = from.paragraph; i <= to.paragraph; ++i) {
        Paragraph& p = m_paragraphs[i];
        const int first = i == from.paragraph ? from.column : 0;
        const int last = i == to.paragraph ? to.column : int(p.text.size());
        for (int c = first; c < last; ++c)
            change(p.attributes[c]);
        // Only breaks inside the selection change; the one after its last paragraph keeps its
        // attributes.
        if (i < to.paragraph)
            change(p.breakAttributes);
    }
}

void FakeSurface::setSelFaceName(const QString& name)
{
    changeSelected([&](Attributes& a) { a.face = name; });
}

void FakeSurface::setSelColor(TColor colour)
{
    changeSelected([&](Attributes& a) { a.colour = colour; });
}

book::TAlignment FakeSurface::paraAlignment() const
{
    return m_paragraphs[placeOf(selStart()).paragraph].alignment;
}

void FakeSurface::setParaAlignment(book::TAlignment alignment)
{
    const int last = placeOf(selEnd()).paragraph;
    for (int i = placeOf(selStart()).paragraph; i <= last; ++i)
        m_paragraphs[i].alignment = alignment;
}

void FakeSurface::replaceSel(const QString& text)
{
    // Read before the cut, while the selected characters that decide the attributes are still
    // there.
    const Attributes typed = readAttributes();
    const Place from = placeOf(selStart());
    const Place to = placeOf(selEnd());

    // Cut the selection out, joining the paragraphs at its two ends.
    Paragraph& first = m_paragraphs[from.paragraph];
    const Paragraph& lastParagraph = m_paragraphs[to.paragraph];
    // Copied before the truncation, because both ends may lie in the same paragraph.
    const QString tail = lastParagraph.text.mid(to.column);
    const QList<Attributes> tailAttributes = lastParagraph.attributes.mid(to.column);
    const Attributes tailBreak = lastParagraph.breakAttributes;
    first.text.truncate(from.column);
    first.attributes.resize(from.column);
    m_paragraphs.remove(from.paragraph + 1, to.paragraph - from.paragraph);

    // Insert, a new paragraph for every break.
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Text without a break, empty text included, gives one piece, so replacing with nothing is a
    // plain deletion.
    const QStringList pieces = normalised.split(QLatin1Char('\n'));
    int paragraph = from.paragraph;
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            Paragraph next;
            next.alignment = m_paragraphs[paragraph].alignment;
            m_paragraphs[paragraph].breakAttributes = typed;
            m_paragraphs.insert(++paragraph, next);
        }
        Paragraph& p = m_paragraphs[paragraph];
        p.text += pieces[i];
        p.attributes.append(QList<Attributes>(pieces[i].size(), typed));
    }
    Paragraph& end = m_paragraphs[paragraph];
    // Taken before the tail goes back on, so the caret lands after the inserted text. Putting
    // "x\r\ny" at 2 in "abcd" gives "abx" and "y", caret 3 + 2 + 1 = 6, and then "ycd".
    const int caret = startOf(paragraph) + int(end.text.size());
    end.text += tail;
    end.attributes += tailAttributes;
    end.breakAttributes = tailBreak;
    m_anchor = m_caret = -1; // forces the notification: the text moved under the caret
    // No clamped position is -1, so the early return cannot be taken.
    moveSelection(caret, caret);
}
