#include "text_gate.h"

#include "book_length.h"

#include <QMessageBox>
#include <QTextCursor>
#include <QTextEdit>

TextGate::TextGate(QTextEdit* edit, const BookLength* length)
    : m_edit(edit), m_length(length), m_tell([edit](const QString& refusal) {
          QMessageBox::warning(edit->window(), edit->window()->windowTitle(), refusal);
      })
{
}

bool TextGate::admits(const QStringList& paragraphs)
{
    const QTextCursor cursor = m_edit->textCursor();
    if (!m_length || m_length->fits(paragraphs, cursor.selectionEnd() - cursor.selectionStart()))
        return true;
    m_tell(BookLength::refusal());
    return false;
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
