#include "surface/text_gate.h"

#include "surface/book_length.h"

#include <QMessageBox>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

TextGate::TextGate(QTextEdit* edit, const BookLength* length)
    : m_edit(edit), m_length(length), m_tell([edit](const QString& refusal) {
          QMessageBox::warning(edit->window(), edit->window()->windowTitle(), refusal);
      })
{
}

bool TextGate::admits(const QStringList& paragraphs, int from, int to)
{
    if (!m_length)
        return true;
    const QTextDocument* document = m_edit->document();
    const QTextBlock first = document->findBlock(from);
    const QTextBlock last = document->findBlock(to);
    const BookLength::Verdict verdict = m_length->weigh(
        {paragraphs, to - from, from - first.position(), last.position() + last.length() - 1 - to});
    if (verdict == BookLength::Verdict::Fits)
        return true;
    m_tell(BookLength::refusal(verdict));
    return false;
}

bool TextGate::admits(const QStringList& paragraphs)
{
    const QTextCursor cursor = m_edit->textCursor();
    return admits(paragraphs, cursor.selectionStart(), cursor.selectionEnd());
}

bool TextGate::surelyRefused(qsizetype characters)
{
    const QTextCursor cursor = m_edit->textCursor();
    if (!m_length ||
        !m_length->surelyTooLong(characters, cursor.selectionEnd() - cursor.selectionStart()))
        return false;
    m_tell(BookLength::refusal());
    return true;
}

bool TextGate::insertPlain(const QString& text)
{
    return !surelyRefused(text.size()) && insert(pastedFromPlainText(text));
}

bool TextGate::insertFrom(const QMimeData& source, bool richText)
{
    // The plain form of what is offered is as long as its text, whatever else it comes as.
    const QString text = source.hasText() ? source.text() : QString();
    return !surelyRefused(text.size()) && insert(pastedFromMimeData(source, text, richText));
}

bool TextGate::insert(const PastedText& text)
{
    if (!admits(paragraphTexts(text)))
        return false;
    QTextCursor cursor = m_edit->textCursor();
    insertPasted(cursor, text);
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
    return true;
}

bool TextGate::replaceWord(int from, int to, const QString& word)
{
    if (!admits({word}, from, to))
        return false;
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(from + 1);
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.insertText(word, format);
    m_edit->setTextCursor(cursor);
    return true;
}
