#pragma once

#include "editor/attempt.h"
#include "surface/book_length.h"
#include "surface/text_gate.h"

#include <QTextEdit>

#include <memory>

namespace bookwindow {
class EditorAttachment;
}

// The editor view: a QTextEdit that holds nothing a book cannot say. Whatever arrives from
// outside, pasted, dropped or typed, is reduced to paragraphs of text in the book's faces,
// colours and alignments; book markup arrives as the formatted book it describes.
class BookTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit BookTextEdit(QWidget* parent = nullptr);
    ~BookTextEdit() override;

    // Inserts the clipboard's text as it stands, even when it is book markup.
    void pasteAsPlainText();

    // The size of the book's text; the editor's own font is the first face's.
    static constexpr int pointSize = 16;
    // That font, its text shaped as the game shapes it, whatever the window's own font
    // leaves out.
    [[nodiscard]] static QFont pageFont();

    // How long the book is, and the gate every text from outside passes.
    [[nodiscard]] const BookLength& bookLength() const { return m_length; }
    [[nodiscard]] TextGate& gate() { return m_gate; }

    // Lets `attachment` paint with the page and add to the context menu, after those
    // attached before it, until it is detached.
    void attach(bookwindow::EditorAttachment* attachment);
    void detach(bookwindow::EditorAttachment* attachment);
    // Opens the context menu as the Menu key does: about the caret, beside it.
    void openContextMenuAtCaret();

signals:
    // A change the player asked for met a limit and was not made. A key's refusal
    // (`byKey`) must not take the keyboard in the middle of a word; a paste's or a drop's
    // must be read.
    void refused(BookLength::Verdict verdict, bookwindow::Attempt attempt, bool byKey);
    // Pasted or dropped markup was read, but some of its lines not exactly as the export
    // writes them.
    void readLoosely(LooseLines loose);
    // Files from the file manager were dropped: they are to be opened, not inserted.
    void filesDropped(const QStringList& paths);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    [[nodiscard]] bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Whether the removal `event` would make keeps every paragraph within its limit; if not,
    // the refusal is told.
    [[nodiscard]] bool mayRemoveBy(const QKeyEvent* event);
    // Whether `verdict` lets the change go ahead; if not, tells of the refusal.
    bool admitted(TextGate::Verdict verdict, bookwindow::Attempt attempt, bool byKey);
    // The menu of the editor's own actions that a right click or the Menu key opens.
    [[nodiscard]] QMenu* editingMenu();

    BookLength m_length;
    TextGate m_gate;
    std::unique_ptr<bookwindow::EditorAttachment> m_backdrops;
    QList<bookwindow::EditorAttachment*> m_attachments;
    bool m_narrow = false; // laid out wider than the window, which is narrower than a book page
};
