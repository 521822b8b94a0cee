#include "rich_edit_surface.h"
#include "book_length.h"
#include "text_formats.h"

#include <QAbstractTextDocumentLayout>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <stdexcept>

using book::TColor;

// Collects the changes of one operation into a single notification, raised when the
// outermost operation ends and only if what the status shows really changed.
class RichEditSurface::Batch {
public:
    explicit Batch(RichEditSurface& surface) : m_surface(surface) { ++m_surface.m_batchDepth; }
    ~Batch()
    {
        if (--m_surface.m_batchDepth == 0)
            m_surface.statusMaybeChanged();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    RichEditSurface& m_surface;
};

// Setting a face, colour or alignment is no selection change: what it changes is taken
// as seen, so the buttons go on showing what they showed until the caret moves.
class RichEditSurface::Quiet {
public:
    explicit Quiet(RichEditSurface& surface) : m_surface(surface) { ++m_surface.m_quietDepth; }
    ~Quiet()
    {
        if (--m_surface.m_quietDepth == 0 && !m_surface.m_held)
            m_surface.m_shown = m_surface.shown();
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    RichEditSurface& m_surface;
};

namespace {

// A block's display lines, laid out first: the widget lays out lazily.
int displayLineCount(const QTextBlock& block)
{
    if (!block.isVisible())
        return 0;
    const QTextLayout* layout = block.layout();
    return layout ? std::max(1, layout->lineCount()) : 1;
}

void ensureLaidOutUpTo(const QTextDocument* document, const QTextBlock& block)
{
    if (QAbstractTextDocumentLayout* layout = document->documentLayout())
        (void)layout->blockBoundingRect(block);
}

} // namespace

RichEditSurface::RichEditSurface(QTextEdit* edit, QObject* parent) : QObject(parent), m_edit(edit)
{
    // What the status shows is first read when something happens: reading it now would lay
    // out the text and load its font before the window is even shown.
    const QTextCursor cursor = m_edit->textCursor();
    m_startSelection = {cursor.anchor(), cursor.position()};
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &RichEditSurface::statusMaybeChanged);
    connect(m_edit, &QTextEdit::selectionChanged, this, &RichEditSurface::statusMaybeChanged);
    connect(m_edit->document(), &QTextDocument::contentsChange, this, [this](int position) {
        m_hint = QTextBlock();
        // The block before may have been split or joined at its end.
        forgetLinesFrom(std::max(0, document()->findBlock(position).blockNumber() - 1));
    });
    // Edits that leave the caret's offsets alone (Delete, undo of an alignment) and a new
    // layout width can still move it to another line or put it in another face; both
    // signals come once the layout has taken the change.
    connect(m_edit->document(), &QTextDocument::contentsChanged, this,
            &RichEditSurface::statusMaybeChanged);
    connect(m_edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
            this, &RichEditSurface::statusMaybeChanged);
}

RichEditSurface::Shown RichEditSurface::shown() const
{
    const QTextCursor cursor = m_edit->textCursor();
    return {cursor.anchor(), cursor.position(), caretPosition(), selFaceName(), paraAlignment()};
}

void RichEditSurface::statusMaybeChanged()
{
    // Reading the caret line lays out text, which reports a new size: that is no change.
    if (m_batchDepth > 0 || m_quietDepth > 0 || m_held || m_checking || !m_edit)
        return;
    const QScopedValueRollback checking(m_checking, true);
    const Shown now = shown();
    // The first reading stands for the start, when the selection has not moved since.
    const bool unchanged = m_shown ? now == *m_shown
                                   : now.anchor == m_startSelection.anchor &&
                                         now.position == m_startSelection.position;
    m_shown = now;
    if (unchanged && !m_rebuilt)
        return;
    m_rebuilt = false;
    notifySelectionChange();
}

RichEditSurface::Selection RichEditSurface::selection() const
{
    if (m_held)
        return *m_held;
    const QTextCursor cursor = m_edit->textCursor();
    return {cursor.anchor(), cursor.position()};
}

void RichEditSurface::select(Selection selection)
{
    if (m_held) {
        m_held = selection;
        return;
    }
    const Batch batch(*this);
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(selection.anchor);
    cursor.setPosition(selection.position, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
}

void RichEditSurface::applyHeldSelection()
{
    if (!m_held)
        return;
    const Selection held = *m_held;
    m_held.reset();
    const QTextCursor cursor = m_edit->textCursor();
    if (cursor.anchor() != held.anchor || cursor.position() != held.position)
        select(held);
}

void RichEditSurface::setWordWrap(bool on)
{
    if (on == m_wordWrap)
        return;
    m_wordWrap = on;
    if (!on) {
        m_held = selection();
        return;
    }
    const Batch batch(*this);
    m_rebuilt = true;
    applyHeldSelection();
    if (m_heldScroll) {
        m_edit->verticalScrollBar()->setValue(*m_heldScroll);
        m_heldScroll.reset();
    }
}

book::Place RichEditSurface::place() const
{
    const Selection s = selection();
    return {toLogical(s.anchor), toLogical(s.position),
            m_heldScroll.value_or(m_edit->verticalScrollBar()->value())};
}

void RichEditSurface::setPlace(const book::Place& place)
{
    const Batch batch(*this);
    select({toDocument(place.anchor), toDocument(place.caret)});
    if (m_held)
        m_heldScroll = place.scroll;
    else
        m_edit->verticalScrollBar()->setValue(place.scroll);
}

void RichEditSurface::remember(const QTextBlock& block, int number) const
{
    m_hint = block;
    m_hintNumber = number;
}

int RichEditSurface::numberOf(const QTextBlock& block) const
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

RichEditSurface::NumberedBlock RichEditSurface::blockAtLogical(int logicalPosition) const
{
    // Most lookups land in the block of the last one or the block after it.
    if (m_hint.isValid()) {
        const int start = m_hint.position() + m_hintNumber;
        const QTextBlock next = m_hint.next();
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
    const QTextDocument* doc = document();
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (doc->findBlockByNumber(middle).position() + middle <= logicalPosition)
            low = middle;
        else
            high = middle - 1;
    }
    remember(doc->findBlockByNumber(low), low);
    return {m_hint, low};
}

int RichEditSurface::toLogical(int documentPosition) const
{
    const QTextBlock block = document()->findBlock(documentPosition);
    return documentPosition + numberOf(block);
}

int RichEditSurface::toDocument(int logicalPosition) const
{
    if (logicalPosition <= 0)
        return 0;
    const auto [block, number] = blockAtLogical(logicalPosition);
    const int lastInBlock = block.position() + block.length() - 1;
    return std::min(logicalPosition - number, lastInBlock);
}

int RichEditSurface::selStart() const
{
    return toLogical(selection().start());
}

void RichEditSurface::setSelStart(int position)
{
    const int p = toDocument(position);
    select({p, p});
}

void RichEditSurface::setSelLength(int length)
{
    const int start = selStart();
    select({toDocument(start), toDocument(start + length)}); // setTextCursor scrolls to it
}

RichEditSurface::LayoutKey RichEditSurface::layoutKey() const
{
    return {document()->pageSize().width(), m_edit->lineWrapMode(), m_edit->lineWrapColumnOrWidth(),
            document()->defaultFont()};
}

void RichEditSurface::forgetLinesFrom(int blockNumber) const
{
    if (blockNumber + 1 < int(m_linesBefore.size()))
        m_linesBefore.resize(std::size_t(blockNumber) + 1);
}

int RichEditSurface::displayLinesBefore(const QTextBlock& block) const
{
    const LayoutKey key = layoutKey();
    if (!(key == m_linesKey)) {
        m_linesBefore.clear();
        m_linesKey = key;
    }
    if (m_linesBefore.empty())
        m_linesBefore.push_back(0);
    const int number = block.blockNumber();
    int counted = int(m_linesBefore.size()) - 1;
    if (counted < number) {
        QTextBlock b = document()->findBlockByNumber(counted);
        for (; counted < number && b.isValid(); ++counted, b = b.next())
            m_linesBefore.push_back(m_linesBefore.back() + displayLineCount(b));
    }
    return m_linesBefore[std::size_t(number)];
}

book::CaretPosition RichEditSurface::caretPosition() const
{
    // While Qt replaces the whole text the widget's cursor can still stand past the new end
    // when the first signal comes.
    const int end = std::clamp(selection().end(), 0, document()->characterCount() - 1);
    const QTextBlock block = document()->findBlock(end);
    const int inBlock = end - block.position();
    if (!m_wordWrap)
        return {block.blockNumber(), inBlock};

    ensureLaidOutUpTo(document(), block);
    const int linesBefore = displayLinesBefore(block);
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return {linesBefore, inBlock};
    QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid())
        line = layout->lineAt(layout->lineCount() - 1);
    return {linesBefore + line.lineNumber(), inBlock - line.textStart()};
}

int RichEditSurface::lineCount() const
{
    const QTextDocument* doc = document();
    const QTextBlock last = doc->lastBlock();
    const int emptyLast = last.length() <= 1 ? 1 : 0;
    if (!m_wordWrap)
        return doc->blockCount() - emptyLast;

    ensureLaidOutUpTo(doc, last);
    int lines = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines += displayLineCount(b);
    return lines - emptyLast;
}

QTextLine RichEditSurface::displayLine(int index, QTextBlock* block) const
{
    const QTextDocument* doc = document();
    ensureLaidOutUpTo(doc, doc->lastBlock());
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const int lines = displayLineCount(b);
        if (index < lines) {
            *block = b;
            return b.layout() ? b.layout()->lineAt(index) : QTextLine();
        }
        index -= lines;
    }
    return {};
}

