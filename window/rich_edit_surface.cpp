#include "rich_edit_surface.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

using book::TColor;

// Collects the selection moves of one operation into a single notification, raised when
// the outermost operation ends and only if the selection really changed.
class RichEditSurface::Batch {
public:
    explicit Batch(RichEditSurface& surface) : m_surface(surface) { ++m_surface.m_batchDepth; }
    ~Batch()
    {
        if (--m_surface.m_batchDepth == 0)
            m_surface.selectionMaybeChanged();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    RichEditSurface& m_surface;
};

namespace {

// A block's display lines, laid out first: the widget lays out lazily.
int displayLineCount(const QTextBlock& block)
{
    if (!block.isVisible())
        return 0;
    // A block whose layout holds no lines yet still counts as one line.
    const QTextLayout* layout = block.layout();
    return layout ? std::max(1, layout->lineCount()) : 1;
}

// Asking for the block's rectangle makes the layout work down to that block; the rectangle itself
// is not needed. Line counts read before this could be too low.
void ensureLaidOutUpTo(const QTextDocument* document, const QTextBlock& block)
{
    if (QAbstractTextDocumentLayout* layout = document->documentLayout())
        (void)layout->blockBoundingRect(block);
}

} // namespace

RichEditSurface::RichEditSurface(QTextEdit* edit, QObject* parent) : QObject(parent), m_edit(edit)
{
    const QTextCursor cursor = m_edit->textCursor();
    m_lastAnchor = cursor.anchor();
    m_lastPosition = cursor.position();
    // One move can raise both signals; the first updates the remembered pair, so the second finds
    // nothing new.
    connect(m_edit, &QTextEdit::cursorPositionChanged, this,
            &RichEditSurface::selectionMaybeChanged);
    connect(m_edit, &QTextEdit::selectionChanged, this, &RichEditSurface::selectionMaybeChanged);
}

void RichEditSurface::selectionMaybeChanged()
{
    if (m_batchDepth > 0 || !m_edit)
        return;
    const QTextCursor cursor = m_edit->textCursor();
    if (cursor.anchor() == m_lastAnchor && cursor.position() == m_lastPosition)
        return;
    // Remembered before notifying, so that a change made by a listener is compared with this
    // selection and not the one before.
    m_lastAnchor = cursor.anchor();
    m_lastPosition = cursor.position();
    notifySelectionChange();
}

// Adds one for each break before the position, which is the block's number. With the paragraphs
// "ab" and "cd", the c is at 3 in the document and in block 1, so its logical position is 4.
int RichEditSurface::toLogical(int documentPosition) const
{
    return documentPosition + document()->findBlock(documentPosition).blockNumber();
}

int RichEditSurface::toDocument(int logicalPosition) const
{
    if (logicalPosition <= 0)
        return 0;
    // The block holding it is the last one whose logical start is not past it.
    const QTextDocument* doc = document();
    // A binary search over the blocks. The middle is rounded up, or the loop would never end once
    // low and high are neighbours and low is set to middle.
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (doc->findBlockByNumber(middle).position() + middle <= logicalPosition)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    // The block's length includes its break, so this is the place just before it. For "ab" and
    // "cd", logical 3 lies inside the break: block 0 is found and 3 is cut to 2, the end of "ab".
    const int lastInBlock = block.position() + block.length() - 1;
    return std::min(logicalPosition - low, lastInBlock);
}

int RichEditSurface::selStart() const
{
    return toLogical(m_edit->textCursor().selectionStart());
}

void RichEditSurface::setSelStart(int position)
{
    const Batch batch(*this);
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(toDocument(position));
    m_edit->setTextCursor(cursor);
}

void RichEditSurface::setSelLength(int length)
{
    const Batch batch(*this);
    // The lower end becomes the anchor, whichever way the old selection was made, and the caret
    // goes to the far end.
    const int start = selStart();
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(toDocument(start));
    cursor.setPosition(toDocument(start + length), QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
}

int RichEditSurface::displayLinesBefore(const QTextBlock& block) const
{
    int lines = 0;
    for (QTextBlock b = document()->begin(); b.isValid() && b != block; b = b.next())
        lines += displayLineCount(b);
    return lines;
}

book::CaretPosition RichEditSurface::caretPosition() const
{
    const int end = m_edit->textCursor().selectionEnd();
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
    // An empty last paragraph, whose length is its separator alone, is not counted as a line: "a"
    // and a break give 1, an empty document gives 0.
    const int emptyLast = last.length() <= 1 ? 1 : 0;
    if (!m_wordWrap)
        return doc->blockCount() - emptyLast;

    ensureLaidOutUpTo(doc, last);
    int lines = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines += displayLineCount(b);
    return lines - emptyLast;
}

// Takes each block's lines off the index until it falls inside one: with blocks of 2 and 3 lines,
// index 3 becomes 1 in the second block. `block` is set only when a line is found, and lineText
// relies on that.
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
    // The block was counted as one line though its layout has none, so that line is the whole
    // text.
    if (!line.isValid())
        return block.text();
    return block.text().mid(line.textStart(), line.textLength());
}

QString RichEditSurface::faceOf(const QTextCharFormat& format, const QFont& defaultFont)
{
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty())
            return families.first();
    }
    if (format.hasProperty(QTextFormat::FontFamily))
        return format.stringProperty(QTextFormat::FontFamily);
    return defaultFont.family();
}

