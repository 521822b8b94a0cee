#include "editor/book_text_edit.h"

#include "book/plain_text.h"
#include "book/vocabulary.h"
#include "editor/editor_attachment.h"
#include "editor/page_look.h"
#include "surface/outside_text.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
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

// The backdrop beneath light text, which the page always has.
class Backdrops : public bookwindow::EditorAttachment {
public:
    void paintBeneath(QWidget* page, const QList<bookwindow::ShownParagraph>& shown) override
    {
        bookwindow::paintBackdrops(page, shown);
    }
};

// A book face at the page's size: what the page writes in and the length is weighed in.
QFont faceOnThePage(QStringView name)
{
    QFont font(name.toString(), BookTextEdit::pointSize);
    // Set, so that it is not taken from the window, whose own lines go unshaped.
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QList<QFont> bookFaces()
{
    QList<QFont> faces;
    for (const book::FaceEntry& face : book::faces)
        faces << faceOnThePage(face.name);
    return faces;
}

} // namespace

QFont BookTextEdit::pageFont()
{
    return faceOnThePage(book::faceName(book::initialFace));
}

BookTextEdit::BookTextEdit(QWidget* parent)
    : QTextEdit(parent), m_length(document(), bookFaces()), m_gate(this, &m_length),
      m_backdrops(std::make_unique<Backdrops>())
{
    attach(m_backdrops.get());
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

void BookTextEdit::attach(bookwindow::EditorAttachment* attachment)
{
    m_attachments.append(attachment);
    viewport()->update();
}

void BookTextEdit::detach(bookwindow::EditorAttachment* attachment)
{
    m_attachments.removeAll(attachment);
    viewport()->update();
}

bool BookTextEdit::admitted(TextGate::Verdict verdict, bookwindow::Attempt attempt, bool byKey)
{
    if (fits(verdict))
        return true;
    emit refused(verdict, attempt, byKey);
    return false;
}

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
    // The paragraphs shown are found once for all of them.
    const QList<bookwindow::ShownParagraph> shown =
        bookwindow::shownParagraphs(*this, event->rect());
    for (bookwindow::EditorAttachment* attachment : m_attachments)
        attachment->paintBeneath(viewport(), shown);
    QTextEdit::paintEvent(event);
    for (bookwindow::EditorAttachment* attachment : m_attachments)
        attachment->paintOver(viewport(), shown);
}

void BookTextEdit::pasteAsPlainText()
{
    if (!isReadOnly())
        admitted(m_gate.insertPlain(QGuiApplication::clipboard()->text()),
                 bookwindow::Attempt::Insertion, false);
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
        admitted(m_gate.insertPlain(event->text()), bookwindow::Attempt::Insertion, true);
        event->accept();
        return;
    }
    if (!isReadOnly() && !mayRemoveBy(event)) {
        event->accept();
        return;
    }
    // Every key that Qt types is weighed: one whose text is not held with Ctrl alone or with
    // Ctrl+Shift, as Qt decides. AltGr arrives on Windows as Ctrl+Alt and types @, € or {.
    const bool newParagraph = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool command = event->modifiers() == Qt::ControlModifier ||
                         event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    const bool typed = !command && !event->text().isEmpty() && allBelongInText(event->text());
    if (!isReadOnly() && (newParagraph || typed) &&
        !admitted(m_gate.weigh(newParagraph ? QStringList{QString(), QString()}
                                            : QStringList{event->text()}),
                  bookwindow::Attempt::Insertion, true)) {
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
    TextGate::Verdict verdict = TextGate::Verdict::Fits;
    if (cursor.hasSelection())
        verdict = m_gate.weigh({QString()});
    else if (forward && cursor.atBlockEnd() && !cursor.atEnd())
        verdict = m_gate.weigh({QString()}, cursor.position(), cursor.position() + 1);
    else if (backward && cursor.atBlockStart() && !cursor.atStart())
        verdict = m_gate.weigh({QString()}, cursor.position() - 1, cursor.position());
    return admitted(verdict, bookwindow::Attempt::Joining, true);
}

void BookTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (!commit.isEmpty() && !admitted(m_gate.weigh(book::bookParagraphs(commit)),
                                       bookwindow::Attempt::Insertion, true)) {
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

QMenu* BookTextEdit::editingMenu()
{
    // Qt's own captions, in German with Qt's translations, and the editor's own actions: a
    // removal that joins paragraphs is weighed as the keys are.
    const auto caption = [](const char* text) {
        return QCoreApplication::translate("QWidgetTextControl", text);
    };
    auto* menu = new QMenu(this);
    const auto add = [&](const char* text, QKeySequence::StandardKey keys, bool enabled,
                         auto done) {
        QAction* action = menu->addAction(caption(text), this, done);
        action->setShortcut(keys);
        action->setEnabled(enabled);
        return action;
    };
    const bool writable = !isReadOnly();
    const bool selected = textCursor().hasSelection();
    const bool clipboardHasText = !QGuiApplication::clipboard()->text().isEmpty();
    if (writable) {
        add("&Undo", QKeySequence::Undo, document()->isUndoAvailable(), [this] { undo(); });
        add("&Redo", QKeySequence::Redo, document()->isRedoAvailable(), [this] { redo(); });
        menu->addSeparator();
        add("Cu&t", QKeySequence::Cut, selected, [this] {
            if (admitted(m_gate.weigh({QString()}), bookwindow::Attempt::Joining, false))
                cut();
        });
    }
    add("&Copy", QKeySequence::Copy, selected, [this] { copy(); });
    if (writable) {
        add("&Paste", QKeySequence::Paste, canPaste(), [this] { paste(); });
        QAction* plain = menu->addAction(QStringLiteral("Als reinen &Text einfügen"), this,
                                         &BookTextEdit::pasteAsPlainText);
        plain->setShortcut(plainPasteKeys);
        plain->setEnabled(clipboardHasText);
        QAction* remove = menu->addAction(caption("Delete"), this, [this] {
            if (admitted(m_gate.weigh({QString()}), bookwindow::Attempt::Joining, false))
                textCursor().removeSelectedText();
        });
        remove->setEnabled(selected);
    }
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, !document()->isEmpty(), [this] { selectAll(); });
    return menu;
}

void BookTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = editingMenu();
    // By the keyboard the menu is about the caret, and opens below its line so that the word
    // stays in sight; by the mouse, about the word clicked.
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    QPoint at = event->globalPos();
    if (byKeyboard) {
        const QRect caret = cursorRect();
        at = viewport()->mapToGlobal(QPoint(caret.left(), caret.bottom() + 1));
    }
    const int position =
        byKeyboard ? textCursor().position() : cursorForPosition(event->pos()).position();
    QAction* lit = nullptr;
    for (bookwindow::EditorAttachment* attachment : m_attachments) {
        if (QAction* first = attachment->addToMenu(menu, position); first && !lit)
            lit = first;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
    // Return takes the first correction.
    if (byKeyboard && lit)
        menu->setActiveAction(lit);
}

namespace {

// The files a file manager drags: every URL a local file. A browser's link is text.
QStringList droppedFiles(const QMimeData& source)
{
    QStringList paths;
    for (const QUrl& url : source.urls()) {
        if (!url.isLocalFile())
            return {};
        paths << url.toLocalFile();
    }
    return paths;
}

} // namespace

void BookTextEdit::dropEvent(QDropEvent* event)
{
    // A book dragged from the file manager is opened; its name is no text for the book.
    if (const QStringList files = droppedFiles(*event->mimeData()); !files.isEmpty()) {
        event->acceptProposedAction();
        emit filesDropped(files);
        // Qt's own drop would have taken away the drop caret; this one must too.
        QDragLeaveEvent leave;
        QTextEdit::dragLeaveEvent(&leave);
        return;
    }
    QTextEdit::dropEvent(event);
}

bool BookTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText() || (acceptRichText() && source->hasHtml()) ||
           !droppedFiles(*source).isEmpty();
}

void BookTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source)
        return;
    LooseLines loose;
    if (admitted(m_gate.insertFrom(*source, acceptRichText(), &loose),
                 bookwindow::Attempt::Insertion, false) &&
        loose.count > 0)
        emit readLoosely(loose);
}