QString RichEditSurface::lineText(int index) const
{
    if (index < 0)
        return {};
    if (!m_wordWrap)
        return document()->findBlockByNumber(index).text();
    QTextBlock block;
    const QTextLine line = displayLine(index, &block);
    if (!block.isValid())
        return {};
    if (!line.isValid())
        return block.text();
    return block.text().mid(line.textStart(), line.textLength());
}

QTextCharFormat RichEditSurface::formatForTyping(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    if (position == block.position() && block.length() <= 1)
        return block.charFormat(); // an empty paragraph: its break's format
    const int at = position == block.position() ? position : position - 1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(at))
            return fragment.charFormat();
    }
    return block.charFormat();
}

QTextCharFormat RichEditSurface::readFormat() const
{
    // The widget's cursor also knows a format set on an empty selection for typing.
    return m_held ? formatForTyping(m_held->position) : m_edit->textCursor().charFormat();
}

QString RichEditSurface::selFaceName() const
{
    return textformat::faceOf(readFormat(), document()->defaultFont());
}

void RichEditSurface::setSelFaceName(const QString& name)
{
    applyHeldSelection();
    const Quiet quiet(*this);
    QTextCharFormat format;
    format.setFontFamilies(QStringList{name});
    m_edit->mergeCurrentCharFormat(format);
}

