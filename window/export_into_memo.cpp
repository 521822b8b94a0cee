#include "window/export_into_memo.h"

#include "book/markup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>

void ExportIntoMemo::clear()
{
    m_pending.clear();
    m_shown.clear();
    m_view->clear();
}

void ExportIntoMemo::show()
{
    m_view->show();
}

void ExportIntoMemo::addLine(const QString& text)
{
    m_pending += text;
    m_pending += book::markup::lineEnd;
}

void ExportIntoMemo::flush()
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

void ExportIntoMemo::selectAll()
{
    flush();
    m_view->selectAll();
}

void ExportIntoMemo::copy()
{
    flush();
    const QTextCursor selection = m_view->textCursor();
    const bool everything = selection.selectionStart() == 0 &&
                            selection.selectionEnd() == m_view->document()->characterCount() - 1;
    // An empty export empties the clipboard: a book pasted from it must be this one.
    if (everything)
        QGuiApplication::clipboard()->setText(m_shown); // the view's text, shared, not copied
    else
        m_view->copy();
    m_shown = QString();
}
