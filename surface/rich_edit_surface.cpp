/*
 * Carries out the book's reads and edits on a QTextEdit, converting logical positions on the way
 * in and out. Reads start from the held selection if there is one and from the widget's cursor
 * otherwise; held reads keep paragraphs and formats in m_reading. Edits of text or format first
 * call applyHeldSelection, since they work through the widget's cursor. Signals of the widget, its
 * document and the layout lead to statusMaybeChanged, where the notifier compares what shown()
 * reads with the last state, and its Batch and Quiet guards limit what an operation notifies.
 */
#include "surface/rich_edit_surface.h"
#include "surface/text_formats.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

using book::TColor;

// The gate made here has no BookLength, so its weighing answers Fits for whatever is put in.
RichEditSurface::RichEditSurface(QTextEdit* edit, QObject* parent)
    : RichEditSurface(edit, std::make_unique<TextGate>(edit, nullptr), nullptr, parent)
{
}

RichEditSurface::RichEditSurface(QTextEdit* edit, TextGate& gate, QObject* parent)
    : RichEditSurface(edit, nullptr, &gate, parent)
{
}

// The position map and the document connections are bound to the document and layout the widget
// has at this moment. m_gate is a plain pointer: a gate handed in stays the caller's and has to
// outlive the surface.
RichEditSurface::RichEditSurface(QTextEdit* edit, std::unique_ptr<TextGate> ownGate, TextGate* gate,
                                 QObject* parent)
    : QObject(parent), m_edit(edit), m_ownGate(std::move(ownGate)),
      m_gate(gate ? gate : m_ownGate.get()), m_positions(edit->document()), m_lines(edit),
      m_status([this] { return shown(); }, [this] { notifySelectionChange(); },
               edit->textCursor().anchor(), edit->textCursor().position())
{
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &RichEditSurface::statusMaybeChanged);
    connect(m_edit, &QTextEdit::selectionChanged, this, &RichEditSurface::statusMaybeChanged);
    // This signal comes before contentsChanged, so the caches are already cleared when that one
    // leads to a status read. Display lines before the changed block are kept.
    connect(m_edit->document(), &QTextDocument::contentsChange, this, [this](int position) {
        m_reading.reset();
        m_positions.forget();
        m_lines.forgetFrom(document()->findBlock(position).blockNumber());
    });
    // Edits that leave the caret's offsets alone (Delete, undo of an alignment) and a new
    // layout width can still move it to another line or put it in another face; both
    // signals come once the layout has taken the change.
    connect(m_edit->document(), &QTextDocument::contentsChanged, this,
            &RichEditSurface::statusMaybeChanged);
    connect(m_edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
            this, &RichEditSurface::statusMaybeChanged);
}

StatusNotifier::Shown RichEditSurface::shown() const
{
    const QTextCursor cursor = m_edit->textCursor();
    return {cursor.anchor(), cursor.position(), caretPosition(), selFaceName(), paraAlignment()};
}

void RichEditSurface::statusMaybeChanged()
{
    // The QPointer is null once the widget is gone, and the reads behind this check go through it.
    if (m_edit)
        m_status.maybeChanged();
}

RichEditSurface::Selection RichEditSurface::selection() const
{
    if (m_held)
        return *m_held;
    const QTextCursor cursor = m_edit->textCursor();
    return {cursor.anchor(), cursor.position()};
}

// Starts, replaces or ends the holding. What was read belongs to one such period, so it is dropped
// each time, and the notifier is told in the same step so that it does not read while the widget's
// cursor is out of date.
void RichEditSurface::hold(std::optional<Selection> selection)
{
    m_held = selection;
    m_reading.reset();
    m_status.setHeld(m_held.has_value());
}

void RichEditSurface::select(Selection selection)
{
    // Only the record moves. m_reading stays, because its entries depend on positions and format
    // indexes, not on the selection.
    if (m_held) {
        m_held = selection;
        return;
    }
    // Setting the cursor can emit both of the widget's selection signals; the batch makes one
    // check of them.
    const StatusNotifier::Batch batch(m_status);
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(selection.anchor);
    cursor.setPosition(selection.position, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
}

// Hands the held selection to the widget and ends the holding. The editing commands call this too
// while wrap is off: from then on the reads use the widget's cursor, but lines are still counted
// in paragraphs until wrap returns.
void RichEditSurface::applyHeldSelection()
{
    if (!m_held)
        return;
    // Copied and let go first: while m_held is set, select() would write to the record instead of
    // moving the cursor.
    const Selection held = *m_held;
    hold(std::nullopt);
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
        hold(selection());
        return;
    }
    // The batch keeps the notification back until selection and scroll are both in place, and
    // rebuilt() makes it run even if the caret ends where it was.
    const StatusNotifier::Batch batch(m_status);
    m_status.rebuilt();
    applyHeldSelection();
    // After the selection, because setting the cursor scrolls to it and would undo the restored
    // value.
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
    const StatusNotifier::Batch batch(m_status);
    select({toDocument(place.anchor), toDocument(place.caret)});
    // The scroll has to wait together with the selection; setWordWrap(true) sets it. Until then
    // place() reports this value instead of the scroll bar's.
    if (m_held)
        m_heldScroll = place.scroll;
    else
        m_edit->verticalScrollBar()->setValue(place.scroll);
}

