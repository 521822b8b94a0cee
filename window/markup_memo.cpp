/*
 * A read-only text view that writes paragraph breaks as CR LF, both for its whole text and for a
 * copied selection.
 */
#include "window/markup_memo.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

MarkupMemo::MarkupMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Memo1"));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QString MarkupMemo::withCrLf(QString rawText)
{
    return rawText.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
}

QString MarkupMemo::markup() const
{
    // Raw text keeps the paragraph separators that are replaced here, and keeps non-breaking
    // spaces, which toPlainText would turn into ordinary ones.
    return withCrLf(document()->toRawText());
}

QMimeData* MarkupMemo::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(withCrLf(textCursor().selection().toRawText()));
    return data;
}
