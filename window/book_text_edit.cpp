#include "book_text_edit.h"

#include "pasted_text.h"
#include "plain_text.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

bool allBelongInText(QStringView text)
{
    const QStringList paragraphs = book::bookParagraphs(text);
    return paragraphs.size() == 1 && paragraphs.first().size() == text.size();
}

const QKeySequence plainPasteKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_V);

} // namespace

BookTextEdit::BookTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setTabChangesFocus(true);
}

void BookTextEdit::insertPlainText(const QString& text)
{
    QTextCursor cursor = textCursor();
    insertPasted(cursor, pastedFromPlainText(text));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void BookTextEdit::pasteAsPlainText()
{
    if (isReadOnly())
        return;
    insertPlainText(QGuiApplication::clipboard()->text());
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
    if (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier) {
        // Redo as on the desktop the program comes from, besides this desktop's own keys.
        redo();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        // A book knows no line break inside a paragraph: Shift+Enter starts a new one.
        QKeyEvent enter(event->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QTextEdit::keyPressEvent(&enter);
        event->setAccepted(enter.isAccepted());
        return;
    }
    if (QKeySequence(event->keyCombination()) == plainPasteKeys) {
        pasteAsPlainText();
        event->accept();
        return;
    }
    // Qt itself refuses a key whose text is a lone control character, but not one that
    // carries several characters with a control character among them.
    if (event->text().size() > 1 && !allBelongInText(event->text())) {
        insertPlainText(event->text());
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void BookTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (!commit.isEmpty() && !allBelongInText(commit)) {
        // The input method's text goes through as the same paragraphs a paste would make.
        event->setCommitString(book::bookParagraphs(commit).join(QLatin1Char('\n')),
                               event->replacementStart(), event->replacementLength());
    }
    QTextEdit::inputMethodEvent(event);
}

void BookTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    if (!isReadOnly()) {
        auto* plain = new QAction(QStringLiteral("Als reinen Text einfügen"), menu);
        plain->setShortcut(plainPasteKeys);
        plain->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
        connect(plain, &QAction::triggered, this, &BookTextEdit::pasteAsPlainText);
        QAction* before = nullptr;
        const QList<QAction*> actions = menu->actions();
        for (qsizetype i = 0; i < actions.size(); ++i) {
            if (actions[i]->objectName() == QLatin1String("edit-paste") && i + 1 < actions.size())
                before = actions[i + 1];
        }
        menu->insertAction(before, plain);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool BookTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText() || (acceptRichText() && source->hasHtml());
}

void BookTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source)
        return;
    QTextCursor cursor = textCursor();
    insertPasted(cursor, pastedFromMimeData(*source, acceptRichText()));
    setTextCursor(cursor);
    ensureCursorVisible();
}
