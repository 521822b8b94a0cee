/*
 * Collects exported lines, shows them in a read-only text widget and puts them on the clipboard.
 * Added lines wait until selectAll or copy flushes them into the document in one insertion, which
 * also keeps the string for the clipboard. A copy of the whole view uses that kept string; a
 * partial one goes through the widget, which rebuilds the line ends from the selection.
 */
#include "export_text_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

ExportTextView::ExportTextView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

QString ExportTextView::withCrLf(QString rawText)
{
    // Raw text parts paragraphs with U+2029 and, unlike toPlainText, keeps no-break spaces as they
    // are.
    return rawText.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
}

QString ExportTextView::markup() const
{
    return withCrLf(document()->toRawText());
}

QMimeData* ExportTextView::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(withCrLf(textCursor().selection().toRawText()));
    return data;
}

void MemoExportView::clear()
{
    m_pending.clear();
    m_shown.clear();
    m_view->clear();
}

void MemoExportView::show()
{
    m_view->show();
}

void MemoExportView::addLine(const QString& text)
{
    m_pending += text;
    m_pending += u"\r\n";
}

void MemoExportView::flush()
{
    if (m_pending.isEmpty())
        return;
    // The document takes CR LF as one paragraph break.
    QTextCursor cursor(m_view->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(m_pending);
    m_shown += m_pending; // shares the string when the view held nothing before
    m_pending = QString();
}

void MemoExportView::selectAll()
{
    flush();
    m_view->selectAll();
}

void MemoExportView::copy()
{
    flush();
    const QTextCursor selection = m_view->textCursor();
    // characterCount includes the final paragraph's own end: the line "ab" flushed with its CR LF
    // counts 4, and a full selection ends at 3.
    const bool everything = selection.selectionStart() == 0 &&
                            selection.selectionEnd() == m_view->document()->characterCount() - 1;
    if (everything && !m_shown.isEmpty())
        QGuiApplication::clipboard()->setText(m_shown); // the view's text, shared, not copied
    else
        m_view->copy();
    m_shown = QString();
}
