#include "book_text_edit.h"

#include <QKeyEvent>

BookTextEdit::BookTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setTabChangesFocus(true);
}

void BookTextEdit::keyPressEvent(QKeyEvent* event)
{
    // Tab only ever moves the focus; with nowhere to go it does nothing rather than
    // typing a character the book cannot hold.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}