// Red sits in the lowest byte, then green, then blue: red 255, green 128, blue 0 give 33023. No
// foreground property means the automatic colour.
TColor RichEditSurface::colourOf(const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return book::clWindowText;
    const QColor c = format.foreground().color();
    return TColor(c.red()) | TColor(c.green()) << 8 | TColor(c.blue()) << 16;
}

QColor RichEditSurface::qtColour(TColor colour)
{
    return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

int RichEditSurface::alignmentOf(Qt::Alignment alignment)
{
    // Qt's horizontal mask includes AlignAbsolute, which qtAlignment adds to left and right; left
    // in, it would keep right from matching its case.
    switch ((alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute).toInt()) {
    case Qt::AlignRight:
        return book::taRightJustify;
    case Qt::AlignHCenter:
        return book::taCenter;
    case Qt::AlignJustify:
        return 3;
    default:
        return book::taLeftJustify;
    }
}

Qt::Alignment RichEditSurface::qtAlignment(int alignment)
{
    // Absolute: a book reads left to right, whatever script a paragraph starts with.
    switch (alignment) {
    case book::taLeftJustify:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case book::taCenter:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignJustify;
    default:
        return Qt::AlignRight | Qt::AlignAbsolute;
    }
}

QString RichEditSurface::selFaceName() const
{
    return faceOf(m_edit->textCursor().charFormat(), document()->defaultFont());
}

void RichEditSurface::setSelFaceName(const QString& name)
{
    QTextCharFormat format;
    // Only the family is set, so the merge leaves size, style and colour as they are.
    format.setFontFamilies(QStringList{name});
    m_edit->mergeCurrentCharFormat(format);
}

TColor RichEditSurface::selColor() const
{
    return colourOf(m_edit->textCursor().charFormat());
}

void RichEditSurface::setSelColor(TColor colour)
{
    if (colour != book::clWindowText) {
        QTextCharFormat format;
        format.setForeground(qtColour(colour));
        m_edit->mergeCurrentCharFormat(format);
        return;
    }
    // Automatic colour: the property must go, which a merge cannot do. Each run keeps the
    // rest of its own format.
    QTextCursor cursor = m_edit->textCursor();
    if (!cursor.hasSelection()) {
        // This call replaces the whole format, so it starts from the current one and loses just
        // the colour.
        QTextCharFormat format = cursor.charFormat();
        format.clearForeground();
        m_edit->setCurrentCharFormat(format);
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // A cursor of its own leaves the user's selection alone, and the edit block makes all runs one
    // undo step.
    QTextCursor run(document());
    run.beginEditBlock();
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Cuts the run to the selection: a fragment from 10 to 20 under a selection from 15 to
            // 30 is changed from 15 to 20.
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

int RichEditSurface::paraAlignment() const
{
    const QTextBlock block = document()->findBlock(m_edit->textCursor().selectionStart());
    return alignmentOf(block.blockFormat().alignment());
}

void RichEditSurface::setParaAlignment(int alignment)
{
    QTextBlockFormat format;
    format.setAlignment(qtAlignment(alignment));
    // The cursor is a copy but edits the shared document, so it need not be set back.
    QTextCursor cursor = m_edit->textCursor();
    cursor.mergeBlockFormat(format);
}

void RichEditSurface::replaceSel(const QString& text)
{
    const Batch batch(*this);
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QTextCursor cursor = m_edit->textCursor();
    cursor.insertText(plain);
    m_edit->setTextCursor(cursor);
}
