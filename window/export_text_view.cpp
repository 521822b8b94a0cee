#include "export_text_view.h"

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
    m_pending.clear();
    m_view->clear();
}

void MemoExportView::show()
{
    m_view->show();
}

void MemoExportView::addLine(const QString& text)
{
    // The widget's paragraph break stands for CR LF; the copy writes it back out.
    m_pending += text;
    m_pending += QChar::ParagraphSeparator;
}

void MemoExportView::flush()
{
    if (m_pending.isEmpty())
        return;
    QTextCursor cursor(m_view->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(m_pending);
    m_pending.clear();
}

void MemoExportView::selectAll()
{
    flush();
    m_view->selectAll();
}

void MemoExportView::copy()
{
    flush();
    m_view->copy();
}