TColor RichEditSurface::selColor() const
{
    return textformat::colourOf(readFormat());
}

void RichEditSurface::setSelColor(TColor colour)
{
    applyHeldSelection();
    const Quiet quiet(*this);
    if (colour != book::clWindowText) {
        QTextCharFormat format;
        format.setForeground(textformat::qtColour(colour));
        m_edit->mergeCurrentCharFormat(format);
        return;
    }
    // Automatic colour: the property must go, which a merge cannot do. Each run keeps the
    // rest of its own format.
    QTextCursor cursor = m_edit->textCursor();
    if (!cursor.hasSelection()) {
        QTextCharFormat format = cursor.charFormat();
        format.clearForeground();
        m_edit->setCurrentCharFormat(format);
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextCursor run(document());
    run.beginEditBlock();
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            QTextCharFormat format = fragment.charFormat();
            format.clearForeground();
            run.setPosition(from);
            run.setPosition(to, QTextCursor::KeepAnchor);
            run.setCharFormat(format);
        }
    }
    run.endEditBlock();
}

book::TAlignment RichEditSurface::paraAlignment() const
{
    const QTextBlock block = document()->findBlock(selection().start());
    return textformat::alignmentOf(block.blockFormat().alignment());
}

void RichEditSurface::setParaAlignment(book::TAlignment alignment)
{
    applyHeldSelection();
    const Quiet quiet(*this);
    QTextBlockFormat format;
    format.setAlignment(textformat::qtAlignment(alignment));
    QTextCursor cursor = m_edit->textCursor();
    cursor.mergeBlockFormat(format);
}

void RichEditSurface::replaceSel(const QString& text)
{
    applyHeldSelection();
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (const BookLength* length = BookLength::of(document())) {
        const Selection s = selection();
        if (!length->fits(plain.split(QLatin1Char('\n')), s.end() - s.start()))
            throw std::length_error(BookLength::refusal().toStdString());
    }
    const Batch batch(*this);
    QTextCursor cursor = m_edit->textCursor();
    cursor.insertText(plain);
    m_edit->setTextCursor(cursor);
}