int RichEditSurface::selStart() const
{
    return toLogical(selection().start());
}

void RichEditSurface::setSelStart(int position)
{
    // Both ends go to the same place, so an earlier selection length is lost and setSelLength has
    // to follow, not precede.
    const int p = toDocument(position);
    select({p, p});
}

void RichEditSurface::setSelLength(int length)
{
    // The length counts a break as two. With "ab" and "cd", start 0 and length 4 end at logical 4,
    // document position 3: "ab" and its break are selected.
    const int start = selStart();
    select({toDocument(start), toDocument(start + length)}); // setTextCursor scrolls to it
}

book::CaretPosition RichEditSurface::caretPosition() const
{
    // While Qt replaces the whole text the widget's cursor can still stand past the new end
    // when the first signal comes.
    const int end = std::clamp(selection().end(), 0, document()->characterCount() - 1);
    if (m_wordWrap)
        return m_lines.lineAt(end);
    // Without wrap the caret's line is the paragraph's number and its column the offset in the
    // paragraph, both from 0.
    const QTextBlock block = document()->findBlock(end);
    return {block.blockNumber(), end - block.position()};
}

int RichEditSurface::lineCount() const
{
    const QTextDocument* doc = document();
    // A block's length includes its separator, so 1 means no text. An empty last paragraph is not
    // counted: "ab" followed by a break gives 2 - 1 = 1, and an empty document gives 0.
    const int emptyLast = doc->lastBlock().length() <= 1 ? 1 : 0;
    return (m_wordWrap ? m_lines.count() : doc->blockCount()) - emptyLast;
}

QString RichEditSurface::lineText(int index) const
{
    if (m_wordWrap)
        return m_lines.text(index);
    if (index < 0)
        return {};
    if (!m_held)
        return document()->findBlockByNumber(index).text();
    // Read one after the other by the export: the next paragraph is the last one's next.
    if (!m_reading)
        m_reading.emplace();
    HeldReading& reading = *m_reading;
    // The first read has no valid lineBlock and is looked up by number, as is a jump to another
    // index. Past the last paragraph the block is invalid and its text empty.
    reading.lineBlock = index == reading.line + 1 && reading.lineBlock.isValid()
                            ? reading.lineBlock.next()
                            : document()->findBlockByNumber(index);
    reading.line = index;
    return reading.lineBlock.text();
}

// Finds the paragraph at a document position in three tries: the one last read, the one after it,
// then a search through the document. It also fills m_reading, which its callers then use without
// a check.
QTextBlock RichEditSurface::heldBlockAt(int position) const
{
    if (!m_reading)
        m_reading.emplace();
    HeldReading& reading = *m_reading;
    const auto inBlock = [&reading](int p) {
        return reading.block.isValid() && p >= reading.blockStart &&
               p < reading.blockStart + reading.block.length();
    };
    if (inBlock(position))
        return reading.block;
    // The export reads the paragraphs one after the other.
    if (reading.block.isValid() && reading.block.next().isValid()) {
        // The next start is added up instead of asked for: a paragraph at 10 of length 5,
        // separator included, is followed by one at 15.
        const int nextStart = reading.blockStart + reading.block.length();
        reading.block = reading.block.next();
        reading.blockStart = nextStart;
        if (inBlock(position))
            return reading.block;
    }
    reading.block = document()->findBlock(position);
    reading.blockStart = reading.block.position();
    return reading.block;
}

