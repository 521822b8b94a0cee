#include "surface/text_gate.h"

#include "book/plain_text.h"
#include "surface/book_length.h"
#include "surface/outside_text.h"
#include "surface/text_formats.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Replaces the characters from `from` to `to` with `text` in the face and colour of the
// first of them.
void replaceInItsFormat(QTextCursor& cursor, int from, int to, const QString& text)
{
    cursor.setPosition(from + 1);
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.insertText(text, format);
}

// Gives each character of the paragraphs from `first` to `last` the face and colour of its
// paragraph's first character: its markup line carries only those, and the page is to show
// what the export gives (a page's link inside a red paragraph is red, the rest of a
// paragraph that a paste began is in the paste's face).
void unifyParagraphs(QTextDocument* document, const QTextBlock& first, const QTextBlock& last)
{
    const QFont defaultFont = document->defaultFont();
    struct Change {
        int from;
        int to;
        QTextCharFormat format;
    };
    QList<Change> changes;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block.length() > 1) {
            const QTextCharFormat lead = block.begin().fragment().charFormat();
            const QString face = textformat::faceOf(lead, defaultFont);
            const book::TColor colour = textformat::colourOf(lead);
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                QTextCharFormat format = fragment.charFormat();
                if (textformat::faceOf(format, defaultFont) == face &&
                    textformat::colourOf(format) == colour)
                    continue;
                if (lead.hasProperty(QTextFormat::FontFamilies))
                    format.setFontFamilies(lead.fontFamilies().toStringList());
                else
                    format.clearProperty(QTextFormat::FontFamilies);
                if (lead.hasProperty(QTextFormat::ForegroundBrush))
                    format.setForeground(lead.foreground());
                else
                    format.clearForeground();
                changes.append(
                    {fragment.position(), fragment.position() + fragment.length(), format});
            }
        }
        if (block == last)
            break;
    }
    QTextCursor cursor(document);
    for (const Change& change : std::as_const(changes)) {
        cursor.setPosition(change.from);
        cursor.setPosition(change.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.format);
    }
}

} // namespace

TextGate::TextGate(QTextEdit* edit, const BookLength* length) : m_edit(edit), m_length(length) {}

TextGate::Verdict TextGate::weigh(const QStringList& paragraphs, int from, int to) const
{
    if (!m_length)
        return Verdict::Fits;
    const QTextDocument* document = m_edit->document();
    const QTextBlock first = document->findBlock(from);
    const QTextBlock last = document->findBlock(to);
    return m_length->weigh(
        {paragraphs, to - from, from - first.position(), last.position() + last.length() - 1 - to});
}

TextGate::Verdict TextGate::weigh(const QStringList& paragraphs) const
{
    const QTextCursor cursor = m_edit->textCursor();
    return weigh(paragraphs, cursor.selectionStart(), cursor.selectionEnd());
}

bool TextGate::surelyRefused(qsizetype characters) const
{
    const QTextCursor cursor = m_edit->textCursor();
    return m_length &&
           m_length->surelyTooLong(characters, cursor.selectionEnd() - cursor.selectionStart());
}

TextGate::Verdict TextGate::insertPlain(const QString& text)
{
    return surelyRefused(text.size()) ? Verdict::BookTooLong : insert(pastedFromPlainText(text));
}

TextGate::Verdict TextGate::insertFrom(const QMimeData& source, bool richText, LooseLines* loose)
{
    // The plain form of what is offered is as long as its text, whatever else it comes as.
    const QString text = source.hasText() ? source.text() : QString();
    return surelyRefused(text.size()) ? Verdict::BookTooLong
                                      : insert(pastedFromMimeData(source, text, richText, loose));
}

TextGate::Verdict TextGate::insert(const PastedText& text)
{
    if (const Verdict verdict = weigh(paragraphTexts(text)); !fits(verdict))
        return verdict;
    QTextCursor cursor = m_edit->textCursor();
    insertPasted(cursor, text);
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
    return Verdict::Fits;
}

