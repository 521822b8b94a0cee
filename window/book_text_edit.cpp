#include "window/book_text_edit.h"

#include "book/plain_text.h"
#include "surface/pasted_text.h"
#include "window/page_look.h"
#include "window/spelling_view.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QResizeEvent>

namespace {

bool allBelongInText(QStringView text)
{
    const QStringList paragraphs = book::bookParagraphs(text);
    return paragraphs.size() == 1 && paragraphs.first().size() == text.size();
}

const QKeySequence plainPasteKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
const QKeySequence contextMenuKeys(Qt::SHIFT | Qt::Key_F10);

QList<QFont> bookFaces()
{
    QList<QFont> faces;
    for (const book::FaceEntry& face : book::faces)
        faces << QFont(face.name.toString(), BookTextEdit::pointSize);
    return faces;
}

} // namespace

BookTextEdit::BookTextEdit(QWidget* parent)
    : QTextEdit(parent), m_length(document(), bookFaces()), m_gate(this, &m_length)
{
    setTabChangesFocus(true);
    // The page keeps its look under a dark desktop palette.
    QPalette page = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        page.setColor(group, QPalette::Base, bookwindow::pageColour);
        page.setColor(group, QPalette::Text, bookwindow::automaticTextColour);
    }
    setPalette(page);
}

BookTextEdit::~BookTextEdit() = default;

void BookTextEdit::resizeEvent(QResizeEvent* event)
{
    // However narrow the window, the book is laid out at least a page wide: the length
    // limit is reckoned for that width, and a narrower layout could pass Qt's.
    const QTextEdit::LineWrapMode mode = lineWrapMode();
    if (mode == WidgetWidth || (m_narrow && mode == FixedPixelWidth)) {
        const bool narrow = event->size().width() < BookLength::minLayoutWidth;
        if (narrow != m_narrow) {
            m_narrow = narrow;
            setLineWrapColumnOrWidth(narrow ? BookLength::minLayoutWidth : 0);
            setLineWrapMode(narrow ? FixedPixelWidth : WidgetWidth);
            setHorizontalScrollBarPolicy(narrow ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        }
    }
    QTextEdit::resizeEvent(event);
}

void BookTextEdit::paintEvent(QPaintEvent* event)
{
    // What only helps the user see: a backdrop beneath light text, marks over misspelt words.
    // The paragraphs shown are found once for both.
    const QList<bookwindow::ShownParagraph> shown =
        bookwindow::shownParagraphs(*this, event->rect());
    bookwindow::paintBackdrops(viewport(), shown);
    QTextEdit::paintEvent(event);
    if (m_spelling)
        m_spelling->paintMarks(viewport(), shown);
}

void BookTextEdit::pasteAsPlainText()
{
    if (!isReadOnly())
        m_gate.insertPlain(QGuiApplication::clipboard()->text());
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
    if (QKeySequence(event->keyCombination()) == contextMenuKeys) {
        // The context menu's key where the window system does not make it one itself.
        openContextMenuAtCaret();
        event->accept();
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
        m_gate.insertPlain(event->text());
        event->accept();
        return;
    }
    if (!isReadOnly() && !mayRemoveBy(event)) {
        event->accept();
        return;
    }
    const bool newParagraph = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool typed = !event->text().isEmpty() && allBelongInText(event->text());
    if (!isReadOnly() && (newParagraph || typed) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        !m_gate.admitsKey(newParagraph ? QStringList{QString(), QString()}
                                       : QStringList{event->text()})) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool BookTextEdit::mayRemoveBy(const QKeyEvent* event)
{
    const bool forward =
        event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord);
    const bool backward =
        event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord);
    if (!forward && !backward && !event->matches(QKeySequence::Cut))
        return true;
    // Removing a paragraph break joins two paragraphs, which together may pass the
    // paragraph's limit.
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return m_gate.admitsKey({QString()});
    if (forward && cursor.atBlockEnd() && !cursor.atEnd())
        return m_gate.admitsKey({QString()}, cursor.position(), cursor.position() + 1);
    if (backward && cursor.atBlockStart() && !cursor.atStart())
        return m_gate.admitsKey({QString()}, cursor.position() - 1, cursor.position());
    return true;
}

void BookTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (!commit.isEmpty() && !m_gate.admitsKey(book::bookParagraphs(commit))) {
        event->setCommitString(QString());
        QTextEdit::inputMethodEvent(event);
        return;
    }
    if (!commit.isEmpty() && !allBelongInText(commit)) {
        // The input method's text goes through as the same paragraphs a paste would make.
        event->setCommitString(book::bookParagraphs(commit).join(QLatin1Char('\n')),
                               event->replacementStart(), event->replacementLength());
    }
    QTextEdit::inputMethodEvent(event);
}

void BookTextEdit::openContextMenuAtCaret()
{
    const QPoint at = cursorRect().bottomLeft();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at));
    contextMenuEvent(&menu);
}

void BookTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    // By the keyboard the menu is about the caret, and opens below its line so that the word
    // stays in sight; by the mouse, about the word clicked.
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    QPoint at = event->globalPos();
    if (byKeyboard) {
        const QRect caret = cursorRect();
        at = viewport()->mapToGlobal(QPoint(caret.left(), caret.bottom() + 1));
    }
    QAction* correction = m_spelling
                              ? m_spelling->addCorrections(
                                    menu, byKeyboard ? textCursor().position()
                                                     : cursorForPosition(event->pos()).position())
                              : nullptr;
    if (!isReadOnly()) {
        auto* plain = new QAction(QStringLiteral("Als reinen &Text einfügen"), menu);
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
        // Cutting or deleting the selection joins its ends: weighed as the keys are.
        for (QAction* removing : actions) {
            const QString name = removing->objectName();
            if (name != QLatin1String("edit-cut") && name != QLatin1String("edit-delete"))
                continue;
            disconnect(removing, &QAction::triggered, nullptr, nullptr);
            connect(removing, &QAction::triggered, this, [this, cut = name.endsWith(u"cut")] {
                if (!m_gate.admits({QString()}))
                    return;
                if (cut)
                    this->cut();
                else
                    textCursor().removeSelectedText();
            });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
    // Return takes the first correction.
    if (byKeyboard && correction)
        menu->setActiveAction(correction);
}

bool BookTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText() || (acceptRichText() && source->hasHtml());
}

void BookTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!isReadOnly() && source)
        m_gate.insertFrom(*source, acceptRichText());
}
