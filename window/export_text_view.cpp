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
    m_markup.clear();
    m_shown = 0;
    m_view->clear();
}

void MemoExportView::show()
{
    m_view->show();
}

void MemoExportView::addLine(const QString& text)
{
    m_markup += text;
    m_markup += u"\r\n";
}

void MemoExportView::flush()
{
    if (m_shown == m_markup.size())
        return;
    // The document takes CR LF as one paragraph break.
    QTextCursor cursor(m_view->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringView(m_markup).mid(m_shown).toString());
    m_shown = m_markup.size();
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
    const bool everything = selection.selectionStart() == 0 &&
                            selection.selectionEnd() == m_view->document()->characterCount() - 1;
    if (everything && !m_markup.isEmpty())
        QGuiApplication::clipboard()->setText(m_markup);
    else
        m_view->copy();
}