// Needs a held selection. The result refers into the hash in m_reading, so it is good only until
// the next insertion there or until the reading is dropped; the callers copy their half at once.
const std::pair<QString, TColor>& RichEditSurface::heldFaceAndColour() const
{
    // As formatForTyping reads it: at a paragraph's first position its first character's,
    // else the one before; an empty paragraph's break's.
    const int position = m_held->position;
    const QTextBlock block = heldBlockAt(position);
    HeldReading& reading = *m_reading;
    int index = -1;
    if (block.length() > 1) {
        // The offset of the character whose format counts. In a paragraph starting at 10, a caret
        // at 14 gives 3; with fragments of 2 and 5 characters the running ends are 2 and 7, so the
        // second fragment is taken.
        const int at = position == reading.blockStart ? 0 : position - 1 - reading.blockStart;
        int end = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            end += it.fragment().length();
            if (at < end) {
                index = it.fragment().charFormatIndex();
                break;
            }
        }
    }
    if (index < 0)
        index = block.charFormatIndex();
    // Formats are shared by index, so each index is turned into face and colour once per reading.
    auto found = reading.characters.find(index);
    if (found == reading.characters.end()) {
        // Fetched with the first format only; later ones use the same font.
        if (reading.characters.isEmpty())
            reading.defaultFont = document()->defaultFont();
        const QTextCharFormat format = document()->allFormats().at(index).toCharFormat();
        found = reading.characters.insert(
            index, {textformat::faceOf(format, reading.defaultFont), textformat::colourOf(format)});
    }
    return *found;
}

QTextCharFormat RichEditSurface::readFormat() const
{
    // The widget's cursor also knows a format set on an empty selection for typing.
    return m_edit->textCursor().charFormat();
}

QString RichEditSurface::selFaceName() const
{
    if (m_held)
        return heldFaceAndColour().first;
    return textformat::faceOf(readFormat(), document()->defaultFont());
}

void RichEditSurface::setSelFaceName(const QString& name)
{
    applyHeldSelection();
    // The status and the buttons show the new face at once.
    const StatusNotifier::Batch batch(m_status);
    // Only the family is set, so the merge leaves the colour and other properties of each run
    // alone. Without a selection it changes the format for the next typing.
    QTextCharFormat format;
    format.setFontFamilies(QStringList{name});
    m_edit->mergeCurrentCharFormat(format);
}

TColor RichEditSurface::selColor() const
{
    if (m_held)
        return heldFaceAndColour().second;
    return textformat::colourOf(readFormat());
}

void RichEditSurface::setSelColor(TColor colour)
{
    applyHeldSelection();
    const StatusNotifier::Batch batch(m_status);
    if (colour != book::clWindowText) {
        QTextCharFormat format;
        format.setForeground(textformat::qtColour(colour));
        m_edit->mergeCurrentCharFormat(format);
        return;
    }
    // Automatic colour: the property must go, which a merge cannot do. Each run keeps the
    // rest of its own format.
    QTextCursor cursor = m_edit->textCursor();
    // Nothing to walk through here: the format for typing is replaced whole, without its
    // foreground.
    if (!cursor.hasSelection()) {
        QTextCharFormat format = cursor.charFormat();
        format.clearForeground();
        m_edit->setCurrentCharFormat(format);
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // A cursor of its own, so the widget's selection stays as it is. The edit block makes all the
    // runs one undo step.
    QTextCursor run(document());
    run.beginEditBlock();
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Cut to the selection: for 3 to 8, a fragment from 0 to 5 changes from 3 to 5 only,
            // and one lying outside gives from >= to and is passed over.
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

// Read at the start of the selection, unlike face and colour, which are read at its caret end.
// While held, the result is kept by block format index.
book::TAlignment RichEditSurface::paraAlignment() const
{
    if (!m_held) {
        const QTextBlock block = document()->findBlock(selection().start());
        return textformat::alignmentOf(block.blockFormat().alignment());
    }
    const QTextBlock block = heldBlockAt(m_held->start());
    const int index = block.blockFormatIndex();
    auto found = m_reading->alignments.constFind(index);
    if (found == m_reading->alignments.cend())
        found = m_reading->alignments.insert(
            index, textformat::alignmentOf(block.blockFormat().alignment()));
    return *found;
}

void RichEditSurface::setParaAlignment(book::TAlignment alignment)
{
    // Before the quiet begins, so that moving the widget's cursor to the held selection can still
    // notify; only the alignment itself is taken as seen.
    applyHeldSelection();
    const StatusNotifier::Quiet quiet(m_status);
    QTextBlockFormat format;
    format.setAlignment(textformat::qtAlignment(alignment));
    // The merge reaches each paragraph the selection touches and leaves their other block
    // properties alone.
    QTextCursor cursor = m_edit->textCursor();
    cursor.mergeBlockFormat(format);
}

// Replaces the selection with plain text if the gate lets it through. A refusal leaves the text
// and selection alone, but a held selection has already been handed to the widget.
void RichEditSurface::replaceSel(const QString& text)
{
    applyHeldSelection();
    TextGate::Verdict verdict = TextGate::Verdict::Fits;
    {
        const StatusNotifier::Batch batch(m_status);
        verdict = m_gate->insertPlain(text);
    }
    // Told once the status is up to date again: the telling may wait for the player.
    if (!fits(verdict))
        emit refused(verdict);
}