TextGate::Verdict TextGate::replaceAll(const QList<std::pair<int, int>>& ranges,
                                       const QString& text)
{
    if (ranges.isEmpty())
        return Verdict::Fits;
    // Only what typing could bring: one line, nothing a book cannot hold.
    const QString clean = book::bookParagraphs(text).join(QLatin1Char(' '));
    QTextDocument* document = m_edit->document();
    if (m_length) {
        // The pieces replaced, read from the book's text in one piece.
        const QString book = document->toRawText();
        QList<BookLength::Replaced> replaced;
        for (const auto& [from, to] : ranges) {
            if (replaced.isEmpty() || !replaced.last().block.contains(from))
                replaced.append({document->findBlock(from), {}});
            replaced.last().pieces.append(QStringView(book).mid(from, to - from));
        }
        if (const Verdict verdict = m_length->weigh(replaced, clean); !fits(verdict))
            return verdict;
    }
    // A change across much of the book is laid out again a step at a time afterwards, as Qt
    // lays out a book just loaded, instead of all of it at once inside the change: the window
    // answers meanwhile.
    const bool large =
        (ranges.back().second - ranges.front().first) * 10 > document->characterCount();
    if (large)
        document->setLayoutEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // From the last, so that the places of those before it stay as they were found.
    for (auto it = ranges.crbegin(); it != ranges.crend(); ++it)
        replaceInItsFormat(cursor, it->first, it->second, clean);
    cursor.endEditBlock();
    if (large)
        document->setLayoutEnabled(true);
    return Verdict::Fits;
}

TextGate::Verdict TextGate::replaceWord(int from, int to, const QString& word)
{
    if (const Verdict verdict = weigh({word}, from, to); !fits(verdict))
        return verdict;
    QTextCursor cursor(m_edit->document());
    replaceInItsFormat(cursor, from, to, word);
    m_edit->setTextCursor(cursor);
    return Verdict::Fits;
}

void insertPasted(QTextCursor& cursor, const PastedText& text)
{
    const QTextDocument* document = cursor.document();
    cursor.beginEditBlock();
    cursor.removeSelectedText();

    // What text typed here would look like.
    const QTextCharFormat here = cursor.charFormat();
    const QString hereFace = textformat::faceOf(here, document->defaultFont());
    const QTextBlockFormat hereBlock = cursor.blockFormat();
    const auto format = [&](const PastedRun& run) {
        QTextCharFormat f;
        f.setFontFamilies(QStringList{run.face ? book::faceName(*run.face).toString() : hereFace});
        if (run.colour) {
            if (*run.colour != book::clWindowText)
                f.setForeground(textformat::qtColour(*run.colour));
        } else if (here.hasProperty(QTextFormat::ForegroundBrush)) {
            f.setForeground(here.foreground());
        }
        return f;
    };
    const auto blockFormat = [&](const PastedParagraph& p) {
        QTextBlockFormat f;
        if (p.alignment)
            f.setAlignment(textformat::qtAlignment(*p.alignment));
        else if (hereBlock.hasProperty(QTextFormat::BlockAlignment))
            f.setAlignment(hereBlock.alignment());
        return f;
    };

    const bool intoEmptyParagraph = cursor.block().length() <= 1;
    const int firstBlock = cursor.blockNumber();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const PastedParagraph& p = text[i];
        const QTextCharFormat first = format(p.runs.isEmpty() ? PastedRun{} : p.runs.first());
        if (i > 0)
            cursor.insertBlock(blockFormat(p), first);
        else if (intoEmptyParagraph && p.alignment)
            cursor.mergeBlockFormat(blockFormat(p));
        for (const PastedRun& run : p.runs)
            cursor.insertText(run.text, format(run));
    }
    unifyParagraphs(cursor.document(), cursor.document()->findBlockByNumber(firstBlock),
                    cursor.block());
    cursor.endEditBlock();
}
